#pragma once
// Timed routines: C++20 coroutines advanced once per frame by the node that owns them.
//
//   engine::Routine fade(Cover& c) {
//       co_await engine::wait_seconds(0.5f);
//       c.fade_out();
//       co_await engine::next_frame();
//   }
//   node.start_routine(fade(cover));
//
// A routine runs at once up to its first wait. `next_frame()` resumes in the next frame's
// routine pass; `wait_seconds(s)` in the first frame whose time reaches the start plus s;
// `wait_until(f)` in the first later frame where f() holds; awaiting another Routine runs
// it as a child and resumes when it ends. Keep a co_await out of any expression that also
// builds a capturing lambda (GCC 12 miscompiles that): make the lambda a named local first.
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

// The moment a routine is advanced at: game time and frame number.
struct RoutineClock {
    double now = 0;
    long frame = 0;
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool done() const;
    // Runs the routine up to its first wait (once).
    void begin(RoutineClock clock);
    // Advances by one frame: resumes when what it waits for has come. True once finished.
    bool advance(RoutineClock clock);
    // The game time it waits for (`wait_seconds`, also in a child); infinity when it waits
    // for a frame or a condition, or has ended.
    double wake_time() const;

  private:
    bool ready(RoutineClock clock);
    void resume(RoutineClock clock);
    Handle handle_{};
};

struct Routine::promise_type {
    enum class Wait { none, frame, seconds, until, child };

    Wait wait = Wait::none;
    RoutineClock clock;    // when the routine last ran
    double resume_at = 0;  // for seconds
    std::function<bool()> until;
    std::unique_ptr<Routine> child;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    ~promise_type();

    struct ChildAwaiter {
        promise_type& parent;
        bool await_ready() const noexcept;
        void await_suspend(Handle) noexcept {}
        void await_resume() noexcept {}
    };
    ChildAwaiter await_transform(Routine&& child);
    template <class Awaiter>
    Awaiter&& await_transform(Awaiter&& awaiter) {
        return static_cast<Awaiter&&>(awaiter);
    }
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = Routine::promise_type::Wait::frame;
    }
    void await_resume() noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() noexcept {}
};

inline NextFrame next_frame() {
    return {};
}
inline WaitSeconds wait_seconds(float seconds) {
    return {seconds};
}
inline WaitUntil wait_until(std::function<bool()> condition) {
    return {std::move(condition)};
}

}  // namespace engine
