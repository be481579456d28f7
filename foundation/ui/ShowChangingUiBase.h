#pragma once
// Base of the animated value displays: setting Value either shows the value at once or animates from the
// display's present value to it over ChangingInterval, after a start delay that depends on the direction.

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class ShowChangingUiBase : public engine::Component {
public:
    float IncreaseStartDelay = 0;  // seconds before a rise starts moving
    float DecreaseStartDelay = 0;  // seconds before a fall starts moving
    float ChangingInterval = 0;    // seconds a change takes; (near) zero shows values at once
    bool NotChangingIntervalAfterJustEnable = false;

    // Raised with the display when a value has been shown at once or a change has ended.
    static inline Event<ShowChangingUiBase*> ProgressChangeFinishAction;
    static void ResetStaticFields() { ProgressChangeFinishAction.Clear(); }

    float Value() const { return value_; }
    void SetValue(float value);

protected:
    virtual void SetValueDirectly(float value) = 0;
    // The start of an animated change to `value`.
    virtual void OtherProcess(float value) = 0;
    virtual void SetIntermediateValue(float value) = 0;
    virtual float GetStartValue() = 0;

    void OnDisable() override { justEnabled_ = true; }

    float value_ = 0;
    bool justEnabled_ = false;

private:
    engine::Routine Animate(float target);
};
