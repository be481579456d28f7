/*
 * Converts the two battle records to and from JSON. Each record has a single field list, a generic
 * lambda that hands key and member pairs to a visitor. The to_json functions pass that list to
 * record_json::WriteFields and the from_json functions pass the same one to
 * record_json::ReadFields, so the two directions cannot drift apart in their keys.
 */
#include "net/records/BattleLog.h"

#include "net/records/RecordJson.h"

using Json = nlohmann::ordered_json;

namespace {

// Taking the record as auto& lets one list serve a const log when writing and a mutable one when
// reading. A key changed here changes in both directions at once, so a log stored under the old
// key no longer matches it.
constexpr auto kBattleLogFields = [](auto& log, auto&& visit) {
    visit("GemNum", log.GemNum);
    visit("Log", log.Log);
    visit("UseItems", log.UseItems);
    visit("Version", log.Version);
    visit("FightType", log.FightType);
    visit("StageId", log.StageId);
    visit("ModesDataId", log.ModesDataId);
    visit("BattleViewId", log.BattleViewId);
    visit("Step", log.Step);
    visit("MaxCombo", log.MaxCombo);
    visit("TotalEliminateChessNum", log.TotalEliminateChessNum);
    visit("TotalFightTime", log.TotalFightTime);
    visit("ReviveTimes", log.ReviveTimes);
    visit("HeroLeftHp", log.HeroLeftHp);
    visit("EnemyLeftHp", log.EnemyLeftHp);
    visit("DefeatEnemies", log.DefeatEnemies);
    visit("DefeatEnemyInfos", log.DefeatEnemyInfos);
    visit("IsAutoFight", log.IsAutoFight);
    visit("SummonMinionNum", log.SummonMinionNum);
    visit("Star", log.Star);
    visit("QuestSetId", log.QuestSetId);
    visit("QuestProvinceEnum", log.QuestProvinceEnum);
    visit("OpArea", log.OpArea);
    visit("GenerateEnemies", log.GenerateEnemies);
    visit("TitanLeftHp", log.TitanLeftHp);
    visit("TitanDamage", log.TitanDamage);
    visit("ArenaPlayer", log.ArenaPlayer);
    visit("ArenaIsWin", log.ArenaIsWin);
    visit("ChallengeEventId", log.ChallengeEventId);
    visit("IsWin", log.IsWin);
    visit("RemainHp", log.RemainHp);
    visit("OriginalHp", log.OriginalHp);
    visit("GveId", log.GveId);
    visit("GvgId", log.GvgId);
    visit("SpQuestSetId", log.SpQuestSetId);
    visit("AttackerId", log.AttackerId);
    visit("PlayerInfoDic", log.PlayerInfoDic);
    visit("TrainTowerLevel", log.TrainTowerLevel);
    visit("EventTowerLevel", log.EventTowerLevel);
};

// These keys differ from the member names, so a member can be renamed without touching the JSON as
// long as its string stays.
constexpr auto kBattleReplayLogFields = [](auto& log, auto&& visit) {
    visit("id", log.Id);
    visit("log", log.BattleLog);
    visit("owner_player_id", log.OwnerPlayerId);
    visit("enemy_player_id", log.EnemyPlayerId);
    visit("happen_time", log.HappenTime);
    visit("flag", log.Flag);
};

}  // namespace

// The JSON library finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of the records, outside the unnamed one above.
void to_json(Json& json, const BattleLog& log) { record_json::WriteFields(json, log, kBattleLogFields); }

void from_json(const Json& json, BattleLog& log) { record_json::ReadFields(json, log, kBattleLogFields); }

void to_json(Json& json, const BattleReplayLog& log) { record_json::WriteFields(json, log, kBattleReplayLogFields); }

void from_json(const Json& json, BattleReplayLog& log) { record_json::ReadFields(json, log, kBattleReplayLogFields); }
