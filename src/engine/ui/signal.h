#pragma once
// A list of callbacks, as a button's onClick: add_listener, remove_listener, invoke.
// Listeners may add or remove listeners while being invoked; those changes apply from
// the next invoke.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for remove_listener.
    int add_listener(Listener listener) {
        listeners_.emplace_back(++last_id_, std::move(listener));
        return last_id_;
    }
    void remove_listener(int id) {
        std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
    }
    void remove_all_listeners() { listeners_.clear(); }
    std::size_t listener_count() const { return listeners_.size(); }

    void invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& [id, listener] : snapshot)
            listener(args...);
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int last_id_ = 0;
};

}  // namespace engine
