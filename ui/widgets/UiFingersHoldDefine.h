#pragma once
// Keeps the scene's touch camera from following fingers that are on the interface: at the end of every frame
// the controller's input-on-locked-area flag is set while a touch lies over an interface element.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/TouchInputController.h"

class UiFingersHoldDefine : public engine::Component {
public:
    engine::Ref<engine::TouchInputController> TouchInputController;

protected:
    void OnEndOfFrame() override;
};
