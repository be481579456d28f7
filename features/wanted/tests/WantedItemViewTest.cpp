// The bounty order card and the skip tip on the engine harness against the loopback game server: templates
// built in code, the server clock on the manual clock, taps by path.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/tests/ScreenServerFixture.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "features/wanted/WantedItemView.h"
#include "features/wanted/WantedRegistration.h"
#include "features/wanted/tests/WantedFixture.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/FloatTips.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/BuildingParams.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace wanted_item_view_test {

namespace {

using event_tower_test::ButtonNode;
using event_tower_test::Component;
using event_tower_test::Image;
using event_tower_test::Node;
using event_tower_test::Ref;
using event_tower_test::Sized;
using event_tower_test::Template;
using event_tower_test::Text;
using wanted_test::Json;
using wanted_test::Order;

// The server time, in seconds, at which each test starts. Work times and block times are written
// as offsets from it, so kNow - 10 is already past and kNow + 900 is a wait of 900 seconds.
constexpr int64_t kNow = 100000;
// The screens a tap on the card or on the skip tip may open. SetUp registers a template for each,
// Opened looks for these names and CloseScreens closes them, so a further screen has to be listed
// here before a test can see it.
const char* const Screens[] = {"CommonDialogue", "BuildingConfirmCostGemView"};

// Drives one card at a time. A test first calls Hold to set the player's orders, then Card to
// build the card for a slot, then Tap, and afterwards reads the card's nodes, the requests the
// server got, the open screens and the float tips.
class WantedItemViewTest : public fight_test::ScreenServerFixture {
protected:
    void SetUp() override {
        SetUpScreens(kNow);
        CommandCatalogue::Clear();
        RegisterWanted();
        UseCommonMask();
        InstallViewHelperHooks();
        testsupport::PutFloatTipTemplates(h);
        for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
        PutSkipTip();
        for (const char* screen : Screens) ui->AddScreenTemplate(screen);
        for (const char* sprite : {"Wanted/Bg_w_pve", "Wanted/Box_w_pve", "Wanted/Bg_2", "Wanted/Box_2"})
            h.Content().Put(sprite, "sprite");
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        // The grey material is made by hand and marked as loaded, so the card can apply it without
        // a bundle load. GreyBg then only has to ask whether the background has a material.
        grey = std::make_shared<ResourceUnit<engine::Material>>("Common/Materials/UiGray", nullptr,
                                                                AssetBundleManager::UnloadEnum::WithDelegator);
        grey->Resource = std::make_shared<engine::Material>();
        grey->Loaded = true;
        ViewHelper::UiGrayMaterialResource = grey;
        wanted_test::AddDesign(data);
        // A target of zero is the edge case of the progress division; the last test uses this row.
        data.Add("Wanted", wanted_test::WantedRow("w_zero", "e", 0));
        Connect();
        testsupport::LoadLanguage(
            {"wanted_name_w_pve=Hunt\nwanted_desc_w_pve=Defeat ten\n"
             "daily_wanted_left_skip_number=Skips left: {0}\n"
             "ui_wanted_forced_skip=Skip\nui_wanted_titan_skip=Titan waits\n"
             "ui_wanted_pve_skip=Wait a little\nui_claim=OK\n"
             "ui_insufficient_gems=No gems\n"});
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(2);
    }
    void TearDown() override {
        // The material resource is held in a static member that outlives the fixture, so it is
        // cleared here; otherwise the next test would start with this test's material.
        ViewHelper::UiGrayMaterialResource = nullptr;
        ScreenServerFixture::TearDown();
    }
    // Moves the server clock one second at a time with a frame for each, so that a card which
    // recomputes every second passes through every value of the countdown. A single jump would
    // skip the values between.
    void Pass(int64_t seconds) {
        for (int64_t i = 0; i < seconds; ++i) {
            SetNow(UserDataUpdateManager::Time + 1);
            h.StepFrames(1);
        }
        h.StepFrames(1);
    }
    // The skip tip: its count text, its skip button and price.
    void PutSkipTip() {
        // A Ref names a child by its path and, after the #, the component wanted on it. The names
        // Count, Gems and Skip must therefore match the child nodes built below, and the tests
        // read the same names.
        const Json root = Sized(
            Node("WantedSkipFloatView",
                 {Image(), Component("FloatView", {{"OwnCount", Ref("Count#engine::Text")}}),
                  Component("WantedSkipTips",
                            {{"Button", Ref("Skip#engine::Button")}, {"GemNum", Ref("Gems#engine::Text")}})},
                 {Node("Count", Json::array({Text()})), Node("Gems", Json::array({Text()})), ButtonNode("Skip", 0, 0)}),
            300, 200);
        h.Content().Put("Common/Templates/WantedSkipFloatView", Template(root));
    }
    // Replaces the player's state at the current server time. The orders are keyed by slot number
    // as text. The defaults describe a player who may skip: block times of 0 are long past, and
    // 100 gems cover the price of 20 the tests meet.
    void Hold(Json orders, int64_t pvpBlock = 0, int64_t titanBlock = 0, int32_t gems = 100, int64_t skips = 0) {
        Player("\"wanteds\": " + orders.dump() + ", \"wanted_pvp_pve_block_time\": " + std::to_string(pvpBlock) +
                   ", \"wanted_titan_block_time\": " + std::to_string(titanBlock) +
                   ", \"wanted_pvp_pve_skip_times\": " + std::to_string(skips) +
                   ", \"channel_gem\": {\"free\": " + std::to_string(gems) + "}",
               UserDataUpdateManager::Time);
    }
    // A card of the slot on the Base layer, drawn.
    WantedItemView* Card(WantedType slot) {
        // The keys are the field names WantedItemView is filled from, and the slot goes in as its
        // number. Bg and Box lie under Grey, so their paths are "Grey/Bg" and "Grey/Box".
        const Json fields = {{"WantedType", static_cast<int32_t>(slot)},
                             {"WantedName", Ref("Name#engine::Text")},
                             {"WantedBg", Ref("Grey/Bg#engine::Image")},
                             {"ProgressImage", Ref("Bar#engine::Image")},
                             {"WantedProgress", Ref("Progress#engine::Text")},
                             {"LeftTimeText", Ref("Left#ShowTimeText")},
                             {"WantedBoxIcon", Ref("Grey/Box#engine::Image")},
                             {"WantedButton", Ref("Tap#engine::Button")},
                             {"GrayOutRootNode", Ref("Grey")},
                             {"SpecialEffect", Ref("Effect")},
                             {"SkipImage", Ref("Skip")}};
        // Effect and Skip are bare nodes because the tests only ask whether they are shown.
        const Json root =
            Sized(Node("Card", Json::array({Component("WantedItemView", fields)}),
                       {Node("Name", Json::array({Text()})),
                        Node("Grey", Json::array(),
                             {Node("Bg", Json::array({Image(false)})), Node("Box", Json::array({Image(false)}))}),
                        Node("Bar", Json::array({Image(false)})), Node("Progress", Json::array({Text()})),
                        Node("Left", {Text(), Component("ShowTimeText", Json::object())}), ButtonNode("Tap", 0, 0),
                        Node("Effect"), Node("Skip")}),
                  300, 200, 0, 300);
        // Tap finds the card by the path UiCanvas/Base/Card, so an earlier card is destroyed
        // before another of the same name is made. This lets a test call Card again in a loop.
        if (card) h.Engine().Destroy(card);
        const auto parsed = engine::Template::Parse(Template(root), "Card");
        card = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Base), "Card");
        // The frames let the new card start and draw before a test reads it.
        h.StepFrames(3);
        return card->GetComponent<WantedItemView>();
    }
    void Tap() {
        h.Tap("UiCanvas/Base/Card/Tap");
        h.StepFrames(3);
    }
    // True only when the node and all its parents are active. A path that finds no node gives
    // false as well, so a false result alone does not prove that the node exists.
    bool Shown(const std::string& path) const {
        const engine::Node* node = card->Find(path);
        return node && node->ActiveInHierarchy();
    }
    // The path must lead to a node with a Text; nothing is checked on the way.
    std::string TextAt(const std::string& path) const { return card->Find(path)->GetComponent<engine::Text>()->text; }
    float Fill() const { return card->Find("Bar")->GetComponent<engine::Image>()->fillAmount; }
    bool GreyBg() const { return card->Find("Grey/Bg")->GetComponent<engine::Image>()->material != nullptr; }
    // Heartbeats are left out because they come with the connection and not from the card. The id
    // is dumped as JSON and keeps its quotes, so collecting slot 0 reads collect_wanted "0".
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const auto& request : server.Requests())
            if (request.name != "heart_beat")
                sent.push_back(request.name + " " + request.parameters["wanted_id"].dump());
        return sent;
    }
    // Gives the open screens in the order of Screens, not in the order they were opened. The
    // frames before the check give a screen requested by the last tap time to reach the stack.
    std::vector<std::string> Opened() {
        h.StepFrames(2);
        std::vector<std::string> open;
        for (const char* name : Screens)
            if (ui->Manager().CheckUiExistInStack(name)) open.push_back(name);
        return open;
    }
    // Gives the parameter the screen was last opened with, or null when the screen has no view, so
    // callers assert on it before reading its fields.
    template <class P>
    std::shared_ptr<P> ParamOf(const std::string& screen) {
        testsupport::TestScreen* view = ui->Screen(screen);
        return view ? UiViewParam::ParamAs<P>(view->LastParam) : nullptr;
    }
    // A float tip can stay in the layer after it hides, so an inactive node counts as no tip.
    static engine::Node* Tip(const std::string& panel) {
        engine::Node* tip = UiLayer::GetUiNode(panel);
        return tip && tip->ActiveInHierarchy() ? tip : nullptr;
    }
    // Called at the end of each loop pass, so that a dialogue opened by one case is not counted in
    // the next.
    void CloseScreens() {
        for (const char* name : Screens) ui->Manager().CloseUi(name);
        h.StepFrames(2);
    }

    std::shared_ptr<ResourceUnit<engine::Material>> grey;
    // The card made last, or null before the first call of Card. The readers above use it without
    // a check, so Card has to come first.
    engine::Node* card = nullptr;
};

}  // namespace

TEST_F(WantedItemViewTest, AFinishedCardCollectsUnderTheMaskAndThenCoolsDownGreyWithItsCountdown) {
    // The key is the slot number, "0" for Pve, and it is also the id the collect sends; "w_pve"
    // only names the design row. The work time is past and 12 kills exceed the target of 10, so
    // the order can be collected.
    Hold(Json{{"0", Order("w_pve", kNow - 10, 12)}});
    Card(WantedType::Pve);
    EXPECT_TRUE(Shown("Bar") && Shown("Name") && Shown("Progress"));
    EXPECT_FALSE(Shown("Left"));
    EXPECT_EQ(TextAt("Progress"), "10/10") << "the count is held at the target";
    EXPECT_EQ(TextAt("Name"), "Hunt");
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_TRUE(Shown("Effect"));
    EXPECT_FALSE(GreyBg());
    EXPECT_EQ(card->Find("Grey/Bg")->GetComponent<engine::Image>()->sprite.address, "Wanted/Bg_w_pve");

    // The reply is set before the tap so that it is ready when the request arrives. It carries the
    // next order, with no kills and a work time five seconds ahead, which starts the cooldown.
    server.Reply("collect_wanted", Json{{"wanted", Order("w_pve", kNow + 5, 0)}});
    const size_t before = server.Requests().size();
    Tap();
    EXPECT_TRUE(mask->ActiveSelf()) << "the collect waits under the mask";
    // Counts from the number of requests before the tap, so requests sent earlier do not end the
    // wait.
    UntilAnswered(before + 1);
    EXPECT_EQ(Sent(), std::vector<std::string>{"collect_wanted \"0\""});
    Pass(1);
    EXPECT_FALSE(Shown("Bar") || Shown("Name") || Shown("Progress"));
    EXPECT_TRUE(Shown("Left") && Shown("Skip"));
    EXPECT_FALSE(Shown("Effect"));
    EXPECT_TRUE(GreyBg());
    EXPECT_TRUE(card->GetComponent<WantedItemView>()->Greyed());
    const auto* left = card->Find("Left")->GetComponent<ShowTimeText>();
    // The clock stands at kNow + 1 and the work time is kNow + 5, which leaves 4 seconds.
    EXPECT_EQ(left->Seconds(), 4);
    EXPECT_FALSE(left->IsUpdate()) << "the card recomputes each second itself";

    // At the work time the collect would pass, but the card cools for that second still.
    Pass(4);
    EXPECT_EQ(UserDataUpdateManager::Time, kNow + 5);
    EXPECT_TRUE(Shown("Left"));
    EXPECT_EQ(left->Seconds(), 0);
    // One second past the work time, at kNow + 6, the cooldown is over and the card shows the
    // progress of the new order.
    Pass(1);
    EXPECT_FALSE(Shown("Left"));
    EXPECT_TRUE(Shown("Progress"));
    EXPECT_EQ(TextAt("Progress"), "0/10");
    EXPECT_FALSE(GreyBg()) << "the grey goes with the cooldown";
    EXPECT_FALSE(Shown("Effect") || Shown("Skip"));
}

TEST_F(WantedItemViewTest, AnUnfinishedCardDescribesItsOrderUnderTheCardAndSendsNothing) {
    // Past its work time but with 3 of 10 kills, the order is neither cooling nor finished, so a
    // tap can only describe it.
    Hold(Json{{"0", Order("w_pve", kNow - 10, 3)}});
    Card(WantedType::Pve);
    EXPECT_EQ(TextAt("Progress"), "3/10");
    EXPECT_FLOAT_EQ(Fill(), 0.3f);
    EXPECT_FALSE(Shown("Effect"));
    Tap();
    engine::Node* tip = Tip("WantedDescFloatView");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Find("Name")->GetComponent<engine::Text>()->text, "Hunt");
    EXPECT_EQ(tip->Find("Desc")->GetComponent<engine::Text>()->text, "Defeat ten");
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(WantedItemViewTest, ACoolingCardOffersTheSkipByItsKindAndBlockTime) {
    struct Case {
        const char* what;
        WantedType slot;
        const char* baseId;
        int64_t pvpBlock, titanBlock;
        std::vector<std::string> opened;
        const char* dialogue;  // the dialogue's content, when one opens
        bool tip;
    };
    // A block time equal to the current time already counts as past, as the first and last cases
    // show. The last case also sets the other block time ahead: a card that read that one for a
    // Titan order would open the dialogue.
    const Case cases[] = {
        {"an order after its block time: the skip tip", WantedType::Pve, "w_pve", kNow, 0, {}, nullptr, true},
        {"an order before its block time",
         WantedType::Pve,
         "w_pve",
         kNow + 60,
         0,
         {"CommonDialogue"},
         "Wait a little",
         false},
        {"a Titan order before the Titan block time",
         WantedType::Titan,
         "2",
         0,
         kNow + 60,
         {"CommonDialogue"},
         "Titan waits",
         false},
        {"a Titan order after the Titan block time does nothing",
         WantedType::Titan,
         "2",
         kNow + 60,
         kNow,
         {},
         nullptr,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With 900 seconds to go the order is cooling in every case, so the outcome depends on the
        // slot and the block times alone. All five skips are used, and the tip is still expected
        // to open.
        Hold(Json{{std::to_string(static_cast<int32_t>(c.slot)), Order(c.baseId, kNow + 900, 0)}}, c.pvpBlock,
             c.titanBlock, 100, 5);
        Card(c.slot);
        ASSERT_TRUE(Shown("Left"));
        Tap();
        EXPECT_EQ(Opened(), c.opened);
        if (c.dialogue) {
            auto param = ParamOf<CommonDialogueViewParam>("CommonDialogue");
            ASSERT_NE(param, nullptr);
            EXPECT_EQ(param->Title, "Skip");
            EXPECT_EQ(param->Contents, c.dialogue);
            EXPECT_EQ(param->Button0Contents, "OK");
            EXPECT_FALSE(param->Button1Contents.has_value()) << "one button";
            EXPECT_TRUE(param->ShowCloseBtn);
        }
        engine::Node* tip = Tip("WantedSkipFloatView");
        EXPECT_EQ(tip != nullptr, c.tip);
        if (tip) {
            EXPECT_EQ(tip->Find("Count")->GetComponent<engine::Text>()->text, "Skips left: 0") << "all five used";
            // The price follows the time left: 900 of 3600 seconds remain, a quarter, so 80 gems
            // become 20.
            EXPECT_EQ(tip->Find("Gems")->GetComponent<engine::Text>()->text, "20");
            // The tip is not one of the Screens and CloseScreens leaves it alone. It is hidden by
            // hand, or the next case would find it still active.
            tip->SetActive(false);
        }
        EXPECT_TRUE(Sent().empty());
        CloseScreens();
    }
}

TEST_F(WantedItemViewTest, TheSkipTipOpensTheGemConfirmationOrTheGemShortageAndHides) {
    // The price is 20, so 20 gems are just enough and 19 are one short.
    for (const int32_t gems : {20, 19}) {
        SCOPED_TRACE(gems);
        // Slot 7 belongs to WantedType::Element, though the order uses the "w_pve" row. The
        // confirmation must carry the slot of the card.
        Hold(Json{{"7", Order("w_pve", kNow + 900, 0)}}, 0, 0, gems);
        Card(WantedType::Element);
        Tap();
        engine::Node* tip = Tip("WantedSkipFloatView");
        ASSERT_NE(tip, nullptr);
        h.Tap("UiCanvas/Popup/WantedSkipFloatView/Skip");
        h.StepFrames(1);
        EXPECT_EQ(Tip("WantedSkipFloatView"), nullptr) << "the tip hides";
        if (gems == 20) {
            EXPECT_EQ(Opened(), std::vector<std::string>{"BuildingConfirmCostGemView"});
            auto param = ParamOf<ConfirmCostGemViewParam>("BuildingConfirmCostGemView");
            ASSERT_NE(param, nullptr);
            EXPECT_EQ(param->UseView, UseView::Wanted);
            EXPECT_EQ(param->WantedType, WantedType::Element);
            EXPECT_EQ(param->CostGem, 20);
            EXPECT_EQ(param->BuildingId, "");
        } else {
            EXPECT_EQ(Opened(), std::vector<std::string>{"CommonDialogue"});
            auto param = ParamOf<CommonDialogueViewParam>("CommonDialogue");
            ASSERT_NE(param, nullptr);
            EXPECT_EQ(param->Title, "No gems");
        }
        // Even with enough gems the tip only opens the confirmation; no request goes out at this
        // point.
        EXPECT_TRUE(Sent().empty());
        CloseScreens();
    }
}

TEST_F(WantedItemViewTest, AMissingDesignLeavesTheCardEmptyWithOneErrorAndATargetOfZeroFillsTheBar) {
    // Starts before the card is built, so that an error logged during the first draw is counted
    // too.
    testsupport::LogCapture log;
    Hold(Json{{"0", Order("gone", kNow - 10, 3)}});
    Card(WantedType::Pve);
    // The card recomputes each second, so after three more seconds a count of one shows that the
    // error is not logged again on every pass.
    Pass(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"gone\""));
    EXPECT_EQ(TextAt("Progress"), "");
    Tap();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Tip("WantedDescFloatView"), nullptr);

    // Zero kills against a target of zero count as finished: the bar is full, where a plain 0 / 0
    // would give no usable fill, and the effect is on.
    Hold(Json{{"0", Order("w_zero", kNow - 10, 0)}});
    Card(WantedType::Pve);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(TextAt("Progress"), "0/0");
    EXPECT_TRUE(Shown("Effect"));
}

}  // namespace wanted_item_view_test
