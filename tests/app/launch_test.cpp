// The executable's command line and start-up checks, run as a player would run them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/leaving.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/paths.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace {

// Launches the real game binary as a child process and judges it by what a player could observe:
// exit code, terminal text, log file and the files left in its data folder. One runner goes
// through a pipe and merges both streams; another redirects them to separate files; the signal
// tests fork and exec directly because they need the process id. Tests point XUANMING_DATA_DIR at
// a temporary folder, so saves and logs from one test do not reach another. Where several starts
// share a folder, their order matters, since each start meets what the last one left there. Only
// the command-line parsing test runs in this process.
struct Outcome {
    int exit_code;
    std::string output;  // stdout and stderr together
};

// A file that cannot be opened reads as an empty string, because the iterator over a failed stream
// equals the end iterator at once. The signal tests rely on this when they poll for a log that the
// game has not created yet.
std::string read(const std::string& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What the damaged saves in the folder were kept as.
std::vector<std::string> broken_copies(const TempFolder& folder) {
    std::vector<std::string> texts;
    // Directory order is unspecified, so callers compare the whole list only when they expect
    // exactly one copy.
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
        if (e.path().filename().string().starts_with("playerSave.json.broken-"))
            texts.push_back(read(e.path().string()));
    return texts;
}

Outcome run_binary(const std::string& env, const std::string& args,
                   const std::string& binary = game_binary()) {
    std::string command = env + " " + binary + " " + args + " 2>&1";
    Outcome out{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.output.append(buffer.data(), n);
    int status = pclose(pipe);
    out.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// The two streams apart, as a terminal shows them.
struct Streams {
    int exit_code;
    std::string out, err;
};

// The redirections bind to the last command in the line, so `env` may begin with "cd folder &&"
// and still only the game's own streams are captured. If that cd fails, the game does not run and
// the shell's exit code shows it.
Streams run_apart(const TempFolder& folder, const std::string& env, const std::string& args) {
    const std::string out = folder.file("stdout.txt"), err = folder.file("stderr.txt");
    const int status =
        std::system((env + " " + game_binary() + " " + args + " >" + out + " 2>" + err).c_str());
    // A capture that cannot be read becomes "?", so a test expecting a silent stream fails instead
    // of taking the missing file for silence.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            engine::files::read_text(out).value_or("?"),
            engine::files::read_text(err).value_or("?")};
}

// The shipped content, linked folder by folder into `folder`, but for `left_out`.
void link_shipped_content_except(const std::string& folder, const std::string& left_out) {
    for (const auto& entry : std::filesystem::directory_iterator(engine::paths::content()))
        if (entry.path().filename() != left_out)
            std::filesystem::create_directory_symlink(
                entry.path(), folder + "/" + entry.path().filename().string());
}

// The shipped content with one broken table in place of the treasure-slot table, and the
// two lines the start stops with.
void link_content_with_a_broken_table(const std::string& folder) {
    link_shipped_content_except(folder, "combat");
    std::filesystem::create_directory(folder + "/combat");
    std::filesystem::copy_file(fixtures_folder() + "/content-broken/tables/treasure_slots.json",
                               folder + "/combat/treasure_slots.json");
}
const char* const kBrokenTableLines[] = {"combat/treasure_slots.json /多余: 未知的表",
                                         "combat/treasure_slots.json /境界/1"};

// Every line of `text` that is not a warning of the game's.
std::vector<std::string> lines_other_than_warnings(const std::string& text) {
    std::vector<std::string> others;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack a newline; find then gives npos, which min clamps to the size.
        // For "a\nb" the lines end at 1 and 3, and start becomes 2, then 4, which stops the loop.
        // A final newline adds no empty line, but an empty line in the middle counts as one.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (!line.starts_with("[warning] ")) others.push_back(line);
        start = end + 1;
    }
    return others;
}

TEST(CommandLine, ParsesTheOptionsAndRejectsWhatItDoesNotKnow) {
    auto ok = parse_command_line(
        {"--headless", "--frames", "600", "--seed", "7", "--scene", "1", "--verbose"});
    ASSERT_TRUE(ok.options);
    EXPECT_TRUE(ok.options->headless);
    EXPECT_TRUE(ok.options->verbose);
    EXPECT_EQ(ok.options->frames, 600);
    EXPECT_EQ(ok.options->seed, 7u);
    EXPECT_EQ(ok.options->scene, "1");
    auto attached = parse_command_line({"--seed=4", "--frames=60", "--scene=gallery"});
    ASSERT_TRUE(attached.options) << attached.error;
    EXPECT_EQ(attached.options->seed, 4u);
    EXPECT_EQ(attached.options->frames, 60);
    EXPECT_EQ(attached.options->scene, "gallery");
    const std::vector<std::vector<std::string>> wrong = {
        {"--bogus"},      {"--headless=yes"}, {"--seed="},
        {"--frames"},     {"--frames", "0"},  {"--frames", "12x"},
        {"--seed", "-1"}, {"--screenshot"},   {"--replay", "r.jsonl", "--enter"}};
    for (const auto& args : wrong)
        EXPECT_FALSE(parse_command_line(args).options) << args[0];
}

// The manual page (packaging/xuanming.6) is written from --help: every option there has
// an entry of its own, as roff spells it (.TP, then .B, .BI or .BR \-\-name).
TEST(CommandLine, TheManualPageDescribesEveryOption) {
    const std::string manual = read(tests_folder() + "/../packaging/xuanming.6");
    ASSERT_FALSE(manual.empty());
    const std::string usage = usage_text();
    const std::regex option("\n  (--[a-z-]+)");
    int options = 0;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
         it != std::sregex_iterator(); ++it, ++options) {
        std::string entry = "\\.TP\n\\.B[IR]? ";
        for (char c : (*it)[1].str())
            entry += c == '-' ? std::string("\\\\-") : std::string(1, c);
        EXPECT_TRUE(std::regex_search(manual, std::regex(entry + "[ \n]")))
            << (*it)[1] << " has no entry in the manual page";
    }
    EXPECT_GT(options, 10);
}

TEST(Launch, HelpAndVersionPrintAndAnUnknownFlagExitsTwo) {
    auto help = run_binary("", "--help");
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.output.find("usage: xuanming"), std::string::npos);
    auto version = run_binary("", "--version");
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_TRUE(std::regex_match(version.output, std::regex("xuanming \\d+\\.\\d+\\.\\d+\n")))
        << version.output;
    auto bad = run_binary("", "--no-such-flag");
    EXPECT_EQ(bad.exit_code, 2);
    // One line saying what is wrong and where to look, not the whole usage text.
    EXPECT_EQ(bad.output,
              "xuanming: unknown option: --no-such-flag\nTry 'xuanming --help' for the options.\n");
}

// The build makes the cache the game ships with: a player's first start finds the home's
// pictures, glyphs, checked layouts and music there and makes none of them again.
TEST(Launch, AFirstStartReadsTheCacheTheGameShipsWith) {
    TempFolder data("xuanming-first-start");
    const auto out = run_binary(
        "XUANMING_DATA_DIR=" + data.path() + " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null",
        "--offscreen --scene 1 --frames 30");
    ASSERT_EQ(out.exit_code, 0) << out.output;
    const std::filesystem::path cache = data.file("cache");
    for (const char* made : {"pictures", "fonts", "sound", "checked-layouts"})
        EXPECT_FALSE(std::filesystem::exists(cache / made)) << made << " made again";
}

TEST(Launch, AnUnwritableDataFolderStopsTheStartNamingIt) {
    // Nobody can create folders under /proc, not even root, so the start fails the same way
    // whichever user runs the tests.
    auto out = run_binary("XUANMING_DATA_DIR=/proc/xuanming-nowhere", "--headless --frames 5");
    EXPECT_NE(out.exit_code, 0);
    EXPECT_NE(out.output.find("/proc/xuanming-nowhere"), std::string::npos) << out.output;
}

TEST(Launch, ABrokenTableStopsTheStartNamingTheFileAndEachProblem) {
    TempFolder content("xuanming-content");
    link_content_with_a_broken_table(content.path());
    TempFolder data("xuanming-broken-table");
    auto out =
        run_binary("XUANMING_DATA_DIR=" + data.path() + " XUANMING_CONTENT_DIR=" + content.path(),
                   "--headless --frames 5");
    EXPECT_EQ(out.exit_code, 1);
    for (const char* line : kBrokenTableLines)
        EXPECT_NE(out.output.find(line), std::string::npos) << out.output;
}

// --check-content reports as a start would, on stdout, and writes nothing: the shipped
// content is clean; a file that cannot be read is one problem, what follows from it one
// line.
TEST(Launch, CheckContentReportsTheProblemsAnAuthorCanActOn) {
    TempFolder data("xuanming-check-content");
    const std::string env = "XUANMING_DATA_DIR=" + data.path() + " XDG_CACHE_HOME=" + data.path();
    const Streams clean = run_apart(data, env, "--check-content");
    EXPECT_EQ(clean.exit_code, 0) << clean.out << clean.err;
    EXPECT_TRUE(clean.out.ends_with("\n内容没有问题\n")) << clean.out;

    TempFolder content("xuanming-content");
    std::filesystem::copy(engine::paths::content(), content.path(),
                          std::filesystem::copy_options::recursive);
    const std::string pills = content.file("definitions/items/pills.json");
    const std::string original = engine::files::read_text(pills).value_or("");
    std::string text = original;
    text.replace(text.find("},"), 2, "}");  // a comma left out after the first pill
    ASSERT_TRUE(engine::files::write_text(pills, text));
    const Streams broken =
        run_apart(data, env + " XUANMING_CONTENT_DIR=" + content.path(), "--check-content");
    EXPECT_EQ(broken.exit_code, 1);
    const std::regex report(
        "检查内容: [^\n]*\n"
        "definitions/items/pills.json: JSON 解析失败: [^\n]*\n"
        "另有 [1-9][0-9]* 处问题因上述文件未载入而无法检查\n"
        "内容有 1 处问题\n");
    EXPECT_TRUE(std::regex_match(broken.out, report)) << broken.out;
    EXPECT_EQ(broken.err, "");
    // The same tree named on the command line.
    const Streams named = run_apart(data, env, "--check-content " + content.path());
    EXPECT_EQ(named.exit_code, 1);
    EXPECT_EQ(named.out, broken.out);
    EXPECT_FALSE(std::filesystem::exists(data.file("playerSave.json")));
    EXPECT_FALSE(std::filesystem::exists(data.file("xuanming.log")));

    // A picture a layout names that is not there, told with the one that is.
    ASSERT_TRUE(engine::files::write_text(pills, original));
    const std::string layout = content.file("ui/services/compliance.json");
    text = engine::files::read_text(layout).value_or("");
    text.replace(text.find("art/ui/panel.svg"), 16, "art/ui/panl.svg");
    ASSERT_TRUE(engine::files::write_text(layout, text));
    const Streams picture =
        run_apart(data, env + " XUANMING_CONTENT_DIR=" + content.path(), "--check-content");
    EXPECT_EQ(picture.exit_code, 1);
    EXPECT_TRUE(picture.out.ends_with(
        "\nui/services/compliance.json: 图片 art/ui/panl.svg 不存在；是否为 art/ui/panel.svg？\n"
        "内容有 1 处问题\n"))
        << picture.out;
}

// A mod is checked over the shipped content; a broken one is reported by name, and the
// game starts without it, saying so.
TEST(Launch, ABrokenModIsReportedByNameAndTheGameStartsWithoutIt) {
    TempFolder data("xuanming-mods");
    const std::string env = "XUANMING_DATA_DIR=" + data.path() + " XDG_CACHE_HOME=" + data.path();
    const Streams example =
        run_apart(data, env, "--check-content " + tests_folder() + "/../docs/examples/mods/lingxi");
    EXPECT_EQ(example.exit_code, 0) << example.out;
    EXPECT_TRUE(example.out.ends_with("\n内容没有问题\n")) << example.out;

    const std::string mod = data.file("mods/broken");
    std::filesystem::create_directories(mod + "/definitions/items");
    ASSERT_TRUE(engine::files::write_text(
        mod + "/mod.json",
        R"({"id": "broken", "name": "残缺模组", "version": "1", "game_version": "0.1.0"})"));
    ASSERT_TRUE(engine::files::write_text(
        mod + "/definitions/items/a.json",
        R"([{"资源名": "残缺之物", "物品名": "残缺之物", "物品类型": 1, "图标": "x"}])"));
    const Streams checked = run_apart(data, env, "--check-content " + mod);
    EXPECT_EQ(checked.exit_code, 1);
    EXPECT_TRUE(checked.out.ends_with(
        "模组: 残缺模组（" + mod +
        "）\nmods/broken/definitions/items/a.json [残缺之物] /0/图标: 未知字段\n"
        "模组 残缺模组 有 1 处问题，未载入\n"))
        << checked.out;

    const Streams started = run_apart(data, env, "--headless --frames 5");
    EXPECT_EQ(started.exit_code, 0) << started.err;
    EXPECT_NE(started.err.find("[warning] 模组 残缺模组（" + mod +
                               "）有 1 处问题，未载入，游戏不带它启动:\n[warning]   "
                               "mods/broken/definitions/items/a.json [残缺之物] /0/图标: 未知字段"),
              std::string::npos)
        << started.err;
}

// A content folder the game cannot walk is a problem it names, never a crash.
TEST(Launch, AContentFolderWithoutUiOrWithALinkLoopIsReadWithoutACrash) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        void (*shape)(const fs::path& content);
        int exit_code;
    };
    const Case cases[] = {
        {"no ui folder", [](const fs::path&) {}, 1},
        {"a link loop among the definitions",
         [](const fs::path& content) {
             fs::create_directory_symlink(fs::path(engine::paths::content()) / "ui",
                                          content / "ui");
             fs::create_directory_symlink("loop", content / "definitions/items/loop");
             fs::create_symlink("nowhere.json", content / "definitions/items/dangling.json");
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder content("xuanming-odd-content");
        for (const auto& entry : fs::directory_iterator(engine::paths::content()))
            if (entry.path().filename() != "ui" && entry.path().filename() != "definitions")
                fs::create_directory_symlink(entry.path(), content.file(entry.path().filename()));
        fs::copy(fs::path(engine::paths::content()) / "definitions", content.file("definitions"),
                 fs::copy_options::recursive);
        c.shape(content.path());
        TempFolder data("xuanming-odd-content-data");
        auto out = run_binary(
            "XUANMING_DATA_DIR=" + data.path() + " XUANMING_CONTENT_DIR=" + content.path(),
            "--headless --frames 5");
        EXPECT_EQ(out.exit_code, c.exit_code) << out.output;
        EXPECT_EQ(out.output.find("terminate"), std::string::npos) << out.output;
    }
}

// A config.json nested 200,000 deep once crashed every start in the config reader.
TEST(Launch, ADeeplyNestedConfigInTheDataFolderIsSetAsideWithAWarning) {
    TempFolder data("xuanming-deep-config");
    ASSERT_TRUE(engine::files::write_text(
        data.file("config.json"),
        "{\"模拟\": " + std::string(200'000, '[') + std::string(200'000, ']') + "}"));
    auto out = run_binary("XUANMING_DATA_DIR=" + data.path(), "--headless --frames 30");
    EXPECT_EQ(out.exit_code, 0) << out.output.substr(0, 2000);
    EXPECT_NE(out.output.find("服务配置无法读取，已使用默认值: " + data.file("config.json")),
              std::string::npos)
        << out.output.substr(0, 2000);
}

// An installed game, wherever its prefix was moved, takes the content beside it
// (<prefix>/share/xuanming/content) over the build tree's: with a broken table there, the
// start stops on it.
TEST(Launch, AnInstalledGameFindsTheContentBesideItsBinary) {
    TempFolder prefix("xuanming-prefix");
    const std::string content = prefix.file("share/xuanming/content");
    std::filesystem::create_directories(content);
    std::filesystem::create_directory(prefix.file("bin"));
    link_content_with_a_broken_table(content);
    // A link would not do: the game finds itself through /proc/self/exe, which names the
    // file a symbolic link points to. A hard link is found under its own name.
    const std::string binary = prefix.file("bin/xuanming");
    std::error_code ec;
    std::filesystem::create_hard_link(game_binary(), binary, ec);
    if (ec) std::filesystem::copy_file(game_binary(), binary);
    TempFolder data("xuanming-installed");
    auto out = run_binary("env -u XUANMING_CONTENT_DIR XUANMING_DATA_DIR=" + data.path(),
                          "--headless --frames 5", binary);
    EXPECT_EQ(out.exit_code, 1) << out.output;
    for (const char* line : kBrokenTableLines)
        EXPECT_NE(out.output.find(line), std::string::npos) << out.output;
}

// The layouts a start found clean are not compiled again at the next; a layout broken
// after that start, and one broken at the first, still stop the start.
TEST(Launch, ALayoutBrokenAfterACleanStartStillStopsTheNext) {
    TempFolder content("xuanming-content");
    link_shipped_content_except(content.path(), "ui");
    std::filesystem::copy(engine::paths::join(engine::paths::content(), "ui"), content.file("ui"),
                          std::filesystem::copy_options::recursive);
    const std::string layout = content.file("ui/panels/welfare.json");
    const std::string shipped = read(layout);
    TempFolder data("xuanming-checked-layouts");
    const std::string env =
        "XUANMING_DATA_DIR=" + data.path() + " XUANMING_CONTENT_DIR=" + content.path();
    const auto start = [&env] { return run_binary(env, "--headless --frames 2"); };

    ASSERT_EQ(start().exit_code, 0);
    ASSERT_TRUE(
        engine::files::write_text(layout, "{\"name\": \"福利面板\", \"type\": \"Nothing\"}"));
    auto broken = start();
    EXPECT_EQ(broken.exit_code, 1);
    EXPECT_NE(broken.output.find("ui/panels/welfare.json"), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("unknown element type \"Nothing\""), std::string::npos)
        << broken.output;
    EXPECT_EQ(start().exit_code, 1) << "a broken layout is never taken as checked";
    ASSERT_TRUE(engine::files::write_text(layout, shipped));
    EXPECT_EQ(start().exit_code, 0);
}

TEST(Launch, HeadlessRunStepsTheFramesAndExitsCleanly) {
    TempFolder folder("xuanming-launch");
    auto out = run_binary("XUANMING_DATA_DIR=" + folder.path(), "--headless --frames 120 --seed 3");
    EXPECT_EQ(out.exit_code, 0) << out.output;
}

// The picture library is opened when first needed: a broken copy on the library path is
// told once, in plain words, and what needed it fails as for a broken file, without a crash.
TEST(Launch, ABrokenPictureLibraryIsOneWarningAndTheScreenshotFailsCleanly) {
    TempFolder folder("xuanming-broken-library");
    std::ofstream(folder.file("libSDL2_image-2.0.so.0")) << "not a library";
    const Streams run = run_apart(folder,
                                  "cd " + folder.path() + " && LD_LIBRARY_PATH=" + folder.path() +
                                      " XUANMING_DATA_DIR=" + folder.path(),
                                  "--screenshot shot.png --scene 1 --frames 2");
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_FALSE(engine::files::exists(folder.file("shot.png")));
    const std::string warning =
        "[warning] pictures cannot be decoded nor screenshots written: "
        "libSDL2_image-2.0.so.0 cannot be loaded (";
    const auto first = run.err.find(warning);
    EXPECT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(warning, first + 1), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("cannot be written: the picture library cannot be loaded"),
              std::string::npos)
        << run.err;
}

// A player starting the game from a terminal sees only what needs their attention; the
// rest is in the log file, and --verbose (or XUANMING_LOG=info) shows it too.
TEST(Launch, ANormalStartKeepsTheTerminalQuietAndTheLogFileComplete) {
    struct Case {
        const char* args;
        const char* env;
        bool info_in_terminal;
    };
    // An empty "XUANMING_LOG=" overrides any value exported in the shell that runs the tests,
    // which could otherwise make the quiet cases noisy.
    const Case cases[] = {
        {"--headless --enter --frames 30", "XUANMING_LOG=", false},
        {"--screenshot shot.png --scene 1 --frames 2", "XUANMING_LOG=", false},
        {"--headless --frames 5 --verbose", "", true},
        {"--headless --frames 5", "XUANMING_LOG=info", true},
    };
    for (const Case& c : cases) {
        TempFolder folder("xuanming-quiet");
        const std::string env = "XUANMING_DATA_DIR=" + folder.path() + " " + c.env;
        // The cd makes the relative shot.png land in the temporary folder. The assignments stand
        // after the && because they must apply to the game, not to cd.
        const Streams run = run_apart(folder, "cd " + folder.path() + " && " + env, c.args);
        EXPECT_EQ(run.exit_code, 0) << c.args << "\n" << run.err;
        EXPECT_EQ(run.out, "") << c.args;
        EXPECT_FALSE(engine::files::exists(folder.file("cache/sound")))
            << c.args << ": no sound is made where nobody hears it";
        // The log file is checked in the quiet cases too, so an empty terminal cannot pass merely
        // because nothing was logged at all.
        const auto log = engine::files::read_text(folder.file("xuanming.log")).value_or("");
        EXPECT_NE(log.find("[info] "), std::string::npos) << c.args;
        if (c.info_in_terminal)
            EXPECT_NE(run.err.find("[info] "), std::string::npos) << c.args;
        else
            EXPECT_EQ(lines_other_than_warnings(run.err), std::vector<std::string>{}) << c.args;
    }
}

// The battle demo's cultivator carries only what fits its bags, so its start is quiet.
TEST(Launch, TheBattleDemoStartsWithoutAWarning) {
    TempFolder folder("xuanming-battle-demo");
    const Streams run =
        run_apart(folder, "cd " + folder.path() + " && XUANMING_DATA_DIR=" + folder.path(),
                  "--screenshot shot.png --scene battle --frames 2");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // Stricter than the test above, which lets warnings through: here one warning line is enough
    // to fail.
    EXPECT_EQ(run.err, "");
}

TEST(Launch, EnteringTheGameWritesANewSaveThatTheNextStartLoads) {
    TempFolder folder("xuanming-enter");
    const std::string env = "XUANMING_DATA_DIR=" + folder.path();
    const std::string log_file = folder.file("xuanming.log");
    auto first = run_binary(env, "--headless --enter --frames 240");
    ASSERT_EQ(first.exit_code, 0) << first.output;
    const std::string first_log = engine::files::read_text(log_file).value_or("");
    EXPECT_NE(first_log.find("新存档已创建"), std::string::npos) << first_log;
    // The save has to be read before the second start, which uses the same folder and may write it
    // again.
    std::ifstream file(folder.file("playerSave.json"));
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    // Leaving at home saved what the player did there; the new game is the backup.
    EXPECT_NE(first_log.find("游戏已保存"), std::string::npos) << first_log;
    EXPECT_NE(read(folder.file("playerSave.json.bak")).find("\"新存档\": true"), std::string::npos);
    // Character creation was left unconfirmed: the next start offers it again.
    EXPECT_NE(text.find("\"新存档\": true"), std::string::npos);

    auto second = run_binary(env, "--headless --enter --frames 240");
    ASSERT_EQ(second.exit_code, 0) << second.output;
    // The log file is appended to: the second start's lines follow the first's.
    const std::string second_log =
        engine::files::read_text(log_file).value_or("").substr(first_log.size());
    // Only the text after the first start's log is searched; the whole file still holds the first
    // start's creation line and would fail this check.
    EXPECT_EQ(second_log.find("新存档已创建"), std::string::npos) << second_log;
    EXPECT_NE(second_log.find("存档已加载"), std::string::npos) << second_log;
}

// Every kind of bad save, as the player meets it: the exit code, what the game says, and
// what is on disk afterwards. Nothing the file held is ever lost.
TEST(Launch, BadSavesNeverLoseWhatTheyHeld) {
    // The amount 4321 appears in no damaged save, so finding it in the live save proves that the
    // backup's content was used.
    const std::string good_backup = R"({"灵石": 4321, "姓名": "旧日的我"})";
    // The steps are plain function pointers, so their lambdas cannot capture anything; the folder
    // and the backup text reach them as arguments. `said` is looked up in the log file, not in the
    // terminal output.
    struct Case {
        const char* name;
        void (*prepare)(const TempFolder& folder, const std::string& backup);
        int exit_code;
        const char* said;
        void (*check)(const TempFolder& folder, const std::string& backup);
    };
    const Case cases[] = {
        {"a FIFO in its place",
         [](const TempFolder& f, const std::string&) {
             // Opening a FIFO for reading normally waits for a writer, and none ever comes. The
             // game has to notice the file type first, or this case would hang instead of exiting
             // with 1.
             ASSERT_EQ(mkfifo(f.file("playerSave.json").c_str(), 0644), 0);
         },
         1, "存档无法读取",
         [](const TempFolder& f, const std::string&) {
             // The check asks for the file type and does not read the path, since reading would
             // block the test itself.
             EXPECT_EQ(std::filesystem::status(f.file("playerSave.json")).type(),
                       std::filesystem::file_type::fifo);
             EXPECT_FALSE(std::filesystem::exists(f.file("playerSave.json.bak")));
             EXPECT_TRUE(broken_copies(f).empty());
         }},
        {"a folder in its place",
         [](const TempFolder& f, const std::string&) {
             std::filesystem::create_directory(f.file("playerSave.json"));
         },
         1, "not a regular file",
         [](const TempFolder& f, const std::string&) {
             EXPECT_TRUE(std::filesystem::is_directory(f.file("playerSave.json")));
             EXPECT_TRUE(broken_copies(f).empty());
         }},
        {"damaged, with a good backup",
         [](const TempFolder& f, const std::string& backup) {
             // The damaged text must survive byte for byte in the broken copy, while the live save
             // takes the backup's amount instead of the 1 written here.
             std::ofstream(f.file("playerSave.json")) << "{\"灵石\": 1, 断";
             std::ofstream(f.file("playerSave.json.bak")) << backup;
         },
         0, "存档无法读取，已移至",
         [](const TempFolder& f, const std::string&) {
             EXPECT_NE(read(f.file("playerSave.json")).find("\"灵石\": 4321"), std::string::npos);
             EXPECT_EQ(broken_copies(f), std::vector<std::string>{"{\"灵石\": 1, 断"});
         }},
        {"missing, with a good backup",
         [](const TempFolder& f, const std::string& backup) {
             std::ofstream(f.file("playerSave.json.bak")) << backup;
         },
         0, "已从备份恢复存档",
         [](const TempFolder& f, const std::string&) {
             EXPECT_NE(read(f.file("playerSave.json")).find("\"姓名\": \"旧日的我\""),
                       std::string::npos);
         }},
        {"a value of the wrong kind",
         [](const TempFolder& f, const std::string&) {
             // This is valid JSON with text where a number belongs. Only that field falls back to
             // its default: the name is kept, and the original text is set aside as a broken copy.
             std::ofstream(f.file("playerSave.json")) << R"({"灵石": "很多", "姓名": "甲"})";
         },
         0, "存档字段类型不符，按缺省值读取: /灵石",
         [](const TempFolder& f, const std::string&) {
             EXPECT_EQ(broken_copies(f),
                       std::vector<std::string>{R"({"灵石": "很多", "姓名": "甲"})"});
             EXPECT_NE(read(f.file("playerSave.json")).find("\"姓名\": \"甲\""), std::string::npos);
         }},
        {"an item of any size anywhere",
         [](const TempFolder& f, const std::string&) {
             // 2147483647 is the largest 32-bit int, so a bounds check that adds row and height in
             // that type would overflow: the sum is 4294967294. The item must come back at row 0
             // with width 1.
             std::ofstream(f.file("playerSave.json"))
                 << R"({"一号仓库": [{"物品名": "红烧肉", "当前宽度": 2147483647,)"
                    R"( "当前高度": 2147483647, "起始列": 0, "起始行": 2147483647}]})";
         },
         0, "存档物品位置无效，重新安放: 一号仓库/0 红烧肉",
         [](const TempFolder& f, const std::string&) {
             EXPECT_EQ(broken_copies(f).size(), 1u);
             const std::string saved = read(f.file("playerSave.json"));
             EXPECT_NE(saved.find("\"起始行\": 0,"), std::string::npos) << saved;
             // The trailing comma makes the match exact; without it a width of 10 would pass as
             // well.
             EXPECT_NE(saved.find("\"当前宽度\": 1,"), std::string::npos) << saved;
         }},
        {"a write cut off by a crash",
         [](const TempFolder& f, const std::string& backup) {
             std::ofstream(f.file("playerSave.json")) << backup;
             // The half-written file lies beside an intact save, so it must be removed and the
             // save must still hold 4321.
             std::ofstream(f.file("playerSave.json.tmp-999999999")) << "{\"灵石\":";
         },
         0, "left by a write cut short",
         [](const TempFolder& f, const std::string&) {
             EXPECT_FALSE(std::filesystem::exists(f.file("playerSave.json.tmp-999999999")));
             EXPECT_NE(read(f.file("playerSave.json")).find("\"灵石\": 4321"), std::string::npos);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the log lines and broken copies of one from being
        // counted in the next.
        TempFolder folder("xuanming-bad-save");
        c.prepare(folder, good_backup);
        auto out =
            run_binary("XUANMING_DATA_DIR=" + folder.path(), "--headless --enter --frames 240");
        EXPECT_EQ(out.exit_code, c.exit_code) << out.output;
        const std::string log = read(folder.file("xuanming.log"));
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
        c.check(folder, good_backup);
    }
}

// The game started in the background on a folder of its own, as a player starts it; what
// it says on the terminal goes to game.err there.
pid_t start_game(const TempFolder& folder, std::vector<const char*> args) {
    const pid_t game = fork();
    if (game != 0) return game;
    setenv("XUANMING_DATA_DIR", folder.path().c_str(), 1);
    if (!std::freopen(folder.file("game.err").c_str(), "w", stderr)) _exit(126);
    const std::string binary = game_binary();
    args.insert(args.begin(), binary.c_str());
    args.push_back(nullptr);
    execv(binary.c_str(), const_cast<char* const*>(args.data()));
    _exit(127);
}

// Waits until the game's log says `text`; false after 30 seconds.
bool wait_for_log(const TempFolder& folder, const std::string& text) {
    for (int wait = 0; wait < 1500; ++wait) {
        if (read(folder.file("xuanming.log")).find(text) != std::string::npos) return true;
        usleep(20'000);
    }
    return false;
}

// The exit code of a game that ended by itself, -1 for one a signal ended.
int exit_code_of(pid_t game) {
    int status = 0;
    if (waitpid(game, &status, 0) != game) return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A stop asked of the process at home ends the game as closing the window does, and
// what was done at home is saved first.
TEST(Launch, AStopSignalAtHomeSavesBeforeTheGameEnds) {
    TempFolder folder("xuanming-sigterm");
    const pid_t game = start_game(folder, {"--headless", "--enter"});
    ASSERT_GE(game, 0);
    // Home is up once its last panel is made (the save loads while the title still shows).
    ASSERT_TRUE(wait_for_log(folder, "已生成容器面板")) << read(folder.file("xuanming.log"));
    usleep(200'000);
    kill(game, SIGTERM);
    EXPECT_EQ(exit_code_of(game), 0);
    EXPECT_NE(read(folder.file("xuanming.log")).find("游戏已保存"), std::string::npos)
        << read(folder.file("xuanming.log"));
    EXPECT_TRUE(std::filesystem::exists(folder.file("playerSave.json.bak")));
}

// A stop signal in a run fails the run, as leaving from the settings panel does: only the
// casket comes home, and the booking is saved. Headless, even the first Ctrl+C books it.
TEST(Launch, AStopSignalInARealmBooksTheRunAsFailed) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder folder("xuanming-stop-realm");
        std::filesystem::copy_file(fixtures_folder() + "/saves/run_ready.json",
                                   folder.file("playerSave.json"));
        const pid_t game = start_game(folder, {"--headless", "--scene", "2"});
        ASSERT_GE(game, 0);
        ASSERT_TRUE(wait_for_log(folder, "分配了事件")) << read(folder.file("xuanming.log"));
        kill(game, signal);
        EXPECT_EQ(exit_code_of(game), 0);
        const std::string save = read(folder.file("playerSave.json"));
        EXPECT_NE(save.find("\"玩家背包\": []"), std::string::npos) << save;
        EXPECT_NE(save.find("\"累积进幻境次数\": 1"), std::string::npos);
    }
}

// At a window the first Ctrl+C asks the player; a second one, or the session ending
// (SIGTERM at a logout, SIGHUP when the terminal goes), leaves at once.
TEST(StopSignals, TheFirstCtrlCAsksAndAnEndingSessionLeaves) {
    catch_stop_signals();
    EXPECT_EQ(take_stop_request(), StopRequest::none);
    raise(SIGINT);
    EXPECT_EQ(take_stop_request(), StopRequest::ask);
    EXPECT_EQ(take_stop_request(), StopRequest::none);  // taken once
    raise(SIGINT);
    EXPECT_EQ(take_stop_request(), StopRequest::leave);
    raise(SIGTERM);
    EXPECT_EQ(take_stop_request(), StopRequest::leave);
}

// A second game on the data folder of a running one would overwrite its progress at its
// next save: it is turned away before it touches anything.
TEST(Launch, ASecondGameOnTheSameDataFolderIsTurnedAway) {
    TempFolder folder("xuanming-two-games");
    const pid_t first = start_game(folder, {"--headless", "--enter"});
    ASSERT_GE(first, 0);
    ASSERT_TRUE(wait_for_log(folder, "已生成容器面板")) << read(folder.file("xuanming.log"));
    const std::string save = read(folder.file("playerSave.json"));
    const std::string log = read(folder.file("xuanming.log"));
    const Streams second =
        run_apart(folder, "XUANMING_DATA_DIR=" + folder.path(), "--headless --enter --frames 240");
    EXPECT_EQ(second.exit_code, 1);
    EXPECT_NE(second.err.find("玄溟行记已在运行，同一个存档文件夹只能打开一个游戏。"),
              std::string::npos)
        << second.err;
    EXPECT_EQ(read(folder.file("playerSave.json")), save);
    EXPECT_EQ(read(folder.file("xuanming.log")).substr(0, log.size()), log);
    kill(first, SIGTERM);
    EXPECT_EQ(exit_code_of(first), 0);
    // Once the first has gone, the folder is free again.
    EXPECT_EQ(run_binary("XUANMING_DATA_DIR=" + folder.path(), "--headless --frames 5").exit_code,
              0);
}

// Killing the game in a realm is no way out of the run: the next start books it as
// failed, as the run itself would, before anything else.
TEST(Launch, AGameKilledInARealmHasThatRunBookedAsFailedAtTheNextStart) {
    TempFolder folder("xuanming-sigkill-realm");
    auto save = engine::json::parse(read(fixtures_folder() + "/saves/run_ready.json")).value;
    ASSERT_TRUE(save);
    auto& backpack = (*save)["玩家背包"];
    (*save)["玩家命匣"].push_back(backpack.back());  // one item goes in the casket
    backpack.erase(backpack.size() - 1);
    ASSERT_TRUE(engine::files::write_text(folder.file("playerSave.json"), save->dump()));
    const std::string casket = (*save)["玩家命匣"].dump();

    const pid_t game = start_game(folder, {"--headless", "--scene", "2"});
    ASSERT_GE(game, 0);
    ASSERT_TRUE(wait_for_log(folder, "分配了事件")) << read(folder.file("xuanming.log"));
    kill(game, SIGKILL);
    EXPECT_EQ(exit_code_of(game), -1);
    EXPECT_NE(read(folder.file("playerSave.json")).find("\"幻境未结算\": true"), std::string::npos);

    const Outcome again =
        run_binary("XUANMING_DATA_DIR=" + folder.path(), "--headless --enter --frames 240");
    EXPECT_EQ(again.exit_code, 0) << again.output;
    const auto booked = engine::json::parse(read(folder.file("playerSave.json"))).value;
    ASSERT_TRUE(booked);
    EXPECT_EQ((*booked)["玩家背包"].size(), 0u);
    EXPECT_EQ((*booked)["玩家命匣"].size(), 1u);
    EXPECT_EQ((*booked)["累积进幻境次数"], 1);
    EXPECT_EQ((*booked)["幻境未结算"], false);
    EXPECT_NE(read(folder.file("xuanming.log")).find("上次的幻境未正常结束，按撤离失败结算"),
              std::string::npos);
}

// A save that fails when the game ends is said on the terminal and in the exit code.
TEST(Launch, AGameThatCannotSaveWhenItEndsSaysSoAndExitsOne) {
    TempFolder folder("xuanming-unsaved");
    const pid_t game = start_game(folder, {"--headless", "--enter"});
    ASSERT_GE(game, 0);
    ASSERT_TRUE(wait_for_log(folder, "已生成容器面板")) << read(folder.file("xuanming.log"));
    // A backup that cannot be made stops the save, as a full disk does.
    std::filesystem::remove(folder.file("playerSave.json.bak"));
    std::filesystem::create_directories(folder.file("playerSave.json.bak/x"));
    kill(game, SIGTERM);
    EXPECT_EQ(exit_code_of(game), 1);
    EXPECT_NE(read(folder.file("xuanming.log")).find("存档写入失败"), std::string::npos);
    EXPECT_NE(read(folder.file("game.err"))
                  .find("xuanming: 存档写入失败，本次游戏的进度没有保存。\n"
                        "请腾出磁盘空间或检查存档文件夹后重试：\n" +
                        folder.file("playerSave.json")),
              std::string::npos)
        << read(folder.file("game.err"));
}

}  // namespace
