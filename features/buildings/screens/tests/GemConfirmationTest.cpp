// The gem confirmation pop-up opened by name in the test city: the building skip it prices itself, the
// confirm of every other use, the after-skip action of an opener, and the tutorial step of its appearance.

#include <gtest/gtest.h>

#include "features/buildings/screens/tests/BuildingScreensFixture.h"
#include "testsupport/LogCapture.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace screenstest {
namespace {

// Opens the gem confirmation for each of its uses and checks what confirming leads to. Confirm
// opens the pop-up and waits for it, Take then empties the event log, and TapConfirm presses the
// button, so what is logged next belongs to the press. Sounds, sends and tips share one log with
// the entries that the tests' own callbacks push, which lets a single comparison cover their order
// too. Commands the pop-up looks up by wire name have to be registered with RegisterWire first.
constexpr const char* Gem = BuildingConfirmCostGemView::Name;

class GemConfirmationTest : public BuildingScreensFixture {
protected:
    // Only opens the pop-up; the button is pressed by TapConfirm. A building skip may pass a cost
    // of 0, because the pop-up works out that price itself.
    void Confirm(UseView use, const std::string& buildingId, int32_t cost, ViewHelper::DataAction action = nullptr,
                 std::any data = {}, int32_t summonIsTen = 0, WantedType wanted = WantedType::None) {
        ViewHelper::ShowBuildingConfirmCostGemView(use, buildingId, wanted, cost, std::move(action), std::move(data),
                                                   summonIsTen);
        ASSERT_TRUE(h.RunUntil([&] { return IsOpen(Gem); }, 30));
        h.StepFrames(2);
    }
    void TapConfirm() {
        h.Tap(Path(Gem, "Confirm"));
        h.StepFrames(2);
    }
    // A command of a later feature, registered under its wire name; refused with code when it is not 0.
    void RegisterWire(const std::string& name, int32_t code, std::vector<std::string>* built,
                      bool withWanted = false) {
        // Name and code are copied, since the maker stays in the catalogue after this function
        // returns. The list is held by plain pointer, so it has to live as long as commands can
        // still be built.
        const auto make = [name, code, built](int64_t time, std::shared_ptr<Data> data, std::string note) {
            // Noted when the command is built, not when it is sent, so a command that is then
            // refused is in the list as well.
            built->push_back(name + note);
            auto command = std::make_shared<respond_test::WireCommand>(time, std::move(data), name);
            command->resultCode = code;
            return std::shared_ptr<AbstractCommand>(command);
        };
        // The catalogue entry is typed by the constructor arguments, so a command that takes the
        // order kind needs its own signature. The kind is added to the note, as in "skip_wanted
        // 1".
        if (withWanted)
            CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, WantedType>(
                name, [make](int64_t time, std::shared_ptr<Data> data, WantedType wanted) {
                    return make(time, std::move(data), " " + std::to_string(static_cast<int32_t>(wanted)));
                });
        else
            CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>>(
                name, [make](int64_t time, std::shared_ptr<Data> data) { return make(time, std::move(data), ""); });
    }
};

// The price follows the remaining time: 10 gems for the full 600 s, 5 with 300 s left, and at 600
// s the pop-up closes by itself without sending anything.
TEST_F(GemConfirmationTest, ABuildingSkipPricesItselfCountsDownAndClosesWhenTheWorkEnds) {
    NewPlayer({Upgrading("2", B::Farm, Now)});
    // The cost passed is 0, so the 10 on the button can only come from the pop-up's own
    // calculation.
    Confirm(UseView::Building, "2", 0);
    EXPECT_EQ(TextAt(Gem, "Title"), "ui_skip");
    EXPECT_EQ(TextAt(Gem, "Content"), "ui_transaction_confirm");
    EXPECT_EQ(TextAt(Gem, "Gems"), "20");
    EXPECT_EQ(TextAt(Gem, "Confirm/Label"), "10") << "the full price at the start of the 600 s upgrade";

    At(300);
    EXPECT_EQ(TextAt(Gem, "Confirm/Label"), "5") << "half the work done, half the price";
    EXPECT_TRUE(IsOpen(Gem));
    At(600);
    EXPECT_FALSE(IsOpen(Gem)) << "the work has ended: nothing left to buy";
    EXPECT_TRUE(Sent().empty());
}

TEST_F(GemConfirmationTest, ConfirmingABuildingSkipSendsTheSkipAndCloses) {
    NewPlayer({Upgrading("2", B::Farm, Now)});
    Confirm(UseView::Building, "2", 0);
    Take();
    TapConfirm();
    // The whole log is compared, so the sound must come before the send and nothing else may be
    // heard.
    EXPECT_EQ(Take(), (Strings{"sound CostButtonClick", "send skip_task"}));
    EXPECT_FALSE(IsOpen(Gem));
    EXPECT_EQ(user->Buildings->at("2")->Level, 2) << "the skip finished the upgrade";
}

// The opener's action depends on the skip passing its own check; the pop-up closes either way.
TEST_F(GemConfirmationTest, AnOpenersActionRunsWhenItsSkipGoesOutAndNotWhenTheSkipIsRefused) {
    for (const bool enoughGems : {true, false}) {
        SCOPED_TRACE(enoughGems ? "enough gems" : "too few gems");
        NewPlayer({Upgrading("2", B::Farm, Now)});
        // 5 gems against a price of 10, so the skip is refused before anything is sent.
        if (!enoughGems) user->ChannelGem->Free = 5;
        Strings trace;
        Confirm(UseView::Building, "2", 10, [&](const std::any& data) {
            // The cast needs the exact type, which is why the data is passed below as a
            // std::string; a bare literal would be stored as a const char* and the cast would
            // throw.
            trace.push_back("continue " + std::any_cast<std::string>(data));
            // Reads the building's level from inside the action, which shows that the skip has
            // already taken effect when the action runs.
            trace.push_back(user->Buildings->at("2")->Level == 2 ? "after the skip" : "before the skip");
        }, std::string("upgrade 7"));
        Take();
        TapConfirm();
        if (enoughGems) {
            EXPECT_EQ(trace, (Strings{"continue upgrade 7", "after the skip"}));
            EXPECT_EQ(Sent(), Strings{"skip_task"});
        } else {
            EXPECT_TRUE(trace.empty()) << "a skip refused by its own check continues nothing";
            EXPECT_TRUE(Sent().empty());
        }
        EXPECT_FALSE(IsOpen(Gem));
    }
}

TEST_F(GemConfirmationTest, EveryOtherUseConfirmsInItsOwnWayAndCloses) {
    NewPlayer();
    std::vector<std::string> built;
    RegisterWire("skip_wanted", 0, &built, true);
    // Summons, draws and pass levels are announced through static events instead of commands. The
    // subscriptions write to the common log, so these cases are compared like the others.
    auto summon = BuildingConfirmCostGemView::IsConfirmSummon.Subscribe(
        [this](int32_t kind, const std::string& id) { events.push_back("summon " + std::to_string(kind) + " " + id); });
    auto draw = BuildingConfirmCostGemView::IsConfirmEventDraw.Subscribe(
        [this](int32_t count) { events.push_back("draw " + std::to_string(count)); });
    auto level = BuildingConfirmCostGemView::IsConfirmBpLevel.Subscribe([this] { events.push_back("bp level"); });
    struct Case {
        const char* name;
        UseView use;
        int32_t cost;
        std::any data;
        int32_t summonIsTen;
        const char* title;
        Strings heard;    // after the cost sound
        Strings opened;  // screens opened by the confirm
    };
    // The player has 20 gems, so 20 is the last price within reach and 21 opens the dialogue
    // without running the action. The shop refresh runs its action even at 30, leaving the
    // shortage to its opener. A summon whose data is the number 7 and not a string announces
    // nothing.
    const std::vector<Case> cases = {
        {"bounty skip", UseView::Wanted, 8, {}, 0, "ui_skip", {"send skip_wanted"}, {}},
        {"thirty pulls", UseView::Summon, 30, std::string("s1"), 2, "ui_claim", {"summon 2 s1"}, {}},
        {"pull without a summon id", UseView::Summon, 30, 7, 2, "ui_claim", {}, {}},
        {"ten draws", UseView::EventDraw, 9, {}, 10, "ui_claim", {"draw 10"}, {}},
        {"pass levels", UseView::BpLevel, 9, {}, 0, "ui_claim", {"bp level"}, {}},
        {"package within the gems", UseView::OneTimePackage, 20, {}, 0, "ui_claim", {"action"}, {}},
        {"package beyond the gems", UseView::OneTimePackage, 21, {}, 0, "ui_claim", {}, {"CommonDialogue"}},
        {"alliance refresh beyond the gems", UseView::RefreshAllianceTask, 30, {}, 0, "ui_claim", {},
         {"CommonDialogue"}},
        {"shop refresh beyond the gems", UseView::ExchangeShop, 30, {}, 0, "ui_claim", {"action"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case passes an action, so a use that should not run it would show an extra entry.
        // The expected "action" also says that it was given empty data.
        Confirm(c.use, "", c.cost, [this](const std::any& data) { events.push_back(data.has_value() ? "data" : "action"); },
                c.data, c.summonIsTen, c.use == UseView::Wanted ? WantedType(1) : WantedType::None);
        EXPECT_EQ(TextAt(Gem, "Title"), c.title);
        EXPECT_EQ(TextAt(Gem, "Confirm/Label"), std::to_string(c.cost));
        // Forgets the opening of the confirmation itself, so that Opened lists only what the press
        // brings up.
        testsupport::LifecycleRecorder::Take();
        Take();
        TapConfirm();
        Strings heard = Take();
        // Guards front and erase below, which need at least one entry.
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), "sound CostButtonClick");
        heard.erase(heard.begin());
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_FALSE(IsOpen(Gem)) << "the pop-up closes after every confirm";
        // Some cases leave a dialogue open; it is removed so that the next case starts from an
        // empty layer.
        ui->Manager().ClearUi(UiLayerEnum::Popup);
        h.StepFrames(2);
    }
    EXPECT_EQ(built, Strings{"skip_wanted 1"}) << "built by wire name with the order kind";
    EXPECT_TRUE(ui->Manager().CommonMaskTemplate->GetNode()->ActiveSelf()) << "the bounty skip waits for its reply";
}

// Confirms the same use twice, first with no such command in the catalogue and then with one that
// refuses with code 7.
TEST_F(GemConfirmationTest, ATournamentReviveAsksItsRuleFirstAndAnUnregisteredCommandSendsNothing) {
    NewPlayer();
    std::vector<std::string> built;
    {
        testsupport::LogCapture log;
        Confirm(UseView::TournamentRevive, "", 5);
        Take();
        TapConfirm();
        // Only the sound is heard: the failed lookup goes to the error log and the player gets no
        // tip.
        EXPECT_EQ(Take(), Strings{"sound CostButtonClick"});
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"tournament_revive\" is not registered"));
    }
    // A result code other than 0 makes the command's own check refuse it; the tip then carries
    // that code, "error_7".
    RegisterWire("tournament_revive", 7, &built);
    Confirm(UseView::TournamentRevive, "", 5);
    Take();
    TapConfirm();
    EXPECT_EQ(Take(), (Strings{"sound CostButtonClick", "tip error_7"})) << "the refusal's code, and nothing sent";
    // One entry only, from the second confirmation. The command has to be built before its rule
    // can be asked, so it is listed although it was never sent.
    EXPECT_EQ(built, Strings{"tournament_revive"});
}

// The step is posted at the end of the appear animation and must come again at every opening, not
// just the first.
TEST_F(GemConfirmationTest, EveryOpeningPostsSkipOrNotOnceItsAppearAnimationHasCompleted) {
    NewPlayer({Upgrading("2", B::Farm, Now)});
    for (int opening = 1; opening <= 2; ++opening) {
        Confirm(UseView::Building, "2", 0);
        // The few frames spent in Confirm are shorter than the animation, so only the steps of
        // earlier openings are there.
        EXPECT_EQ(stepsHeard.size(), static_cast<size_t>(opening - 1)) << "not before the animation completes";
        h.StepSeconds(2.1);
        // The list is never emptied, so after the second opening it holds the same step twice.
        EXPECT_EQ(stepsHeard, std::vector<int32_t>(static_cast<size_t>(opening), 53)) << "once per opening";
        // Fetched while the pop-up is open and used again after it has closed, when the animator
        // is set back to its start.
        BuildingConfirmCostGemView* view = Open<BuildingConfirmCostGemView>(Gem);
        ASSERT_NE(view, nullptr);
        ui->Manager().CloseUi(Gem);
        h.StepFrames(2);
        // The headless animator keeps its state while disabled; on a device the next opening plays the
        // appear animation from its start.
        view->Animator->Play("PopupAppear");
    }
}

}  // namespace
}  // namespace screenstest
