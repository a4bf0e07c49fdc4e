// On/off controls. A Toggle flips when clicked and shows its graphic while on; in a ToggleGroup
// at most one toggle is on (exactly one unless the group allows switching off). onValueChanged
// is raised on every real change, by a finger or by code, and never when the value stays: a
// group switching reports the toggle going off before the one coming on.
#pragma once

#include "engine/ui/selectable.h"

#include <vector>

namespace nuppi::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    NUPPI_COMPONENT(Toggle, Selectable)
public:
    Toggle();
    // Shown while on (the check mark).
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;
    // A finger's click, after the value has flipped (code changes do not raise it).
    Event<> onClick;

    void Fields(FieldVisitor& v) override;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return m_group.get(); }
    // Moves the toggle into a group (nullptr: none); an on toggle turns the group's others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& e) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    // Sets the value with no group rules (the group switching this one off).
    void SetRaw(bool on, bool notify);
    void ShowGraphic();
    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
};

class ToggleGroup : public Component {
    NUPPI_COMPONENT(ToggleGroup, Component)
public:
    bool allowSwitchOff = false;

    void Fields(FieldVisitor& v) override;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> toggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Turns every other toggle off (each reporting it) because this one is coming on.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    // With switching off not allowed: one toggle on, the first one when none is.
    void EnsureValidState();

protected:
    void OnStart() override;

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    std::vector<Ref<Toggle>> m_toggles;
};

} // namespace nuppi::ui
