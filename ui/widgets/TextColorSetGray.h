#pragma once
// Switches the node's UI text between its normal and its grey colour.

#include "platform/engine/Component.h"
#include "platform/engine/Widgets.h"

class TextColorSetGray : public engine::Component {
public:
    // Template data.
    engine::Color NormalColor{0, 0, 0, 0};
    engine::Color SetGrayColor{1, 1, 1, 1};

    void SetGray(bool isGray);
};
