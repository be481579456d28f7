// One skill cast with three effects on five enemies: sub-skill pick, target finding, conditions, hit tests,
// formula evaluation and attribute changes (time per cast).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/readers/SkillRecordLayouts.h"
// (the record layouts come before the table writer that uses them)
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleUnit.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsMonster.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/SettingRecords.h"
#include "testsupport/TableFetchers.h"

namespace {

using Json = nlohmann::ordered_json;

// Gives the benchmark a concrete unit: the skill level is fixed at 1 and the side is the flag
// passed at construction, so neither needs a record or a player behind it.
class BenchUnit final : public BattleUnit {
public:
    BenchUnit(std::string id, bool isHero, bool isEnemy)
        : BattleUnit(std::move(id), isHero, nullptr), _enemy(isEnemy) {}
    BenchUnit(const BenchUnit&) = default;
    int32_t SkillLevel() const override { return 1; }
    bool IsEnemy() const override { return _enemy; }
    // The defaulted copy constructor makes the clone, so it keeps both the concrete type and the
    // _enemy flag.
    std::shared_ptr<BattleUnit> CloneObject() const override { return std::make_shared<BenchUnit>(*this); }

private:
    bool _enemy;
};

// Turns one record into the id and bytes pair that SetRecords takes. The key is read from the
// record itself, so the table key and the id inside the bytes cannot differ.
template <class T>
std::pair<std::string, std::vector<uint8_t>> Record(const T& record) {
    TableWriter writer;
    writer.Write(record);
    return {record.Id, writer.Take()};
}

// Builds the JSON of one effect. The op text goes through std::stoi, so it must start with a
// decimal number or the call throws. The attribute gets the prefix "b-": "health" becomes
// "b-health". The condition is a formula on the target's health, so targets must be created with
// health above 0.
Json Effect(const std::string& id, const std::string& attr, const std::string& op, const std::string& value) {
    return Json{{"id", id},
                {"name", id},
                {"target_counts", "5"},  // every opponent
                {"target_condition", "0"},
                {"skill_effect_item", Json::array({"1", Json::array({std::stoi(op), "b-" + attr, value, "", "", 0})})},
                {"skill_check_condition", Json::parse(R"([["5", ["TargetCurrentHP > 0"]]])")},
                {"accuracy_correction", 0},
                {"visual_effect", ""},
                {"related_skill_effects", Json::array()}};
}

// Builds the whole world of the cast in a fixed order: table records, the load, the battle data,
// then the units. One fixture serves all iterations of a benchmark run.
struct CastFixture {
    CastFixture() {
        BattleSetting settings;
        // All five settings get the same four values, so the numbers do not depend on which of
        // them a cast reads.
        for (auto* k : {&settings.BattleNormalAttack, &settings.BattlePawn, &settings.BattleSkill,
                        &settings.MonsterSkill, &settings.DefenderSkill})
            *k = {1, 1, 1, 1};
        settings.RandomLimit = std::make_shared<MinMaxIntsPair>(-500, 500);
        settings.PveReviveGemCosts = {10};
        fetchers.SetRecords("Setting", {{"1", testsupport::SettingRecordWithBattleSetting(settings)}});
        GdsHero hero;
        hero.Id = "hero";
        hero.Element = ElementEnum::Yellow;
        GdsMonster monster;
        monster.Id = "monster";
        monster.Element = ElementEnum::Red;
        fetchers.SetRecords("Hero", {Record(hero)});
        fetchers.SetRecords("Monster", {Record(monster)});
        // The ids "atk", "def" and "hp" are the ones the skill below lists, so a renamed effect
        // has to change in both places.
        fetchers.SetRecords("SkillEffectItem",
                            {Record(GdsSkillEffectItem(Effect("atk", "attack_bonus", "0", "CasterAtk * 0.01"))),
                             Record(GdsSkillEffectItem(Effect("def", "defence_bonus", "1", "1"))),
                             Record(GdsSkillEffectItem(Effect("hp", "health", "2", "TargetMaxHP")))});
        // There is a single entry in skill_effects, so the weighted pick has one candidate and
        // every cast runs the same three effects.
        Json skill{{"id", "s"},
                   {"name", "s"},
                   {"display_name", "s"},
                   {"icon_path", "s"},
                   {"description", "d"},
                   {"variable_count", 0},
                   {"variable_formula", Json::array()},
                   {"max_level", 5},
                   {"skill_effects", Json::parse(R"([{"weight": 1, "skill_effect": ["atk", "def", "hp"]}])")}};
        fetchers.SetRecords("Skill", {Record(GdsSkill(skill))});
        loader = std::make_unique<testsupport::GameDataLoader>(fetchers);
        loader->Load(testsupport::GameDataMode::Binary);

        // The battle data is installed before FightData() is asked for, because the fight filled
        // below is reached through the same static holder.
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>(12345, nullptr));
        FightData& fight = AbstractBattleCommand::FightData();
        caster = Made("hero", true, false);
        fight.Heroes[0] = caster;
        std::vector<std::shared_ptr<BattleUnit>> wave;
        // The five enemies share the record id "monster" but are separate objects with their own
        // health and attributes.
        for (int i = 0; i < 5; ++i) wave.push_back(Made("monster", false, true));
        // Enemies is a list of waves; this fight has one wave of five.
        fight.Enemies = {wave};
    }
    // The battle data and Attacker's static fields belong to the process, not to the fixture.
    // Replacing them here keeps this fixture's units out of a benchmark that runs later.
    ~CastFixture() {
        Attacker::ResetStaticFields();
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
    }

    // Health equals base health, so a unit starts full. The base values are set before Init()
    // runs.
    static std::shared_ptr<BattleUnit> Made(const char* id, bool isHero, bool isEnemy) {
        auto unit = std::make_shared<BenchUnit>(id, isHero, isEnemy);
        unit->SetBaseHealth(1000);
        unit->SetHealth(1000);
        unit->SetBaseAttack(100);
        unit->SetBaseDefence(50);
        unit->Init();
        return unit;
    }

    // Declared before the loader, which is constructed from it; members are destroyed in reverse
    // order, so the loader goes first.
    testsupport::TableFetchers fetchers;
    std::unique_ptr<testsupport::GameDataLoader> loader;
    std::shared_ptr<BattleUnit> caster;
};

void BM_SkillCastThreeEffectsFiveTargets(benchmark::State& state) {
    CastFixture fixture;
    const GdsSkill* record = GdsManager::IdSkillDictionary->Item("s");
    for (auto _ : state) {
        // A skill object is made and released in each iteration, so the reported time covers
        // construction and Release() as well as Fire(). The units are not rebuilt between casts.
        auto skill = std::make_shared<BattleSkill>(BattleSkillType::Normal, fixture.caster, record, -1);
        benchmark::DoNotOptimize(skill->Fire());
        skill->Release();
    }
    // The rate is inverted into seconds per cast: 1000 casts in 0.002 s are 500,000 a second,
    // shown as 2 microseconds.
    state.counters["per_cast"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SkillCastThreeEffectsFiveTargets);

}  // namespace
