#pragma once
// Posts a tutorial step event from a screen's template: when its node becomes active or inactive, when an
// animator state reaches a point of its loop, or when a screen-specific handler reports.

#include <cstdint>
#include <functional>
#include <string>

#include "battle/flow/TutorialStepEventEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
}

enum class TutorialEventType : int32_t { None = 0, EnableEvent = 1, DisableEvent = 2, AnimEvent = 3, ListenerEvent = 4 };

class TutorialEventComponent : public engine::Component {
public:
    TutorialStepEventEnum EventEnum = TutorialStepEventEnum::None;
    TutorialEventType EventType = TutorialEventType::None;
    // Seconds before posting; a DisableEvent posts at once.
    float DelayTime = 0.1f;
    engine::Ref<engine::Animator> Animator;
    int32_t LayerIndex = 0;
    std::string StateName;
    // The point of the state's loop from which an AnimEvent posts.
    float Normalized = 0.9f;
    // The node whose IGuideEventHandler reports, for a ListenerEvent.
    engine::NodeRef EventHandler;

    bool Fired() const { return _fired; }

    static void RegisterType();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void StartPost();
    engine::Routine PostRoutine();
    static void Post(TutorialStepEventEnum stepEvent);

    int32_t _stateHash = 0;
    std::string _hashedName;
    bool _fired = false;
    std::function<void()> _listener;
};
