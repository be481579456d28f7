#pragma once
// One stage of the cooperative alliance map, and what a co-op push changed. The stage's enemy set-up is
// built from its "monsters" text on first read and kept until that text changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "net/records/RecordJson.h"

class StageEnemyInfo;

enum class GveStageStatus : int32_t { Free = 0, Selection = 1, Fighting = 2, Killed = 3, Revive = 4 };

class GveStageData {
public:
    std::string GveStageId;                                    // "id"
    ::GveStageStatus GveStageStatus = ::GveStageStatus::Free;  // "status"
    int64_t ReviveTime = 0;                                    // "revive_time"
    std::string PlayerId;                                      // "player_id": the player holding the stage
    std::string PlayerAvatar;                                  // "avatar"
    std::string PlayerName;                                    // "nickname"
    int32_t PlayerLevel = 0;                                   // "level"
    int32_t HpPercent = 0;                                     // "hp_percent"
    std::string MonsterId;                                     // "monster_id"
    std::string MonstersStr;                                   // "monsters": enemy wave text
    std::string MonstersHpsStr;                                // "monster_hps": wave health text, remaining
    std::string TotalMonsterHps;                               // "total_monster_hps": wave health text, full
    std::string BattleViewId;                                  // "battle_view_id"
    std::string CbId;                                          // "base_id": the stage's battle record
    int32_t StageScore = 0;                                    // "score"
    int32_t StageContribution = 0;                             // "contribution"
    int32_t MonsterCount = 0;                                  // not serialised

    // The enemy set-up: the wave form of MonstersStr with its remaining and full health; the same object
    // until MonstersStr changes to another non-empty text (a change of the health texts alone keeps it). A
    // text that is no JSON is a FormatException; empty texts read as null.
    std::shared_ptr<::StageEnemyInfo> StageEnemyInfo() const;
    // The stage is free again at full health.
    void Revive();

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.GveStageId);
        field("status", r.GveStageStatus);
        field("revive_time", r.ReviveTime);
        field("player_id", r.PlayerId);
        field("avatar", r.PlayerAvatar);
        field("nickname", r.PlayerName);
        field("level", r.PlayerLevel);
        field("hp_percent", r.HpPercent);
        field("monster_id", r.MonsterId);
        field("monsters", r.MonstersStr);
        field("monster_hps", r.MonstersHpsStr);
        field("total_monster_hps", r.TotalMonsterHps);
        field("battle_view_id", r.BattleViewId);
        field("base_id", r.CbId);
        field("score", r.StageScore);
        field("contribution", r.StageContribution);
    }

private:
    mutable std::shared_ptr<::StageEnemyInfo> stageEnemyInfo_;
    mutable std::string stageEnemyInfoText_;  // the MonstersStr the cached set-up was built from
};

// What a co-op push changed, for the listeners.
struct PushGveData {
    std::string GveId;
    std::vector<std::string> GveStageIds;  // the stages whose state the push changed
    OrderedMap<std::string, int32_t> ChangeScore;
    std::vector<std::string> ProvinceIds;
    std::vector<int32_t> ScoreRewards;
    bool FinalReward = false;
};
