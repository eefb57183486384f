#pragma once
// A layout that cannot be used: its file and element are named in the message.
#include <stdexcept>
#include <string>

namespace engine {

class LayoutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
