/*
 * Carries actions from other threads to the constructing thread through a vector guarded by a
 * mutex.
 */
#include "services/main_thread_queue.h"

namespace services {

MainThreadQueue::MainThreadQueue() : main_thread_(std::this_thread::get_id()) {}

void MainThreadQueue::run_on_main_thread(Action action) {
    if (!action) return;
    // An action run here overtakes those still waiting in the queue.
    if (on_main_thread()) {
        action();
        return;
    }
    std::lock_guard guard(lock_);
    pending_.push_back(std::move(action));
}

void MainThreadQueue::post(Action action) {
    if (!action) return;
    std::lock_guard guard(lock_);
    pending_.push_back(std::move(action));
}

void MainThreadQueue::drain() {
    std::vector<Action> batch;
    {
        std::lock_guard guard(lock_);
        batch.swap(pending_);
    }
    // The lock is free here, so an action may post without deadlocking or disturbing this loop.
    for (auto& action : batch)
        action();
}

}  // namespace services
