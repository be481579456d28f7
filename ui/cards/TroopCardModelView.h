#pragma once
// The model view of the troop card. Only what the shared cards read is here: the troop level at which a card's
// attribute rows show their bonus.

#include <cstdint>

#include "ui/framework/ModelViewBase.h"

class TroopCardModelView : public ModelViewBase {
public:
    static constexpr int32_t LevelNumber = 1;
};
