#pragma once
// The report of one fought battle: built when a fight ends, sent by the fight-end commands, kept in the battle
// stash, read back by replays and the result, inbox and history screens. JSON keys are the field names, in
// this order.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/HpInfo.h"
#include "net/records/PlayerBaseInfo.h"

class BattleLog {
public:
    int32_t GemNum = 0;                 // gems spent on revives (environment fights)
    std::string Log;                    // battle command text: commands separated by "#", parameters by "@"
    std::vector<std::string> UseItems;  // battle items used, in order of use
    std::string Version;                // the application's version text
    int32_t FightType = 0;
    std::string StageId;
    std::string ModesDataId;
    std::string BattleViewId;
    int32_t Step = 0;  // valid player operations
    int32_t MaxCombo = 0;
    int32_t TotalEliminateChessNum = 0;
    int32_t TotalFightTime = 0;  // seconds, rounded up
    int32_t ReviveTimes = 0;
    std::vector<HpInfo> HeroLeftHp;                                 // player heroes present, in slot order
    std::vector<std::vector<std::optional<HpInfo>>> EnemyLeftHp;    // per wave, per slot; none for an empty slot
    std::optional<OrderedMap<ElementEnum, int32_t>> DefeatEnemies;  // never filled: written as null
    OrderedMap<std::string, int32_t> DefeatEnemyInfos;              // enemy id -> enemies of that id defeated
    bool IsAutoFight = false;
    int32_t SummonMinionNum = 0;
    int32_t Star = 0;
    std::string QuestSetId;
    int32_t QuestProvinceEnum = 0;  // Easy 0, Normal 1, Hard 2
    std::string OpArea;             // operation area of the player's kingdom record
    std::string GenerateEnemies;    // the enemy wave text the fight was built from
    int32_t TitanLeftHp = 0;
    int32_t TitanDamage = 0;
    std::shared_ptr<ArenaPlayerDetailInfo> ArenaPlayer;  // the opponent of player fights
    bool ArenaIsWin = false;
    std::string ChallengeEventId;
    bool IsWin = false;                            // false while undecided
    std::vector<std::vector<int32_t>> RemainHp;    // per wave, enemy health at the end
    std::vector<std::vector<int32_t>> OriginalHp;  // per wave, enemy health at the start
    std::string GveId;
    std::string GvgId;
    std::string SpQuestSetId;
    std::string AttackerId;                                 // the player's id
    OrderedMap<std::string, PlayerBaseInfo> PlayerInfoDic;  // player id -> the player and the opponent
    int32_t TrainTowerLevel = 0;
    int32_t EventTowerLevel = 0;
};

// A stored battle of the player's history. JSON keys: "id", "log", "owner_player_id", "enemy_player_id",
// "happen_time", "flag".
class BattleReplayLog {
public:
    std::string Id;
    std::shared_ptr<::BattleLog> BattleLog;
    std::string OwnerPlayerId;
    std::string EnemyPlayerId;
    int64_t HappenTime = 0;  // Unix seconds
    int32_t Flag = 0;        // -1 until the player has viewed the log
};

void to_json(nlohmann::ordered_json& json, const BattleLog& log);
void from_json(const nlohmann::ordered_json& json, BattleLog& log);
void to_json(nlohmann::ordered_json& json, const BattleReplayLog& log);
void from_json(const nlohmann::ordered_json& json, BattleReplayLog& log);
