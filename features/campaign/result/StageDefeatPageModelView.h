#pragma once
// What the defeat page needs of the player and the battle: the gems held, the cost of the next revive (the
// battle settings' revive cost at the battle's revive count) and whether a revive is offered at all.

#include <cstdint>

#include "ui/framework/UserDataModelView.h"

class StageDefeatPageModelView : public UserDataModelView {
public:
    // A revive is offered only while it costs at most this many gems.
    static constexpr int32_t MaxReviveGems = 150;

    int32_t HoldingGems = 0;
    int32_t NeedGems = 0;
    bool _hasEnoughGems = false;
    bool ShowReviveButton = false;

    // The cost of a revive after that many revives in the running battle; none without battle settings.
    static int32_t ReviveCost(int32_t reviveNumber);

    void UpdateInternalDataIfUserDataReady() override;
    // Recomputes, then answers.
    bool HasEnoughGems();
};
