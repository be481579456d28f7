/*
 * SetValue chooses between showing a value at once and starting Animate, and the subclass does the
 * drawing through its virtual methods. ValueField is the shared target: the subclass stores it in
 * SetValueDirectly or OtherProcess, and Animate reads it afresh while it runs.
 */
#include "foundation/ui/ShowChangingUiBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace {

// The engine mathematics' epsilon: the smallest positive float.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

}  // namespace

void ShowChangingUiBase::AddFields(engine::ComponentType& type) {
    engine::AddField(type, "IncreaseStartDelay", &ShowChangingUiBase::IncreaseStartDelay);
    engine::AddField(type, "DecreaseStartDelay", &ShowChangingUiBase::DecreaseStartDelay);
    engine::AddField(type, "ChangingInterval", &ShowChangingUiBase::ChangingInterval);
    engine::AddField(type, "NotChangingIntervalAfterJustEnable",
                     &ShowChangingUiBase::NotChangingIntervalAfterJustEnable);
}

// As kEpsilon is the smallest positive float, the comparison below passes only for an exactly
// equal value.
void ShowChangingUiBase::SetValue(float value) {
    // The same value again (0 excepted) is applied without stopping a running count.
    if (value != 0 && std::fabs(ValueField - value) < kEpsilon) {
        SetValueDirectly(value);
        ProgressChangeFinishAction.Invoke(this);
        return;
    }
    // An earlier count must end before a new one starts, or two routines would move the same
    // display.
    StopAllRoutines();
    const bool inactive = !GetNode() || !GetNode()->ActiveInHierarchy();
    if (std::fabs(ChangingInterval) < kEpsilon || inactive || (_justEnable && NotChangingIntervalAfterJustEnable)) {
        SetValueDirectly(value);
        _justEnable = false;
        ProgressChangeFinishAction.Invoke(this);
        return;
    }
    _justEnable = false;
    // Must come before the routine starts: it stores the new target and, in a display with several
    // parts, selects the one GetStartValue reads.
    OtherProcess(value);
    StartRoutine(Animate());
}

engine::Routine ShowChangingUiBase::Animate() {
    const float start = GetStartValue();
    co_await engine::WaitForSeconds(start < ValueField ? IncreaseStartDelay : DecreaseStartDelay);
    engine::Engine* e = GetEngine();
    if (!e) co_return;
    // Game time as the engine's float seconds.
    const auto t0 = static_cast<float>(e->Time());
    // The interval counts from the end of the start delay, so the delay adds to the total time.
    const float end = t0 + ChangingInterval;
    co_await engine::NextFrame();
    while (true) {
        const auto now = static_cast<float>(e->Time());
        // With start 10, target 20 and an interval of 2, half a second in shows 10 + 10 * 0.25 =
        // 12.5. The clamp keeps a late frame from overshooting.
        SetIntermediateValue(start + (ValueField - start) * std::clamp((now - t0) / ChangingInterval, 0.0f, 1.0f));
        if (now >= end) {
            ProgressChangeFinishAction.Invoke(this);
            SetIntermediateValue(ValueField);
            co_return;
        }
        co_await engine::NextFrame();
    }
}
