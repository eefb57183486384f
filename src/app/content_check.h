#pragma once
// Content problems as the one who has to mend them reads them: each once, in the order
// found, the problems that follow only from a file that could not be read counted in one
// line, and a summary counting the problems listed.
#include <string>

#include "data/load_problem.h"

// Writes the report to the log's error lines and gives it back.
问题报告 report_content_problems(const 加载问题列表& problems);

// xuanming --check-content [DIR]: loads and checks the content as a start would, without a
// window, a save or a log file, prints the report and gives the exit code: 0 when
// everything loads clean, 1 otherwise. `folder` (if any) is a mod, checked over the
// shipped content, or, without mod.json, a content tree checked in its place.
int check_content(const std::string& folder);
