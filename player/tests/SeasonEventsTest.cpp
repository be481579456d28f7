// Season events known to the player, their server records, the event of a stage and its cost factor; the
// windows, open states and pages of special quests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;
using testsupport::Texts;

// Season "1" holds stages s1 and s2 in two provinces, season "2" stage t1. The player's kingdom lies in the
// area "eu".
class SeasonEventsTest : public ::testing::Test {
protected:
    // Leaves the loading to Load, after a test has added its events. Season "1" also names a
    // province "missing" that has no row; it adds no stage to the expected list and does not stop
    // the provinces around it.
    void SetUp() override {
        data.Add("Season", testsupport::SeasonRow("1", {"p1", "p2", "missing"}));
        data.Add("Season", testsupport::SeasonRow("2", {"p3"}));
        data.Add("Province", testsupport::ProvinceRow("p1", {"s1"}));
        data.Add("Province", testsupport::ProvinceRow("p2", {"s2"}));
        data.Add("Province", testsupport::ProvinceRow("p3", {"t1"}));
        Json kingdom = PlayerDesignData::KingdomRow("k1", 0, 0);
        kingdom["op_area"] = "eu";
        data.Add("Kingdom", kingdom);
    }

    // Adds an event over the seasons whose fight window is [1000, 2000), seen from 500 to 2500.
    Json& Event(const std::string& id, const Texts& seasons, int32_t reduceRate = 0) {
        // The four times are view start, fight start, fight end and view end. The returned
        // reference points into the events vector, so it must be used before the next call:
        // push_back may move the elements.
        Json row = testsupport::SeasonEventRow(id, {500, 1000, 2000, 2500}, seasons);
        row["fight_cost_reduce"] = reduceRate;
        events.push_back(std::move(row));
        return events.back();
    }
    std::shared_ptr<UserData> Load(int64_t updateTime, const std::string& members = "") {
        // Each call hands over the events collected so far and returns a new player, so a test can
        // load again after adding more. members is raw JSON text that begins with a comma, as it
        // is placed before the closing brace.
        for (const Json& row : events) data.Add("SeasonEvent", row);
        data.Load();
        auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "kingdom_id": "k1", "update_time": )" +
                                                  std::to_string(updateTime) + members + "}");
        user->InitSeasonEvent();
        return user;
    }
    static Texts Ids(const UserData& user) {
        Texts ids;
        for (const auto& [id, event] : user.SeasonEvents) ids.push_back(id);
        return ids;
    }

    PlayerDesignData data;
    std::vector<Json> events;
};

}  // namespace

TEST_F(SeasonEventsTest, TheLoadKnowsTheEventsOpenInThePlayersArea) {
    Event("all", {"1", "2"});
    Event("eu", {"2"})["op_area"] = Texts{"asia", "eu"};
    Event("asia", {"2"})["op_area"] = Texts{"asia"};
    Json& gone = Event("gone", {"2"});
    gone["schedule"][0]["fight_time_end"] = 1100;
    gone["schedule"][0]["view_time_end"] = 1150;
    auto user = Load(1200);
    EXPECT_EQ(Ids(*user), (Texts{"all", "eu"}));
    const SeasonEvent& all = user->SeasonEvents.at("all");
    EXPECT_EQ(all.Status, EventStatus::InProgressing);
    EXPECT_EQ(all.Schedule.FightTimeEnd, 2000);
    EXPECT_EQ(all.Stages, (Texts{"s1", "s2", "t1"})) << "seasons, provinces and stages in order";

    auto preview = Load(600);
    EXPECT_EQ(preview->SeasonEvents.at("all").Status, EventStatus::InPreview);
    // 499 is one second before the view start; 2500 is the view end, which already lies outside.
    EXPECT_TRUE(Load(499)->SeasonEvents.empty());
    EXPECT_TRUE(Load(2500)->SeasonEvents.empty());

    auto elsewhere = UserData::GetUserDataFromJson(R"({"id": "p1", "kingdom_id": "nowhere", "update_time": 1200})");
    elsewhere->InitSeasonEvent();
    EXPECT_EQ(Ids(*elsewhere), (Texts{"all"})) << "a kingdom without record lies in no area";
}

TEST_F(SeasonEventsTest, ANewServerRecordStartsEachItemLimitOnePeriodAfterTheFightStart) {
    Json& row = Event("limits", {"1"});
    row["extra_limit"] =
        Json::array({testsupport::ItemLimitRow("i1", 5, 3600), testsupport::ItemLimitRow("i2", 1, 60)});
    row["extra_special_limit"] =
        Json::array({testsupport::ItemLimitRow("i1", 9, 10), testsupport::ItemLimitRow("i3", 2, 120)});
    Event("delivered", {"1"});
    auto user = Load(1200, R"(, "season_events": {"delivered": {"id": "delivered",
        "item_num_next_refresh_time": {"x": {"time": 7, "num": 3, "cd": 9}}}})");

    const Dict<ItemLimitAndRefreshTime>& limits = *user->ServerSeasonEvents->at("limits").ItemNumRefreshInfo;
    Texts items;
    for (const auto& [item, limit] : limits) items.push_back(item);
    EXPECT_EQ(items, (Texts{"i1", "i2", "i3"}));
    const ItemLimitAndRefreshTime& i1 = limits.at("i1");
    // The fight starts at 1000, so i1 refreshes at 1000 + 3600 = 4600 and i3 at 1000 + 120 = 1120.
    // The number starts at 0, not at the limit of 5.
    EXPECT_EQ(std::make_tuple(i1.Time, i1.Num, i1.CD), std::make_tuple(int64_t{4600}, 0, 3600))
        << "the special list does not replace the first entry";
    EXPECT_EQ(limits.at("i3").Time, 1120);
    const ItemLimitAndRefreshTime& kept = user->ServerSeasonEvents->at("delivered").ItemNumRefreshInfo->at("x");
    EXPECT_EQ(std::make_tuple(kept.Time, kept.Num), std::make_tuple(int64_t{7}, 3)) << "the server's record stays";
    EXPECT_EQ(user->ServerSeasonEvents->at("delivered").ItemNumRefreshInfo->size(), 1u);

    // Adding a known event again changes nothing.
    SeasonEvent again = user->SeasonEvents.at("limits");
    // A status and a count that differ from what the player holds: if the second call replaced the
    // event or rebuilt the server record, one of the two checks would show it.
    again.Status = EventStatus::InPreEnd;
    user->ServerSeasonEvents->at("limits").ItemNumRefreshInfo->at("i1").Num = 4;
    user->AddSeasonEvent(again);
    EXPECT_EQ(user->SeasonEvents.at("limits").Status, EventStatus::InProgressing);
    EXPECT_EQ(user->ServerSeasonEvents->at("limits").ItemNumRefreshInfo->at("i1").Num, 4);

    // An item limited twice in the first list is a design error: logged, and the first limit is kept.
    events.clear();
    Event("twice", {"1"})["extra_limit"] =
        Json::array({testsupport::ItemLimitRow("i1", 5, 10), testsupport::ItemLimitRow("i1", 5, 20)});
    // The capture starts before Load, because the warning is written while the player's events are
    // set up.
    testsupport::LogCapture log;
    user = Load(1200);
    ASSERT_TRUE(user->SeasonEvents.contains("twice"));
    EXPECT_EQ(user->ServerSeasonEvents->at("twice").ItemNumRefreshInfo->at("i1").CD, 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "twice limits the item i1 twice"));
}

TEST_F(SeasonEventsTest, TheFirstEventInProgressCoveringAStageSetsItsCostFactor) {
    // Both "first" and "second" cover s2 and are in progress; the earlier one wins with 2500, not
    // the larger reduction of 5000. Rates are in ten-thousandths: 1 - 2500 / 10000 = 0.75.
    Event("first", {"1"}, 2500);
    Event("second", {"1", "2"}, 5000);
    // Seen from 1100 but fought from 3000, so at 1200 it is known and in preview, and it leaves t1
    // to "second".
    Event("later", {"2"}, 1000)["schedule"][0] = Json::parse(
        R"({"view_time_start": 1100, "fight_time_start": 3000, "fight_time_end": 4000, "view_time_end": 5000})");
    data.Add("Season", testsupport::SeasonRow("3", {"p4"}));
    data.Add("Province", testsupport::ProvinceRow("p4", {"u1"}));
    Event("steep", {"3"}, 9000);
    auto user = Load(1200);
    EXPECT_EQ(user->GetEffectiveSeasonEventIdByStageId("s2"), "first");
    EXPECT_EQ(user->GetSeasonEventStageEnergyCostReduceRate("s2"), 0.75f);
    EXPECT_EQ(user->GetSeasonEventStageEnergyCostReduceRate("t1"), 0.5f);
    EXPECT_EQ(user->GetSeasonEventStageEnergyCostReduceRate("elsewhere"), 1.0f);
    EXPECT_EQ(user->SeasonEvents.at("later").Status, EventStatus::InPreview);
    // The reduced energy is rounded up in integers: 6 x 0.75 = 4.5 costs 5, 4 x 0.75 = 3 costs 3, and a rate
    // whose float product lands a hair above a whole number adds no point (10 at 9000 keeps 1, where the float
    // factor 1 - 0.9f gives a product above 1).
    struct Case {
        const char* stage;
        int64_t amount;
        int64_t cost;
    };
    // The cost is amount x (10000 - rate) / 10000, rounded up: t1 with 7 gives 3.5 and costs 4, u1
    // with 11 gives 1.1 and costs 2. Zero stays zero, and a stage without an event costs the full
    // amount.
    for (const Case& c : {Case{"s2", 6, 5}, Case{"s2", 4, 3}, Case{"s2", 0, 0}, Case{"t1", 7, 4}, Case{"t1", 10, 5},
                          Case{"u1", 10, 1}, Case{"u1", 11, 2}, Case{"elsewhere", 6, 6}})
        EXPECT_EQ(user->GetSeasonEventStageEnergyCost(c.stage, c.amount), c.cost) << c.stage << " " << c.amount;

    // In its preview the event is known but covers nothing; past the others' windows "t1" has no event.
    auto preview = Load(700);
    EXPECT_EQ(preview->GetEffectiveSeasonEventIdByStageId("s1"), std::nullopt);
    EXPECT_EQ(preview->GetSeasonEventStageEnergyCostReduceRate("s1"), 1.0f);
    // At 2200 the fight of "second" has been over since 2000, although the event can be seen until
    // 2500, and that of "later" has not begun.
    auto onlyLater = Load(2200);
    EXPECT_EQ(onlyLater->GetEffectiveSeasonEventIdByStageId("t1"), std::nullopt);

    // An exception stage has an event only once the player has cleared it.
    data.Setting.ExceptionStages = {"s1"};
    // A record with defaulted 0 helps no more than a missing one; defaulted 1 brings the event
    // back. s2 is not listed as an exception and keeps its event without any record.
    auto fresh = Load(1200, R"(, "stages": {"s1": {"id": "s1", "defaulted": 0}})");
    EXPECT_EQ(fresh->GetEffectiveSeasonEventIdByStageId("s1"), std::nullopt);
    EXPECT_EQ(fresh->GetEffectiveSeasonEventIdByStageId("s2"), "first");
    EXPECT_EQ(Load(1200)->GetEffectiveSeasonEventIdByStageId("s1"), std::nullopt) << "no record of it";
    auto cleared = Load(1200, R"(, "stages": {"s1": {"id": "s1", "defaulted": 1}})");
    EXPECT_EQ(cleared->GetEffectiveSeasonEventIdByStageId("s1"), "first");
}

TEST_F(SeasonEventsTest, AHistoryEventCountsWhateverItsPhase) {
    Event("plain", {"1"});
    auto none = Load(600);
    EXPECT_FALSE(none->HaveEffectiveHistorySeasonEvent());
    // In the preview at 600 an event covers no stage, yet it counts here. At 3000 its view has
    // been over since 2500, so the load does not take it up.
    Event("history", {"2"})["used_for_history_stage"] = true;
    EXPECT_TRUE(Load(600)->HaveEffectiveHistorySeasonEvent()) << "in its preview";
    EXPECT_FALSE(Load(3000)->HaveEffectiveHistorySeasonEvent()) << "not known";
}

namespace {

// A special quest set open from 1000 to 5000 whose season "sea" opens its first province schedule at once (sp1:
// x1, x2) and its second 500 s later (sp2: y1, y2).
class SpecialQuestTest : public SeasonEventsTest {
protected:
    // These tests build players without Load, so the design data is loaded here. The two sets
    // overlap from 4000 to 5000 and share the season "sea", whose schedule offsets are added to
    // the set's start: sp2 opens at 1000 + 500 = 1500.
    void SetUp() override {
        SeasonEventsTest::SetUp();
        data.Add("SPQuestSets", testsupport::SpQuestSetRow("set", 1000, 5000, {"sea"}));
        data.Add("SPQuestSets", testsupport::SpQuestSetRow("next", 4000, 9000, {"sea"}));
        data.Add("SPSeasons", testsupport::SpSeasonRow("sea", {{0, "sp1"}, {500, "sp2"}}));
        data.Add("SPProvinces", testsupport::SpProvinceRow("sp1", {"x1", "x2"}));
        data.Add("SPProvinces", testsupport::SpProvinceRow("sp2", {"y1", "y2"}));
        data.Load();
    }
    // A player at the clock whose special quest record of "set" has cleared the stages.
    static std::shared_ptr<UserData> Player(int64_t updateTime, const Texts& cleared) {
        Json stages = Json::object();
        for (const std::string& id : cleared) stages[id] = {{"id", id}, {"defaulted", 1}};
        stages["unfinished"] = {{"id", "unfinished"}, {"defaulted", 0}};
        return UserData::GetUserDataFromJson(Json{
            {"id", "p1"}, {"update_time", updateTime}, {"sp_quests", {{"set", {{"id", "set"}, {"stages", stages}}}}}}
                                                 .dump());
    }
};

}  // namespace

TEST_F(SpecialQuestTest, ASetIsOpenStrictlyInsideItsWindow) {
    struct Case {
        int64_t time;
        std::string id;
    };
    // At 4500 both sets are open and "set" is returned; at 5000 it has reached its end and "next"
    // takes over.
    for (const Case& c : {Case{1000, ""}, Case{1001, "set"}, Case{4500, "set"}, Case{5000, "next"}, Case{9000, ""}}) {
        std::string id = "stale";
        EXPECT_EQ(UserData::GetSpQuestId(c.time, id), !c.id.empty()) << c.time;
        EXPECT_EQ(id, c.id) << c.time;
    }
}

TEST_F(SpecialQuestTest, AStageOpensWithItsScheduleAndTheStageBeforeIt) {
    using P = PvePlotOpenEnum;
    struct Case {
        int64_t updateTime;
        Texts cleared;
        P x1, x2, y1;
        int32_t unlockIndex, page;
    };
    // Starts are excluded: x1 is locked at 1000 and sp2 at 1500, each opening one second later. A
    // later stage also needs the one before it cleared; for y1 that is x2, the last stage of sp1,
    // and the last case shows that x1 is not asked for. The page is the last one with a stage in
    // progress, so that case gives 1 although x1 is in progress on page 0. With nothing in
    // progress the passed default 7 comes back.
    for (const Case& c : {
             Case{1000, {}, P::Locked, P::Locked, P::Locked, 0, 7},  // nothing unlocked yet
             Case{1001, {}, P::InProgress, P::Locked, P::Locked, 0, 0},
             Case{1001, {"x1"}, P::Complete, P::InProgress, P::Locked, 0, 0},
             Case{1501, {"x1"}, P::Complete, P::InProgress, P::Locked, 1, 0},
             Case{1501, {"x1", "x2"}, P::Complete, P::Complete, P::InProgress, 1, 1},
             Case{1500, {"x1", "x2"}, P::Complete, P::Complete, P::Locked, 0, 7},
             Case{1501, {"x2"}, P::InProgress, P::Complete, P::InProgress, 1, 1},
         }) {
        auto user = Player(c.updateTime, c.cleared);
        EXPECT_EQ(user->GetSpQuestPvePlotOpenEnum("set", "sea", 0, 0, "x1", 0), c.x1) << c.updateTime;
        EXPECT_EQ(user->GetSpQuestPvePlotOpenEnum("set", "sea", 0, 0, "x2", 1), c.x2) << c.updateTime;
        EXPECT_EQ(user->GetSpQuestPvePlotOpenEnum("set", "sea", 0, 1, "y1", 0), c.y1) << c.updateTime;
        // The index of the latest schedule already open. It is 0 also when none is, as at 1000, so
        // it does not tell by itself that something is unlocked.
        EXPECT_EQ(user->GetSpQuestUnlockIndex("set", "sea", 0), c.unlockIndex) << c.updateTime;
        EXPECT_EQ(user->GetCurrentStagePageIndex("set", "sea", 0, 7), c.page) << c.updateTime;
    }
    // A set the player holds no record of has no cleared stage.
    auto stranger = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 2000})");
    EXPECT_EQ(stranger->GetSpQuestPvePlotOpenEnum("set", "sea", 0, 0, "x2", 1), P::Locked);
    EXPECT_EQ(stranger->GetSpQuestPvePlotOpenEnum("set", "sea", 0, 0, "x1", 0), P::InProgress);
    // The third argument 1 and, in the next call, the fourth argument 2 lie past the end, since
    // the data holds one and two entries for them. An unknown season id raises a different
    // exception type.
    EXPECT_THROW(stranger->GetSpQuestPvePlotOpenEnum("set", "sea", 1, 0, "x1", 0), ArgumentOutOfRangeException);
    EXPECT_THROW(stranger->GetSpQuestPvePlotOpenEnum("set", "sea", 0, 2, "x1", 0), ArgumentOutOfRangeException);
    EXPECT_THROW(stranger->GetSpQuestUnlockIndex("set", "unknown", 0), KeyNotFoundException);
}
