#pragma once
// Attached to a button: while active, a click records the custom analytics event EventName with EventValue
// when OnClickSendDataLog is set.

#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"

class UiButtonPendant : public engine::Component {
public:
    bool OnClickSendDataLog = false;
    std::string EventName;
    std::string EventValue;

    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken clickToken_ = 0;
};
