#include "meta/sign_in_gate.h"

#include <stdexcept>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/ui/layout.h"
#include "meta/enter_game.h"
#include "services/service_config.h"
#include "services/simulated_platforms.h"
#include "shell/scene_ids.h"
#include "shell/scene_switcher.h"
#include "shell/ui_manager.h"

namespace {

// Does not own the manager: the node tree does. on_destroy clears the pointer, so the next
// Instance call makes a new manager instead of using a dead one.
GameSDKManager* g_平台A = nullptr;

const std::vector<std::string> 登录范围{"public_profile"};
// Ids and names of accounts are the player's own: the log says that they came, not what.
const char* const 已隐去 = "(已隐去)";

constexpr float 进入延时 = 0.5f;

}  // namespace

void 换上登录门(UI管理器& 标题管理器) {
    const auto 门 = services::ServiceConfig::load().gate;
    if (门 == services::Gate::plain || !标题管理器.按钮层) return;
    // Left active, the plain button would offer a way into the game beside the gate.
    if (auto* 普通按钮 = 标题管理器.按钮层->find("进入游戏")) 普通按钮->set_active(false);
    const char* 布局 = 门 == services::Gate::platform_a ? "ui/scenes/gate_platform_a.json"
                                                        : "ui/scenes/gate_platform_b.json";
    try {
        engine::Layouts::instantiate(布局, *标题管理器.按钮层);
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
    }
}

// ---- GameSDKManager ----

GameSDKManager::GameSDKManager() : Node("GameSDKManager") {
    const auto 配置 = services::ServiceConfig::load();
    clientId = 配置.platform_a_client_id;
    clientToken = 配置.platform_a_client_token;
    平台_ = &add_child<services::SimulatedAccountPlatform>(配置.simulated_compliance);
}

GameSDKManager::~GameSDKManager() {
    // The tree may have run on_destroy already. A second run changes nothing, because the pointer
    // is cleared only while it still names this object.
    on_destroy();
}

void GameSDKManager::on_destroy() {
    if (g_平台A == this) g_平台A = nullptr;
}

GameSDKManager& GameSDKManager::Instance() {
    if (!g_平台A) {
        auto* app = engine::App::current();
        if (!app) throw std::logic_error("GameSDKManager needs a running game");
        // Hung under the kept root, so that the manager and its platform outlast the title scene.
        g_平台A = &app->kept_root().add_child<GameSDKManager>();
    }
    return *g_平台A;
}

void GameSDKManager::InitSDK() {
    // More than one widget calls this, and the flag keeps the platform from being initialised
    // again.
    if (hasInit) return;
    services::AccountPlatformOptions 选项;
    选项.client_id = clientId;
    选项.client_token = clientToken;
    选项.switch_account_button = false;
    选项.report_age_range = true;
    平台_->init(选项);
    平台_->set_compliance_callback([](int 代码, const std::string& 信息) {
        GameSDKManager::Instance().ComplianceCallback(代码, 信息);
    });
    hasInit = true;
}

void GameSDKManager::StartCheckCompliance(const std::string& unionId) {
    // Cleared first, so that an earlier pass does not stand for the account now being checked.
    // Only code 500 sets it again.
    hasCheckedCompliance = false;
    平台_->start_compliance_check(unionId);
}

void GameSDKManager::ComplianceCallback(int 代码, const std::string&) {
    // 500 marks the check as passed, while 1000, 1001 and 9002 sign the account out. 1100 and 1200
    // leave both the flag and the sign-in as they are, and other codes are just logged.
    switch (代码) {
        case 500:
            hasCheckedCompliance = true;
            break;
        case 1000:
        case 1001:
        case 9002:
            平台_->sign_out();
            break;
        case 1100:
        case 1200:
            break;
        default:
            engine::log::info("其他可选回调");
    }
}

// ---- LoginScene ----

LoginScene::LoginScene(std::string name) : Widget(std::move(name)) {}

void LoginScene::awake() {
    auto& 平台A = GameSDKManager::Instance();
    平台A.InitSDK();
    if (auto* 登录按钮 = dynamic_cast<engine::Button*>(find("登录按钮")))
        登录按钮->on_click.add_listener([this] { 登录(); });
    平台A.平台().current_account(
        [](std::optional<services::PlatformAccount> 账号, std::string 错误) {
            if (!错误.empty()) engine::log::info("本地无有效用户信息");
            // An account that is still signed in goes straight to the check unless one has already
            // passed. Without an account nothing starts until the player uses the button.
            if (账号 && !GameSDKManager::Instance().hasCheckedCompliance)
                GameSDKManager::Instance().StartCheckCompliance(账号->union_id);
        });
}

void LoginScene::登录() {
    GameSDKManager::Instance().平台().sign_in(
        登录范围, [this](services::SignInOutcome 结果, std::optional<services::PlatformAccount>,
                         std::string) {
            // Success leads to a fresh request for the current account, which supplies the id for
            // the check; the account passed to this callback is not used.
            if (结果 == services::SignInOutcome::success)
                StartCheckCompliance();
            else
                engine::log::info("用户登录取消或错误");
        });
}

void LoginScene::StartCheckCompliance() {
    GameSDKManager::Instance().平台().current_account(
        [](std::optional<services::PlatformAccount> 账号, std::string 错误) {
            if (!错误.empty()) engine::log::warning("获取用户信息出现异常：" + 错误);
            auto& 平台A = GameSDKManager::Instance();
            // The check needs the account's id, so without an account the sign-in is dropped
            // instead of being left unchecked.
            if (账号)
                平台A.StartCheckCompliance(账号->union_id);
            else
                平台A.平台().sign_out();
        });
}

// ---- 账号登录 ----

账号登录::账号登录(std::string name) : Button(std::move(name)) {}

void 账号登录::awake() {
    Button::awake();
    loginButton->on_click.add_listener([this] { 进入游戏(); });
}

void 账号登录::进入游戏() {
    auto& 平台A = GameSDKManager::Instance();
    平台A.InitSDK();
    平台A.平台().current_account(
        [this](std::optional<services::PlatformAccount> 账号, std::string 错误) {
            // An error ends this attempt, and the player can tap again. Only a clean answer
            // without an account leads on to signing in.
            if (!错误.empty()) {
                engine::log::warning("获取用户信息失败 " + 错误);
                return;
            }
            if (账号)
                ::进入游戏::进游戏();
            else
                登录后进入();
        });
}

void 账号登录::登录后进入() {
    GameSDKManager::Instance().平台().sign_in(
        登录范围, [](services::SignInOutcome 结果, std::optional<services::PlatformAccount>,
                     std::string 错误) {
            // Success alone enters the game; cancelling and failing leave the player at the gate
            // with nothing but a log entry.
            switch (结果) {
                case services::SignInOutcome::success:
                    engine::log::info(std::string("登录成功！用户ID：") + 已隐去);
                    engine::log::info(std::string("用户名：") + 已隐去);
                    ::进入游戏::进游戏();
                    break;
                case services::SignInOutcome::cancelled:
                    engine::log::info("用户取消了登录");
                    break;
                case services::SignInOutcome::failed:
                    engine::log::error("登录失败：" + 错误);
                    break;
            }
        });
}

// ---- 防沉迷登录 ----

防沉迷登录::防沉迷登录(std::string name)
    : Widget(std::move(name)), 自身_(std::make_shared<防沉迷登录*>(this)) {}

// Listeners hold a shared cell with the pointer to this widget instead of the widget itself.
// Clearing the cell here lets an answer that arrives later find null and do nothing.
防沉迷登录::~防沉迷登录() {
    *自身_ = nullptr;
}

void 防沉迷登录::awake() {
    const auto 配置 = services::ServiceConfig::load();
    平台游戏ID_ = 配置.platform_b_game_id;
    平台_ = &add_child<services::SimulatedCompliancePlatform>(配置.simulated_compliance,
                                                              配置.simulated_android);
    if (auto* 按钮 = dynamic_cast<engine::Button*>(find("进入游戏按钮")))
        按钮->on_click.add_listener([this] { OnClick进入游戏按钮(); });
    平台_->set_debug(false);
    if (!前提成立()) return;
    // Set before the check starts, so that an answer given during the call is not overwritten by
    // the waiting state. If a precondition fails, the check never starts and the button goes on
    // refusing.
    当前防沉迷状态 = 防沉迷状态::等待回调中;
    调用平台SDK登录();
}

bool 防沉迷登录::前提成立() {
    // The first failing condition decides the message: without Android, an empty scene name is not
    // mentioned.
    const char* 问题 = !平台_->android()              ? "仅支持Android设备"
                       : 目标游戏场景名.empty()       ? "配置错误"
                       : !平台_->activity_available() ? "设备信息获取失败"
                                                      : nullptr;
    if (问题) engine::log::warning(问题);
    return !问题;
}

void 防沉迷登录::调用平台SDK登录() {
    services::CompliancePlatform::Listener 监听;
    auto 自身 = 自身_;
    监听.success = [自身](std::optional<services::ComplianceUser> 用户) {
        // A success report without a user counts as failed.
        if (*自身) (*自身)->当前防沉迷状态 = 用户 ? 防沉迷状态::已通过 : 防沉迷状态::已失败;
    };
    监听.failure = [自身](int 代码, const std::string&) {
        if (!*自身) return;
        (*自身)->当前防沉迷状态 = 防沉迷状态::已失败;
        // Codes 2003 and 2005 change only the wording; the state is failed either way.
        engine::log::warning(代码 == 2003 || 代码 == 2005 ? "您取消防沉迷验证，请重新启动游戏"
                                                          : "防沉迷验证失败，请重新启动游戏");
    };
    try {
        平台_->init_check(平台游戏ID_, 游戏屏幕方向, std::move(监听));
    } catch (const std::exception&) {
        // No listener may ever answer after an exception, so the state is settled here instead of
        // staying at waiting.
        当前防沉迷状态 = 防沉迷状态::已失败;
    }
}

void 防沉迷登录::OnClick进入游戏按钮() {
    if (当前防沉迷状态 != 防沉迷状态::已通过) {
        engine::log::info("请先完成防沉迷验证");
        return;
    }
    // Once on the way in, further taps are no longer a request to enter.
    if (正在进入_) return;
    // Set before the wait begins, so that taps during the half second do not start a second
    // routine.
    正在进入_ = true;
    // The gate is passed as a parameter because a coroutine copies its parameters into its frame.
    // A capture would live in the temporary lambda, which is gone once the routine has been
    // suspended.
    start_routine([](防沉迷登录* 门) -> engine::Routine {
        co_await engine::wait_seconds(进入延时);
        门->执行场景切换();
    }(this));
}

void 防沉迷登录::执行场景切换() {
    ::进入游戏::进游戏();
}

// The back key goes back to the title, never in the middle of a switch.
void 防沉迷登录::update(float) {
    auto* app = engine::App::current();
    auto* 切换 = 场景切换管理器::Instance();
    if (!app || !app->input().back_pressed() || !切换 || 切换->切换中()) return;
    切换->切换场景(场景编号::标题);
}
