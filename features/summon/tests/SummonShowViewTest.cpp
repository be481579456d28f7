// The summon pool page opened by name with a pool id and driven by taps and swipes: the pull with its free,
// gem-confirmed and short cases against the loopback game server, the repeat from the results screen, the
// carousel's wrap, fades and swipes, the panels, the countdown, the box button and a pool that closed.

#include <gtest/gtest.h>

#include <algorithm>

#include "features/summon/tests/SummonShowViewFixture.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LoopEndlessListView.h"
#include "player/PassData.h"

namespace {

using namespace summon_test;

class SummonShowViewTest : public SummonShowViewFixture {};

// A player of the north: `lastFree` the last free pull, with gems and scrolls held.
std::string Holding(int64_t gems, int32_t scrolls, int64_t lastFree = 0) {
    // The result is a run of JSON members without outer braces, so a test can append more, such as
    // ", \"summons\": ...". With `lastFree` left at 0 the free pull is ready; kNow makes it just
    // used.
    return R"("free_summon_time": )" + std::to_string(lastFree) + R"(, "channel_gem": {"free": )" +
           std::to_string(gems) + R"(}, "items": {"scroll": {"id": "scroll", "num": )" + std::to_string(scrolls) + "}}";
}

// Needs at least one request, as back() on an empty list is undefined. Tests wait for RequestCount
// first.
Json LastRequest(const testsupport::GameServer& server) { return server.Requests().back().parameters; }

// The player holds neither gems nor scrolls, so the pull can go out only through the free
// alternative.
TEST_F(SummonShowViewTest, AFreePullGoesStraightToTheAnimationAndSendsItsAlternative) {
    Player(Holding(0, 0));
    server.Reply("summon", Json{{"heroes", {{"n1", "hr"}}}});
    ASSERT_NE(Open("p3"), nullptr);
    EXPECT_EQ(Take(), (Trace{"step 6", "scroll 0"})) << "the page was shown, told the tutorial and took its pool";
    Tap("Pulls/SingleTimesButton");
    ASSERT_TRUE(Until([this] { return server.RequestCount() == 1; }));
    EXPECT_EQ(Sent(), (Names{"summon"}));
    EXPECT_EQ(LastRequest(server)["times_index"], 0);
    EXPECT_EQ(LastRequest(server)["cost_index"], 0) << "the free alternative";
    const Trace heard = Take();
    EXPECT_EQ(heard.front(), "sound CostButtonClick");
    // Looked up by presence rather than by place, because other lines may be heard between the tap
    // and the animation.
    EXPECT_NE(std::ranges::find(heard, "open SummonShowEffectView"), heard.end());
    EXPECT_FALSE(IsOpen(BuildingConfirmCostGemView::Name));
}

TEST_F(SummonShowViewTest, AGemPullIsConfirmedFirstAndAShortOneOpensTheGemShortage) {
    // The free pull used a moment ago and no scrolls: the single pull costs its 300 gems.
    Player(Holding(500, 0, kNow));
    // The alternatives of this pool stand in the order free, scrolls, gems. With the first two
    // ruled out the choice falls on index 2, which the request has to carry.
    SummonShowView* view = Open("p3");
    ASSERT_NE(view, nullptr);
    Take();
    Tap("Pulls/SingleTimesButton");
    EXPECT_EQ(Take(), (Trace{"sound ErrorButtonClick"}));
    ASSERT_TRUE(Until([this] { return IsOpen(BuildingConfirmCostGemView::Name); }));
    EXPECT_TRUE(Sent().empty()) << "nothing goes out before the confirmation";
    // The confirmation is in the Popup layer, so Tap, which builds paths inside the page, cannot
    // reach it.
    h.Tap(std::string("UiCanvas/Popup/") + BuildingConfirmCostGemView::Name + "/Confirm");
    ASSERT_TRUE(Until([this] { return server.RequestCount() == 1; }));
    EXPECT_EQ(Sent(), (Names{"summon"}));
    EXPECT_EQ(LastRequest(server)["times_index"], 0);
    EXPECT_EQ(LastRequest(server)["cost_index"], 2) << "the gem alternative";
    const Trace heard = Take();
    EXPECT_NE(std::ranges::find(heard, "scroll 1"), heard.end()) << "a confirmed gem pull pauses the carousel";
    // The page is closed so that the next Open builds it again from the second player's holdings.
    ui->Manager().ClearAllNormalAndPopUpView();
    Step(3);

    // 250 gems: short by 50.
    const size_t before = server.RequestCount();
    Player(Holding(250, 0, kNow));
    view = Open("p3");
    ASSERT_NE(view, nullptr);
    Take();
    Tap("Pulls/SingleTimesButton");
    EXPECT_EQ(Take(), (Trace{"sound ErrorButtonClick"}));
    // 300 gems asked less 250 held leaves 50, a positive number for what is missing.
    EXPECT_EQ(view->ModelView().CostNeedBGem1, 50) << "the signed shortfall the gem-shortage screen is given";
    ASSERT_TRUE(Until([this] { return IsOpen("CommonDialogue"); }));
    EXPECT_FALSE(IsOpen(BuildingConfirmCostGemView::Name));
    // Gives a request sent by mistake time to arrive before the count is compared; checking at
    // once could miss it.
    Step(3);
    EXPECT_EQ(server.RequestCount(), before);
}

// The results screen does not pull by itself: its button raises the repeat for a size and a pool,
// "repeat 1 p3", and the page answers with its own pull. The second request and the closing of the
// results both follow from that.
TEST_F(SummonShowViewTest, TheResultsTenPullButtonRunsThePagesOwnTenPull) {
    Rich();
    server.Reply("summon", Json{{"heroes", {{"n1", "hr"}}}});
    ASSERT_NE(Open("p3"), nullptr);
    Tap("Pulls/SingleTimesButton");
    ASSERT_TRUE(Until([this] { return Results() != nullptr; }));
    // The buttons are checked and tapped only once the cards have been dealt, since the results
    // hold them back until then.
    UntilCardPhaseEnds();
    ASSERT_TRUE(Shown(Results()->SummonButtonsNode));
    ASSERT_EQ(server.RequestCount(), 1u);
    Take();
    h.Tap(ResultsPath("SummonResultShow/SummonButtons/SummonButton1"));
    ASSERT_TRUE(Until([this] { return server.RequestCount() == 2; }));
    EXPECT_EQ(LastRequest(server)["times_index"], 1);
    EXPECT_EQ(LastRequest(server)["cost_index"], 0) << "ten scrolls";
    Step(3);
    const Trace heard = Take();
    EXPECT_NE(std::ranges::find(heard, "repeat 1 p3"), heard.end());
    EXPECT_NE(std::ranges::find(heard, "close SummonHeroReceive"), heard.end());
}

// CurrentIndex is a running carousel position and is not folded into the list: left of 0 is -1,
// right of 3 is 4. The pool is found by wrapping it, so with four pools -1 gives place 3, "p30",
// and 4 gives place 0, "p3".
TEST_F(SummonShowViewTest, TheCarouselWrapsAndTakesTheNewPoolAfterTheFadeOut) {
    Rich();
    SummonShowView* view = Open("p3");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->ModelView().SummonList, (Names{"p3", "guide", "2", "p30"}));
    EXPECT_EQ(view->Dots().size(), 4u);
    Take();

    Tap("LeftButton");
    EXPECT_EQ(view->CurrentIndex(), -1);
    EXPECT_EQ(view->ShownSummonId(), "p30") << "left of the first pool is the fourth";
    EXPECT_EQ(Take(), (Trace{"change p30"}));
    // Two states part here on purpose: ShownSummonId turns at the tap, while the model and all
    // that is drawn from it follow when the old page has faded out.
    EXPECT_EQ(view->ModelView().SummonId, "p3") << "the model keeps its pool until the fade-out ends";
    EXPECT_FALSE(Shown(view->LeftButton));
    EXPECT_FALSE(Shown(view->RightButton));
    // Were this swipe taken, it would move the position back to 0, so -1 shows that it was
    // refused.
    Swipe(0.6f, 0.5f, -0.3f);
    EXPECT_EQ(view->CurrentIndex(), -1) << "no move while one is running";
    engine::CanvasGroup* fade = view->FadeGroup.Get();
    ASSERT_NE(fade, nullptr);
    EXPECT_LT(fade->alpha, 1.0f);
    // Long enough for the fade-out to end and the model to change, but short of the end of the
    // fade-in, so the state between the two can be checked. The 0.3 s further down passes the
    // rest.
    Seconds(0.26);
    EXPECT_EQ(view->ModelView().SummonId, "p30");
    EXPECT_FALSE(view->WaitMoveFinish());
    EXPECT_FALSE(Shown(view->LeftButton)) << "the new pool's page is drawn; the arrows wait for the fade-in";
    Seconds(0.3);
    EXPECT_TRUE(view->WaitMoveFinish());
    EXPECT_EQ(fade->alpha, 1.0f);
    EXPECT_TRUE(Shown(view->LeftButton));
    engine::LoopEndlessListView* carousel = view->PoolCarousel.Get();
    // The carousel snaps on its own clock and may still be moving when the fade is over, so its
    // position is read after it has come to rest.
    ASSERT_TRUE(Until([&] { return !carousel->IsSnapping(); }));
    EXPECT_EQ(carousel->CurSnapNearestItemIndex(), -1);
    // Compares every dot, so a mark left behind on "p3" fails as surely as one lacking on "p30".
    for (const auto& dot : view->Dots()) EXPECT_EQ(Shown(dot->CurrentSelect), dot->PoolId() == "p30");

    // Right from the fourth pool (position 3) comes the first again.
    ui->Manager().ClearAllNormalAndPopUpView();
    Step(3);
    view = Open("p30");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentIndex(), 3);
    Take();
    Tap("RightButton");
    EXPECT_EQ(view->CurrentIndex(), 4);
    EXPECT_EQ(view->ShownSummonId(), "p3");
    EXPECT_EQ(Take(), (Trace{"change p3"}));
    // The single pull's item alternatives of the pool turned to, with the counts held.
    using Held = std::vector<std::pair<std::string, int32_t>>;
    // The single pull of "p30" costs gems alone, so the scroll entry proves that the items already
    // follow "p3", although just the two frames of the tap have passed.
    EXPECT_EQ(view->OwnItems(), (Held{{"scroll", 50}}));
    std::vector<std::string> cards;
    // Inactive cards are passed over; the comparison is about what the player sees.
    for (engine::Node* card : view->OwnShowItemContent->Children())
        if (card->ActiveSelf())
            if (auto* held = card->GetComponent<::OwnShowItemView>())
                cards.push_back(held->ItemId() + " " + held->UseItemOwnNum->text);
    EXPECT_EQ(cards, (std::vector<std::string>{"scroll 50"}));
}

TEST_F(SummonShowViewTest, ASwipeTurnsOnlyPastAFifthOfTheScreenAndNotUnderAPopUpOrTheTutorial) {
    Rich();
    SummonShowView* view = Open("p3");
    ASSERT_NE(view, nullptr);
    Take();
    // On a screen 1080 wide a fifth is 216 pixels. This drag covers 205.2 and the next one 226.8,
    // one on each side of the limit.
    Swipe(0.3f, 0.5f, 0.19f);
    EXPECT_EQ(view->CurrentIndex(), 0) << "19 % of the width";
    EXPECT_TRUE(Take().empty());
    Swipe(0.3f, 0.5f, 0.21f);
    EXPECT_EQ(view->CurrentIndex(), -1) << "21 % to the right shows the pool on the left";
    EXPECT_EQ(Take(), (Trace{"change p30"}));
    // Both the fades and the snap must be over, or the next swipe would be ignored for the wrong
    // reason.
    Seconds(0.6);
    ASSERT_TRUE(Until([&] { return !view->PoolCarousel->IsSnapping(); }));
    Swipe(0.6f, 0.5f, -0.21f);
    EXPECT_EQ(view->CurrentIndex(), 0) << "to the left shows the pool on the right";
    Seconds(0.6);
    ASSERT_TRUE(Until([&] { return !view->PoolCarousel->IsSnapping(); }));
    Take();
    // The drag itself is long enough to turn the page, so the low starting point is the one thing
    // that can stop it.
    Swipe(0.3f, 0.1f, 0.3f);
    EXPECT_EQ(view->CurrentIndex(), 0) << "a press below the touch area";

    ui->Manager().ShowUi("CommonDialogue");
    ASSERT_TRUE(Until([this] { return IsOpen("CommonDialogue"); }));
    Swipe(0.3f, 0.5f, 0.3f);
    EXPECT_EQ(view->CurrentIndex(), 0) << "a pop-up is open";
    ui->Manager().PopUi("CommonDialogue", UiLayerEnum::Popup, true);
    Step(2);
    TutorialManager::IsGuiding = true;
    Swipe(0.3f, 0.5f, 0.3f);
    EXPECT_EQ(view->CurrentIndex(), 0) << "the tutorial is guiding";
    TutorialManager::IsGuiding = false;
    // The same swipe that was refused twice now turns the page, which shows that the pop-up and
    // the tutorial stopped it and not the gesture.
    Swipe(0.3f, 0.5f, 0.3f);
    EXPECT_EQ(view->CurrentIndex(), -1) << "and afterwards it turns again";
}

TEST_F(SummonShowViewTest, ThePanelsShowTheGuaranteeTheBoxAndTheFreeLabels) {
    // The guarantee "hero5" of 60 pulls.
    for (auto [counted, shown] : {std::pair{59, "left 1"}, std::pair{0, "left 60"}, std::pair{10, "left 50"}}) {
        SCOPED_TRACE(counted);
        // The text shows the guarantee less the pulls counted: 60 - 59 = 1, 60 - 0 = 60, 60 - 10 =
        // 50. Each round opens a new page, so no text is left over from the round before.
        Player(Holding(0, 0) + R"(, "summons": {"p3": {"pool_guarantee": {"hero5": )" + std::to_string(counted) +
               "}}}");
        SummonShowView* view = Open("p3");
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(Shown(view->EpicGuaranteeInfoNode));
        EXPECT_FALSE(Shown(view->NormalDescNode));
        EXPECT_EQ(TextOf(view->EpicGuaranteeInfo), shown);
        ui->Manager().ClearAllNormalAndPopUpView();
        Step(3);
    }

    // Ten pulls fill a box; 25 collected, none opened.
    Player(Holding(0, 0) + R"(, "summon_am_boxes": {"box1": {"id": "box1", "summon_times": 25, "open_box_times": 0}})");
    SummonShowView* view = Open("p3");
    ASSERT_NE(view, nullptr);
    // 25 pulls at ten a box make two boxes ready with 5 over: the bar stands at 5/10 = 0.5 and the
    // badge shows 2. The bar is for the box being filled, not for the total.
    EXPECT_FLOAT_EQ(view->AmBoxImageSlider->fillAmount, 0.5f);
    EXPECT_EQ(TextOf(view->AmBoxNum), "5/10");
    EXPECT_TRUE(Shown(view->AmBoxRed));
    EXPECT_EQ(TextOf(view->CanOpenNumberText), "2");
    EXPECT_TRUE(Shown(view->AmBoxEffectNode));
    EXPECT_EQ(TextOf(view->SingleTimesFreeText), "Free");
    EXPECT_EQ(TextOf(view->ShowViewInfoKey), "daily");
    ui->Manager().ClearAllNormalAndPopUpView();
    Step(3);

    // One extra free daily pull from the pass.
    Player(Holding(0, 0));
    user->Passes.emplace();
    auto pass = std::make_shared<PassData>();
    // The pass has another 1000 s to run at the time of the test.
    pass->EndTime = kNow + 1000;
    (*user->Passes)["pass_i_basic_5"] = pass;
    view = Open("p3");
    ASSERT_NE(view, nullptr);
    // One pull from the timer and one from the pass make the "X2"; a single free pull shows no
    // number. The info text changes with the pass as well.
    EXPECT_EQ(TextOf(view->SingleTimesFreeText), "FreeX2");
    EXPECT_EQ(TextOf(view->ShowViewInfoKey), "daily and pass");
    ui->Manager().ClearAllNormalAndPopUpView();
    Step(3);

    // The thirty-pull free by the timer.
    Player(Holding(0, 0));
    view = Open("f30");
    ASSERT_NE(view, nullptr);
    // When the thirty pull is free, its label replaces both the price and the cost icon. The ten
    // pull of the same pool has gems alone and keeps its price, so the free state is judged for
    // each button separately.
    EXPECT_TRUE(Shown(view->ThirtyTimesButton));
    EXPECT_TRUE(Shown(view->ThirtyTimesFreeText));
    EXPECT_FALSE(Shown(view->ThirtyTimesText));
    EXPECT_FALSE(Shown(view->ThirtyTimesImage));
    EXPECT_FALSE(Shown(view->ManyTimesFreeText)) << "the ten pull is paid";
    EXPECT_EQ(TextOf(view->ManyTimesText), "2800");
}

TEST_F(SummonShowViewTest, ABoxOfNoPullsACycleShowsEmptyAndNeverOpens) {
    // The 25 collected pulls would be plenty for an ordinary box, so the empty display comes from
    // the box's zero size and not from a lack of pulls.
    Player(Holding(0, 0) + R"(, "summon_am_boxes": {"box0": {"id": "box0", "summon_times": 25, "open_box_times": 0}})");
    SummonShowView* view = Open("b0");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view->AmBoxNode));
    EXPECT_FLOAT_EQ(view->AmBoxImageSlider->fillAmount, 0.0f);
    EXPECT_EQ(TextOf(view->AmBoxNum), "0/0");
    EXPECT_FALSE(Shown(view->AmBoxRed));
    EXPECT_FALSE(Shown(view->AmBoxEffectNode));
    EXPECT_EQ(TextOf(view->CanOpenNumberText), "0");
    Take();
    Tap("AmBoxNode/OpenAmBoxButton");
    EXPECT_TRUE(Sent().empty());
    // The message about all boxes being opened must not appear here, although no box can be opened
    // either.
    EXPECT_EQ(Take(), Trace{}) << "no notice";
    EXPECT_EQ(TipText("Desc"), "Box info") << "only the tip";
}

TEST_F(SummonShowViewTest, TheBoxButtonOpensAReadyBoxElseShowsTheTip) {
    struct Case {
        const char* what;
        int32_t collected, opened;
        bool sends;
        Trace heard;
    };
    // In the second case 25 pulls would suffice, but the limit of the cycle comes first and adds a
    // notice to the tip. In the third, 5 pulls fall short of the ten a box takes, and the tip
    // comes alone.
    const Case cases[] = {
        {"a box ready", 25, 0, true, {"scroll 1"}},
        {"every box of the cycle opened", 25, 5, false, {"notice all boxes opened"}},
        {"too few pulls", 5, 2, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Requests add up over the cases, so each one counts from its own start.
        const size_t before = server.RequestCount();
        server.Reply("open_summon_loot", Json::object());
        Player(Holding(0, 0) + R"(, "summon_am_boxes": {"box1": {"id": "box1", "summon_times": )" +
               std::to_string(c.collected) + R"(, "open_box_times": )" + std::to_string(c.opened) + "}}");
        ASSERT_NE(Open("p3"), nullptr);
        Take();
        Tap("AmBoxNode/OpenAmBoxButton");
        if (c.sends) {
            ASSERT_TRUE(Until([&] { return server.RequestCount() == before + 1; }));
            EXPECT_EQ(Sent().back(), "open_summon_loot");
            EXPECT_EQ(LastRequest(server)["box_id"], "box1");
            EXPECT_EQ(TipText("Desc"), "") << "no tip";
        } else {
            Step(3);
            EXPECT_EQ(server.RequestCount(), before);
            EXPECT_EQ(TipText("Desc"), "Box info");
        }
        EXPECT_EQ(Take(), c.heard);
        // The tip is hidden by hand between cases. Otherwise the text of the second case could
        // still be read in the third and let it pass without a new tip.
        if (engine::Node* tip = UiLayer::GetUiNode("ResourceFloatView")) tip->SetActive(false);
        ui->Manager().ClearAllNormalAndPopUpView();
        Step(3);
    }
}

TEST_F(SummonShowViewTest, TheCountdownRunsTheTurnOfAnElementalPoolAndClosesThePageAtZero) {
    design.data.Setting.ElementalPools = {"p30"};
    design.data.Setting.ElementalDuration = 86400;
    Player(Holding(0, 0));
    user->RegisterTime = kNow - 100000;
    SummonShowView* view = Open("p30");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view->SummonCountDownNode));
    // The player registered 100000 s ago, which is one full turn of 86400 s and 13600 s into the
    // next, so 86400 - 13600 = 72800 s remain.
    EXPECT_EQ(view->SummonTimeText->Seconds(), 72800);
    EXPECT_TRUE(view->SummonTimeText->IsUpdate());
    ui->Manager().ClearAllNormalAndPopUpView();
    Step(3);

    // A turn of no length shows no countdown.
    design.data.Setting.ElementalDuration = 0;
    // A length of 0 can be neither divided by nor counted down, so the timer must stay stopped.
    view = Open("p30");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->SummonTimeText->IsUpdate());
    ui->Manager().ClearAllNormalAndPopUpView();
    Step(3);

    // The window of "soon" ends 3 s after now.
    view = Open("soon");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SummonTimeText->Seconds(), 3);
    Take();
    // The clock and the game's own time are moved together, one second at a time, with two frames
    // for the page to notice each. At the third second the countdown reaches zero.
    for (int s = 1; s <= 3; ++s) {
        clock->SetUnixMillis((kNow + s) * 1000);
        UserDataUpdateManager::Time = kNow + s;
        Step(2);
    }
    // An exact comparison: the steps of closing come in this order, once each, and nothing is
    // heard during the first two seconds.
    EXPECT_EQ(Take(), (Trace{"refresh items", "step 39", "close event"}));
    EXPECT_EQ(View(), nullptr) << "the page closed";
}

TEST_F(SummonShowViewTest, APoolThatClosedWhileOpenSendsNothingAndLogsTheOverTime) {
    Rich();
    ASSERT_NE(Open("p3"), nullptr);
    Take();
    // The player could pay for the pull and the page was opened in time, so the passed end of the
    // pool is the only reason left for refusing it.
    clock->SetUnixMillis((kNow + 200000) * 1000);
    UserDataUpdateManager::Time = kNow + 200000;
    Tap("Pulls/SingleTimesButton");
    Step(3);
    EXPECT_TRUE(Sent().empty());
    const Trace heard = Take();
    // Only the tag and the error suffix are fixed; the text between them is left open.
    const auto log = std::ranges::find_if(heard, [](const std::string& line) { return line.starts_with("log "); });
    ASSERT_NE(log, heard.end());
    EXPECT_TRUE(log->starts_with("log OverTime: ")) << *log;
    EXPECT_TRUE(log->ends_with(" (error)")) << *log;
}

TEST_F(SummonShowViewTest, TheRatePanelAndThePreviewScreenTakeThePoolsTexts) {
    Rich();
    SummonShowView* view = Open("p3");
    ASSERT_NE(view, nullptr);
    Tap("DetailButton");
    ASSERT_TRUE(view->RateDetailView->GetNode()->ActiveSelf());
    EXPECT_EQ(TextOf(view->RateDetailView->TitleText), "Rates");
    // Without an argument the placeholder stays in the text as written; it is not blanked out.
    EXPECT_EQ(TextOf(view->RateDetailView->RatesDisplayText), "season {0} %") << "no season hero: no arguments";
    Tap("RateDetailView/CloseDetailButton");
    EXPECT_FALSE(view->RateDetailView->GetNode()->ActiveSelf());
    // The panel shows strings as they are given and translates nothing, so whoever calls
    // SetContent has to pass finished texts.
    view->RateDetailView->SetContent("ui_summon_rates", "as it is");
    EXPECT_EQ(TextOf(view->RateDetailView->TitleText), "ui_summon_rates");
    Tap("SummonDisplayHeroButton");
    EXPECT_TRUE(IsOpen("SummonPreviewView"));
    ui->Manager().ClearAllNormalAndPopUpView();
    Step(3);

    // A season hero gives the text its rate, without the "%".
    design.MonthHero(true);
    // The setting counts hundredths of a percent: 250 / 100 gives "2.50". The page's label adds
    // its own "%", while the rate text already holds one and gets the bare number.
    design.data.Setting.MonthHeroRateForDisplay.insert_or_assign(0, 250);
    view = Open("guide");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextOf(view->SeasonHeroRate), "2.50%");
    Tap("DetailButton");
    EXPECT_EQ(TextOf(view->RateDetailView->RatesDisplayText), "season 2.50 %");
}

TEST_F(SummonShowViewTest, TheBackgroundPagesLoadTheirLooksAndPreviewAndTheDotsMarkThePool) {
    Rich();
    SummonShowView* view = Open("p3");
    ASSERT_NE(view, nullptr);
    engine::LoopEndlessListView* carousel = view->PoolCarousel.Get();
    // Gives null for a position that has no item in the carousel at the moment, or whose item
    // carries no background page.
    auto page = [&](int position) {
        engine::Node* item = carousel->ShownItemByIndex(position);
        return item ? item->GetComponent<SummonBgContent>() : nullptr;
    };
    SummonBgContent* first = page(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ModelView().ShowViewBg, "bg_p3");
    EXPECT_FLOAT_EQ(first->ShowViewBgColor->color.g, 128.0f / 255.0f) << "tinted from \"#FF8000\"";
    ASSERT_NE(first->PreviewHeroInfo(), nullptr);
    EXPECT_TRUE(first->PreviewHeroInfoContent->ActiveSelf());
    // The count of model updates is the probe: setting the same pool again must leave it
    // unchanged.
    const int updates = first->ModelView().UpdateCount();
    first->SetData("p3");
    Step(2);
    EXPECT_EQ(first->ModelView().UpdateCount(), updates) << "the same pool twice computes nothing";

    first->GetNode()->SetActive(false);
    Step();
    EXPECT_EQ(first->PreviewHeroInfo(), nullptr) << "hidden: the preview goes";
    first->GetNode()->SetActive(true);
    // The same pool id as before, but now it must not be skipped: hiding the page dropped the
    // preview, so this call has to load it anew.
    first->SetData("p3");
    Step(3);
    EXPECT_NE(first->PreviewHeroInfo(), nullptr) << "shown again: loaded again";

    // Position 2 holds pool "2", whose page exists already although the carousel stands at 0.
    SummonBgContent* two = page(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->ModelView().ShowViewBg, "bg_2");
    EXPECT_EQ(two->PreviewHeroInfo(), nullptr);
    EXPECT_FALSE(two->PreviewHeroInfoContent->ActiveSelf()) << "no preview panel: empty and hidden";
    EXPECT_EQ(two->PreviewHeroInfoContent->ChildCount(), 0u);
    ui->Manager().ClearAllNormalAndPopUpView();
    Step(3);

    // The tutorial's one pool: one dot, marked.
    design.data.Setting.GuideSummon = {"guide"};
    // While the tutorial guides, the pool list is taken from GuideSummon in place of the open
    // pools.
    TutorialManager::IsGuiding = true;
    view = Open("guide");
    ASSERT_NE(view, nullptr);
    std::vector<SummonDot*> shown;
    // Inactive dots are left out, so the count is of the dots on screen.
    for (const auto& dot : view->Dots())
        if (dot->GetNode()->ActiveSelf()) shown.push_back(dot.Get());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->PoolId(), "guide");
    EXPECT_TRUE(Shown(shown.front()->CurrentSelect));
}

TEST_F(SummonShowViewTest, AnEmptyPoolListLeavesTheCarouselStill) {
    design.data.Setting.GuideSummon.clear();
    // Guiding with an empty GuideSummon leaves no pools to turn through, yet "p3" still opens
    // because it was asked for by id.
    TutorialManager::IsGuiding = true;
    Rich();
    SummonShowView* view = Open("p3");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->ModelView().SummonList.empty());
    Take();
    Tap("LeftButton");
    Tap("RightButton");
    EXPECT_EQ(view->CurrentIndex(), 0);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(view->Dots().empty());
    // With no pools there is nothing to wrap by, and a remainder by 0 would be undefined, so the
    // index comes back unchanged.
    EXPECT_EQ(SummonShowView::WrapIndex(-1, 0), -1);
    EXPECT_EQ(SummonShowView::WrapIndex(-1, 4), 3);
    // In C++ the remainder of -5 by 4 is -1, which has to be lifted by 4 to reach 3. The next line
    // guards the other edge: -4 leaves 0 and must stay 0, not become 4.
    EXPECT_EQ(SummonShowView::WrapIndex(-5, 4), 3);
    EXPECT_EQ(SummonShowView::WrapIndex(-4, 4), 0);
    EXPECT_EQ(SummonShowView::WrapIndex(4, 4), 0);
}

}  // namespace
