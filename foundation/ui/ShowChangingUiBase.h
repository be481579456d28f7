#pragma once
// Base of the animated value displays: setting Value either shows the value at once or, after a start delay
// that depends on the direction, counts from the display's present value to it over ChangingInterval of game
// time. ProgressChangeFinishAction is raised when a value has been fully applied; after an animation it comes
// before the final value is drawn.

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace engine {
struct ComponentType;
}

class ShowChangingUiBase : public engine::Component {
public:
    // Template data.
    float IncreaseStartDelay = 0;  // seconds before a rise starts moving
    float DecreaseStartDelay = 0;  // seconds before a fall starts moving
    float ChangingInterval = 0;    // seconds a change takes; zero shows values at once
    // The first value set after the display becomes active is shown at once.
    bool NotChangingIntervalAfterJustEnable = true;

    static inline Event<ShowChangingUiBase*> ProgressChangeFinishAction;
    static void ResetStaticFields() { ProgressChangeFinishAction.Clear(); }
    // Registers the template fields above on a derived display's type.
    static void AddFields(engine::ComponentType& type);

    // The target value.
    float ValueField = 0;
    float Value() const { return ValueField; }
    void SetValue(float value);

protected:
    virtual void SetValueDirectly(float value) = 0;
    // The start of an animated change to `value`.
    virtual void OtherProcess(float value) = 0;
    virtual void SetIntermediateValue(float value) = 0;
    virtual float GetStartValue() = 0;

    void OnDisable() override { _justEnable = true; }

    // True from construction and after every deactivation until the next value is set.
    bool _justEnable = true;

private:
    engine::Routine Animate();
};
