#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/content_check.h"
#include "app/game.h"
#include "engine/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/button_presser.h"
#include "engine/app.h"

// For the browser test (scripts/web-test), which taps the game through the page's own
// touch events: where a tap on the named element would land, "x y" in screen pixels from
// the bottom left, or "" while no tap would reach it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* xuanming_tap_point(const char* name) {
    static std::string answer;
    answer.clear();
    if (!engine::App::current()) return answer.c_str();
    if (const auto point = ButtonPresser::tap_point(name))
        answer = std::to_string(point->x) + " " + std::to_string(point->y);
    return answer.c_str();
}
#endif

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
    if (parsed.options->check_content) return check_content(parsed.options->check_mod);
    if (parsed.options->verbose) engine::log::set_terminal_level(engine::log::Level::info);
    return run_game(*parsed.options);
}
