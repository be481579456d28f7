#pragma once
// The hint of the characters an input field has left: shown from Number characters left down to none, and
// hidden again when the input is too long.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class InputCharactersShow : public engine::Component {
public:
    // Template data.
    engine::Ref<engine::Text> KeyText;
    engine::Ref<engine::Text> ShowText;
    int32_t Number = 3;

    // (allowed length, current length) from the input field's change handler.
    void ValueChanged(int32_t maxNumber, int32_t number);
};
