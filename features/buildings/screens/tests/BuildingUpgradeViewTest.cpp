// The upgrade screen and the busy pop-up opened by name in the test city: what the screen shows, the checks
// of its cost button in order (stronghold, builders, resources), and the busy pop-up's skip, close and VIP
// purchase.

#include <gtest/gtest.h>

#include "features/buildings/commands/BuildingWorkCompleteCommand.h"
#include "features/buildings/screens/tests/BuildingScreensFixture.h"
#include "features/shop/billing/ChargeManager.h"
#include "gamedata/store/GdsManager.h"
#include "net/PlatformAsync.h"
#include "platform/native/AndroidHelper.h"
#include "testsupport/LogCapture.h"

namespace screenstest {
namespace building_upgrade_view_test {

namespace {

constexpr const char* Upgrade = BuildingUpgradeView::Name;
constexpr const char* Busy = BuildingBusyPopUpView::Name;
constexpr const char* GemView = BuildingConfirmCostGemView::Name;

class BuildingUpgradeViewTest : public BuildingScreensFixture {
protected:
    // The id is that of the player's building, passed on as a std::string inside std::any.
    void OpenUpgrade(const std::string& id) { ShowUi(Upgrade, id); }
    void PressCost() {
        // Both records are emptied before the tap, so what a test reads afterwards was caused by
        // the tap and not by opening the screen.
        testsupport::LifecycleRecorder::Take();
        Take();
        h.Tap(Path(Upgrade, "Cost"));
        h.StepFrames(3);
    }
    // Waits until the busy pop-up is open.
    BuildingBusyPopUpView* BusyPopup() {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
        // timeout the failure is recorded and null comes back, so callers check the pointer.
        EXPECT_TRUE(h.RunUntil([&] { return Open<BuildingBusyPopUpView>(Busy) != nullptr; }, 30));
        h.StepFrames(2);
        return Open<BuildingBusyPopUpView>(Busy);
    }
};

// Compares two kinds of lines: the farm's values grow with the level, while the food storage's
// value stays the same and must not show a gain.
TEST_F(BuildingUpgradeViewTest, TheScreenShowsTheNextLevelItsCostAndWhatEachLineGains) {
    NewPlayer({BuildingAt("4", B::FoodStorage, 1)});
    OpenUpgrade("2");
    EXPECT_EQ(TextAt(Upgrade, "Next"), "to level 2");
    EXPECT_FALSE(Shown(Upgrade, "Desc")) << "a farm describes its level in numbers";
    EXPECT_EQ(TextAt(Upgrade, "Cost/Num"), "50");
    EXPECT_EQ(TextAt(Upgrade, "Cost/Label"), "ui_upgrade");
    EXPECT_FALSE(Shown(Upgrade, "Stronghold")) << "no stronghold level is required";
    BuildingUpgradeView* view = Open<BuildingUpgradeView>(Upgrade);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Groups(view).size(), 2u);
    // Production 360 -> 720 an hour and capacity 100 -> 1000, in the record's order.
    const std::vector<std::pair<std::string, std::string>> farm = {{"360", "+ 360"}, {"100", "+ 900"}};
    for (size_t i = 0; i < farm.size(); ++i) {
        engine::Node* line = FirstLine(Groups(view)[i]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Find("Value")->GetComponent<engine::Text>()->text, farm[i].first);
        engine::Node* add = line->Find("Add");
        EXPECT_TRUE(add->ActiveSelf());
        EXPECT_EQ(add->GetComponent<engine::Text>()->text, farm[i].second);
    }
    // The screen is closed first so that the next opening builds its lines for another building.
    // The farm's two groups must not remain visible, which the count of one group below confirms.
    ui->Manager().CloseUi(Upgrade);
    h.StepFrames(2);

    // The food storage's MaxFood stays at 200 at the next level: no increase is shown.
    OpenUpgrade("4");
    view = Open<BuildingUpgradeView>(Upgrade);
    ASSERT_EQ(Groups(view).size(), 1u) << "the capacity attribute and the MaxFood buff make one group";
    engine::Node* line = FirstLine(Groups(view)[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Find("Value")->GetComponent<engine::Text>()->text, "200");
    EXPECT_FALSE(line->Find("Add")->ActiveSelf());
}

TEST_F(BuildingUpgradeViewTest, EveryOpeningPostsUpgradeConfirmOnceItsAppearAnimationHasCompleted) {
    NewPlayer();
    // stepsHeard is not cleared between the rounds. The first ends with {21} and the second with
    // {21, 21}, so a step that is missing or posted twice shows up in either round.
    for (int opening = 1; opening <= 2; ++opening) {
        OpenUpgrade("2");
        EXPECT_EQ(stepsHeard.size(), static_cast<size_t>(opening - 1)) << "not before the animation completes";
        // Steps just beyond the 2 s of the appear animation.
        h.StepSeconds(2.1);
        EXPECT_EQ(stepsHeard, std::vector<int32_t>(static_cast<size_t>(opening), 21));
        // Fetched before closing, because Open returns null once the screen has left the stack.
        // The pointer is used again after the close to restart the animation.
        BuildingUpgradeView* view = Open<BuildingUpgradeView>(Upgrade);
        ASSERT_NE(view, nullptr);
        ui->Manager().CloseUi(Upgrade);
        h.StepFrames(2);
        view->Animator->Play("PopupAppear");  // as a device's next opening does
    }
}

TEST_F(BuildingUpgradeViewTest, AStrongholdTooLowClosesTheScreenForADialogueThatLeadsToTheStronghold) {
    NewPlayer();
    // The city has to be open because the dialogue's first button ends in a tap on the
    // stronghold's view.
    OpenCity();
    OpenUpgrade("3");
    ASSERT_TRUE(Shown(Upgrade, "Stronghold"));
    EXPECT_EQ(TextAt(Upgrade, "Stronghold/Level"), "2");
    BuildingUpgradeView* view = Open<BuildingUpgradeView>(Upgrade);
    // The required level is drawn in the view's own colour for an unmet requirement, so the test
    // compares with that field and not with fixed colour numbers.
    EXPECT_EQ(ui->Layer(UiLayerEnum::Popup)->Find("BuildingUpgradeView/Stronghold/Level")->GetComponent<engine::Text>()->color,
              view->NotEnoughColor);

    PressCost();
    EXPECT_FALSE(IsOpen(Upgrade));
    EXPECT_EQ(Opened(), Strings{"CommonDialogue"});
    // The list has the error sound and no "send" entry, so the refused upgrade sent no command.
    EXPECT_EQ(Take(), Strings{"sound ErrorButtonClick"});
    auto dialogue = Param<CommonDialogueViewParam>("CommonDialogue");
    ASSERT_TRUE(dialogue != nullptr);
    EXPECT_EQ(dialogue->Title, "ui_insufficient_stronghold_level");
    EXPECT_EQ(dialogue->Contents, "needs stronghold 2");
    EXPECT_EQ(dialogue->Button0Contents, "error_popup");
    EXPECT_EQ(dialogue->Button1Contents, std::optional<std::string>("ui_cancel"));
    EXPECT_TRUE(dialogue->ShowCloseBtn);
    // Calls the callback from the dialogue's parameter directly in place of tapping a button.
    dialogue->Button0CallBack();
    h.StepFrames(2);
    const Strings heard = Take();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "click 0 select"), heard.end())
        << "the first button taps the stronghold's view";
    EXPECT_TRUE(Sent().empty());
}

// Each case begins with running upgrades and then tries to upgrade the food storage, building "4".
// With a free builder the task starts; with none free the busy pop-up offers one of the running
// upgrades to skip.
TEST_F(BuildingUpgradeViewTest, TheBuilderCheckOffersTheCheaperRunningUpgradeOrLetsTheUpgradeStart) {
    struct Case {
        const char* name;
        int32_t extraSlots;
        std::vector<Json> upgrading;
        std::string offered;  // empty: every builder is not busy and the upgrade starts
        bool vip;
    };
    // A player has one builder plus the extra slots. An upgrade begun at Now - 300 has 300 of 600
    // s left and is cheaper than one begun at Now. The cheaper one is tried in both positions, so
    // the choice cannot depend on order; with equal prices the first, "2", is offered.
    const std::vector<Case> cases = {
        {"one builder, one upgrade", 0, {Upgrading("2", B::Farm, Now)}, "2", false},
        {"two builders, the last cheaper", 1, {Upgrading("2", B::Farm, Now), Upgrading("7", B::House, Now - 300)}, "7",
         true},
        {"two builders, the first cheaper", 1, {Upgrading("2", B::Farm, Now - 300), Upgrading("7", B::House, Now)}, "2",
         true},
        {"two builders, equal prices", 1, {Upgrading("2", B::Farm, Now), Upgrading("7", B::House, Now)}, "2", true},
        {"two builders, one upgrade", 1, {Upgrading("2", B::Farm, Now)}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewPlayer(c.upgrading);
        // Set after NewPlayer, which provides the user for this case.
        user->ExtraBuildSlot = c.extraSlots;
        OpenUpgrade("4");
        PressCost();
        EXPECT_FALSE(IsOpen(Upgrade));
        if (c.offered.empty()) {
            EXPECT_EQ(Take(), (Strings{"sound Building", "send begin_task"}));
            continue;
        }
        BuildingBusyPopUpView* busy = BusyPopup();
        ASSERT_NE(busy, nullptr);
        EXPECT_EQ(busy->ModelView().BuildingId, c.offered);
        EXPECT_EQ(Shown(Busy, "NotVip"), !c.vip) << "the not-VIP block only without the extra builder";
        EXPECT_TRUE(Sent().empty());
        // The pop-up is cleared from the layer so that the next case does not find it still open.
        ui->Manager().ClearUi(UiLayerEnum::Popup);
        h.StepFrames(2);
    }
}

TEST_F(BuildingUpgradeViewTest, MoreUpgradingBuildingsThanBuildersCountAsEveryBuilderBusy) {
    // As the begin-task check counts: two running upgrades with one builder (the extra slot has expired).
    NewPlayer({Upgrading("2", B::Farm, Now), Upgrading("7", B::House, Now)});
    // Confirms the starting point: 2 running upgrades against 1 builder. A check for equality
    // alone would take this for a free builder, so the count has to be compared as "at least as
    // many".
    ASSERT_EQ(user->UpgradingBuildingCount, 2);
    OpenUpgrade("4");
    PressCost();
    BuildingBusyPopUpView* busy = BusyPopup();
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->ModelView().BuildingId, "2");
    EXPECT_TRUE(Sent().empty()) << "no begin-task that its own check would refuse";
}

TEST_F(BuildingUpgradeViewTest, AShortageOpensItsPopUpWhoseAfterBuyingStartsTheUpgrade) {
    NewPlayer();
    user->Food = 10;
    OpenUpgrade("4");
    PressCost();
    EXPECT_EQ(Opened(), Strings{"NotEnoughResourcesForFoodOrIronView"});
    EXPECT_EQ(Take(), Strings{"sound ErrorButtonClick"});
    auto shortage = Param<NotEnoughResourcesForFoodOrIronViewParam>("NotEnoughResourcesForFoodOrIronView");
    ASSERT_TRUE(shortage != nullptr);
    EXPECT_EQ(shortage->ResourceEnum, PlayerResourceEnum::Food);
    // This is the shortfall, not the price: the upgrade costs 50 and the player has 10, so 40 are
    // missing.
    EXPECT_EQ(shortage->NeedValue, 40);
    EXPECT_EQ(shortage->TaskType, GdsEnumTaskType::UpgradeBuilding);
    user->Food = 500;  // bought
    // The food is raised first because the action starts the upgrade straight away, and the
    // expectations below follow without stepping a frame.
    shortage->AfterBuyAction(shortage->Data);
    EXPECT_EQ(Sent(), Strings{"begin_task"});
    EXPECT_EQ(user->Buildings->at("4")->BuildingState(), S::Upgrading);
}

TEST_F(BuildingUpgradeViewTest, AFreeSkipSendsTheSkipThenTheInterruptedUpgradeBeforeThePopUpCloses) {
    // The watch tower's upgrade has no skip price.
    NewPlayer({Upgrading("1", B::WatchTower, Now)});
    OpenUpgrade("4");
    PressCost();
    ASSERT_NE(BusyPopup(), nullptr);
    EXPECT_EQ(TextAt(Busy, "Skip/Num"), "ui_free");
    EXPECT_TRUE(Shown(Busy, "Free"));
    // Empties the record so that the list checked below begins with the tap on Skip.
    Take();
    bool openWhenUpgradeWentOut = false;
    // The record gives the order of sounds and commands but not the moment the pop-up closes. The
    // listener therefore notes whether it is still open at the instant begin_task goes out.
    AbstractCommand::RequestSendOutEvent.Add([&](AbstractCommand& command) {
        if (command.Name() == std::optional<std::string>("begin_task")) openWhenUpgradeWentOut = IsOpen(Busy);
    });
    h.Tap(Path(Busy, "Skip"));
    h.StepFrames(2);
    EXPECT_EQ(Take(), (Strings{"send skip_task", "sound Building", "send begin_task"}));
    EXPECT_TRUE(openWhenUpgradeWentOut) << "the upgrade went out before the pop-up closed";
    EXPECT_FALSE(IsOpen(Busy));
    EXPECT_EQ(user->Buildings->at("4")->BuildingState(), S::Upgrading);
}

// The farm's upgrade has just begun, so its skip costs the full 10 gems. Unlike the free skip, the
// tap opens a second screen, and both commands wait until the player confirms there.
TEST_F(BuildingUpgradeViewTest, APaidSkipGoesThroughTheGemConfirmationAndTheUpgradeStartsWhenItsSkipGoesOut) {
    NewPlayer({Upgrading("2", B::Farm, Now)});
    OpenUpgrade("4");
    PressCost();
    ASSERT_NE(BusyPopup(), nullptr);
    EXPECT_FALSE(Shown(Busy, "Free"));
    EXPECT_EQ(TextAt(Busy, "Skip/Num"), "10");
    EXPECT_EQ(TextAt(Busy, "Skip/Label"), "ui_insufficient_cost") << "the skip button has no label of its own";
    h.Tap(Path(Busy, "Skip"));
    ASSERT_TRUE(h.RunUntil([&] { return IsOpen(GemView); }, 30));
    h.StepFrames(2);
    EXPECT_FALSE(IsOpen(Busy));
    EXPECT_EQ(TextAt(GemView, "Confirm/Label"), "10");
    EXPECT_TRUE(Sent().empty()) << "nothing before the gems are confirmed";
    h.Tap(Path(GemView, "Confirm"));
    h.StepFrames(2);
    // The skip goes out before the interrupted upgrade, because it is the skip that frees the
    // builder. The click sound at the front is absent from the free skip's list.
    EXPECT_EQ(Take(), (Strings{"sound CostButtonClick", "send skip_task", "sound Building", "send begin_task"}));
}

TEST_F(BuildingUpgradeViewTest, TheBusyPopUpClosesOnceTheUpgradeItOffersHasFinished) {
    NewPlayer({Upgrading("2", B::Farm, Now)});
    ViewHelper::ShowBuildingBusyPopupView("2", nullptr, {}, false);
    ASSERT_NE(BusyPopup(), nullptr);
    // Finishes the farm's upgrade in the user's data by running the command with its end time, Now
    // + 600. The test clock itself has not moved yet; At(1) then advances it so that the pop-up
    // refreshes and notices.
    std::make_shared<BuildingWorkCompleteCommand>(Now + 600, user, "2")->Execute();
    At(1);
    EXPECT_TRUE(IsOpen(Busy) == false) << "closed at the next refresh";
}

// Adds the platform and billing state that a purchase needs. This state is static, so TearDown
// clears it before handing over to the base class.
class BusyVipTest : public BuildingUpgradeViewTest {
protected:
    void SetUp() override {
        BuildingUpgradeViewTest::SetUp();
        platform::AndroidHelper::Reset();
        // Store product ids begin with the package name, so it has to match the prefix in the
        // reported details and in the expected purchase.
        PlatformAsync::packageName = "pawnline.test";
    }
    void TearDown() override {
        ChargeManager::Instance.reset();
        PlatformAsync::NativeCallbacks.clear();
        PlatformAsync::packageName.clear();
        GdsManager::IdSkuDictionary.clear();
        platform::AndroidHelper::Reset();
        BuildingUpgradeViewTest::TearDown();
    }
    // The purchase manager with the pass product reported by the store.
    void StoreReportsThePass() {
        testsupport::PlayerDesignData::AddSku("sku_pass_i_basic_5", false);
        ChargeManager::CreateChargeManager("p1", "");
        // The callback is called by name with the store's answer as JSON. The manager has to be
        // created first: at() throws if nothing is registered under that name.
        PlatformAsync::NativeCallbacks.at("androidProductDetails")(
            R"({"status": 15, "details": {"pawnline.test.sku_pass_i_basic_5": {"price": "$4.99", "title": "Pass",
                "description": ""}}})");
        // Forgets the calls made during setup, so Purchases counts only what follows.
        platform::AndroidHelper::ClearCalls();
    }
    size_t Purchases() { return platform::AndroidHelper::CallCount("androidPurchase"); }
};

TEST_F(BusyVipTest, BecomingVipClosesThePopUpAndBuysTheProductOfThePass) {
    StoreReportsThePass();
    NewPlayer({Upgrading("2", B::Farm, Now)});
    ViewHelper::ShowBuildingBusyPopupView("2", nullptr, {}, false);
    ASSERT_NE(BusyPopup(), nullptr);
    h.Tap(Path(Busy, "Vip"));
    h.StepFrames(2);
    EXPECT_FALSE(IsOpen(Busy));
    const std::vector<platform::AndroidHelper::Call> calls = platform::AndroidHelper::Calls();
    ASSERT_EQ(Purchases(), 1u);
    // Other platform calls may be in the list, so the loop picks out the purchase; the count above
    // has established that there is exactly one. Comparing parsed JSON ignores the order of keys,
    // and a missing argument becomes "{}", which fails the comparison instead of throwing.
    for (const auto& call : calls) {
        if (call.method != "androidPurchase") continue;
        EXPECT_EQ(Json::parse(call.argument.value_or("{}")),
                  Json::parse(R"({"sku": "pawnline.test.sku_pass_i_basic_5", "number": "1", "extraData": ""})"));
    }
}

TEST_F(BusyVipTest, APassWithoutAProductLogsOneErrorAndBuysNothing) {
    StoreReportsThePass();
    Json pass = testsupport::PlayerDesignData::PassRow("pass_i_basic_5", "p-max_food", 0);
    pass["sku"] = "";
    // Uses the id of the row that SetUp added and loads the data again, so the pop-up finds this
    // version of the pass.
    data.Add("Pass", pass);
    data.Load();
    NewPlayer({Upgrading("2", B::Farm, Now)});
    ViewHelper::ShowBuildingBusyPopupView("2", nullptr, {}, false);
    ASSERT_NE(BusyPopup(), nullptr);
    // Capture starts after the pop-up is open, so the error looked for below comes from the tap.
    testsupport::LogCapture log;
    h.Tap(Path(Busy, "Vip"));
    h.StepFrames(2);
    EXPECT_FALSE(IsOpen(Busy));
    EXPECT_EQ(Purchases(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no product for the pass pass_i_basic_5"));
}

}  // namespace

}  // namespace building_upgrade_view_test

}  // namespace screenstest
