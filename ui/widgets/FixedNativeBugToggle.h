#pragma once
// An on/off toggle and its group: turning one member on turns the others off, and unless the group allows
// switching off, its "on" member cannot turn itself off. A group holds only active toggles: a toggle joins
// its group when activated (in activation order) and leaves it when deactivated, keeping the stored group.
// With `ImproveMode` the group never turns a toggle on by itself when members join or leave.
//
// - `Set(value, sendCallback)`: nothing when the value is unchanged; else the value is stored, and when the
//   toggle is active in a group and either turns on, or no member is on and the group does not allow
//   switching off, it is forced on and the group's `NotifyToggleOn` runs; then the graphic follows and, with
//   sendCallback, `onValueChanged` is raised with the stored value.
// - `PlayEffect(instant)`: the check graphic cross-fades its alpha to 1 (on) or 0 (off) over 0.1 s of
//   unscaled time, or at once when instant (always instant for the transition None); no graphic, no effect.
// - Clicks with the primary button and submits flip the value (with the event) when active and interactable.
// - After an animation wrote the properties: the graphic says "on" when its alpha is not approximately 0
//   (the difference is below the larger of 1e-6 times the larger magnitude and 8 times the smallest positive
//   float); when that differs from the value, the value first becomes what the graphic says, then
//   `Set(previous value, true)` runs, so the value ends unchanged, the group hears of it and the event is
//   raised.
// - At the pre-layout stage of a canvas rebuild the toggle raises `onValueChanged` with its value; the other
//   stages do nothing. The toggle does not register itself for rebuilds.
// - `NotifyToggleOn` with a missing toggle or a non-member raises an argument error
//   "Toggle {0} is not part of ToggleGroup {1}" with the toggle and the group, each written as
//   "<node name> (<type>)" (an empty text for a missing toggle).

#include <vector>

#include "base/Event.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Layout.h"

class FixedNativeBugToggleGroup;

// The toggle's value-changed event: bindings set in a template (no-argument methods), then code listeners.
class ToggleValueEvent {
public:
    engine::PersistentEvent persistent;
    EventToken AddListener(std::function<void(bool)> listener) { return listeners_.Add(std::move(listener)); }
    bool RemoveListener(EventToken token) { return listeners_.Remove(token); }
    void Invoke(bool value) const {
        persistent.Invoke();
        listeners_.Invoke(value);
    }

private:
    Event<bool> listeners_;
};

class FixedNativeBugToggle : public engine::Selectable,
                             public engine::IPointerClickHandler,
                             public engine::ISubmitHandler,
                             public engine::ICanvasElement {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    engine::Ref<engine::Graphic> graphic;
    ToggleValueEvent onValueChanged;
    engine::Ref<FixedNativeBugToggleGroup> m_Group;
    bool m_IsOn = false;

    FixedNativeBugToggleGroup* group() const { return m_Group.Get(); }
    void set_group(FixedNativeBugToggleGroup* value);
    bool isOn() const { return m_IsOn; }
    void set_isOn(bool value) { Set(value, true); }

    void Set(bool value, bool sendCallback);
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void SetToggleGroup(FixedNativeBugToggleGroup* newGroup, bool store);
    void PlayEffect(bool instant);
    void InternalToggle();

    void OnPointerClick(const engine::PointerEvent& e) override;
    void OnSubmit() override { InternalToggle(); }
    void Rebuild(engine::CanvasUpdate stage) override;
    void OnDidApplyAnimationProperties() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override { PlayEffect(true); }

private:
    bool IsActive() const { return IsActiveAndEnabled(); }
};

class FixedNativeBugToggleGroup : public engine::Component {
public:
    bool ImproveMode = false;
    bool m_AllowSwitchOff = false;
    std::vector<engine::Ref<FixedNativeBugToggle>> m_Toggles;

    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void set_allowSwitchOff(bool value) { m_AllowSwitchOff = value; }

    void RegisterToggle(FixedNativeBugToggle* toggle);
    void UnregisterToggle(FixedNativeBugToggle* toggle);
    void NotifyToggleOn(FixedNativeBugToggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<FixedNativeBugToggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

private:
    std::vector<FixedNativeBugToggle*> Members() const;
    bool IsMember(const FixedNativeBugToggle* toggle) const;
};
