#pragma once
// The mask the UI manager shows while a screen's template loads: it blocks touches at once and shows its
// spinner only when the load takes longer than DelaySeconds of real time.

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class AsynchronousWaitingMaskView : public engine::Component {
public:
    engine::NodeRef WaitingCircle;
    // Real seconds before the spinner shows (set in the template).
    float DelaySeconds = 0.5f;

protected:
    void OnEnable() override;

private:
    engine::Routine DelayShowWaitingCircle();
    engine::RoutineHandle _delayShowWaitingCircleMaskCor;
};
