#pragma once
// Taps buttons by element name through the input path, as a player would: each once a tap
// at its centre would reach it (no cover or panel above it) and the previous tap has
// landed. Option entries of the realm map are named after their text ("储物袋", "探查"),
// realm entries after their realm; a name that is no widget is a node of the realm map,
// tapped once the piece waits for a tap. Serves --enter and --press, for screenshots,
// start-up tests and scripted runs.
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"

namespace engine {
class Widget;
}

class ButtonPresser : public engine::Node {
  public:
    explicit ButtonPresser(std::vector<std::string> names);

    // Where a tap on the named element would land now (screen pixels), or nothing while
    // no tap would reach it.
    static std::optional<engine::Vec2> tap_point(const std::string& name);

  protected:
    void update(float dt) override;

  private:
    static bool in_front(engine::Widget& button);

    std::vector<std::string> names_;
};
