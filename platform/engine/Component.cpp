/*
 * Holds the component's side of its lifecycle: methods check the component's own state, then hand
 * enabling, routines and delayed calls to the engine reached through the node. Without an engine,
 * the enabled flag still changes but nothing is started or queued.
 */
#include "platform/engine/Component.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/SerializedTypes.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Engine* Component::GetEngine() const { return node_ ? node_->GetEngine() : nullptr; }

const std::string& Component::TypeName() const {
    static const std::string unregistered = "(unregistered component)";
    return type_ ? type_->name : unregistered;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the checks below, so a change made on an inactive node is remembered.
    enabled_ = enabled;
    Engine* e = GetEngine();
    if (!e || !node_->ActiveInHierarchy() || IsDestroyed()) return;
    // enableRan_ keeps the handlers paired: enable is not run twice without a disable between, nor
    // disable without an earlier enable.
    if (enabled && !enableRan_)
        e->EnableComponent(*this);
    else if (!enabled && enableRan_)
        e->DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Engine* e = GetEngine();
    if (!e || IsDestroyed() || !node_->ActiveInHierarchy()) {
        Log::Warning("Routine not started: the node " + (node_ ? node_->Path() : std::string("(none)")) +
                     " is not active");
        return {};
    }
    return e->StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (Engine* e = GetEngine()) e->StopRoutines(*this);
}

void Component::DelayCall(double seconds, std::function<void()> action) {
    Engine* e = GetEngine();
    if (!e || IsDestroyed()) return;
    e->delayedCalls_.push_back({Ref<Component>(this), e->FrameCount(), e->Time() + seconds, std::move(action)});
}

void PersistentEvent::Invoke() const {
    // Iterates over a copy, because a called method may change this event's bindings and
    // invalidate the loop.
    auto snapshot = calls;
    for (const auto& c : snapshot) {
        Component* target = c.target.Get();
        if (!target || !target->Type()) continue;
        if (const MethodInfo* m = target->Type()->FindMethod(c.method)) m->call(*target);
    }
}

}  // namespace engine
