#pragma once
// The map camera: fits the current area's background into the middle of the screen (the
// rectangle between the top bar and the option bar) so that it fills the view along one
// axis and scrolls along the other, lets the player drag (or wheel) the map along that
// axis within the picture, and follows the piece while it moves.
#include "engine/math.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/single_instance.h"
#include "engine/world/sprite_node.h"

namespace engine {
class Camera;
class Widget;
}  // namespace engine

class 相机控制器 : public engine::Node, public engine::SingleInstance<相机控制器> {
  public:
    相机控制器(engine::Camera* 主相机 = nullptr, engine::Widget* 中部区域 = nullptr);

    // The live controller of the realm scene, or nullptr.
    static 相机控制器* Instance() { return live_instance(); }

    // How the camera shows a background in a view of that aspect (width / height).
    struct 视野 {
        bool 背景更宽 = false;
        float 正交大小 = 0;
        float 最小X = 0, 最大X = 0, 最小Y = 0, 最大Y = 0;
    };
    static 视野 计算视野(const engine::Bounds& 背景, float 视口宽高比);
    // The camera centre that shows a point, kept inside the background and the bounds.
    static engine::Vec2 聚焦位置(const 视野& 视, const engine::Bounds& 背景, float 视口宽高比,
                                 engine::Vec2 目标);

    float 拖拽速度 = 2;
    float 滚轮步长 = 1;  // map units per wheel notch
    engine::Camera* 主相机 = nullptr;
    engine::Widget* 中部区域 = nullptr;
    engine::SpriteNode* 背景图 = nullptr;
    float 最小X = 0, 最大X = 0, 最小Y = 0, 最大Y = 0;
    bool 背景更宽 = false;
    engine::Vec2 拖拽起点;
    bool 正在拖拽 = false;
    float 原始正交大小 = 5;
    bool 已初始化 = false;
    float 中部区域宽高比 = 1;
    engine::Vec2 中部区域尺寸;
    bool 是否跟随玩家 = false;

    void 切换背景图(engine::SpriteNode* 新背景图);
    void 设置跟随玩家状态(bool 状态);
    void 聚焦玩家棋子();
    void 重置相机();
    // Whether the pointer is over a widget of a bar or panel (tagged "UI面板").
    bool 检测是否点击UI() const;
    // Moves the camera centre, kept within the bounds.
    void 移动到(engine::Vec2 位置);

  protected:
    void awake() override;
    void start() override;
    void update(float dt) override;
    void on_destroy() override;

  private:
    engine::Routine 初始化相机();
    void 开始初始化();
    void 应用边界();
    void 拖拽输入();
    void 拖拽到(engine::Vec2 屏幕点);
    engine::Vec2 屏幕尺寸_;
};
