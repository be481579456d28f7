/*
 * OtherProcess splits a change between the sliders: one jumps to the target and the other is
 * remembered in animated_, which the base class's routine then reads once for its start and moves
 * frame by frame.
 */
#include "foundation/ui/ShowChangingProgress.h"

#include "base/Exceptions.h"

void ShowChangingProgress::SetValueDirectly(float value) {
    ValueField = value;
    engine::Slider* main = Slider0.Get();
    if (!main) throw InvalidOperationException("ShowChangingProgress needs Slider0");
    main->SetValue(value);
    if (engine::Slider* second = Slider1.Get()) second->SetValue(value);
}

void ShowChangingProgress::OtherProcess(float value) {
    const float old = ValueField;
    ValueField = value;
    const bool rise = old < value;
    engine::Ref<engine::Slider> direct = rise ? Slider1 : Slider0;
    animated_ = rise ? Slider0 : Slider1;
    if (engine::Slider* slider = direct.Get()) slider->SetValue(value);
    // Without Slider1 a fall has already put Slider0 on the target, so the routine starts and ends
    // at the same value and only its finish event is noticeable.
    if (!animated_.Get()) animated_ = Slider0;
}

void ShowChangingProgress::SetIntermediateValue(float value) {
    if (engine::Slider* slider = animated_.Get()) slider->SetValue(value);
}

float ShowChangingProgress::GetStartValue() {
    engine::Slider* slider = animated_.Get();
    return slider ? slider->Value() : 0.0f;
}
