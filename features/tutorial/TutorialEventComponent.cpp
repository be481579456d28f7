/*
 * Turns a node's activation or deactivation, an animator's progress or a handler's report into a
 * broadcast of EventEnum, with EventType choosing the source. Activation, animator and handler
 * events run through a routine that can wait DelayTime first, while deactivation broadcasts
 * directly. The _fired flag keeps the per-frame animator check from posting again until the
 * component is disabled.
 */
#include "features/tutorial/TutorialEventComponent.h"

#include <cmath>

#include "features/tutorial/TutorialInstruction.h"
#include "foundation/Messenger.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/anim/Animator.h"
#include "ui/framework/IGuideHandler.h"

namespace {

IGuideEventHandler* HandlerOf(const engine::NodeRef& node) {
    engine::Node* target = node.Get();
    return target ? target->GetComponent<IGuideEventHandler>() : nullptr;
}

}  // namespace

void TutorialEventComponent::OnCreate() {
    _stateHash = engine::Animator::StringToHash(StateName);
    _hashedName = StateName;
}

void TutorialEventComponent::OnEnable() {
    if (EventType == TutorialEventType::EnableEvent) {
        StartPost();
    } else if (EventType == TutorialEventType::ListenerEvent) {
        if (IGuideEventHandler* handler = HandlerOf(EventHandler)) {
            // Kept as a member because OnDisable has to hand the same listener back to the handler
            // for removal.
            _listener = [this] { StartPost(); };
            handler->AddGuideEventListener(_listener);
        }
    }
}

void TutorialEventComponent::OnDisable() {
    if (EventType == TutorialEventType::ListenerEvent) {
        // The handler is looked up again rather than remembered, since its node may be gone by
        // now.
        if (IGuideEventHandler* handler = HandlerOf(EventHandler); handler && _listener)
            handler->RemoveGuideEventListener(_listener);
        _listener = nullptr;
    } else if (EventType == TutorialEventType::DisableEvent) {
        _fired = true;
        Post(EventEnum);
    }
    // Arms the animator check again for the next activation.
    _fired = false;
}

void TutorialEventComponent::OnUpdate() {
    if (_fired || EventType != TutorialEventType::AnimEvent || StateName.empty()) return;
    engine::Animator* animator = Animator.Get();
    if (!animator) return;
    // The state hash follows a name set after creation.
    if (_hashedName != StateName) {
        _stateHash = engine::Animator::StringToHash(StateName);
        _hashedName = StateName;
    }
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(LayerIndex);
    if (info.shortNameHash != _stateHash) return;
    // The whole part of normalizedTime counts finished loops: 2.93 gives 0.93 and passes the
    // default point of 0.9, while 2.5 gives 0.5 and waits.
    const float loop = info.normalizedTime - std::floor(info.normalizedTime);
    if (loop >= Normalized) StartPost();
}

void TutorialEventComponent::StartPost() { StartRoutine(PostRoutine()); }

engine::Routine TutorialEventComponent::PostRoutine() {
    // Set before the wait, because OnUpdate keeps running during the delay and would start another
    // routine each frame.
    _fired = true;
    if (DelayTime != 0) co_await engine::WaitForSeconds(DelayTime);
    Post(EventEnum);
}

void TutorialEventComponent::Post(TutorialStepEventEnum stepEvent) {
    Messenger::Broadcast<TutorialStepEventEnum>(TutorialEventString::StepEvent, stepEvent);
}

void TutorialEventComponent::RegisterType() {
    engine::ComponentType& type = engine::ComponentRegistry::Instance().Register<TutorialEventComponent>(
        "TutorialEventComponent", engine::PhaseUpdate);
    engine::AddField(type, "EventEnum", &TutorialEventComponent::EventEnum);
    engine::AddField(type, "EventType", &TutorialEventComponent::EventType);
    engine::AddField(type, "DelayTime", &TutorialEventComponent::DelayTime);
    engine::AddField(type, "Animator", &TutorialEventComponent::Animator);
    engine::AddField(type, "LayerIndex", &TutorialEventComponent::LayerIndex);
    engine::AddField(type, "StateName", &TutorialEventComponent::StateName);
    engine::AddField(type, "Normalized", &TutorialEventComponent::Normalized);
    engine::AddField(type, "EventHandler", &TutorialEventComponent::EventHandler);
}
