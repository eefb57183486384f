#include "app/command_line.h"

#include <charconv>
#include <utility>

namespace {

template <class T>
bool parse_number(const std::string& text, T& out) {
    // from_chars stops at the first character that does not fit, so the end is compared too: "12x"
    // reads 12 but is refused. Empty text and a number too large for T fail through ec, as does a
    // minus sign for an unsigned T.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string usage_text() {
    return "usage: xuanming [options]   (--name VALUE or --name=VALUE)\n"
           "  --headless            run without a window or sound\n"
           "  --frames N            stop after N frames\n"
           "  --seed S              seed the random generator\n"
           "  --screenshot FILE     render offscreen and write a PNG\n"
           "  --offscreen           render offscreen and write nothing\n"
           "  --scene N|NAME        start in scene N (0 title, 1 home, 2 realm) or a test scene;\n"
           "                        2 loads the save and runs 青岚山谷 on 试炼, no lifespan paid;\n"
           "                        battle shows a late-game battle under way\n"
           "  --enter               press the title scene's enter button\n"
           "  --press NAME          tap NAME once it shows (repeatable): a button by its element\n"
           "                        name (地图面板按钮, 试炼按钮, 进入幻境按钮), a realm entry by\n"
           "                        its realm (青岚山谷), an option of the realm map by its text\n"
           "                        (储物袋, 探查), or a node of the realm map by its name (竹林)\n"
           "  --record FILE         write the session's input to FILE at exit\n"
           "  --replay FILE         play the input recorded in FILE (same --seed: same game)\n"
           "  --bot                 the bot plays from a new life in its own save (the data\n"
           "                        folder's bot/), through taps and drags, checking the\n"
           "                        game's invariants after every step (use with --headless)\n"
           "  --balance             as --bot, then prints the balance table and writes it to\n"
           "                        balance.csv, balance.svg and balance_arc.svg (--report)\n"
           "  --newcomer            with --bot: play only what the first life's guide teaches\n"
           "  --runs N              realm runs the bot plays (default 1)\n"
           "  --report BASE         the balance report's files: BASE.csv, BASE.svg, BASE_arc.svg\n"
           "  --verbose             show every log line in the terminal (also XUANMING_LOG=info)\n"
           "  --check-content [DIR] check the shipped content, or the mod in DIR over it (or,\n"
           "                        without a mod.json, the content tree DIR), and stop: no\n"
           "                        window, no save; exit 0 when clean, 1 otherwise\n"
           "  --mods DIR            load the mods in DIR (also XUANMING_MODS_DIR; default: the\n"
           "                        data folder's mods/)\n"
           "  --help                show this text\n"
           "  --version             show the game's version\n";
}

std::string version_text() {
    return "xuanming " + game_version() + "\n";
}

std::string game_version() {
    return XUANMING_VERSION;
}

ParsedCommandLine parse_command_line(const std::vector<std::string>& args) {
    LaunchOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // --name=value is --name value.
        std::string a = args[i];
        std::optional<std::string> attached;
        if (const auto equals = a.find('='); a.starts_with("--") && equals != std::string::npos) {
            attached = a.substr(equals + 1);
            a.resize(equals);
        }
        auto value = [&](std::string& out) {
            if (attached) {
                out = *std::exchange(attached, std::nullopt);
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--check-content") {
            o.check_content = true;
            if (attached) {
                o.check_mod = *std::exchange(attached, std::nullopt);
            } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                o.check_mod = args[++i];
            }
        } else if (a == "--mods") {
            if (!value(o.mods)) return {std::nullopt, "--mods needs a folder"};
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--balance") {
            o.balance = true;
        } else if (a == "--newcomer") {
            o.newcomer = true;
        } else if (a == "--runs") {
            if (!value(v) || !parse_number(v, o.runs) || o.runs <= 0)
                return {std::nullopt, "--runs needs a positive number"};
        } else if (a == "--report") {
            if (!value(o.report)) return {std::nullopt, "--report needs a file name"};
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--enter") {
            o.presses.push_back("进入游戏");
        } else if (a == "--press") {
            if (!value(v)) return {std::nullopt, "--press needs a button name"};
            o.presses.push_back(v);
        } else if (a == "--frames") {
            if (!value(v) || !parse_number(v, o.frames) || o.frames <= 0)
                return {std::nullopt, "--frames needs a positive number"};
        } else if (a == "--seed") {
            std::uint64_t s = 0;
            if (!value(v) || !parse_number(v, s)) return {std::nullopt, "--seed needs a number"};
            o.seed = s;
        } else if (a == "--offscreen") {
            o.offscreen = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return {std::nullopt, "--screenshot needs a file name"};
        } else if (a == "--scene") {
            if (!value(o.scene)) return {std::nullopt, "--scene needs a scene"};
        } else if (a == "--record") {
            if (!value(o.record)) return {std::nullopt, "--record needs a file name"};
        } else if (a == "--replay") {
            if (!value(o.replay)) return {std::nullopt, "--replay needs a file name"};
        } else {
            return {std::nullopt, "unknown option: " + a};
        }
        if (attached) return {std::nullopt, a + " takes no value"};
    }
    // A replay brings its own taps; more of them would change what it plays.
    if (!o.replay.empty() && !o.presses.empty())
        return {std::nullopt, "--replay plays the recorded taps: leave out --enter and --press"};
    if ((o.bot || o.balance) && (!o.presses.empty() || !o.replay.empty() || !o.record.empty()))
        return {std::nullopt,
                "the bot plays alone: leave out --enter, --press, --record and --replay"};
    return {o, {}};
}
