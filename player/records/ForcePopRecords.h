#pragma once
// The records behind the forced pop-ups, one per kind, as the server stores them.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/records/SimpleAllianceInfo.h"
#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"

class YieldResult;

// "yield_result" of a result record: the reward items as a JSON array, built into the record's reward result.
// Read only: the record's JSON form never has the key, and an absent or null value leaves the result empty.
class YieldResultJsonStr {
public:
    explicit YieldResultJsonStr(std::shared_ptr<::YieldResult>& target) : _target(target) {}
    // Anything but an array, or an array whose items do not read, is a record_json::JsonReadError.
    void ReadJson(const nlohmann::ordered_json& value);

private:
    std::shared_ptr<::YieldResult>& _target;
};

struct TitanTopThreePlayerRecord {
    std::string NickName;  // "nickname"
    int32_t Damage = 0;    // "damage"
    std::string Avatar;    // "avatar"
    int32_t Level = 0;     // "level"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("nickname", r.NickName);
        field("damage", r.Damage);
        field("avatar", r.Avatar);
        field("level", r.Level);
    }
};

struct ForcePopTitan {
    std::string ModesDataId;                                                 // "modes_data_id"
    int32_t Hp = 0;                                                          // "hp"
    int32_t StarLevel = 0;                                                   // "star_level"
    int32_t TitanLevel = 0;                                                  // "level"
    std::string StageId;                                                     // "stage_id"
    int32_t Damage = 0;                                                      // "damage"
    int32_t LootTier = 0;                                                    // "loot_tier"
    std::optional<std::vector<TitanTopThreePlayerRecord>> PlayerRecordList;  // "top_three"
    std::string LootRate;                                                    // "rate"
    std::shared_ptr<::YieldResult> YieldResult;                              // from "yield_result", not stored

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("modes_data_id", r.ModesDataId);
        field("hp", r.Hp);
        field("star_level", r.StarLevel);
        field("level", r.TitanLevel);
        field("stage_id", r.StageId);
        field("damage", r.Damage);
        field("loot_tier", r.LootTier);
        field("top_three", r.PlayerRecordList);
        field("rate", r.LootRate);
        if constexpr (!std::is_const_v<Self>) {
            YieldResultJsonStr yieldResult(r.YieldResult);
            field("yield_result", yieldResult);
        }
    }
};

struct ForcePopWorldBoss {
    std::string BossStageId;   // "boss_stage_id"
    int64_t FightEndTime = 0;  // "fight_end_time"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("boss_stage_id", r.BossStageId);
        field("fight_end_time", r.FightEndTime);
    }
};

struct AllianceWarBestPlayerInfo {
    std::string PlayerId;      // "id"
    std::string PlayerName;    // "nickname"
    std::string PlayerAvatar;  // "avatar"
    int32_t Level = 0;         // "level"
    int32_t Score = 0;         // "score"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.PlayerId);
        field("nickname", r.PlayerName);
        field("avatar", r.PlayerAvatar);
        field("level", r.Level);
        field("score", r.Score);
    }
};

struct ForcePopAllianceWar {
    int32_t EnemyAllianceScore = 0;                               // "target_score"
    int32_t MyAllianceScore = 0;                                  // "alliance_score"
    std::shared_ptr<SimpleAllianceInfo> EnemyAlliance;            // "target_alliance"
    std::shared_ptr<AllianceWarBestPlayerInfo> BestPlayer;        // "best_player"
    std::shared_ptr<AllianceWarBestPlayerInfo> BestTargetPlayer;  // "best_target_player"
    int32_t WarResult = 0;                                        // "alliance_war_result"
    int32_t AllianceChestScore = 0;                               // "alliance_chest_score"
    int32_t AllianceWarParticipation = 0;                         // "alliance_war_participation"
    std::shared_ptr<::YieldResult> YieldResult;                   // from "yield_result", not stored

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("target_score", r.EnemyAllianceScore);
        field("alliance_score", r.MyAllianceScore);
        field("target_alliance", r.EnemyAlliance);
        field("best_player", r.BestPlayer);
        field("best_target_player", r.BestTargetPlayer);
        field("alliance_war_result", r.WarResult);
        field("alliance_chest_score", r.AllianceChestScore);
        field("alliance_war_participation", r.AllianceWarParticipation);
        if constexpr (!std::is_const_v<Self>) {
            YieldResultJsonStr yieldResult(r.YieldResult);
            field("yield_result", yieldResult);
        }
    }
};

struct ForcePop {
    ForcePopEnum Type = ForcePopEnum::Titan;           // "type"
    std::shared_ptr<ForcePopTitan> Titan;              // "titan"
    OptDict<std::string> Heroes;                       // "heroes"
    OptDict<std::string> Troops;                       // "troops"
    std::shared_ptr<ForcePopWorldBoss> WorldBoss;      // "kingdom_boss"
    std::shared_ptr<ForcePopAllianceWar> AllianceWar;  // "alliance_war"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("type", r.Type);
        field("titan", r.Titan);
        field("heroes", r.Heroes);
        field("troops", r.Troops);
        field("kingdom_boss", r.WorldBoss);
        field("alliance_war", r.AllianceWar);
    }
};
