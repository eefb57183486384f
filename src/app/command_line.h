#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    bool headless = false;
    long frames = -1;  // stop after this many frames (headless default: run until quit)
    std::optional<std::uint64_t> seed;
    std::string screenshot;  // PNG to write, rendered offscreen
    bool offscreen = false;  // render offscreen, write nothing (timing a start)
    bool drawn_offscreen() const { return offscreen || !screenshot.empty(); }
    std::string scene;                 // scene to start in: a build index or a named test scene
    std::vector<std::string> presses;  // buttons to tap by name, in order (--enter, --press)
    std::string record;                // write the session's input here at exit
    std::string replay;                // play the input recorded here
    bool verbose = false;              // echo the info lines of the log to the terminal too
    bool bot = false;                  // the bot plays `runs` realm runs
    bool balance = false;              // the bot plays and reports the balance
    bool newcomer = false;             // the bot plays only what the first life's guide teaches
    int runs = 1;
    std::string report = "balance";  // the balance report's CSV and SVG: <report>.csv, .svg
    bool check_content = false;      // check the content (and the mod in check_mod) and stop
    std::string check_mod;
    std::string mods;  // the folder of mods, in place of the data folder's mods/
    bool help = false;
    bool version = false;
};

struct ParsedCommandLine {
    std::optional<LaunchOptions> options;  // empty when the line is wrong
    std::string error;
};

ParsedCommandLine parse_command_line(const std::vector<std::string>& args);
std::string usage_text();
// "xuanming 1.2.3", the version of the CMake project.
std::string version_text();
// "1.2.3".
std::string game_version();
