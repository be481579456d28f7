// The choose-one item screen on the engine harness against the loopback game server: the picks against the
// number owned and the add buttons they stop, the avatar rewards (owned or not), press-and-hold on the add
// button, the content's height by the number of rewards, and the "use_item" the confirmation sends.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/shop/package/ChoiceItemDetailsView.h"
#include "features/shop/package/ChoicePackageRegistration.h"
#include "features/shop/tests/ShopTemplateNodes.h"
#include "foundation/I18N.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/RepeatButton.h"
#include "net/BagCommands.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "ui/widgets/UiWidgetTypes.h"
#include "ui/widgets/UiYieldItem.h"

namespace choice_item_details_test {
namespace {

using respond_test::Json;
using Names = std::vector<std::string>;
using namespace shop_templates;
using namespace std::chrono_literals;

// One reward row paying value of "p-gem"; the innermost pair is the item id and its amount.
Json Gem(int32_t value) { return Json::array({0, 0, Json::array({"u", Json::array({"p-gem", value})})}); }
// The same row shape as Gem, but with the kind "pa" and an avatar id without an amount.
Json Avatar(const std::string& id) { return Json::array({0, 0, Json::array({"pa", Json::array({id})})}); }

// A node with the UiYieldItem that the card's references, such as "Item#UiYieldItem", point to.
Json Display(const std::string& name) { return At(name, Json::array({Type("engine::Image"), Type("UiYieldItem")})); }
// Carries both button components: engine::Button holds the interactable flag that Active reads,
// RepeatButton raises the Press and Release events. The 0.5 interval is the step by which the hold
// test advances real time.
Json HoldButton(const std::string& name, std::pair<float, float> at) {
    return At(name,
              Json::array({Type("engine::Image"), Type("engine::Button"), Type("RepeatButton", {{"Interval", 0.5}})}),
              Json::array(), at, {80, 60});
}

// Puts a card and a screen template into the harness content, then lets each test call Open with
// its rewards and owned number. Notices land in heard, and requests go to the loopback server.
class ChoiceItemDetailsViewTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // The templates below name their components by type, so the types have to be registered
        // before a screen is built from them.
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterChoicePackageScreens();
        ui = std::make_unique<testsupport::UiFixture>(h);
        ui->Manager().CommonMaskTemplate =
            ui->Layer(UiLayerEnum::Normal)->Parent()->Find("CommonMask")->AddComponent<CommonMask>();
        // Collects each notice's text in order, so a test can check both the wording and how often
        // it came.
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { heard.push_back(text); });
        // Fixed texts under the two notice keys give the tests known strings to compare.
        I18N::Dictionary()["choice_item_avatar_owned"] = "Owned already";
        I18N::Dictionary()["use_choice_item_none_selected"] = "Pick something";
        // References read as node name, then component type. Add and Reduce sit 120 apart and are
        // 80 wide, which leaves a gap of 40, so a touch on one cannot land on the other.
        Json card = At("Card",
                       Json::array({Type("ChoiceItemYieldCardView", {{"YieldItem", Ref("Item#UiYieldItem")},
                                                                     {"YieldHero", Ref("Hero#UiYieldItem")},
                                                                     {"YieldTroop", Ref("Troop#UiYieldItem")},
                                                                     {"YieldAvatar", Ref("Avatar#UiYieldItem")},
                                                                     {"YieldEquipment", Ref("Equip#UiYieldItem")},
                                                                     {"AddButton", Ref("Add#RepeatButton")},
                                                                     {"ReduceButton", Ref("Reduce#RepeatButton")},
                                                                     {"CurrentNum", Ref("Num#engine::Text")}})}),
                       Json::array({Display("Item"), Display("Hero"), Display("Troop"), Display("Avatar"),
                                    Display("Equip"), HoldButton("Add", {60, -300}), HoldButton("Reduce", {-60, -300}),
                                    Label("Num")}),
                       {0, 0}, {200, 200});
        h.Content().Put(ChoiceItemYieldCardView::TemplatePath, TemplateOf(card));
        // Content starts 100 high and 900 wide; the height test relies on the code replacing the
        // first and leaving the second.
        const Json screen =
            At(ChoiceItemDetailsView::Name,
               Json::array({Type(ChoiceItemDetailsView::Name, {{"NameText", Ref("Name#engine::Text")},
                                                               {"OwnNumText", Ref("Own#engine::Text")},
                                                               {"UseNumText", Ref("Use#engine::Text")},
                                                               {"ItemContent", Ref("Content/Items")},
                                                               {"Content", Ref("Content")},
                                                               {"ConfirmUse", Ref("Confirm#engine::Button")}})}),
               Json::array({Label("Name"), Label("Own"), Label("Use"), Button("Confirm", {0, -500}),
                            At("Content", Json::array(), Json::array({At("Items", Json::array({Type("engine::HorizontalLayoutGroup", {{"spacing", 20}})}),
                                                Json::array(), {0, 0}, {900, 200})}),
                               {0, 0},
                               {900, 100})}),
               {0, 0}, {1000, 1200});
        // The path comes from the screen registry, so RegisterChoicePackageScreens must have run
        // before this line.
        h.Content().Put(std::string(ScreenRegistry::Find(ChoiceItemDetailsView::Name)->path), TemplateOf(screen));
    }
    void TearDown() override {
        // The subscription writes to heard through this, so it ends first. The screens then go,
        // and a frame passes, before the static state and the player data are reset.
        tips.Reset();
        ui.reset();
        h.StepFrames(1);
        ChoiceItemDetailsView::ResetStaticFields();
        ChoiceItemYieldCardView::ResetStaticFields();
        CommandCatalogue::Clear();
        UserDataUpdateManager::UserDataInstance.reset();
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
        RespondServerFixture::TearDown();
    }

    // The item "choice" with these rewards, of which the player owns owned; the screen open on it.
    void Open(const Json& rewards, int32_t owned, const Json& avatars = Json::object()) {
        // The owned number becomes the player's item count and with it the upper limit of all
        // picks together: owned 3 shows as "0/3" on opening.
        Json row = testsupport::ItemRow("choice");
        row["display_name"] = "name_choice";
        row["icon_path"] = "Icons/choice";
        row["type"] = "5";
        row["use_yield"] = rewards;
        data.Add("Item", row);
        data.Load();
        Json player{{"id", "p1"},
                    {"level", 5},
                    {"update_time", 1000},
                    {"avatars", avatars},
                    {"items", {{"choice", {{"id", "choice"}, {"num", owned}, {"flag", 0}}}}}};
        user = UserData::GetUserDataFromJson(player.dump());
        UserDataUpdateManager::UserDataInstance = user;
        // The same 1000 is expected as "time" in the request that the confirmation sends.
        UserDataUpdateManager::Time = 1000;
        ui->Manager().ShowUi(ChoiceItemDetailsView::Name, std::string("choice"));
        h.StepFrames(4);
    }
    // Returns null for a closed or inactive screen, which is how the tests tell that it closed or
    // stayed.
    ChoiceItemDetailsView* View() {
        engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find(ChoiceItemDetailsView::Name);
        return node && node->ActiveSelf() ? node->GetComponent<ChoiceItemDetailsView>() : nullptr;
    }
    // Needs an open screen, as View is dereferenced unchecked; an index past the last card throws.
    ChoiceItemYieldCardView& Card(size_t k) { return *View()->Cards().at(k).Get(); }
    // A tap: a release with no press notice during the touch.
    static void Tap(const engine::Ref<RepeatButton>& button) { button->Release.Invoke(); }
    // Reads only the flag on the engine button. Tap invokes the release event directly, so it
    // reaches the card even when this is false.
    static bool Active(const engine::Ref<RepeatButton>& button) {
        return button->GetNode()->GetComponent<engine::Button>()->interactable;
    }
    std::string UseText() { return View()->UseNumText->text; }

    testsupport::PlayerDesignData data;
    std::unique_ptr<testsupport::UiFixture> ui;
    Names heard;
    Event<const std::string&, bool>::Subscription tips;
};

}  // namespace

TEST_F(ChoiceItemDetailsViewTest, PicksReachingTheOwnedNumberStopEveryAddAndLoweringOneFreesThem) {
    Open(Json::array({Gem(10), Gem(20), Gem(30)}), 3);
    ASSERT_NE(View(), nullptr);
    ASSERT_EQ(View()->Cards().size(), 3u);
    EXPECT_EQ(View()->OwnNumText->text, "3");
    EXPECT_EQ(UseText(), "0/3");
    EXPECT_FALSE(Active(Card(0).ReduceButton)) << "nothing to lower yet";
    Tap(Card(0).AddButton);
    Tap(Card(0).AddButton);
    Tap(Card(2).AddButton);
    // Two picks on card 0 and one on card 2 make 3, the owned number, so the add buttons of all
    // three cards stop, that of the untouched card 1 too.
    EXPECT_EQ(UseText(), "3/3");
    EXPECT_EQ(Card(0).CurrentNum->text, "2");
    for (size_t k = 0; k < 3; ++k) EXPECT_FALSE(Active(Card(k).AddButton)) << k;
    // The tap goes past the interactable flag, so this checks that the count itself is guarded and
    // not just the button.
    Tap(Card(1).AddButton);
    EXPECT_EQ(Card(1).Count(), 0) << "a tap past the total adds nothing";
    // Card 0 falls from 2 to 1 and the total from 3 to 2, which leaves room for one more pick on
    // whichever card.
    Tap(Card(0).ReduceButton);
    EXPECT_EQ(UseText(), "2/3");
    for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(Active(Card(k).AddButton)) << k;
}

TEST_F(ChoiceItemDetailsViewTest, AnAvatarIsPickedAtMostOnceAndAnOwnedOneNeverWithOneNotice) {
    // Being a key of the player's avatars makes "av_owned" owned, although its value is 0. Five
    // owned items keep the total from being the limit, so only the avatar rules can stop a pick
    // here.
    Open(Json::array({Avatar("av_owned"), Avatar("av_new"), Gem(5)}), 5, Json{{"av_owned", 0}});
    ChoiceItemYieldCardView& owned = Card(0);
    ChoiceItemYieldCardView& fresh = Card(1);
    // A card shows the display that fits its reward kind: YieldAvatar for the avatar, YieldItem
    // for the gems.
    EXPECT_TRUE(owned.YieldAvatar->GetNode()->ActiveSelf());
    EXPECT_FALSE(owned.YieldItem->GetNode()->ActiveSelf());
    EXPECT_TRUE(Card(2).YieldItem->GetNode()->ActiveSelf());

    // The inactive-looking add button of an owned avatar still hears the tap: the notice, once.
    Tap(owned.AddButton);
    Tap(owned.AddButton);
    // A press followed by its release, the course of a hold, must not bring a second notice
    // either.
    owned.AddButton->Press.Invoke();
    owned.AddButton->Release.Invoke();
    EXPECT_EQ(heard, Names{"Owned already"});
    EXPECT_EQ(owned.Count(), 0);
    EXPECT_FALSE(Active(owned.AddButton));

    // The second tap is refused by the avatar rule, not by the total, which stands at 1 of 5.
    Tap(fresh.AddButton);
    Tap(fresh.AddButton);
    EXPECT_EQ(fresh.Count(), 1);
    EXPECT_FALSE(Active(fresh.AddButton)) << "picked once, its add button is then inactive";
    EXPECT_EQ(UseText(), "1/5");
}

TEST_F(ChoiceItemDetailsViewTest, HoldingAddAddsOnePerRepeatedPressAndNothingOnRelease) {
    // Nine owned items leave room for the four picks made below, so the limit never interferes.
    Open(Json::array({Gem(10), Gem(20)}), 9);
    // The node path lets the harness send a touch through the engine's input, where the other
    // tests invoke the button's events directly.
    const std::string add = Card(0).AddButton->GetNode()->Path();
    h.Press(add);
    h.Step();
    EXPECT_EQ(Card(0).Count(), 0) << "nothing before the hold interval";
    for (int32_t presses = 1; presses <= 3; ++presses) {
        // Each step of 0.5 equals the button's interval, so every round brings exactly one more
        // press: 1, 2, 3.
        h.AdvanceRealTime(0.5);
        h.Step();
        EXPECT_EQ(Card(0).Count(), presses);
    }
    // The touch has already raised press notices, so its release is not taken as a tap. The short
    // tap that follows raises none, and there the release itself adds the pick.
    h.Release(add);
    h.Step();
    EXPECT_EQ(Card(0).Count(), 3) << "the release of a hold adds nothing";
    h.Tap(add);
    h.Step();
    EXPECT_EQ(Card(0).Count(), 4) << "a tap adds one";
}

TEST_F(ChoiceItemDetailsViewTest, TheContentGrowsByTheNumberOfRewards) {
    // The cases lie on both sides of each step: up to 3 rewards give 660, 4 to 6 give 840, 7 to 9
    // give 1020, and the tenth adds only 90 more. The heights are whole numbers, so comparing
    // floats exactly is fine.
    const std::pair<size_t, float> cases[] = {{3, 660}, {4, 840}, {6, 840}, {7, 1020}, {9, 1020}, {10, 1110}};
    for (const auto& [rewards, height] : cases) EXPECT_EQ(ChoiceItemDetailsView::ContentHeight(rewards), height);
    Json seven = Json::array();
    for (int32_t k = 0; k < 7; ++k) seven.push_back(Gem(k + 1));
    Open(seven, 2);
    // Seven rewards give 660 + 180 + 180 = 1020, now measured on the live node instead of the
    // static function.
    EXPECT_EQ(View()->Content->Rect().GetRect().height, 1020);
    EXPECT_EQ(View()->Content->Rect().GetRect().width, 900) << "the width stays";
}

TEST_F(ChoiceItemDetailsViewTest, ConfirmingSendsEveryChangedIndexAndNothingWithoutAPick) {
    Open(Json::array({Gem(10), Gem(20), Gem(30)}), 3);
    // No pick has been made, so confirming brings the notice and leaves the screen open.
    h.Tap("UiCanvas/Popup/ChoiceItemDetailsView/Confirm");
    h.StepFrames(3);
    EXPECT_EQ(heard, Names{"Pick something"});
    ASSERT_NE(View(), nullptr) << "the screen stays";

    // Card 1 goes up to 2 and back to 0 and is still sent, as "1": 0. Card 0 was never touched and
    // is left out. The picks add up to 1, which is the "item_num".
    Tap(Card(1).AddButton);
    Tap(Card(1).AddButton);
    Tap(Card(1).ReduceButton);
    Tap(Card(1).ReduceButton);
    Tap(Card(2).AddButton);
    // Counted before the tap, so the wait below ends on the new request and not on an earlier one.
    const size_t before = server.Requests().size();
    h.Tap("UiCanvas/Popup/ChoiceItemDetailsView/Confirm");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() > before; }, 10s));
    EXPECT_EQ(server.Requests().back().name, "use_item");
    EXPECT_EQ(server.Requests().back().parameters.dump(),
              Json({{"time", 1000},
                    {"player_id", "p1"},
                    {"item_id", "choice"},
                    {"item_num", 1},
                    {"yield_indexes", {{"1", 0}, {"2", 1}}}})
                  .dump());
    h.StepFrames(2);
    EXPECT_EQ(View(), nullptr) << "closed once sent";

    // Reopened, the screen starts from no picks.
    ui->Manager().ShowUi(ChoiceItemDetailsView::Name, std::string("choice"));
    h.StepFrames(4);
    // One of the three items was used by the confirmed pick, so the limit is now 2, and the
    // earlier counts are gone.
    EXPECT_EQ(UseText(), "0/2");
    EXPECT_EQ(Card(1).Count(), 0);
}

}  // namespace choice_item_details_test
