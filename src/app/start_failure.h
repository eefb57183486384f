#pragma once
// Why a start stopped, told in words a player can act on: in Chinese, with the English line
// under it. The log and the terminal always get it; a windowed start also shows it in a
// message box, since a game started from a menu has no terminal to read.
#include <string>
#include <vector>

struct StartFailure {
    enum class Kind { no_font, content, save, no_display };
    Kind kind;
    std::vector<std::string> details = {};  // the content problems, or the save's path and error
    std::string follow_ons = {};            // the line counting the content's follow-on problems
};

// The message: what went wrong, what to do, then the same in English.
std::string start_failure_text(const StartFailure& failure);
// Shows the message in a message box when `windowed` (the log and the terminal already
// hold each problem as it was found).
void report_start_failure(const StartFailure& failure, bool windowed);
