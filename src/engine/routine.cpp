#include "engine/routine.h"

#include <limits>

#include <exception>
#include <string>

#include "engine/log.h"

namespace engine {

namespace {
// Float game time gathers rounding error; a wait counts as over this close to its end.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Routine::Routine(Routine&& other) noexcept : handle_(other.handle_) {
    other.handle_ = {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::done() const {
    return !handle_ || handle_.done();
}

void Routine::begin(RoutineClock clock) {
    if (!done() && handle_.promise().wait == promise_type::Wait::none) resume(clock);
}

bool Routine::advance(RoutineClock clock) {
    if (done()) return true;
    if (ready(clock)) resume(clock);
    return done();
}

double Routine::wake_time() const {
    if (done()) return std::numeric_limits<double>::infinity();
    const auto& p = handle_.promise();
    if (p.wait == promise_type::Wait::seconds) return p.resume_at;
    if (p.wait == promise_type::Wait::child && p.child) return p.child->wake_time();
    return std::numeric_limits<double>::infinity();
}

bool Routine::ready(RoutineClock clock) {
    auto& p = handle_.promise();
    using Wait = promise_type::Wait;
    switch (p.wait) {
        case Wait::none:
            return true;
        case Wait::frame:
            return clock.frame > p.clock.frame;
        case Wait::seconds:
            // Even a zero-second wait lasts until a later frame.
            return clock.frame > p.clock.frame && clock.now + kTimeEpsilon >= p.resume_at;
        case Wait::until:
            return clock.frame > p.clock.frame && p.until();
        case Wait::child:
            // A child that finishes here lets the parent resume in the same frame.
            return p.child->advance(clock);
    }
    return true;
}

void Routine::resume(RoutineClock clock) {
    auto& p = handle_.promise();
    // The old wait is cleared and the clock set before resuming, because the body records its next
    // wait, measured from this clock, while it runs.
    p.wait = promise_type::Wait::none;
    p.until = nullptr;
    p.child.reset();
    p.clock = clock;
    handle_.resume();
}

// Returning normally takes the coroutine to its final suspend, so a failed routine counts as done
// and a waiting parent carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        log::error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        log::error("routine stopped by an unknown exception");
    }
}

Routine::promise_type::~promise_type() = default;

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    this->child = std::make_unique<Routine>(std::move(child));
    this->child->begin(clock);
    wait = Wait::child;
    return ChildAwaiter{*this};
}

bool Routine::promise_type::ChildAwaiter::await_ready() const noexcept {
    // A child that ended without waiting does not suspend the parent.
    if (!parent.child->done()) return false;
    parent.child.reset();
    parent.wait = Wait::none;
    return true;
}

void WaitSeconds::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::seconds;
    p.resume_at = p.clock.now + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::until;
    p.until = std::move(condition);
}

}  // namespace engine
