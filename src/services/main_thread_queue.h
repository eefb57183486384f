#pragma once
// Work handed to the main loop from other threads (the ad service calls back on threads of
// its own). Posting takes the lock only to append; the drain swaps the whole queue out
// under the lock and runs it outside, so a posting thread never waits on game code and an
// action that posts again runs in the next drain.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

class MainThreadQueue {
  public:
    using Action = std::function<void()>;

    // The thread that constructs the queue is its main thread.
    MainThreadQueue();

    bool on_main_thread() const { return std::this_thread::get_id() == main_thread_; }
    // Runs the action at once on the main thread, else queues it; an empty action is ignored.
    void run_on_main_thread(Action action);
    // Queues the action even on the main thread: it runs at the next drain (an
    // asynchronous answer that resumes on the main loop).
    void post(Action action);
    // Runs what was queued before the call, in order. Main thread only.
    void drain();

  private:
    std::thread::id main_thread_;
    std::mutex lock_;
    std::vector<Action> pending_;
};

}  // namespace services
