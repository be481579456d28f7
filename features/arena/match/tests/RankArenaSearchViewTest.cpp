// The ranked and tournament matchmaking screen on the engine harness against the loopback game server: the
// requests of the two-second polling on the manual clock, the cancel button's timing, the hand-over of a found
// opponent to the real challenge screen, the notice without one, and the replies that arrive after it closed.

#include "features/arena/match/RankArenaSearchView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/arena/match/tests/ArenaMatchFixture.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

namespace arena_challenge_test {
namespace {

constexpr const char* kSearchPath = "UiCanvas/Popup/RankArenaSearchView/";

// An opponent "o1" whose defence team sits under teamKey, as a search reply's "target".
Json Target(const std::string& teamKey) {
    Json target = Json::parse(R"({"brief_info": {"player_id": "o1", "name": "Them", "level": 9, "avatar": "",
        "power": 777, "laurel": 640, "rank": 4, "arena_rank": "3", "tournament_score": 55, "tournament_rank": 2}})");
    target["teams"][teamKey] = Json::parse(R"({"id": "0", "heroes": {"0": {"id": "oh1", "base_id": "red",
        "level": 7, "ascension_level": 1, "skill_level": 1, "grow_star": 42}}})");
    return target;
}

Json RankedReply(int32_t againTimes) {
    return Json{{"last_client_version", "1.0"},
                {"win_change", 12},
                {"lose_change", -8},
                {"rank_arena_search_again_times", againTimes}};
}

class RankArenaSearchViewTest : public ArenaMatchFixture {
protected:
    // The ranked player of "ra" (a match duration of 12 s) with one fight left.
    void RankedPlayer() {
        Player({{"special_teams", {{"1", {{"0", {{"id", "0"}, {"heroes", {{"0", "h1"}}}}}}}}},
                {"rank_arena_fight_times", 1}});
        user->RankArenaSpecialRuleId = "rr";
        user->RankArenaAttackTeamId = "0";
        user->RankArenaDefenceTeamId = "1";
        user->RankArenaId = "ra";
        user->RankArenaSeasonIndex = 0;
        user->RankArenaSearchAgainTimes = 3;
    }
    void TournamentPlayer() {
        Player({{"special_teams", {{"6", {{"0", {{"id", "0"}, {"heroes", {{"0", "h1"}}}}}}}}}});
        user->TournamentSpecialRuleId = "tr";
        user->TournamentAttackTeamId = "0";
        user->TournamentDefenceTeamId = "3";
    }

    RankArenaSearchView* OpenSearch(GdsEnumArenaType kind, bool again = false) {
        ui->Manager().ShowUi(RankArenaSearchView::Name, std::make_shared<RankArenaSearchViewParam>(kind, again));
        // Open, or refused at once with its tip.
        h.RunUntil([this] { return Search() != nullptr || !Tips().empty(); }, 60);
        return Search();
    }
    RankArenaSearchView* Search() {
        return dynamic_cast<RankArenaSearchView*>(ui->Manager().GetInStackUi(RankArenaSearchView::Name));
    }
    // The search requests the server received: their names with their try counts and search-again flags.
    Names Searches() const {
        Names searches;
        for (const auto& request : server.Requests()) {
            if (request.name != "rank_arena_search" && request.name != "tournament_search") continue;
            std::string line = request.name + " " + std::to_string(request.parameters.value("try_times", -1));
            if (request.parameters.contains("search_again"))
                line += request.parameters["search_again"].get<bool>() ? " again" : " first";
            searches.push_back(line);
        }
        return searches;
    }
    // The searches the client has sent so far.
    size_t SentSearches() const {
        return static_cast<size_t>(std::ranges::count_if(events, [](const std::string& event) {
            return event == "send tournament_search" || event == "send rank_arena_search";
        }));
    }
    // Runs, the clock standing, until the server has received n searches and the client has handled every
    // reply.
    void UntilSearched(size_t n) {
        ASSERT_TRUE(RunFrozen([&] { return Searches().size() >= n; })) << n;
        ASSERT_TRUE(RunFrozenUntilAnswered(server.Requests().size())) << n;
    }
    bool CancelShown() {
        engine::Node* cancel = h.Engine().Find(std::string(kSearchPath) + "Panel/CancelButton");
        return cancel && cancel->ActiveInHierarchy();
    }
};

TEST_F(RankArenaSearchViewTest, ATournamentWithoutAnOpponentPollsTenTimesThenShowsTheNoticeAndCloses) {
    TournamentPlayer();
    server.Reply("tournament_search", Json{{"last_client_version", "1.0"}, {"win_score", 9}});
    RankArenaSearchView* view = OpenSearch(GdsEnumArenaType::Tournament);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->EstimateTimeText->text, "Estimate " + Foundation::Utility::SecondsFormat(20, 3));
    // Requests at 0, 2, 4, ... seconds on the manual clock (the client's sends, counted as they go out), each
    // looked for 0.3 s either side, a frame's rounding being no fault; the cancel button from the third on.
    h.StepSeconds(0.3);
    std::vector<bool> cancelShown{CancelShown()};
    EXPECT_EQ(SentSearches(), 1u);
    for (size_t step = 2; step <= 10; ++step) {
        h.StepSeconds(1.4);
        EXPECT_EQ(SentSearches(), step - 1) << "nothing more before the two seconds are up";
        h.StepSeconds(0.6);
        EXPECT_EQ(SentSearches(), step);
        cancelShown.push_back(CancelShown());
    }
    h.StepSeconds(1.4);
    EXPECT_TRUE(Search()) << "open until the twenty seconds are up";
    EXPECT_TRUE(Tips().empty());
    h.StepSeconds(0.6);
    UntilSearched(10);
    EXPECT_EQ(cancelShown, (std::vector<bool>{false, false, true, true, true, true, true, true, true, true}));
    EXPECT_EQ(SentSearches(), 10u);
    EXPECT_EQ(Searches(),
              (Names{"tournament_search 1", "tournament_search 2", "tournament_search 3", "tournament_search 4",
                     "tournament_search 5", "tournament_search 6", "tournament_search 7", "tournament_search 8",
                     "tournament_search 9", "tournament_search 10"}));
    EXPECT_EQ(Tips(), (Names{"tip no target"}));
    EXPECT_FALSE(Search());
    EXPECT_FALSE(IsOpen(ArenaChallengeView::Name));
    EXPECT_EQ(user->TournamentTargetId, "");
    EXPECT_FALSE(CommonData::TempChallengePlayerInfo);
}

TEST_F(RankArenaSearchViewTest, TheElapsedWholeSecondsShowEveryFrame) {
    TournamentPlayer();
    server.Reply("tournament_search", Json{{"last_client_version", "1.0"}});
    RankArenaSearchView* view = OpenSearch(GdsEnumArenaType::Tournament);
    ASSERT_TRUE(view);
    h.StepSeconds(4.5);
    EXPECT_EQ(view->UsedTimeText->Seconds(), 4);
    h.StepSeconds(0.6);
    EXPECT_EQ(view->UsedTimeText->Seconds(), 5);
}

TEST_F(RankArenaSearchViewTest, ARankedSearchAgainFindsAnOpponentAtTheFirstReplyAndHandsItOverAfterTheWait) {
    RankedPlayer();
    Json reply = RankedReply(2);
    reply["target"] = Target("1");
    server.Reply("rank_arena_search", reply);
    RankArenaSearchView* view = OpenSearch(GdsEnumArenaType::Senior, true);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->EstimateTimeText->text, "Estimate " + Foundation::Utility::SecondsFormat(12, 3));
    UntilSearched(1);
    // The reply set the lock and the count at once; the hand-over waits for the next step.
    EXPECT_EQ(user->RankArenaSearchAgainTimes, 2);
    EXPECT_EQ(user->RankArenaLockPlayerId, "o1");
    ASSERT_TRUE(CommonData::TempChallengePlayerInfo);
    EXPECT_FALSE(IsOpen(ArenaChallengeView::Name));
    h.StepSeconds(2.0);
    ASSERT_TRUE(h.RunUntil([this] { return IsOpen(ArenaChallengeView::Name) && !Search(); }, 120));
    EXPECT_EQ(Searches(), (Names{"rank_arena_search 1 again"}));
    auto* challenge = dynamic_cast<ArenaChallengeView*>(ui->Manager().GetInStackUi(ArenaChallengeView::Name));
    ASSERT_TRUE(challenge);
    const ArenaChallengeModelView& model = challenge->ModelView();
    EXPECT_EQ(model.PlayerDetailInfo, CommonData::TempChallengePlayerInfo);
    EXPECT_EQ(model.ArenaType, GdsEnumArenaType::Senior);
    EXPECT_EQ(model.WinLaurel, 0);
    EXPECT_EQ(model.LoseLaurel, 0);
    EXPECT_EQ(model.ClientVersion, "1.0");
    h.StepFrames(3);
    EXPECT_EQ(challenge->RankingScore->text, "+12/-8") << "the reply's score changes";
}

TEST_F(RankArenaSearchViewTest, ARankedSearchAgainSendsTheFlagOnEveryRequestAndAnEmptyTargetIsNoOpponent) {
    RankedPlayer();
    int32_t again = 3;
    server.Reply("rank_arena_search", [&again](const testsupport::GameServer::Request&) {
        Json reply = RankedReply(--again);
        reply["target"] = "";
        return reply;
    });
    ASSERT_TRUE(OpenSearch(GdsEnumArenaType::Senior, true));
    // Each request is looked for 0.1 s after it is due.
    h.StepSeconds(0.1);
    for (size_t step = 1; step <= 6; ++step) {
        UntilSearched(step);
        EXPECT_EQ(user->RankArenaSearchAgainTimes, 3 - static_cast<int32_t>(step)) << step;
        h.StepSeconds(2.0);
    }
    h.StepFrames(3);
    EXPECT_EQ(Searches(),
              (Names{"rank_arena_search 1 again", "rank_arena_search 2 again", "rank_arena_search 3 again",
                     "rank_arena_search 4 again", "rank_arena_search 5 again", "rank_arena_search 6 again"}));
    EXPECT_EQ(Tips(), (Names{"tip no target"}));
    EXPECT_FALSE(Search());
    EXPECT_EQ(user->RankArenaLockPlayerId, "");
    EXPECT_FALSE(IsOpen(ArenaChallengeView::Name));
}

TEST_F(RankArenaSearchViewTest, ARankedMatchDurationOf0SendsNothingAndShowsTheNoticeAtOnce) {
    RankedPlayer();
    const_cast<GdsRankingArena*>(OptionalRecord(GdsManager::IdRankingArenaDictionary, "ra"))->MatchDuration = 0;
    OpenSearch(GdsEnumArenaType::Senior);
    h.StepFrames(3);
    EXPECT_EQ(Tips(), (Names{"tip no target"}));
    EXPECT_FALSE(Search());
    EXPECT_TRUE(Searches().empty());
}

TEST_F(RankArenaSearchViewTest, CancelStopsThePollingAndAReplyArrivingAfterwardsStillLocksTheOpponent) {
    RankedPlayer();
    Json reply = RankedReply(1);
    reply["target"] = Target("1");
    server.Reply("rank_arena_search", RankedReply(3));
    ASSERT_TRUE(OpenSearch(GdsEnumArenaType::Senior));
    // Each request is looked for 0.1 s after it is due.
    h.StepSeconds(0.1);
    UntilSearched(1);
    h.StepSeconds(2.0);
    UntilSearched(2);
    // The third request's reply is held and names an opponent.
    server.Reply("rank_arena_search", reply);
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 3, "rank_arena_search"});
    h.StepSeconds(2.0);
    ASSERT_TRUE(RunFrozen([this] { return server.HeldCount() == 1; }));
    ASSERT_TRUE(CancelShown());
    h.Tap(std::string(kSearchPath) + "Panel/CancelButton");
    h.StepFrames(2);
    EXPECT_FALSE(Search());
    EXPECT_EQ(user->RankArenaLockPlayerId, "");
    server.ReleaseHeld();
    ASSERT_TRUE(RunFrozenUntilAnswered(server.Requests().size()));
    h.StepSeconds(3.0);
    EXPECT_EQ(Searches(),
              (Names{"rank_arena_search 1 first", "rank_arena_search 2 first", "rank_arena_search 3 first"}))
        << "no request after the cancel";
    EXPECT_EQ(user->RankArenaLockPlayerId, "o1");
    EXPECT_EQ(user->RankArenaSearchAgainTimes, 1);
    ASSERT_TRUE(CommonData::TempChallengePlayerInfo);
    EXPECT_EQ(CommonData::TempChallengePlayerInfo->PlayerBriefInfo->PlayerId, "o1");
    EXPECT_FALSE(IsOpen(ArenaChallengeView::Name));
    EXPECT_TRUE(Tips().empty()) << "no notice either";
}

}  // namespace
}  // namespace arena_challenge_test
