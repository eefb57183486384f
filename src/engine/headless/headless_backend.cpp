/*
 * Reads the monotonic clock as seconds, so only differences between two readings mean anything.
 */
#include "engine/headless/headless_backend.h"

#include <chrono>

namespace engine {

double HeadlessBackend::wall_seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
