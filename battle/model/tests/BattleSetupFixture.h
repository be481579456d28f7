#pragma once
// The design data of a whole battle for tests, as JSON rows loaded into the store: battle and global
// settings, two heroes (Red and Blue) with troops of their elements and a normal skill each, three monsters
// (normal, elite, boss), mana settings, formation positions and a three-slot enemy formation, a stage with a
// stage mode of three star conditions, and enemy waves of one or three waves. Tests change or add rows
// (Add, Settings, Progression) before Load, then build a set-up (Param) and install the battle (Install).
//
//   class MyTest : public battletest::BattleSetupFixture {};
//   TEST_F(MyTest, X) {
//       Add("Monster", MonsterRow("mon_x", ElementEnum::Green, 1));
//       Load();
//       auto setup = Install(Param(12345));
//       ...
//   }

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/model/BattleData.h"
#include "battle/model/board/PawnBoardRecords.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/GateInitCommand.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/skills/tests/SkillTestSupport.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/tests/UnitTestSupport.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "net/records/StageEnemyInfo.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

namespace battletest {

using Json = nlohmann::ordered_json;

// Ids of the default records.
inline constexpr const char* kRedHero = "hero_red";
inline constexpr const char* kBlueHero = "hero_blue";
inline constexpr const char* kRedTroop = "troop_red";
inline constexpr const char* kBlueTroop = "troop_blue";
inline constexpr const char* kNormalMonster = "mon_normal";  // type Normal
inline constexpr const char* kEliteMonster = "mon_elite";    // type Rare
inline constexpr const char* kBossMonster = "mon_boss";      // type Boss
inline constexpr const char* kFormation = "form_3";          // positions pos_0, pos_1, pos_2
inline constexpr const char* kStage = "stage_1";
inline constexpr const char* kMode = "mode_1";
inline constexpr const char* kBattleView = "view_1";
inline constexpr const char* kManaSetting = "mana_1";
inline constexpr const char* kItem = "item_heal";  // its skill "skill_item_heal"

inline std::string ElementText(ElementEnum element) { return std::to_string(static_cast<int32_t>(element)); }

// A hero of star 3 with the attribute formulas "attr_hero", the mana setting and the skill "skill_<id>".
inline Json HeroRow(const std::string& id, ElementEnum element) {
    return Json{{"id", id},
                {"name", id},
                {"display_name", id},
                {"avatar", "a/" + id},
                {"element", ElementText(element)},
                {"mana_obtain_speed", "3"},
                {"active_skill", "skill_" + id},
                {"waiting_turn", 2},
                {"attributes", "attr_hero"},
                {"max_mana", 100},
                {"mana_setting", kManaSetting},
                {"realm", "1"},
                {"ui_skeleton", "ui/" + id},
                {"star", "3"},
                {"hero_type", "0"},
                {"break_through", false},
                {"break_self_cost", Json::array()},
                {"break_consume_cost", Json::array()},
                {"break_after", ""},
                {"ascent_attr_prefer", "0"},
                {"ascension_levelup_cost", Json::array()},
                {"op_area", Json::array()},
                {"passive_skill", Json::array()},
                {"is_after_sp", 0},
                {"sp_trainhero_item", ""}};
}

// A monster of the given type (GdsEnumMonsterType number) with the attribute formulas "attr_monster".
inline Json MonsterRow(const std::string& id, ElementEnum element, int32_t type) {
    Json row = HeroRow(id, element);
    for (const char* key : {"ui_skeleton", "star", "hero_type", "break_through", "break_self_cost",
                            "break_consume_cost", "break_after", "ascent_attr_prefer", "ascension_levelup_cost",
                            "op_area", "passive_skill", "is_after_sp", "sp_trainhero_item"}) {
        row.erase(key);
    }
    row["attributes"] = "attr_monster";
    row["active_skill"] = "";
    row["max_mana"] = 0;
    row["battle_img"] = "img/" + id;
    row["type"] = std::to_string(type);
    return row;
}

inline Json TroopRow(const std::string& id, ElementEnum element) {
    return Json{{"id", id},
                {"name", id},
                {"attributes", "troop_attr"},
                {"avatar", "a/" + id},
                {"display_name", id},
                {"element", ElementText(element)},
                {"portrait", "p/" + id},
                {"star", "3"},
                {"in_bag", 1},
                {"description", ""}};
}

// A skill of one sub-skill (weight 100) with the given effects.
inline Json SkillRow(const std::string& id, const std::vector<std::string>& effects) {
    return skilltest::SkillRow(id, {{100, effects}});
}

// An effect that adds value to the attribute of its targets.
inline Json AttributeEffectRow(const std::string& id, const std::string& attribute, const std::string& value,
                               SkillEffectObject target = SkillEffectObject::Target) {
    return skilltest::EffectRow({.id = id, .data = skilltest::ChangeAttr(0, attribute, value), .target = target});
}

// A buff of the given turns whose effects are the effect ids.
inline Json BuffRow(const std::string& id, const std::vector<std::string>& effects, int32_t turns = 2) {
    return skilltest::BuffRow({.id = id, .effects = effects, .turns = turns});
}

// A stage of one mode; its stage skills and lord skills are lists of {"stage_skill", "turns", ...} objects.
inline Json StageRow(const std::string& id, const std::string& mode, Json stageSkills = Json::array(),
                     Json lordSkills = Json::array()) {
    return Json{{"id", id},
                {"name", id},
                {"display_name", id},
                {"battle_view", kBattleView},
                {"modes_data", Json::array({mode})},
                {"fight_cost", Json::array({Json::array()})},
                {"battle_skill", std::move(stageSkills)},
                {"lord_skill", std::move(lordSkills)},
                {"loot_cost", Json::array({Json::array()})},
                {"preview_img", ""},
                {"yield_shown", Json::array()},
                {"yield_shown_num", 0},
                {"team_power", 100},
                {"title", ""},
                {"assigned_bgm", ""},
                {"reflect_icon", 0},
                {"pawn_change_rules", Json::array()},
                {"pawn_change_rules_display", Json{{"description", ""}, {"pawn_display", Json::array()}}},
                {"first_open_show_pop_key", ""}};
}

// Star conditions as [condition number, variable] pairs; the enemy multipliers leave stats unchanged.
inline Json StageModeRow(const std::string& id, const std::vector<std::pair<int32_t, int32_t>>& stars) {
    Json starRows = Json::array();
    for (const auto& [condition, variable] : stars) {
        starRows.push_back(Json{{"star_condition", condition}, {"variable", variable}, {"star_desc", ""}});
    }
    return Json{{"id", id},
                {"name", id},
                {"mode_name", "normal"},
                {"enemy_lv_range", Json::array({1, 1})},
                {"boss_lv_range", "[1, 1]"},
                {"enemy_skill_lv", 1},
                {"boss_skill_lv", 2},
                {"monster_extra_atk", 10000},
                {"monster_extra_def", 10000},
                {"monster_extra_hp", 10000},
                {"elite_monster_extra_atk", 10000},
                {"elite_monster_extra_def", 10000},
                {"elite_monster_extra_hp", 10000},
                {"boss_extra_atk", 10000},
                {"boss_extra_def", 10000},
                {"boss_extra_hp", 10000},
                {"monster_buff", Json::array()},
                {"elite_monster_buff", Json::array()},
                {"boss_buff", Json::array()},
                {"ab_group", Json::object()},
                {"stars_config", std::move(starRows)}};
}

// Waves as [formation id, monster ids, levels] in the formation form_3.
inline std::shared_ptr<StageEnemyInfo> Waves(const std::vector<std::vector<std::string>>& waves, int32_t level = 1) {
    Json text = Json::array();
    for (const auto& ids : waves)
        text.push_back(Json::array({kFormation, ids, std::vector<int32_t>(ids.size(), level)}));
    return std::make_shared<StageEnemyInfo>(text);
}
// One wave of the three monsters (normal, elite, boss).
inline std::shared_ptr<StageEnemyInfo> OneWave() { return Waves({{kNormalMonster, kEliteMonster, kBossMonster}}); }
// Two normals; an elite and a normal; the boss.
inline std::shared_ptr<StageEnemyInfo> ThreeWaves() {
    return Waves({{kNormalMonster, kNormalMonster}, {kEliteMonster, kNormalMonster}, {kBossMonster}});
}

class BattleSetupFixture : public ::testing::Test {
protected:
    BattleSetupFixture() {
        unittest::SetBasicBattleSettings(Settings);
        // Half-columns an enemy covers by its type.
        Settings.EnemyWidths = {{GdsEnumMonsterType::Normal, 2},    {GdsEnumMonsterType::Rare, 3},
                                {GdsEnumMonsterType::Boss, 4},      {GdsEnumMonsterType::BigBoss, 4},
                                {GdsEnumMonsterType::Titan, 6},     {GdsEnumMonsterType::RareTitan, 6},
                                {GdsEnumMonsterType::BattleHero, 2}};
        Settings.PowerRatio = {{-100000, 100}};

        // Power = attack + defence + health + skill level; the troop's power is its star's base plus its level.
        Hero.Power = OrderedMap<int32_t, std::shared_ptr<PowerItem>>{};
        Hero.Power->insert_or_assign(3, std::make_shared<PowerItem>("1*attack+1*defence+1*health+1*skill_level+0"));
        Hero.Power->insert_or_assign(1, std::make_shared<PowerItem>("1*attack+1*defence+1*health+1*skill_level+0"));
        Hero.MaxAscension = Gds::StringIntMap{{"3", 5}};
        Troop._power = {{3, 100}};

        // Stats by ascension (1-based) from the level: attack, defence, health, accuracy, dodge.
        Add("HeroAttributes",
            Json{{"id", "attr_hero"},
                 {"name", "attr_hero"},
                 {"attr_formulas",
                  Json::array({Json::array({"100 + level * 10", "50 + level", "1000 + level * 100", "10000", "0"}),
                               Json::array({"200 + level * 10", "60 + level", "2000 + level * 100", "10000", "0"})})}});
        Add("HeroAttributes",
            Json{{"id", "attr_monster"},
                 {"name", "attr_monster"},
                 {"attr_formulas", Json::array({Json::array({"80 + level * 5", "40 + level", "800 + level * 50"})})}});
        Add("TroopAttributes", Json{{"id", "troop_attr"},
                                    {"name", ""},
                                    {"attr", Json{{"attack", Json::array({0, 10, 20, 30, 40, 50})}}},
                                    {"attr_show", Json::object()}});
        Add("ManaSetting",
            Json{{"id", kManaSetting}, {"name", ""}, {"mana_attack", 4}, {"mana_hurt", 2}, {"mana_each_turn", 1}});

        Add("Hero", HeroRow(kRedHero, ElementEnum::Red));
        Add("Hero", HeroRow(kBlueHero, ElementEnum::Blue));
        Add("Troop", TroopRow(kRedTroop, ElementEnum::Red));
        Add("Troop", TroopRow(kBlueTroop, ElementEnum::Blue));
        for (const char* hero : {kRedHero, kBlueHero}) {
            const std::string effect = std::string("effect_") + hero;
            Add("SkillEffectItem", AttributeEffectRow(effect, "attack", "10"));
            Add("Skill", SkillRow(std::string("skill_") + hero, {effect}));
        }

        Add("SkillEffectItem", AttributeEffectRow("effect_item_heal", "health", "100"));
        Add("Skill", SkillRow("skill_item_heal", {"effect_item_heal"}));
        Add("Item", testsupport::ItemRow(kItem, "skill_item_heal"));

        Add("Monster", MonsterRow(kNormalMonster, ElementEnum::Green, 1));
        Add("Monster", MonsterRow(kEliteMonster, ElementEnum::Yellow, 2));
        Add("Monster", MonsterRow(kBossMonster, ElementEnum::Purple, 3));

        for (int32_t i = 0; i < 3; ++i) {
            const std::string id = "pos_" + std::to_string(i);
            Add("FormationPos", Json{{"id", id}, {"name", ""}, {"x", i * 2}, {"y", 0}});
        }
        Add("EnemyFormation", Json{{"id", kFormation},
                                   {"name", kFormation},
                                   {"pos_list", Json::array({"pos_0", "pos_1", "pos_2"})},
                                   {"pos_dic", Json{{"pos_0", Json::array({"pos_1"})},
                                                    {"pos_1", Json::array({"pos_0", "pos_2"})},
                                                    {"pos_2", Json::array({"pos_1"})}}}});

        // The forge and the training camp, whose plan lists the load derives.
        Add("Building", testsupport::BuildingRowWithCraftItems("8", std::vector<std::vector<std::string>>(21)));
        Add("Building", testsupport::BuildingRowWithCraftItems("9", std::vector<std::vector<std::string>>(28)));

        Add("Stage", StageRow(kStage, kMode));
        // Stage clear, at most one hero dead, no revive.
        Add("StageModesData", StageModeRow(kMode, {{0, 0}, {1, 1}, {3, 0}}));
    }

    void TearDown() override {
        Reset();
        loader.reset();
    }

    // Adds a row to a table (its "id" is the key), replacing a row of the same id.
    void Add(const std::string& table, const Json& row) { tables[table][row.at("id").get<std::string>()] = row; }

    // Loads the tables into the store and stands in the global settings record; the running battle is an empty
    // one. The board strategy of the battle settings is the one the strategy generators read.
    void Load() {
        Reset();
        loader.reset();
        for (const auto& [name, rows] : tables) fetchers.SetJson(name, rows.dump());
        loader = std::make_unique<testsupport::GameDataLoader>(fetchers);
        loader->Load(testsupport::GameDataMode::Json);
        ASSERT_TRUE(loader->Completed());
        ASSERT_EQ(GdsManager::LoadErrorText(), "");
        setting.BattleSetting = std::make_shared<BattleSetting>(Settings);
        setting.Hero = std::make_shared<Gds::Hero>(Hero);
        setting.Troop = std::make_shared<Gds::Troop>(Troop);
        GdsManager::_gdsSetting = &setting;
        PawnBoardRecords::SetBoardStrategyLookup([this] { return setting.BattleSetting->BoardStrategy.get(); });
    }

    static std::shared_ptr<HeroInfo> HeroSlot(const std::string& id, int32_t level = 10) {
        return std::make_shared<HeroInfo>(id, 1, level, 1, 0, std::nullopt, -1, "");
    }
    static std::shared_ptr<TroopInfo> TroopSlot(const std::string& id, int32_t level = 2) {
        return std::make_shared<TroopInfo>(id, level);
    }

    // A Pve set-up of stage_1 / mode_1: the Red hero with its troop in slot 1, the Blue hero with its troop in
    // slot 2, the other slots and every item slot empty; one wave unless waves are given.
    static GateInitCommand::GateInitCommandParam Param(int32_t seed, std::shared_ptr<StageEnemyInfo> waves = nullptr) {
        GateInitCommand::GateInitCommandParam param;
        param.Seed = seed;
        param.StageId = kStage;
        param.ModesDataId = kMode;
        param.BattleViewId = kBattleView;
        param.FightType = FightType::Pve;
        param.StartFightTime = 1.5f;
        param.HeroInfoList = {HeroSlot(kRedHero), HeroSlot(kBlueHero), nullptr, nullptr, nullptr};
        param.TroopInfoList = {TroopSlot(kRedTroop), TroopSlot(kBlueTroop), nullptr, nullptr, nullptr};
        param.ItemInfoList = {nullptr, nullptr, nullptr, nullptr};
        param.EnemyInfo = waves ? std::move(waves) : OneWave();
        return param;
    }

    // Constructs the set-up (which installs the new battle) and runs it through the driver.
    static std::shared_ptr<GateInitCommand> Install(GateInitCommand::GateInitCommandParam param) {
        auto setup = std::make_shared<GateInitCommand>(std::move(param));
        EXPECT_EQ(BattleState::UpdateState(setup.get()), BattleEventResponseEnum::Success);
        return setup;
    }

    // The running board, one "type:colour" text per cell ("-" for an empty cell), for comparing two battles.
    static std::vector<std::string> BoardCells() {
        std::vector<std::string> cells;
        for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
            const auto& pawn = AbstractBattleCommand::PawnsData().GetBattleElement(i);
            cells.push_back(pawn ? std::to_string(static_cast<int32_t>(pawn->GdsEnumPawnType)) + ":" +
                                       std::to_string(static_cast<int32_t>(pawn->ElementEnum))
                                 : "-");
        }
        return cells;
    }

    static BattleData& Battle() { return AbstractBattleCommand::BattleData(); }
    static FightData& Fight() { return AbstractBattleCommand::FightData(); }

    // Resets every static of the battle and leaves an empty battle running.
    static void Reset() {
        Attacker::ResetStaticFields();
        BattleSkill::ResetStaticFields();
        PawnBoardRecords::ResetStaticFields();
        AbstractBattleCommand::ResetStaticFields();
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
    }

    BattleSetting Settings;
    Gds::Hero Hero;
    Gds::Troop Troop;
    GdsSetting setting;
    std::map<std::string, Json> tables;
    testsupport::TableFetchers fetchers;
    std::unique_ptr<testsupport::GameDataLoader> loader;
};

// The names of the battle events posted while it lives, in order, with their payloads.
struct EventRecorder {
    std::vector<std::string> names;
    std::vector<std::any> payloads;
    Event<const std::string&, const std::any&>::Subscription subscription =
        AbstractBattleCommand::BattleEvent().Subscribe([this](const std::string& name, const std::any& payload) {
            names.push_back(name);
            payloads.push_back(payload);
        });
};

}  // namespace battletest
