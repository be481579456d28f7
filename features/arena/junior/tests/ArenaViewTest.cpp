// The junior arena screen on the engine harness against the loopback game server: its data request and
// waiting content, the table and own row, the daily end moved on a day, the settling season and its challenge
// button, the opponent search opened by itself once, the records marked seen before their pop-up, the defence
// editor, the rewards and last-season pop-ups it opens, the arena name, and the reload on a red-point change.

#include "features/arena/junior/ArenaView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/arena/junior/ArenaRewardsPopView.h"
#include "features/arena/junior/tests/ArenaJuniorFixture.h"
#include "features/arena/match/ArenaPlayerBriefInfoItem.h"
#include "foundation/Messenger.h"
#include "net/CommandChangeInfo.h"
#include "ui/framework/IView.h"
#include "ui/params/ArenaParams.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace arena_junior_test {
namespace {

constexpr const char* kArena = "UiCanvas/Normal/ArenaView/";

class ArenaViewTest : public ArenaJuniorFixture {
protected:
    void SetUp() override {
        ArenaJuniorFixture::SetUp();
        if (HasFatalFailure()) return;
        // Writes each tutorial step into the events as "step " and its number, so that a test can
        // look for a broadcast among the other events.
        Messenger::AddListener<TutorialStepEventEnum>(
            TutorialStepEventName, Messenger::Callback<TutorialStepEventEnum>([this](TutorialStepEventEnum step) {
                events.push_back("step " + std::to_string(static_cast<int32_t>(step)));
            }));
    }
    void TearDown() override {
        // The listener holds a pointer to this test object, so it is removed before the base class
        // takes the rest down.
        Messenger::ResetStaticFields();
        ArenaJuniorFixture::TearDown();
    }

    ArenaView* Arena() { return ScreenAs<ArenaView>(ArenaView::Name); }
    // The arena id in the model stays empty until the data reply has been applied, which makes it
    // the sign that the screen is loaded.
    bool Loaded() { return Arena() && !Arena()->ModelView().ArenaId.empty(); }
    // Opens the screen as the arena list does, or with the auto-search flag.
    ArenaView* OpenArena(bool autoSearch = false) {
        // Converted to the base pointer on purpose: the screens' LastParam is a std::any, and an
        // any gives back only the exact type that was stored.
        ui->Manager().ShowUi(ArenaView::Name, std::shared_ptr<UiViewParam>(std::make_shared<ArenaViewParam>(
                                                  GdsEnumArenaType::Junior, autoSearch)));
        EXPECT_TRUE(h.RunUntil([this] { return Arena() != nullptr; }, 60));
        h.StepFrames(2, 0.0);
        return Arena();
    }
    // Opens the screen on the reply given and runs until it is drawn.
    ArenaView* OpenLoaded(const Json& reply, bool autoSearch = false) {
        server.Reply("get_arena_full_data", reply);
        // Tests that open the screen in a loop have earlier answers on record, so the wait has to
        // ask for one more than were there before this opening.
        const size_t asked = RequestsOf("get_arena_full_data").size();
        OpenArena(autoSearch);
        EXPECT_TRUE(RunUntilAnsweredBeyond("get_arena_full_data", asked));
        EXPECT_TRUE(Loaded());
        h.StepFrames(2, 0.0);
        return Arena();
    }
    std::vector<std::string> RankRows() {
        std::vector<std::string> rows;
        // The table has cells Rank0 to Rank9. Cells without a player row are skipped, so a reply
        // with three players gives three strings, each with the player id, the shown name and the
        // arena id.
        for (int i = 0; i < 10; ++i) {
            engine::Node* cell = At(std::string(kArena) + "InfoContent/RankTable/Content/Rank" + std::to_string(i));
            auto* row = cell ? cell->GetComponentInChildren<ArenaPlayerBriefInfoItem>() : nullptr;
            if (row) rows.push_back(row->Brief().PlayerId + " " + row->PlayerName->text + " " + row->ArenaId());
        }
        return rows;
    }
    std::string ChallengeMaterial() {
        engine::Node* button = At(std::string(kArena) + "InfoContent/ChallengeButton");
        auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
        // "none" stands for an image without a material of its own, and also for a missing button
        // or image.
        return image && image->material ? image->material->name : "none";
    }
};

TEST_F(ArenaViewTest, OpeningAsksForTheArenaShowsTheWaitingContentThenTheTableAndTheOwnRow) {
    JuniorPlayer();
    // The arguments give the own rank 7, the daily end at 2000 and no last season; the checks on
    // the own row, the end time and the hidden button rest on them.
    server.Reply("get_arena_full_data", FullData(7, 2000, false));
    // Holds the first reply so that the waiting content can be checked before any data arrives.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_arena_full_data"});
    ASSERT_TRUE(OpenArena());
    ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1; }, kReplyWait));
    h.StepFrames(2, 0.0);
    EXPECT_EQ(Sent(), (Names{"get_arena_full_data"}));
    const std::vector<Json> requests = RequestsOf("get_arena_full_data");
    ASSERT_EQ(requests.size(), 1u);
    // The arena type travels as the text "0", not as a number.
    EXPECT_EQ(requests[0]["arena_type"], "0");
    EXPECT_NE(std::find(events.begin(), events.end(), "step 64"), events.end()) << "ArenaOpen is broadcast";
    EXPECT_TRUE(ShownAt(std::string(kArena) + "WaitContent"));
    EXPECT_FALSE(ShownAt(std::string(kArena) + "InfoContent"));

    server.ReleaseHeld();
    ASSERT_TRUE(RunFrozen([this] { return Loaded(); }));
    h.StepFrames(3, 0.0);
    EXPECT_FALSE(ShownAt(std::string(kArena) + "WaitContent"));
    EXPECT_TRUE(ShownAt(std::string(kArena) + "InfoContent"));
    EXPECT_FALSE(ShownAt(std::string(kArena) + "InfoContent/CheckLastSeasonBtn")) << "no last season";
    EXPECT_EQ(RankRows(), (std::vector<std::string>{"t1 name_t1 0_7", "t2 name_t2 0_7", "t3 name_t3 0_7"}));
    ArenaPlayerBriefInfoItem* self = Arena()->SelfInfo.Get();
    ASSERT_TRUE(self);
    EXPECT_EQ(self->Brief().PlayerId, "p1");
    EXPECT_EQ(self->PlayerName->text, "Me");
    EXPECT_EQ(self->RankText->text, "8") << "the 0-based rank 7";
    EXPECT_EQ(self->PlayerLaurel->text, "520");
    // Computed by the user's own method on team "0", so the check does not depend on particular
    // hero values.
    EXPECT_EQ(self->PlayerPower->text, std::to_string(user->GetTeamPower(*user->ArenaTeams, "0")));
    EXPECT_EQ(Arena()->ModelView().ArenaDailyEndTime, 2000) << "not yet past";
    // Still a single request after the data has been drawn, so drawing the table and the own row
    // asks for nothing more.
    EXPECT_EQ(Sent(), (Names{"get_arena_full_data"}));
}

TEST_F(ArenaViewTest, ADailyEndAlreadyPastIsShownOneDayLaterAndTheRewardsPopUpGetsIt) {
    JuniorPlayer();
    // 1400 lies before kNow, so the screen moves the end on by one day: 1400 + 86400 = 87800.
    ASSERT_TRUE(OpenLoaded(FullData(7, 1400)));
    EXPECT_EQ(Arena()->ModelView().ArenaDailyEndTime, 1400 + 86400);

    TapPath(std::string(kArena) + "InfoContent/RewardButton");
    ASSERT_TRUE(h.RunUntil([this] { return ScreenAs<ArenaRewardsPopView>(ArenaRewardsPopView::Name); }, 60));
    h.StepFrames(2, 0.0);
    const ArenaRewardsPopModelView& rewards = ScreenAs<ArenaRewardsPopView>(ArenaRewardsPopView::Name)->ModelView();
    // The pop-up gets the end time already moved on, not the one from the reply. Its rank stays
    // the 0-based 7 in the model and becomes "8" only in the text.
    EXPECT_EQ(rewards.EndTime, 1400 + 86400);
    EXPECT_EQ(rewards.Rank, 7);
    EXPECT_EQ(TextOf("UiCanvas/Popup/ArenaRewardsPopup/Panel/CurrentRank"), "8");
}

TEST_F(ArenaViewTest, TheSettlingSeasonGreysTheChallengeButtonAndItsTapTipsInsteadOfSearching) {
    struct Case {
        const char* what;
        int64_t resultTime;
        bool settling;
        int64_t countdown;
    };
    // The countdown has three sources. Without a result time it stands at 0, not at a negative
    // number. With a result time already past the season is settling and it runs to the daily end
    // at 2000. With one still ahead it runs to that time.
    const std::vector<Case> cases = {
        {"no result time: counts to 0", 0, false, 0},
        {"settling since 1400: counts to the daily end", 1400, true, 2000 - kNow},
        {"settlement ahead: counts to it", 1800, false, 1800 - kNow},
    };
    server.Reply(
        "arena_search",
        Json{{"challenge_list", Json::array()}, {"win_changes", Json::array()}, {"lose_changes", Json::array()}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JuniorPlayer();
        Json reply = FullData();
        reply["season_result_time"] = c.resultTime;
        ASSERT_TRUE(OpenLoaded(reply));
        h.StepFrames(3, 0.0);
        EXPECT_EQ(ShownAt(std::string(kArena) + "InfoContent/SeasonInResultText"), c.settling);
        // The settling text and the countdown's caption replace each other, while the countdown
        // itself is checked in all cases.
        EXPECT_EQ(ShownAt(std::string(kArena) + "InfoContent/CountDownKeyText"), !c.settling);
        EXPECT_EQ(CountdownAt(std::string(kArena) + "InfoContent/ArenaSeasonEndTime"), c.countdown);
        EXPECT_EQ(ChallengeMaterial(), c.settling ? "UiGray" : "none");

        // Clears what opening the screen and earlier cases have logged, so the tip check sees this
        // tap alone.
        events.clear();
        TapPath(std::string(kArena) + "InfoContent/ChallengeButton");
        h.StepFrames(3, 0.0);
        // The grey button still takes the tap: while the season settles it gives the tip and
        // leaves the search closed.
        EXPECT_EQ(IsOpen("ArenaMatchOpponentPopup"), !c.settling);
        EXPECT_EQ(Tips(), c.settling ? Names{"tip Settling"} : Names{});
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(3, 0.0);
    }
}

TEST_F(ArenaViewTest, TheScreenReloadsWhenTheSettlementStartsOrTheSeasonEndsWhileItIsOpen) {
    struct Case {
        const char* what;
        int64_t resultTime;
        int64_t seasonEnd;
        bool reloads;
    };
    // The first two cases put one time 2 seconds ahead, so passing it has to reload the screen. In
    // the last both times are already behind when the screen opens, so no time is left to pass and
    // nothing may be asked again.
    const std::vector<Case> cases = {
        {"the settlement starts in 2 s", kNow + 2, kNow + 100, true},
        {"the season ends in 2 s", 0, kNow + 2, true},
        {"settling already, the season over", kNow - 10, kNow - 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JuniorPlayer();
        Json reply = FullData();
        reply["season_result_time"] = c.resultTime;
        reply["season_end_time"] = c.seasonEnd;
        ASSERT_TRUE(OpenLoaded(reply));
        // Taken after loading, so only requests caused by time passing count as a reload.
        const size_t asked = RequestsOf("get_arena_full_data").size();
        // One second short of the time: no reload yet.
        h.StepFrames(1, 1.0);
        h.StepFrames(2, 0.0);
        EXPECT_EQ(RequestsOf("get_arena_full_data").size(), asked);
        // With the second already stepped this brings the clock to kNow + 4, beyond the kNow + 2
        // that triggers the reload.
        for (int second = 0; second < 3; ++second) h.StepFrames(1, 1.0);
        if (c.reloads) {
            EXPECT_TRUE(RunUntilAnsweredBeyond("get_arena_full_data", asked));
        } else {
            // Gives an unwanted request a few frames to appear before the count is compared.
            h.StepFrames(3, 0.0);
            EXPECT_EQ(RequestsOf("get_arena_full_data").size(), asked);
        }
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(3, 0.0);
        // The case has moved the clock on, and the next one states its times relative to kNow, so
        // the clock goes back. It takes milliseconds, hence the factor of 1000.
        h.Clock().SetUnixMillis(kNow * 1000);
    }
}

TEST_F(ArenaViewTest, TheAutoSearchFlagOpensTheOpponentPopUpOnceAfterTheFirstData) {
    JuniorPlayer();
    server.Reply(
        "arena_search",
        Json{{"challenge_list", Json::array()}, {"win_changes", Json::array()}, {"lose_changes", Json::array()}});
    server.Reply("get_arena_full_data", FullData());
    // With the reply held, the flag is set but there is no data yet, which is the moment at which
    // the pop-up must stay closed.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_arena_full_data"});
    ASSERT_TRUE(OpenArena(true));
    ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1; }, kReplyWait));
    h.StepFrames(3, 0.0);
    EXPECT_FALSE(IsOpen("ArenaMatchOpponentPopup")) << "not before the data";
    server.ReleaseHeld();
    ASSERT_TRUE(RunFrozen([this] { return IsOpen("ArenaMatchOpponentPopup"); }));
    // The flag is used up by opening the pop-up; this is what keeps the reload below from opening
    // it again.
    EXPECT_FALSE(Arena()->NeedAutoShowSearchPopup());
    ui->Manager().CloseUi("ArenaMatchOpponentPopup");
    h.StepFrames(3, 0.0);

    // A reload draws the screen again without a second search pop-up.
    const size_t asked = RequestsOf("get_arena_full_data").size();
    // Counted before the change: the reload's request may reach the server before the next line runs.
    const size_t requests = server.Requests().size();
    // Raises the change directly with an empty change info, so the type RedPointChange alone has
    // to cause the reload.
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::RedPointChange, CommandChangeInfo());
    ASSERT_TRUE(RunFrozenUntilAnswered(requests + 1));
    h.StepFrames(3, 0.0);
    // Exactly one more, so a single change does not reload twice.
    EXPECT_EQ(RequestsOf("get_arena_full_data").size(), asked + 1) << "a red-point change reloads";
    EXPECT_FALSE(IsOpen("ArenaMatchOpponentPopup"));
}

TEST_F(ArenaViewTest, TheChallengeScreensAutoSearchEventReopensTheSearchOnlyWhenTrue) {
    JuniorPlayer();
    server.Reply(
        "arena_search",
        Json{{"challenge_list", Json::array()}, {"win_changes", Json::array()}, {"lose_changes", Json::array()}});
    ASSERT_TRUE(OpenLoaded(FullData()));
    // The event is raised directly, without opening the challenge screen. False goes first,
    // because once true has opened the pop-up its absence could no longer be checked.
    ArenaChallengeView::NeedAutoShowSearchViewAction.Invoke(false);
    h.StepFrames(3, 0.0);
    EXPECT_FALSE(IsOpen("ArenaMatchOpponentPopup"));
    ArenaChallengeView::NeedAutoShowSearchViewAction.Invoke(true);
    h.StepFrames(3, 0.0);
    EXPECT_TRUE(IsOpen("ArenaMatchOpponentPopup"));
}

TEST_F(ArenaViewTest, TheRecordsButtonMarksTheUnseenJuniorRecordsSeenBeforeTheRecordsPopUpOpens) {
    // Only r1 is both junior and unseen: r2 is junior but already carries flag 1, and r3 is unseen
    // but belongs to the arena "1_ra".
    JuniorPlayer({{"arena_records",
                   {{"r1", {{"id", "r1"}, {"arena_id", "0_7"}, {"flag", -1}, {"time", 1200}, {"target", "x"}}},
                    {"r2", {{"id", "r2"}, {"arena_id", "0_7"}, {"flag", 1}, {"time", 1300}, {"target", "y"}}},
                    {"r3", {{"id", "r3"}, {"arena_id", "1_ra"}, {"flag", -1}, {"time", 1300}, {"target", "z"}}}}}});
    user->InitArenaRecords();
    ASSERT_TRUE(OpenLoaded(FullData()));
    // Settles the starting point: if another record counted as new here, the ids checked after the
    // tap would mean nothing.
    ASSERT_EQ(user->GetNewArenaRecordsToCommand(GdsEnumArenaType::Junior), (std::vector<std::string>{"r1"}));
    EXPECT_TRUE(ShownAt(std::string(kArena) + "InfoContent/RecordButton/Btn/RedPoint"));

    std::vector<std::string> order;
    // Runs as each command is sent and notes whether the pop-up is open at that moment, which is
    // how the order of the two is checked.
    auto sent = AbstractCommand::RequestSendOutEvent.Subscribe([&](AbstractCommand& command) {
        order.push_back(command.Name().value_or("?") + (IsOpen("ArenaRecordPopup") ? " after" : " before"));
    });
    TapPath(std::string(kArena) + "InfoContent/RecordButton/Btn");
    // The pop-up opens once the request is sent, which may be before the server has it.
    ASSERT_TRUE(RunFrozen([this] { return IsOpen("ArenaRecordPopup") && !RequestsOf("change_flag").empty(); }));
    // The full list is compared, so a second command or one sent after the pop-up opened would
    // also fail.
    EXPECT_EQ(order, (std::vector<std::string>{"change_flag before"}));
    const std::vector<Json> flags = RequestsOf("change_flag");
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0]["ids"], Json::array({"r1"})) << "only the unseen junior record";
    EXPECT_EQ(flags[0]["type"], "3");
    // 1 is the flag that r2 already has, so after this both junior records are in the same state.
    EXPECT_EQ(flags[0]["flag"], 1);
    EXPECT_FALSE(ShownAt(std::string(kArena) + "InfoContent/RecordButton/Btn/RedPoint"));

    // Every record seen: the next tap sends nothing.
    ui->Manager().CloseUi("ArenaRecordPopup");
    h.StepFrames(3, 0.0);
    // Drops the first tap's entry, so the list stays empty only if the second tap sends nothing.
    // The pop-up has to open all the same.
    order.clear();
    TapPath(std::string(kArena) + "InfoContent/RecordButton/Btn");
    ASSERT_TRUE(RunFrozen([this] { return IsOpen("ArenaRecordPopup"); }));
    EXPECT_TRUE(order.empty());
}

TEST_F(ArenaViewTest, TheDefenceButtonOpensTheEditorOnTheJuniorDefenceTeam) {
    JuniorPlayer();
    ASSERT_TRUE(OpenLoaded(FullData()));
    TapPath(std::string(kArena) + "InfoContent/DefenseButton");
    ASSERT_TRUE(h.RunUntil([this] { return Screen("EditTeamPage") != nullptr; }, 60));
    // The parameter is stored as a base pointer, so it is converted back to the editor's own type,
    // and the assertion stops the test if it is of another one.
    const auto param = UiViewParam::ParamAs<EditTeamPageParam>(Screen("EditTeamPage")->LastParam);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->Mode, EditTeamPageModeEnum::ArenaDefenceTeam);
    EXPECT_EQ(param->TeamId, "0");
    EXPECT_EQ(param->ArenaType, GdsEnumArenaType::Junior);
    // Compared as an optional, because position 0 is a real choice and must not be confused with
    // no position at all.
    EXPECT_EQ(param->SelectPos, std::optional<int32_t>(0));
    EXPECT_FALSE(param->ShowChangeFormation);
}

TEST_F(ArenaViewTest, TheRulesPanelOpensAndClosesAndALastSeasonShowsItsButton) {
    JuniorPlayer();
    // The last argument gives the reply a last season, the opposite of the opening test, where the
    // same button is hidden.
    ASSERT_TRUE(OpenLoaded(FullData(7, 2000, true)));
    EXPECT_TRUE(ShownAt(std::string(kArena) + "InfoContent/CheckLastSeasonBtn"));
    EXPECT_FALSE(ShownAt(std::string(kArena) + "ArenaRulePop"));
    TapPath(std::string(kArena) + "InfoContent/IntroduceButton");
    EXPECT_TRUE(ShownAt(std::string(kArena) + "ArenaRulePop"));
    TapPath(std::string(kArena) + "ArenaRulePop/Close");
    EXPECT_FALSE(ShownAt(std::string(kArena) + "ArenaRulePop"));
}

TEST_F(ArenaViewTest, TheArenaNameComesFromTheUnionInForceElseFromTheKingdom) {
    // Kingdoms k1 and k2 stand in no union in force; k3 and k4 share one with union A, k4's union announcing
    // the change while its last season fights; k5's kingdom names an arena union of its own.
    auto kingdom = [this](const std::string& id, const std::string& arenaUnionId) {
        // The rows share the display name "kingdom_k1", so k1 and k2 both read "Arena Kingdom
        // One". What differs between the kingdoms is the arena union id and which union lists
        // them.
        Json row = testsupport::PlayerDesignData::KingdomRow(id, 0, 0);
        row["display_name"] = "kingdom_k1";
        row["arena_union_id"] = arenaUnionId;
        data.Add("Kingdom", row);
    };
    kingdom("k1", "default");
    kingdom("k2", "default");
    kingdom("k5", "union_a");
    auto arenaUnion = [this](const std::string& id, const std::string& member, int64_t viewEnd,
                             int64_t lastFightStart) {
        // The one union in each row holds k0 and the given member and has the display name
        // "union_a". The current schedule runs from 100 to viewEnd, and the last season's fights
        // from lastFightStart to 1600; these two arguments decide whether the union is in force
        // and whether it is changing.
        data.Add("ArenaUnion", Json{{"id", id},
                                    {"name", id},
                                    {"last_season_schedule",
                                     {{"view_time_start", 0},
                                      {"fight_time_start", lastFightStart},
                                      {"fight_time_end", 1600},
                                      {"view_time_end", 1700}}},
                                    {"union_list", Json::array({{{"union_id", "u1"},
                                                                 {"display_name", "union_a"},
                                                                 {"union_kingdoms", Json::array({"k0", member})}}})},
                                    {"time_schedule",
                                     {{"view_time_start", 100},
                                      {"fight_time_start", 100},
                                      {"fight_time_end", viewEnd},
                                      {"view_time_end", viewEnd}}}});
    };
    // Ends exactly at kNow, and the end does not count as in force, so k2 falls back to its
    // kingdom's name.
    arenaUnion("ended", "k2", kNow, 1000);
    // The last season's fights start and end at 1600, an empty span that cannot hold now, so k3
    // gets the union's name without the mark.
    arenaUnion("quiet", "k3", 9000, 1600);
    // Differs from the row above only in the member and in fights that start at 1000, so that now
    // falls among them; that alone adds "(changing)".
    arenaUnion("changing", "k4", 9000, 1000);
    // Loads the design data once all kingdoms and unions have been added and before the first
    // screen reads them.
    data.Load();
    struct Case {
        const char* kingdom;
        std::string name;
    };
    // k5 is in no union's list, yet its own arena union id "union_a" gives it the union's name,
    // while the id "default" leaves k1 with the kingdom's.
    const std::vector<Case> cases = {
        {"k1", "Arena Kingdom One"},        {"k2", "Arena Kingdom One"}, {"k3", "Arena Union A"},
        {"k4", "Arena Union A (changing)"}, {"k5", "Arena Union A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kingdom);
        // A new player for each case, placed in the kingdom under test; the arena reply is the
        // same throughout, so the name can only follow from the kingdom.
        JuniorPlayer({{"kingdom_id", c.kingdom}});
        ASSERT_TRUE(OpenLoaded(FullData()));
        EXPECT_EQ(TextOf(std::string(kArena) + "InfoContent/ArenaIdText"), c.name);
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(3, 0.0);
    }
}

}  // namespace
}  // namespace arena_junior_test
