// The co-op page, HUD and season-list model views over the held player state and alliance mirror: the page
// state and season of each phase of a window, the permission to choose, the score milestones, and the data
// changes that the real routing's events raise after replies and pushes from the loopback server.

#include <memory>
#include <string>
#include <vector>

#include "features/coop/coop/GveAllianceCommands.h"
#include "features/coop/coop/GveModelViews.h"
#include "features/coop/coop/GveUserCommands.h"
#include "features/coop/coop/tests/GvePlayerFixture.h"
#include "gamedata/records/alliance/GdsGveSeason.h"

namespace {

using namespace gve_player_test;
using Permission = GdsSetting::AlliancePermission;

// Position 0 may choose the season; position 2 holds another permission only.
class GveModelViewsTest : public GvePlayerFixture {
protected:
    // SetUp calls this hook before it starts the server with the player's state, so the permission
    // lists are design rows like the rest. The keys are integer positions, while AllianceMemberPos
    // holds them as text.
    void AddDesign() override {
        data.Setting.Alliance = std::make_shared<::Alliance>();
        auto chooser = std::make_shared<GdsSetting::AlliancePermissionList>();
        chooser->AlliancePermissions = {Permission::Setting, Permission::GveSetting};
        data.Setting.Alliance->AlliancePermission.insert_or_assign(0, chooser);
        auto other = std::make_shared<GdsSetting::AlliancePermissionList>();
        other->AlliancePermissions = {Permission::Setting};
        data.Setting.Alliance->AlliancePermission.insert_or_assign(2, other);
    }
    // The page at a second of the server clock (the manual clock that Window installs).
    GveModelView& PageAt(int64_t now) {
        // Window must have run earlier in the test, or the page would not read this manual clock.
        // The page is recomputed directly, without passing through DataChangeEvent, so calls to
        // PageAt do not disturb the change counts.
        h.Clock().SetUnixMillis(now * 1000);
        page.UpdateInternalData();
        return page;
    }

    // One page serves a whole test, so what it showed at one PageAt call carries into the next;
    // the locked-map test depends on that.
    GveModelView page;
};

// One row gives the clock second, the state of map g1 and what the page must then show. An empty
// choice means nothing is booked, and season is expected both as the page's id and as the id of
// its design row.
struct PageCase {
    const char* what;
    int64_t now;
    bool ended;  // the window was ended: its times moved to NextTime
    std::string choice;
    bool manual;
    GveStatus status;
    std::string season;
    bool playAnimation;
};

}  // namespace

TEST_F(GveModelViewsTest, ThePageStateAndSeasonFollowTheWindow) {
    // s1 is cleared, so the default season is s2; s3 is the booked one.
    const PageCase cases[] = {
        {"before the view", 900, false, "s3", false, GveStatus::NotOpen, "s2", false},
        {"the choice phase, booked by default", 1050, false, "s3", false, GveStatus::HaveNotChoose, "s3", false},
        {"the choice phase, nothing booked", 1050, false, "", false, GveStatus::HaveNotChoose, "s2", false},
        {"the choice phase after a manual choice", 1050, false, "s3", true, GveStatus::ReadyToChoose, "s3", false},
        {"the fight, cut-scene not yet played", 1150, false, "s3", true, GveStatus::Fighting, "s3", true},
        {"the settlement, cut-scene never played", 1250, false, "s3", false, GveStatus::Settlement, "s3", false},
        {"after the view", 1500, false, "s3", false, GveStatus::NotOpen, "s2", false},
        {"ended, before NextTime", 1500, true, "s3", false, GveStatus::NotOpen, "s2", false},
        {"ended, from NextTime on", 2000, true, "s3", false, GveStatus::HaveNotChoose, "s3", false},
        {"ended, from NextTime on, nothing booked", 2500, true, "", false, GveStatus::HaveNotChoose, "s2", false},
    };
    page.SetData("g1");
    for (const PageCase& c : cases) {
        // Window rewrites all five times, which undoes the GveEnd of an earlier row; the booking
        // and the manual flag are set again below for the same reason.
        GveData& map = Window("g1");
        map.MapStatus.insert_or_assign("s1", true);
        // This runs before the booking and the flag are written, so the row's own values hold
        // whatever GveEnd does to them.
        if (c.ended) map.GveEnd();
        map.ChoiceGveSeasonId = c.choice;
        map.ManualChoice = c.manual;
        const GveModelView& view = PageAt(c.now);
        EXPECT_EQ(view.GveStatus, c.status) << c.what;
        EXPECT_EQ(view.SeasonId, c.season) << c.what;
        EXPECT_EQ(view.PlayAnimation, c.playAnimation) << c.what;
        // A fatal check, because the next line dereferences the pointer.
        ASSERT_TRUE(view.GdsGveSeason) << c.what;
        EXPECT_EQ(view.GdsGveSeason->Id, c.season) << c.what;
        // Ending the window moves its start and the fight's end to the old NextTime, 2000. The
        // last row, at 2500, is past that fight end and still expects the choice phase.
        EXPECT_EQ(view.ViewStartTime, c.ended ? 2000 : 1000) << c.what;
        EXPECT_EQ(view.FightEndTime, c.ended ? 2000 : 1200) << c.what;
    }
    // The last row left the window ended, so the times are restored before looking at the fight
    // again.
    Window("g1");
    Record("g1").GveStartCutScene = true;
    EXPECT_EQ(PageAt(1150).GveStatus, GveStatus::Fighting);
    EXPECT_FALSE(page.PlayAnimation) << "the cut-scene was played";
    EXPECT_EQ(page.GveDataStatus, GveDataStatus::Fighting);
    EXPECT_EQ(std::make_pair(page.UnlockAlliancePower, page.UnlockTitanStar), std::make_pair(500, 3));
}

TEST_F(GveModelViewsTest, ALockedMapKeepsTheSeasonItShowedAndAMissingMapIsNotOpen) {
    Window("g1").ChoiceGveSeasonId = "s3";
    // The map unlocks at 3 titan stars, which the fixture's alliance has exactly; 0 locks it
    // whatever the window says.
    alliance->MaxTitanStar = 0;
    page.SetData("g1");
    EXPECT_EQ(PageAt(1050).GveStatus, GveStatus::Lock);
    // The booked s3 is ignored while the map is locked. Nothing is cleared in this test, so the
    // default is s1.
    EXPECT_EQ(page.SeasonId, "s1") << "on first use the default season";
    alliance->MaxTitanStar = 3;
    EXPECT_EQ(PageAt(1050).SeasonId, "s3");
    alliance->MaxTitanStar = 0;
    // Both the booking and the phase change under the lock, to s2 and to the fight, so a page that
    // recomputed its season would no longer show s3.
    Window("g1").ChoiceGveSeasonId = "s2";
    EXPECT_EQ(PageAt(1150).GveStatus, GveStatus::Lock);
    EXPECT_EQ(page.SeasonId, "s3") << "kept while locked";

    // Without the map in the snapshot, or without an alliance: nothing open, no window, the default season.
    alliance->MaxTitanStar = 3;
    alliance->GveData.erase("g1");
    EXPECT_EQ(PageAt(1150).GveStatus, GveStatus::NotOpen);
    EXPECT_EQ(std::make_tuple(page.SeasonId, page.ViewStartTime, page.FightStartTime, page.ViewEndTime),
              std::make_tuple(std::string("s1"), int64_t{0}, int64_t{0}, int64_t{0}));
    // The entry was erased above; this creates it anew, so that the missing alliance is the only
    // reason left for NotOpen.
    Window("g1");
    UserDataUpdateManager::AllianceInstance = nullptr;
    EXPECT_EQ(PageAt(1150).GveStatus, GveStatus::NotOpen);
    EXPECT_EQ(page.SeasonId, "s1");
    EXPECT_FALSE(page.CanChoice);
    // The checks since the pointer was cleared are non-fatal, so this restore is reached even when
    // one of them fails. The fight check below needs the alliance back.
    UserDataUpdateManager::AllianceInstance = alliance;

    // Without the player's record of the map the fight shows no cut-scene.
    user->GvePlayerDataDict->erase("g1");
    // A missing record differs from one whose cut-scene flag is unset: the latter plays the
    // animation during the fight, as the table in the first test shows.
    EXPECT_EQ(PageAt(1150).GveStatus, GveStatus::Fighting);
    EXPECT_FALSE(page.PlayAnimation);
}

TEST_F(GveModelViewsTest, ThePermissionToChooseFollowsThePlayersPosition) {
    Window("g1");
    page.SetData("g1");
    // The text must be a number as a whole. "0x" is the telling case: a parser that stopped at the
    // first non-digit would read position 0 and grant the choice.
    const std::pair<const char*, bool> cases[] = {{"0", true}, {"2", false}, {"x", false}, {"0x", false}, {"", false}};
    for (const auto& [position, allowed] : cases) {
        alliance->AllianceMemberPos.insert_or_assign("p1", position);
        EXPECT_EQ(PageAt(1050).CanChoice, allowed) << "position \"" << position << "\"";
    }
    alliance->AllianceMemberPos.erase("p1");
    EXPECT_FALSE(PageAt(1050).CanChoice) << "no position entry";
}

TEST_F(GveModelViewsTest, ThePageRecomputesAfterAPurchaseAChoiceAndEveryPushOnlyOnceItHasAMap) {
    Window("g1");
    // The two purchases are priced 10 and 20 gems, 30 together, which the fixture's 25 would not
    // cover.
    user->ChannelGem->Free = 100;
    int changes = 0;
    page.DataChangeEvent.Add([&] { ++changes; });
    // The page is activated before it has a map id, so the purchase and the push below reach an
    // active page that still must not raise a change.
    page.Activate();
    // The reply is scripted before the command is sent, since the loopback server answers from
    // what it has been given.
    server.Reply("buy_gve_fight_times", Json{{"gve_energy", 2}, {"gve_buy_times", 1}});
    Send(std::make_shared<BuyGveFightTimesCommand>(user->UpdateTime, user, "g1"));
    PushAndSettle("push_gve_stage", Json{{"active_type", "g1"}});
    EXPECT_EQ(changes, 0) << "no map id yet";

    page.SetData("g1");
    // Setting the map id raises a change by itself; the later counts build on this 1.
    EXPECT_EQ(changes, 1);
    server.Reply("buy_gve_fight_times", Json{{"gve_energy", 3}, {"gve_buy_times", 2}});
    Send(std::make_shared<BuyGveFightTimesCommand>(user->UpdateTime, user, "g1"));
    EXPECT_EQ(changes, 2) << "after the purchase";
    Send(std::make_shared<SetGveMapCommand>(Now, alliance, "p1", "g1", "s2"));
    EXPECT_EQ(changes, 3) << "after the season choice";
    // The choice made by command counts as manual, hence ReadyToChoose rather than HaveNotChoose.
    EXPECT_EQ(PageAt(1050).GveStatus, GveStatus::ReadyToChoose);
    EXPECT_EQ(page.SeasonId, "s2");
    PushAndSettle("push_gve_stage", Json{{"active_type", "g1"}});
    // A push for the other map counts as well: the page shows g1, yet the change is not filtered
    // by map id.
    PushAndSettle("push_gve_stage", Json{{"active_type", "g2"}});
    EXPECT_EQ(changes, 5) << "after every push";

    page.Deactivate();
    PushAndSettle("push_gve_stage", Json{{"active_type", "g1"}});
    EXPECT_EQ(changes, 5) << "not while disabled";
}

TEST_F(GveModelViewsTest, TheScoreMilestonesShareTheBarAndTheHudSumsFormerMembers) {
    const std::vector<GveScoreReward> milestones = GveHudModelView::GetGveScoreRewardList("g1", "s1");
    ASSERT_EQ(milestones.size(), 2u);
    // Proportion is not simply ScoreNeed over MaxScore: 300 of 1200 gives 0.25, but 1200 of 1200
    // gives 0.75, so the last milestone sits short of the bar's end.
    EXPECT_EQ(std::make_tuple(milestones[0].ScoreNeed, milestones[0].Proportion, milestones[0].Index),
              std::make_tuple(300, 0.25f, 0));
    EXPECT_EQ(std::make_tuple(milestones[1].ScoreNeed, milestones[1].Proportion, milestones[1].Index),
              std::make_tuple(1200, 0.75f, 1));
    EXPECT_EQ(std::make_pair(milestones[1].GveId, milestones[1].SeasonId),
              std::make_pair(std::string("g1"), std::string("s1")));
    // The only milestone of s2 is at 0, so its MaxScore is 0 and a plain division by it has to be
    // avoided.
    const std::vector<GveScoreReward> zero = GveHudModelView::GetGveScoreRewardList("g1", "s2");
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].Proportion, 0.0f) << "a MaxScore of 0 gives every milestone 0";
    EXPECT_TRUE(GveHudModelView::GetGveScoreRewardList("g1", "nowhere").empty());

    // The total is taken over the map's score entries, not over the current members: 100 for p1
    // and 50 for "left" make 150.
    GveData& map = alliance->GveData["g1"];
    map.MemberScore.insert_or_assign("p1", 100);
    map.MemberScore.insert_or_assign("left", 50);
    GveHudModelView hud;
    int changes = 0;
    hud.DataChangeEvent.Add([&] { ++changes; });
    hud.Activate();
    hud.SetData("g1", "");
    EXPECT_EQ(changes, 0) << "the season id is needed too";
    hud.SetData("g1", "s1");
    EXPECT_EQ(changes, 1);
    // The handler above only counts, so the fields are computed here explicitly before they are
    // read.
    hud.UpdateInternalData();
    EXPECT_EQ(std::make_tuple(hud.CurrentScore, hud.MaxScore, hud.ExchangeShopId, hud.GveScoreRewardStatusList.size()),
              std::make_tuple(150, 1200, std::string("shop_g1"), size_t{2}));
    PushAndSettle("push_gve_stage", Json{{"active_type", "g1"}});
    EXPECT_EQ(changes, 2) << "the push refreshes the HUD";
}

TEST_F(GveModelViewsTest, TheSeasonListHasAHeadingPerChapterThenItsSeasons) {
    GveMapSelectionPopupModelView list;
    int changes = 0;
    list.DataChangeEvent.Add([&] { ++changes; });
    list.Activate();
    PushAndSettle("push_gve_stage", Json{{"active_type", "g2"}});
    EXPECT_EQ(changes, 0);
    list.SetData("g2");
    list.UpdateInternalData();
    // In each item true marks a chapter heading and false a season, in design order. Chapter c3
    // has no seasons, so its heading is followed directly by that of c4.
    EXPECT_EQ(list.MapSelectionItemDataList,
              (std::vector<MapSelectionItemData>{{true, "c3"}, {true, "c4"}, {false, "t1"}, {false, "t2"}}))
        << "the empty chapter keeps its heading";
    // A second map replaces the list instead of adding to it.
    list.SetData("g1");
    list.UpdateInternalData();
    EXPECT_EQ(
        list.MapSelectionItemDataList,
        (std::vector<MapSelectionItemData>{{true, "c1"}, {false, "s1"}, {false, "s2"}, {true, "c2"}, {false, "s3"}}));
    PushAndSettle("push_gve_stage", Json{{"active_type", "g1"}});
    // Two calls of SetData and the last push make 3; the push before the first map id and the
    // recomputations add nothing.
    EXPECT_EQ(changes, 3);
}
