#include "foundation/ui/ShowChangingUiBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

void ShowChangingUiBase::SetValue(float value) {
    if (value != 0 && std::fabs(value - value_) < std::numeric_limits<float>::denorm_min()) {
        SetValueDirectly(value);
        ProgressChangeFinishAction.Invoke(this);
        return;
    }
    StopAllRoutines();
    const bool inactive = !GetNode() || !GetNode()->ActiveInHierarchy();
    if (std::fabs(ChangingInterval) < 1e-6f || inactive || (justEnabled_ && NotChangingIntervalAfterJustEnable)) {
        SetValueDirectly(value);
        justEnabled_ = false;
        ProgressChangeFinishAction.Invoke(this);
        return;
    }
    justEnabled_ = false;
    OtherProcess(value);
    StartRoutine(Animate(value));
}

engine::Routine ShowChangingUiBase::Animate(float target) {
    const float start = GetStartValue();
    const float delay = start < value_ ? IncreaseStartDelay : DecreaseStartDelay;
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    engine::Engine* e = GetEngine();
    const double begin = e ? e->Time() : 0.0;
    while (true) {
        const double elapsed = (e ? e->Time() : begin) - begin;
        const auto t = static_cast<float>(std::clamp(elapsed / ChangingInterval, 0.0, 1.0));
        SetIntermediateValue(start + (value_ - start) * t);
        if (elapsed >= ChangingInterval) break;
        co_await engine::NextFrame();
    }
    value_ = target;
    ProgressChangeFinishAction.Invoke(this);
}
