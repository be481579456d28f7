/*
 * Fills the tuning record from a JSON row and later turns its buff id lists into buff records. The
 * constructor stores the ids as text and looks up no buff. The three getters each hand their own
 * cache and id list to Premier, which does the lookup on the first call and returns the kept list
 * afterwards. An id list changed after that first call therefore no longer affects the result.
 */
#include "gamedata/records/campaign/GdsStageModesData.h"

#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/JsonRows.h"

using json_rows::Int32;

GdsStageModesData::GdsStageModesData(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    ModeName =
        GdsAbstractBase::GetEnum<GdsEnumStageMode>(json_rows::TextOf(GdsAbstractBase::Require(row, "mode_name")));
    EnemyLevelRange = json_rows::Int32List(GdsAbstractBase::Require(row, "enemy_lv_range"));
    BossLevelRange = json_rows::Int32List(GdsAbstractBase::Require(row, "boss_lv_range"));
    // The reward is optional: when Find yields nothing, the Yield is built from a null JSON value,
    // so FirstFinishYield is set for every record built from a row.
    const auto* reward = json_rows::Find(row, "first_finish_yield");
    FirstFinishYield = std::make_shared<Yield>(reward ? *reward : nlohmann::ordered_json());
    EnemySkillLevel = Int32(row, "enemy_skill_lv");
    BossSkillLevel = Int32(row, "boss_skill_lv");
    MonsterExtraAtk = Int32(row, "monster_extra_atk");
    MonsterExtraDef = Int32(row, "monster_extra_def");
    MonsterExtraHp = Int32(row, "monster_extra_hp");
    EliteMonsterExtraAtk = Int32(row, "elite_monster_extra_atk");
    EliteMonsterExtraDef = Int32(row, "elite_monster_extra_def");
    EliteMonsterExtraHp = Int32(row, "elite_monster_extra_hp");
    BossExtraAtk = Int32(row, "boss_extra_atk");
    BossExtraDef = Int32(row, "boss_extra_def");
    BossExtraHp = Int32(row, "boss_extra_hp");
    MonsterBuffIdList = GdsAbstractBase::GetDataFromArray<std::string>(row, "monster_buff");
    EliteMonsterBuffIdList = GdsAbstractBase::GetDataFromArray<std::string>(row, "elite_monster_buff");
    BossBuffIdList = GdsAbstractBase::GetDataFromArray<std::string>(row, "boss_buff");
    StarsConfigList.clear();
    // The parsed object needs a named variable, because items() only refers to it and the loop
    // reads it throughout.
    auto groups = json_rows::Reparsed(GdsAbstractBase::Require(row, "ab_group"));
    for (const auto& [group, rate] : groups.items()) AbGroup.insert_or_assign(group, rate.get<int32_t>());
    for (const auto& star : GdsAbstractBase::Require(row, "stars_config"))
        StarsConfigList.push_back(std::make_shared<StarsConfig>(star));
}

// Unknown ids leave no gap, so positions in the result need not match the id list: three ids with
// the second unknown give two buffs. A repeated id gives its buff twice.
const std::vector<const GdsBattleBuff*>& GdsStageModesData::Premier(
    std::optional<std::vector<const GdsBattleBuff*>>& cache, const std::vector<std::string>& ids) {
    if (cache) return *cache;
    // Engaging the cache before the loop means that an empty result also counts as built and is
    // not searched for again.
    auto& buffs = cache.emplace();
    for (const auto& id : ids) {
        if (const GdsBattleBuff* buff = campaign_tables::FindBattleBuff(id)) buffs.push_back(buff);
    }
    return buffs;
}

const std::vector<const GdsBattleBuff*>& GdsStageModesData::MonsterPremierBattleBuffs() const {
    return Premier(_monsterPremierBattleBuffs, MonsterBuffIdList);
}

const std::vector<const GdsBattleBuff*>& GdsStageModesData::ElitePremierBattleBuffs() const {
    return Premier(_eliteMonsterPremierBattleBuffs, EliteMonsterBuffIdList);
}

const std::vector<const GdsBattleBuff*>& GdsStageModesData::BossPremierBattleBuffs() const {
    return Premier(_bossMonsterPremierBattleBuffs, BossBuffIdList);
}
