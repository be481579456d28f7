// The world ranking opened from the activity page and the mission pop-up, against the loopback game server:
// the ranking's waiting panel until a ranking arrives, the own alliance's rank, and the pop-up's stored time,
// its countdowns through their ends and its way to the hall's mission page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/alliance/missions/tests/AllianceMissionFixture.h"
#include "features/alliance/missions/AllianceMissionPopUp.h"
#include "features/alliance/missions/AllianceMissionRankingView.h"
#include "features/alliance/screens/AllianceView.h"
#include "features/ranking/LeaderBoardItemCardView.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"
#include "ui/framework/ScreenRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "ui/framework/UiManager.h"

namespace alliance_mission_test {
namespace {

// Opens the two screens on top of a player who has already joined, since the setup does the join
// once with the same record for all tests. The ranking is reached by a tap on the activity page
// and the pop-up by name with a string parameter. Replies are scripted ahead of the step that
// requests them, and the ranking's are also held back to look at the screen while it waits. The
// last test leaves the templates built in code and checks that the sample templates have their
// fields bound.
constexpr const char* kRanking = "Popup/AllianceMissionRankingView/";
constexpr const char* kPopUp = "Popup/AllianceMissionPopUp/";

class MissionScreensTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        // The chests and the setting come before Join, which loads them as design data.
        Chests({100});
        data.Add("AllianceMissionSetting", SettingRow(1000));
        Join(Json{{"id", "m1"}, {"chest_group_id", "g1"}});
    }
    // Only the own rank varies between cases. It is sent apart from the list, and the listed
    // scores are strings while the own score is a number.
    static Json Ranking(int32_t own) {
        return Json{{"rank_list", Json::array({{{"id", "a3"}, {"name", "Knights"}, {"score", "900"}},
                                               {{"id", "a7"}, {"name", "Rooks"}, {"score", "300"}}})},
                    {"my_rank", own},
                    {"my_score", 300}};
    }
};

// The own rank comes from the reply's own field and not from the position in the list: "Rooks" is
// second there, yet a rank of 0 shows "1". With -1 the rank text says the alliance is not ranked,
// while its name and score still appear.
TEST_F(MissionScreensTest, TheRankingWaitsForARankingThenShowsTheOwnAllianceAndTheListedOnes) {
    ReplyInfo(Activity(-100, -50, 3000, 8000, 20000, 300), 0);
    ASSERT_NE(OpenHub(), nullptr);
    TakeRequests();
    struct Case {
        int32_t own;
        const char* shown;
    };
    for (const Case& c : {Case{-1, "~ui_not_in_ranking"}, Case{0, "1"}, Case{6, "7"}}) {
        SCOPED_TRACE(c.own);
        // Closes the ranking left open by the previous case, so that the tap opens it again and
        // sends a new request.
        ui->Manager().CloseUi("AllianceMissionRankingView");
        h.StepFrames(2);
        server->Reply("get_alliance_mission_rank_list", Ranking(c.own));
        // The number follows the loop: 1, 2 and 3 for own ranks -1, 0 and 6, matching which
        // ranking request of the test is to be held.
        server->AddFault({testsupport::GameServer::FaultKind::Hold, 1 + (c.own == -1 ? 0 : c.own == 0 ? 1 : 2),
                          "get_alliance_mission_rank_list"});
        Tap(std::string(kActivity) + "Ranking");
        ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
        h.StepFrames(3);
        ASSERT_TRUE(Active(kRanking));
        // Compares the whole request with its body, and shows that opening the ranking sends
        // nothing else.
        EXPECT_EQ(TakeRequests(), Trace{R"(get_alliance_mission_rank_list {"player_id":"p1"})"});
        EXPECT_TRUE(Active(std::string(kRanking) + "Waiting")) << "until the reply";
        server->ReleaseHeld();
        SettleAll();
        EXPECT_FALSE(Active(std::string(kRanking) + "Waiting"));
        EXPECT_EQ(TextAt(std::string(kRanking) + "OwnRank"), c.shown);
        EXPECT_EQ(TextAt(std::string(kRanking) + "OwnScore"), "300");
        EXPECT_EQ(TextAt(std::string(kRanking) + "OwnName"), "Rooks");
        // The rows keep the order of the reply, which here is also the order by score.
        EXPECT_EQ(RowTexts(std::string(kRanking) + "Rows", "Name"), (std::vector<std::string>{"Knights", "Rooks"}));
    }
}

// The end lies 3 seconds ahead and the next start 6. After the end the label turns straight to the
// next start, although the view end at 8000 is still far off. Crossing the end only changes the
// label; reaching the next start fetches.
TEST_F(MissionScreensTest, ThePopUpStoresItsTimeCountsDownThroughBothEndsAndLeadsToTheMissionPage) {
    ReplyInfo(Activity(-100, -50, 3, 8000, 6, 300), 0);
    ui->Manager().ShowUi("AllianceMissionPopUp", std::string("1"));
    ASSERT_TRUE(h.RunUntil([&] { return Active(kPopUp); }));
    SettleAll();
    EXPECT_EQ(Names(), Trace{"get_alliance_mission_info"});
    EXPECT_EQ(engine::Engine::CurrentSettings()->GetString("AllianceMissionPopupUpTime"), std::to_string(Now()));
    EXPECT_EQ(TextAt(std::string(kPopUp) + "Label"), "~ui_event_ended_cd");
    Tick(3);
    EXPECT_EQ(TextAt(std::string(kPopUp) + "Label"), "~ui_seasonevent_start_cd");
    // The same activity 3 seconds on, so each offset is 3 smaller and the next start still falls 6
    // seconds after the opening.
    ReplyInfo(Activity(-103, -53, -3, 7997, 3, 300), 0);
    Tick(2);
    // Five seconds in, with the end already crossed, nothing has been requested; the sixth second
    // brings the fetch.
    EXPECT_EQ(Names(), Trace{});
    Tick(1);
    SettleAll();
    EXPECT_EQ(Names(), Trace{"get_alliance_mission_info"}) << "at the next activity";

    // A running activity for the hub, whose page fetches the info when the button opens it.
    ReplyInfo(Activity(-100, -50, 3000, 8000, 20000, 300), 0);
    Tap(std::string(kPopUp) + "Go");
    // The hub is null until the hall has been built, so the pointer is tested before its node.
    ASSERT_TRUE(h.RunUntil([&] { return Hub() && Hub()->GetNode()->ActiveInHierarchy(); }));
    SettleAll();
    EXPECT_FALSE(Active(kPopUp));
    AllianceView* hall = Screen<AllianceView>(UiLayerEnum::Normal, AllianceView::Name);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->Page(), AllianceViewPageType::MissionPanel);
    EXPECT_TRUE(Active(kActivity));
}

// An integer stands for the wrong type. The stored time is checked as well as the requests,
// because a pop-up that opened would have written it.
TEST_F(MissionScreensTest, AnyParameterButAStringOpensNothing) {
    ui->Manager().ShowUi("AllianceMissionPopUp", 7);
    ui->Manager().ShowUi("AllianceMissionRankingView", 7);
    h.StepFrames(5);
    SettleAll();
    EXPECT_EQ(Names(), Trace{});
    EXPECT_EQ(engine::Engine::CurrentSettings()->GetString("AllianceMissionPopupUpTime"), "");
}

// Template paths come from the screen registry, so a missing registration fails here too. The
// pointer asserts stop the test before a null component is read, while the expectations on the
// fields let the remaining templates be checked.
TEST_F(MissionScreensTest, TheSampleTemplatesBindTheHubThePagesAndBothScreens) {
    const auto instance = [&](const std::string& address) { return InstantiateSample(address); };
    engine::Node* hallNode = instance(std::string(ScreenRegistry::Find(AllianceView::Name)->path));
    ASSERT_NE(hallNode, nullptr);
    const AllianceMissionMainView* hub = hallNode->GetComponent<AllianceView>()->MissionPanel.Get();
    ASSERT_NE(hub, nullptr);
    // Three buttons and three marks, one for each of the tabs 0 to 2.
    EXPECT_EQ(hub->TabButtons.size(), 3u);
    EXPECT_EQ(hub->SelectMarks.size(), 3u);
    EXPECT_TRUE(hub->ActivityRedMark.Get() && hub->TaskRedMark.Get() && hub->BoxRedMark.Get());
    const AllianceMissionActivityView* activity = hub->ActivityPage.Get();
    ASSERT_NE(activity, nullptr);
    EXPECT_TRUE(activity->MemberTemplate.Get() && activity->OwnCard.Get() && activity->ChestButton.Get() &&
                activity->WorldRankingButton.Get() && activity->CountDown.Get() && activity->KeySlider.Get() &&
                activity->NotInActivityCountDown.Get());
    const AllianceMissionTaskView* tasks = hub->TaskPage.Get();
    ASSERT_NE(tasks, nullptr);
    EXPECT_TRUE(tasks->ItemTemplate.Get() && tasks->ItemTemplate->CollectButton.Get() &&
                tasks->ItemTemplate->GoButton.Get() && tasks->RefreshButton.Get() && tasks->ChestSlider.Get() &&
                tasks->PointsMarker.Get() && tasks->SuperRefreshCountDown.Get() && tasks->DailyRefreshCountDown.Get());
    EXPECT_EQ(tasks->ChestTipMarks.size(), 2u);
    const AllianceMissionBoxView* boxes = hub->BoxPage.Get();
    ASSERT_NE(boxes, nullptr);
    EXPECT_TRUE(boxes->ItemTemplate.Get() && boxes->ItemTemplate->SegmentSlider.Get() &&
                boxes->ItemTemplate->RewardList.Get() && boxes->CurrentRewardList.Get() && boxes->ActivityCountDown.Get());

    engine::Node* ranking = instance(std::string(ScreenRegistry::Find("AllianceMissionRankingView")->path));
    ASSERT_NE(ranking, nullptr);
    const auto* rankingView = ranking->GetComponent<AllianceMissionRankingView>();
    ASSERT_NE(rankingView, nullptr);
    EXPECT_TRUE(rankingView->WaitingPanel.Get() && rankingView->ItemTemplate.Get() && rankingView->OwnRankText.Get());
    engine::Node* popUp = instance(std::string(ScreenRegistry::Find("AllianceMissionPopUp")->path));
    ASSERT_NE(popUp, nullptr);
    const auto* popUpView = popUp->GetComponent<AllianceMissionPopUp>();
    ASSERT_NE(popUpView, nullptr);
    // Any number of close buttons will do, as long as there is one.
    EXPECT_TRUE(popUpView->GoButton.Get() && popUpView->CountDown.Get() && !popUpView->CloseButtons.empty());
}

}  // namespace
}  // namespace alliance_mission_test
