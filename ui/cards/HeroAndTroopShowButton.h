#pragma once
// A button that opens the detail page of a fixed hero or troop design. It wires its own button while active.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class HeroAndTroopShowButton : public engine::Component {
public:
    bool IsHero = false;
    std::string BaseId;  // a hero or troop design id
    engine::Ref<engine::Button> Button;

    void OnClick();

protected:
    void OnEnable() override;
    // Removes every click listener that code added to the button.
    void OnDisable() override;
};
