// The receive pop-up opened by name on the UI manager, its reward list filled from cell templates in the content
// store, its buttons tapped by path and the back key pressed, with frames stepped on the manual clock. The pop-ups
// it chains (the pass notice, the discount coupon, the crowded-bag reminder) are test screens under their names.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/equipment/EquipmentCommands.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/rules/Yield.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonReceivePopupView.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/CommonReceiveIps.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/UiWidgetTypes.h"
#include "ui/widgets/UiYield.h"
#include "ui/widgets/UiYieldItem.h"

namespace {

using dialoguetest::Json;
using dialoguetest::Ref;
using testsupport::PlayerDesignData;
using Names = std::vector<std::string>;
using Items = std::vector<std::shared_ptr<YieldItem>>;

// Serves as the registered screen name, as the node name on the Popup layer and as a part of every
// tap path, so these have to agree.
constexpr const char* Popup = "CommonReceivePopupView";

// Wraps a tag and its arguments in the array form that YieldItem::Create reads. Food(1), for
// example, becomes [0, 0, ["u", ["p-food", 1]]].
std::shared_ptr<YieldItem> Reward(const std::string& tag, const Json& args) {
    return YieldItem::Create(nlohmann::ordered_json::array({0, 0, nlohmann::ordered_json::array({tag, args})}));
}
std::shared_ptr<YieldItem> Food(int32_t value) { return Reward("u", Json::array({"p-food", value})); }
// The id "month" must match the Pass row added in SetUp. The length is in seconds: 30 * 86400 =
// 2592000, or thirty days.
std::shared_ptr<YieldItem> Pass() { return Reward("ps", Json::array({"month", 30 * 86400})); }
std::shared_ptr<YieldItem> Coupon(const std::string& id) { return Reward("cpd", Json::array({id, 1})); }
std::shared_ptr<Yield> YieldOf(Items items) {
    auto yield = std::make_shared<Yield>();
    yield->Items = std::move(items);
    return yield;
}

// The smallest cell the list can use: a root node with a UiYieldItem and no visuals. The tests
// count cells and never look at their contents.
std::string CellTemplate() {
    Json root = {{"name", "Cell"}, {"components", Json::array({{{"type", "UiYieldItem"}}})}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

struct ReceivePopupTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::string> sent;
    // Opened reports in this order, whatever order the screens were opened in.
    Names chained = {"CommonDialogue", "DiscountCouponPopup", "EquipmentTipPopupView"};

    void SetUp() override {
        // The asset manager's state is static, so it is reset both before and after each test to
        // keep one test's bundles out of the next.
        AssetBundleManager::ResetStaticFields();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterUiDialogueTypes();
        RegisterEquipmentCommands();
        AnyDataChangeListener::EnterGameBefore = true;  // the back key closes screens only in the game
        // A command without a name is kept as "?", so a check that nothing was sent cannot miss
        // it.
        AbstractCommand::RequestSendOutEvent.Add(
            [this](AbstractCommand& command) { sent.push_back(command.Name().value_or("?")); });
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // These two addresses must equal the AttrTemplatePath and PassTemplatePath given to the
        // list in PutPopupTemplate, or no cell could be made.
        for (const char* kind : {"Attr", "Pass"}) h.Content().Put(std::string("Cells/") + kind, CellTemplate());
        for (const std::string& name : chained) ui.AddScreenTemplate(name);
        PutPopupTemplate();

        // The row's activated_info is a text key, which the dictionary entry below resolves. Both
        // are needed for the pass notice to have its text, and the row has to be added before
        // Load.
        Json pass = PlayerDesignData::PassRow("month", "p-max_food", 50);
        pass["activated_info"] = "pass_info";
        data.Add("Pass", pass);
        data.Load();
        I18N::Dictionary()["pass_info"] = "{0} days";
        // Brought up to the server's clock, so that the bag command has no due automatic work to run first.
        user = UserData::GetUserDataFromJson(
            R"({"id": "p1", "update_time": )" + std::to_string(Foundation::Utility::GetServerTimeStamp()) +
            R"(, "cycle_package_discount": {"id": "d", "cyp_id": "cyp1", "end_time": 1000}})");
        UserDataUpdateManager::UserDataInstance = user;
        h.Step();
    }
    void TearDown() override {
        // Player, commands, the view's event, the list and the dictionary are all static state, so
        // each is cleared here before another test starts.
        UserDataUpdateManager::UserDataInstance = nullptr;
        AnyDataChangeListener::EnterGameBefore = false;
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        CommonReceivePopupView::ResetStaticFields();
        UiYield::ResetStaticFields();
        I18N::Dictionary().clear();
        AssetBundleManager::ResetStaticFields();
    }

    // The pop-up: its reward list, a skip button and a close button that is also the screen's close button.
    void PutPopupTemplate() {
        // The 0.1 second start delay leaves a moment in which cells exist but are still hidden,
        // which lets the tests tell a reveal from showing everything at once.
        Json listFields = {{"Content", Ref("Rewards/Content")},
                           {"AttrTemplatePath", "Cells/Attr"},
                           {"PassTemplatePath", "Cells/Pass"},
                           {"StartDelayedTime", 0.1},
                           {"ShowInterval", 0.1},
                           {"MoveDuration", 0}};
        Json rewards = dialoguetest::Node("Rewards", Json::array({{{"type", "UiYield"}, {"fields", listFields}}}),
                                          Json::array({dialoguetest::Node("Content")}));
        Json fields = {{"UiYield", Ref("Rewards#UiYield")},
                       {"CloseButton", Ref("Close")},
                       {"SkipButton", Ref("Skip#engine::Button")},
                       {"CloseButtons", Json::array({Ref("Close#engine::Button")})}};
        Json children =
            Json::array({rewards, dialoguetest::Button("Skip", {0, -300}), dialoguetest::Button("Close", {300, -300})});
        h.Content().Put(std::string(ScreenRegistry::Find(Popup)->path),
                        dialoguetest::TemplateText(Popup, "CommonReceivePopupView", fields, children));
    }

    // Waits until the pop-up is in the stack, not until its cells exist. Tests that look at cells
    // therefore wait for their number separately.
    void Open(std::any param) {
        ui.Manager().ShowUi(Popup, std::move(param));
        ASSERT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack(Popup); }, 30));
    }
    CommonReceivePopupView* View() {
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(Popup);
        return node ? node->GetComponent<CommonReceivePopupView>() : nullptr;
    }
    // Requires the pop-up's node to exist, because View may return null and is not checked here.
    UiYield* List() { return View()->UiYield.Get(); }
    bool Shown(const std::string& control) {
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(std::string(Popup) + "/" + control);
        return node && node->ActiveSelf();
    }
    std::string Path(const std::string& control) { return std::string("UiCanvas/Popup/") + Popup + "/" + control; }
    // How many cells the list has made and how many of them show.
    std::pair<size_t, size_t> Cells() {
        size_t made = 0, shown = 0;
        // References that no longer lead to a cell are skipped. A reveal that is still waiting
        // with two rewards gives {2, 0}, and a finished one gives {2, 2}.
        for (const auto& ref : List()->YieldItems())
            if (UiYieldItem* cell = ref.Get()) {
                ++made;
                shown += cell->GetNode()->ActiveSelf() ? 1 : 0;
            }
        return {made, shown};
    }
    // The chained pop-ups open after a few frames.
    Names Opened() {
        h.StepFrames(3);
        Names open;
        for (const std::string& name : chained)
            if (ui.Manager().CheckUiExistInStack(name)) open.push_back(name);
        return open;
    }
    void CloseChained() {
        // Asks to close all three names whichever are open, so the next call to Opened reports
        // just what a later close has chained.
        for (const std::string& name : chained) ui.Manager().CloseUi(name);
        h.StepFrames(2);
    }
    // Presses Skip first because the close button stays hidden until the list is skipped or its
    // reveal ends. The frame in between lets the buttons swap. It must be called while Skip is
    // still visible.
    void TapClose() {
        h.Tap(Path("Skip"));
        h.Step();
        h.Tap(Path("Close"));
        h.Step();
    }
};

TEST_F(ReceivePopupTest, ThePairFormShowsEverythingAtOnceAndTheCloseButtonOnlyAfterSkip) {
    // Three rewards give two cells, since the two portions of food merge into one. The true in the
    // pair asks for the cells without a reveal.
    Open(std::make_pair(YieldOf({Food(1), Food(2), Reward("u", Json::array({"p-iron", 3}))}), true));
    ASSERT_TRUE(h.RunUntil([&] { return Cells().first == 2; }, 30));
    EXPECT_EQ(Cells(), (std::pair<size_t, size_t>{2, 2})) << "the food merged, each cell shown as it arrives";
    // A reveal of two cells would take about 0.1 + 2 * 0.1 = 0.3 seconds, so two seconds rule out
    // that the close button is merely late.
    h.StepSeconds(2);
    EXPECT_TRUE(Shown("Skip"));
    EXPECT_FALSE(Shown("Close")) << "no reveal ends by itself, so the close button waits for skip";
    h.Tap(Path("Skip"));
    h.Step();
    EXPECT_FALSE(Shown("Skip"));
    EXPECT_TRUE(Shown("Close"));
}

TEST_F(ReceivePopupTest, ARevealShowsTheCloseButtonWhenItEndsOrWhenSkipped) {
    // Left to run, the reveal's end swaps the buttons.
    Open(YieldOf({Food(1), Reward("u", Json::array({"p-iron", 3}))}));
    ASSERT_TRUE(h.RunUntil([&] { return Cells().first == 2; }, 30));
    // Both cells are made but none is visible, so the reveal is still in its start delay.
    EXPECT_EQ(Cells().second, 0u);
    EXPECT_TRUE(Shown("Skip"));
    EXPECT_FALSE(Shown("Close"));
    ASSERT_TRUE(h.RunUntil([&] { return Shown("Close"); }, 120));
    EXPECT_EQ(Cells().second, 2u);
    EXPECT_FALSE(Shown("Skip"));

    // Opened again on the same screen, the skip state restarts; skipping shows every cell at once.
    ui.Manager().ShowUi(Popup, YieldOf({Food(1), Reward("u", Json::array({"p-gem", 3}))}));
    // The first list already had two cells, so their number alone would be met at once. Skip was
    // hidden when that reveal ended, and its return shows that the second opening has taken
    // effect.
    ASSERT_TRUE(h.RunUntil([&] { return Cells().first == 2 && Shown("Skip"); }, 30));
    EXPECT_FALSE(Shown("Close"));
    h.Tap(Path("Skip"));
    h.Step();
    EXPECT_EQ(Cells().second, 2u);
    EXPECT_TRUE(Shown("Close"));
}

TEST_F(ReceivePopupTest, TheBackKeyAndTheCloseButtonRunTheFollowUpOnce) {
    // Both ways of closing must give the same result, so the same expectations run for each.
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        std::vector<std::string> heard;
        auto record = std::make_shared<CommonReceiveIps>();
        record->Yield = YieldOf({Food(1)});
        // Stored as std::string on purpose: the follow-up casts to that exact type, and a bare
        // literal would be held as a character pointer and make the cast throw.
        record->AfterCloseData = std::string("after");
        record->AfterClosePopupAction = [&](const std::any& data) {
            heard.push_back(std::any_cast<std::string>(data));
        };
        auto summon = CommonReceivePopupView::CannotSummonScroll.Subscribe(
            [&](bool value) { heard.push_back(value ? "scroll on" : "scroll off"); });
        Open(std::shared_ptr<UiViewParam>(record));
        ASSERT_TRUE(h.RunUntil([&] { return Cells().first == 1; }, 30));
        if (backKey) {
            // The back key works while the close button is still hidden, so no skip is needed on
            // this path.
            h.BackKey();
            h.Step();
        } else {
            TapClose();
        }
        h.StepFrames(2);
        EXPECT_FALSE(ui.Manager().CheckUiExistInStack(Popup));
        // The follow-up runs before the scroll event is raised, and each happens once.
        EXPECT_EQ(heard, (std::vector<std::string>{"after", "scroll off"}));
    }

    // A later opening without a follow-up drops the earlier one.
    std::vector<std::string> heard;
    auto record = std::make_shared<CommonReceiveIps>();
    record->Yield = YieldOf({Food(1)});
    record->AfterClosePopupAction = [&](const std::any&) { heard.push_back("stale"); };
    Open(std::shared_ptr<UiViewParam>(record));
    // Passing a bare reward list replaces the record and with it the stored follow-up, so the
    // close below must not call the old one.
    ui.Manager().ShowUi(Popup, YieldOf({Food(2)}));
    h.StepFrames(3);
    TapClose();
    EXPECT_TRUE(heard.empty());
}

// The follow-up runs during the first close and opens the pop-up again. The rest of that close
// must then leave the new list, follow-up and data alone, while still chaining what the first list
// called for.
TEST_F(ReceivePopupTest, AFollowUpThatOpensThePopupAgainLeavesTheSecondListOnScreenUntilItsOwnClose) {
    std::vector<std::string> heard;
    auto summon = CommonReceivePopupView::CannotSummonScroll.Subscribe([&](bool) { heard.push_back("scroll off"); });
    const std::shared_ptr<Yield> second = YieldOf({Food(2), Reward("u", Json::array({"p-iron", 5}))});
    // The follow-up reads its capture and its argument after the reopening has replaced the stored ones.
    auto tag = std::make_shared<std::string>("first");
    ViewHelper::ShowChargeYieldPopup(
        YieldOf({Food(1), Pass()}),
        [&heard, tag, second](const std::any& data) {
            // The nested call replaces the stored follow-up and its data while this one is still
            // running. The line after it reads both the capture and the argument, so they have to
            // be alive until the function returns.
            ViewHelper::ShowChargeYieldPopup(
                second, [&heard](const std::any& d) { heard.push_back(std::any_cast<std::string>(d)); },
                std::string("second data"));
            heard.push_back(*tag + ": " + std::any_cast<std::string>(data));
        },
        std::string("first data"));
    // Leaves the callback's own copy as the last owner of the string. If the reopening destroyed
    // the running callback, the string would be gone before it is read.
    tag.reset();
    ASSERT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack(Popup) && Cells().first == 2; }, 30));

    TapClose();
    // There is no "scroll off" yet: the event is held back because the pop-up is open again.
    EXPECT_EQ(heard, Names{"first: first data"});
    ASSERT_TRUE(ui.Manager().CheckUiExistInStack(Popup)) << "the reopened pop-up stays";
    EXPECT_EQ(View()->Rewards(), second);
    EXPECT_EQ(Opened(), Names{"CommonDialogue"}) << "the pass of the closed list still has its notice";
    CloseChained();
    ASSERT_TRUE(h.RunUntil([&] { return Cells().first == 2; }, 30));
    EXPECT_TRUE(Shown("Skip"));
    EXPECT_FALSE(Shown("Close"));

    TapClose();
    h.StepFrames(2);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack(Popup));
    // After two closes the scroll event has been raised once, by the close that really left the
    // pop-up shut.
    EXPECT_EQ(heard, (Names{"first: first data", "second data", "scroll off"}));
    EXPECT_EQ(Opened(), Names{});
}

// The player has both reasons for a follow-up at the start, but one close opens one pop-up. The
// pass notice wins, and the bag mark stays set until a close without a pass.
TEST_F(ReceivePopupTest, APassNoticeComesFirstAndTheCrowdedBagReminderOnALaterClose) {
    user->OwnManyEquipment = true;
    Open(YieldOf({Food(1), Pass()}));
    TapClose();
    EXPECT_EQ(Opened(), Names{"CommonDialogue"});
    EXPECT_TRUE(user->OwnManyEquipment) << "the reminder waits";
    CloseChained();

    // No pass: the mark is cleared by the automatic command, applied here and never sent, then the reminder.
    Open(YieldOf({Food(1)}));
    TapClose();
    EXPECT_EQ(Opened(), Names{"EquipmentTipPopupView"});
    EXPECT_FALSE(user->OwnManyEquipment);
    // The mark was cleared on the local player alone, so no command may have reached the send
    // event.
    EXPECT_TRUE(sent.empty());
    CloseChained();

    // Nothing to chain: nothing opens.
    Open(YieldOf({Food(1)}));
    TapClose();
    EXPECT_EQ(Opened(), Names{});
}

TEST_F(ReceivePopupTest, TheDiscountCouponOpensOnceForTheFirstCouponAFrameAfterOpening) {
    const std::shared_ptr<Yield> yield = YieldOf({Coupon("first"), Food(1), Coupon("second")});
    ui.Manager().ShowUi(Popup, yield);
    // Stops at the first frame in which the view holds this list, so the next line can check that
    // the coupon has not opened in that same frame.
    ASSERT_TRUE(h.RunUntil([&] { return View() && View()->Rewards() == yield; }, 30));
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("DiscountCouponPopup")) << "not in the frame of the opening";
    EXPECT_EQ(Opened(), Names{"DiscountCouponPopup"});
    testsupport::TestScreen* coupon = ui.Screen("DiscountCouponPopup");
    ASSERT_NE(coupon, nullptr);
    // The pointer form of any_cast gives null on another type instead of throwing. The coupon
    // screen must receive the derived item pointer, not the base YieldItem.
    const auto* shown = std::any_cast<std::shared_ptr<YieldItemCyclePackageDiscount>>(&coupon->LastParam);
    ASSERT_NE(shown, nullptr);
    // Compares pointers, so it proves that the front item was passed on, not the second coupon or
    // a copy.
    EXPECT_EQ(*shown, yield->Items.front());
    ui.Manager().ClearAllNormalAndPopUpView();
    h.StepFrames(2);

    // The facade shows a coupon once per discount, so count the calls where each one is heard: a player with
    // no discount has every call logged.
    user->CyclePackageDiscount = nullptr;
    testsupport::LogCapture log;
    // Three coupons in one list must lead to a single call, so the log line has to appear exactly
    // once.
    ui.Manager().ShowUi(Popup, YieldOf({Coupon("first"), Coupon("second"), Coupon("third")}));
    h.StepFrames(4);
    size_t calls = 0;
    for (const testsupport::LogCapture::Entry& entry : log.Entries())
        calls += entry.text.find("holds no cycle discount") != std::string::npos ? 1 : 0;
    EXPECT_EQ(calls, 1u);
}

// A string is not a reward list, so the pop-up falls back on the last one it was given, together
// with the way it was shown. The list must survive even a close that emptied the cells.
TEST_F(ReceivePopupTest, AParameterOfAnotherKindShowsThePreviousRewardsAgain) {
    // Reopened over the open pop-up and after a close that emptied its list; a reveal is revealed again, the
    // pair form shown at once again.
    struct Case {
        const char* name;
        bool closeFirst, pairForm;
    };
    const Case cases[] = {{"while open", false, false}, {"after a close", true, false}, {"pair form", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<Yield> yield = YieldOf({Food(4), Reward("u", Json::array({"p-iron", 3}))});
        if (c.pairForm)
            Open(std::make_pair(yield, true));
        else
            Open(yield);
        ASSERT_TRUE(h.RunUntil([&] { return Cells().first == 2; }, 30));
        if (c.closeFirst) {
            TapClose();
            ASSERT_FALSE(ui.Manager().CheckUiExistInStack(Popup));
        }
        ui.Manager().ShowUi(Popup, std::string("not a reward"));
        h.StepFrames(3);
        ASSERT_TRUE(ui.Manager().CheckUiExistInStack(Popup));
        EXPECT_EQ(View()->Rewards(), yield);
        // Two cells exist in every case. The pair form has both visible, giving {2, 2}. The reveal
        // gives {2, 0}, which counts on three frames passing before its first cell shows.
        EXPECT_EQ(Cells(), (std::pair<size_t, size_t>{2, c.pairForm ? 2 : 0}));
        EXPECT_TRUE(Shown("Skip"));
        EXPECT_FALSE(Shown("Close"));
        if (!c.pairForm) {
            // The pair form is left out because its close button never appears without a skip, so
            // waiting for it would fail.
            ASSERT_TRUE(h.RunUntil([&] { return Shown("Close"); }, 120)) << "the reveal runs again";
        }
        EXPECT_EQ(Cells().second, 2u);
        // Closed through the manager whatever the buttons show, so the next case starts with the
        // pop-up shut.
        ui.Manager().CloseUi(Popup);
        h.StepFrames(2);
    }
}

}  // namespace
