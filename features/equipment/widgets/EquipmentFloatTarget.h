#pragma once
// A tappable element placed in templates that shows the best attributes one equipment design can reach: a tap
// opens the equipment float in max mode with a preview piece of the design at the maximum level of its star.

#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class EquipmentFloatTarget : public engine::Component {
public:
    // The equipment design shown, set in the template.
    std::string EquipmentId;
    engine::Ref<engine::Button> ClickButton;

    // An unknown design opens nothing.
    void ButtonClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken _clickToken = 0;
};
