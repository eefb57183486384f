#pragma once
// Taps buttons by element name through the input path, as a player would: each once a tap
// at its centre would reach it (no cover or panel above it) and the previous tap has
// landed. Serves --enter and --press, for screenshots and start-up tests.
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {
class Widget;
}

class ButtonPresser : public engine::Node {
  public:
    explicit ButtonPresser(std::vector<std::string> names);

  protected:
    void update(float dt) override;

  private:
    static bool in_front(engine::Widget& button);

    std::vector<std::string> names_;
};
