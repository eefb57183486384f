#pragma once
// Boots the game: checks the data folder, opens the log, picks the backend, registers
// the scenes and runs the frame loop.
#include "app/command_line.h"

// Runs the game as the command line asks; returns the process exit code.
int run_game(const LaunchOptions& options);
