/*
 * Runs full game data loads through the static GdsManager with fake fetchers and checks what it
 * holds afterwards. FillDesignData supplies the same buildings, suits and equipment as binary
 * records and as JSON, so the parameterized tests can share their expectations between both modes.
 * A load opens with StartInit, is given its fetchers, and is closed by EndInit; once the
 * outstanding tables have reported, the complete event fires and the derivations fill the craft
 * plans, training plans and suit ids. The lifecycle tests make these calls by hand to cover
 * resets, late answers and single dictionaries.
 */
#include "gamedata/store/GdsManager.h"

#include <gtest/gtest.h>

#include <set>

#include "gamedata/readers/TableWriter.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "testsupport/GameDataLoader.h"

namespace {

using testsupport::GameDataLoader;
using testsupport::GameDataMode;
using testsupport::TableFetchers;
using Json = nlohmann::ordered_json;

// Per-level id lists long enough for the positions the derivations read (27 for the forge, 20 for the camp).
std::vector<std::vector<std::string>> PlanLists(const std::string& prefix, int count) {
    std::vector<std::vector<std::string>> lists;
    // Each list holds one distinct id made of prefix and index, so "craft27" in an expectation
    // shows which position was read. Reading position 27 takes 28 lists, and position 20 takes 21.
    for (int i = 0; i < count; ++i) lists.push_back({prefix + std::to_string(i)});
    return lists;
}

// The parts are equipment ids. The suit derivation goes the other way and gives each listed piece
// the id of its suit.
std::vector<uint8_t> SuitBytes(const std::string& id, std::vector<std::string> parts) {
    GdsEquipmentSuit suit;
    suit.Id = id;
    suit.SuitPartEquipmentDict = std::move(parts);
    return TableWriter().Write(suit).Take();
}

// These bytes also serve as Equipment rows, so that table's reader has to accept a record carrying
// nothing beyond the base fields.
std::vector<uint8_t> BaseRecordBytes(const std::string& id, const std::string& group = "") {
    GdsAbstractBase record;
    record.Id = id;
    record.ABGroup = group;
    return TableWriter().Write(record).Take();
}

// Buildings, suits and equipment for the derivations; every other table stays empty.
void FillDesignData(TableFetchers& fetchers) {
    // Building "9" feeds FullCraftItemPlans and building "8" feeds FullTrainHeroPlans. The ids are
    // fixed in the derivations, so renaming them here would leave both lists unset.
    fetchers.SetRecords("Building", {{"9", testsupport::BuildingWithCraftItems("9", PlanLists("craft", 28))},
                                     {"8", testsupport::BuildingWithCraftItems("8", PlanLists("train", 21))}});
    // "e2" belongs to both suits and "e3" to none, which covers an overwritten suit id as well as
    // one that stays empty.
    fetchers.SetRecords("EquipmentSuit", {{"s1", SuitBytes("s1", {"e1", "e2"})}, {"s2", SuitBytes("s2", {"e2"})}});
    fetchers.SetRecords("Equipment",
                        {{"e1", BaseRecordBytes("e1")}, {"e2", BaseRecordBytes("e2")}, {"e3", BaseRecordBytes("e3")}});

    // The JSON rows have to say the same as the binary records above, because one set of
    // expectations is checked in both modes.
    Json buildings = Json::object();
    buildings["9"] = testsupport::BuildingRowWithCraftItems("9", PlanLists("craft", 28));
    buildings["8"] = testsupport::BuildingRowWithCraftItems("8", PlanLists("train", 21));
    fetchers.SetJson("Building", buildings.dump());
    // A braced list of plain strings becomes a JSON array, so {"e1", "e2"} arrives here as a list
    // of two parts and {"e2"} as a list of one.
    auto suit = [](const char* id, Json parts) {
        return Json{{"id", id},       {"name", ""},         {"display_name", ""},
                    {"suit_star", 4}, {"suit_part", parts}, {"parts_effect", Json::object()}};
    };
    auto piece = [](const char* id) {
        return Json{{"id", id},  {"name", ""}, {"display_name", ""}, {"equip_attr", Json::array()},
                    {"star", 4}, {"icon", ""}, {"part", 1},          {"break_through", Json::array()}};
    };
    // The inner pairs all start with a string, so nlohmann builds an object keyed by id. The
    // ordered type keeps "s1" ahead of "s2", the order that makes "s2" the later suit.
    fetchers.SetJson("EquipmentSuit", Json{{"s1", suit("s1", {"e1", "e2"})}, {"s2", suit("s2", {"e2"})}}.dump());
    fetchers.SetJson("Equipment", Json{{"e1", piece("e1")}, {"e2", piece("e2")}, {"e3", piece("e3")}}.dump());
}

class GdsManagerTest : public ::testing::TestWithParam<GameDataMode> {
protected:
    void SetUp() override { FillDesignData(fetchers); }
    // The manager's tables and handlers are static, so without this reset one test's load would
    // still be there in the next.
    void TearDown() override { GdsManager::ResetStaticFields(); }
    TableFetchers fetchers;
};

TEST_P(GdsManagerTest, LoadsEveryTableInOrderRaisesTheEventOnceAndDerives) {
    GameDataLoader loader(fetchers);
    // The fetchers answer at once unless Deferred is set, so the whole load is over when Load
    // returns.
    loader.Load(GetParam());

    const auto& names = GdsManager::TableNames();
    // The std::equal call below gets no end for the requests and reads as many as there are names,
    // so the size has to be asserted first.
    ASSERT_EQ(fetchers.Requests().size(), GdsManager::TableCount);
    EXPECT_TRUE(std::equal(names.begin(), names.end(), fetchers.Requests().begin()));
    // A set drops repeats, so its size matches TableCount only when no table is listed twice.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), GdsManager::TableCount);
    EXPECT_EQ(names.front(), "GVE");
    EXPECT_EQ(names[21], "Building");
    EXPECT_EQ(names.back(), "SPProvinces");

    EXPECT_EQ(loader.CompleteEvents(), 1);
    EXPECT_EQ(GdsManager::LoadErrorText(), "");
    EXPECT_EQ(GdsManager::_notCompleteInitNumber, 0);
    EXPECT_EQ(GdsManager::IdHeroDictionary->Count(), 0);
    EXPECT_EQ(GdsManager::IdBuildingDictionary->Count(), 2);

    ASSERT_NE(GdsManager::FullCraftItemPlans, nullptr);
    EXPECT_EQ(*GdsManager::FullCraftItemPlans, std::vector<std::string>{"craft27"});
    // FullCraftItemPlans is a plain pointer into the data of building "9" and owns nothing.
    // Whatever releases that record must also clear the pointer, or it would dangle.
    EXPECT_EQ(
        GdsManager::FullCraftItemPlans,
        &GdsManager::IdBuildingDictionary->Item("9")->GetExtraAttr(ExtraAttrEnum::CraftItems)->DataListList()->at(27))
        << "the building record's own list, not a copy";
    ASSERT_NE(GdsManager::FullTrainHeroPlans, nullptr);
    EXPECT_EQ(*GdsManager::FullTrainHeroPlans, std::vector<std::string>{"train20"});

    EXPECT_EQ(GdsManager::IdEquipmentDictionary->Item("e1")->GetSuitId(), "s1");
    EXPECT_EQ(GdsManager::IdEquipmentDictionary->Item("e2")->GetSuitId(), "s2") << "the later suit wins";
    EXPECT_EQ(GdsManager::IdEquipmentDictionary->Item("e3")->GetSuitId(), "");
    // One handler is left after the event. If the derivations stayed subscribed, this count would
    // be higher and a second raise would run them again.
    EXPECT_EQ(GdsManager::GdsLoadCompleteEvent.Count(), 1u) << "the derivations unsubscribe themselves";

    // Running the building derivation again keeps the lists.
    const auto* plans = GdsManager::FullCraftItemPlans;
    GdsManager::InitBuildingData();
    EXPECT_EQ(GdsManager::FullCraftItemPlans, plans);
}

TEST_P(GdsManagerTest, CompletesOnlyAfterEndInitAndTheLastReport) {
    // Deferred fetchers hold their answers back. Load has already called EndInit, yet no table has
    // reported, so the counter still stands at TableCount and no event has fired.
    fetchers.Deferred = true;
    GameDataLoader loader(fetchers);
    loader.Load(GetParam());
    EXPECT_EQ(loader.CompleteEvents(), 0);
    EXPECT_EQ(GdsManager::_notCompleteInitNumber, static_cast<int32_t>(GdsManager::TableCount));
    // Building is answered first, out of table order, and DeliverPending then releases the rest.
    // The last report brings the counter to zero and raises the event.
    fetchers.Deliver("Building");
    fetchers.DeliverPending();
    EXPECT_EQ(loader.CompleteEvents(), 1);
    EXPECT_NE(GdsManager::FullCraftItemPlans, nullptr);
}

TEST_P(GdsManagerTest, TableThatFailsCompletesTheLoadWithAnErrorNamingIt) {
    auto record = testsupport::BuildingWithCraftItems("8", PlanLists("x", 21));
    // Each mode needs its own way to fail: the binary index refuses a repeated id, while the JSON
    // side gets an incomplete row.
    fetchers.SetRecords("Monster", {{"m", BaseRecordBytes("m")}, {"m", BaseRecordBytes("m")}});
    fetchers.SetJson("Monster", R"({"m": {"id": "m"}})");  // a fighter row missing its fields
    fetchers.Deferred = true;
    GameDataLoader loader(fetchers);
    loader.Load(GetParam());
    fetchers.DeliverPending();

    EXPECT_EQ(loader.CompleteEvents(), 1) << "the load must not wait for a table that failed";
    ASSERT_EQ(GdsManager::LoadFailures().size(), 1u);
    EXPECT_EQ(GdsManager::LoadFailures()[0].TableName, "Monster");
    // The text is the table name followed by the message of the error that stopped it, so it
    // differs by mode while the failure count and the table name stay the same.
    EXPECT_EQ(GdsManager::LoadErrorText(),
              GetParam() == GameDataMode::Binary
                  ? "table Monster: duplicate id \"m\" in the index"
                  : "table Monster: The given key 'display_name' was not present in the dictionary.");
    // A failed table reads as empty, not as half filled.
    EXPECT_EQ(GdsManager::IdMonsterDictionary->Count(), 0);
    EXPECT_EQ(GdsManager::IdHeroDictionary->Count(), 0) << "other tables load as usual";
}

TEST_P(GdsManagerTest, MissingBuildingRecordsAreReportedNotThrown) {
    // An empty table is valid in itself. The error comes later, when the building derivation looks
    // up "9", and it is recorded under Building instead of escaping, so the event still fires.
    fetchers.SetRecords("Building", {});
    fetchers.SetJson("Building", "{}");
    GameDataLoader loader(fetchers);
    loader.Load(GetParam());
    EXPECT_EQ(loader.CompleteEvents(), 1);
    // Building "8" is missing too, but the text names just "9".
    EXPECT_EQ(GdsManager::LoadErrorText(), "table Building: not found data with Id:9");
    EXPECT_EQ(GdsManager::FullCraftItemPlans, nullptr);
}

// The name generator makes the test names end in Binary or Json instead of an index.
INSTANTIATE_TEST_SUITE_P(Modes, GdsManagerTest, ::testing::Values(GameDataMode::Binary, GameDataMode::Json),
                         [](const auto& info) { return info.param == GameDataMode::Binary ? "Binary" : "Json"; });

class GdsManagerLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { FillDesignData(fetchers); }
    void TearDown() override { GdsManager::ResetStaticFields(); }
    TableFetchers fetchers;
};

TEST_F(GdsManagerLifecycleTest, BothFetchersGivenMeansJsonMode) {
    // The empty error text checked at the end therefore shows that the JSON text was read for
    // Building.
    fetchers.SetBinary("Building", {1, 2, 3});  // would fail as a binary table
    GdsManager::ResetStaticFields();
    int events = 0;
    // Must come after the reset, which drops registered handlers.
    GdsManager::GdsLoadCompleteEvent.Add([&] { ++events; });
    GdsManager::StartInit();
    // InitAsync stores the text fetcher and requests no table by itself. The requests start with
    // InitBinaryDataAsync.
    GdsManager::InitAsync(fetchers.Text());
    GdsManager::InitBinaryDataAsync(fetchers.Binary(), fetchers.Text());
    // With immediate answers the outstanding count could touch zero after the very first table, so
    // completion also has to wait for EndInit, which says that no more requests follow.
    EXPECT_EQ(events, 0) << "nothing finishes before EndInit, even when every fetch answers at once";
    GdsManager::EndInit(false);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(GdsManager::LoadErrorText(), "");
    // The 28 craft lists stand for levels 0 to 27, hence a top level of 27.
    EXPECT_EQ(GdsManager::IdBuildingDictionary->Item("9")->MaxLevel, 27);
    // With neither fetcher there is no mode to choose, and the call throws.
    EXPECT_THROW(GdsManager::InitBinaryDataAsync(nullptr, nullptr), ArgumentException);
}

TEST_F(GdsManagerLifecycleTest, ResetEmptiesTablesDropsHandlersAndAllowsANewLoad) {
    int stale = 0;
    {
        GameDataLoader first(fetchers);
        first.Load(GameDataMode::Binary);
        // Added after the first load has finished, so it could run only if it survived the reset.
        // It must still read 0 after the second load.
        GdsManager::GdsLoadCompleteEvent.Add([&] { ++stale; });
        // The address is kept to show that a reset empties the table in place. Code holding the
        // table pointer stays valid, but pointers to its records do not.
        auto* table = GdsManager::IdBuildingDictionary.get();
        GdsManager::ResetStaticFields();
        EXPECT_EQ(GdsManager::IdBuildingDictionary.get(), table) << "the member keeps its emptied table";
        EXPECT_EQ(table->Count(), 0);
        EXPECT_EQ(GdsManager::FullCraftItemPlans, nullptr);
        EXPECT_EQ(GdsManager::GdsLoadCompleteEvent.Count(), 0u);
    }
    GdsManager::ResetStaticFields();  // also fine with nothing loaded

    // A fetch still in flight from before a reset reports to nobody.
    TableFetchers late;
    late.Deferred = true;
    GdsManager::StartInit();
    GdsManager::InitAsync(late.Text());
    GdsManager::InitBinaryDataAsync(late.Binary(), nullptr);
    GdsManager::ResetStaticFields();

    GameDataLoader second(fetchers);
    second.Load(GameDataMode::Binary);
    // These answers belong to the load that was reset. If they were counted, the counter would
    // leave zero or the event would fire again, and the checks below exclude both.
    late.DeliverPending();
    EXPECT_EQ(second.CompleteEvents(), 1);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(GdsManager::_notCompleteInitNumber, 0);
    EXPECT_EQ(GdsManager::IdEquipmentDictionary->Item("e1")->GetSuitId(), "s1") << "derivations ran again";
}

TEST_F(GdsManagerLifecycleTest, ServerTablesAndJsonDictionaries) {
    // Seeded to show that Init replaces the contents: the size is 2 afterwards, not 3.
    GdsManager::IdSkuDictionary.insert_or_assign("old", nullptr);
    auto factory = [](const Json& row) { return std::make_shared<GdsSku>(row); };
    GdsManager::Init(R"({"b": {"id": "b", "name": "B", "output": []}, "a": {"id": "a", "name": "A", "output": []}})",
                     GdsManager::IdSkuDictionary, factory);
    ASSERT_EQ(GdsManager::IdSkuDictionary.size(), 2u);
    // The text lists "b" before "a", so the dictionary keeps the order of the text and does not
    // sort by key.
    EXPECT_EQ(GdsManager::IdSkuDictionary.front().first, "b");
    EXPECT_EQ(GdsManager::IdSkuDictionary.get("a")->get()->Name, "A");
    // Init passes a parse error on to its caller, while InitDictionary below collects failures in
    // the load error text.
    EXPECT_THROW(GdsManager::Init("not json", GdsManager::IdSkuDictionary, factory), nlohmann::json::exception);
    EXPECT_TRUE(GdsManager::IdSkuDictionary.empty()) << "cleared before the parse fails";

    // A JSON table through the stored text fetcher counts as one outstanding load.
    fetchers.Deferred = true;
    fetchers.SetJson("Extra", R"({"x": {"id": "x", "name": "X", "output": []}})");
    fetchers.SetJson("Broken", R"({"x": 1})");
    GdsManager::StartInit();
    GdsManager::InitAsync(fetchers.Text());
    int events = 0;
    GdsManager::GdsLoadCompleteEvent.Add([&] { ++events; });
    // Both tables are filled when the deferred answers arrive, so they must stay alive until
    // DeliverPending has run.
    GdsManager::ServerTable<GdsSku> extra, broken;
    GdsManager::InitDictionary("Extra", extra, factory);
    GdsManager::InitDictionary("Broken", broken, factory);
    GdsManager::EndInit(false);
    EXPECT_EQ(GdsManager::_notCompleteInitNumber, 2);
    fetchers.DeliverPending();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(extra.size(), 1u);
    // Only the two dictionaries were loaded, so the finish step also reports the missing building table.
    const std::string errors = GdsManager::LoadErrorText();
    // Errors stand one per line in the order they were recorded, and the finish step adds its own
    // last. Cutting at the first newline leaves the message for Broken, whose row "x" holds the
    // number 1.
    EXPECT_EQ(errors.substr(0, errors.find('\n')), "table Broken: Row \"x\" is not an object.");
}

TEST_F(GdsManagerLifecycleTest, UserGroupSelection) {
    // Builds a table outside the manager. Its fetcher ignores the requested name and answers at
    // once with the captured file, so no load has to be opened or closed.
    auto table = [&](std::vector<std::pair<std::string, std::string>> rows) {
        std::vector<std::pair<std::string, std::vector<uint8_t>>> records;
        for (auto& [id, group] : rows) records.push_back({id, BaseRecordBytes(id, group)});
        return std::make_unique<GdsDataDictionary<GdsAbstractBase>>(
            "Groups",
            [file = TableWriter::TableFile(records)](const std::string&, GdsBinaryCallback done) { done(file); });
    };
    auto groupFirst = table({{"b", "B"}, {"all", ""}});
    auto emptyFirst = table({{"all", ""}, {"b", "B"}});
    auto groupsOnly = table({{"b", "B"}, {"c", "C"}});
    std::vector<std::string> inB{"A", "B"}, inC{"C", "B"}, none;

    struct Case {
        const GdsDataDictionary<GdsAbstractBase>* table;
        const std::vector<std::string>* groups;
        const char* expected;  // null: no record
    };
    // The first table row that fits wins, whatever the order of the user's groups: with {"C", "B"}
    // the result is "b", because "b" stands before "c" in the table. A row with an empty group
    // fits even a user without groups, and placed first it hides "b". A null group list or a null
    // table gives no record.
    for (const Case& c :
         {Case{groupFirst.get(), &inB, "b"}, Case{groupFirst.get(), &none, "all"}, Case{emptyFirst.get(), &inB, "all"},
          Case{groupsOnly.get(), &none, nullptr}, Case{groupsOnly.get(), &inC, "b"},
          Case{groupFirst.get(), nullptr, nullptr}, Case{nullptr, &inB, nullptr}}) {
        const GdsAbstractBase* record = GdsManager::GetDataByUserGroup(c.groups, c.table);
        if (c.expected == nullptr)
            EXPECT_EQ(record, nullptr);
        else
            EXPECT_EQ(record ? record->Id : "none", c.expected);
    }
}

}  // namespace
