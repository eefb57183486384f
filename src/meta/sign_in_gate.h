#pragma once
// The gates of the title scene for the two game platforms. Platform A: `LoginScene` signs
// in and starts the compliance check, `账号登录` enters the game once an account is
// signed in. Platform B: `防沉迷登录` runs the compliance check and lets the player in only
// once it passed. Which gate the title shows comes from the services' configuration; the
// plain `进入游戏` needs no platform.
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "services/account_platform.h"
#include "services/compliance_platform.h"

class UI管理器;

// Puts the configured platform's gate in place of the title's plain 进入游戏 button.
void 换上登录门(UI管理器& 标题管理器);

// Platform A's service, one for the whole process, made on first use.
class GameSDKManager : public engine::Node {
  public:
    GameSDKManager();
    ~GameSDKManager() override;

    static GameSDKManager& Instance();

    std::string clientId;
    std::string clientToken;
    bool hasInit = false;
    bool hasCheckedCompliance = false;

    void InitSDK();
    void StartCheckCompliance(const std::string& unionId);
    void ComplianceCallback(int 代码, const std::string& 信息);
    services::AccountPlatform& 平台() const { return *平台_; }

  protected:
    void on_destroy() override;

  private:
    services::AccountPlatform* 平台_ = nullptr;
};

class LoginScene : public engine::Widget {
  public:
    explicit LoginScene(std::string name = "LoginScene");

    void 登录();
    void StartCheckCompliance();

  protected:
    void awake() override;
};

class 账号登录 : public engine::Button {
  public:
    explicit 账号登录(std::string name = "账号登录");

    engine::Button* loginButton = this;

    void 进入游戏();

  protected:
    void awake() override;

  private:
    void 登录后进入();
};

enum class 防沉迷状态 { 未开始 = 0, 等待回调中 = 1, 已通过 = 2, 已失败 = 3 };

class 防沉迷登录 : public engine::Widget {
  public:
    explicit 防沉迷登录(std::string name = "防沉迷登录");
    ~防沉迷登录() override;

    static constexpr int 游戏屏幕方向 = 1;
    std::string 目标游戏场景名 = "GameMain";
    防沉迷状态 当前防沉迷状态 = 防沉迷状态::未开始;

    void 调用平台SDK登录();
    void OnClick进入游戏按钮();
    void 执行场景切换();

  protected:
    void awake() override;
    void update(float dt) override;

  private:
    bool 前提成立();
    std::string 平台游戏ID_;
    services::CompliancePlatform* 平台_ = nullptr;
    bool 正在进入_ = false;
    // Shared with the platform's listener, so an answer after the gate is gone lands nowhere.
    std::shared_ptr<防沉迷登录*> 自身_;
};
