#pragma once
// Shared pieces of the battle unit tests: a concrete unit of either side, and a fixture that loads small design
// tables (the battle settings, a hero and a monster, and whatever a test adds) and starts a seeded battle.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleUnit.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsMonster.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/SettingRecords.h"
#include "testsupport/TableFetchers.h"

namespace unittest {

// A unit that fighters would build: base stats set by the test, then Init.
class TestUnit final : public BattleUnit {
public:
    TestUnit(std::string id, bool isHero, bool isEnemy, const ::TroopInfo* troop = nullptr)
        : BattleUnit(std::move(id), isHero, troop), _isEnemy(isEnemy) {}
    TestUnit(const TestUnit&) = default;

    int32_t SkillLevel() const override { return 1; }
    bool IsEnemy() const override { return _isEnemy; }
    std::shared_ptr<BattleUnit> CloneObject() const override { return std::make_shared<TestUnit>(*this); }

    // Base stats and health as a fighter sets them before Init.
    void SetBase(int64_t health, int64_t attack, int64_t defence) {
        SetBaseHealth(health);
        SetHealth(health);
        SetBaseAttack(attack);
        SetBaseDefence(defence);
    }

private:
    bool _isEnemy;
};

// Records of the hero and monster every fixture loads.
inline constexpr const char* kHeroId = "hero_y";      // yellow, 100 mana, waits 3 turns
inline constexpr const char* kMonsterId = "mon_red";  // red, no mana, waits 2 turns

template <class T>
std::vector<uint8_t> Encode(const T& record) {
    TableWriter writer;
    writer.Write(record);
    return writer.Take();
}

using testsupport::SetBasicBattleSettings;

class UnitFixture : public ::testing::Test {
protected:
    UnitFixture() {
        SetBasicBattleSettings(Settings);

        Add("Hero", Fighter<GdsHero>(kHeroId, ElementEnum::Yellow, 100, 3));
        Add("Monster", Fighter<GdsMonster>(kMonsterId, ElementEnum::Red, 0, 2));
    }

    void TearDown() override {
        Attacker::ResetStaticFields();
        loader.reset();
        AbstractBattleCommand::ResetStaticFields();
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
    }

    // A hero or monster record with talent tree "tree_1".
    template <class T>
    static T Fighter(const char* id, ElementEnum element, int32_t maxMana, int32_t waitingTurn) {
        T record;
        record.Id = id;
        record.Element = element;
        record.MaxMana = maxMana;
        record.WaitingTurn = waitingTurn;
        record.TalentTree = "tree_1";
        return record;
    }

    // A record for a table, loaded by Load; it replaces an earlier record of the same id.
    template <class T>
    void Add(const std::string& table, const T& record) {
        auto& rows = tables[table];
        std::erase_if(rows, [&](const auto& row) { return row.first == record.Id; });
        rows.emplace_back(record.Id, Encode(record));
    }

    // Loads the tables and starts a battle with the seed.
    void Load(int32_t seed = 12345) {
        Attacker::ResetStaticFields();
        AbstractBattleCommand::ResetStaticFields();
        loader.reset();
        fetchers.SetRecords("Setting", {{"1", testsupport::SettingRecordWithBattleSetting(Settings)}});
        // The forge and the training camp, whose plan lists the load derives.
        fetchers.SetRecords(
            "Building", {{"8", testsupport::BuildingWithCraftItems("8", std::vector<std::vector<std::string>>(21))},
                         {"9", testsupport::BuildingWithCraftItems("9", std::vector<std::vector<std::string>>(28))}});
        for (const auto& [name, records] : tables) fetchers.SetRecords(name, records);
        loader = std::make_unique<testsupport::GameDataLoader>(fetchers);
        loader->Load(testsupport::GameDataMode::Binary);
        ASSERT_TRUE(loader->Completed());
        ASSERT_EQ(GdsManager::LoadErrorText(), "");
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>(seed, nullptr));
    }

    static ::FightData& Fight() { return AbstractBattleCommand::FightData(); }
    static BattleRandom& Random() { return *AbstractBattleCommand::BattleData().Random; }

    // A hero (player side) or a monster (enemy side) with the given base stats, initialised.
    static std::shared_ptr<TestUnit> Hero(int64_t health = 1000, int64_t attack = 100, int64_t defence = 50) {
        return Made(std::make_shared<TestUnit>(kHeroId, true, false), health, attack, defence);
    }
    static std::shared_ptr<TestUnit> Monster(int64_t health = 1000, int64_t attack = 100, int64_t defence = 50) {
        return Made(std::make_shared<TestUnit>(kMonsterId, false, true), health, attack, defence);
    }
    static std::shared_ptr<TestUnit> Made(std::shared_ptr<TestUnit> unit, int64_t health, int64_t attack,
                                          int64_t defence) {
        unit->SetBase(health, attack, defence);
        unit->Init();
        return unit;
    }

    BattleSetting Settings;
    std::map<std::string, std::vector<std::pair<std::string, std::vector<uint8_t>>>> tables;
    testsupport::TableFetchers fetchers;
    std::unique_ptr<testsupport::GameDataLoader> loader;
};

}  // namespace unittest
