/*
 * Holds an on/off value and keeps the toggles of a group in step. Set applies the group's rules
 * and then calls SetRaw, which stores the value, shows the graphic and reports; the group calls
 * SetRaw directly, so its own switching does not loop back into those rules. Toggles are in the
 * group's list while enabled: OnEnable and SetGroup add them, OnDisable takes them out.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

#include <algorithm>

namespace nuppi::ui {
namespace {

constexpr Vec2 kToggleSquash{1.06f, 0.9f};

} // namespace

Toggle::Toggle() {
    pressedScale = kToggleSquash;
}

void Toggle::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("isOn", m_isOn);
    v("group", m_group);
    v("graphic", graphic);
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    ShowGraphic();
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = m_group.get()) {
        g->Register(*this);
        // A toggle that was already on did not pass through Set, so the others are turned off
        // here.
        if (m_isOn) {
            g->NotifyToggleOn(*this);
        }
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = m_group.get()) {
        g->Unregister(*this);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.get()) {
        old->Unregister(*this);
    }
    m_group = group;
    // A disabled toggle just remembers its group and registers in OnEnable.
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        if (m_isOn) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::Set(bool on, bool notify) {
    if (m_isOn == on) {
        return;
    }
    ToggleGroup* g = m_group.get();
    bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    if (grouped && !on && !g->allowSwitchOff) {
        // The group's last toggle on stays on: switching it off would not be a real change.
        bool other = false;
        for (Toggle* t : g->ActiveToggles()) {
            other = other || t != this;
        }
        // Refused without an event, and the graphic stays.
        if (!other) {
            return;
        }
    }
    if (grouped && on) {
        // The others report going off first, so a listener sees the old choice leave first.
        g->NotifyToggleOn(*this, notify);
    }
    // SetRaw compares again, so if a listener of the others has already turned this one on, it is
    // not reported twice.
    SetRaw(on, notify);
}

void Toggle::SetRaw(bool on, bool notify) {
    if (m_isOn == on) {
        return;
    }
    m_isOn = on;
    ShowGraphic();
    if (notify) {
        onValueChanged.Raise(m_isOn);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) {
        g->SetEnabled(m_isOn);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    SetIsOn(!m_isOn);
    // Raised even when the group kept the value, so a listener should read isOn() rather than
    // assume a flip.
    onClick.Raise();
}

void ToggleGroup::Fields(FieldVisitor& v) {
    v("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::OnStart() {
    EnsureValidState();
}

void ToggleGroup::Register(Toggle& t) {
    // A second registration keeps the first position, and the order decides which toggle
    // EnsureValidState picks.
    for (auto& r : m_toggles) {
        if (r.get() == &t) {
            return;
        }
    }
    m_toggles.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    // References whose toggle is gone are cleared out on the way.
    std::erase_if(m_toggles, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : m_toggles) {
        if (Toggle* t = r.get()) {
            out.push_back(t);
        }
    }
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles()) {
        if (t->isOn()) {
            out.push_back(t);
        }
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // toggles() returns a copy, so a listener may change the group's list during the loop. Even
    // the last toggle goes off, whatever allowSwitchOff says.
    for (Toggle* t : toggles()) {
        t->SetRaw(false, notify);
    }
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* t : toggles()) {
        if (t != &toggle) {
            t->SetRaw(false, notify);
        }
    }
}

void ToggleGroup::EnsureValidState() {
    auto on = ActiveToggles();
    if (!allowSwitchOff && on.empty()) {
        auto all = toggles();
        if (!all.empty()) {
            all.front()->SetRaw(true, true);
        }
        return;
    }
    // The first one on wins: with B and C on, C goes off. This holds with allowSwitchOff as well.
    for (size_t i = 1; i < on.size(); ++i) {
        on[i]->SetRaw(false, true);
    }
}

} // namespace nuppi::ui
