#pragma once
// The HUD button of the passes: opens the welfare hub on its pass tab.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class PassHudButton : public engine::Component {
public:
    static constexpr const char* TypeName = "PassHudButton";

    engine::Ref<engine::Button> Button;

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
