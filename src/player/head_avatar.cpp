#include "player/head_avatar.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/format.h"
#include "engine/log.h"
#include "player/player_state.h"

void 场景头像显示::start() {
    engine::log::info("脚本开始执行");
    if (!头像渲染器) {
        头像渲染器 = this;
        engine::log::info("使用自身的图片组件显示头像");
    }
    更新头像显示();
}

void 场景头像显示::更新头像显示() {
    engine::log::info("开始更新头像显示");
    const auto* 玩家 = 玩家数据::Instance();
    if (!玩家) return engine::log::error("玩家数据实例为空");
    if (玩家->立绘组.empty()) return engine::log::error("立绘组为空");
    if (玩家->立绘编号 < 0 || 玩家->立绘编号 >= static_cast<int>(玩家->立绘组.size()))
        return engine::log::error(engine::format("立绘编号 {0} 超出范围", 玩家->立绘编号));
    const std::string& 立绘 = 玩家->立绘组[static_cast<std::size_t>(玩家->立绘编号)];
    if (立绘.empty()) return engine::log::error("选择的立绘为空");
    engine::log::info("立绘加载成功，开始创建圆形头像");
    auto 头像 = 创建圆形头部头像(engine::load_texture(立绘));
    if (!头像) return engine::log::error("圆形头像创建失败");
    if (!头像渲染器) return engine::log::error("头像渲染器为空");
    头像渲染器->set_sprite(std::move(头像));
    engine::log::info("头像更新完成");
}

engine::SpriteRef 场景头像显示::创建圆形头部头像(const engine::TextureRef& 原始立绘) const {
    try {
        engine::log::info("开始处理立绘: " + (原始立绘 ? 原始立绘->name() : std::string()));
        if (!原始立绘) {
            engine::log::error("立绘纹理为空");
            return nullptr;
        }
        const int W = 原始立绘->width(), H = 原始立绘->height();
        engine::log::info(engine::format("原始纹理尺寸: {0}x{1}", W, H));
        engine::log::info("计算头部区域...");
        const int r = static_cast<int>(头部半径比例 * static_cast<float>(H));
        const int cx = static_cast<int>(头部中心X * static_cast<float>(W));
        const int cy = static_cast<int>(头部中心Y * static_cast<float>(H));
        engine::log::info(engine::format("头部中心: ({0}, {1}), 半径: {2}", cx, cy, r));
        const int s = 2 * r;
        if (s <= 0) throw std::runtime_error("头部半径为 0");
        auto 纹理 = std::make_shared<engine::Texture>(s, s);
        engine::log::info(engine::format("创建新纹理: {0}x{1}", s, s));
        for (int j = 0; j < s; ++j)
            for (int i = 0; i < s; ++i) {
                const bool 圆内 = std::hypot(i - r, j - r) <= r;
                纹理->set_pixel(i, j,
                                圆内 ? 原始立绘->pixel(std::clamp(cx - r + i, 0, W - 1),
                                                       std::clamp(cy - r + j, 0, H - 1))
                                     : engine::Color{0, 0, 0, 0});
            }
        engine::log::info("像素处理完成，开始Apply纹理");
        auto 精灵 = engine::Sprite::whole(std::move(纹理));
        精灵->pivot = {0.5f, 0.5f};
        精灵->pixels_per_unit = 100;
        engine::log::info("圆形头像创建成功");
        return 精灵;
    } catch (const std::exception& e) {
        engine::log::error(std::string("创建圆形头像时出错: ") + e.what());
        engine::log::error("堆栈跟踪: (无)");
        return nullptr;
    }
}
