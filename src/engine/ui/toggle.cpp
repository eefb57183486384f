/*
 * Holds the on state of toggles and the rule that links them in a group. Switching one on goes
 * through apply to the group's turned_on, which switches the others off through their own apply;
 * that second pass has on false, so it does not reach the group again. Toggle and group point at
 * each other without owning, and each destructor clears the other side's pointer.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/toggle_group.h"

namespace engine {

Toggle::Toggle(std::string name) : Selectable(std::move(name)) {
    receive({PointerKind::click});
    checkmark_ = &add_child<Image>("checkmark");
    checkmark_->fill_parent(8);
    checkmark_->set_color({0.17f, 0.17f, 0.17f, 1});
    checkmark_->set_raycast_target(false);
    checkmark_->set_active(false);
}

Toggle::~Toggle() {
    if (group_) group_->remove(this);
}

void Toggle::set_group(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->remove(this);
    group_ = group;
    if (!group_) return;
    group_->add(this);
    // A toggle that joins while on takes over from the member that was on.
    if (is_on_) group_->turned_on(this);
}

void Toggle::set_is_on(bool on) {
    apply(on, true);
}

void Toggle::set_is_on_without_notify(bool on) {
    apply(on, false);
}

void Toggle::apply(bool on, bool notify) {
    if (is_on_ == on) return;
    is_on_ = on;
    checkmark_->set_active(on);
    // The group is settled before this toggle's listeners run, so they find the others off.
    if (on && group_) group_->turned_on(this);
    if (notify) on_value_changed.invoke(on);
}

void Toggle::on_pointer_click(PointerEvent&) {
    if (!is_interactable()) return;
    if (is_on_ && group_ && !group_->allow_switch_off()) return;
    set_is_on(!is_on_);
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_)
        t->group_ = nullptr;
}

Toggle* ToggleGroup::active_toggle() const {
    auto it = std::find_if(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->is_on(); });
    return it == toggles_.end() ? nullptr : *it;
}

void ToggleGroup::add(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::remove(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::turned_on(Toggle* on) {
    // Works on a copy because listeners run by set_is_on may change the membership.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != on) t->set_is_on(false);
}

}  // namespace engine
