/*
 * Fills the tables in the fixture's constructor, keeping stage modes and stages in containers of
 * their own until LoadFight writes them out. A test therefore adds or alters records first, calls
 * LoadFight, and then builds a whole fight with Waves and InitFight or a lone enemy with
 * MonsterEnemy. Waves looks formations up in the loaded tables, and the other two work on the
 * current battle, so they belong after LoadFight.
 */
#pragma once
// Shared pieces of the fight tests: small design tables for heroes, monsters of every type, formations, a
// campaign stage with a stage mode, a challenge battle and a co-op stage, and helpers that build enemy waves
// and run FightData::Init on a seeded battle.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/readers/StageValueLayouts.h"
// (the record layouts come before the table writer that uses them)
#include "battle/model/fight/FightData.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/Hero.h"
#include "battle/model/units/tests/UnitTestSupport.h"
#include "gamedata/records/alliance/GdsGveStage.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/units/GdsEnemyFormation.h"
#include "gamedata/units/GdsHeroAttributes.h"
#include "gamedata/units/GdsManaSetting.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"
#include "net/records/MonsterInfo.h"
#include "net/records/StageEnemyInfo.h"

namespace fighttest {

using Json = nlohmann::ordered_json;

// A table made of JSON rows, for records whose binary form is hand-written.
template <class T>
void JsonTable(std::unique_ptr<GdsDataDictionary<T>>& slot, const std::string& name, Json rows) {
    // The key of a row becomes its id, and a row without a name is named after it, so callers need
    // to write neither.
    for (auto& [id, row] : rows.items()) {
        row["id"] = id;
        if (!row.contains("name")) row["name"] = id;
    }
    const std::string text = rows.dump();
    // The loader lambda holds its own copy of the text, because the dictionary receives the lambda
    // and can still call it after this function has returned. It passes the text on at once, with
    // no file involved.
    slot = std::make_unique<GdsDataDictionary<T>>(
        name, nullptr, [text](const std::string&, GdsTextCallback done) { done(text); },
        [](const Json& row) { return std::make_shared<T>(row); });
}

class FightFixture : public unittest::UnitFixture {
protected:
    FightFixture() {
        // Widths count half columns: a normal monster with 2 is one column wide, a boss with 4 is
        // two.
        Settings.EnemyWidths = {{GdsEnumMonsterType::Normal, 2},    {GdsEnumMonsterType::Rare, 3},
                                {GdsEnumMonsterType::Boss, 4},      {GdsEnumMonsterType::BigBoss, 4},
                                {GdsEnumMonsterType::Titan, 6},     {GdsEnumMonsterType::RareTitan, 6},
                                {GdsEnumMonsterType::BattleHero, 2}};
        Settings.PowerRatio = {{-100000, 100}};
        AddHero("h_red", ElementEnum::Red, RealmEnum::RealmNone);
        AddHero("h_blue", ElementEnum::Blue, RealmEnum::RealmNone);
        AddMonster("m_normal", GdsEnumMonsterType::Normal, GdsEnumManaObtainSpeed::Average);
        AddMonster("m_rare", GdsEnumMonsterType::Rare, GdsEnumManaObtainSpeed::Average);
        AddMonster("m_boss", GdsEnumMonsterType::Boss, GdsEnumManaObtainSpeed::Average);
        AddMonster("m_calm", GdsEnumMonsterType::Normal, GdsEnumManaObtainSpeed::Null);
        AddMonster("m_big", GdsEnumMonsterType::BigBoss, GdsEnumManaObtainSpeed::Average);
        AddMonster("m_titan", GdsEnumMonsterType::Titan, GdsEnumManaObtainSpeed::Average);
        AddMonster("m_rare_titan", GdsEnumMonsterType::RareTitan, GdsEnumManaObtainSpeed::Average);
        AddMonster("m_battle_hero", GdsEnumMonsterType::BattleHero, GdsEnumManaObtainSpeed::Average);
        AddMonster("m_huge", GdsEnumMonsterType::Normal, GdsEnumManaObtainSpeed::Null, "huge_attrs");
        GdsManaSetting mana;
        mana.Id = "mana";
        mana.ManaAttack = 4;
        mana.ManaHurt = 2;
        Add("ManaSetting", mana);
        // Gives p0 (1, 0), p1 (3, 1), p2 (5, 0) and so on up to p5 (11, 1). The odd X values are
        // column centres; p_x6 below lies on a border between two columns instead.
        for (int i = 0; i < 6; ++i) AddPos("p" + std::to_string(i), 2 * i + 1, i % 2);
        AddPos("p_x6", 6, 1);

        Mode("md_easy", GdsEnumStageMode::Easy);
        // The Normal mode tunes monsters; its multipliers start neutral.
        GdsStageModesData& normal = Mode("md_normal", GdsEnumStageMode::Normal);
        // Rates are in ten-thousandths, so 10000 leaves a stat unchanged and 15000 turns an attack
        // of 30 into 45.
        for (int32_t* rate : {&normal.MonsterExtraHp, &normal.MonsterExtraAtk, &normal.MonsterExtraDef,
                              &normal.EliteMonsterExtraHp, &normal.EliteMonsterExtraAtk, &normal.EliteMonsterExtraDef,
                              &normal.BossExtraHp, &normal.BossExtraAtk, &normal.BossExtraDef})
            *rate = 10000;
        GdsChallengeBattle challenge;
        challenge.Id = "cb1";
        challenge.BossSkillLevel = 7;
        challenge.EnemySkillLevel = 3;
        Add("ChallengeBattle", challenge);
        GdsGveStage gve;
        gve.Id = "gve1";
        // A co-op fight on this stage takes its skill levels from cb1: 7 for a boss, 3 for an
        // ordinary enemy.
        gve.ChallengeBattleId = "cb1";
        Add("GVEStage", gve);
        AddStage("s1", Json::array(), Json::array());
    }

    void AddHero(const std::string& id, ElementEnum element, RealmEnum realm) {
        GdsHero hero = Fighter<GdsHero>(id.c_str(), element, 100, 3);
        hero.Type = GdsEnumMonsterType::BattleHero;
        hero.GdsEnumManaObtainSpeed = GdsEnumManaObtainSpeed::Average;
        // Both settings name the same record, so a hero reads the same mana values on the player's
        // side and as an enemy, where the arena setting applies.
        hero.ManaSetting = hero.ArenaManaSetting = "mana";
        hero.Attributes = "hero_attrs";
        hero.Realm = realm;
        Add("Hero", hero);
    }
    void AddMonster(const std::string& id, GdsEnumMonsterType type, GdsEnumManaObtainSpeed speed,
                    const std::string& attributes = "mon_attrs") {
        // The final 2 is the waiting turn to which an enemy returns after its attack; the attack
        // test in FightersTest.cpp relies on it.
        GdsMonster monster = Fighter<GdsMonster>(id.c_str(), ElementEnum::Green, 0, 2);
        monster.Type = type;
        // With the speed Null a monster does not get the extra start turn that a mana-gaining
        // normal monster gets.
        monster.GdsEnumManaObtainSpeed = speed;
        monster.ManaSetting = monster.ArenaManaSetting = "mana";
        monster.Attributes = attributes;
        Add("Monster", monster);
    }
    void AddPos(const std::string& id, int32_t x, int32_t y) {
        GdsFormationPos pos;
        pos.Id = id;
        pos.X = x;
        pos.Y = y;
        Add("FormationPos", pos);
    }
    // The container is a std::map, so the returned reference stays valid while more modes are
    // added and can be filled in step by step. Asking for a known id returns the same record with
    // its mode name set anew.
    GdsStageModesData& Mode(const std::string& id, GdsEnumStageMode name) {
        auto& mode = modes[id];
        mode.Id = id;
        mode.ModeName = name;
        return mode;
    }

    // Loads the tables; the JSON-row tables replace theirs after the binary load.
    void LoadFight(int32_t seed = 4242) {
        // LoadFight may run more than once in a test; without the erase, the mode rows of the
        // earlier call would still be there when they are added again.
        tables.erase("StageModesData");
        for (const auto& [id, mode] : modes) Add("StageModesData", mode);
        Load(seed);
        // The formulas give attack, defence, health, accuracy and dodge, in that order. A level 3
        // monster gets 30, 15, 300, 9000 and 300, while heroes have the same values at every
        // level. The health 16777217 is 2^24 + 1, the first whole number that single precision
        // cannot hold.
        JsonTable(
            GdsManager::IdHeroAttributesDictionary, "HeroAttributes",
            Json{{"hero_attrs", {{"attr_formulas", Json::array({Json::array({"100", "50", "1000"})})}}},
                 {"mon_attrs",
                  {{"attr_formulas", Json::array({Json::array({"10*level", "5*level", "100*level", "9000", "300"})})}}},
                 {"huge_attrs", {{"attr_formulas", Json::array({Json::array({"1", "1", "16777217"})})}}}});
        // No position of f6 has a neighbour, whereas f3 is a line whose middle p1 touches both
        // ends.
        Json pos6 = Json::object();
        for (int i = 0; i < 6; ++i) pos6["p" + std::to_string(i)] = Json::array();
        JsonTable(GdsManager::IdEnemyFormationDictionary, "EnemyFormation",
                  Json{{"f3",
                        {{"pos_list", {"p0", "p1", "p2"}},
                         {"pos_dic", {{"p0", {"p1"}}, {"p1", {"p0", "p2"}}, {"p2", {"p1"}}}}}},
                       {"f6", {{"pos_list", {"p0", "p1", "p2", "p3", "p4", "p5"}}, {"pos_dic", pos6}}}});
        JsonTable(GdsManager::IdStageDictionary, "Stage", stages);
    }

    // A campaign stage row with its stage and lord skill entries.
    void AddStage(const std::string& id, Json stageSkills, Json lordSkills) {
        Json row = Json::parse(R"({"display_name": "d", "battle_view": "bv", "modes_data": ["md_normal"],
            "fight_cost": [], "loot_cost": [], "yield_shown": [], "pawn_change_rules": [],
            "pawn_change_rules_display": {"description": "", "pawn_display": []}})");
        row["battle_skill"] = std::move(stageSkills);
        row["lord_skill"] = std::move(lordSkills);
        stages[id] = std::move(row);
    }

    // Monster waves: per wave, its monster ids at level 3 on formation f3 (or f6 for more than three).
    static std::shared_ptr<StageEnemyInfo> Waves(const std::vector<std::vector<std::string>>& waves) {
        auto info = std::make_shared<StageEnemyInfo>(Json());
        for (const auto& ids : waves) {
            info->WaveFormationInfo.push_back(
                GdsManager::IdEnemyFormationDictionary->Item(ids.size() > 3 ? "f6" : "f3"));
            info->WaveEnemyId.push_back(ids);
            // Makes one level per id, so two ids give the levels 3, 3.
            info->WaveEnemyLevel.emplace_back(ids.size(), 3);
        }
        info->WaveCount = static_cast<int32_t>(waves.size());
        return info;
    }

    // Of the numbers, 10 is the level and 2 the skill level that a hero built from the snapshot
    // reports.
    static std::shared_ptr<HeroInfo> HeroSnapshot(const std::string& id) {
        return std::make_shared<HeroInfo>(id, 1, 10, 2, 0, std::nullopt, 0, "");
    }

    // Init on the current battle with two heroes (red, blue) and no items.
    static void InitFight(std::shared_ptr<const StageEnemyInfo> enemies, FightType type,
                          const std::string& stageId = "s1", const std::string& modesDataId = "md_normal",
                          FightData::HeroInfoList heroes = {HeroSnapshot("h_red"), HeroSnapshot("h_blue")},
                          std::shared_ptr<const SpecialRuleConfig> rule = nullptr) {
        Fight().Init(heroes, FightData::TroopInfoList_t(heroes.size()), {}, std::move(enemies), stageId, modesDataId,
                     "bv", 1.5f, "", type, std::move(rule), std::nullopt);
    }

    // A monster enemy built directly in slot 0 with the given base start turn.
    static std::shared_ptr<Enemy> MonsterEnemy(const std::string& id, const std::string& pos = "p0",
                                               int32_t baseStartTurn = 0, int32_t level = 3) {
        auto monster = std::make_shared<MonsterInfo>(id, level, 1, std::nullopt, "2");
        return std::make_shared<Enemy>(
            id, std::make_shared<EnemyInfo>(0, baseStartTurn, pos, std::move(monster), nullptr, nullptr));
    }

    std::map<std::string, GdsStageModesData> modes;
    Json stages = Json::object();
};

}  // namespace fighttest
