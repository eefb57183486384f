#pragma once
// Included in every file of the browser build alone (packaging/web/web.cmake): Debian's
// emscripten 3.1.6 comes with libc++ 13, which lacks some of the C++20 library the game
// uses. This fills in what the game calls, on top of what that libc++ has; the desktop
// build never sees it.
#ifdef __cplusplus
#include <version>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <thread>
#include <type_traits>
#include <utility>

#include "floating_charconv.h"
#include "ranges_algorithms.h"

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

// A thread joined when it goes (the game asks no thread to stop through a token).
class jthread {
  public:
    jthread() noexcept = default;
    template <class F, class... Args>
    requires(!is_same_v<remove_cvref_t<F>, jthread>) explicit jthread(F&& f, Args&&... args)
        : thread_(std::forward<F>(f), std::forward<Args>(args)...) {}
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept {
        if (joinable()) join();
        thread_ = std::move(other.thread_);
        return *this;
    }
    ~jthread() {
        if (joinable()) join();
    }
    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }
    void detach() { thread_.detach(); }
    thread::id get_id() const noexcept { return thread_.get_id(); }

  private:
    thread thread_;
};

}  // namespace std

#endif
#endif
