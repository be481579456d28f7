#pragma once
// A stage of a challenge battle, of the event tower or of the trial tower: its level, view and enemy wave text.

#include <cstdint>
#include <string>

#include "net/records/RecordJson.h"

enum class PvePlotOpenEnum : int32_t { Locked = 0, InProgress = 1, Complete = 2 };

struct ChallengeBattleStage {
    std::string Id;                                    // "id"
    int32_t StageLevel = 0;                            // "stage_level"
    std::string BattleViewId;                          // "battle_view_id"
    std::string StageEnemies;                          // "monsters": the enemy wave text
    bool Defaulted = false;                            // "defaulted": beaten
    PvePlotOpenEnum Status = PvePlotOpenEnum::Locked;  // local, not serialised

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("stage_level", r.StageLevel);
        field("battle_view_id", r.BattleViewId);
        field("monsters", r.StageEnemies);
        field("defaulted", r.Defaulted);
    }
};
