#include "startup/boot/UpdateFrame.h"

#include <string>

#include "base/CompositeFormat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

void UpdateFrame::OnCreate() {
    engine::Engine* engine = GetNode()->GetEngine();
    _mFpsNextPeriod = engine->RealtimeSinceStartup() + FpsMeasurePeriod;
    engine::Node* top = GetNode();
    while (top->Parent()) top = top->Parent();
    engine->MakePersistent(top);
}

void UpdateFrame::OnUpdate() {
    ++_mFpsAccumulator;
    if (GetNode()->GetEngine()->RealtimeSinceStartup() <= _mFpsNextPeriod) return;
    _mCurrentFps = static_cast<int32_t>(_mFpsAccumulator / FpsMeasurePeriod);
    _mFpsAccumulator = 0;
    // From the old end, so a long frame is caught up by the frames after it.
    _mFpsNextPeriod += FpsMeasurePeriod;
    if (engine::Text* text = MText.Get()) text->text = base::Format(Display, _mCurrentFps);
}
