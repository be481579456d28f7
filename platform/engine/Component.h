#pragma once
// Base of every component. The engine calls its handlers in a fixed order: create once (when the node is
// first active in the hierarchy), enable whenever it becomes enabled on an active node, start once before the
// first update, then update, late update and end of frame each frame it takes part in those phases, disable
// when it stops being active, destroy last (only when created).

#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class Engine;
class Node;
struct ComponentType;

// The frame phases a component type takes part in (a bit set).
enum Phase : uint32_t {
    PhaseNone = 0,
    PhaseUpdate = 1,
    PhaseLateUpdate = 2,
    PhaseEndOfFrame = 4,
    PhaseAll = PhaseUpdate | PhaseLateUpdate | PhaseEndOfFrame,
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    Node* GetNode() const { return node_; }
    // The engine of the node's scene; null for a component of a prototype tree.
    Engine* GetEngine() const;
    // The registered type; null when the type was never registered (then it takes part in every phase).
    const ComponentType* Type() const { return type_; }
    const std::string& TypeName() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enableRan_; }
    bool IsCreated() const { return created_; }
    bool IsStarted() const { return started_; }

    // Runs the routine at once up to its first suspension. On an inactive owner (or a destroyed one) the
    // routine does not start: a warning is logged and the handle answers not running.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();
    // Calls `action` once after `seconds` of scaled time, even while the node is inactive; not after the
    // component is destroyed.
    void DelayCall(double seconds, std::function<void()> action);

    template <typename T>
    T* GetComponent() const;

    // Called after an animation has written the component's properties; nothing by default.
    virtual void OnDidApplyAnimationProperties() {}

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnEndOfFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual void OnPauseChanged(bool /*paused*/) {}

private:
    friend class Engine;
    friend class Node;
    friend class ComponentRegistry;
    friend struct ComponentAccess;

    Node* node_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enableRan_ = false;  // enable has run and disable has not since
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    int routines_ = 0;  // routines alive on this owner
};

}  // namespace engine
