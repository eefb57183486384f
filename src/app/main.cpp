#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game.h"
#include "engine/log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = parse_command_line(args);
    if (!parsed.options) {
        std::fprintf(stderr, "xuanming: %s\nTry 'xuanming --help' for the options.\n",
                     parsed.error.c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(usage_text().c_str(), stdout);
        return 0;
    }
    if (parsed.options->version) {
        std::fputs(version_text().c_str(), stdout);
        return 0;
    }
    if (parsed.options->verbose) engine::log::set_terminal_level(engine::log::Level::info);
    return run_game(*parsed.options);
}
