// The challenge event screen's model over the loopback game server: the score and rank of the self-info reply,
// the chain of stage rows of a mode with their prices and best scores, a reply after the records were dropped,
// and the rule that plays the end story once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/tests/FightServerFixture.h"
#include "features/challengeevent/ChallengeEventView.h"
#include "foundation/I18N.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/Yield.h"
#include "net/CommonData.h"
#include "net/PlayerPrefsUtil.h"
#include "platform/engine/Clock.h"
#include "testsupport/CampaignRows.h"

namespace challenge_event_model_views_test {

namespace {

using namespace fight_test;
using Status = ChallengeEventStageInfo::StageStatus;

// In seconds, the unit of the event records and the requests; SetUp multiplies it by 1000 because
// the clock takes milliseconds. 1500 lies inside both the fight window (1200 to 1800) and the view
// window (1000 to 2000), so by default the event is neither over nor still to begin.
constexpr int64_t kNow = 1500;

// The province id leads from a mode to its stages, so it is the one part that varies here; the
// reward and constraint lists are present but empty.
Json Mode(const std::string& province) {
    return Json{{"province", province},
                {"ranking_reward", Json::array()},
                {"hero_constraint", Json::array()},
                {"troop_constraint", Json::array()},
                {"item_constraint", Json::array()}};
}

// Event "ce1" (fight window 1200 to 1800, view window 1000 to 2000) with the modes "pr0" (stages s1, s2, s3;
// s1 costs 5 food) and "pr1" (no stage); "lone" has one mode of the single stage s1.
class ChallengeEventModelViewsTest : public FightServerFixture {
protected:
    // The base fixture comes first because the rows below go into its data. The clock is installed
    // and set before Connect and Activate, so both already run at kNow.
    void SetUp() override {
        FightServerFixture::SetUp();
        I18N::Dictionary()["ce_name"] = "ce_name";
        Foundation::Utility::SetClock(clock);
        clock->SetUnixMillis(kNow * 1000);
        data.Add("ChallengeEvent", Json{{"id", "ce1"},
                                        {"name", "ce1"},
                                        {"display_name", "ce_name"},
                                        {"main_banner_prefab", "Banners/ce1"},
                                        {"end_drama", "end1"},
                                        {"op_area", Json::array()},
                                        {"challenge_modes", Json::array({Mode("pr0"), Mode("pr1")})}});
        data.Add("ChallengeEvent", Json{{"id", "lone"},
                                        {"name", "lone"},
                                        {"op_area", Json::array()},
                                        {"challenge_modes", Json::array({Mode("pr2")})}});
        Json first = testsupport::ProvinceRow("pr0", {"s1", "s2", "s3"});
        first["first_finish_yield_province"] = Json::parse(R"([[0, 0, ["u", ["p-gem", 3]]]])");
        data.Add("Province", first);
        data.Add("Province", testsupport::ProvinceRow("pr1", {}));
        data.Add("Province", testsupport::ProvinceRow("pr2", {"s1"}));
        // The third argument is the fight cost, 5 food for s1. s2 and s3 leave it out, and the
        // price test relies on that when it expects no CostItem for s2.
        AddBossStage("s1", Json::array({"m_boss"}), Json::parse(R"([[["c", ["p-food", 5]]]])"));
        AddBossStage("s2");
        AddBossStage("s3");
        Connect();
        // The stage rows and the other derived fields are refreshed by UpdateInternalData, and
        // here this listener calls it whenever the model reports a change. It is added before
        // Activate so that no report of the active model goes unheard.
        model.DataChangeEvent.Add([this] {
            model.UpdateInternalData();
            ++changes;
        });
        model.Activate();
    }
    // The model is deactivated while the clock, the user data and the server still exist; the base
    // fixture goes last. The statics in between outlive a test object, so a value left there, such
    // as the drama hook that the last test registers, would be seen by the next test.
    void TearDown() override {
        model.Deactivate();
        Foundation::Utility::SetClock(nullptr);
        UserDataUpdateManager::UserDataInstance.reset();
        ChallengeEventStageResultModelView::ResetStaticFields();
        BattleFeatureHooks::ChallengeEventCanShowDrama = nullptr;
        I18N::ResetStaticFields();
        FightServerFixture::TearDown();
    }
    // The player holding "ce1" and "lone" with the stage members of "ce1".
    void Hold(const std::string& stageMembers) {
        // The argument is raw JSON text spliced into the "ce1" record. The comma is added only
        // when there is text, so an empty argument still leaves a valid object: "view_end_time":
        // 2000 is then followed directly by the closing brace. "lone" never gets stage members.
        Player(R"("challenge_events": {"ce1": {"view_start_time": 1000, "fight_start_time": 1200,
            "fight_end_time": 1800, "view_end_time": 2000)" +
                   (stageMembers.empty() ? std::string() : ", " + stageMembers) +
                   R"(}, "lone": {"view_start_time": 1000, "fight_start_time": 1200, "fight_end_time": 1800,
            "view_end_time": 2000}})",
               kNow);
    }
    // Asks for the score of a mode and waits for the reply.
    void Ask(const std::string& id, int32_t mode, Json reply = Json{{"rank", 4}, {"score", 820}}) {
        // The reply has to be in place before SetData, which sends the request. The request count
        // is taken before it as well, so that before + 1 names exactly this request even when a
        // test asks several times.
        server.Reply("get_challenge_event_self_info", std::move(reply));
        const size_t before = server.Requests().size();
        model.SetData(id, mode);
        EXPECT_FALSE(model.ResponseData) << "the last reply is forgotten while the request runs";
        UntilAnswered(before + 1);
    }
    std::vector<Status> Statuses() const {
        std::vector<Status> statuses;
        for (const ChallengeEventStageInfo& row : model.StageInfos) statuses.push_back(row.Status);
        return statuses;
    }

    // Declared before the model, so it is built first and destroyed after it.
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    ChallengeEventModelView model;
    int changes = 0;
};

}  // namespace

TEST_F(ChallengeEventModelViewsTest, TheSelfInfoReplyFillsTheScoreRankTimesRewardAndBanner) {
    Hold("");
    Ask("ce1", 0);
    const auto request = server.Requests().back();
    EXPECT_EQ(request.name, "get_challenge_event_self_info");
    EXPECT_EQ(request.parameters,
              (Json{{"time", kNow}, {"player_id", "p1"}, {"challenge_event_id", "ce1"}, {"index", 0}}));
    ASSERT_TRUE(model.ResponseData);
    EXPECT_EQ(model.MyScore, 820);
    EXPECT_EQ(model.MyRank, 4);
    // The times shown are those of the fight window, 1200 and 1800, not the view window's 1000 and
    // 2000.
    EXPECT_EQ(model.BeginTime, 1200);
    EXPECT_EQ(model.EndTime, 1800);
    EXPECT_EQ(model.DisplayName, "ce_name");
    EXPECT_EQ(model.BannerTemplatePath, "Banners/ce1");
    // The reward is that of the mode's province: mode 0 is "pr0", whose row pays 3 gems for the
    // first finish.
    ASSERT_TRUE(model.CurrentFinishYield);
    EXPECT_EQ(model.CurrentFinishYield->GetYieldValueWithAttrEnum(PlayerResourceEnum::Gem), 3);
    EXPECT_FALSE(model.RecordMissing);
    EXPECT_FALSE(model.EventEnd());
    EXPECT_FALSE(model.EventFightNotBegin());

    // The fight window by the server clock: ended only after its end, not begun only before its start.
    for (auto [now, ended, notBegun] : {std::tuple{1800, false, false}, std::tuple{1801, true, false},
                                        std::tuple{1200, false, false}, std::tuple{1199, false, true}}) {
        // Only the clock moves here and no new reply is asked for, so both answers must be worked
        // out from the time at each call. Both ends belong to the window: 1800 is not yet over and
        // 1801 is, 1200 has begun and 1199 has not.
        clock->SetUnixMillis(int64_t{now} * 1000);
        EXPECT_EQ(model.EventEnd(), ended) << now;
        EXPECT_EQ(model.EventFightNotBegin(), notBegun) << now;
    }
}

TEST_F(ChallengeEventModelViewsTest, TheStagesOfAModeFormAChainOfClearedThenOneToFightThenLocked) {
    struct Case {
        const char* what;
        const char* members;
        std::vector<Status> statuses;
    };
    // A stage counts as cleared when its "defaulted" is above 0; a record with 0 means fought
    // only. The first stage not cleared is the one to fight, and everything behind it is locked,
    // whatever its own record says. With s1 at 1, s2 without a record and s3 at 3, the rows read
    // FightOver, CanFight, Locked: the gap at s2 also locks the cleared s3.
    const std::vector<Case> cases{
        {"none cleared", "", {Status::CanFight, Status::Locked, Status::Locked}},
        {"a stage fought but not cleared",
         R"("stages": {"s1": {"id": "s1", "defaulted": 0}})",
         {Status::CanFight, Status::Locked, Status::Locked}},
        {"the first cleared",
         R"("stages": {"s1": {"id": "s1", "defaulted": 1}})",
         {Status::FightOver, Status::CanFight, Status::Locked}},
        {"the first and third cleared",
         R"("stages": {"s1": {"id": "s1", "defaulted": 1},
            "s3": {"id": "s3", "defaulted": 3}})",
         {Status::FightOver, Status::CanFight, Status::Locked}},
        {"all cleared",
         R"("stages": {"s1": {"id": "s1", "defaulted": 1}, "s2": {"id": "s2", "defaulted": 2},
            "s3": {"id": "s3", "defaulted": 1}})",
         {Status::FightOver, Status::FightOver, Status::FightOver}},
    };
    // The same model serves all the cases, so each one also shows that statuses of the case before
    // do not linger.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(c.members);
        Ask("ce1", 0);
        EXPECT_EQ(Statuses(), c.statuses);
        ASSERT_EQ(model.StageInfos.size(), 3u);
        // Index counts from 0 and the stage names from 1, so row 0 must be "s1" and row 2 "s3".
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(model.StageInfos[static_cast<size_t>(i)].Index, i);
            EXPECT_EQ(model.StageInfos[static_cast<size_t>(i)].StageId, "s" + std::to_string(i + 1));
        }
    }
}

TEST_F(ChallengeEventModelViewsTest, RowsCarryTheBestScoreAndThePriceOfTheFirstFightCost) {
    // The best scores live in a map of their own, apart from the stage records: s1 is not cleared
    // and still has 520. s2 holds 0 and s3 has no entry, and both come out as -1.
    Hold(R"("stages": {"s1": {"id": "s1", "defaulted": 0}}, "score_per_stage": {"s1": 520, "s2": 0})");
    Ask("ce1", 0);
    ASSERT_EQ(model.StageInfos.size(), 3u);
    EXPECT_EQ(model.StageInfos[0].StageScore, 520);
    EXPECT_EQ(model.StageInfos[1].StageScore, -1) << "a stored best of 0 counts as none";
    EXPECT_EQ(model.StageInfos[2].StageScore, -1);
    ASSERT_TRUE(model.StageInfos[0].CostItem);
    EXPECT_EQ(model.StageInfos[0].CostItem->RequireValue, 5);
    EXPECT_EQ(model.StageInfos[1].CostItem, nullptr) << "a stage without a fight cost has no price";
}

TEST_F(ChallengeEventModelViewsTest, AnotherModeOrAModeOutsideTheEventListsItsOwnOrNoRowsAndTheListIsReused) {
    Hold("");
    Ask("ce1", 0);
    ASSERT_EQ(model.StageInfos.size(), 3u);
    // The address of the first row is only compared, never read. Clearing a vector keeps its
    // buffer, so refilling it with the same three rows must leave the address as it was, while a
    // newly built list would normally have another.
    const ChallengeEventStageInfo* storage = model.StageInfos.data();
    Ask("ce1", 0);
    EXPECT_EQ(model.StageInfos.data(), storage) << "the row list is emptied and refilled, not rebuilt";

    // Mode 1 exists but its province has no stage; 2 is one past the last mode and -1 lies before
    // the first. In all three the reply is still taken, and RecordMissing stays false because it
    // speaks of the player's event record, not of the mode.
    for (int32_t mode : {1, 2, -1}) {
        SCOPED_TRACE(mode);
        Ask("ce1", mode);
        ASSERT_TRUE(model.ResponseData);
        EXPECT_TRUE(model.StageInfos.empty());
        EXPECT_FALSE(model.RecordMissing);
    }
    EXPECT_EQ(model.CurrentFinishYield, nullptr) << "a mode outside the event has no finish reward";
}

TEST_F(ChallengeEventModelViewsTest, AnyReplyIsTakenAndOneAfterTheRecordWasDroppedMarksTheScreenForClosing) {
    Hold("");
    // Rank and score of -1 are stored as they came, and the rows are still built.
    Ask("lone", 0, Json{{"rank", -1}, {"score", -1}});
    EXPECT_EQ(model.MyRank, -1);
    ASSERT_EQ(model.StageInfos.size(), 1u);

    // A reply asked for by another screen is taken as well.
    model.ChallengeEventId = "ce1";
    server.Reply("get_challenge_event_self_info", Json{{"rank", 2}, {"score", 7}});
    // The id above was set directly, so the model itself has sent nothing. The command asks for
    // "lone", which has one stage, yet three rows appear: they follow the model's own event id,
    // not the id in the request.
    Run(std::make_shared<GetChallengeEventSelfInfoCommand>(kNow, user, "lone", 0));
    EXPECT_EQ(model.MyScore, 7);
    EXPECT_EQ(model.StageInfos.size(), 3u);

    // The player's record goes while the request runs.
    server.Reply("get_challenge_event_self_info", Json{{"rank", 2}, {"score", 7}});
    // The order matters. The query is refused locally when the player has no record of the event,
    // so the record may go only after SetData has sent the request and before the reply is let in.
    // Erased any earlier, there would be no request to wait for.
    const size_t before = server.Requests().size();
    model.SetData("ce1", 0);
    user->ChallengeEvents->erase("ce1");
    UntilAnswered(before + 1);
    EXPECT_TRUE(model.RecordMissing);
    EXPECT_TRUE(model.StageInfos.empty());
}

TEST_F(ChallengeEventModelViewsTest, TheEndStoryPlaysOnlyAfterTheLastStageOfAModeAndOnlyOnce) {
    Hold("");
    using Result = ChallengeEventStageResultModelView;
    struct Case {
        const char* what;
        const char* id;
        int32_t mode;
        const char* stage;
        bool shows;
    };
    // In "ce1", mode 0 ends with s3, so only s3 qualifies there. The index is checked at both
    // ends: with two modes, 2 and -1 are refused. The row of "lone" names no end story and the
    // answer is still true, so the rule does not depend on that member.
    const std::vector<Case> cases{
        {"the last stage of the mode", "ce1", 0, "s3", true},
        {"a stage that is not the last", "ce1", 0, "s2", false},
        {"a mode without stages", "ce1", 1, "s3", false},
        {"a mode index equal to the number of modes", "ce1", 2, "s3", false},
        {"a negative mode index", "ce1", -1, "s3", false},
        {"an event without a design record", "ce9", 0, "s3", false},
        {"the single stage of another event", "lone", 0, "s1", true},
    };
    for (const Case& c : cases) EXPECT_EQ(Result::CanShowDrama(c.id, c.mode, c.stage), c.shows) << c.what;

    // The key is the constant followed by the event id. It is deleted again below, because the
    // hook checks further down ask for the same event and expect true.
    PlayerPrefsUtil::SetString(std::string(Result::END_DRAMA_KEY) + "ce1", "1");
    EXPECT_FALSE(Result::CanShowDrama("ce1", 0, "s3")) << "once stored, never again";
    EXPECT_TRUE(Result::CanShowDrama("lone", 0, "s1")) << "the key is kept per event";
    PlayerPrefsUtil::DeleteKey(std::string(Result::END_DRAMA_KEY) + "ce1");

    // The battle flow asks through its hook, for the mode of the last fight.
    RegisterChallengeEventScreens();
    ASSERT_TRUE(BattleFeatureHooks::ChallengeEventCanShowDrama);
    // The hook takes only the event and the stage; the mode comes from this global. For the same
    // "s3" the answer is true with mode 0, where it is the last stage, and false with mode 1,
    // which has none.
    CommonData::CurrentChallengeEventModes = 0;
    EXPECT_TRUE(BattleFeatureHooks::ChallengeEventCanShowDrama("ce1", "s3"));
    CommonData::CurrentChallengeEventModes = 1;
    EXPECT_FALSE(BattleFeatureHooks::ChallengeEventCanShowDrama("ce1", "s3"));

    // The soft reload drops a kept province reward.
    Result::ProvinceYield = std::make_shared<YieldResult>();
    // The reset function is looked up by its registered name and then run. The reward was set just
    // before, so finding null afterwards proves that the registered function reaches this static.
    const auto reset = StaticResetRegistry::Find("ChallengeEventStageResultModelView");
    ASSERT_TRUE(reset);
    reset();
    EXPECT_EQ(Result::ProvinceYield, nullptr);
}

}  // namespace challenge_event_model_views_test
