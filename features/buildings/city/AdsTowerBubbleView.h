#pragma once
// The ads tower's bubble in the city: a countdown while the next rewarded advertisement must wait, a beating
// play icon once one can be watched and is loaded, a disabled mark while none is loaded. A tap opens the
// ads tower pop-up in every state.

#include <cstdint>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"

class ShowTimeText;

class AdsTowerBubbleView : public engine::Component {
public:
    static constexpr const char* ComponentName = "AdsTowerBubbleView";
    static constexpr const char* PopupName = "AdsTowerPopupView";
    static constexpr const char* HeartbeatState = "BubbleHeartbeat";

    engine::NodeRef WaitingIcon;
    engine::Ref<engine::Button> BubbleButton;
    engine::NodeRef DisabledIcon;
    // Its parent node holds the countdown's background and is shown with it.
    engine::Ref<::ShowTimeText> CountDownTime;
    engine::NodeRef BackgroundImage;
    engine::NodeRef PlayIconNode;
    engine::Ref<engine::Animator> BubbleAnimator;
    // Seconds of game time between two beats.
    float AnimatorInterval = 0;

    void Refresh();
    void OnClickEvent();
    void OnAdLoadSuccess();
    void OnCommandExecute(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& data);
    void PlayBubbleAnimator();
    void StopBubbleAnimator();
    bool IsBeating() const { return _curRoutine.IsRunning(); }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Beat();
    void ShowCountDown(int64_t seconds);

    engine::RoutineHandle _curRoutine;
    int32_t _bubbleAnimatorHash = engine::Animator::StringToHash(HeartbeatState);
    EventToken _loadToken = 0;
    EventToken _commandToken = 0;
    EventToken _clickToken = 0;
};
