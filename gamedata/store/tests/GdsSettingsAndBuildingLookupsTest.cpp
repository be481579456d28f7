/*
 * Loads small hand-made tables through GameDataLoader and checks two kinds of GdsManager access:
 * settings properties that cache one fixed record, and lookups by building, level and entry id.
 * All of it works on GdsManager's static state, so the settings fixture resets that state on both
 * sides of a test, and a loader going out of scope empties it too. The settings fixture feeds
 * binary rows and the building fixture JSON rows. Costs get distinct amounts, so a returned number
 * tells which row and field it came from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/readers/BattleSettingLayouts.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "testsupport/ErrorText.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/SettingRecords.h"

namespace {

using testsupport::ErrorOf;
using testsupport::GameDataLoader;
using testsupport::GameDataMode;
using testsupport::TableFetchers;
using Json = nlohmann::ordered_json;

// One settings property: its table, its fixed record id, the property and its cache member.
struct SettingCase {
    // Table name as the fetchers know it; also the trace label when a check fails.
    const char* table;
    const char* id;
    // Calls the property anew each time, so the first call can fill the cache and a second can
    // show that it is reused.
    std::function<const GdsAbstractBase*()> property;
    // Reads the cache member at the moment of the call without going through the property, so
    // looking at it does not trigger a load of the record.
    std::function<const void*()> cache;
};

// The lambdas capture nothing and touch GdsManager when called, so the list can be built before a
// load, as SetUp does. The cache becomes a plain address; comparing it with the GdsAbstractBase
// pointer holds as long as that base sits at the start of the record.
#define SETTING_CASE(Table, Id, Property, Cache)                                               \
    SettingCase {                                                                              \
        Table, Id, [] { return static_cast<const GdsAbstractBase*>(GdsManager::Property()); }, \
            [] { return static_cast<const void*>(GdsManager::Cache); }                         \
    }

// The fixed id differs by table: some settings live in record "0", others in "1". An entry with
// the wrong id fails the Id check, because SetUp gives the tables both records, except for
// "Setting", which gets "1" alone.
std::vector<SettingCase> SettingCases() {
    return {SETTING_CASE("Setting", "1", GdsSetting, _gdsSetting),
            SETTING_CASE("TitanSetting", "1", GdsTitanSetting, _gdsTitanSetting),
            SETTING_CASE("ChannelSetting", "0", GdsChannelSetting, _gdsChannelSetting),
            SETTING_CASE("ArenaSetting", "1", GdsArenaSetting, _gdsArenaSetting),
            SETTING_CASE("HistorySetting", "1", GdsHistorySetting, _gdsHistorySetting),
            SETTING_CASE("HudSetting", "1", GdsHudSetting, _gdsHudSetting),
            SETTING_CASE("ToadSetting", "1", GdsToad, _gdsToad),
            SETTING_CASE("SoundSetting", "1", GdsSoundSetting, _gdsSoundSetting),
            SETTING_CASE("ChallengeBattleSetting", "1", GdsChallengeBattleSetting, _gdsChallengeBattleSetting),
            SETTING_CASE("EquipmentSetting", "0", GdsEquipmentSetting, _gdsEquipmentSetting),
            SETTING_CASE("WorldBoss", "0", GdsWorldBoss, _gdsWorldBoss),
            SETTING_CASE("TournamentSetting", "1", GdsTournamentSetting, _gdsTournamentSetting),
            SETTING_CASE("TalentSetting", "0", GdsTalentSetting, _gdsTalentSetting),
            SETTING_CASE("CyclePackageDiscountSetting", "1", GdsCyclePackageDiscountSetting,
                         _gdsCyclePackageDiscountSetting),
            SETTING_CASE("EquipmentExchangeEvent", "0", GdsEquipmentExchangeEvent, _gdsEquipmentExchangeEvent)};
}
#undef SETTING_CASE

// A record holding only its base fields; the members after them keep their defaults. The titan settings have a
// reader of their own that needs every element: a drama, a battle time and an empty star table.
std::vector<uint8_t> BaseFieldsOnly(const std::string& table, const std::string& id) {
    // The header counts the elements that follow: four texts, one integer and one empty array make
    // 6. A change to the fields must change this number as well, or the reader loses its place.
    if (table == "TitanSetting")
        return TableWriter().ArrayHeader(6).Str(id).Str("record " + id).Str("").Str("").Int(0).ArrayHeader(0).Take();
    return TableWriter().ArrayHeader(3).Str(id).Str("record " + id).Str("").Take();
}

// Holds the table sources but no loader, so that a test can decide when tables appear and vanish.
class SettingsPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GdsManager::ResetStaticFields();
        // The load derives data from the levels of buildings 9 and 8, so these rows are needed
        // even though the tests here read settings. Both get 28 levels with one plan each.
        std::vector<std::vector<std::string>> plans(28, std::vector<std::string>{"plan"});
        fetchers.SetRecords("Building", {{"9", testsupport::BuildingWithCraftItems("9", plans)},
                                         {"8", testsupport::BuildingWithCraftItems("8", plans)}});
        for (const auto& c : SettingCases()) {
            // This table's record carries the battle settings that the load checks, so a row of
            // base fields alone will not do.
            if (std::string(c.table) == "Setting") {
                BattleSetting battle;  // the least that passes the battle settings' load check
                battle.PveReviveGemCosts = {10};
                // The continue skips the general rows below, which would otherwise replace this
                // record.
                fetchers.SetRecords(c.table, {{"1", testsupport::SettingRecordWithBattleSetting(battle)}});
                continue;
            }
            // The other id beside the fixed one, so that reading the wrong record shows.
            const std::string other = std::string(c.id) == "1" ? "0" : "1";
            // The other id goes in first, so a property that merely took the first row would also
            // be caught.
            fetchers.SetRecords(c.table,
                                {{other, BaseFieldsOnly(c.table, other)}, {c.id, BaseFieldsOnly(c.table, c.id)}});
        }
    }
    // The caches and tables are static and outlive the fixture; without this a later test could
    // start with a filled cache.
    void TearDown() override { GdsManager::ResetStaticFields(); }
    TableFetchers fetchers;
};

}  // namespace

TEST_F(SettingsPropertiesTest, EachReadsItsFixedRecordOnceAndKeepsItUntilTheReset) {
    {
        // The inner scope ends the loader's life before the second half of the test, which relies
        // on the reset that comes with it.
        GameDataLoader loader(fetchers);
        loader.Load(GameDataMode::Binary);
        ASSERT_EQ(GdsManager::LoadErrorText(), "");
        for (const auto& c : SettingCases()) {
            SCOPED_TRACE(c.table);
            // Must come before the property is read, since that read fills the cache.
            EXPECT_EQ(c.cache(), nullptr) << "nothing is read before the first use";
            const GdsAbstractBase* record = c.property();
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->Id, c.id);
            EXPECT_EQ(c.cache(), record);
            EXPECT_EQ(c.property(), record) << "the same record object on the second read";
        }
    }

    // The loader's end reset empties the tables and the caches; a read now fails and caches nothing.
    for (const auto& c : SettingCases()) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(c.cache(), nullptr);
        // The message carries the fixed id, which shows that the property searched the emptied
        // table again instead of handing out the old record. The check after it makes sure that
        // the failed search left the cache null.
        EXPECT_EQ(ErrorOf([&] { c.property(); }), std::string("not found data with Id:") + c.id);
        EXPECT_EQ(c.cache(), nullptr);
    }

    // A new load gives new records.
    GameDataLoader again(fetchers);
    again.Load(GameDataMode::Binary);
    // Compares with the object in the newly loaded table, so a pointer kept from the first load
    // would fail here.
    EXPECT_EQ(GdsManager::GdsArenaSetting(), GdsManager::IdArenaSettingDictionary->Item("1"));
}

TEST_F(SettingsPropertiesTest, ReadBeforeTheTableExistsFails) {
    // Starts out null; the swap puts that null in the table's place and keeps the real dictionary
    // here until the second swap.
    std::unique_ptr<GdsDataDictionary<GdsWorldBoss>> absent;
    std::swap(absent, GdsManager::IdWorldBossDictionary);
    // A missing table is reported as InvalidOperationException. EXPECT rather than ASSERT matters
    // here: a failed check goes on to the swap that puts the dictionary back.
    EXPECT_THROW(GdsManager::GdsWorldBoss(), InvalidOperationException);
    EXPECT_EQ(GdsManager::_gdsWorldBoss, nullptr);
    std::swap(absent, GdsManager::IdWorldBossDictionary);
}

namespace {

// Builds a list with one cost item, for example [["c", ["p-food", 100]]]. Json::array is spelled
// out because a plain braced list made up of pairs that begin with a text would become an object.
Json CostRow(const char* resource, int amount) {
    return Json::array({Json::array({"c", Json::array({resource, amount})})});
}

// The forge (9) and the training camp (8), with an upgrade cost of 100 food per level number, and one other
// building; the forge and the camp have as many levels as the derivations read.
Json BuildingRows() {
    // Makes one building row with a single named plan per level: prefix "craft" gives craft0,
    // craft1 and so on.
    auto building = [](const std::string& id, const std::string& prefix, int levels) {
        std::vector<std::vector<std::string>> plans;
        for (int i = 0; i < levels; ++i) plans.push_back({prefix + std::to_string(i)});
        Json row = testsupport::BuildingRowWithCraftItems(id, plans);
        // Levels count from 0 but costs from 100: level 0 costs 100 and level 27 costs 100 * 28 =
        // 2800.
        for (size_t level = 0; level < row["basic_attr"].size(); ++level)
            row["basic_attr"][level]["upgrade_cost"] = CostRow("p-food", 100 * static_cast<int>(level + 1));
        return row;
    };
    // Each braced pair begins with a text, so the result is an object keyed by building id, the
    // shape of a whole table.
    return {{"9", building("9", "craft", 28)}, {"8", building("8", "train", 21)}, {"4", building("4", "x", 2)}};
}

// The four costs are 1 to 4 and those of the item row 5 to 8, so no two lookups can give the same
// amount by accident.
Json TrainHeroRow(const char* id) {
    return {{"id", id},
            {"name", "camp"},
            {"heroes", Json::array()},
            {"icon_path", ""},
            {"display_name", ""},
            {"description", ""},
            {"train_cost", CostRow("p-food", 1)},
            {"train_skip_cost", CostRow("p-gem", 2)},
            {"research_cost", CostRow("p-food", 3)},
            {"research_skip_cost", CostRow("p-gem", 4)}};
}

Json ItemRow(const char* id) {
    // The qualified name calls the shared helper, not this function; update then sets the four
    // costs and leaves the helper's other fields alone.
    Json row = testsupport::ItemRow(id);
    row.update(Json{{"craft_cost", CostRow("p-iron", 5)},
                    {"craft_skip_cost", CostRow("p-gem", 6)},
                    {"research_cost", CostRow("p-iron", 7)},
                    {"research_skip_cost", CostRow("p-gem", 8)}});
    return row;
}

class BuildingLookupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fetchers.SetJson("Building", BuildingRows().dump());
        // The same id in both tables, so that each building shows which table it reads.
        fetchers.SetJson("TrainHero", Json{{"e1", TrainHeroRow("e1")}}.dump());
        fetchers.SetJson("Item", Json{{"e1", ItemRow("e1")}}.dump());
        loader.Load(GameDataMode::Json);
        // A fatal failure in SetUp keeps the test body from running, so the lookups are not tried
        // on a failed load.
        ASSERT_EQ(GdsManager::LoadErrorText(), "");
    }
    TableFetchers fetchers;
    // Built from fetchers, so it has to stay declared after it. It lives as long as the fixture,
    // which keeps the tables filled for the whole test.
    GameDataLoader loader{fetchers};

    // The amount of the single item of a cost, or -1 for no cost.
    static int32_t Amount(const std::shared_ptr<Cost>& cost) {
        if (!cost) return -1;
        // This check does not stop the function, hence the guard for an empty list below. The 0 it
        // gives then matches no expected amount.
        EXPECT_EQ(cost->Items.size(), 1u);
        return cost->Items.empty() ? 0 : static_cast<int32_t>(cost->Items.front()->RequireValue);
    }
};

}  // namespace

TEST_F(BuildingLookupsTest, BuildingsLevelsAndUpgradeCosts) {
    EXPECT_EQ(GdsManager::GetGdsBuilding(BuildingEnum::TrainingCamp)->Id, "8");
    EXPECT_EQ(GdsManager::GetGdsBuilding(BuildingEnum::Forge)->Id, "9");
    // The level lookup hands out the building's own element, not a copy: the addresses are
    // compared.
    EXPECT_EQ(GdsManager::GetGdsBuildingBasicAttrItem(BuildingEnum::Forge, 0),
              GdsManager::GetGdsBuilding(BuildingEnum::Forge)->BasicAttr[0].get());
    EXPECT_EQ(Amount(GdsManager::GetGdsBuildingUpgradeCost(BuildingEnum::Forge, 0)), 100);
    EXPECT_EQ(Amount(GdsManager::GetGdsBuildingUpgradeCost(BuildingEnum::Forge, 27)), 2800) << "the last level";

    // The forge has levels 0 to 27, so these are the nearest values outside on either side.
    for (int32_t level : {-1, 28})
        EXPECT_THROW(GdsManager::GetGdsBuildingBasicAttrItem(BuildingEnum::Forge, level), ArgumentOutOfRangeException)
            << level;
    EXPECT_THROW(GdsManager::GetGdsBuildingUpgradeCost(BuildingEnum::Forge, 28), ArgumentOutOfRangeException);
    // No row exists for this building. The expected text shows that the enum's number, written as
    // decimal text, is the id searched for.
    EXPECT_EQ(ErrorOf([] { GdsManager::GetGdsBuilding(BuildingEnum::Barrack); }),
              "not found data with Id:" + std::to_string(static_cast<int32_t>(BuildingEnum::Barrack)));
}

TEST_F(BuildingLookupsTest, EntryCostsComeFromTheBuildingsOwnTable) {
    using Lookup = std::shared_ptr<Cost> (*)(BuildingEnum, std::string_view);
    // The lookups share one signature, so a row needs just the function and the amount expected
    // from each of the two tables.
    struct Case {
        Lookup lookup;
        int32_t camp, forge;
    };
    const Case cases[] = {{&GdsManager::GetGdsBuildingCraftOrTrainCost, 1, 5},
                          {&GdsManager::GetGdsBuildingSkipCraftOrTrainCost, 2, 6},
                          {&GdsManager::GetGdsBuildingResearchCost, 3, 7},
                          {&GdsManager::GetGdsBuildingSkipResearchCost, 4, 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(Amount(c.lookup(BuildingEnum::TrainingCamp, "e1")), c.camp);
        EXPECT_EQ(Amount(c.lookup(BuildingEnum::Forge, "e1")), c.forge);
        EXPECT_EQ(c.lookup(BuildingEnum::FoodStorage, "e1"), nullptr) << "no other building has entries";
        EXPECT_EQ(c.lookup(BuildingEnum::FoodStorage, "missing"), nullptr) << "and looks nothing up";
        // For a building that has entries, an unknown id is an error rather than a null cost, and
        // the message names the entry, not the building.
        EXPECT_EQ(ErrorOf([&] { c.lookup(BuildingEnum::Forge, "missing"); }), "not found data with Id:missing");
        EXPECT_EQ(ErrorOf([&] { c.lookup(BuildingEnum::TrainingCamp, "missing"); }), "not found data with Id:missing");
    }
}
