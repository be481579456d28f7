/*
 * Drives ViewHelper's static openers against a running engine and a UI manager filled with test
 * screens, and checks which screens end up open and which parameter each received. A typical case
 * loads a player from JSON, calls one opener, steps the engine through Opened(), reads the
 * parameter with RecordOf and empties the stacks with CloseAll() before the next table row.
 * Player, clock, commands and translations sit in process-wide statics, so the shared fixture puts
 * them back in TearDown. Two derived fixtures add pass data, and heroes with equipment and a log
 * of commands. Tests outside the fixtures cover list snapping, the soft reload and the log texts
 * of parameter records.
 */
#include "ui/facade/ViewHelper.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/equipment/EquipmentCommands.h"
#include "foundation/I18N.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "foundation/ui/PagedScrollRect.h"
#include "gamedata/rules/Yield.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Widgets.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/UiResets.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/CommonReceiveIps.h"
#include "ui/params/EquipmentParams.h"
#include "ui/params/HeroParams.h"
#include "ui/params/LeaderBoardParams.h"
#include "ui/params/MallViewIps.h"
#include "ui/params/PlayerInfoPopupViewParam.h"

namespace {

TEST(ViewHelperTest, AnEnabledViewHelperMakesPagedListsSnapByTweeningTheContent) {
    // The hook is static and may hold a value from an earlier test. Clearing it first makes the
    // assertion below prove that this helper set it.
    SpecialScrollRect::MoveAction = nullptr;
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    auto* helper = scene->CreateRoot("ViewHelper");
    // The component goes onto an inactive node, so activation is a separate event. The hook has to
    // be in place when SetActive(true) returns, because no engine step runs before the assertion.
    helper->SetActive(false);
    helper->AddComponent<ViewHelper>();
    helper->SetActive(true);
    ASSERT_TRUE(SpecialScrollRect::MoveAction);

    // Three pages 300 wide with 20 spacing.
    auto* pages = scene->CreateRoot("Pages");
    // The list stays inactive until its grid, pages and content are wired up, so it wakes with
    // three pages in place instead of an empty content node.
    pages->SetActive(false);
    auto* view = pages->AddComponent<SpecialScrollRect>();
    view->vertical = false;
    view->movementType = engine::ScrollRect::MovementType::Unrestricted;
    view->inertia = false;
    auto* content = pages->CreateChild("Content");
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    // One page plus its spacing gives a pitch of 300 + 20 = 320. Page 1 therefore rests at x =
    // -320 and page 2 at -640, the positions checked below.
    grid->cellSize = {300, 400};
    grid->spacing = {20, 0};
    for (int i = 0; i < 3; ++i) content->CreateChild("Page" + std::to_string(i));
    view->content = content;
    pages->SetActive(true);
    h.Step();

    // A drag to the left snaps to the next page over half a second.
    h.Drag("Pages", {600, 500}, {450, 500});
    h.Step();
    EXPECT_EQ(view->CurrentIndex(), 1);
    const float start = content->Rect().LocalPosition().x;
    // A quarter of a second is half the tween, so the content has to be strictly between its start
    // and -320; a jump would fail here. The further 0.3 seconds bring the total to 0.55, past the
    // end, where the position must be exact.
    h.StepSeconds(0.25);
    const float halfway = content->Rect().LocalPosition().x;
    EXPECT_LT(halfway, start);
    EXPECT_GT(halfway, -320);
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(content->Rect().LocalPosition().x, -320);

    // Deactivation leaves the hook in place; a zero duration moves at once.
    helper->SetActive(false);
    ViewHelper::SpecialScrollRectHorizontalMoveMethod(content, -640, 0);
    h.Step();
    EXPECT_FLOAT_EQ(content->Rect().LocalPosition().x, -640);
    EXPECT_TRUE(SpecialScrollRect::MoveAction);
    ViewHelper::SpecialScrollRectHorizontalMoveMethod(nullptr, 0, 1);  // no node: nothing
    SpecialScrollRect::ResetStaticFields();
    // The hook survived the helper's deactivation, so it is emptied by hand to leave none behind
    // for the next test in the process.
    SpecialScrollRect::MoveAction = nullptr;
}

}  // namespace

// The facade's operations driven against the real UI manager: test screens stand under the registered names,
// and each screen keeps the parameter it was handed, so a test reads what reached the manager.

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;
using testsupport::TestScreen;
using Names = std::vector<std::string>;

// Seconds in a day. Pass durations and end times in these tests are counted in seconds.
constexpr int64_t Day = 86400;

// Base fixture for the tests that need screens or a player. Member order matters: ui is
// constructed from h, so h has to be declared before it and is destroyed after it.
struct ViewHelperFacadeTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    PlayerDesignData data;
    // The same object that UserDataInstance points to, so a test can look at the player after a
    // command has changed it.
    std::shared_ptr<UserData> user;
    // The names Opened() looks for. A screen that is open but not listed here goes unnoticed by
    // it.
    Names screens;
    bool loaded = false;

    void SetUp() override { h.Step(); }
    // Puts back the static state a test has filled. AbstractCommand needs it in particular because
    // EquipmentFixture subscribes lambdas that capture the fixture, and those must not be called
    // once the fixture is gone.
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance = nullptr;
        UserDataUpdateManager::Time = 0;
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        I18N::Dictionary().clear();
    }

    // Test screens for these names; Opened lists those in a stack.
    void Screens(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // Template and name are added together. A template registered by another route needs
            // its name appended to screens as well, as the dialogue test does for the built-in
            // ones.
            ui.AddScreenTemplate(name);
            screens.push_back(name);
        }
    }
    // Advances the engine two steps before looking, so some tests call it just to let a new screen
    // receive its parameter. The result follows the order of registration in screens, not the
    // order of opening or stacking: with ArenaView opened first and CommonDialogue second, the
    // dialogue test still reads CommonDialogue first.
    Names Opened() {
        h.Step();
        h.Step();
        Names open;
        for (const std::string& name : screens)
            if (ui.Manager().CheckUiExistInStack(name)) open.push_back(name);
        return open;
    }
    // Covers normal and pop-up views. A test that opens something on the Error layer has to clear
    // that layer itself.
    void CloseAll() {
        ui.Manager().ClearAllNormalAndPopUpView();
        h.Step();
    }
    // Returns a reference into the test screen, or to one static empty value when there is no such
    // screen, so a failed lookup shows up as a null cast rather than a dangling reference. Several
    // tests call it after CloseAll(), so a closed screen must stay reachable through ui.Screen
    // with its last parameter intact.
    const std::any& ParamOf(const std::string& name) {
        static const std::any none;
        TestScreen* screen = ui.Screen(name);
        return screen ? screen->LastParam : none;
    }
    // Reads a parameter that is a view record. std::any_cast matches just the exact stored type,
    // whereas this also finds a record through its base: the shortage test asks for
    // NotEnoughResourceViewParam and can receive the food-or-iron subtype. Parameters that are not
    // records, such as a plain string, pair or Yield, are read with any_cast instead.
    template <class P>
    std::shared_ptr<P> RecordOf(const std::string& name) {
        return UiViewParam::ParamAs<P>(ParamOf(name));
    }
    // Replaces the current player with one parsed from JSON. The design data is loaded once, on
    // the first call and before parsing, so a test must add its rows before that call; rows added
    // later are not picked up here. InitEquipments runs before the player is published as the
    // current one.
    void LoadPlayer(const std::string& json) {
        if (!loaded) data.Load();
        loaded = true;
        user = UserData::GetUserDataFromJson(json);
        user->InitEquipments();
        UserDataUpdateManager::UserDataInstance = user;
    }
};

// Sets nothing but the id, since the popup tests tell items apart by id and kind.
std::shared_ptr<YieldItem> AttrItem(const std::string& id) {
    auto item = std::make_shared<YieldItemUnifiedAttr>();
    item->Id = id;
    return item;
}

std::shared_ptr<YieldItem> PassItem(const std::string& passId, int32_t duration) {
    auto item = std::make_shared<YieldItemPass>();
    item->PassId = passId;
    item->Duration = duration;
    return item;
}

// Offers one pass, "month", with a notice text that prints both of its arguments, so a test can
// check the bought and the remaining days in one string.
struct PassFixture : ViewHelperFacadeTest {
    void SetUp() override {
        ViewHelperFacadeTest::SetUp();
        Screens({"CommonReceivePopupView", "CommonDialogue"});
        Json pass = PlayerDesignData::PassRow("month", "p-max_food", 50);
        // The design row holds a translation key, not the text itself; the text is entered in the
        // dictionary under the same key below.
        pass["activated_info"] = "pass_info";
        data.Add("Pass", pass);
        I18N::Dictionary()["pass_info"] = "{0} days bought, {1} left";
        I18N::Dictionary()["ui_pass_purchase_success_title"] = "Pass";
        I18N::Dictionary()["error_popup"] = "OK";
    }
    // Loads a player whose pass ends the given number of seconds after the server time at the
    // moment of the call. Zero means a pass that ends right now.
    void HoldPass(int64_t remaining) {
        LoadPlayer(R"({"id": "p1", "passes": {"month": {"id": "month", "end_time": )" +
                   std::to_string(Foundation::Utility::GetServerTimeStamp() + remaining) + "}}}");
    }
};

TEST_F(PassFixture, APurchaseShowsTheReceivePopupThePassNoticeOrNothing) {
    HoldPass(10 * Day);
    const std::string gem = ViewHelper::GemPointItemId;
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<YieldItem>> items;
        Names opened;
    };
    // Gem points stay silent just as a lone item: two gem point entries already bring the receive
    // popup. A pass beside gem points gets its own notice, but food beside the pass turns the
    // result back into the receive popup. An empty id counts as an ordinary item.
    const Case cases[] = {
        {"nothing bought", {}, {}},
        {"gem points alone", {AttrItem(gem)}, {}},
        {"two gem point items", {AttrItem(gem), AttrItem(gem)}, {"CommonReceivePopupView"}},
        {"a pass with gem points", {PassItem("month", 30 * Day), AttrItem(gem)}, {"CommonDialogue"}},
        {"a pass with food", {PassItem("month", 30 * Day), AttrItem("u-p-food")}, {"CommonReceivePopupView"}},
        {"an item without id", {AttrItem("")}, {"CommonReceivePopupView"}},
    };
    for (const Case& c : cases) {
        auto yield = std::make_shared<Yield>();
        yield->Items = c.items;
        ViewHelper::ShowChargeYieldPopup(yield);
        EXPECT_EQ(Opened(), c.opened) << c.what;
        if (c.opened == Names{"CommonReceivePopupView"}) {
            // The pointer form of any_cast gives null on another type instead of throwing, so the
            // assertion can name the failing row. The stored type has to be exactly
            // shared_ptr<Yield>.
            const auto* shown = std::any_cast<std::shared_ptr<Yield>>(&ParamOf("CommonReceivePopupView"));
            ASSERT_TRUE(shown) << c.what << ": without a follow-up the yield itself is the parameter";
            EXPECT_EQ(*shown, yield) << c.what;
        }
        // Without this the screen of one row would still be in the stack and spoil the expectation
        // of the next.
        CloseAll();
    }
    ViewHelper::ShowChargeYieldPopup(nullptr);
    EXPECT_EQ(Opened(), Names{});
}

// Passing a callback and data changes the type of the parameter: the screen now gets a
// CommonReceiveIps that wraps the yield, where the test above found the bare Yield.
TEST_F(PassFixture, AFollowUpTravelsWithTheRewardsInTheReceiveRecord) {
    HoldPass(10 * Day);
    auto yield = std::make_shared<Yield>();
    yield->Items = {AttrItem("u-p-food")};
    std::any heard;
    ViewHelper::ShowChargeYieldPopup(
        yield, [&](const std::any& closeData) { heard = closeData; }, std::string("after"));
    ASSERT_EQ(Opened(), Names{"CommonReceivePopupView"});
    auto record = RecordOf<CommonReceiveIps>("CommonReceivePopupView");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Yield, yield);
    ASSERT_TRUE(record->AfterClosePopupAction);
    // The test runs the action by hand with the record's own data. The callback then has to hear
    // that data as the std::string that was passed in.
    record->AfterClosePopupAction(record->AfterCloseData);
    EXPECT_EQ(std::any_cast<std::string>(heard), "after");
}

TEST_F(PassFixture, ThePassNoticeCountsBoughtDaysDownAndRemainingDaysUp) {
    struct Case {
        int64_t duration, remaining;
        const char* text;
    };
    // Bought days round down and remaining days round up. 30 * 86400 seconds give 30, and 29.5
    // days left also show as 30. 86399 bought seconds are 0 whole days, while a single second left
    // still counts as 1. Zero stays 0 on both sides.
    for (const Case& c : {Case{30 * Day, 29 * Day + Day / 2, "30 days bought, 30 left"},
                          Case{Day - 1, 1, "0 days bought, 1 left"}, Case{0, 0, "0 days bought, 0 left"}}) {
        HoldPass(c.remaining);
        ViewHelper::ShowPassActivity("month", c.duration);
        ASSERT_EQ(Opened(), Names{"CommonDialogue"}) << c.text;
        auto dialogue = RecordOf<CommonDialogueViewParam>("CommonDialogue");
        ASSERT_TRUE(dialogue);
        EXPECT_EQ(dialogue->Contents, c.text);
        EXPECT_EQ(dialogue->Title, "Pass");
        EXPECT_EQ(dialogue->Button0Contents, "OK");
        EXPECT_FALSE(dialogue->Button1Contents) << "one button";
        EXPECT_FALSE(dialogue->ShowCloseBtn);
        CloseAll();
    }
}

// Checks that a coupon popup is remembered per player, package and end time. The same coupon
// object is passed in each step, so what decides is the discount held by the player.
TEST_F(ViewHelperFacadeTest, TheDiscountCouponOpensOncePerDiscountPeriodAndPlayer) {
    Screens({"DiscountCouponPopup"});
    auto coupon = std::make_shared<YieldItemCyclePackageDiscount>();
    // Builds a new player object for each step, so the memory of an earlier popup cannot come from
    // the player held in memory.
    auto discount = [&](const std::string& playerId, int64_t endTime) {
        LoadPlayer(R"({"id": ")" + playerId + R"(", "cycle_package_discount": {"id": "d", "cyp_id": "cyp1",
            "end_time": )" +
                   std::to_string(endTime) + "}}");
    };
    struct Step {
        const char* player;
        int64_t endTime;
        bool opens;
    };
    // The steps depend on their order. The second repeats player and end time of the first and
    // stays closed; a new end time of 2000 opens again; p2 opens at 1000 although p1 has already
    // seen 1000.
    for (const Step& s :
         {Step{"p1", 1000, true}, Step{"p1", 1000, false}, Step{"p1", 2000, true}, Step{"p2", 1000, true}}) {
        discount(s.player, s.endTime);
        ViewHelper::ShowCyclePackageDiscountPopup(coupon);
        EXPECT_EQ(Opened(), s.opens ? Names{"DiscountCouponPopup"} : Names{}) << s.player << " " << s.endTime;
        if (s.opens) {
            const auto* shown =
                std::any_cast<std::shared_ptr<YieldItemCyclePackageDiscount>>(&ParamOf("DiscountCouponPopup"));
            ASSERT_TRUE(shown);
            EXPECT_EQ(*shown, coupon);
        }
        CloseAll();
    }
    // The marks are the player's keys in the device's stored settings, written to its file at once.
    engine::Settings stored(h.Engine().GetSettings().FilePath());
    // The marks are read through a second Settings object made from the file path, so a mark kept
    // in the engine's own object alone would fail. The key joins player id, cyp_id and end time
    // with underscores; the discount's own id "d" is not part of it.
    EXPECT_TRUE(stored.HasKey("p1_cyp1_1000"));
    EXPECT_TRUE(stored.HasKey("p1_cyp1_2000"));
    EXPECT_TRUE(stored.HasKey("p2_cyp1_1000"));
}

// Adds heroes, equipment and the equipment commands to the base fixture and logs what the commands
// do, so a test can tell a popup that asks from a command that was sent straight away.
struct EquipmentFixture : ViewHelperFacadeTest {
    // Holds the command's name after a passed local check, or the name with "failed" and the code
    // after a failure. An unexpected failure therefore breaks the comparison instead of going
    // unseen.
    std::vector<std::string> sent;

    void SetUp() override {
        ViewHelperFacadeTest::SetUp();
        Screens({"WearRareEquipmentPopupView", "TakeOffEquipmentCheckPopupView", "SwapEquipmentPopupView",
                 "SingleHeroDecomposePopup"});
        data.AddHeroBasics();
        data.AddEquipmentBasics();  // rare from 4 stars
        data.Add("Hero", PlayerDesignData::HeroRow("h1", 1, "0"));
        data.Add("Hero", PlayerDesignData::HeroRow("h5", 5, "0"));
        // w3 and h3 are the common pieces of these tests; they stay below the four stars at which
        // a piece counts as rare.
        data.Add("Equipment", PlayerDesignData::EquipmentRow("w3", 1, 3));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("h3", 2, 3));
        RegisterEquipmentCommands();
        UserDataUpdateManager::Time = 200;  // the commands run at the server clock, after the player's update
        // The data is laid out for the cases below. Hero 1 wears the common weapon and hero 2 the
        // rare helmet, while "rare" and "bag_helmet" have no hero_id and lie in the bag. The
        // grow_star values 30 and 29 of heroes 3 and 4 stand on either side of the limit for the
        // decompose question.
        LoadPlayer(R"({"id": "p1", "update_time": 100, "channel_gem": {"free": 100},
            "heroes": {"1": {"id": "1", "base_id": "h1", "level": 1, "ascension_level": 1, "grow_star": 10},
                       "2": {"id": "2", "base_id": "h5", "level": 1, "ascension_level": 1, "grow_star": 50},
                       "3": {"id": "3", "base_id": "h5", "level": 1, "ascension_level": 1, "grow_star": 30},
                       "4": {"id": "4", "base_id": "h5", "level": 1, "ascension_level": 1, "grow_star": 29}},
            "equipments": {"rare": {"id": "rare", "base_id": "w5", "level": 1},
                           "common": {"id": "common", "base_id": "w3", "hero_id": "1", "level": 1},
                           "worn_rare": {"id": "worn_rare", "base_id": "h5a", "hero_id": "2", "level": 1},
                           "bag_helmet": {"id": "bag_helmet", "base_id": "h3", "level": 1}}})");
        AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
                // Other kinds of success are ignored, so a command that reports more than one
                // stage is logged once.
                if (kind == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess)
                    sent.push_back(command.Name().value_or("?"));
            });
        AbstractCommand::ExecuteFailEvent.Add(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t code) {
                sent.push_back(command.Name().value_or("?") + " failed " + std::to_string(code));
            });
    }
};

// The question about a rare piece is put once per device. The mark is set when the popup opens,
// not when the player agrees.
TEST_F(EquipmentFixture, ARareItemAsksOnceOnTheDeviceAndThenTheWearGoesAtOnce) {
    ViewHelper::WearEquipment("rare", "1");
    ASSERT_EQ(Opened(), Names{"WearRareEquipmentPopupView"});
    auto record = RecordOf<WearRareEquipmentIps>("WearRareEquipmentPopupView");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->EquipmentIds, std::vector<std::string>{"rare"});
    EXPECT_EQ(record->HeroId, "1");
    EXPECT_EQ(engine::Settings(h.Engine().GetSettings().FilePath()).GetInt("WearRareEquipment"), 1)
        << "a device-wide key, stored at once";
    EXPECT_TRUE(sent.empty());
    CloseAll();

    // The popup was closed without a confirmation, yet the same call now sends the command
    // directly, because the stored mark alone decides.
    ViewHelper::WearEquipment("rare", "1");
    EXPECT_EQ(Opened(), Names{});
    EXPECT_EQ(sent, std::vector<std::string>{"hero_equip"});
    EXPECT_EQ(user->GetEquipment("rare")->HeroId, "1");
}

TEST_F(EquipmentFixture, TakingOffOrMovingARarePieceAsksFirst) {
    struct Case {
        const char* what;
        std::string piece, hero;
        Names opened;
        std::vector<std::string> sent;
    };
    // Taking off a rare piece asks even when the piece is in the bag, and so does moving one away
    // from another hero. The last row asks for another reason: the piece to put on is common, but
    // hero 2 would lose a rare helmet for it, which leads to the swap popup. Just the common piece
    // reaches the command without a question.
    const Case cases[] = {
        {"a rare piece off with an empty hero", "rare", "", {"TakeOffEquipmentCheckPopupView"}, {}},
        {"a rare piece that another hero wears", "worn_rare", "1", {"TakeOffEquipmentCheckPopupView"}, {}},
        {"a common piece off", "common", "", {}, {"hero_equip"}},
        {"a common helmet over a worn rare one", "bag_helmet", "2", {"SwapEquipmentPopupView"}, {}},
    };
    for (const Case& c : cases) {
        // The log belongs to the fixture and grows across rows, so it is emptied before each call.
        sent.clear();
        ViewHelper::WearEquipment(c.piece, c.hero);
        EXPECT_EQ(Opened(), c.opened) << c.what;
        EXPECT_EQ(sent, c.sent) << c.what;
        CloseAll();
    }
    EXPECT_EQ(user->GetEquipment("common")->HeroId, "") << "the empty hero id reached the command: taken off";
    // Both records are read after the loop. Two rows opened the take-off popup, and the screen
    // keeps the last parameter, so the id expected here is the one from the second of them.
    auto takeOff = RecordOf<TakeOffViewIps>("TakeOffEquipmentCheckPopupView");
    ASSERT_TRUE(takeOff);
    EXPECT_EQ(takeOff->EquipmentIds, std::vector<std::string>{"worn_rare"});
    auto swap = RecordOf<SwapEquipmentIps>("SwapEquipmentPopupView");
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->EquipmentBeforeId, "worn_rare");
    EXPECT_EQ(swap->EquipmentAfterId, "bag_helmet");
    EXPECT_EQ(swap->HeroId, "2");
    ViewHelper::WearEquipment("missing", "1");  // a piece the player does not hold: logged, nothing else
    EXPECT_EQ(Opened(), Names{});
}

TEST_F(EquipmentFixture, DecomposingAsksForGrownHeroesAndRarePiecesOnly) {
    engine::Node* mask = ui.Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
    ASSERT_TRUE(mask);
    // ShowCommonMask does nothing until the manager has a mask template, so without this line the
    // mask checks below would fail for each row that does not ask.
    ui.Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
    struct Case {
        const char* what;
        DecomposeType type;
        std::vector<std::string> ids;
        bool asks;
    };
    // For heroes the first id alone decides: {"1", "2"} goes through because hero 1 has grow star
    // 10, although hero 2 has 50, while {"2", "1"} asks. The limit includes 30, so 30 asks and 29
    // does not. For equipment a rare piece further down the list is enough. An empty list is
    // confirmed at once.
    const Case cases[] = {
        {"only the second hero is grown", DecomposeType::Hero, {"1", "2"}, false},
        {"the first hero is grown", DecomposeType::Hero, {"2", "1"}, true},
        {"a hero of grow star 30", DecomposeType::Hero, {"3"}, true},
        {"a hero of grow star 29", DecomposeType::Hero, {"4"}, false},
        {"no heroes", DecomposeType::Hero, {}, false},
        {"a common piece", DecomposeType::Equipment, {"common"}, false},
        {"a rare piece after a common one", DecomposeType::Equipment, {"common", "rare"}, true},
    };
    for (const Case& c : cases) {
        // An earlier row may have left the mask on, which would hide a missing activation in this
        // one.
        mask->SetActive(false);
        int confirmed = 0;
        ViewHelper::DecomposeSomeThings(c.type, c.ids, [&] { ++confirmed; });
        // Without a question the action has already run when the call returns, and the mask is up.
        // With a question neither has happened yet: the action travels in the record and runs when
        // the test calls ConfirmEvent.
        EXPECT_EQ(confirmed, c.asks ? 0 : 1) << c.what;
        EXPECT_EQ(mask->ActiveSelf(), !c.asks) << c.what;
        EXPECT_EQ(Opened(), c.asks ? Names{"SingleHeroDecomposePopup"} : Names{}) << c.what;
        if (c.asks) {
            auto record = RecordOf<SingleHeroDecomposePopupViewIps>("SingleHeroDecomposePopup");
            ASSERT_TRUE(record);
            EXPECT_EQ(record->DecomposeType, c.type);
            EXPECT_EQ(record->Ids, c.ids);
            ASSERT_TRUE(record->ConfirmEvent);
            record->ConfirmEvent();
            EXPECT_EQ(confirmed, 1) << "the screen confirms later";
        }
        CloseAll();
    }
    try {
        // The value 2 stands for a type that the function does not handle. FAIL() returns from the
        // test, so reaching it means that no exception was thrown.
        ViewHelper::DecomposeSomeThings(static_cast<DecomposeType>(2), {"1"}, nullptr);
        FAIL() << "another type is refused";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName, "type");
    }
}

TEST_F(ViewHelperFacadeTest, TheHeroDetailPageBrowsesWhatTheCallerGave) {
    Screens({"HeroDetailPage"});
    data.AddHeroBasics();
    data.Add("Hero", PlayerDesignData::HeroRow("h5", 5, "0"));
    // This row differs from h5 in its id and its last argument, and that argument is what makes
    // the hero a skill jade here.
    data.Add("Hero", PlayerDesignData::HeroRow("jade", 5, "2"));
    LoadPlayer(R"({"id": "p1", "heroes": {
        "1": {"id": "1", "base_id": "h5", "level": 1, "ascension_level": 1},
        "9": {"id": "9", "base_id": "jade", "level": 1, "ascension_level": 1}}})");
    using T = HeroDetailShowType;
    // The player owns heroes 1 and 9 but not 2. The list still has to arrive in the record exactly
    // as given.
    const std::vector<std::string> list{"1", "2"};
    struct Case {
        const char* what;
        std::optional<std::vector<std::string>> ids;
        std::string heroId, baseId;
        bool isMin, isPictorialBook, isListSpecial;
        std::optional<T> type;  // none: nothing opens
        bool pictorialBook;
    };
    // The rows show an order of precedence. A list wins over single ids; within it the book flag
    // beats the special flag, as the first row sets both. Without a list a base id gives a display
    // mode, small or full by isMin, and a hero id alone gives the single-hero mode. A skill jade
    // opens nothing, whether named by base id or through the owned hero 9, even if the base id
    // beside it is an ordinary one.
    const Case cases[] = {
        {"a list in the book", list, "1", "h5", false, true, true, T::PictorialBookShowMoreMode, true},
        {"a special list", list, "1", "", false, false, true, T::ObserveShowMoreMode, false},
        {"a list", list, "1", "", false, false, false, T::NormalShowMoreMode, false},
        {"nothing to show", std::nullopt, "", "", true, true, true, std::nullopt, false},
        {"a small record", std::nullopt, "", "h5", true, true, false, T::DisplayMinMode, true},
        {"a record", std::nullopt, "", "h5", false, false, false, T::DisplayMaxMode, false},
        {"a hero", std::nullopt, "1", "", false, false, false, T::NormalShowOneMode, false},
        {"a skill jade record", std::nullopt, "", "jade", false, false, false, std::nullopt, false},
        {"a skill jade the player owns", std::nullopt, "9", "h5", false, false, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        ViewHelper::OpenHeroDetailPage(c.ids, c.heroId, c.baseId, "Bag", c.isMin, c.isPictorialBook, c.isListSpecial);
        ASSERT_EQ(Opened(), c.type ? Names{"HeroDetailPage"} : Names{}) << c.what;
        if (c.type) {
            auto record = RecordOf<HeroDetailPageViewIps>("HeroDetailPage");
            ASSERT_TRUE(record) << c.what;
            EXPECT_EQ(record->ShowType, *c.type) << c.what;
            EXPECT_EQ(record->IsPictorialBook, c.pictorialBook) << c.what;
            EXPECT_EQ(record->LastPopupName, "Bag") << c.what;
            EXPECT_EQ(record->HeroList, c.ids) << c.what;
            // A record carries one kind of id, chosen by its show type. The first row passes both
            // "1" and "h5", and the book mode must keep "h5" and leave HeroId empty.
            const bool byBase =
                *c.type == T::PictorialBookShowMoreMode || *c.type == T::DisplayMinMode || *c.type == T::DisplayMaxMode;
            EXPECT_EQ(record->BaseId, byBase ? c.baseId : "") << c.what;
            EXPECT_EQ(record->HeroId, byBase ? "" : c.heroId) << c.what;
        }
        CloseAll();
    }
    // An unknown base id without a hero answers false instead of throwing.
    EXPECT_FALSE(ViewHelper::CheckHeroIsSkillJade("", "unknown"));
    // The show type is fixed when the record is built, and the fill methods must match it. Here a
    // display-mode fill meets a single-hero record and is refused.
    HeroDetailPageViewIps mismatched(T::NormalShowOneMode, "", false);
    try {
        mismatched.ShowByDisplayMode("h5");
        FAIL() << "a record of another show type is refused";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Mode choose error");
    }
}

TEST_F(ViewHelperFacadeTest, TheEquipmentDetailShowsSomeoneElsesPieceTheOwnOrARecord) {
    Screens({"EquipmentDetailPopupView"});
    using T = EquipmentDetailPopupViewShowType;
    auto theirs = std::make_shared<EquipmentData>();
    struct Case {
        std::string equipmentId, baseId;
        std::shared_ptr<EquipmentData> data;
        std::optional<T> type;
    };
    // The order of choice is someone else's data, then the equipment id, then the base id. The
    // first row gives all three and ends in ObserveMode; the second drops the data and falls to
    // the id; the last has nothing to show and opens no screen.
    for (const Case& c : {Case{"mine", "w5", theirs, T::ObserveMode}, Case{"mine", "w5", nullptr, T::NormalMode},
                          Case{"", "w5", nullptr, T::DisplayMode}, Case{"", "", nullptr, std::nullopt}}) {
        ViewHelper::OpenEquipmentDetailPage(c.equipmentId, c.baseId, c.data, "Hero");
        ASSERT_EQ(Opened(), c.type ? Names{"EquipmentDetailPopupView"} : Names{});
        if (!c.type) continue;
        auto record = RecordOf<EquipmentDetailPopupViewIps>("EquipmentDetailPopupView");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->ShowType, *c.type);
        EXPECT_EQ(record->LastPopupName, "Hero");
        // The record keeps the one argument that fits its mode and leaves the other two empty,
        // although the caller passed them. The piece is compared by pointer, so it must be the
        // caller's own object.
        EXPECT_EQ(record->EquipmentData, *c.type == T::ObserveMode ? theirs : nullptr);
        EXPECT_EQ(record->EquipmentId, *c.type == T::NormalMode ? "mine" : "");
        EXPECT_EQ(record->BaseId, *c.type == T::DisplayMode ? "w5" : "");
        CloseAll();
    }
    EquipmentDetailPopupViewIps mismatched(T::DisplayMode, "");
    try {
        mismatched.ShowByNormalMode("mine");
        FAIL() << "a record of another show type is refused";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Mode choose error");
    }
}

// Gem has a screen of its own, while food and iron share another. The need, the task type and the
// follow-up travel the same way for all three.
TEST_F(ViewHelperFacadeTest, ShortagesOpenTheScreenOfTheirResource) {
    Screens({"NotEnoughResourcesView", "NotEnoughResourcesForFoodOrIronView"});
    struct Case {
        PlayerResourceEnum resource;
        const char* screen;
    };
    for (const Case& c : {Case{PlayerResourceEnum::Gem, "NotEnoughResourcesView"},
                          Case{PlayerResourceEnum::Food, "NotEnoughResourcesForFoodOrIronView"},
                          Case{PlayerResourceEnum::Iron, "NotEnoughResourcesForFoodOrIronView"}}) {
        int bought = 0;
        ViewHelper::ShowNotEnoughResourcesView(
            c.resource, 250, [&](const std::any&) { ++bought; }, 7, GdsEnumTaskType::Craft);
        ASSERT_EQ(Opened(), Names{c.screen});
        auto record = RecordOf<NotEnoughResourceViewParam>(c.screen);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->ResourceEnum, c.resource);
        EXPECT_EQ(record->NeedValue, 250);
        // The argument 7 was passed as an int, and any_cast throws for any other stored type.
        EXPECT_EQ(std::any_cast<int>(record->Data), 7);
        EXPECT_EQ(record->TaskType, GdsEnumTaskType::Craft);
        // Food and iron must arrive as the derived record and gem as the plain one, so the two
        // sides of this comparison have to agree in each row.
        EXPECT_EQ(c.resource != PlayerResourceEnum::Gem,
                  static_cast<bool>(std::dynamic_pointer_cast<NotEnoughResourcesForFoodOrIronViewParam>(record)));
        // The test plays the purchase by calling the action itself; nothing else in this case
        // raises the counter.
        record->AfterBuyAction(record->Data);
        EXPECT_EQ(bought, 1);
        CloseAll();
    }
}

TEST_F(ViewHelperFacadeTest, CreatingOrJoiningAnAllianceTakesTheViewBelowOff) {
    Screens({"ArenaView", "AllianceView"});
    using S = AllianceEnum::ShowAllianceViewType;
    struct Case {
        S show;
        bool fresh;
    };
    // Creating and joining drop the view below and ask for a mission refresh, so one flag gives
    // both expectations. The other two types stack on top of ArenaView and ask for no refresh.
    for (const Case& c :
         {Case{S::ShowView, false}, Case{S::CreateView, true}, Case{S::JoinView, true}, Case{S::TitanView, false}}) {
        ui.Open("ArenaView");
        ViewHelper::ShowAllianceView(c.show, AllianceViewPageType::MissionPanel);
        EXPECT_EQ(Opened(), c.fresh ? Names{"AllianceView"} : (Names{"ArenaView", "AllianceView"}))
            << static_cast<int>(c.show);
        auto record = RecordOf<AllianceViewIps>("AllianceView");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->NeedRefreshMission, c.fresh);
        EXPECT_EQ(record->PageType, AllianceViewPageType::MissionPanel);
        // The log text is the same in all four rows, so it comes from the page type they share and
        // not from the show type.
        EXPECT_EQ(record->ToViewDataLog(), "4");
        CloseAll();
    }
}

TEST_F(ViewHelperFacadeTest, SomeOpenersTakeTheViewBelowOffOrClearTheLayersFirst) {
    Screens({"ArenaView", "NewTosPopupView", "AllianceInfoPopupView", "LevelUpPage", "LevelUpOrAscendResultView",
             "TitanAttackResultView"});
    struct Case {
        const char* what;
        std::function<void()> open;
        Names opened;
    };
    engine::Node* handed = nullptr;
    // Each row starts with ArenaView as the view and NewTosPopupView as the pop-up. The expected
    // lists show what an opener removes first: nothing, the pop-up, the view below, or both, as
    // with the titan result. The two alliance rows differ just in the second argument, the two
    // level-up rows in the first.
    const Case cases[] = {
        {"the alliance info kept over the pop-up",
         [] { ViewHelper::ShowAllianceInfoPopupView("a1", false, true, 9); },
         {"ArenaView", "NewTosPopupView", "AllianceInfoPopupView"}},
        {"the alliance info in place of the pop-up",
         [] { ViewHelper::ShowAllianceInfoPopupView("a1", true, true, 9); },
         {"ArenaView", "AllianceInfoPopupView"}},
        {"the level-up page over the hero view",
         [] {
             ViewHelper::ShowLevelUpPage(false, {"h1", true});
         },
         {"ArenaView", "NewTosPopupView", "LevelUpPage"}},
        {"the level-up page from the hero detail",
         [] {
             ViewHelper::ShowLevelUpPage(true, {"h1", true});
         },
         {"NewTosPopupView", "LevelUpPage"}},
        {"the growth result closing the view below",
         [&] {
             ViewHelper::ShowHeroLevelUpViewAsync(ViewType::HeroAscend, "h1", std::nullopt, nullptr,
                                                  std::vector<std::string>{"h1", "h2"}, nullptr, true,
                                                  [&](engine::Node* node) { handed = node; });
         },
         {"NewTosPopupView", "LevelUpOrAscendResultView"}},
        {"the titan result over nothing", [] { ViewHelper::ShowTitanAttackResultView(); }, {"TitanAttackResultView"}},
    };
    for (const Case& c : cases) {
        ui.Open("ArenaView");
        ui.Open("NewTosPopupView");
        c.open();
        EXPECT_EQ(Opened(), c.opened) << c.what;
        CloseAll();
    }
    // The records and the node are checked after the loop, when the screens are closed but still
    // reachable. The node handed to the callback must be that of the result screen.
    EXPECT_EQ(handed, ui.Screen("LevelUpOrAscendResultView")->GetNode());
    auto result = RecordOf<HeroLevelUpResultViewParam>("LevelUpOrAscendResultView");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ViewType, ViewType::HeroAscend);
    EXPECT_EQ(result->ReturnList, (std::vector<std::string>{"h1", "h2"}));
    auto info = RecordOf<AllianceInfoViewParam>("AllianceInfoPopupView");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ToViewDataLog(), "a1");
    EXPECT_EQ(info->WarEnergy, 9);
    // This page takes a bare pair rather than a record, so the cast has to name the exact pair
    // type; the braces in the calls above build it.
    const auto* page = std::any_cast<std::pair<std::string, bool>>(&ParamOf("LevelUpPage"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->first, "h1");
}

TEST_F(ViewHelperFacadeTest, NamedObjectsAreShownMovedLastAndHandedOn) {
    engine::Node* popup = ui.Layer(UiLayerEnum::Popup);
    // Builds a node that already exists but is hidden. AddToLayer makes it findable by name, so
    // the calls below reuse it instead of creating another.
    auto named = std::make_unique<engine::Node>("UseItemConfirmationPopupView");
    named->SetActive(false);
    engine::Node* existing = popup->AddChild(std::move(named));
    UiLayer::AddToLayer(*existing, UiLayerEnum::Popup);
    // The second child makes the reordering visible: the existing node starts at index 0 and moves
    // to 1.
    popup->CreateChild("Other");
    ASSERT_EQ(existing->SiblingIndex(), 0);

    std::vector<std::string> filled;
    StartupHooks::UseItemConfirmationPopupViewSetData = [&](engine::Node& node, const std::string& itemId) {
        // Noting the active state at the moment of the call shows the order of work: the popup
        // must be active before its data is filled in.
        filled.push_back(node.Name() + " " + itemId + (node.ActiveSelf() ? " active" : " inactive"));
    };
    engine::Node* handed = nullptr;
    ViewHelper::ShowUi("Bag/UseItemConfirmationPopupView/Templates/", "UseItemConfirmationPopupView",
                       UiLayerEnum::Popup, false, [&](engine::Node* node) { handed = node; });
    EXPECT_EQ(handed, existing);
    EXPECT_FALSE(existing->ActiveSelf()) << "isActive false keeps it inactive";
    EXPECT_EQ(existing->SiblingIndex(), 1) << "moved last";

    // This id takes the route of the named popup, which is shown and then filled through the hook.
    // The id further down takes the screen route and leaves the hook alone, so filled stays at one
    // entry.
    ViewHelper::ShowUseItemConfirmationPopupView("2001");
    EXPECT_TRUE(existing->ActiveSelf());
    EXPECT_EQ(filled, std::vector<std::string>{"UseItemConfirmationPopupView 2001 active"});
    ViewHelper::HideUi("UseItemConfirmationPopupView");
    EXPECT_FALSE(existing->ActiveSelf());
    ViewHelper::ShowUi("NotThere", true);  // no such node: nothing

    // Energy goods have a screen of their own, opened with the item's id.
    Screens({"UseEnergyGoodsView"});
    ViewHelper::ShowUseItemConfirmationPopupView("1075");
    ASSERT_EQ(Opened(), Names{"UseEnergyGoodsView"});
    EXPECT_EQ(std::any_cast<std::string>(ParamOf("UseEnergyGoodsView")), "1075");
    EXPECT_EQ(filled.size(), 1u);
}

TEST_F(ViewHelperFacadeTest, ANamedObjectNotYetShownLoadsItsTemplateOnce) {
    const std::string tmpl = R"({"format": "template/1", "root": {"name": "QuestStageListView"}})";
    // The key is the path given to ShowUi joined directly with the name, which is why the paths
    // passed there end in a slash.
    h.Content().Put("Quest/Templates/QuestStageListView", tmpl);
    engine::Node* base = ui.Layer(UiLayerEnum::Base);
    // A sibling that was there first, needed to show later that the quest list is moved below it.
    base->CreateChild("Hud");
    std::vector<engine::Node*> handed;
    // Two calls before the template arrives leave one node.
    ViewHelper::ShowQuestStageListView();
    ViewHelper::ShowUi("Quest/Templates/", "QuestStageListView", UiLayerEnum::Base, true,
                       [&](engine::Node* node) { handed.push_back(node); });
    h.Step();
    h.Step();
    engine::Node* list = UiLayer::GetUiNode("QuestStageListView");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Parent(), base);
    EXPECT_TRUE(list->ActiveSelf());
    // The callback gets the finished node after the steps, once, and it is the same node that the
    // name lookup returns.
    EXPECT_EQ(handed, std::vector<engine::Node*>{list});
    size_t copies = 0;
    // The comparison adds 1 for each child with that name, so a second copy from the overlapping
    // calls would give 2.
    for (engine::Node* child : base->Children()) copies += child->Name() == "QuestStageListView";
    EXPECT_EQ(copies, 1u);

    // The list goes to index 0, in front of the older Hud. That is the opposite of the generic
    // call in the test above, which moves its node last.
    ViewHelper::ShowQuestStageListView();
    EXPECT_EQ(list->SiblingIndex(), 0) << "drawn below the other Base-layer UI";

    // A template that arrives after its layer went (a soft reload) is dropped, not handed on.
    h.Content().Put("Quest/Templates/Late", R"({"format": "template/1", "root": {"name": "Late"}})");
    handed.clear();
    // The Popup layer is already gone when ShowUi is called, while the template does exist in the
    // content. The missing layer is thus the reason why nothing is handed on or registered.
    h.Engine().Destroy(ui.Layer(UiLayerEnum::Popup));
    h.Step();
    ViewHelper::ShowUi("Quest/Templates/", "Late", UiLayerEnum::Popup, true,
                       [&](engine::Node* node) { handed.push_back(node); });
    h.Step();
    h.Step();
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(UiLayer::GetUiNode("Late"), nullptr);
}

TEST_F(ViewHelperFacadeTest, OpenersWhoseArgumentsComeInAnotherOrderFillTheRightFields) {
    Screens({"LeaderBoardView", "LeaderBoardRewardsPopupView", "FirstPlayersAchievedView", "PlayerInfoPopupView"});
    // Several of these functions take neighbouring strings that would compile just as well in the
    // wrong order. Each argument therefore has a value of its own, so a swapped field is caught.
    ViewHelper::ShowLeaderBoardView("board", RankType::AllianceWorld);
    Opened();  // steps until the screen has its record
    auto board = RecordOf<LeaderBoardParam>("LeaderBoardView");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->LeaderBoardId, "board");
    EXPECT_EQ(board->RankType, RankType::AllianceWorld);

    // Here the rank type comes before the id, unlike in the call above.
    ViewHelper::ShowLeaderBoardRewardView(RankType::PlayerWorld, "reward");
    Opened();  // steps until the screen has its record
    auto reward = RecordOf<RewardPopupLeaderBoardParam>("LeaderBoardRewardsPopupView");
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->LeaderBoardId, "reward");
    EXPECT_EQ(reward->RankType, RankType::PlayerWorld);

    ViewHelper::ShowFirstPlayersAchievedView("first", "3", RankType::AllianceRanking);
    Opened();  // steps until the screen has its record
    auto first = RecordOf<FirstPlayersAchieveParam>("FirstPlayersAchievedView");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Index, "3");
    EXPECT_EQ(first->LeaderBoardId, "first");
    EXPECT_EQ(first->RankType, RankType::AllianceRanking);

    // The team type stands before the team id, after three strings that are easily confused.
    ViewHelper::ShowPlayerPopInfoView("p9", "Nine", "arena", GdsEnumSpecialTeamType::RankArena, "team");
    Opened();  // steps until the screen has its record
    auto player = RecordOf<PlayerInfoPopupViewParam>("PlayerInfoPopupView");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->PlayerId, "p9");
    EXPECT_EQ(player->PlayerName, "Nine");
    EXPECT_EQ(player->ArenaId, "arena");
    EXPECT_EQ(player->SpecialTeamId, "team");
    EXPECT_EQ(player->SpecialTeamType, GdsEnumSpecialTeamType::RankArena);
}

TEST_F(ViewHelperFacadeTest, DialoguesCarryTheirRecordAndThePreloadOnesComeFromTheBuiltInResources) {
    Screens({"CommonDialogue", "ConfirmDialogT2", "GVGCancelRegisterPopup", "MallView", "ArenaView"});
    for (const char* name : {"PreloadCommonDialogue", "PreloadErrorDialogue", "BetterErrorLogView"})
        ui.AddBuiltinScreenTemplate(name);
    // These three were registered without Screens(), so their names are appended by hand;
    // otherwise Opened() would not report them.
    screens.insert(screens.end(), {"PreloadCommonDialogue", "PreloadErrorDialogue", "BetterErrorLogView"});
    int pressed = 0;
    engine::Node* handed = nullptr;
    ViewHelper::ShowCommonDialogue(
        "t", "c", "b0", std::string(), true, [&] { ++pressed; }, nullptr, [&](engine::Node* node) { handed = node; });
    ASSERT_EQ(Opened(), Names{"CommonDialogue"});
    EXPECT_EQ(handed, ui.Screen("CommonDialogue")->GetNode()) << "the action hears the dialogue's node";
    auto common = RecordOf<CommonDialogueViewParam>("CommonDialogue");
    ASSERT_TRUE(common);
    EXPECT_EQ(common->Button1Contents, std::optional<std::string>("")) << "an empty text still gives two buttons";
    EXPECT_TRUE(common->ShowCloseBtn);
    EXPECT_FALSE(common->ShowFAQBtn);
    // The record holds the callback for the first button; the test presses it directly.
    common->Button0CallBack();
    EXPECT_EQ(pressed, 1);
    CloseAll();

    // The final argument turns on the FAQ button, which the common dialogue above leaves off.
    ViewHelper::ShowPreloadErrorDialogue("t", "c", "b0", std::nullopt, false, nullptr, nullptr, true);
    ViewHelper::ShowPreloadCommonDialogue("t", "c", "b0", std::nullopt, false);
    ViewHelper::ShowBetterErrorLogView("t", "log", "copy", std::nullopt, true);
    ViewHelper::ShowGvgDialogue("t", "c", "b0", std::nullopt, false);
    ViewHelper::ShowConfirmDialogT2(
        "t2", "info", [&] { pressed += 10; }, nullptr, false, "yes", "no");
    // The five are listed in their order in screens, with the built-in ones last, although the
    // error dialogue was opened first.
    EXPECT_EQ(Opened(), (Names{"ConfirmDialogT2", "GVGCancelRegisterPopup", "PreloadCommonDialogue",
                               "PreloadErrorDialogue", "BetterErrorLogView"}));
    EXPECT_TRUE(RecordOf<CommonDialogueViewParam>("PreloadErrorDialogue")->ShowFAQBtn);
    EXPECT_EQ(RecordOf<CommonDialogueViewParam>("BetterErrorLogView")->Contents, "log");
    auto t2 = RecordOf<CommonDialogueViewParam>("ConfirmDialogT2");
    ASSERT_TRUE(t2);
    EXPECT_EQ(t2->Contents, "info");
    EXPECT_EQ(t2->Button0Contents, "yes");
    EXPECT_EQ(t2->Button1Contents, std::optional<std::string>("no"));
    t2->Button0CallBack();
    // The first callback added 1 and this one adds 10, so 11 proves that each button ran its own
    // action once.
    EXPECT_EQ(pressed, 11);
    // CloseAll() deals with normal and pop-up views, so the Error layer is emptied separately
    // before the gem case starts.
    ui.Manager().ClearUi(UiLayerEnum::Error);
    CloseAll();

    // The gem shortage: "go" opens the store's charge page and closes the Popup layer, dialogue and all.
    I18N::Dictionary()["ui_go"] = "Go";
    ui.Open("ArenaView");
    ViewHelper::ShowGemNotEnoughResourceView(120, nullptr);
    ASSERT_EQ(Opened(), (Names{"CommonDialogue", "ArenaView"}));
    auto gems = RecordOf<CommonDialogueViewParam>("CommonDialogue");
    EXPECT_EQ(gems->Button0Contents, "Go");
    EXPECT_TRUE(gems->ShowCloseBtn);
    EXPECT_FALSE(gems->Button1CallBack);
    // Pressing "go" has to replace the dialogue with the store and leave ArenaView open
    // underneath.
    gems->Button0CallBack();
    EXPECT_EQ(Opened(), (Names{"MallView", "ArenaView"}));
    EXPECT_EQ(RecordOf<MallViewIps>("MallView")->MallPage, MallPage::Charge);
}

TEST_F(ViewHelperFacadeTest, TheCommonMaskIsShownAndHiddenAsAWhole) {
    engine::Node* mask = ui.Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
    ASSERT_TRUE(mask);
    ViewHelper::ShowCommonMask(true);  // no mask set in the scene: nothing
    EXPECT_FALSE(mask->ActiveSelf());
    ui.Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
    ViewHelper::ShowCommonMask(true, "waiting");
    // Shown twice, with a new call that gives no text, then hidden once. A single hide must be
    // enough, so two overlapping users of the mask cannot rely on nesting.
    ViewHelper::ShowCommonMask(true);
    EXPECT_TRUE(mask->ActiveSelf());
    ViewHelper::ShowCommonMask(false);
    EXPECT_FALSE(mask->ActiveSelf()) << "never counted";
}

TEST(ViewHelperStatics, TheSoftReloadEmptiesTheGridRowsAndKeepsTheTriggerIds) {
    // Disturbs the rows in two ways, one filled and the last one removed. The reset has to bring
    // back the full count of 19 as well as empty the rows.
    ViewHelper::PosArray[3].push_back({1, 2, 3});
    ViewHelper::PosArray.pop_back();
    // The registry is emptied first so that ResetAll runs just the UI resets, and again afterwards
    // so that they do not stay registered for other tests.
    StaticResetRegistry::Clear();
    RegisterUiResets();
    StaticResetRegistry::ResetAll();
    StaticResetRegistry::Clear();
    ASSERT_EQ(ViewHelper::PosArray.size(), 19u);
    for (const auto& row : ViewHelper::PosArray) EXPECT_TRUE(row.empty());
}

TEST_F(EquipmentFixture, AnObservedHeroKeepsTheLaterPieceOfAPartAndOnlyItsOwn) {
    // Works on a separate HeroData copied from the player's hero 1, because ShowObserveMode
    // rewrites the stats of the hero it is given.
    auto hero = std::make_shared<HeroData>(*user->GetHeroDataByGuid("1"));
    auto piece = [](const char* id, const char* baseId, const char* heroId) {
        auto p = std::make_shared<EquipmentData>(id, baseId);
        p->HeroId = heroId;
        return p;
    };
    // Kept in a variable because the test checks by pointer that exactly this piece is the one
    // retained.
    const auto later = piece("b", "w5", "1");
    // An impossible bonus as a marker: if the stats were not computed anew, -1 would still be
    // there.
    hero->EquipAttackBonus = -1;
    HeroDetailPageViewIps record(HeroDetailShowType::ObserveMode, "", false);
    // Pieces a and b are both weapons of hero 1, and the later one, b, replaces a. Piece c belongs
    // to hero 2 and d to no one, so both are left out, and the null entry at the end must be
    // skipped. One entry remains.
    record.ShowObserveMode(hero, {piece("a", "w3", "1"), later, piece("c", "h3", "2"), piece("d", "h3", ""), nullptr},
                           true);
    ASSERT_TRUE(record.EquipmentInfos);
    ASSERT_EQ(record.EquipmentInfos->size(), 1u) << "one weapon; the other wearer's and the bag's go";
    EXPECT_EQ(record.EquipmentInfos->begin()->second, later);
    EXPECT_EQ(hero->EquipAttackBonus, 10) << "the stats are computed anew with the one kept piece";
    EXPECT_TRUE(record.IsLock);
    // As with the other fill methods, a record built for another show type refuses the call.
    HeroDetailPageViewIps other(HeroDetailShowType::NormalShowOneMode, "", false);
    EXPECT_THROW(other.ShowObserveMode(hero, {}, false), InvalidOperationException);
}

TEST(ViewHelperParams, TheScreenLogTextsOfTheRecords) {
    HeroDetailPageViewIps hero(HeroDetailShowType::NormalShowOneMode, "", false);
    hero.ShowOneHeroByNormalMode("7");
    // The text joins show type, hero id and base id with dashes. An empty base id leaves the dash
    // at the end.
    EXPECT_EQ(hero.ToViewDataLog(), "NormalShowOneMode-7-");
    EquipmentDetailPopupViewIps piece(EquipmentDetailPopupViewShowType::DisplayMode, "");
    piece.ShowByDisplayMode("w5");
    // The same pattern for equipment: the empty equipment id leaves two dashes in a row before the
    // base id.
    EXPECT_EQ(piece.ToViewDataLog(), "DisplayMode--w5");
    MallViewIps mall(MallPage::ShopItemPage);
    mall.ShopItemType = ShopItemType::Battle;
    EXPECT_EQ(mall.ToViewDataLog(), "ShopItemPage-Battle");
    // A record made without arguments prints "Null" for its page and "Resources" as the item type
    // it starts with.
    EXPECT_EQ(MallViewIps().ToViewDataLog(), "Null-Resources");
}

}  // namespace
