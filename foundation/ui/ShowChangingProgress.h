#pragma once
// A progress display on two sliders: a rise shows the second slider at the new value at once while the main
// slider fills up to it; a fall drops the main slider at once while the second drains after it. Without the
// second slider rises are animated and falls are immediate. The first value after enabling is set at once.

#include "foundation/ui/ShowChangingUiBase.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class ShowChangingProgress : public ShowChangingUiBase {
public:
    engine::Ref<engine::Slider> Slider0;  // the main slider
    engine::Ref<engine::Slider> Slider1;  // optional

    // Sets both sliders and the target value without animation. Needs Slider0 (InvalidOperationException
    // without). A running slide keeps moving unless the caller stops the display's routines first.
    void SetValueDirectly(float value) override;

protected:
    void OtherProcess(float value) override;
    void SetIntermediateValue(float value) override;
    float GetStartValue() override;

private:
    engine::Ref<engine::Slider> animated_;
};
