// The lucky draw page in the event hub on the loopback game server: prices and badges, a spin that stops on
// the won cells before the lucky dialogue and the rewards, the refusals, the manual and regular refreshes, the
// rare-prize lines and the plate cells' marks.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/events/luckydraw/EventDrawView.h"
#include "features/events/luckydraw/EventDrawWidgets.h"
#include "features/events/luckydraw/tests/EventDrawPageFixture.h"
#include "foundation/Utility.h"
#include "foundation/ui/LatticeSimulation.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "testsupport/LogCapture.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"
#include "ui/params/BuildingParams.h"
#include "ui/params/EquipmentParams.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/ViewRespondListener.h"

namespace luckydraw_page_test {
namespace {

// Null when the screen is not shown, so callers assert the result before reading it. The parameter
// is the last one the recording screen was opened with, cast to P.
template <class P>
std::shared_ptr<P> ParamOf(testsupport::UiFixture& ui, const std::string& screen) {
    testsupport::TestScreen* shown = ui.Screen(screen);
    return shown ? UiViewParam::ParamAs<P>(shown->LastParam) : nullptr;
}

// Drives the page through taps, static events and scripted replies, then judges it by button
// states, recorded calls and the requests the server received. The reply for a draw must be set
// before the draw starts.
class EventDrawViewTest : public EventDrawPageFixture {
protected:
    // The flag is static and one test turns it on. It is put back here so that it cannot leak into
    // the next test, even when an assertion ends that one early.
    void TearDown() override {
        AnyDataChangeListener::EnterGameBefore = false;
        EventDrawPageFixture::TearDown();
    }
    // Draws a single or ten-draw through to its spin's end, the server naming these cells.
    void DrawReplied(const Json& indexes, const Json& state) {
        // Only the reply is scripted here; the caller starts the draw. The reward is 12 food
        // whatever the cells, so a test varies just where the light stops and which state follows.
        server.Reply("draw", Json{{"yield_result", Json::parse(R"([["u", ["p-food", 12]]])")},
                                  {"heroes", nullptr},
                                  {"troops", nullptr},
                                  {"equipments", nullptr},
                                  {"indexes", indexes},
                                  {"event_draw", state}});
    }
    // Null while the named dialogue is not shown.
    std::shared_ptr<CommonDialogueViewParam> Dialogue(const char* screen = "CommonDialogue") {
        return ParamOf<CommonDialogueViewParam>(*ui, screen);
    }
    // Not the opposite of ButtonsOff: each asks for all four buttons, so a page with only some of
    // them locked fails both.
    bool ButtonsOn() {
        return Interactable("lucky", "One") && Interactable("lucky", "Ten") && Interactable("lucky", "Refresh") &&
               Interactable("lucky", "More");
    }
    bool ButtonsOff() {
        return !Interactable("lucky", "One") && !Interactable("lucky", "Ten") && !Interactable("lucky", "Refresh") &&
               !Interactable("lucky", "More");
    }
};

TEST_F(EventDrawViewTest, PricesShowTheirBadgeOnlyWhenDiscountedAndAnItemPriceShowsItsStock) {
    draws = {DrawDesign("lucky")};
    HoldPlayer(0, 5, 0);
    h.Clock().SetUtcOffsetSeconds(2 * 3600);  // the window reads in the device's time zone
    EventDrawView* page = OpenPage("lucky", DrawState("lucky", 75, 100));
    ASSERT_NE(page, nullptr);
    // 0.75 of 2 tickets: badge 7.5, one ticket; the ten-draw at full price hides its badge and cut price.
    EXPECT_TRUE(Shown("lucky", "OneBadge"));
    EXPECT_EQ(TextAt("lucky", "OneBadge/Text"), "7.5");
    EXPECT_TRUE(Shown("lucky", "OneCut"));
    // 2 tickets at 75 percent make 1.5, shown as 1: the fraction is dropped.
    EXPECT_EQ(TextAt("lucky", "OneCut"), "1");
    EXPECT_EQ(TextAt("lucky", "OnePrice"), "2");
    EXPECT_FALSE(Shown("lucky", "Ten/Badge"));
    EXPECT_FALSE(Shown("lucky", "Ten/Cut"));
    // Five tickets pay no ten-draw: its last alternative (the food) shows.
    EXPECT_EQ(TextAt("lucky", "Ten/Price"), "300");
    // An item price: its item's stock beside it, the design's ticket in the stock line.
    EXPECT_TRUE(Shown("lucky", "Stock"));
    EXPECT_EQ(TextAt("lucky", "Stock/Count"), "5");
    EXPECT_EQ(TextAt("lucky", "Tickets"), "5");
    EXPECT_TRUE(Shown("lucky", "Coupon"));
    // The coupon control stays visible with a stock of zero.
    EXPECT_EQ(TextAt("lucky", "Coupon/Count"), "0");
    // With the offset of two hours the start, 03:46:30 UTC, reads 05:46:30. The end lies 110 s
    // later, from 10 s before kNow to 100 s after it.
    EXPECT_EQ(TextAt("lucky", "Window"), "1970-01-02 05:46:30-1970-01-02 05:48:20");
    EXPECT_EQ(Requests(), (Names{"show_accrue_reward", "show_event_draw lucky"}));
}

TEST_F(EventDrawViewTest, AResourceDrawConfirmsItsGemsSpinsOntoTheWonCellsThenShowsTheLuckyDialogueAndRewards) {
    draws = {DrawDesign("lucky")};
    // Without tickets the single price falls to its other alternative, 30 food. That price opens
    // the confirmation, whereas a ticket price sends the draw straight from the tap.
    HoldPlayer(100, 0, 0);
    EventDrawView* page = OpenPage("lucky", DrawState("lucky"));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Shown("lucky", "Stock")) << "a resource price shows no item stock";
    std::vector<bool> drawing;
    auto heard = page->EventDrawingEvent.Subscribe([&](bool on) { drawing.push_back(on); });

    TapAt("lucky", "One");
    ASSERT_TRUE(Open("BuildingConfirmCostGemView"));
    const auto gem = ParamOf<ConfirmCostGemViewParam>(*ui, "BuildingConfirmCostGemView");
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->UseView, UseView::EventDraw);
    EXPECT_EQ(gem->BuildingId, "");
    EXPECT_EQ(gem->WantedType, WantedType::None);
    EXPECT_EQ(gem->CostGem, 30);
    // Holds the number of draws, 1 for the single one, and the confirmation event below carries
    // the same number back.
    EXPECT_EQ(gem->SummonIsTen, 1);

    // The reply grants a lucky 25% off the next single draw.
    DrawReplied(Json::array({5, 2}), DrawState("lucky", 75, 100, Json{{"5", true}, {"2", true}}));
    // Subscribed before the draw starts, so the end of the spin cannot be missed.
    int finished = 0;
    auto finish = LatticeSimulation::FinishEvent.Subscribe([&] { ++finished; });
    // Counted on the server's own list, login included, because AwaitAnswered compares with that
    // list. Requests() leaves the login out and would give a smaller number.
    const size_t before = server.Requests().size();
    // Stands for the confirm button of the recorded screen. The buttons must lock within this
    // call, since no frame runs before the next check.
    BuildingConfirmCostGemView::IsConfirmEventDraw.Invoke(1);
    EXPECT_TRUE(ButtonsOff());
    EXPECT_EQ(drawing, (std::vector<bool>{true}));
    AwaitAnswered(before + 1);
    // The last figure is 1 after this confirmation; the ticket draw in the refusal test sends 0
    // there.
    EXPECT_EQ(Requests().back(), "draw lucky 1 1");
    // The limit is far above that for opening a screen, because the whole spin has to run out.
    ASSERT_TRUE(h.RunUntil([&] { return finished == 1; }, 600));
    // The light rests on the first won cell, then every won cell is lit.
    LatticeSimulation* spin = page->EventDrawContent.Get();
    // Gathered in plate order, so the reply's 5, 2 is read back as 2, 5.
    std::vector<int> lit;
    for (size_t i = 0; i < spin->HandleTransform.size(); ++i)
        if (spin->HandleTransform[i].Get()->ActiveSelf()) lit.push_back(static_cast<int>(i));
    EXPECT_EQ(lit, (std::vector<int>{2, 5}));
    EXPECT_TRUE(ButtonsOff()) << "the rewards wait half a second";
    EXPECT_FALSE(Open("CommonReceivePopupView"));

    h.StepSeconds(0.6);
    h.StepFrames(2);
    ASSERT_TRUE(Open("CommonDialogue"));
    // The state's 75 percent for the single draw reads as 100 - 75 = 25 off. The ten-draw stays at
    // 100 and adds no line.
    EXPECT_EQ(Dialogue()->Contents, "Next single 25%\nLucky!");
    EXPECT_FALSE(Dialogue()->Button1Contents.has_value());
    EXPECT_TRUE(Open("CommonReceivePopupView"));
    EXPECT_TRUE(ButtonsOn());
    EXPECT_EQ(drawing, (std::vector<bool>{true, false}));
    // The won cells carry their marks after the redraw.
    ASSERT_TRUE(h.RunUntil([&] { return page->CellWidgets().size() == 8; }, 20));
    // Cell 5 is both won and a key, so it carries both marks; cell 0 was not won.
    EXPECT_TRUE(Shown("lucky", "Cells/A5/Cell (Copy)/Own"));
    EXPECT_TRUE(Shown("lucky", "Cells/A5/Cell (Copy)/Key"));
    EXPECT_FALSE(Shown("lucky", "Cells/A0/Cell (Copy)/Own"));
}

TEST_F(EventDrawViewTest, ADrawNamingNoCellOfThePlateEndsItsSpinAtOnceAndGivesTheButtonsBack) {
    draws = {DrawDesign("lucky")};
    HoldPlayer(0, 10, 0);
    EventDrawView* page = OpenPage("lucky", DrawState("lucky"));
    ASSERT_NE(page, nullptr);
    std::vector<bool> drawing;
    auto heard = page->EventDrawingEvent.Subscribe([&](bool on) { drawing.push_back(on); });
    // The plate's cells run from 0 to 7, so 8 is just past the end and -1 just before the start.
    // An empty list must end the same way.
    for (const Json& indexes : {Json::array(), Json::array({8, -1})}) {
        SCOPED_TRACE(indexes.dump());
        drawing.clear();
        // Removes the first round's rewards, which would otherwise satisfy the check for the
        // second round's.
        ui->Manager().ClearUi(UiLayerEnum::Popup);
        h.StepFrames(2);
        testsupport::LogCapture log;
        DrawReplied(indexes, DrawState("lucky"));
        const size_t before = server.Requests().size();
        // Ten tickets cover the price of 2, so the tap sends the draw without a confirmation.
        TapAt("lucky", "One");
        AwaitAnswered(before + 1);
        EXPECT_TRUE(page->EventDrawContent.Get()->IsPaused()) << "the spin is stopped";
        EXPECT_TRUE(log.Contains("names no cell of the plate"));
        h.StepSeconds(0.6);
        h.StepFrames(2);
        // The player still gets to see the rewards: only the light's landing is skipped, not what
        // follows it.
        EXPECT_TRUE(Open("CommonReceivePopupView"));
        EXPECT_TRUE(ButtonsOn());
        EXPECT_EQ(drawing, (std::vector<bool>{true, false}));
    }
}

TEST_F(EventDrawViewTest, ADrawTheServerRefusesWithoutClosingTheScreensEndsWithThePageOpenAndItsButtonsUsable) {
    // Codes the common error handling answers without clearing the screens: the gem shortage opens its
    // dialogue, a tip-only code shows its tip; the page stays open either way.
    struct Case {
        int32_t code;
        bool gemDialogue;
    };
    draws = {DrawDesign("lucky")};
    HoldPlayer(0, 10, 0);
    // Lets the common error handling act, which is what shows the dialogue or the tip. The last
    // part of this test turns it off again.
    AnyDataChangeListener::EnterGameBefore = true;
    EventDrawView* page = OpenPage("lucky", DrawState("lucky"));
    ASSERT_NE(page, nullptr);
    std::vector<bool> drawing;
    auto heard = page->EventDrawingEvent.Subscribe([&](bool on) { drawing.push_back(on); });
    // Numbers the draw requests, 1 in the first case and 2 in the second, so each fault holds the
    // request of its own case.
    int32_t draw = 0;
    for (const Case& c :
         {Case{ViewRespondListener::NotEnoughGemsCode, true}, Case{ViewRespondListener::TipOnlyCodes[0], false}}) {
        SCOPED_TRACE(c.code);
        drawing.clear();
        calls.clear();
        server.Reply("draw", Json{{"status", c.code}});
        // The refusal is held until the locked buttons are seen: a quick loopback reply would free them first.
        server.AddFault({testsupport::GameServer::FaultKind::Hold, ++draw, "draw"});
        const size_t before = server.Requests().size();
        TapAt("lucky", "One");
        EXPECT_TRUE(ButtonsOff());
        // The server works on its own thread, so this waits in real time for the request to arrive
        // instead of counting frames.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(60)));
        server.ReleaseHeld();
        AwaitAnswered(before + 1);
        EXPECT_EQ(Requests().back(), "draw lucky 1 0");
        // The same pointer shows the page was not closed and opened again.
        EXPECT_EQ(Page("lucky"), page);
        EXPECT_TRUE(page->GetNode()->ActiveInHierarchy()) << "the page is left open";
        EXPECT_EQ(Open("CommonDialogue"), c.gemDialogue);
        // Counts only the tips, so other recorded calls do not matter. The gem shortage must open
        // its dialogue without a tip as well.
        EXPECT_EQ(std::ranges::count_if(calls, [](const std::string& call) { return call.starts_with("tip "); }),
                  c.gemDialogue ? 0 : 1);
        EXPECT_TRUE(page->EventDrawContent.Get()->IsPaused()) << "the spin is stopped";
        EXPECT_TRUE(ButtonsOn());
        EXPECT_EQ(drawing, (std::vector<bool>{true, false}));
        // Closes the first case's dialogue, which the second case would otherwise find open.
        ui->Manager().ClearUi(UiLayerEnum::Popup);
        h.StepFrames(2);
    }

    // A draw its check refuses before anything is sent (a stale confirmation of a ten-draw priced in food, none
    // held) ends too, once its start has been announced; the common handling is kept out here.
    AnyDataChangeListener::EnterGameBefore = false;
    drawing.clear();
    const size_t sent = server.Requests().size();
    // The player holds 10 tickets where a ten-draw takes 20, so the price is 300 food against a
    // stock of 0.
    BuildingConfirmCostGemView::IsConfirmEventDraw.Invoke(10);
    h.StepFrames(2);
    EXPECT_EQ(server.Requests().size(), sent) << "nothing sent";
    // Listeners must hear the end even though no request went out, or they would go on treating
    // the page as drawing.
    EXPECT_EQ(drawing, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ButtonsOn());
    EXPECT_TRUE(page->EventDrawContent.Get()->IsPaused());
}

TEST_F(EventDrawViewTest, AConfirmationOfAnotherNumberOfDrawsOrAnotherSpinsEndLeavesThePageIdle) {
    draws = {DrawDesign("lucky")};
    HoldPlayer(100, 0, 0);
    EventDrawView* page = OpenPage("lucky", DrawState("lucky"));
    ASSERT_NE(page, nullptr);
    std::vector<bool> drawing;
    auto heard = page->EventDrawingEvent.Subscribe([&](bool on) { drawing.push_back(on); });
    const size_t before = Requests().size();
    // Only 1 and 10 are numbers of draws the page offers, so 3 must start nothing.
    BuildingConfirmCostGemView::IsConfirmEventDraw.Invoke(3);
    // The event is static and reaches the page whichever spin raised it. A page that is not
    // drawing must not take it for its own end.
    LatticeSimulation::FinishEvent.Invoke();
    // Steps past the half second after which a finished draw would show its rewards.
    h.StepSeconds(0.6);
    h.StepFrames(2);
    EXPECT_TRUE(ButtonsOn());
    EXPECT_TRUE(page->EventDrawContent.Get()->IsPaused());
    EXPECT_EQ(Requests().size(), before);
    EXPECT_TRUE(drawing.empty());
    EXPECT_FALSE(Open("CommonReceivePopupView"));
}

TEST_F(EventDrawViewTest, AnEmptiedPlateRefusesTheSingleDrawUnlessRefilledAtOnceAndTheTenDrawOnlyWhenClosed) {
    struct Case {
        const char* id;
        bool drawOff, refillNow;
        bool singleRefused, tenRefused;
    };
    // On an open draw, only a plate that is not refilled at once refuses the single draw, and the
    // ten-draw still goes through. Being closed outweighs the refill: the third draw refills at
    // once and yet refuses both.
    const std::vector<Case> cases = {{"open_refill", false, true, false, false},
                                     {"open_keep", false, false, true, false},
                                     {"closed_refill", true, true, true, true}};
    for (const Case& c : cases)
        draws.push_back(DrawDesign(c.id, Json{{"draw_off", c.drawOff}, {"system_refresh_now", c.refillNow ? 1 : 0}}));
    // Enough tickets for every draw below, so neither a shortage nor a food confirmation gets in
    // the way of the rule under test.
    HoldPlayer(0, 100, 0);
    Json all = Json::object();
    // Marks all eight cells as won, which makes the plate an emptied one.
    for (int i = 0; i < 8; ++i) all[std::to_string(i)] = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(OpenPage(c.id, DrawState(c.id, 100, 100, all)), nullptr);
        server.Reply("draw", Json{{"yield_result", Json::array()}, {"indexes", Json::array({0})}});
        for (const char* button : {"One", "Ten"}) {
            calls.clear();
            const size_t before = Requests().size();
            TapAt(c.id, button);
            const bool refused = std::string(button) == "One" ? c.singleRefused : c.tenRefused;
            // Compares the whole list of calls, so an accepted tap must leave no tip at all.
            EXPECT_EQ(calls, refused ? Names{"tip All won"} : Names{}) << button;
            if (refused) {
                EXPECT_EQ(Requests().size(), before) << button;
                continue;
            }
            int finished = 0;
            auto finish = LatticeSimulation::FinishEvent.Subscribe([&] { ++finished; });
            AwaitAnswered(server.Requests().size());
            EXPECT_EQ(Requests().size(), before + 1) << button;
            // The spin and the reward delay must both be over before the next button is tapped,
            // since the buttons are locked until then.
            ASSERT_TRUE(h.RunUntil([&] { return finished == 1; }, 600)) << button;
            h.StepSeconds(0.6);
            h.StepFrames(2);
        }
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

TEST_F(EventDrawViewTest, ManualRefreshesAreRefusedWithoutTheirPriceAndConfirmedWithTheirCountsOtherwise) {
    Json keyed = DrawDesign("keyed", Json{{"manual_refresh_onoff", true}, {"manual_refresh_condition", 1}});
    draws = {DrawDesign("lucky"), keyed};
    // Pays for one refresh of 50 food with 50 left over, and holds no coupon for the other way.
    HoldPlayer(100, 0, 0);
    ASSERT_NE(OpenPage("lucky", DrawState("lucky")), nullptr);
    const size_t before = Requests().size();
    TapAt("lucky", "Coupon");
    EXPECT_EQ(calls, (Names{"tip No coupon"}));
    EXPECT_EQ(Requests().size(), before);

    TapAt("lucky", "Refresh");
    ASSERT_TRUE(Open("ConfirmDialogT2"));
    const auto confirm = Dialogue("ConfirmDialogT2");
    EXPECT_EQ(confirm->Contents, "Refresh 1 for Food x50, 2 left");
    EXPECT_EQ(confirm->Button1Contents, std::optional<std::string>("~ui_cancel"));
    EXPECT_FALSE(confirm->ShowCloseBtn);
    server.Reply("refresh_event_draw", Json{{"event_draw", DrawState("lucky")}});
    const size_t sent = server.Requests().size();
    // The recording screen only keeps its parameter, so the test calls the confirm callback
    // itself.
    confirm->Button0CallBack();
    AwaitAnswered(sent + 1);
    // The first flag is true for this refresh by hand; the regular refresh sends false in both
    // places.
    EXPECT_EQ(Requests().back(), "refresh_event_draw lucky true false");
    EXPECT_EQ(user->Food, 50);
    ui->Manager().ClearAllNormalAndPopUpView();
    h.StepFrames(2);

    // The conditional refresh of "keyed" waits for both key cells.
    ASSERT_NE(OpenPage("keyed", DrawState("keyed", 100, 100, Json{{"1", true}})), nullptr);
    // Cell 1 is won but key cell 5 is not, so the page explains the condition instead of asking
    // for confirmation.
    TapAt("keyed", "Refresh");
    ASSERT_TRUE(Open("CommonDialogue"));
    EXPECT_EQ(Dialogue()->Contents, "Win the keys first");
    EXPECT_EQ(Dialogue()->Title, "~error_popup_title");
}

TEST_F(EventDrawViewTest, TheRegularRefreshRunsOnlyInsideTheWindowAndNotAtAllWithoutAPositivePeriod) {
    // The clock only goes on from case to case (a command stamped before the player's last change is refused),
    // so each case opens at its own time, with its own window from 10 s before to 100 s after it.
    struct Case {
        const char* id;
        int64_t opens;
        int64_t refreshedAgo;  // seconds before the page opens
        int32_t clock;
        bool sent;
    };
    // "inside" falls due after 3600 - 3590 = 10 s, within its window. "after" falls due after 150
    // s, but its window closes at 100 s. The openings follow the time passed: 60 s for the first
    // case, then 60 + 100 s for the second, giving kNow + 220.
    const std::vector<Case> cases = {{"inside", kNow, 3590, 3600, true},
                                     {"after", kNow + 60, 3450, 3600, false},
                                     {"no_period", kNow + 220, 0, 0, false}};
    for (const Case& c : cases)
        draws.push_back(
            DrawDesign(c.id, Json{{"system_refresh_clock", c.clock},
                                  {"event_time", Json::array({eventhub_test::Window(c.opens - 10, c.opens + 100)})}}));
    HoldPlayer(0, 0, 0);
    // The three draws share one command, so the reply is built from the id in the request.
    server.Reply("refresh_event_draw", [](const testsupport::GameServer::Request& r) {
        return Json{{"event_draw", DrawState(r.parameters.value("draw_id", std::string()))}};
    });
    SetNow(kNow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Guards the table: if the time passed in the loop changes, the opens column has to change
        // with it.
        ASSERT_EQ(UserDataUpdateManager::Time, c.opens);
        Json state = DrawState(c.id);
        state["last_refresh_time"] = UserDataUpdateManager::Time - c.refreshedAgo;
        testsupport::LogCapture log;
        ASSERT_NE(OpenPage(c.id, state), nullptr);
        // Taken after the opening, so the page's own show request is not counted as a refresh.
        const size_t before = Requests().size();
        Pass(60);
        // Brings the total to 160 s, beyond the 150 s at which the refresh would fall due.
        if (std::string(c.id) == "after") Pass(100);  // past the window's end, 100 s after the opening
        AwaitAnswered(server.Requests().size());
        Names refreshes;
        for (size_t i = before; i < Requests().size(); ++i) refreshes.push_back(Requests()[i]);
        // Compares the whole list, so a refresh sent twice fails as much as a missing one.
        EXPECT_EQ(refreshes, c.sent ? Names{"refresh_event_draw " + std::string(c.id) + " false false"} : Names{});
        if (c.clock == 0) {
            EXPECT_TRUE(log.Contains("no positive period"));
        }
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

TEST_F(EventDrawViewTest, RecordLinesKeepThePageSizeAndAPushedRarePrizeGoesFirst) {
    draws = {DrawDesign("lucky"), DrawDesign("none", Json{{"draw_page_record", 0}})};
    HoldPlayer(0, 0, 0);
    EventDrawView* page = OpenPage(
        "lucky", DrawState("lucky"),
        Json::array({Record("ann", 2), Record("bob", 3), Record("cy", 4), Record("dee", 5), Record("eve", 6)}));
    ASSERT_NE(page, nullptr);
    // Five records arrive and the design keeps three, so "dee" and "eve" are left out.
    EXPECT_EQ(page->Records().size(), 3u);
    EXPECT_EQ(TextAt("lucky", "Records/R0"), "ann获得了Gold boxX2");
    EXPECT_EQ(TextAt("lucky", "Records/R2"), "cy获得了Gold boxX4");
    EXPECT_EQ(TextAt("lucky", "Records/R3"), "untouched") << "a line past the records stays as it was";

    PushRecord(Record("fay", 9, false));
    EXPECT_EQ(TextAt("lucky", "Records/R0"), "ann获得了Gold boxX2") << "an ordinary prize is not listed";
    PushRecord(Record("gus", 7));
    // The newcomer takes the first line and moves "ann" to the second. The size stays at three, so
    // an earlier record drops out.
    EXPECT_EQ(TextAt("lucky", "Records/R0"), "gus获得了Gold boxX7");
    EXPECT_EQ(TextAt("lucky", "Records/R1"), "ann获得了Gold boxX2");
    EXPECT_EQ(page->Records().size(), 3u);
    ui->Manager().ClearAllNormalAndPopUpView();
    h.StepFrames(2);

    EventDrawView* none = OpenPage("none", DrawState("none"));
    ASSERT_NE(none, nullptr);
    // With a page size of zero even a rare prize must not enter the list.
    PushRecord(Record("gus", 7));
    EXPECT_TRUE(none->Records().empty());
    EXPECT_EQ(TextAt("none", "Records/R0"), "untouched");
}

TEST_F(EventDrawViewTest, PlateCellsWithoutMarksStayWhereTheyArriveAndAnEquipmentCellOpensItsMaximumAttributes) {
    draws = {DrawDesign("lucky"), DrawDesign("turn", Json{{"item_unique", 1}})};
    HoldPlayer(0, 0, 0);
    // Food cells without the plate marks: made, never placed under an anchor, and left by the next redraw.
    h.Content().Put("Cells/Attr", eventhub_test::TemplateOf(
                                      eventhub_test::Node("Bare", Json::array({eventhub_test::Type("UiYieldItem")}))));
    // Waits for one cell only: of the eight, just the equipment cell has the marks that let the
    // page place it.
    EventDrawView* page = OpenPage("lucky", DrawState("lucky"), Json::array(), 1);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return page->CellWidgets().size() == 1; }, 20));
    EXPECT_NE(At("lucky", "Cells/A3/Cell (Copy)"), nullptr) << "the equipment cell is placed";
    EXPECT_EQ(At("lucky", "Cells/A0/Bare (Copy)"), nullptr);
    // References rather than plain pointers, so that a node destroyed by the redraw can be noticed
    // below.
    std::vector<engine::NodeRef> bare;
    // Cells never placed under an anchor remain at the root of the scene, where they are found by
    // name.
    for (engine::Node* root : h.Engine().ActiveScene()->RootNodes())
        if (root->Name() == "Bare (Copy)") bare.emplace_back(root);
    // Eight cells less the equipment cell leave seven; more are allowed.
    EXPECT_GE(bare.size(), 7u) << "one per food cell";
    page->ModelView().Refresh();
    h.StepFrames(4);
    for (const engine::NodeRef& cell : bare) {
        ASSERT_NE(cell.Get(), nullptr) << "the next redraw destroys none of them";
        EXPECT_EQ(cell.Get()->Parent(), nullptr) << "and none is placed";
    }

    TapAt("lucky", "Cells/A3/Cell (Copy)/Desc");
    ASSERT_TRUE(Open("HeroEquipmentFloatView"));
    const auto tip = ParamOf<HeroEquipmentFloatViewIps>(*ui, "HeroEquipmentFloatView");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->ShowType, EquipmentFloatShowType::AttributeMax);
    ASSERT_EQ(tip->EquipmentInfos.size(), 1u);
    EXPECT_EQ(tip->EquipmentInfos.front()->BaseId, "e2");
}

TEST_F(EventDrawViewTest, OnATurnPlateOnlyAWonKeyCellShowsItsWonMark) {
    draws = {DrawDesign("turn", Json{{"item_unique", 1}})};
    HoldPlayer(0, 0, 0);
    // Both cells are won, but only 1 is a key, so the two differ in nothing else that the won mark
    // could depend on.
    EventDrawView* page = OpenPage("turn", DrawState("turn", 100, 100, Json{{"1", true}, {"2", true}}));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Shown("turn", "Cells/A1/Cell (Copy)/Own")) << "a won key cell";
    EXPECT_FALSE(Shown("turn", "Cells/A2/Cell (Copy)/Own")) << "a won ordinary cell";
    // The key mark goes by the cell being a key, so cell 2 lacks it although it is won.
    EXPECT_TRUE(Shown("turn", "Cells/A1/Cell (Copy)/Key"));
    EXPECT_FALSE(Shown("turn", "Cells/A2/Cell (Copy)/Key"));
}

TEST_F(EventDrawViewTest, TheRechargeRewardCountdownAsksForTheRewardsOnceAtZeroAndNotAgainForAnEndAlreadyReached) {
    // The recharge reward of the draw ends 2 s from now; the server keeps answering with that end.
    data.Add("AccrueReward", Json{{"id", "a1"},
                                  {"name", "a1"},
                                  {"gem_point_count", {300}},
                                  {"event_draw", "lucky"},
                                  {"event_time", {{"view_time_start", 0}, {"view_time_end", kNow + 1000}}}});
    // The end is a fixed moment, so the answer to the second request brings the same one, by then
    // reached.
    server.Reply("show_accrue_reward",
                 Json{{"accrue_rewards", {{"a1", {{"id", "x1"}, {"current", 30}, {"next_refresh_time", kNow + 2}}}}}});
    draws = {DrawDesign("lucky")};
    HoldPlayer(0, 5, 0);
    auto asked = [&] {
        const Names requests = Requests();
        return std::count(requests.begin(), requests.end(), "show_accrue_reward");
    };
    ASSERT_NE(OpenPage("lucky", DrawState("lucky")), nullptr);
    ASSERT_TRUE(Shown("lucky", "Accrue"));
    // The expected text comes from the formatting function itself, so this checks the seconds left
    // and not the format.
    EXPECT_EQ(TextAt("lucky", "Accrue/Time"), Foundation::Utility::SecondsFormat(2, 2));
    EXPECT_EQ(asked(), 1) << "the page asked once when it opened";

    // At 0 it asks once; the answer brings the same end, now reached, which shows 0 and asks nothing more.
    Pass(2);
    // The request travels to the loopback server on its own thread: wait for it and its answer.
    ASSERT_TRUE(h.RunUntilExternal([&] { return asked() >= 2 && network->Manager->PendingRequestCount() == 0; },
                                   std::chrono::seconds(10)));
    // Leaves time for a repeated request to show itself: were the reached end to ask again, each
    // answer would set off another.
    h.StepFrames(30);
    EXPECT_EQ(asked(), 2);
    EXPECT_TRUE(Shown("lucky", "Accrue"));
    EXPECT_EQ(TextAt("lucky", "Accrue/Time"), Foundation::Utility::SecondsFormat(0, 2));
    h.StepFrames(30);
    EXPECT_EQ(asked(), 2);
}

}  // namespace
}  // namespace luckydraw_page_test
