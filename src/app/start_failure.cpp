#include "app/start_failure.h"

#include "engine/paths.h"
#include "engine/sdl/sdl_backend.h"

namespace {

// A message box shows this many content problems; the log keeps them all.
constexpr std::size_t kProblemsShown = 5;

std::string log_file() {
    return engine::paths::join(engine::paths::log_dir(), "xuanming.log");
}

std::string content_text(const std::vector<std::string>& problems, const std::string& follow_ons) {
    std::string text = "游戏内容有 " + std::to_string(problems.size()) + " 处问题，无法启动：\n";
    for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i)
        text += problems[i] + "\n";
    if (problems.size() > kProblemsShown) text += "……\n";
    if (!follow_ons.empty()) text += follow_ons + "\n";
    return text + "全部问题见日志 " + log_file() + "\n\nThe game's content has " +
           std::to_string(problems.size()) +
           " problems and the game cannot start.\nThe first are listed above; the log holds "
           "them all.";
}

std::string detail(const std::vector<std::string>& details) {
    return details.empty() ? std::string() : details.front();
}

}  // namespace

std::string start_failure_text(const StartFailure& failure) {
    switch (failure.kind) {
        case StartFailure::Kind::no_font:
            return "没有找到中文字体，游戏无法显示文字。\n请安装字体：sudo apt-get install "
                   "fonts-wqy-microhei fonts-arphic-ukai\n\nNo Chinese font is installed. "
                   "Install the packages fonts-wqy-microhei and fonts-arphic-ukai.";
        case StartFailure::Kind::content:
            return content_text(failure.details, failure.follow_ons);
        case StartFailure::Kind::save:
            return "存档无法读取，游戏没有启动，存档保持原样：\n" + detail(failure.details) +
                   "\n请检查该文件能否读取（它应是一个文件，且有读取权限），或将其移走后重新启动。"
                   "\n\nThe save cannot be read and was left as it is: " +
                   detail(failure.details) +
                   ".\nCheck that it is a readable file, or move it aside and start again.";
        case StartFailure::Kind::no_display:
            return "找不到可以打开窗口的显示器。\n\nNo display to open the window on; "
                   "xuanming --headless, or --screenshot FILE, runs without one.";
    }
    return {};
}

void report_start_failure(const StartFailure& failure, bool windowed) {
    if (windowed) engine::show_error_box("玄溟行记无法启动", start_failure_text(failure));
}
