// The summon results screen on the real pull: the animation screen opened as the pool page opens it, the reply
// from the loopback game server. The reveal order, the grid by result count, a skip inside the reveal, the card
// phase's waits and templates, the tutorial and an empty pool, the season hero's extra-loot panel with its
// reward pop-ups, and the repeat buttons.

#include <gtest/gtest.h>

#include <algorithm>

#include "features/summon/tests/SummonScreensFixture.h"
#include "gamedata/rules/WeightedRewards.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTroop.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "testsupport/LogCapture.h"

namespace {

using namespace summon_test;

// The unit for the time tolerances below: a moment noted by a per-frame hook is only as exact as
// one frame.
constexpr double kFrame = testsupport::EngineHarness::kFrame;

class SummonHeroReceiveTest : public SummonScreensFixture {
protected:
    // The tutorial test sets this static flag, which would otherwise carry over into later tests.
    void TearDown() override {
        TutorialManager::IsGuiding = false;
        SummonScreensFixture::TearDown();
    }
    // Picks the reveals out of the shared trace in the order they happened. The prefix "reveal "
    // is seven characters long, so "reveal Red Archer" gives "Red Archer".
    Trace Reveals() const {
        Trace reveals;
        for (const std::string& line : trace)
            if (line.starts_with("reveal ")) reveals.push_back(line.substr(7));
        return reveals;
    }
    // Runs a pull whose results skip the one-at-a-time reveal.
    void PullSkippingAll(Json reply, const std::string& pool = "p3", int32_t times = 0,
                         const std::string& screenPool = "p3") {
        // The reply is set up before the pull opens, so that it is ready when the request arrives.
        // `pool` is what gets pulled, while `screenPool` is the id handed to the screen; one test
        // makes the two differ.
        server.Reply("summon", std::move(reply));
        OpenPull(pool, times, screenPool);
        // A tap before the skip control shows would be lost, hence the wait. The second wait
        // matters to callers, which use Results() without a null check straight afterwards.
        ASSERT_TRUE(Until([this] { return Effect() && Shown(Effect()->SkipShowProcess); }));
        h.Tap(EffectPath("SkipShowProcess"));
        ASSERT_TRUE(Until([this] { return Results() != nullptr; }));
    }
    // The JSON type keeps insertion order, so ids reach the screen's side in the order written
    // here. That lets a test send them out of order and check the sorting.
    static Json Heroes(std::initializer_list<std::pair<const char*, const char*>> heroes) {
        Json map = Json::object();
        for (const auto& [id, base] : heroes) map[id] = base;
        return map;
    }
};

// Tiers of the season hero "hm": at 10 pulls scrolls (5 or 8), at 20 the hero itself, at 30 scrolls (2 or 3).
class SummonSeasonHeroTest : public SummonHeroReceiveTest {
protected:
    // Replaces the plain month hero with a season hero under the id "hm". The blank tier that
    // MonthHero(true) adds is cleared first, so that exactly the three tiers below count.
    void MoreRows() override {
        AreaMonthHeroStruct::AreaMonthHeroesStruct& hero = design.MonthHero(true);
        hero.HeroId = "hm";
        hero.ExtraLoot.clear();
        AddTier(hero, 10, {ScrollReward(5), ScrollReward(8)});
        AddTier(hero, 20, {Json::array({"h", Json::array({"hm", 1})})});
        AddTier(hero, 30, {ScrollReward(3), ScrollReward(2)});
    }
    // Valid only while the results screen is open, as Results() is null otherwise.
    SummonHeroReceiveModelView& Model() { return Results()->ModelView(); }
};

}  // namespace

TEST_F(SummonHeroReceiveTest, HeroesAreRevealedInOrdinalOrderBeforeTroopsAndLaidOutByTheNumberOfResults) {
    struct Case {
        const char* what;
        Json reply;
        Names one, left, right, more, over;
        const char* group;
    };
    // The ids sort as text, so "100" comes before "12" and "12" before "3". One result uses the
    // single layout and two use the left and right halves. From three on, the cards are split over
    // two rows: nine results give five and four, while three all go to the second row and leave
    // the first empty.
    const Case cases[] = {
        {"one troop", Json{{"troops", {{"x1", "t1"}}}}, {"x1"}, {}, {}, {}, {}, "GetOne"},
        {"a hero and a troop",
         Json{{"heroes", Heroes({{"n1", "hr"}})}, {"troops", {{"x1", "tg"}}}},
         {},
         {"n1"},
         {"x1"},
         {},
         {},
         "GetTwo"},
        {"hero ids 12, 3 and 100",
         Json{{"heroes", Heroes({{"12", "hr"}, {"3", "hg"}, {"100", "hm"}})}},
         {},
         {},
         {},
         {},
         {"100", "12", "3"},
         "GetMore"},
        {"eight heroes and a troop",
         Json{{"heroes", Heroes({{"a1", "hr"},
                                 {"a2", "hr"},
                                 {"a3", "hr"},
                                 {"a4", "hr"},
                                 {"a5", "hg"},
                                 {"a6", "hg"},
                                 {"a7", "hg"},
                                 {"a8", "hg"}})},
              {"troops", {{"x1", "tg"}}}},
         {},
         {},
         {},
         {"a1", "a2", "a3", "a4", "a5"},
         {"a6", "a7", "a8", "x1"},
         "GetMore"},
        {"two heroes and a troop",
         Json{{"heroes", Heroes({{"b1", "hr"}, {"b2", "hg"}})}, {"troops", {{"x1", "tg"}}}},
         {},
         {},
         {},
         {},
         {"b1", "b2", "x1"},
         "GetMore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The trace runs on through all cases, so it is emptied here. Reveals and sounds of an
        // earlier case would otherwise be counted again.
        trace.clear();
        Rich();
        Page("p3");
        PullToResults(c.reply, "p3", 1);
        UntilGrid();
        SummonHeroReceive& results = *Results();
        // The expected names come from the screen's own lists, heroes and then troops, so this
        // part proves that the reveal follows the grid. The ids in the case table then prove that
        // the grid's order is the right one.
        Trace expected;
        for (const auto* list : {&results.ReceiveHeroList(), &results.ReceiveTroopList()})
            for (const std::string& id : *list) {
                // A null hero means that the id belongs to a troop, whose name is then looked up
                // in the troop table.
                const HeroData* hero = user->GetHeroDataByGuid(id);
                expected.push_back(I18N::GetString(
                    hero ? RequiredRecord(GdsManager::IdHeroDictionary, hero->BaseId).DisplayName
                         : RequiredRecord(GdsManager::IdTroopDictionary, user->GetTroopDataById(id)->BaseId)
                               .DisplayName));
            }
        EXPECT_EQ(Reveals(), expected) << "revealed one at a time, heroes first, in the grid's order";
        EXPECT_EQ(std::ranges::count(trace, std::string("sound Summon2")), static_cast<long>(expected.size()));
        EXPECT_EQ(Cards(results.GetOneContent), c.one);
        EXPECT_EQ(Cards(results.GetTwoLeftContent), c.left);
        EXPECT_EQ(Cards(results.GetTwoRightContent), c.right);
        EXPECT_EQ(Cards(results.GetMoreContent), c.more);
        EXPECT_EQ(Cards(results.GetMoreOverContent), c.over);
        // Checks all three layouts, so a group left visible beside the right one fails as well.
        for (const char* group : {"GetOne", "GetTwo", "GetMore"}) {
            const engine::NodeRef& node = std::string(group) == "GetOne"   ? results.GetOne
                                          : std::string(group) == "GetTwo" ? results.GetTwo
                                                                           : results.GetMore;
            EXPECT_EQ(Shown(node), std::string(group) == c.group) << group;
        }
        // Closes the results screen before the next case. Otherwise the next wait for Results()
        // could be met by the old screen.
        ui->Manager().ClearAllNormalAndPopUpView();
        Step(3);
    }
}

TEST_F(SummonHeroReceiveTest, ASkipInsideTheRevealAfterThreeOfTenLaysOutAllTenCardsAtOnce) {
    Rich();
    Page("p3");
    Json heroes = Json::object();
    // Gives "c0" to "c9" with alternating heroes. Ten single-digit ids sort the same way as text
    // and as numbers, so the expected grid is simply the order of sending.
    for (int i = 0; i < 10; ++i) heroes["c" + std::to_string(i)] = i % 2 ? "hr" : "hg";
    PullToResults(Json{{"heroes", heroes}}, "p3", 1);
    // Waits for the third reveal to be on screen as well as in the trace, since the tap below
    // needs its skip control to exist.
    ASSERT_TRUE(Until([this] { return Reveals().size() == 3 && Reveal() != nullptr; }));
    Step(30);
    h.Tap("UiCanvas/Popup/CollectHeroTroopShowView/Skip");
    Step(2);
    SummonHeroReceive& results = *Results();
    // The skip leaves the count of shown results at four, yet all ten cards are laid out, so the
    // grid does not depend on how far the reveal got. Ten results fill the first row and leave the
    // second empty.
    EXPECT_EQ(results.ShowedCount(), 4);
    EXPECT_EQ(Cards(results.GetMoreContent), (Names{"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"}));
    EXPECT_TRUE(Cards(results.GetMoreOverContent).empty());
    // Gives a reveal that is still waiting enough time to fire. The total must stay at four.
    Step(200);
    EXPECT_EQ(Reveals().size(), 4u) << "no reveal after the skip";
}

TEST_F(SummonHeroReceiveTest, TheCardPhaseWaitsLongerAfterAMonthHeroAndOnlyThenLetsThePlayerClose) {
    Rich();
    Page("p3");
    // Only "m1" is listed as a month hero, so the left card uses the month hero template and the
    // right one the ordinary template.
    PullSkippingAll(Json{{"heroes", Heroes({{"m1", "mh"}, {"n2", "hr"}})}, {"month_hero_ids", {"m1"}}});
    SummonHeroReceive& results = *Results();
    // Holds the first moment each card was seen active, keyed by its template name. Copies carry
    // the suffix " (Copy)", which is cut off below; a name without it is kept whole.
    std::map<std::string, double> shownAt;
    double closable = -1;
    // Samples the cards and the close button on each frame, because the waits can be measured only
    // while the card phase runs. A negative `closable` means that the button has not yet been
    // usable.
    everyFrame = [&] {
        for (const engine::NodeRef* holder : {&results.GetTwoLeftContent, &results.GetTwoRightContent})
            if (engine::Node* node = holder->Get())
                for (engine::Node* card : node->Children())
                    if (const std::string name = card->Name().substr(0, card->Name().find(" (Copy)"));
                        card->ActiveSelf() && !shownAt.contains(name))
                        shownAt[name] = Now();
        if (closable < 0 && results.CloseButton->interactable) closable = Now();
    };
    UntilCardPhaseEnds();
    ASSERT_EQ(shownAt.size(), 2u);
    EXPECT_EQ(FirstChild(results.GetTwoLeftContent), "SummonMonthHeroCard");
    EXPECT_EQ(FirstChild(results.GetTwoRightContent), "SummonNromalCard");
    // Half a second passes after a month hero card and a tenth after an ordinary one. Both ends of
    // an interval are seen a frame late at worst, so the tolerance is just over two frames.
    EXPECT_NEAR(shownAt["SummonNromalCard"] - shownAt["SummonMonthHeroCard"], 0.5, kFrame * 2.01);
    EXPECT_NEAR(closable - shownAt["SummonNromalCard"], 0.1, kFrame * 2.01);
    // The comparison starts where the results screen opens, leaving out the lines of the page and
    // the pull. The music stops and the animation screen closes before the tutorial step is
    // reported.
    const size_t opened =
        static_cast<size_t>(std::ranges::find(trace, std::string("open SummonHeroReceive")) - trace.begin());
    EXPECT_EQ(Trace(trace.begin() + static_cast<long>(opened), trace.end()),
              (Trace{"open SummonHeroReceive", "music stop", "close SummonShowEffectView", "step 7"}));
    // Leaves only what the tap causes: step 35 must be reported before the screen closes.
    trace.clear();
    h.Tap(ResultsPath("CloseButton"));
    Step(2);
    EXPECT_EQ(trace, (Trace{"step 35", "close SummonHeroReceive"}));
}

TEST_F(SummonHeroReceiveTest, TheCloseButtonWaitsForTheCardPhase) {
    Rich();
    Page("p3");
    PullSkippingAll(Json{{"heroes", Heroes({{"n1", "hr"}})}});
    // The results screen is already open here but its cards are still coming, so the tap below
    // falls inside the card phase.
    EXPECT_FALSE(Results()->CloseButton->interactable);
    h.Tap(ResultsPath("CloseButton"));
    Step(2);
    EXPECT_NE(Results(), nullptr) << "a tap before the card phase ends does nothing";
    UntilCardPhaseEnds();
    EXPECT_TRUE(Results()->CloseButton->interactable);
}

TEST_F(SummonHeroReceiveTest, InTheGuidedTutorialAndWithoutAPoolNeitherTheExtraLootNorTheRepeatButtonsShow) {
    struct Case {
        const char* what;
        bool guiding;
        const char* screenPool;
    };
    for (const Case& c : {Case{"the tutorial guides", true, "p3"}, Case{"no pool id", false, ""}}) {
        SCOPED_TRACE(c.what);
        // Set before the page opens, so that every screen in this case sees the flag. The second
        // case sets it back to false.
        TutorialManager::IsGuiding = c.guiding;
        Rich();
        Page("p3");
        server.Reply("summon", Json{{"heroes", Heroes({{"n1", "hr"}})}});
        // Both cases pull from "p3" on the server. In the second only the id given to the screen
        // is empty, so the pull itself succeeds and the missing buttons come from the screen
        // alone.
        OpenPull("p3", 0, c.screenPool);
        ASSERT_TRUE(Until([this] { return Results() != nullptr; }));
        UntilGrid();
        UntilCardPhaseEnds();
        // The panel and the buttons could appear only after the card phase, so some more frames
        // pass before their absence is checked.
        Step(120);
        EXPECT_FALSE(Shown(Results()->SummonButtonsNode));
        EXPECT_FALSE(Shown(Results()->ExtraLootNode));
        EXPECT_TRUE(Results()->CloseButton->interactable);
        ui->Manager().ClearAllNormalAndPopUpView();
        Step(3);
    }
}

TEST_F(SummonHeroReceiveTest, AMonthHeroEntryWithoutTiersHidesTheExtraLootAndTheButtonsFollowAtOnce) {
    Rich();
    Page("p3");
    PullSkippingAll(Json{{"heroes", Heroes({{"n1", "hr"}})}});
    bool panel = false;
    double closable = -1, buttons = -1;
    // `panel` stays true once the extra-loot panel has been seen, so even a single frame of it
    // fails the test. The screen is looked up anew each time because it may be missing.
    everyFrame = [&] {
        SummonHeroReceive* results = Results();
        if (!results) return;
        panel = panel || Shown(results->ExtraLootNode);
        if (closable < 0 && results->CloseButton->interactable) closable = Now();
        if (buttons < 0 && Shown(results->SummonButtonsNode)) buttons = Now();
    };
    UntilCardPhaseEnds();
    EXPECT_FALSE(panel);
    EXPECT_FALSE(Results()->ModelView().HasExtraLoot);
    // Exact equality is sound here: both times are read in the same call of the hook when the two
    // changes fall in one frame.
    EXPECT_EQ(buttons, closable) << "the buttons show in the frame the card phase ends";
}

TEST_F(SummonSeasonHeroTest, TwoCompletedTiersPlayThreeSegmentsEachFullBarWithItsRewardAndTheButtonsComeLast) {
    // The player's counter starts at 8 and the reply moves it to 22. This completes the tiers at
    // 10 and 20 and leaves 2 of 10 towards the tier at 30.
    Rich(R"("summon_extra_loot": {"num": 8})");
    Page("p3");
    // The rewards are JSON texts inside the JSON reply, one for each completed tier. The hero list
    // below runs parallel to them, so "hm" belongs to the second reward.
    Json rewards = Json::array({R"([["u", ["i-scroll", 5]]])", R"([["u", ["i-scroll", 9]]])"});
    PullSkippingAll(Json{{"heroes", Heroes({{"n1", "hr"}})},
                         {"extra_loot_num", 22},
                         {"yield_result_list", rewards},
                         {"extra_loot_heroes_list", Json::array({Json::object(), {{"e1", "hm"}}})}},
                    "p3", 1);
    SummonHeroReceive& results = *Results();
    Trace panel;
    std::string shownText;
    // Adds a line when the panel's text differs from the frame before, which turns each segment
    // into one entry however long it plays. Buttons that appear while the panel is still up give a
    // different entry and so fail the comparison.
    everyFrame = [&] {
        const std::string text = results.SeasonHeroExtraLootProgressText->text + " " + results.ExtraLootValueText->text;
        if (Shown(results.ExtraLootNode) && text != shownText) panel.push_back(text);
        shownText = text;
        if (Shown(results.SummonButtonsNode) && (panel.empty() || panel.back() != "buttons"))
            panel.push_back(Shown(results.ExtraLootNode) ? "buttons with the panel" : "buttons");
    };
    std::vector<std::shared_ptr<Yield>> popups;
    // The frame limit turns a panel that never finishes into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 6000 && !Shown(results.SummonButtonsNode); ++i) {
        Step();
        testsupport::TestScreen* popup = ui->Screen("CommonReceivePopupView");
        // A pop-up that is missing or hidden leaves nothing to answer, so the loop just moves on
        // to the next frame.
        if (!popup || !popup->GetNode()->ActiveInHierarchy()) continue;
        auto record = UiViewParam::ParamAs<CommonReceiveIps>(popup->LastParam);
        ASSERT_TRUE(record);
        popups.push_back(record->Yield);
        // Records how full the bar is when the reward appears. A pop-up that came before the bar
        // filled would read less than 100%.
        panel.push_back("pop-up at " +
                        std::to_string(static_cast<int>(results.SeasonHeroExtraLootProgressBar->Value() * 100)) + "%");
        // Leaves the pop-up open for a while. If the panel went on without waiting, the next
        // segment's text would land in the list before the pop-up is closed.
        Step(30);
        popup->CloseMethod();
        // The test closes the pop-up itself and then runs the callback passed with it, which is
        // what lets the panel go on to the next segment.
        record->AfterClosePopupAction(record->AfterCloseData);
    }
    Step(2);
    EXPECT_EQ(panel, (Trace{"10/10 5~8", "pop-up at 100%", "10/10 1~1", "pop-up at 100%", "2/10 2~3", "buttons"}));
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1]->Items.size(), 2u) << "the earned items and the hero given with them";
    // The last bar stops at 2 of 10, the 22 pulls less the 20 of the completed tiers.
    EXPECT_FLOAT_EQ(results.SeasonHeroExtraLootProgressBar->Value(), 0.2f);
    EXPECT_FALSE(Shown(results.ExtraLootNode));
}

TEST_F(SummonSeasonHeroTest, AGemPointRewardShowsNoPopUpAndDoesNotHoldThePanel) {
    Rich(R"("summon_extra_loot": {"num": 8})");
    Page("p3");
    PullSkippingAll(Json{{"heroes", Heroes({{"n1", "hr"}})},
                         {"extra_loot_num", 12},
                         {"yield_result_list", Json::array({R"([["u", ["p-gem_point", 10]]])"})}},
                    "p3", 1);
    // Going from 8 to 12 completes one tier, whose reward is gem points. No pop-up is answered in
    // this loop, so a panel that waited for one would never reach the buttons.
    for (int i = 0; i < 1200 && !Shown(Results()->SummonButtonsNode); ++i) Step();
    EXPECT_TRUE(Shown(Results()->SummonButtonsNode));
    EXPECT_EQ(std::ranges::count(trace, std::string("open CommonReceivePopupView")), 0);
}

TEST_F(SummonHeroReceiveTest, TheRepeatButtonsShowTheCostsTheFreeMarksAndTheHeldItemsOfTheirOwnPool) {
    struct Case {
        const char* what;
        std::string members;
        const char* pool;
        int32_t times;
        std::function<void(SummonHeroReceive&)> check;
    };
    // Ten seconds ago is well inside the free interval of 3600 seconds, so the timer offers no
    // free pull and the single pull has to show its price.
    const std::string timer = R"("free_summon_time": )" + std::to_string(kNow - 10);
    // The number of pull sizes decides whether the third button shows. Holding four scrolls and
    // spending one leaves 3 against the 10 needed, with the held number in the red colour. Two
    // extra daily pulls and the timer's own make "FreeX3".
    const Case cases[] = {
        {"two pull sizes", R"("channel_gem": {"free": 100000})", "2", 0,
         [](SummonHeroReceive& r) {
             EXPECT_FALSE(Shown(r.SummonButton2));
             EXPECT_TRUE(Shown(r.SummonButton1));
         }},
        {"three pull sizes", R"("channel_gem": {"free": 100000})", "p30", 0,
         [](SummonHeroReceive& r) { EXPECT_TRUE(Shown(r.SummonButton2)); }},
        {"the guide pool's free first pull", R"("items": {"scroll": {"id": "scroll", "num": 20}})", "guide", 1,
         [](SummonHeroReceive& r) {
             EXPECT_TRUE(Shown(r.EpicFreeImage));
             EXPECT_FALSE(Shown(r.SingleTimesFreeImageX));
             EXPECT_FALSE(Shown(r.SingleTimesText));
             EXPECT_FALSE(Shown(r.TokenInventory));
         }},
        {"three scrolls held, ten needed", timer + R"(, "items": {"scroll": {"id": "scroll", "num": 4}})", "p3", 0,
         [](SummonHeroReceive& r) {
             EXPECT_EQ(r.SingleTimesText->text, "1");
             EXPECT_EQ(r.TokenInventoryNumTen->text, "<color=#F14845>3</color>/<color= #FFEDD1>10</color>");
             EXPECT_TRUE(Shown(r.TokenInventoryTen));
             EXPECT_TRUE(Shown(r.TokenInventory));
         }},
        {"two extra free daily pulls", R"("channel_gem": {"free": 100000})", "p3", 0,
         [](SummonHeroReceive& r) {
             EXPECT_EQ(r.SingleTimesFreeText->text, "FreeX3");
             EXPECT_TRUE(Shown(r.SingleTimesFreeImageX)) << "the timer's free pull";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player(c.members);
        // Two whole intervals have passed, so the timer's free pull is ready for the pull that
        // opens the screen.
        if (std::string(c.what) == "two extra free daily pulls") user->SummonLastFreeTime = kNow - 2 * kFreeSummonDur;
        Page(c.pool);
        PullSkippingAll(Json{{"heroes", Heroes({{"n1", "hr"}})}}, c.pool, c.times, c.pool);
        // The pull may use up the timer's free pull, so the free state is set again once the
        // results are open. This has to come before the card phase ends, because the buttons take
        // their marks when they appear.
        if (std::string(c.what) == "two extra free daily pulls") {
            user->ExtraFreeDailySummonTimes = 2;
            user->SummonLastFreeTime = kNow - 2 * kFreeSummonDur;
        }
        UntilCardPhaseEnds();
        ASSERT_TRUE(Shown(Results()->SummonButtonsNode));
        c.check(*Results());
        ui->Manager().ClearAllNormalAndPopUpView();
        Step(3);
    }
}

TEST_F(SummonHeroReceiveTest, ARepeatPressHandsThePullToThePoolPageOnceAndCloses) {
    Rich();
    Page("p3");
    PullSkippingAll(Json{{"heroes", Heroes({{"n1", "hr"}})}});
    UntilCardPhaseEnds();
    // Leaves only the effects of the press in the trace: the repeat is handed over with its pull
    // size and pool before the screen closes.
    trace.clear();
    h.Tap(ResultsPath("SummonResultShow/SummonButtons/SummonButton0"));
    Step(3);
    EXPECT_EQ(trace, (Trace{"repeat 0 p3", "step 35", "close SummonHeroReceive"}));
    // The one request is the pull that opened the screen.
    EXPECT_EQ(Received(), Names{"summon"}) << "the results screen charges and sends nothing itself";
}

TEST_F(SummonHeroReceiveTest, AResultThePlayerDoesNotHoldIsLeftOutWithALoggedError) {
    testsupport::LogCapture log;
    Player(R"("heroes": {"n1": {"id": "n1", "base_id": "hr"}})");
    // The result is built by hand and shown directly, with no server involved, so it can name
    // units the player lacks. Of the three results only "n1" is held.
    auto result = std::make_shared<SummonDataReturn>();
    result->HeroDic = Dict<std::string>{{"ghost", "hg"}, {"n1", "hr"}};
    result->TroopDic = Dict<std::string>{{"lost", "tg"}};
    ui->Manager().ShowUi(SummonHeroReceive::Name, std::make_shared<SummonPara>(result, false, "p3"));
    ASSERT_TRUE(Until([this] { return Results() != nullptr; }));
    UntilGrid();
    // "Red Archer" is the name of "hr", the hero held as "n1". The layout follows the results that
    // remain: three were reported, but the single card group is used.
    EXPECT_EQ(Reveals(), Trace{"Red Archer"});
    EXPECT_EQ(Cards(Results()->GetOneContent), Names{"n1"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the player has no hero \"ghost\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the player has no troop \"lost\""));
}
