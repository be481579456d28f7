/*
 * Keeps toggles and their group consistent while values, membership and activation change. A value
 * change goes through Set, which asks the group to turn the other members off, and that comes back
 * into Set on each of them. The recursion ends because Set ignores an unchanged value and because
 * the new value is stored before the group is told. Enabling and disabling a toggle registers and
 * unregisters it, and the group may then turn a member on so that one stays selected.
 */
#include "ui/widgets/FixedNativeBugToggle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Exceptions.h"
#include "platform/engine/Node.h"

namespace {

bool Approximately(float a, float b) {
    // The small fixed floor makes 0 equal to 0, which the strict comparison would otherwise
    // reject. Against 0 the relative part is tiny: an alpha of 0.001 gives a tolerance of about
    // 1e-9, so it counts as different.
    float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

std::string Describe(const engine::Component* c, const char* type) {
    if (!c || !c->GetNode()) return {};
    return c->GetNode()->Name() + " (" + type + ")";
}

}  // namespace

void FixedNativeBugToggle::set_group(FixedNativeBugToggleGroup* value) {
    SetToggleGroup(value, true);
    PlayEffect(true);
}

void FixedNativeBugToggle::Set(bool value, bool sendCallback) {
    if (value == m_IsOn) return;
    // Must precede the group check: AnyTogglesOn reads this field, and members being turned off
    // need to find this toggle already on, or they would force themselves back on.
    m_IsOn = value;
    FixedNativeBugToggleGroup* g = m_Group.Get();
    if (g && IsActive() && (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff()))) {
        // Turning off the only member that is on ends here: the value returns to true, and the
        // listeners are still told, with true.
        m_IsOn = true;
        g->NotifyToggleOn(this, sendCallback);
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(m_IsOn);
}

void FixedNativeBugToggle::SetToggleGroup(FixedNativeBugToggleGroup* newGroup, bool store) {
    // Leaving comes first, while m_Group still names the old group.
    if (FixedNativeBugToggleGroup* current = m_Group.Get()) current->UnregisterToggle(this);
    if (store) m_Group = newGroup;
    // Registration has to precede NotifyToggleOn, which throws for a non-member.
    if (newGroup && IsActive()) newGroup->RegisterToggle(this);
    if (newGroup && m_IsOn && IsActive()) newGroup->NotifyToggleOn(this, true);
}

void FixedNativeBugToggle::PlayEffect(bool instant) {
    engine::Graphic* g = graphic.Get();
    if (!g) return;
    float target = m_IsOn ? 1.0f : 0.0f;
    // Without an engine no fade can run, so the alpha is set directly.
    if (!GetEngine()) return g->SetAlpha(target);
    g->CrossFadeAlpha(target, instant ? 0.0f : 0.1f, true);
}

void FixedNativeBugToggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    set_isOn(!m_IsOn);
}

void FixedNativeBugToggle::OnPointerClick(const engine::PointerEvent& e) {
    if (e.button == engine::PointerButton::Left) InternalToggle();
}

void FixedNativeBugToggle::Rebuild(engine::CanvasUpdate stage) {
    if (stage == engine::CanvasUpdate::Prelayout) onValueChanged.Invoke(m_IsOn);
}

void FixedNativeBugToggle::OnDidApplyAnimationProperties() {
    engine::Graphic* g = graphic.Get();
    if (!g) return;
    bool graphicSaysOn = !Approximately(g->GetAlpha(), 0);
    if (m_IsOn == graphicSaysOn) return;
    // Set returns early on an equal value, so the field is flipped first to let the call go
    // through.
    m_IsOn = graphicSaysOn;
    Set(!graphicSaysOn, true);
}

void FixedNativeBugToggle::OnEnable() {
    engine::Selectable::OnEnable();
    SetToggleGroup(m_Group.Get(), false);
    PlayEffect(true);
}

void FixedNativeBugToggle::OnDisable() {
    // Passing store as false keeps m_Group, which OnEnable uses to join the same group again.
    SetToggleGroup(nullptr, false);
    engine::Selectable::OnDisable();
}

std::vector<FixedNativeBugToggle*> FixedNativeBugToggleGroup::Members() const {
    std::vector<FixedNativeBugToggle*> out;
    for (const auto& ref : m_Toggles)
        if (FixedNativeBugToggle* t = ref.Get()) out.push_back(t);
    return out;
}

bool FixedNativeBugToggleGroup::IsMember(const FixedNativeBugToggle* toggle) const {
    return toggle &&
           std::any_of(m_Toggles.begin(), m_Toggles.end(), [toggle](const auto& r) { return r.Get() == toggle; });
}

void FixedNativeBugToggleGroup::RegisterToggle(FixedNativeBugToggle* toggle) {
    if (!toggle) return;
    if (!IsMember(toggle)) m_Toggles.emplace_back(toggle);
    // A group that must have a selection turns the newcomer on when no member is on, unless
    // ImproveMode is set.
    if (m_AllowSwitchOff || AnyTogglesOn() || ImproveMode) return;
    toggle->set_isOn(true);
    NotifyToggleOn(toggle, true);
}

void FixedNativeBugToggleGroup::UnregisterToggle(FixedNativeBugToggle* toggle) {
    // References that no longer resolve are dropped in the same pass.
    std::erase_if(m_Toggles, [toggle](const auto& r) { return r.Get() == toggle || !r.Get(); });
    if (m_AllowSwitchOff || AnyTogglesOn()) return;
    auto members = Members();
    if (members.empty() || ImproveMode) return;
    // The earliest registered member left takes over when the one that was on leaves.
    members.front()->set_isOn(true);
    NotifyToggleOn(members.front(), true);
}

void FixedNativeBugToggleGroup::NotifyToggleOn(FixedNativeBugToggle* toggle, bool sendCallback) {
    if (!IsMember(toggle))
        throw ArgumentException("Toggle " + Describe(toggle, "FixedNativeBugToggle") + " is not part of ToggleGroup " +
                                Describe(this, "FixedNativeBugToggleGroup"));
    // Members returns a copy, so listeners that add or remove toggles do not disturb this loop.
    for (FixedNativeBugToggle* other : Members()) {
        if (other == toggle) continue;
        if (sendCallback)
            other->set_isOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

bool FixedNativeBugToggleGroup::AnyTogglesOn() const {
    auto members = Members();
    return std::any_of(members.begin(), members.end(), [](FixedNativeBugToggle* t) { return t->isOn(); });
}

std::vector<FixedNativeBugToggle*> FixedNativeBugToggleGroup::ActiveToggles() const {
    std::vector<FixedNativeBugToggle*> out;
    for (FixedNativeBugToggle* t : Members())
        if (t->isOn()) out.push_back(t);
    return out;
}

void FixedNativeBugToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = m_AllowSwitchOff;
    // Switching off is allowed for the duration of the loop; otherwise the last member on would
    // force itself back on in Set.
    m_AllowSwitchOff = true;
    for (FixedNativeBugToggle* t : Members()) {
        if (sendCallback)
            t->set_isOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    m_AllowSwitchOff = old;
}
