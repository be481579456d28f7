// The junior arena result screen on the engine harness against the loopback game server: the waiting state
// until the fight-end reply, the outcome by laurel change with the food and iron drops, the replay button's
// switch, the escape key only once there is an outcome, leaving for the junior arena screen with or without
// the opponent search, and the replay that returns to the same outcome while keeping its log.

#include "features/arena/junior/ArenaResultView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/ArenaFightCommands.h"
#include "battle/flow/FightSettlement.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/scene/BattleSceneView.h"
#include "features/arena/junior/ArenaView.h"
#include "features/arena/junior/tests/ArenaJuniorFixture.h"
#include "features/campaign/result/DropItemView.h"
#include "net/records/BattleLog.h"
#include "startup/boot/SceneController.h"
#include "ui/framework/IView.h"
#include "ui/params/ArenaParams.h"

namespace arena_junior_test {
namespace {

constexpr const char* kResult = "UiCanvas/Normal/ArenaResultView/";

class ArenaResultViewTest : public ArenaJuniorFixture {
protected:
    void SetUp() override {
        ArenaJuniorFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this check
        // the lines below would run on a harness that is not ready.
        if (HasFatalFailure()) return;
        JuniorPlayer();
        // The opponent, the arena type, the arena id and the scene state are static, so they are
        // set before each test; the name and alliance on the enemy's side are checked against this
        // opponent.
        CommonData::TempChallengePlayerInfo = Opponent();
        CommonData::CurrentArenaType = GdsEnumArenaType::Junior;
        CommonData::CurrentArenaId = "0_7";
        // Leaving the result screen is expected to turn this into City, which shows only if it
        // starts as something else.
        SceneController::CurrentSceneState = SceneEnum::Battle;
        // The junior battle just fought.
        AbstractBattleCommand::FightData().FightType = FightType::Arena;
    }
    ArenaResultView* Result() { return ScreenAs<ArenaResultView>(ArenaResultView::Name); }
    // Sends the fight end with its reply held and opens the result screen as the battle flow does.
    void EndTheFight(int32_t laurelChange) {
        // The laurel total moves with the change, so -12 gives 488 and 15 gives 515. yield_result
        // is a string that itself contains JSON, not a nested array, and its two entries become
        // the drops "x40" and "x25".
        server.Reply("arena_fight_end", Json{{"laurel", 500 + laurelChange},
                                             {"laurel_change", laurelChange},
                                             {"yield_result", R"([["u", ["p-food", 40]], ["u", ["p-iron", 25]]])"}});
        // Held: the next fight end of this test.
        server.AddFault({testsupport::GameServer::FaultKind::Hold,
                         static_cast<int32_t>(RequestsOf("arena_fight_end").size()) + 1, "arena_fight_end"});
        // The log carries the fight type, stage and opponent; a later replay from the result
        // screen needs a log that is not empty.
        auto log = std::make_shared<BattleLog>();
        log->FightType = static_cast<int32_t>(FightType::Arena);
        log->StageId = "arena_st";
        log->ArenaPlayer = CommonData::TempChallengePlayerInfo;
        // The command goes out before the screen is shown, so the screen opens with its reply
        // still pending.
        std::make_shared<ArenaFightEndCommand>(kNow, user, log)->Execute();
        ui->Manager().ShowUi(ArenaResultView::Name);
        // The hold is placed one past the fight ends already received, so the second call in a
        // test holds request 2. Exactly one held reply is expected, which means an earlier one
        // must have been released. A failure here returns only from this helper, not from the
        // test.
        ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1 && Result(); }, kReplyWait));
        h.StepFrames(3, 0.0);
    }
    void ReleaseTheReply() {
        server.ReleaseHeld();
        // The settlement is a static that outlives the screen. A test that ends more than one
        // fight has to reset it first, or this wait would succeed at once on the previous fight's
        // result.
        ASSERT_TRUE(RunFrozen([] { return ArenaFightEndCommand::ArenaFightSettlement != nullptr; }));
        h.StepFrames(4, 0.0);
    }
    // Adding to the raw pointer kResult works here because below is already a std::string; callers
    // that build a path from a literal have to wrap it first.
    bool Shown(const std::string& below) { return ShownAt(kResult + below); }
    std::string Text(const std::string& below) { return TextOf(kResult + below); }
    // A missing node or image gives a readable text, so a mismatch is reported by the comparison
    // instead of ending in a null access.
    std::string Sprite(const std::string& below) {
        engine::Node* node = At(kResult + below);
        auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite.address : "(no image)";
    }
    std::vector<std::string> Drops() {
        std::vector<std::string> drops;
        // Empty slots and inactive views are skipped, and the rest keep the screen's order, so the
        // result can be compared with the order in the reply.
        for (const auto& drop : Result()->DropItemViews())
            if (drop && drop->GetNode()->ActiveSelf()) drops.push_back(drop->NumberText->text);
        return drops;
    }
};

TEST_F(ArenaResultViewTest, TheScreenWaitsForTheFightEndReplyThenShowsTheOutcomeByLaurelChange) {
    struct Case {
        int32_t change;
        std::string shown;
        bool won;
    };
    // A change of 0 counts as a win and is shown without a sign; only a positive change gets the
    // plus, and the minus comes with the number.
    const std::vector<Case> cases = {{15, "+15", true}, {0, "0", true}, {-12, "-12", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Clears the previous case's settlement, so the screen really starts in its waiting state.
        ArenaFightEndCommand::ArenaFightSettlement.reset();
        EndTheFight(c.change);
        ASSERT_TRUE(Result());
        // Waiting: both players, nothing to press, the escape key kept.
        EXPECT_TRUE(Shown("WaitContent"));
        EXPECT_FALSE(Shown("LootContent"));
        EXPECT_EQ(Text("SubTitle"), "Uploading");
        EXPECT_EQ(Text("Enemy/Name"), "Them");
        EXPECT_EQ(Text("Enemy/Alliance"), "Others");
        EXPECT_EQ(Text("Me/Name"), "Me");
        EXPECT_EQ(Text("Me/Alliance"), "") << "no alliance";
        for (const char* button :
             {"NextButton", "RematchButton", "BattleReplayBtn", "Me/Laurel", "Me/Win", "Enemy/Win"})
            EXPECT_FALSE(Shown(button)) << button;
        EXPECT_FALSE(Result()->CanBeClosedByEscapeBtn());
        // The waiting screen has the losing background in all three cases, including the two that
        // turn out as wins, so the background is switched only with the outcome.
        EXPECT_EQ(Sprite("Bg"), "Arena/Sprites/ResultLoseBg");

        ReleaseTheReply();
        EXPECT_FALSE(Shown("WaitContent"));
        EXPECT_TRUE(Shown("LootContent"));
        EXPECT_EQ(Text("SubTitle"), "Loot");
        EXPECT_TRUE(Shown("Me/Laurel"));
        EXPECT_EQ(Text("Me/Laurel/Change"), c.shown);
        EXPECT_EQ(Shown("Me/Win"), c.won);
        EXPECT_EQ(Shown("WinContent"), c.won);
        EXPECT_EQ(Shown("Enemy/Win"), !c.won);
        EXPECT_EQ(Shown("DefeatContent"), !c.won);
        EXPECT_TRUE(Shown("NextButton"));
        EXPECT_TRUE(Shown("RematchButton"));
        EXPECT_FALSE(Shown("BattleReplayBtn")) << "the arena battle log is off";
        EXPECT_EQ(Sprite("Bg"), c.won ? "Arena/Sprites/ResultWinBg" : "Arena/Sprites/ResultLoseBg");
        EXPECT_EQ(Sprite("LootContent/LootBg"),
                  c.won ? "Arena/Sprites/ResultWinLootBg" : "Arena/Sprites/ResultLoseLootBg");
        // 240 frames of a thirtieth of a second make 8 seconds, time for the drops to appear
        // before they are counted.
        h.StepFrames(240, 1.0 / 30);
        EXPECT_EQ(Drops(), (std::vector<std::string>{"x40", "x25"})) << "food, then iron";
        EXPECT_TRUE(Result()->CanBeClosedByEscapeBtn());
        ui->Manager().CloseUi(ArenaResultView::Name);
        h.StepFrames(3, 0.0);
    }
}

TEST_F(ArenaResultViewTest, NextAndRematchLeaveForTheJuniorArenaWithOrWithoutTheSearch) {
    // These replies are set once and serve both passes of the loop.
    server.Reply("get_arena_full_data", FullData());
    // An empty opponent list is enough here, since the test only looks at whether the search
    // pop-up opens.
    server.Reply(
        "arena_search",
        Json{{"challenge_list", Json::array()}, {"win_changes", Json::array()}, {"lose_changes", Json::array()}});
    for (const char* button : {"NextButton", "RematchButton"}) {
        SCOPED_TRACE(button);
        const bool rematch = std::string(button) == "RematchButton";
        // The first pass ends in City, so the second has to be put back into the battle scene.
        SceneController::CurrentSceneState = SceneEnum::Battle;
        // A log is put in place so that the null check after leaving proves that it was emptied,
        // and not that it was never set.
        CommonData::InReplayBattleLog = std::make_shared<BattleLog>();
        ArenaFightEndCommand::ArenaFightSettlement.reset();
        EndTheFight(rematch ? -3 : 8);
        ReleaseTheReply();
        // Counted before the tap, because the tap opens the arena screen, which sends this request
        // itself.
        const size_t asked = RequestsOf("get_arena_full_data").size();
        TapPath(kResult + std::string(button));
        ASSERT_TRUE(RunFrozen([this] { return IsOpen(ArenaView::Name) && !IsOpen(ArenaResultView::Name); }));
        EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
        EXPECT_EQ(CommonData::InReplayBattleLog, nullptr);
        ASSERT_TRUE(RunUntilAnsweredBeyond("get_arena_full_data", asked));
        h.StepFrames(3, 0.0);
        // Both buttons lead to the same screen; the search pop-up is the only difference checked,
        // and it opens after the arena's data has been answered.
        EXPECT_EQ(IsOpen("ArenaMatchOpponentPopup"), rematch);
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(3, 0.0);
    }
}

TEST_F(ArenaResultViewTest, TheBackKeyDoesNothingWhileWaitingAndLeavesLikeNextOnceTheOutcomeShows) {
    server.Reply("get_arena_full_data", FullData());
    EndTheFight(4);
    // EndTheFight leaves the reply held, so this key press meets the waiting state.
    h.BackKey();
    h.StepFrames(3, 0.0);
    EXPECT_TRUE(IsOpen(ArenaResultView::Name)) << "the reply is still pending";
    EXPECT_FALSE(IsOpen(ArenaView::Name));

    ReleaseTheReply();
    // Taken before the key, so the wait further down counts only the request made by leaving.
    const size_t asked = RequestsOf("get_arena_full_data").size();
    h.BackKey();
    ASSERT_TRUE(RunFrozen([this] { return IsOpen(ArenaView::Name) && !IsOpen(ArenaResultView::Name); }));
    ASSERT_TRUE(RunUntilAnsweredBeyond("get_arena_full_data", asked));
    h.StepFrames(3, 0.0);
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
    EXPECT_FALSE(IsOpen("ArenaMatchOpponentPopup"));
}

TEST_F(ArenaResultViewTest, AReplayReturnsToTheSameOutcomeAndKeepsItsLogUntilThePlayerLeaves) {
    user->FunctionStarted.emplace();
    // With "26" started the replay button appears once the outcome is there; the outcome test
    // above leaves it out and expects the button hidden.
    user->FunctionStarted->insert_or_assign("26", true);
    std::vector<std::string> replays;
    std::function<void()> back;
    // Declared after replays and back, which its lambda uses by reference, so it is destroyed
    // before them.
    auto replay =
        BattleSceneView::ReplayBattleEvent.Subscribe([&](const std::string& log, std::function<void()> returnAction) {
            // Records only whether a log was passed, since its content does not matter here.
            replays.push_back(log.empty() ? "empty" : "log");
            back = std::move(returnAction);
        });
    EndTheFight(-12);
    ReleaseTheReply();
    ASSERT_TRUE(Shown("BattleReplayBtn"));

    // Keeps the replay in its loading stage. The event has already been raised by then, but the
    // mask stays up and the result screen stays open until the flag turns true.
    BattleSceneView::BattleReplayResourceReady = false;
    TapPath(kResult + std::string("BattleReplayBtn"));
    h.StepFrames(3, 0.0);
    EXPECT_EQ(replays, (std::vector<std::string>{"log"}));
    EXPECT_TRUE(MaskShown()) << "until the replay's resources are ready";
    EXPECT_TRUE(IsOpen(ArenaResultView::Name));
    // A shared copy, so the later comparisons check that the very same log object is still held,
    // not merely one with equal content.
    const std::shared_ptr<BattleLog> kept = CommonData::InReplayBattleLog;
    ASSERT_TRUE(kept);
    BattleSceneView::BattleReplayResourceReady = true;
    h.StepFrames(3, 0.0);
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(IsOpen(ArenaResultView::Name));

    // The replay ends: the result screen again, in its outcome, with the same log held.
    ASSERT_TRUE(back);
    // Calls the action the screen handed over with the replay event, standing in for the end of
    // the replay.
    back();
    ASSERT_TRUE(h.RunUntil([this] { return Result() != nullptr; }, 60));
    h.StepFrames(4, 0.0);
    // No new fight end reply is released in between, so the outcome has to come from what was kept
    // of the first one.
    EXPECT_FALSE(Shown("WaitContent"));
    EXPECT_EQ(Text("Me/Laurel/Change"), "-12");
    EXPECT_TRUE(Shown("DefeatContent"));
    EXPECT_EQ(CommonData::InReplayBattleLog, kept);

    // A second replay reuses the held log; leaving empties it.
    BattleSceneView::BattleReplayResourceReady = true;
    TapPath(kResult + std::string("BattleReplayBtn"));
    h.StepFrames(3, 0.0);
    EXPECT_EQ(replays.size(), 2u);
    EXPECT_EQ(CommonData::InReplayBattleLog, kept);
    // The second replay has assigned back again, so this is the return action of that replay and
    // not of the first.
    back();
    ASSERT_TRUE(h.RunUntil([this] { return Result() != nullptr; }, 60));
    h.StepFrames(4, 0.0);
    server.Reply("get_arena_full_data", FullData());
    TapPath(kResult + std::string("NextButton"));
    EXPECT_EQ(CommonData::InReplayBattleLog, nullptr);
}

}  // namespace
}  // namespace arena_junior_test
