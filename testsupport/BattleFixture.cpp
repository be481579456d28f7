/*
 * Builds a small battle world from JSON rows and runs battles in it. The constructor fills the
 * settings and table rows, Load turns them into the game's static records, and Param with Install
 * starts a battle that the swap helpers can then play. Changes made to the settings or rows count
 * only from the next Load. Records, settings and the running battle are reached through static
 * state, so two fixtures in use at once would overwrite each other.
 */
#include "testsupport/BattleFixture.h"

#include <stdexcept>
#include <utility>

#include "battle/model/BattleData.h"
#include "battle/model/board/PawnBoardRecords.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/units/Attacker.h"
#include "gamedata/settings/PowerItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "testsupport/SettingRecords.h"
#include "testsupport/SkillRows.h"

namespace testsupport {

// The rows carry the element as its number in text form, not as a JSON number.
std::string ElementText(ElementEnum element) { return std::to_string(static_cast<int32_t>(element)); }

// The row refers to other records by id: the skill "skill_" plus the hero's id, the attributes
// "attr_hero" and the mana setting. A test that adds a hero of its own also has to add that skill,
// as the constructor does for its two heroes.
BattleJson HeroRow(const std::string& id, ElementEnum element) {
    return BattleJson{{"id", id},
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
                      {"break_self_cost", BattleJson::array()},
                      {"break_consume_cost", BattleJson::array()},
                      {"break_after", ""},
                      {"ascent_attr_prefer", "0"},
                      {"ascension_levelup_cost", BattleJson::array()},
                      {"op_area", BattleJson::array()},
                      {"passive_skill", BattleJson::array()},
                      {"is_after_sp", 0},
                      {"sp_trainhero_item", ""}};
}

// Starts from the hero row, so a column changed there changes here too unless it is erased or
// overwritten below. The element, the waiting turn and the mana setting are taken over as they
// are.
BattleJson MonsterRow(const std::string& id, ElementEnum element, int32_t type) {
    BattleJson row = HeroRow(id, element);
    for (const char* key : {"ui_skeleton", "star", "hero_type", "break_through", "break_self_cost",
                            "break_consume_cost", "break_after", "ascent_attr_prefer", "ascension_levelup_cost",
                            "op_area", "passive_skill", "is_after_sp", "sp_trainhero_item"}) {
        row.erase(key);
    }
    row["attributes"] = "attr_monster";
    // No skill id and no mana, so a plain monster needs no skill row beside it.
    row["active_skill"] = "";
    row["max_mana"] = 0;
    row["battle_img"] = "img/" + id;
    row["type"] = std::to_string(type);
    return row;
}

BattleJson EquipmentSettingRow(int32_t unlockLevel) {
    BattleJson row = BattleJson::parse(R"({"id": "0", "name": "equipment", "power": "Level",
        "hero_power_calculation": "SumEquipmentPower", "max_level": "Star", "disintegration_yield": "Star",
        "success_rate": "10000", "refresh_equipment_effect_cost": {}, "equipment_take_off_consume": {},
        "lv_up_cost": "Level", "lv_up_cost_item": "stone", "lv_up_rate_display": [], "rare_equipment": 4,
        "success_gold_cost": "Cost"})");
    // An unlockLevel of 5 gives [["b", ["p-level", 5, -1]]], while 0 or less gives an empty list.
    // The explicit array call matters: a bare brace list holding one pair that begins with a
    // string would become a JSON object.
    row["unlock_cost"] =
        unlockLevel > 0 ? BattleJson::array({{"b", {"p-level", unlockLevel, -1}}}) : BattleJson::array();
    return row;
}

BattleJson TroopRow(const std::string& id, ElementEnum element) {
    return BattleJson{{"id", id},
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

// Puts all the effects into one single entry of the skill. The effects are given by id and need
// rows of their own.
BattleJson SkillRow(const std::string& id, const std::vector<std::string>& effects) {
    return skillrows::SkillRow(id, {{100, effects}});
}

BattleJson AttributeEffectRow(const std::string& id, const std::string& attribute, const std::string& value,
                              SkillEffectObject target) {
    return skillrows::EffectRow({.id = id, .data = skillrows::ChangeAttr(0, attribute, value), .target = target});
}

BattleJson BuffRow(const std::string& id, const std::vector<std::string>& effects, int32_t turns) {
    return skillrows::BuffRow({.id = id, .effects = effects, .turns = turns});
}

// The stage names exactly one mode, and its two cost lists hold one empty entry each. The mode has
// to exist as a StagesModesData row of its own, which StageModeRow builds.
BattleJson ModeStageRow(const std::string& id, const std::string& mode, BattleJson stageSkills, BattleJson lordSkills) {
    return BattleJson{
        {"id", id},
        {"name", id},
        {"display_name", id},
        {"battle_view", kBattleView},
        {"modes_data", BattleJson::array({mode})},
        {"fight_cost", BattleJson::array({BattleJson::array()})},
        {"battle_skill", std::move(stageSkills)},
        {"lord_skill", std::move(lordSkills)},
        {"loot_cost", BattleJson::array({BattleJson::array()})},
        {"preview_img", ""},
        {"yield_shown", BattleJson::array()},
        {"yield_shown_num", 0},
        {"team_power", 100},
        {"title", ""},
        {"assigned_bgm", ""},
        {"reflect_icon", 0},
        {"pawn_change_rules", BattleJson::array()},
        {"pawn_change_rules_display", BattleJson{{"description", ""}, {"pawn_display", BattleJson::array()}}},
        {"first_open_show_pop_key", ""}};
}

// Each pair is a star's condition and its variable, in the order of the stars: {1, 1} becomes a
// row with star_condition 1 and variable 1. An empty list gives a mode without stars.
BattleJson StageModeRow(const std::string& id, const std::vector<std::pair<int32_t, int32_t>>& stars) {
    BattleJson starRows = BattleJson::array();
    for (const auto& [condition, variable] : stars) {
        starRows.push_back(BattleJson{{"star_condition", condition}, {"variable", variable}, {"star_desc", ""}});
    }
    return BattleJson{{"id", id},
                      {"name", id},
                      {"mode_name", "normal"},
                      {"enemy_lv_range", BattleJson::array({1, 1})},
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
                      {"monster_buff", BattleJson::array()},
                      {"elite_monster_buff", BattleJson::array()},
                      {"boss_buff", BattleJson::array()},
                      {"ab_group", BattleJson::object()},
                      {"stars_config", std::move(starRows)}};
}

// Each wave becomes a triple of formation, monster ids and levels, with one level for each id. Two
// waves {a, b} and {c} at level 2 give the id lists [a, b] and [c] with the level lists [2, 2] and
// [2]. All waves share the one formation, which lists three positions, so the sample waves hold at
// most three enemies.
std::shared_ptr<StageEnemyInfo> Waves(const std::vector<std::vector<std::string>>& waves, int32_t level) {
    BattleJson text = BattleJson::array();
    for (const auto& ids : waves)
        text.push_back(BattleJson::array({kFormation, ids, std::vector<int32_t>(ids.size(), level)}));
    return std::make_shared<StageEnemyInfo>(text);
}

// The order matters: the monsters line up with the formation's positions, whose spacing is chosen
// for a normal, an elite and a boss from left to right.
std::shared_ptr<StageEnemyInfo> OneWave() { return Waves({{kNormalMonster, kEliteMonster, kBossMonster}}); }

std::shared_ptr<StageEnemyInfo> ThreeWaves() {
    return Waves({{kNormalMonster, kNormalMonster}, {kEliteMonster, kNormalMonster}, {kBossMonster}});
}

// Fills only the fixture's own members. Nothing reaches the static records before Load, so a test
// can still replace a row or change a setting after construction.
BattleFixture::BattleFixture() {
    // Comes first, so that the assignments below win over the basic values.
    SetBasicBattleSettings(Settings);
    // Half-columns an enemy covers by its type.
    Settings.EnemyWidths = {{GdsEnumMonsterType::Normal, 2},    {GdsEnumMonsterType::Rare, 3},
                            {GdsEnumMonsterType::Boss, 4},      {GdsEnumMonsterType::BigBoss, 4},
                            {GdsEnumMonsterType::Titan, 6},     {GdsEnumMonsterType::RareTitan, 6},
                            {GdsEnumMonsterType::BattleHero, 2}};
    Settings.PowerRatio = {{-100000, 100}};
    // The pawn attack multiplies the heroes' attack by min(ComboMax, 1 + (combo - 1) / 10); without a cap it
    // would be 0 and every pawn would deal the formula's floor of 1.
    Settings.ComboMax = 2;
    // Every colour beats the next one in the cycle and yields to the one before; pawn attacks of any colour look
    // their restraint up.
    const std::vector<ElementEnum> cycle{ElementEnum::Red, ElementEnum::Green, ElementEnum::Yellow, ElementEnum::Blue,
                                         ElementEnum::Purple};
    // Red, at index 0, beats Green at index 1 and yields to Purple at index (0 + 5 - 1) % 5 = 4.
    // Adding the size before subtracting keeps the unsigned index from wrapping below zero.
    for (size_t i = 0; i < cycle.size(); ++i) {
        Settings.ColorCounter.insert_or_assign(
            cycle[i], std::make_shared<StrongWeakPair>(cycle[(i + 1) % cycle.size()],
                                                       cycle[(i + cycle.size() - 1) % cycle.size()]));
    }

    // Power = attack + defence + health + skill level; the troop's power is its star's base plus its level.
    Hero.Power = OrderedMap<int32_t, std::shared_ptr<PowerItem>>{};
    // By the formulas below, a hero of level 1 in the first ascension has 110 attack, 51 defence
    // and 1100 health, so with skill level 1 the power comes to 1262.
    Hero.Power->insert_or_assign(3, std::make_shared<PowerItem>("1*attack+1*defence+1*health+1*skill_level+0"));
    Hero.Power->insert_or_assign(1, std::make_shared<PowerItem>("1*attack+1*defence+1*health+1*skill_level+0"));
    Hero.MaxAscension = Gds::StringIntMap{{"3", 5}};
    Troop._power = {{3, 100}};

    // Stats by ascension (1-based) from the level: attack, defence, health, accuracy, dodge.
    Add("HeroAttributes",
        BattleJson{{"id", "attr_hero"},
                   {"name", "attr_hero"},
                   {"attr_formulas",
                    BattleJson::array(
                        {BattleJson::array({"100 + level * 10", "50 + level", "1000 + level * 100", "10000", "0"}),
                         BattleJson::array({"200 + level * 10", "60 + level", "2000 + level * 100", "10000", "0"})})}});
    // One ascension and only the first three stats: level 1 gives 85 attack, 41 defence and 850
    // health.
    Add("HeroAttributes",
        BattleJson{{"id", "attr_monster"},
                   {"name", "attr_monster"},
                   {"attr_formulas",
                    BattleJson::array({BattleJson::array({"80 + level * 5", "40 + level", "800 + level * 50"})})}});
    Add("TroopAttributes", BattleJson{{"id", "troop_attr"},
                                      {"name", ""},
                                      {"attr", BattleJson{{"attack", BattleJson::array({0, 10, 20, 30, 40, 50})}}},
                                      {"attr_show", BattleJson::object()}});
    Add("ManaSetting",
        BattleJson{{"id", kManaSetting}, {"name", ""}, {"mana_attack", 4}, {"mana_hurt", 2}, {"mana_each_turn", 1}});

    Add("Hero", HeroRow(kRedHero, ElementEnum::Red));
    Add("Hero", HeroRow(kBlueHero, ElementEnum::Blue));
    Add("Troop", TroopRow(kRedTroop, ElementEnum::Red));
    Add("Troop", TroopRow(kBlueTroop, ElementEnum::Blue));
    // Closes the references of the hero rows: each hero's skill id gets a skill, and that skill an
    // attack effect of its own, so a test can replace one hero's effect without touching the
    // other's.
    for (const char* hero : {kRedHero, kBlueHero}) {
        const std::string effect = std::string("effect_") + hero;
        Add("SkillEffectItem", AttributeEffectRow(effect, "attack", "10"));
        Add("Skill", SkillRow(std::string("skill_") + hero, {effect}));
    }

    // The chain runs from the item to its skill and on to the effect, and each row is found by the
    // id that the one before it names.
    Add("SkillEffectItem", AttributeEffectRow("effect_item_heal", "health", "100"));
    Add("Skill", SkillRow("skill_item_heal", {"effect_item_heal"}));
    Add("Item", ItemRow(kItem, "skill_item_heal"));

    Add("Monster", MonsterRow(kNormalMonster, ElementEnum::Green, 1));
    Add("Monster", MonsterRow(kEliteMonster, ElementEnum::Yellow, 2));
    Add("Monster", MonsterRow(kBossMonster, ElementEnum::Purple, 3));

    // Positions in half-columns (board column c is 2c and 2c + 1): the normal, elite and boss of the one wave
    // cover the columns 0-1, 2-3 and 4-6, so every pawn has a target.
    const int32_t positionX[] = {2, 6, 11};
    for (int32_t i = 0; i < 3; ++i) {
        const std::string id = "pos_" + std::to_string(i);
        Add("FormationPos", BattleJson{{"id", id}, {"name", ""}, {"x", positionX[i]}, {"y", 0}});
    }
    // pos_list refers to the position rows added just above, and pos_dic gives each position its
    // direct neighbours, so the middle one has two and the outer ones have one.
    Add("EnemyFormation", BattleJson{{"id", kFormation},
                                     {"name", kFormation},
                                     {"pos_list", BattleJson::array({"pos_0", "pos_1", "pos_2"})},
                                     {"pos_dic", BattleJson{{"pos_0", BattleJson::array({"pos_1"})},
                                                            {"pos_1", BattleJson::array({"pos_0", "pos_2"})},
                                                            {"pos_2", BattleJson::array({"pos_1"})}}}});

    // The forge and the training camp, whose plan lists the load derives.
    Add("Building", BuildingRowWithCraftItems("8", std::vector<std::vector<std::string>>(21)));
    Add("Building", BuildingRowWithCraftItems("9", std::vector<std::vector<std::string>>(28)));

    // The stage refers to the mode row that follows. The order of the two does not matter, since
    // both only wait in the tables until Load.
    Add("Stage", ModeStageRow(kStage, kMode));
    // Stage clear, at most one hero dead, no revive.
    Add("StageModesData", StageModeRow(kMode, {{0, 0}, {1, 1}, {3, 0}}));
}

// The battle goes first and the loader after it, so that no running battle outlasts the loader
// behind its records. The settings pointer is cleared only while it still points at this fixture,
// because a fixture loaded later may have put its own there.
BattleFixture::~BattleFixture() {
    Reset();
    loader.reset();
    if (GdsManager::_gdsSetting == &setting) GdsManager::_gdsSetting = nullptr;
}

// Rows are keyed by their id, so adding a row with an id already present replaces it, which is how
// a test alters a sample record. A row without an id, or with one that is not text, throws.
void BattleFixture::Add(const std::string& table, const BattleJson& row) {
    tables[table][row.at("id").get<std::string>()] = row;
}

// May be called again after further changes: it drops the running battle and the previous loader,
// then loads all the rows collected so far. A battle has to be installed anew afterwards.
void BattleFixture::Load() {
    Reset();
    loader.reset();
    for (const auto& [name, rows] : tables) fetchers.SetJson(name, rows.dump());
    loader = std::make_unique<GameDataLoader>(fetchers);
    loader->Load(GameDataMode::Json);
    // An unfinished load and a load with errors are separate cases, and both throw, so a bad row
    // shows up here and not as odd behaviour in a later fight.
    if (!loader->Completed()) throw std::runtime_error("the battle tables did not finish loading");
    if (const std::string error = GdsManager::LoadErrorText(); !error.empty()) throw std::runtime_error(error);
    // The settings are copied, so a later change to Settings, Hero or Troop does not reach the
    // game before the next Load.
    setting.BattleSetting = std::make_shared<BattleSetting>(Settings);
    setting.Hero = std::make_shared<Gds::Hero>(Hero);
    setting.Troop = std::make_shared<Gds::Troop>(Troop);
    // The static pointer refers to a member of this fixture, which must therefore stay alive and
    // in place while a battle uses the settings.
    GdsManager::_gdsSetting = &setting;
    // Registered after the Reset above, which resets the static fields of PawnBoardRecords. The
    // lookup reads the current setting on each call and captures the fixture itself, so it must
    // not be called once the fixture is gone.
    PawnBoardRecords::SetBoardStrategyLookup([this] { return setting.BattleSetting->BoardStrategy.get(); });
}

std::shared_ptr<HeroInfo> BattleFixture::HeroSlot(const std::string& id, int32_t level) {
    return std::make_shared<HeroInfo>(id, 1, level, 1, 0, std::nullopt, -1, "");
}

std::shared_ptr<TroopInfo> BattleFixture::TroopSlot(const std::string& id, int32_t level) {
    return std::make_shared<TroopInfo>(id, level);
}

// Only builds the parameters, so a test can change any of them before handing them to Install.
// Without waves, the battle gets the single sample wave.
GateInitCommand::GateInitCommandParam BattleFixture::Param(int32_t seed, std::shared_ptr<StageEnemyInfo> waves) {
    GateInitCommand::GateInitCommandParam param;
    param.Seed = seed;
    param.StageId = kStage;
    param.ModesDataId = kMode;
    param.BattleViewId = kBattleView;
    param.FightType = FightType::Pve;
    param.StartFightTime = 1.5f;
    // Five places, of which the first two are filled and null marks an empty one. The troops below
    // use the same places, so the red hero stands with the red troop and the blue with the blue.
    param.HeroInfoList = {HeroSlot(kRedHero), HeroSlot(kBlueHero), nullptr, nullptr, nullptr};
    param.TroopInfoList = {TroopSlot(kRedTroop), TroopSlot(kBlueTroop), nullptr, nullptr, nullptr};
    param.ItemInfoList = {nullptr, nullptr, nullptr, nullptr};
    param.EnemyInfo = waves ? std::move(waves) : OneWave();
    return param;
}

// Runs the set-up as a command through BattleState, as a swap is run, and needs a Load before it.
// A refusal is reported in response and does not throw, which suits tests of refused set-ups; the
// command is returned in either case.
std::shared_ptr<GateInitCommand> BattleFixture::Install(GateInitCommand::GateInitCommandParam param,
                                                        BattleEventResponseEnum& response) {
    auto setup = std::make_shared<GateInitCommand>(std::move(param));
    response = BattleState::UpdateState(setup.get());
    return setup;
}

// For tests that need a running battle: anything but Success throws, so the caller never continues
// on a battle that was not set up.
std::shared_ptr<GateInitCommand> BattleFixture::Install(GateInitCommand::GateInitCommandParam param) {
    BattleEventResponseEnum response{};
    auto setup = Install(std::move(param), response);
    if (response != BattleEventResponseEnum::Success) {
        throw std::runtime_error("the battle set-up was refused with code " +
                                 std::to_string(static_cast<int32_t>(response)));
    }
    return setup;
}

// Tries each neighbouring pair once, in index order and with the right neighbour before the one
// below; pairs to the left and above were tried from the other cell. The check looks at the board
// as a whole and not at the swapped cells, so the result is meaningful only on a board that holds
// no line yet.
std::optional<std::pair<int32_t, int32_t>> BattleFixture::FirstLineSwap() {
    PawnsData& board = AbstractBattleCommand::PawnsData();
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
        const Coordinate c = PawnsData::GetCoordinateFromIndex(i);
        std::vector<int32_t> others;
        // In the last column i + 1 would be the first cell of the next row, which is no neighbour.
        if (c.X + 1 < PawnsData::Width) others.push_back(i + 1);
        if (c.Y + 1 < PawnsData::Height) others.push_back(i + PawnsData::Width);
        for (int32_t j : others) {
            board.Exchange(i, j);
            const bool line = board.CanBeEliminated();
            // Swapped back before the result is used, so the board is unchanged whether a pair is
            // found or not.
            board.Exchange(i, j);
            if (line) return std::make_pair(i, j);
        }
    }
    return std::nullopt;
}

// Asks an exchange command for its verdict without running it, so the board stays as it is. The
// edge check comes first and keeps pairs that wrap into the next row from being asked about. A
// swap refused for another reason does not count, and -1 means that no cell qualifies.
int32_t BattleFixture::FirstRefusedRightSwap() {
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i)
        if (i % PawnsData::Width + 1 < PawnsData::Width &&
            PawnsExchangeCommand(i, i + 1).GetNotAutoEventResponseEnum() ==
                BattleEventResponseEnum::ExchangeNotCombines)
            return i;
    return -1;
}

// Stops at maxSwaps or as soon as the fight is decided, so the result can be smaller than asked:
// with a limit of 10 and a fight decided by the fourth swap it returns 4. The pairs are appended
// to swaps, when given, without clearing it first.
int32_t BattleFixture::PlayLineSwaps(int32_t maxSwaps, std::vector<std::pair<int32_t, int32_t>>* swaps) {
    int32_t made = 0;
    while (made < maxSwaps && !Fight().GetUserWin().has_value()) {
        const auto swap = FirstLineSwap();
        // Having no swap is treated as an error and not as an end of the fight, so a caller can
        // rely on a short count meaning a decided fight.
        if (!swap) throw std::runtime_error("a stable board offers no swap");
        PawnsExchangeCommand command(swap->first, swap->second);
        const BattleEventResponseEnum response = BattleState::UpdateState(&command);
        if (response != BattleEventResponseEnum::Success) {
            throw std::runtime_error("the swap " + std::to_string(swap->first) + "-" + std::to_string(swap->second) +
                                     " was refused with code " + std::to_string(static_cast<int32_t>(response)));
        }
        if (swaps) swaps->push_back(*swap);
        ++made;
    }
    return made;
}

// Writes each cell as pawn type and element in numbers, such as "0:1", or "-" for an empty one, in
// index order. Two boards can then be compared as plain lists of text.
std::vector<std::string> BattleFixture::BoardCells() {
    std::vector<std::string> cells;
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
        const auto& pawn = AbstractBattleCommand::PawnsData().GetBattleElement(i);
        cells.push_back(pawn ? std::to_string(static_cast<int32_t>(pawn->GdsEnumPawnType)) + ":" +
                                   std::to_string(static_cast<int32_t>(pawn->ElementEnum))
                             : "-");
    }
    return cells;
}

// Both references lead into the static battle state. Reset, and with it Load, puts a new
// BattleData in place, so fetch them again afterwards and do not keep them.
BattleData& BattleFixture::Battle() { return AbstractBattleCommand::BattleData(); }
FightData& BattleFixture::Fight() { return AbstractBattleCommand::FightData(); }

// Clears the battle side only: the collected rows, the loaded records and the settings stay, so a
// new battle can be installed without another Load, provided it does not need the board strategy
// lookup that Load registers.
void BattleFixture::Reset() {
    Attacker::ResetStaticFields();
    BattleSkill::ResetStaticFields();
    PawnBoardRecords::ResetStaticFields();
    AbstractBattleCommand::ResetStaticFields();
    // Comes after the reset of AbstractBattleCommand's static fields, so that the fresh, empty
    // battle is what remains in place for the next Install.
    AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
}

}  // namespace testsupport
