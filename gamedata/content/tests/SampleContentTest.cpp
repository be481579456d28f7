// The sample design data under content/sample: it compiles, loads in binary mode as it loads in JSON mode, and
// holds together the way a battle needs it (every reference resolves).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gamedata/board/GdsPawnChangeRule.h"
#include "gamedata/board/GdsPawnParameter.h"
#include "gamedata/content/ContentCompiler.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsMinion.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillItemData.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "gamedata/units/GdsEnemyFormation.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsHeroAttributes.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsMonster.h"
#include "gamedata/units/GdsTroop.h"
// (the records come before the table writer that writes them)
#include "gamedata/readers/TableWriter.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/SampleContent.h"
#include "testsupport/TableFetchers.h"
#include "testsupport/TestData.h"

namespace {

// Relative to the source root. Fetch joins it to SourceDir() for the JSON rows, and the last test
// passes it to ReadTestFile as it stands.
const std::filesystem::path kSample = "content/sample";

// The sample tables, compiled once per process.
class SampleContentTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The list is emptied first so that a repeated
    // run in the same process does not hold each name twice, and sorted because a directory
    // iterator gives its entries in no set order.
    static void SetUpTestSuite() {
        tables.clear();
        // Table names come from the compiled files: Hero.bytes gives "Hero". Files with another
        // extension are passed over.
        for (const auto& entry : std::filesystem::directory_iterator(testsupport::CompiledSampleContent()))
            if (entry.path().extension() == ".bytes") tables.push_back(entry.path().stem().string());
        std::sort(tables.begin(), tables.end());
    }

    // Hands the fetchers one source per table, as JSON rows or as compiled bytes. Both modes walk
    // the same name list, so the two loads cover the same tables and can be compared.
    static void Fetch(testsupport::TableFetchers& fetchers, testsupport::GameDataMode mode) {
        // The source rows are gathered in JSON mode alone; binary mode leaves the map empty and
        // does not look into it.
        const std::map<std::string, std::string> rows =
            mode == testsupport::GameDataMode::Json ? content::TableRowsOf(testsupport::SourceDir() / kSample) : std::map<std::string, std::string>{};
        // In JSON mode rows.at throws when a compiled table has no source rows, so a leftover
        // .bytes file ends the test here instead of loading as an empty table.
        for (const auto& table : tables) {
            if (mode == testsupport::GameDataMode::Json)
                fetchers.SetJson(table, rows.at(table));
            else
                fetchers.SetBinary(table, testsupport::ReadTestBytes(testsupport::CompiledSampleContent() / (table + ".bytes")));
        }
    }

    // Filled by SetUpTestSuite and then read by Fetch and the first test. It holds bare names
    // without extension, which serve as fetcher keys and, with ".bytes" added, as file names.
    static inline std::vector<std::string> tables;
};

// Every record of a table in its table form, in id order.
template <class T>
std::vector<std::vector<uint8_t>> Forms(const std::unique_ptr<GdsDataDictionary<T>>& table) {
    // Records are compared through their written bytes, so no record type needs an equality
    // operator. Each record gets its own writer and its own byte vector, which keeps a difference
    // within one record from shifting the ones after it.
    std::vector<std::vector<uint8_t>> forms;
    for (const auto& id : table->Keys()) forms.push_back(TableWriter().Write(table->Item(id)).Take());
    return forms;
}

// The table forms of the tables the battle reads.
std::vector<std::vector<std::vector<uint8_t>>> BattleTableForms() {
    // The order here is the number printed when a comparison fails: "table 0" is the settings,
    // "table 4" the skill effects and "table 12" the buildings. A table added in the middle
    // renumbers those behind it.
    return {Forms(GdsManager::IdSettingDictionary),
            Forms(GdsManager::IdHeroDictionary),
            Forms(GdsManager::IdMonsterDictionary),
            Forms(GdsManager::IdSkillDictionary),
            Forms(GdsManager::SkillEffects),
            Forms(GdsManager::IdBattleBuffDictionary),
            Forms(GdsManager::IdStageDictionary),
            Forms(GdsManager::IdStageModesDataDictionary),
            Forms(GdsManager::IdBattleViewDictionary),
            Forms(GdsManager::IdEnemyFormationDictionary),
            Forms(GdsManager::IdHeroAttributesDictionary),
            Forms(GdsManager::IdPawnBoardDictionary),
            Forms(GdsManager::IdBuildingDictionary)};
}

}  // namespace

// Loads the sample twice, from JSON and then from the compiled bytes, and compares what GdsManager
// holds after each load. Its dictionaries are static, so the forms of the first pass have to be
// taken before the second load begins.
TEST_F(SampleContentTest, CompilesAndLoadsInBinaryModeAsInJsonMode) {
    // Fetch walks the compiled names and so would not notice a table that is absent. Naming the
    // tables here catches that, and EXPECT lets one run report each missing name.
    for (const char* table :
         {"Setting",        "Hero",       "Troop",          "Monster",         "Skill",       "SkillEffectItem",
          "BattleBuff",     "Minion",     "HeroAttributes", "TroopAttributes", "ManaSetting", "FormationPos",
          "EnemyFormation", "BattleView", "Stage",          "StageModesData",  "PawnBoard",   "PawnParameter",
          "PawnChangeRule", "Item",       "Building"}) {
        EXPECT_NE(std::find(tables.begin(), tables.end(), table), tables.end()) << table;
    }

    // Indexed by table, then by record, then by byte.
    std::vector<std::vector<std::vector<uint8_t>>> fromJson, fromBinary;
    for (auto mode : {testsupport::GameDataMode::Json, testsupport::GameDataMode::Binary}) {
        testsupport::TableFetchers fetchers;
        Fetch(fetchers, mode);
        testsupport::GameDataLoader loader(fetchers);
        loader.Load(mode);
        // The ASSERT lines leave the test at once, since the checks after them dereference the
        // settings and the forms are read from the loaded dictionaries.
        ASSERT_TRUE(loader.Completed());
        EXPECT_EQ(GdsManager::LoadErrorText(), "");
        ASSERT_NE(GdsManager::GdsSetting(), nullptr);
        ASSERT_NE(GdsManager::GdsSetting()->BattleSetting, nullptr);
        EXPECT_NE(GdsManager::GdsSetting()->BattleSetting->BoardStrategy, nullptr);
        (mode == testsupport::GameDataMode::Json ? fromJson : fromBinary) = BattleTableForms();
    }
    // The loop below indexes both lists by the same number, so their lengths have to agree first.
    ASSERT_EQ(fromBinary.size(), fromJson.size());
    for (size_t table = 0; table < fromJson.size(); ++table) {
        // Two empty tables would compare equal, so a table that loaded nothing in both modes would
        // pass without this line.
        EXPECT_FALSE(fromJson[table].empty()) << "table " << table;
        EXPECT_EQ(fromBinary[table], fromJson[table]) << "table " << table;
    }
}

// The references a battle follows, each checked over the whole set; every problem is named.
TEST_F(SampleContentTest, EveryReferenceTheBattleFollowsResolves) {
    // One load serves all the checks below. They read the GdsManager dictionaries and change
    // nothing, so their order does not matter.
    testsupport::TableFetchers fetchers;
    Fetch(fetchers, testsupport::GameDataMode::Binary);
    testsupport::GameDataLoader loader(fetchers);
    loader.Load(testsupport::GameDataMode::Binary);
    // Stops here on a load error, because the checks would otherwise follow references through
    // tables that may be incomplete.
    ASSERT_EQ(GdsManager::LoadErrorText(), "");

    using Problems = std::vector<std::string>;
    // Notes a problem and carries on, where an ASSERT would stop at the first one. A check that
    // goes on to use the thing it asked for still needs its own guard.
    auto need = [](Problems& problems, bool ok, const std::string& what) {
        if (!ok) problems.push_back(what);
    };
    auto skillResolves = [&](Problems& p, const std::string& owner, const std::string& id) {
        need(p, GdsManager::IdSkillDictionary->ContainsKey(id), owner + " -> skill " + id);
    };
    // A titled group of reference checks. The functions capture the helpers above by reference,
    // which holds because they are run before this test body returns.
    struct Check {
        const char* name;
        std::function<void(Problems&)> run;
    };
    const Check checks[] = {
        {"four heroes of four elements",
         [&](Problems& p) {
             // A set, so heroes sharing an element count once: four heroes over three elements
             // pass the first test below and fail the second.
             std::set<ElementEnum> elements;
             for (const auto& id : GdsManager::IdHeroDictionary->Keys())
                 elements.insert(GdsManager::IdHeroDictionary->Item(id)->Element);
             need(p, GdsManager::IdHeroDictionary->Count() >= 4, "fewer than four heroes");
             // One hero without an element is enough to fail, however many others there are: three
             // real elements plus None make a set of four, yet are still refused.
             need(p, elements.size() >= 4 && !elements.contains(ElementEnum::None), "fewer than four elements");
         }},
        {"heroes and monsters: skill, attributes, mana setting",
         [&](Problems& p) {
             // Shared by heroes and monsters, which both take their attributes from the hero
             // attributes table. A hero must name a skill, so an empty id is looked up and
             // reported; a monster may leave it empty, but a skill it does name has to exist.
             auto fighter = [&](const GdsAbstractFighter& f, bool skillNeeded) {
                 if (skillNeeded || !f.ActiveSkill.empty()) skillResolves(p, f.Id, f.ActiveSkill);
                 need(p, GdsManager::IdHeroAttributesDictionary->ContainsKey(f.Attributes),
                      f.Id + " -> attributes " + f.Attributes);
                 need(p, GdsManager::IdManaSettingDictionary->ContainsKey(f.ManaSetting),
                      f.Id + " -> mana setting " + f.ManaSetting);
             };
             for (const auto& id : GdsManager::IdHeroDictionary->Keys())
                 fighter(*GdsManager::IdHeroDictionary->Item(id), true);
             for (const auto& id : GdsManager::IdMonsterDictionary->Keys())
                 fighter(*GdsManager::IdMonsterDictionary->Item(id), false);
         }},
        {"a troop of each hero's element, with its attributes",
         [&](Problems& p) {
             // Troop elements are gathered over the whole table before any hero is looked at, so
             // the order of the troop rows has no effect on the result.
             std::set<ElementEnum> troopElements;
             for (const auto& id : GdsManager::IdTroopDictionary->Keys()) {
                 const GdsTroop& troop = *GdsManager::IdTroopDictionary->Item(id);
                 troopElements.insert(troop.Element);
                 need(p, GdsManager::IdTroopAttributesDictionary->ContainsKey(troop.Attributes),
                      id + " -> troop attributes " + troop.Attributes);
             }
             for (const auto& id : GdsManager::IdHeroDictionary->Keys())
                 need(p, troopElements.contains(GdsManager::IdHeroDictionary->Item(id)->Element), id + " has no troop");
         }},
        {"skills: effects, buffs, minions",
         [&](Problems& p) {
             // Used for skills and for buffs, since both list effect ids; the owner's id leads the
             // message so the row at fault can be found.
             auto effectResolves = [&](const std::string& owner, const std::string& id) {
                 need(p, GdsManager::SkillEffects->ContainsKey(id), owner + " -> effect " + id);
             };
             for (const auto& id : GdsManager::IdSkillDictionary->Keys()) {
                 const GdsSkill& skill = *GdsManager::IdSkillDictionary->Item(id);
                 need(p, skill.SubSkills && !skill.SubSkills->empty(), id + " has no sub-skill");
                 // A missing list has just been reported. Going on to the next skill avoids
                 // dereferencing it in the loop below.
                 if (!skill.SubSkills) continue;
                 // An effect list that is not set counts as an empty one, so a sub-skill without
                 // effects is accepted.
                 for (const auto& sub : *skill.SubSkills)
                     for (const auto& effect : sub->_skillEffectItemIds.value_or(std::vector<std::string>{}))
                         effectResolves(id, effect);
             }
             for (const auto& id : GdsManager::SkillEffects->Keys()) {
                 // What an effect refers to depends on the type of its data. An effect without
                 // data gives a null pointer, both casts then give null, and the effect is passed
                 // over.
                 const auto* data = GdsManager::SkillEffects->Item(id)->EffectItemData.get();
                 if (const auto* add = dynamic_cast<const GdsSkillItemDataAddBuff*>(data))
                     for (const auto& buff : add->BuffIds)
                         need(p, GdsManager::IdBattleBuffDictionary->ContainsKey(buff), id + " -> buff " + buff);
                 if (const auto* summon = dynamic_cast<const GdsSkillItemDataSummon*>(data))
                     need(p, GdsManager::IdMinionDict->ContainsKey(summon->MinionId),
                          id + " -> minion " + summon->MinionId);
             }
             // Buffs lead back to effects, so a chain such as skill, effect, buff, effect is
             // covered link by link, with no need to walk it from its start.
             for (const auto& id : GdsManager::IdBattleBuffDictionary->Keys()) {
                 const GdsBattleBuff& buff = *GdsManager::IdBattleBuffDictionary->Item(id);
                 for (const auto& effect : buff._skillEffectItemIds.value_or(std::vector<std::string>{}))
                     effectResolves(id, effect);
             }
         }},
        {"one skill of each kind: damage, heal, buff, summon",
         [&](Problems& p) {
             // Kinds are gathered from the effect rows, and one effect of a kind is enough.
             // Effects without data add nothing.
             std::set<SkillEffectItemType> kinds;
             for (const auto& id : GdsManager::SkillEffects->Keys()) {
                 const auto& data = GdsManager::SkillEffects->Item(id)->EffectItemData;
                 if (data) kinds.insert(data->Type);
             }
             // The message gives the kind as the number of its enum value.
             for (auto kind : {SkillEffectItemType::NormalAttack, SkillEffectItemType::HealHp,
                               SkillEffectItemType::AddBuff, SkillEffectItemType::Summon})
                 need(p, kinds.contains(kind), "no effect of kind " + std::to_string(static_cast<int32_t>(kind)));
         }},
        {"monsters: three at least, a boss among them",
         [&](Problems& p) {
             // Stays true once a boss has been met, wherever it stands in the table. With an empty
             // table it remains false and both lines below report.
             bool boss = false;
             for (const auto& id : GdsManager::IdMonsterDictionary->Keys())
                 boss = boss || GdsManager::IdMonsterDictionary->Item(id)->Type == GdsEnumMonsterType::Boss;
             need(p, GdsManager::IdMonsterDictionary->Count() >= 3, "fewer than three monsters");
             need(p, boss, "no boss");
         }},
        {"battle views: monsters, formations and their positions",
         [&](Problems& p) {
             auto monster = [&](const std::string& owner, const std::string& id) {
                 need(p, GdsManager::IdMonsterDictionary->ContainsKey(id), owner + " -> monster " + id);
             };
             // Checks one wave of a battle view: its formation, the positions of that formation,
             // and the monsters set on them. Ordinary waves and the boss wave both go through it.
             auto formation = [&](const std::string& owner, const StageFormation& wave) {
                 const auto& formations = GdsManager::IdEnemyFormationDictionary;
                 // Returns early because the rest reads the formation record, which does not exist
                 // in this case.
                 if (!formations->ContainsKey(wave.Formation)) {
                     p.push_back(owner + " -> formation " + wave.Formation);
                     return;
                 }
                 const GdsEnemyFormation& record = *formations->Item(wave.Formation);
                 for (const auto& pos : record.PosList)
                     need(p, GdsManager::IdFormationPosDictionary->ContainsKey(pos), wave.Formation + " -> " + pos);
                 // A wave may leave its monster list empty; otherwise it needs one entry per
                 // position. With three positions, a list of three passes even if one entry is
                 // blank, while a list of two is reported.
                 need(p, wave.EnemyId.empty() || wave.EnemyId.size() == record.PosList.size(),
                      owner + ": the monsters of " + wave.Formation + " do not match its positions");
                 // A blank entry counts towards the length compared above but names no monster, so
                 // it is not looked up.
                 for (const auto& id : wave.EnemyId)
                     if (!id.empty()) monster(owner, id);
             };
             for (const auto& id : GdsManager::IdBattleViewDictionary->Keys()) {
                 const GdsBattleView& view = *GdsManager::IdBattleViewDictionary->Item(id);
                 // The boss wave is required even when the view has a single wave.
                 need(p, view.MaxWave >= 1 && view.BossWaveFormation != nullptr, id + " has no boss wave");
                 // With MaxWave 1 the boss wave is enough and the list may be empty. With MaxWave
                 // 3 at least one ordinary formation is needed, though not one for each wave.
                 need(p, view.MaxWave <= 1 || !view.Formation.empty(), id + " has no wave formation");
                 for (const auto& enemy : view.Enemies) monster(id, enemy->Monster);
                 for (const auto& boss : view.BossId) monster(id, boss);
                 for (const auto& wave : view.Formation) formation(id, *wave);
                 // A null boss wave was reported above, and this guard keeps it from being
                 // dereferenced.
                 if (view.BossWaveFormation) formation(id, *view.BossWaveFormation);
             }
         }},
        {"stages: two at least, battle view, modes, pawn change rules",
         [&](Problems& p) {
             need(p, GdsManager::IdStageDictionary->Count() >= 2, "fewer than two stages");
             for (const auto& id : GdsManager::IdStageDictionary->Keys()) {
                 const GdsStage& stage = *GdsManager::IdStageDictionary->Item(id);
                 need(p, GdsManager::IdBattleViewDictionary->ContainsKey(stage.BattleView),
                      id + " -> battle view " + stage.BattleView);
                 // Without this line a stage with no modes would pass, since the loop below would
                 // have nothing to look at. Pawn change rules are optional, so their list has no
                 // such test.
                 need(p, !stage.ModesData.empty(), id + " has no mode");
                 for (const auto& mode : stage.ModesData)
                     need(p, GdsManager::IdStageModesDataDictionary->ContainsKey(mode), id + " -> mode " + mode);
                 for (const auto& rule : stage.PawnChangeRules)
                     need(p, GdsManager::IdPawnChangeRuleDictionary->ContainsKey(rule), id + " -> rule " + rule);
             }
         }},
        // A multiplier the row leaves out reads as 0, which would field enemies without health or attack.
        {"stage modes: level ranges and enemy multipliers",
         [&](Problems& p) {
             for (const auto& id : GdsManager::IdStageModesDataDictionary->Keys()) {
                 const GdsStageModesData& mode = *GdsManager::IdStageModesDataDictionary->Item(id);
                 // The size is tested first, which keeps the two element reads within the list. A
                 // range of 3 to 5 passes, as does 4 to 4; 5 to 3 and 0 to 4 are reported.
                 for (const auto* range : {&mode.EnemyLevelRange, &mode.BossLevelRange})
                     need(p, range->size() == 2 && (*range)[0] >= 1 && (*range)[0] <= (*range)[1],
                          id + ": level range");
                 // Covers attack, defence and health for ordinary, elite and boss enemies. The
                 // message names the mode but not the multiplier, so look through all nine in that
                 // row.
                 for (int32_t multiplier :
                      {mode.MonsterExtraAtk, mode.MonsterExtraDef, mode.MonsterExtraHp, mode.EliteMonsterExtraAtk,
                       mode.EliteMonsterExtraDef, mode.EliteMonsterExtraHp, mode.BossExtraAtk, mode.BossExtraDef,
                       mode.BossExtraHp})
                     need(p, multiplier > 0, id + ": a multiplier of 0");
                 need(p, !mode.StarsConfigList.empty(), id + " has no star condition");
             }
         }},
        {"items and special pawns fire existing skills",
         [&](Problems& p) {
             // An empty table would leave the loop below with nothing to test, so at least one
             // item is asked for.
             need(p, GdsManager::IdItemDictionary->Count() >= 1, "no item");
             // A battle item fires its skill; a bag item (the lucky bag) has none.
             for (const auto& id : GdsManager::IdItemDictionary->Keys()) {
                 const auto& skill = GdsManager::IdItemDictionary->Item(id)->Skill;
                 if (!skill.empty()) skillResolves(p, id, skill);
             }
             // PawnExtraEffect holds a skill id here, and an empty one means that the pawn fires
             // no skill.
             for (const auto& id : GdsManager::IdPawnParameterDictionary->Keys()) {
                 const auto& skill = GdsManager::IdPawnParameterDictionary->Item(id)->PawnExtraEffect;
                 if (!skill.empty()) skillResolves(p, id, skill);
             }
         }},
    };
    // Each check starts with an empty list. Its problems are joined into one text and compared
    // with "", so a failure prints all of them under the check's title, and the remaining checks
    // still run.
    for (const Check& check : checks) {
        Problems problems;
        check.run(problems);
        std::string text;
        for (const auto& problem : problems) text += problem + "; ";
        EXPECT_EQ(text, "") << check.name;
    }
}

// A row that does not fit its record stops the compile, naming the table, the record and the key.
TEST_F(SampleContentTest, ASampleRowMissingARequiredKeyNamesTableRecordAndKey) {
    // The table's file name without extension, a record in that file, and the top-level key to
    // remove from it.
    struct Case {
        const char* table;
        const char* record;
        const char* key;
    };
    const Case cases[] = {
        {"Hero", "hero_ember", "active_skill"},
        {"Stage", "stage_meadow", "modes_data"},
        {"BattleView", "view_meadow", "boss_wave_formation"},
        {"StageModesData", "mode_meadow", "stars_config"},
        {"SkillEffectItem", "eff_tide_mend", "skill_effect_item"},
    };
    for (const Case& c : cases) {
        auto rows =
            nlohmann::ordered_json::parse(testsupport::ReadTestFile(kSample / (std::string(c.table) + ".json")));
        // Indexing a missing record would insert a null value, and erasing a key from null throws
        // a JSON type error. This stops first and names the record that was renamed or removed
        // from the sample.
        ASSERT_TRUE(rows.contains(c.record)) << c.record;
        rows[c.record].erase(c.key);
        // Stays in place if the compile succeeds, so the prefix comparison below fails and prints
        // "no error". Exceptions other than ContentError are not caught and fail the test by
        // themselves.
        std::string error = "no error";
        try {
            content::CompileTable(c.table, rows.dump());
        } catch (const content::ContentError& e) {
            error = e.what();
        }
        // For the first case the message has to begin with "table Hero, record hero_ember: ".
        const std::string prefix = std::string("table ") + c.table + ", record " + c.record + ": ";
        EXPECT_EQ(error.substr(0, prefix.size()), prefix) << error;
        // This searches the whole message, prefix included. None of the five keys occurs in its
        // own prefix, so a match comes from the text behind it; a new case should keep to that.
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
    }
}
