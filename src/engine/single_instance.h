#pragma once
// The one live object of a class, reached through a static accessor: the first object to
// claim the place holds it until it gives it up or is destroyed; while it does, any other
// is refused. A manager node claims in awake and removes itself when refused, so a scene
// entered again leaves the first manager in charge.
//
//   class Manager : public engine::Node, public engine::SingleInstance<Manager> { … };
//
// List the base after Node, so the place is given up before the node's children go.
namespace engine {

template <class T>
class SingleInstance {
  public:
    // The object holding the place, or nullptr.
    static T* live_instance() { return static_cast<T*>(live_); }

  protected:
    SingleInstance() = default;
    ~SingleInstance() { release_instance(); }

    bool is_live_instance() const { return live_ == this; }

    // Takes the place; false (and nothing changes) while another object holds it.
    bool claim_instance() {
        if (live_ && live_ != this) return false;
        live_ = this;
        return true;
    }

    // For a node's awake: takes the place, or marks the node for destruction when another
    // one holds it. True when this node is the live one.
    bool claim_instance_or_destroy() {
        if (claim_instance()) return true;
        static_cast<T*>(this)->destroy();
        return false;
    }

    // Gives the place up if this object holds it; true when it did.
    bool release_instance() {
        if (live_ != this) return false;
        live_ = nullptr;
        return true;
    }

  private:
    inline static SingleInstance* live_ = nullptr;
};

}  // namespace engine
