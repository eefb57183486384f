#pragma once
// A portrait widget that cuts a circular head avatar out of the player's full portrait:
// a square around the head (centre and radius as fractions of the picture), transparent
// outside the circle.
#include "engine/texture.h"
#include "engine/ui/image.h"

class 场景头像显示 : public engine::Image {
  public:
    explicit 场景头像显示(std::string 名称 = "场景头像显示") : Image(std::move(名称)) {}

    engine::Image* 头像渲染器 = nullptr;  // where the avatar shows (this widget when unset)
    float 头部中心X = 0.5f;
    float 头部中心Y = 0.75f;  // from the bottom
    float 头部半径比例 = 0.23f;

    void 更新头像显示();
    // The avatar cut from a portrait, or nullptr (logged) when there is nothing to cut.
    engine::SpriteRef 创建圆形头部头像(const engine::TextureRef& 原始立绘) const;

  protected:
    void start() override;
};
