/*
 * Plays a data-described state machine: each update turns elapsed time into normalised time per
 * layer, runs the events that time passed, then tests the current state's transitions. The
 * run-time values live in two mutable vectors kept parallel to the controller's parameters and
 * layers, so most entry points first call EnsureInitialised, which rebuilds them when the shapes
 * differ. Setters write parameter values; Holds reads them back during Advance, and taking a
 * transition clears the triggers it tested. Event methods run in the middle of Advance and may
 * call back into the animator, which is why the order of steps there matters.
 */
#include "platform/engine/anim/Animator.h"

#include <cmath>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace engine {

// Const because getters call it too, hence the mutable members. A rebuild puts parameters back to
// their defaults and layers back to their default states, so values set earlier are lost. When
// nothing changed it returns early, and a second enable keeps the current state.
void Animator::EnsureInitialised() const {
    bool same = initialised_ && parameters_.size() == controller.parameters.size() &&
                layers_.size() == controller.layers.size();
    // Each stored state must still index the layer's state list, as later code uses it as a
    // subscript without checking.
    for (size_t l = 0; same && l < layers_.size(); ++l)
        same = layers_[l].state < static_cast<int32_t>(controller.layers[l].states.size());
    if (same) return;
    initialised_ = true;
    parameters_.clear();
    for (size_t i = 0; i < controller.parameters.size(); ++i) {
        const auto& p = controller.parameters[i];
        parameters_.push_back({i, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    layers_.assign(controller.layers.size(), {});
    for (size_t l = 0; l < controller.layers.size(); ++l) {
        const auto& layer = controller.layers[l];
        // A layer without states gets -1, which Advance and GetCurrentAnimatorStateInfo skip. An
        // unknown default name leaves the first state, and with duplicate names the last match
        // wins.
        int32_t state = layer.states.empty() ? -1 : 0;
        for (size_t s = 0; s < layer.states.size(); ++s)
            if (!layer.defaultState.empty() && layer.states[s].name == layer.defaultState)
                state = static_cast<int32_t>(s);
        layers_[l].state = state;
    }
}

// Matches by hash; the name only makes the warning readable, and without it the hash is printed as
// a number. The returned pointer leads into parameters_, so it must not be kept across a rebuild.
Animator::Parameter* Animator::Find(int32_t id, std::string_view name) const {
    EnsureInitialised();
    for (auto& p : parameters_)
        if (NameHash(Data(p).name) == id) return &p;
    Log::Warning("Parameter '" + (name.empty() ? std::to_string(id) : std::string(name)) + "' does not exist.");
    return nullptr;
}

void Animator::SetTrigger(int32_t id, std::string_view name) {
    Parameter* p = Find(id, name);
    // Recorded even when the parameter is unknown. For a known one the controller's name is
    // stored, so a call by hash alone still leaves a readable entry.
    triggerHistory_.push_back(p ? Data(*p).name : (name.empty() ? std::to_string(id) : std::string(name)));
    if (p) p->b = true;
}
void Animator::ResetTrigger(int32_t id, std::string_view name) {
    if (Parameter* p = Find(id, name)) p->b = false;
}
void Animator::SetBool(int32_t id, bool v, std::string_view name) {
    if (Parameter* p = Find(id, name)) p->b = v;
}
void Animator::SetInteger(int32_t id, int32_t v, std::string_view name) {
    if (Parameter* p = Find(id, name)) p->i = v;
}
// The setters do not check the declared type. Each writes its own field, and Holds reads the field
// of the declared type, so a float set on an Int parameter has no effect on conditions.
void Animator::SetFloat(int32_t id, float v, std::string_view name) {
    if (Parameter* p = Find(id, name)) p->f = v;
}
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(NameHash(name), name);
    return p && p->b;
}
int32_t Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(NameHash(name), name);
    return p ? p->i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(NameHash(name), name);
    return p ? p->f : 0;
}
bool Animator::IsTriggerSet(std::string_view name) const { return GetBool(name); }

// The state must be a valid index of the layer. It is stored before the events run, so a handler
// asking for the current state sees the new one.
void Animator::Enter(size_t layer, int32_t state, float normalizedTime) {
    layers_[layer].state = state;
    layers_[layer].time = normalizedTime;
    if (normalizedTime == 0) RunEvents(controller.layers[layer].states[static_cast<size_t>(state)], 0, 0, true);
}

// Writes the position directly instead of going through Enter, so no event runs inside this call.
// A layer out of range ends in the same warning as an unknown state.
void Animator::Play(int32_t stateHash, int32_t layer, float normalizedTime, std::string_view name) {
    EnsureInitialised();
    size_t l = layer < 0 ? 0 : static_cast<size_t>(layer);
    if (l < controller.layers.size()) {
        const auto& states = controller.layers[l].states;
        for (size_t s = 0; s < states.size(); ++s)
            if (NameHash(states[s].name) == stateHash) {
                layers_[l].state = static_cast<int32_t>(s);
                layers_[l].time = normalizedTime;
                return;
            }
    }
    Log::Warning("Animator.Play: state '" + (name.empty() ? std::to_string(stateHash) : std::string(name)) +
                 "' not found.");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const {
    EnsureInitialised();
    AnimatorStateInfo info;
    // These cases return the default info, with hash 0 and length 0.
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size() || layers_[static_cast<size_t>(layer)].state < 0)
        return info;
    const auto& ls = layers_[static_cast<size_t>(layer)];
    const auto& s = controller.layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
    info.shortNameHash = NameHash(s.name);
    info.normalizedTime = ls.time;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

void Animator::RunEvents(const AnimatorStateData& state, float from, float to, bool entering) {
    Node* node = GetNode();
    if (!node) return;
    for (const auto& e : state.events) {
        int32_t times = 0;
        if (entering) {
            times = e.time == 0 ? 1 : 0;
        } else if (state.loop) {
            // Loops k with from < k + e <= to.
            times = static_cast<int32_t>(std::floor(to - e.time) - std::floor(from - e.time));
        } else {
            times = from < e.time && e.time <= to ? 1 : 0;
        }
        for (int32_t k = 0; k < times; ++k) {
            bool heard = false;
            for (size_t i = 0; i < node->ComponentCount(); ++i) {
                Component* c = node->ComponentAt(i);
                const MethodInfo* m = c->Type() ? c->Type()->FindMethod(e.method) : nullptr;
                if (!m) continue;
                // Set before the call, so a receiver that throws still counts and no
                // missing-receiver warning follows.
                heard = true;
                // A standard exception is logged here so that the remaining receivers, events and
                // layers still get their turn.
                try {
                    m->call(*c);
                } catch (const std::exception& ex) {
                    Log::Error("Exception in animation event " + e.method + " on " + node->Path() + ": " + ex.what());
                }
            }
            if (!heard)
                Log::Warning("Animation event '" + e.method + "' of state '" + state.name + "' on " + node->Path() +
                             " has no receiver.");
        }
    }
}

// Reads parameters_ as it stands, so EnsureInitialised must have run; Advance does that. A mode
// that does not fit the parameter's type gives false, such as Equals on a Float.
bool Animator::Holds(const AnimatorConditionData& c) const {
    for (const auto& p : parameters_) {
        if (Data(p).name != c.parameter) continue;
        switch (Data(p).type) {
            case AnimatorParameterType::Trigger:
            case AnimatorParameterType::Bool:
                return c.mode == AnimatorConditionMode::If ? p.b : (c.mode == AnimatorConditionMode::IfNot && !p.b);
            case AnimatorParameterType::Int:
                switch (c.mode) {
                    case AnimatorConditionMode::Greater:
                        // The integer is compared as a float, which is exact up to 16777216 in
                        // magnitude; beyond that neighbouring integers can compare equal.
                        return static_cast<float>(p.i) > c.threshold;
                    case AnimatorConditionMode::Less:
                        return static_cast<float>(p.i) < c.threshold;
                    case AnimatorConditionMode::Equals:
                        return static_cast<float>(p.i) == c.threshold;
                    case AnimatorConditionMode::NotEqual:
                        return static_cast<float>(p.i) != c.threshold;
                    default:
                        return false;
                }
            case AnimatorParameterType::Float:
                return c.mode == AnimatorConditionMode::Greater
                           ? p.f > c.threshold
                           : (c.mode == AnimatorConditionMode::Less && p.f < c.threshold);
        }
    }
    // An unknown parameter makes the condition fail, which blocks its transition.
    return false;
}

void Animator::Advance(float seconds) {
    EnsureInitialised();
    for (size_t l = 0; l < layers_.size(); ++l) {
        if (layers_[l].state < 0) continue;
        const auto& layer = controller.layers[l];
        const AnimatorStateData& state = layer.states[static_cast<size_t>(layers_[l].state)];
        float from = layers_[l].time;
        // With seconds 0.1, both speeds 1 and length 2 the time grows by 0.05. A length of zero or
        // less would break the division, so such a state completes one full cycle per call
        // whatever the seconds.
        float to = from + (state.length > 0 ? seconds * speed * state.speed / state.length : 1.0f);
        // Stored before the events run, so that a handler calling Play has the last word on the
        // time.
        layers_[l].time = to;
        RunEvents(state, from, to, false);
        // A handler may have switched the state. The transitions of the old one then no longer
        // apply, and the layer waits for the next update.
        if (layers_[l].state < 0 || &layer.states[static_cast<size_t>(layers_[l].state)] != &state) continue;
        for (const auto& t : state.transitions) {
            // The time is not wrapped, so an exit time of 0.75 holds at 0.8 and also at 1.25 in a
            // looping state.
            if (t.hasExitTime && to < t.exitTime) continue;
            bool all = true;
            for (const auto& c : t.conditions) all = all && Holds(c);
            // A transition with neither conditions nor an exit time is never taken.
            if (!all || (t.conditions.empty() && !t.hasExitTime)) continue;
            int32_t target = -1;
            for (size_t s = 0; s < layer.states.size(); ++s)
                if (layer.states[s].name == t.to) target = static_cast<int32_t>(s);
            if (target < 0) {
                Log::Warning("Animator: transition to unknown state '" + t.to + "'.");
                // The triggers are still untouched here, so a later transition can use them.
                continue;
            }
            // Cleared before Enter, so a trigger set again by an event of the new state survives.
            // Parameters are shared by the layers: a trigger consumed here is already gone for the
            // layers after this one.
            for (const auto& c : t.conditions)
                for (auto& p : parameters_)
                    if (Data(p).name == c.parameter && Data(p).type == AnimatorParameterType::Trigger) p.b = false;
            // The new state starts at 0 and time beyond the exit point is dropped: leaving at 1.3
            // with exit time 1 does not carry 0.3 over.
            Enter(l, target, 0);
            break;
        }
    }
    if (Node* node = GetNode())
        for (size_t i = 0; i < node->ComponentCount(); ++i) node->ComponentAt(i)->OnDidApplyAnimationProperties();
}

void Animator::OnEnable() { EnsureInitialised(); }

void Animator::OnUpdate() {
    Engine* engine = GetEngine();
    Advance(static_cast<float>(unscaledTime ? engine->UnscaledDeltaTime() : engine->DeltaTime()));
}

void RegisterAnimatorTypes() {
    auto& registry = ComponentRegistry::Instance();
    // Makes repeated calls harmless, as the type is registered once.
    if (registry.Find("engine::Animator")) return;
    auto& t = registry.Register<Animator>("engine::Animator", PhaseUpdate);
    AddField(t, "controller", &Animator::controller);
    AddField(t, "speed", &Animator::speed);
    AddField(t, "unscaledTime", &Animator::unscaledTime);
}

}  // namespace engine
