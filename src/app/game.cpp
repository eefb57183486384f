#include "app/game.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>

#include "app/battle_demo.h"
#include "app/button_presser.h"
#include "app/command_line.h"
#include "app/content_check.h"
#include "app/content_loading.h"
#include "app/gallery_scene.h"
#include "app/leaving.h"
#include "app/scenes.h"
#include "app/start_failure.h"
#include "bot/bot.h"
#include "data/mod_catalogue.h"
#include "data/toast_sink.h"
#include "engine/app.h"
#include "engine/cache_files.h"
#include "engine/file_lock.h"
#include "engine/files.h"
#include "engine/headless/headless_backend.h"
#include "engine/input_recording.h"
#include "engine/log.h"
#include "engine/parallel.h"
#include "engine/paths.h"
#include "engine/random.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/ui/canvas.h"
#include "meta/settings_panel.h"
#include "player/player_state.h"
#include "player/save_system.h"
#include "run/realm_choice.h"
#include "shell/scene_ids.h"
#include "shell/ui_manager.h"

namespace {

// Every later write (save, settings, log) depends on this folder: say so once, plainly.
bool check_data_folder() {
    const std::string folder = engine::paths::persistent_data();
    if (engine::files::writable_dir(folder)) return true;
    std::fprintf(stderr, "xuanming: cannot write to the data folder %s\n", folder.c_str());
    return false;
}

// The build index the command line names (title by default); nullopt for a test scene
// (the gallery, the battle) or a name that is none.
std::optional<int> scene_index(const LaunchOptions& options) {
    int index = 0;
    const std::string& s = options.scene;
    if (!s.empty() &&
        std::from_chars(s.data(), s.data() + s.size(), index).ptr != s.data() + s.size())
        return std::nullopt;
    return index;
}

// A broken mod is left out and the game starts without it, saying so in the log (and the
// terminal) with each of its problems, and in a toast once the first scene shows.
void report_left_out_mods(const std::vector<模组状态>& mods) {
    for (const 模组状态& mod : mods) {
        if (mod.已载入) continue;
        engine::log::warning("模组 " + mod.信息.名称 + "（" + mod.信息.文件夹 + "）有 " +
                             std::to_string(mod.问题.size()) + " 处问题，未载入，游戏不带它启动:");
        for (const std::string& problem : mod.问题)
            engine::log::warning("  " + problem);
    }
}

void toast_left_out_mods() {
    for (const 模组状态& mod : 模组目录::本次())
        if (!mod.已载入) 提示::显示("模组「" + mod.信息.名称 + "」有问题，未载入");
}

// Any content problem stops the start, with the whole list logged.
std::optional<StartFailure> load_all_content(const LaunchOptions& options) {
    const std::vector<std::string> scenes = scene_files();
    const std::optional<int> first = scene_index(options);
    const bool known = first && *first >= 0 && *first < static_cast<int>(scenes.size());
    std::vector<模组状态> mods = 模组目录::找到(模组目录::文件夹(), game_version());
    const 加载问题列表 problems = load_content(known ? scenes[*first] : "", &mods);
    report_left_out_mods(mods);
    模组目录::记下本次(std::move(mods));
    if (problems.empty()) return std::nullopt;
    问题报告 report = report_content_problems(problems);
    StartFailure failure{StartFailure::Kind::content, std::move(report.行)};
    if (report.连带 > 0) {
        failure.follow_ons = std::move(failure.details.back());
        failure.details.pop_back();
    }
    return failure;
}

// A save that is there but cannot be read (permission, disk error, not a file) stops the
// start before anything could replace it.
std::optional<StartFailure> check_save() {
    const std::optional<std::string> problem = 存档系统::启动检查();
    if (!problem) return std::nullopt;
    engine::log::error("存档无法读取，游戏不启动，存档保持原样: " + *problem);
    return StartFailure{StartFailure::Kind::save, {*problem}};
}

std::optional<StartFailure> load_content_and_check_save(const LaunchOptions& options) {
    if (auto failure = load_all_content(options)) return failure;
    return check_save();
}

// One game per data folder: a second one would overwrite the first one's progress with
// its own at its next save. The lock goes with the process, however it ends.
bool lock_data_folder(std::optional<engine::FileLock>& lock, bool windowed) {
    const std::string folder = engine::paths::persistent_data();
    lock = engine::FileLock::try_acquire(engine::paths::join(folder, "xuanming.lock"));
    if (lock) return true;
    const std::string text = "玄溟行记已在运行，同一个存档文件夹只能打开一个游戏。";
    std::fprintf(stderr, "xuanming: %s (%s)\n", text.c_str(), folder.c_str());
    if (windowed)
        engine::show_error_box("玄溟行记",
                               text + "\n\nThe game is already running on " + folder + ".");
    return false;
}

// The bot begins a new life in a data folder of its own (emptied first), so the player's
// save, settings and achievements are never touched. A second bot on the same data folder
// would empty the first one's folder under it: the lock turns it away instead.
bool use_bot_folder(std::optional<engine::FileLock>& lock) {
    const std::string data = engine::paths::persistent_data();
    lock = engine::FileLock::try_acquire(engine::paths::join(data, "bot.lock"));
    if (!lock) {
        std::fprintf(stderr,
                     "xuanming: another bot is playing in %s; give each bot its own "
                     "XUANMING_DATA_DIR\n",
                     data.c_str());
        return false;
    }
    const std::string folder = engine::paths::join(data, "bot");
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (error || !engine::files::make_dirs(folder)) {
        std::fprintf(stderr, "xuanming: cannot prepare the bot's folder %s\n", folder.c_str());
        return false;
    }
    return setenv("XUANMING_DATA_DIR", folder.c_str(), 1) == 0;
}

int play_bot(const LaunchOptions& options, engine::App& app) {
    BotOptions bot;
    bot.runs = options.runs;
    bot.seed = options.seed.value_or(1);
    bot.balance = options.balance;
    bot.newcomer = options.newcomer;
    bot.report_base = options.report;
    return Bot(app, bot).play();
}

bool headless(const LaunchOptions& options) {
    return options.headless || options.bot || options.balance;
}

// A window the player looks at, where a failed start is also told in a message box.
bool windowed(const LaunchOptions& options) {
    return !headless(options) && !options.drawn_offscreen();
}

std::unique_ptr<engine::Backend> make_backend(const LaunchOptions& options,
                                              std::optional<StartFailure>& failure,
                                              std::function<void()> before_drawing) {
    if (headless(options)) return std::make_unique<engine::HeadlessBackend>();
    engine::WindowOptions window;
    window.offscreen = options.drawn_offscreen();
    window.before_drawing = std::move(before_drawing);
    engine::WindowFailure why = engine::WindowFailure::none;
    auto backend = engine::make_window_backend(window, &why);
    if (why == engine::WindowFailure::no_font) failure = StartFailure{StartFailure::Kind::no_font};
    if (why == engine::WindowFailure::no_display)
        failure = StartFailure{StartFailure::Kind::no_display};
    return backend;
}

// Builds the scene the command line names: a build index (title by default), or the
// widget gallery, which is not one of the game's scenes. The realm scene starts on the
// player's save, as if entered from home, with the panel's first realm on 试炼 and no
// lifespan paid.
bool enter_first_scene(const LaunchOptions& options, engine::App& app) {
    if (options.scene == "gallery") {
        build_gallery_scene(app.scene_root());
        return true;
    }
    if (options.scene == "battle") return build_battle_scene(app.scene_root());
    const std::optional<int> found = scene_index(options);
    if (!found) return false;
    const int index = *found;
    if (index == 场景编号::幻境) 幻境选择::当前() = {};
    if (!app.scenes().load_now(index)) return false;
    if (index == 场景编号::幻境 && 存档系统::加载存档()) {
        auto* player = 玩家数据::Instance();
        player->仓库();
        player->幻境未结算 = true;  // marked as the realm panel marks it
        存档系统::保存游戏();
    }
    return true;
}

}  // namespace

int run_game(const LaunchOptions& options) {
    const bool bot = options.bot || options.balance;
    // Before the bot's own data folder replaces the player's: the bot plays with the mods.
    if (!options.mods.empty()) setenv("XUANMING_MODS_DIR", options.mods.c_str(), 1);
    if (bot && !std::getenv("XUANMING_MODS_DIR"))
        setenv("XUANMING_MODS_DIR", 模组目录::文件夹().c_str(), 1);
    std::optional<engine::FileLock> folder_lock;
    if (!check_data_folder() ||
        !(bot ? use_bot_folder(folder_lock) : lock_data_folder(folder_lock, windowed(options))))
        return 1;
    engine::files::make_dirs(engine::paths::log_dir());
    engine::log::set_file(engine::paths::join(engine::paths::log_dir(), "xuanming.log"));
    if (options.seed || bot) engine::random::seed(options.seed.value_or(1));
    // The content loads on a thread of its own while the window opens. A window opens
    // hidden and shows with its first frame, so a start that stops on a content problem
    // never shows one.
    auto content =
        std::async(std::launch::async, [&] { return load_content_and_check_save(options); });
    std::optional<StartFailure> window_failure;
    // The window's frame is made once the content is in and the memory its loading freed
    // is given back: the two would otherwise make the start's peak.
    auto backend = make_backend(options, window_failure, [&] {
        content.wait();
        engine::give_back_freed_memory();
    });
    std::optional<StartFailure> failure = content.get();
    if (!failure) failure = window_failure;
    if (failure) report_start_failure(*failure, windowed(options));
    if (failure || !backend) return 1;
    engine::App app(std::move(backend));
    UI管理器::设置按需生成面板(!headless(options));
    engine::Canvas::set_ui_scale(设置面板逻辑::已存界面缩放());
    quit_on_stop_signals(app);
    register_scenes(app);
    add_gamepad_focus(app);
    if (!enter_first_scene(options, app)) {
        std::fprintf(stderr, "xuanming: no scene %s\n", options.scene.c_str());
        return 2;
    }
    toast_left_out_mods();
    // The cache folder is kept under its cap beside the game, off the start's path.
    auto trimmed = std::async(std::launch::async,
                              [] { engine::cache_files::trim(engine::paths::cache_dir()); });
    if (bot) return play_bot(options, app);
    if (!options.presses.empty()) app.kept_root().add_child<ButtonPresser>(options.presses);
    engine::InputRecording recording;
    if (!options.record.empty()) app.input().record_into(&recording);
    std::optional<engine::InputRecording> replay;
    if (!options.replay.empty()) {
        std::string error;
        replay = engine::InputRecording::load(options.replay, error);
        if (!replay) {
            std::fprintf(stderr, "xuanming: %s\n", error.c_str());
            return 2;
        }
        app.input().replay_from(&*replay);
    }
    long frames = options.frames;
    // A replay without --frames runs a second past its last event.
    if (replay && frames <= 0) frames = replay->last_frame() + 60;
    if (options.drawn_offscreen() && frames <= 0) frames = 3;
    int code = app.run(frames);
    if (!save_on_leaving(app, windowed(options)) && code == 0) code = 1;
    if (!options.record.empty() && !recording.save(options.record)) return 1;
    if (!options.screenshot.empty() && !engine::save_screenshot(app.backend(), options.screenshot))
        return 1;
    return code;
}
