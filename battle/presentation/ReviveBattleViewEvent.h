#pragma once
// The presentation event of the heroes' revival ("R"): the battle is open again, every hero's bar shows its
// restored health and the revival's buff clearing plays.

#include "battle/presentation/AbstractBattleViewEvent.h"

class ReviveBattleViewEvent : public AbstractBattleViewEvent {
public:
    explicit ReviveBattleViewEvent(const ActionResultList* clearBuffActionResults) {
        if (clearBuffActionResults) _clearBuffActionResults = *clearBuffActionResults;
    }

    void BeginProcess() override;

    ActionResultList _clearBuffActionResults;
};
