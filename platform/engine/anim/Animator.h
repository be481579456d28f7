#pragma once
// The animator stand-in: a controller described in template data (parameters, and per layer its states
// with clip length, loop flag, speed, events and transitions), played by state with no blending.
//
// - Time: in the update phase each layer's normalised time grows by delta * speed * state speed / length
//   (scaled delta unless `unscaledTime`). A looping state wraps (the normalised time keeps counting loops,
//   as 2.25 is a quarter into the third loop); a non-looping one holds at its end while the count grows.
// - Events: an event at normalised time e runs when the state's time passes it (previous < e <= current;
//   e = 0 also on entering), once per loop of a looping state and once for a non-looping one. It calls the
//   method of that name on every component of the node whose type registered it (a warning is logged when
//   none did).
// - Transitions, after the events: the current state's transitions in order; the first whose conditions
//   all hold (and whose exit time has been reached when it has one) switches to its target state at
//   normalised time 0 and consumes the triggers it tested. One transition per layer per update.
//   Condition modes: If 1 (bool true or trigger set), IfNot 2, Greater 3, Less 4, Equals 6, NotEqual 7.
// - After every layer has moved, each component of the node hears OnDidApplyAnimationProperties().
// - Names: StringToHash is the engine's stable name hash (NameHash.h). An unknown parameter logs the warning
//   "Parameter 'X' does not exist." and changes nothing; playing an unknown state logs "Animator.Play:
//   state 'X' not found." and changes nothing. Every trigger set is kept, by name, in TriggerHistory.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/NameHash.h"

namespace engine {

enum class AnimatorParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode : int32_t { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorParameterData {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    int32_t defaultInt = 0;
    bool defaultBool = false;
    template <typename D>
    static void Describe(D& d) {
        d.Field("name", &AnimatorParameterData::name)
            .Field("type", &AnimatorParameterData::type)
            .Field("defaultFloat", &AnimatorParameterData::defaultFloat)
            .Field("defaultInt", &AnimatorParameterData::defaultInt)
            .Field("defaultBool", &AnimatorParameterData::defaultBool);
    }
};

struct AnimatorConditionData {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    template <typename D>
    static void Describe(D& d) {
        d.Field("parameter", &AnimatorConditionData::parameter)
            .Field("mode", &AnimatorConditionData::mode)
            .Field("threshold", &AnimatorConditionData::threshold);
    }
};

struct AnimatorTransitionData {
    std::string to;
    std::vector<AnimatorConditionData> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    template <typename D>
    static void Describe(D& d) {
        d.Field("to", &AnimatorTransitionData::to)
            .Field("conditions", &AnimatorTransitionData::conditions)
            .Field("hasExitTime", &AnimatorTransitionData::hasExitTime)
            .Field("exitTime", &AnimatorTransitionData::exitTime);
    }
};

struct AnimatorEventData {
    float time = 0;  // normalised
    std::string method;
    template <typename D>
    static void Describe(D& d) {
        d.Field("time", &AnimatorEventData::time).Field("method", &AnimatorEventData::method);
    }
};

struct AnimatorStateData {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<AnimatorEventData> events;
    std::vector<AnimatorTransitionData> transitions;
    template <typename D>
    static void Describe(D& d) {
        d.Field("name", &AnimatorStateData::name)
            .Field("length", &AnimatorStateData::length)
            .Field("loop", &AnimatorStateData::loop)
            .Field("speed", &AnimatorStateData::speed)
            .Field("events", &AnimatorStateData::events)
            .Field("transitions", &AnimatorStateData::transitions);
    }
};

struct AnimatorLayerData {
    std::string name;
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorStateData> states;
    template <typename D>
    static void Describe(D& d) {
        d.Field("name", &AnimatorLayerData::name)
            .Field("defaultState", &AnimatorLayerData::defaultState)
            .Field("states", &AnimatorLayerData::states);
    }
};

struct AnimatorControllerData {
    std::vector<AnimatorParameterData> parameters;
    std::vector<AnimatorLayerData> layers;
    template <typename D>
    static void Describe(D& d) {
        d.Field("parameters", &AnimatorControllerData::parameters).Field("layers", &AnimatorControllerData::layers);
    }
};

struct AnimatorStateInfo {
    int32_t shortNameHash = 0;
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view name) const { return NameHash(name) == shortNameHash; }
};

class Animator : public Component {
public:
    AnimatorControllerData controller;
    float speed = 1;
    bool unscaledTime = false;

    static constexpr int32_t StringToHash(std::string_view name) { return NameHash(name); }

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
    void SetTrigger(int32_t id, std::string_view name = {});
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
    void ResetTrigger(int32_t id, std::string_view name = {});
    void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v, name); }
    void SetBool(int32_t id, bool v, std::string_view name = {});
    void SetInteger(std::string_view name, int32_t v) { SetInteger(StringToHash(name), v, name); }
    void SetInteger(int32_t id, int32_t v, std::string_view name = {});
    void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v, name); }
    void SetFloat(int32_t id, float v, std::string_view name = {});
    bool GetBool(std::string_view name) const;
    int32_t GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;

    // Enters a state at once (no events for the time skipped); layer -1 means 0.
    void Play(std::string_view state, int32_t layer = -1, float normalizedTime = 0) {
        Play(StringToHash(state), layer, normalizedTime, state);
    }
    void Play(int32_t stateHash, int32_t layer = -1, float normalizedTime = 0, std::string_view name = {});
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;
    int32_t LayerCount() const { return static_cast<int32_t>(controller.layers.size()); }
    // Moves every layer by `seconds` (before speed): the update phase calls it.
    void Advance(float seconds);

    const std::vector<std::string>& TriggerHistory() const { return triggerHistory_; }
    void ClearTriggerHistory() { triggerHistory_.clear(); }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    struct Parameter {
        size_t index;  // into controller.parameters
        float f = 0;
        int32_t i = 0;
        bool b = false;
    };
    struct LayerState {
        int32_t state = -1;
        float time = 0;
    };
    // Builds the run-time state from the controller; again whenever the controller's shape changed (code
    // may assign a controller after the animator was enabled).
    void EnsureInitialised() const;
    const AnimatorParameterData& Data(const Parameter& p) const { return controller.parameters[p.index]; }
    Parameter* Find(int32_t id, std::string_view name) const;
    void Enter(size_t layer, int32_t state, float normalizedTime);
    void RunEvents(const AnimatorStateData& state, float from, float to, bool entering);
    bool Holds(const AnimatorConditionData& c) const;

    mutable bool initialised_ = false;
    mutable std::vector<Parameter> parameters_;
    mutable std::vector<LayerState> layers_;
    std::vector<std::string> triggerHistory_;
};

// Registers "engine::Animator".
void RegisterAnimatorTypes();

}  // namespace engine
