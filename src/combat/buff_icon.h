#pragma once
// A buff's icon on the battle screen: tinted by kind, with its name and its layers
// (remaining turns). It removes itself on the first frame after its buff left the list.
#include <memory>

#include "engine/ui/image.h"

namespace engine {
class Text;
}
class buff实例;

class buff格子逻辑 : public engine::Image {
  public:
    explicit buff格子逻辑(std::string name = "buff格子");

    std::weak_ptr<buff实例> buff;
    engine::Text* buff层数 = nullptr;
    engine::Text* buff名称 = nullptr;

    void 初始化(const std::shared_ptr<buff实例>& 绑定);
    // Yellow for a lasting boon, cyan for a passing one, red for a bane.
    static engine::Color 底色(int buff类型, bool 永久);

  protected:
    void update(float dt) override;
};
