#pragma once
// The presentation event of a battle whose time has run out ("TimeEnd"): the countdown stops, the pop-ups
// close and the gate view's result routine runs, a loss in the player-against-player and group fights and a
// time-out in the others.

#include "battle/presentation/AbstractBattleViewEvent.h"

enum class BattleEndType : int32_t;
enum class FightType : int32_t;

class BattleTimeEndViewEvent : public AbstractBattleViewEvent {
public:
    void BeginProcess() override;

    // Lose in Arena, TrainTower, RankingArena, Gve, Tournament and Gvg fights, TimeOut in the others.
    static BattleEndType EndTypeOf(FightType fightType);
};
