// The world boss's self rewards and rules pop-ups on the engine harness: their templates built in code, the
// standings fetched from the loopback game server as the world boss screen fetches them, the pop-ups opened by
// name and the collect buttons tapped by path.

#include <memory>
#include <string>
#include <vector>

#include "features/coop/worldboss/WorldBossRewardViews.h"
#include "features/coop/worldboss/tests/WorldBossScreensFixture.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/RankingRewardsCardView.h"

namespace alliance_screens_test {
namespace {

using Status = world_boss::RewardStatus;

constexpr const char* kRewards = "Popup/WorldBossSelfRewardsView/";
constexpr const char* kRules = "Popup/WorldBossRankingRewardInfoView/";

// Builds the row that the list copies for each threshold. The references start at the pop-up's
// root, not at the row, so they carry the "List/WorldBossRewardsItem/" prefix. The state of a row
// is told by which of its nodes are active, and Rows reads it back from those same nodes.
Json RewardRow() {
    const std::string p = "List/WorldBossRewardsItem/";
    Json row =
        Typed("WorldBossRewardsItem", "WorldBossRewardItem",
              {{"TitleText", Ref(p + "Title", "engine::Text")},
               {"CollectButton", Ref(p + "Collect", "engine::Button")},
               {"HasCollected", Ref(p + "Collected")},
               {"CannotCollected", Ref(p + "NotReached")},
               {"ProcessDetailObject", Ref(p + "Progress")},
               {"WaitCollect", Ref(p + "Wait")},
               {"ProcessText", Ref(p + "Progress/Text", "engine::Text")}},
              Json::array({TextNode("Title"), ButtonNode("Collect", 300, 0), Node("Collected"), Node("NotReached"),
                           Node("Progress", 0, 0, Json::array(), Json::array({TextNode("Text")})), Node("Wait")}));
    // This node is only the pattern for the copies. It starts inactive so that it does not appear
    // as an extra row beside them.
    row["active"] = false;
    return row;
}

Json RewardsTemplate() {
    Json list =
        Node("List", 0, 0,
             Json::array({Json{{"type", "engine::Image"}},
                          Json{{"type", "engine::ScrollRect"}, {"fields", {{"content", Ref("List/Content")}}}},
                          Json{{"type", "engine::LoopListView"},
                               {"fields", {{"itemTemplates", Json::array({Ref("List/WorldBossRewardsItem")})}}}}}),
             Json::array({Node("Content"), RewardRow()}));
    // A loop list shows only the rows that fit its view, and Rows skips an index that has no shown
    // item. The list must be tall enough for the three thresholds, or the comparisons would miss
    // rows.
    list["rect"]["sizeDelta"] = {600, 1200};
    return Typed("WorldBossSelfRewardsView", "WorldBossSelfRewardsView",
                 {{"RewardList", Ref("List", "engine::LoopListView")}}, Json::array({list}));
}

Json RulesTemplate() {
    return Typed("WorldBossRankingRewardInfoView", "WorldBossRankingRewardInfoView",
                 {{"WorldBossRuleText", Ref("Rule", "engine::Text")}, {"RewardScrollContent", Ref("Content")}},
                 Json::array({TextNode("Rule"), Node("Content")}));
}

// What one shown row reads: threshold, state by its nodes, progress text when shown, waiting node.
struct Row {
    std::string title;
    Status status;
    std::string progress;  // "" when hidden
    bool waiting;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this operator through the type of Row, so a failed comparison prints readable
// rows instead of raw bytes. The status is a scoped enum and needs the cast to be printed as a
// number.
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "{" << r.title << ", " << static_cast<int>(r.status) << ", '" << r.progress << "', " << r.waiting
               << "}";
}

// Runs the pop-ups against the loopback server. A test sets up the player, fetches standings with
// HoldStandings, opens a pop-up and compares what its nodes show. Standings must be held before
// the opening if rows or cards are expected.
class WorldBossRewardViewsTest : public WorldBossScreensFixture {
protected:
    void SetUp() override {
        WorldBossScreensFixture::SetUp();
        PutScreen(WorldBossSelfRewardsView::Name, RewardsTemplate());
        PutScreen(WorldBossRankingRewardInfoView::Name, RulesTemplate());
        h.Content().Put(RankingRewardsCardView::Path,
                        Template(Typed("Card", "RankingRewardsCardView", {{"RankTitle", Ref("Title", "engine::Text")}},
                                       Json::array({TextNode("Title")})))
                            .dump());
        // The threshold takes the place of {0}, so 100 gives "Deal 100". The title thus identifies
        // a row in the comparisons, whatever its position.
        testsupport::LoadLanguage({"world_boss_dmg_rewards_requirement=Deal {0}\nworld_boss_rule_text=The rules"});
    }
    void TearDown() override {
        // The card view keeps static state, which is reset while the base fixture is still up and
        // before the next test builds its own cards.
        RankingRewardsCardView::ResetStaticFields();
        WorldBossScreensFixture::TearDown();
    }
    // The standings fetched as the world boss screen fetches them.
    void HoldStandings(Json standings) {
        AdvanceTicked(1);  // the player's time follows the server clock
        // The reply is in place before the command runs, because the server may answer as soon as
        // the request arrives.
        server->Reply("kingdom_boss_challenge_info", standings);
        std::make_shared<GetWorldBossInfoCommand>(user->UpdateTime, user, false)->Execute();
        // Waits for one request beyond those already counted, so a second fetch in the same test
        // is not mistaken for the first.
        Settle(seenRequests + 1);
        // Takes the fetch out of the trace, so that later checks see only the requests made by the
        // test itself.
        TakeRequests();
    }
    // Works on its own copy of the standings and marks the given thresholds as already claimed.
    // With [500], the 500 row starts as collected although 700 would also reach it.
    static Json Claimed(Json standings, Json claimed) {
        standings["claimed_task_ids"] = std::move(claimed);
        return standings;
    }
    void OpenRewards() {
        ui->Manager().ShowUi(WorldBossSelfRewardsView::Name);
        h.StepFrames(4);
    }
    // Reads the pop-up as a player would see it, from active nodes and texts rather than from the
    // model. The result follows list order, so comparisons check sorting too. It is empty both
    // when the pop-up is not open and when the list has no rows.
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        auto* view = Screen<WorldBossSelfRewardsView>(UiLayerEnum::Popup, WorldBossSelfRewardsView::Name);
        engine::LoopListView* list = view ? view->RewardList.Get() : nullptr;
        for (int i = 0; list && i < list->ItemTotalCount(); ++i) {
            engine::Node* row = list->ShownItemByIndex(i);
            if (!row) continue;
            auto shown = [row](const char* path) { return row->Find(path)->ActiveSelf(); };
            // The later checks win: if several state nodes were active, "Collected" would decide.
            // A row with none of the three active stays None, which is neither collectable nor
            // finished.
            Status status = Status::None;
            if (shown("Collect")) status = Status::CanCollect;
            if (shown("NotReached")) status = Status::UnCollect;
            if (shown("Collected")) status = Status::HaveCollect;
            // ActiveSelf speaks for one node only, so the text counts as shown only when its
            // parent is active as well.
            const bool progress = shown("Progress") && shown("Progress/Text");
            rows.push_back({row->Find("Title")->GetComponent<engine::Text>()->text, status,
                            progress ? row->Find("Progress/Text")->GetComponent<engine::Text>()->text : "",
                            shown("Wait")});
        }
        return rows;
    }
};

// With 700 dealt, 100 is reached, 1000 is not and 500 is already claimed. Unclaimed thresholds
// come first in rising order, so 1000 stands before 500.
TEST_F(WorldBossRewardViewsTest, RowsListUnclaimedThresholdsFirstAndACollectTurnsItsRowInPlace) {
    Player(3, 100, -100, -50, 3000, 8000);
    HoldStandings(Claimed(Standings("ws1", 700), Json::array({500})));
    OpenRewards();
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Deal 100", Status::CanCollect, "700", false},
                                        {"Deal 1000", Status::UnCollect, "700", false},
                                        {"Deal 500", Status::HaveCollect, "", false}}));

    server->Reply("kingdom_boss_total_damage_reward", Json{{"yield_result", R"([["u", ["p-gem", 1]]])"}});
    // Holding the reply keeps the claim pending for as long as the test needs. Without it the
    // answer could arrive before the waiting look is read.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "kingdom_boss_total_damage_reward"});
    // The copies share one name, so this path leads to the first of them. That is the 100 row, as
    // the task id in the request confirms.
    Tap(std::string(kRewards) + "List/Content/WorldBossRewardsItem/Collect");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    h.StepFrames(2);
    EXPECT_EQ(TakeRequests(), (Trace{R"(kingdom_boss_total_damage_reward {"player_id":"p1","task_ids":[100]})"}));
    const std::vector<Row> waiting = Rows();
    ASSERT_EQ(waiting.size(), 3u);
    EXPECT_TRUE(waiting[0].waiting) << "the waiting node shows at once";
    EXPECT_NE(waiting[0].status, Status::CanCollect) << "the collect button is hidden while waiting";

    server->ReleaseHeld();
    SettleAll();
    h.StepFrames(2);
    // Only the first row changes, from collectable to collected, and its progress text goes away.
    // It keeps index 0 although it is now claimed, since sorting does not happen while the pop-up
    // stays open.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Deal 100", Status::HaveCollect, "", false},
                                        {"Deal 1000", Status::UnCollect, "700", false},
                                        {"Deal 500", Status::HaveCollect, "", false}}))
        << "the row turns in place; the list is not re-sorted";

    // Closing and reopening builds the list anew from the updated claims. Now 1000 is the only
    // unclaimed threshold and leads, followed by 100 and 500 in rising order.
    ui->Manager().CloseUi(WorldBossSelfRewardsView::Name);
    h.StepFrames(2);
    OpenRewards();
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Deal 1000", Status::UnCollect, "700", false},
                                        {"Deal 100", Status::HaveCollect, "", false},
                                        {"Deal 500", Status::HaveCollect, "", false}}))
        << "reopened, the claimed thresholds go last";
}

// A refused claim reaches the common error handling. A refusal that ends in a tip leaves the pop-up open: the
// refused row drops its waiting look and offers the collect again, while another row still waiting for its own
// reply keeps waiting. A refusal that closes the screens (here: the boss locked meanwhile, refused before
// sending) closes the pop-up in the middle of the refusal; opened again, every row shows its real state.
TEST_F(WorldBossRewardViewsTest, ARefusedClaimTurnsItsRowBackWhileAnotherClaimStillWaits) {
    // Nothing is claimed yet, so the rows are in plain rising order: 700 reaches 100 and 500 but
    // not 1000. Later checks reuse these entries for rows that must look untouched.
    const std::vector<Row> open = {{"Deal 100", Status::CanCollect, "700", false},
                                   {"Deal 500", Status::CanCollect, "700", false},
                                   {"Deal 1000", Status::UnCollect, "700", false}};
    // The rows share their template's name and pooled rows stay in the list: the shown one is named apart.
    const auto tapCollect = [&](int index) {
        auto* view = Screen<WorldBossSelfRewardsView>(UiLayerEnum::Popup, WorldBossSelfRewardsView::Name);
        engine::Node* row = view && view->RewardList.Get() ? view->RewardList.Get()->ShownItemByIndex(index) : nullptr;
        // A failed assertion leaves only this lambda, not the test that called it. It still has to
        // come before the row is renamed, because a null row would be dereferenced there.
        ASSERT_TRUE(row);
        row->SetName("Row" + std::to_string(index));
        Tap(std::string(kRewards) + "List/Content/Row" + std::to_string(index) + "/Collect");
    };
    Player(3, 100, -100, -50, 3000, 8000);
    HoldStandings(Standings("ws1", 700));
    OpenRewards();
    ASSERT_EQ(Rows(), open);

    // The code is taken from the listener's own list, so the refusal is one that shows a tip and
    // leaves the screens open.
    const int32_t tipCode = ViewRespondListener::TipOnlyCodes[0];
    // The answer depends on the claimed threshold, not on the order of arrival: 500 is refused and
    // another claim pays a gem. The held claim for 100 can therefore still succeed after the
    // refusal.
    server->Reply("kingdom_boss_total_damage_reward", [tipCode](const testsupport::GameServer::Request& r) {
        return r.parameters.value("task_ids", Json::array()) == Json::array({500})
                   ? Json{{"status", tipCode}}
                   : Json{{"yield_result", R"([["u", ["p-gem", 1]]])"}};
    });
    // Only one request is held. The claim for 100 takes that place, and the claim for 500 gets its
    // refusal while the first is still waiting.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "kingdom_boss_total_damage_reward"});
    tapCollect(0);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    h.StepFrames(2);
    tapCollect(1);
    // Only the held claim stays pending once the refusal is handled.
    ASSERT_TRUE(h.RunUntilExternal(
        [&] { return server->Requests().size() >= 2 && network->Manager->PendingRequestCount() == 1; }, 10s));
    h.StepFrames(3);
    EXPECT_EQ(TakeRequests(), (Trace{R"(kingdom_boss_total_damage_reward {"player_id":"p1","task_ids":[100]})",
                                     R"(kingdom_boss_total_damage_reward {"player_id":"p1","task_ids":[500]})"}));
    ASSERT_TRUE(ui->Manager().CheckUiExistInStack(WorldBossSelfRewardsView::Name)) << "a tip closes nothing";
    std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].waiting) << "the held claim still waits";
    EXPECT_EQ(rows[1], open[1]) << "the refused row offers the collect again";
    EXPECT_EQ(rows[2], open[2]);

    // The released claim succeeds, so 100 becomes collected but stays at the top. The other two
    // rows must be exactly as they were at the start, which shows that the refusal left nothing
    // behind.
    server->ReleaseHeld();
    SettleAll();
    h.StepFrames(2);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Deal 100", Status::HaveCollect, "", false}, open[1], open[2]}));

    // Locking the boss makes the command itself refuse the claim. Index 1 is still the 500 row,
    // because the list has not been sorted again since 100 was claimed.
    user->WorldBossInfo->WorldBossUnlocked = false;
    tapCollect(1);
    h.StepFrames(2);
    EXPECT_TRUE(TakeRequests().empty()) << "a claim refused here is not sent";
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(WorldBossSelfRewardsView::Name));
    OpenRewards();
    // The new list puts 500 and 1000 ahead of the claimed 100. The 500 row offers its collect
    // button again, so its waiting look did not outlive the closed pop-up.
    EXPECT_EQ(Rows(), (std::vector<Row>{open[1], open[2], {"Deal 100", Status::HaveCollect, "", false}}))
        << "reopened, the refused row is not left waiting";
}

// Covers two separate reasons for an empty list: first no standings at all, then standings for a
// boss that has no thresholds.
TEST_F(WorldBossRewardViewsTest, ABossWithoutDamageRewardsOrWithoutStandingsListsNothing) {
    Player(3, 100, -100, -50, 3000, 8000);
    OpenRewards();
    EXPECT_TRUE(Rows().empty()) << "no standings held";
    ui->Manager().CloseUi(WorldBossSelfRewardsView::Name);
    h.StepFrames(2);

    // The row names a boss stage but no damage rewards, so even 700 dealt has nothing to be
    // measured against. It is added before Start, and the standings are then fetched for this
    // boss.
    data.Add("WorldBossStage", Json{{"id", "ws_bare"}, {"name", "s"}, {"boss_stage", "wb_stage"}});
    Start({{"world_boss_energy", 3}, {"level", 10}});
    SetWindow(-100, -50, 3000, 8000);
    HoldStandings(Standings("ws_bare", 700));
    OpenRewards();
    EXPECT_TRUE(Rows().empty());
}

TEST_F(WorldBossRewardViewsTest, TheRulesShowTheTextAndOneCardPerRankingRange) {
    Player(3, 100, -100, -50, 3000, 8000);
    HoldStandings(Standings("ws1", 700));
    ui->Manager().ShowUi(WorldBossRankingRewardInfoView::Name);
    h.StepFrames(4);
    EXPECT_EQ(TextAt(std::string(kRules) + "Rule"), "The rules");
    auto* view = Screen<WorldBossRankingRewardInfoView>(UiLayerEnum::Popup, WorldBossRankingRewardInfoView::Name);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Cards().size(), 2u) << "ranks 1-3 and 4-10";
    // Two entries alone would not prove that anything is visible, so each card must also still
    // exist and be active.
    for (const auto& card : view->Cards()) EXPECT_TRUE(card.Get() && card.Get()->GetNode()->ActiveSelf());

    // A challenge-information reply is taken as the standings whatever its boss: a boss without ranking
    // rewards leaves no card.
    server->Reply("kingdom_boss_challenge_info", Standings("ws_ladder", 0));
    // The pop-up stays open during this second fetch, so the test also checks that an open view
    // follows new standings rather than reading them once when it opens.
    std::make_shared<GetWorldBossInfoCommand>(user->UpdateTime, user, true)->Execute();
    Settle(seenRequests + 1);
    h.StepFrames(3);
    EXPECT_EQ(user->WorldBossData->BossStageId, "ws_ladder");
    size_t shown = 0;
    // Counts visible cards instead of comparing the size of the list, since a card may be kept and
    // merely hidden. A card that is gone or inactive adds 0.
    for (const auto& card : view->Cards()) shown += card.Get() && card.Get()->GetNode()->ActiveSelf();
    EXPECT_EQ(shown, 0u);
}

// Player alone fetches no standings. The rule text must then stay blank too, although the language
// data has a line for it, and no card is created.
TEST_F(WorldBossRewardViewsTest, TheRulesWithoutStandingsShowNothing) {
    Player(3, 100, -100, -50, 3000, 8000);
    ui->Manager().ShowUi(WorldBossRankingRewardInfoView::Name);
    h.StepFrames(4);
    EXPECT_EQ(TextAt(std::string(kRules) + "Rule"), "");
    auto* view = Screen<WorldBossRankingRewardInfoView>(UiLayerEnum::Popup, WorldBossRankingRewardInfoView::Name);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Cards().empty());
}

}  // namespace
}  // namespace alliance_screens_test
