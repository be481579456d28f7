#pragma once
// The design data of a whole battle as JSON rows loaded into the store, for tests and benchmarks alike: battle
// and global settings (a combo cap of 2 and a five-colour restraint cycle), two heroes (Red and Blue) with troops
// of their elements and a normal skill each, three monsters (normal, elite, boss), mana settings, a three-slot
// enemy formation whose default wave covers every board column, a stage with a stage mode of three star
// conditions, and enemy waves of one or three waves. Callers change or add rows (Add, Settings, Hero, Troop)
// before Load, then build a set-up (Param) and install the battle (Install).
//
//   testsupport::BattleFixture fixture;
//   fixture.Add("Monster", testsupport::MonsterRow("mon_x", ElementEnum::Green, 1));
//   fixture.Load();
//   auto setup = fixture.Install(fixture.Param(12345));

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/model/commands/BattleEventResponseEnum.h"
#include "battle/model/commands/GateInitCommand.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/skills/SkillEnums.h"
#include "net/records/StageEnemyInfo.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

class BattleData;
class FightData;

namespace testsupport {

using BattleJson = nlohmann::ordered_json;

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

std::string ElementText(ElementEnum element);

// A hero of star 3 with the attribute formulas "attr_hero", the mana setting and the skill "skill_<id>".
BattleJson HeroRow(const std::string& id, ElementEnum element);
// A monster of the given type (GdsEnumMonsterType number) with the attribute formulas "attr_monster".
BattleJson MonsterRow(const std::string& id, ElementEnum element, int32_t type);
BattleJson TroopRow(const std::string& id, ElementEnum element);
// The equipment settings record (table "EquipmentSetting"), whose equipment system opens at the player level
// given; 0 opens it for everyone.
BattleJson EquipmentSettingRow(int32_t unlockLevel);
// A skill of one sub-skill (weight 100) with the given effects.
BattleJson SkillRow(const std::string& id, const std::vector<std::string>& effects);
// An effect that adds value to the attribute of its targets.
BattleJson AttributeEffectRow(const std::string& id, const std::string& attribute, const std::string& value,
                              SkillEffectObject target = SkillEffectObject::Target);
// A buff of the given turns whose effects are the effect ids.
BattleJson BuffRow(const std::string& id, const std::vector<std::string>& effects, int32_t turns = 2);
// A stage of one mode; its stage skills and lord skills are lists of {"stage_skill", "turns", ...} objects.
BattleJson ModeStageRow(const std::string& id, const std::string& mode, BattleJson stageSkills = BattleJson::array(),
                        BattleJson lordSkills = BattleJson::array());
// Star conditions as [condition number, variable] pairs; the enemy multipliers leave stats unchanged.
BattleJson StageModeRow(const std::string& id, const std::vector<std::pair<int32_t, int32_t>>& stars);

// Waves as [formation id, monster ids, levels] in the formation form_3.
std::shared_ptr<StageEnemyInfo> Waves(const std::vector<std::vector<std::string>>& waves, int32_t level = 1);
// One wave of the three monsters (normal, elite, boss).
std::shared_ptr<StageEnemyInfo> OneWave();
// Two normals; an elite and a normal; the boss.
std::shared_ptr<StageEnemyInfo> ThreeWaves();

class BattleFixture {
public:
    BattleFixture();
    ~BattleFixture();
    BattleFixture(const BattleFixture&) = delete;
    BattleFixture& operator=(const BattleFixture&) = delete;

    // Adds a row to a table (its "id" is the key), replacing a row of the same id.
    void Add(const std::string& table, const BattleJson& row);

    // Loads the tables into the store and stands in the global settings record; the running battle is an empty
    // one. The board strategy of the battle settings is the one the strategy generators read. Throws
    // std::runtime_error with the load's error text when the tables do not load.
    void Load();

    // A Pve set-up of stage_1 / mode_1: the Red hero with its troop in slot 1, the Blue hero with its troop in
    // slot 2, the other slots and every item slot empty; one wave unless waves are given.
    static GateInitCommand::GateInitCommandParam Param(int32_t seed, std::shared_ptr<StageEnemyInfo> waves = nullptr);
    static std::shared_ptr<HeroInfo> HeroSlot(const std::string& id, int32_t level = 10);
    static std::shared_ptr<TroopInfo> TroopSlot(const std::string& id, int32_t level = 2);

    // Constructs the set-up (which installs the new battle) and runs it through the driver; the driver's answer
    // goes to response.
    static std::shared_ptr<GateInitCommand> Install(GateInitCommand::GateInitCommandParam param,
                                                    BattleEventResponseEnum& response);
    // The same, throwing std::runtime_error unless the driver answers Success.
    static std::shared_ptr<GateInitCommand> Install(GateInitCommand::GateInitCommandParam param);

    // The scripted player's swap on the running board: the first neighbouring pair of cells, in cell order (the
    // right neighbour before the one below), whose swap makes a line; none when no swap does.
    static std::optional<std::pair<int32_t, int32_t>> FirstLineSwap();
    // The first cell, in cell order, whose swap with its right neighbour the running model refuses as making
    // no line; -1 when there is none.
    static int32_t FirstRefusedRightSwap();

    // Plays FirstLineSwap swaps through the driver until the fight is decided or maxSwaps were made; appends
    // each swap to swaps when given and returns the count. Throws std::runtime_error when the board offers no
    // swap or the driver refuses one.
    static int32_t PlayLineSwaps(int32_t maxSwaps, std::vector<std::pair<int32_t, int32_t>>* swaps = nullptr);

    // The running board, one "type:colour" text per cell ("-" for an empty cell), for comparing two battles.
    static std::vector<std::string> BoardCells();

    static BattleData& Battle();
    static FightData& Fight();

    // Resets every static of the battle and leaves an empty battle running.
    static void Reset();

    BattleSetting Settings;
    Gds::Hero Hero;
    Gds::Troop Troop;
    GdsSetting setting;
    std::map<std::string, BattleJson> tables;
    TableFetchers fetchers;
    std::unique_ptr<GameDataLoader> loader;
};

}  // namespace testsupport
