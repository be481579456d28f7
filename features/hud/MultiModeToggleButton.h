#pragma once
// One of the two difficulty toggles on the HUD: shows its selected or its normal image and raises ToggleEvent
// on every tap, also when it is already selected.

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class MultiModeToggleButton : public engine::Component {
public:
    engine::Ref<engine::Button> SelfButton;
    engine::Ref<engine::Image> SelectedImage;
    engine::Ref<engine::Image> NormalImage;
    Event<> ToggleEvent;

    bool Selected() const { return _selected; }
    void SetSelected(bool selected);
    void OnClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _selected = true;
    EventToken _clickToken = 0;
};
