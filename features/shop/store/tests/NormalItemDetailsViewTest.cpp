// The store offer's details pop-up opened by name as the team editor opens it, driven by taps against the
// loopback game server: what it shows for a share of the world energy gap, its purchase with the goods
// granted and the price paid, the gem shortage dialogue, and the count rules of a battle item offer.

#include "features/shop/store/ItemDetailsView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/heroes/tests/HeroScreenFixture.h"
#include "features/shop/store/StoreItemModelView.h"
#include "features/shop/store/StoreRegistration.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "net/AbstractUserCommand.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ItemDetailsViewParam.h"

namespace {

using dialoguetest::Ref;
using heroscreentest::Json;
using nlohmann::json;

constexpr const char* kDetails = NormalItemDetailsView::Name;

// Builds a bare pop-up: a node for each widget, then a field table that points the view's members
// at them by node name and component type. A node renamed here must be renamed in its reference
// too.
std::string DetailsTemplate() {
    json children = json::array(
        {dialoguetest::Text("Name"), dialoguetest::Text("Describe"),
         dialoguetest::Node("Icon", json::array({{{"type", "engine::Image"}}})), dialoguetest::Text("Price"),
         dialoguetest::Text("Left"), dialoguetest::Text("Right"), dialoguetest::Text("Num"), dialoguetest::Text("Have"),
         dialoguetest::Button("Buy", {0, -400}), dialoguetest::Button("Add", {200, -200}),
         dialoguetest::Button("Reduce", {-200, -200}), dialoguetest::Button("Close", {400, 700})});
    json fields = {{"NameText", Ref("Name#engine::Text")},
                   {"DescribeText", Ref("Describe#engine::Text")},
                   {"IconImage", Ref("Icon#engine::Image")},
                   {"PriceText", Ref("Price#engine::Text")},
                   {"NumChangeTextLeft", Ref("Left#engine::Text")},
                   {"NumChangeTextRight", Ref("Right#engine::Text")},
                   {"NumText", Ref("Num#engine::Text")},
                   {"HaveNumText", Ref("Have#engine::Text")},
                   {"BuyButton", Ref("Buy#engine::Button")},
                   {"AddButton", Ref("Add#engine::Button")},
                   {"ReduceButton", Ref("Reduce#engine::Button")},
                   {"CloseButtons", json::array({Ref("Close#engine::Button")})}};
    return dialoguetest::TemplateText(kDetails, kDetails, fields, children);
}

// price and goods are JSON text in the table's own notation, parsed here, so a malformed literal
// throws and fails the test during SetUp. The rows below use type 0 for the offer opened as
// Resources and 1 for the one opened as Battle.
Json ShopItemRow(const std::string& id, int type, const std::string& price, const std::string& goods) {
    return Json{{"id", id},
                {"name", id},
                {"display_name", "shop_" + id},
                {"icon", ""},
                {"type", type},
                {"desc", "shop_" + id + "_desc"},
                {"order", 1},
                {"is_exchange_item", false},
                {"input", Json::parse(price)},
                {"output", Json::parse(goods)},
                {"discount_display", ""}};
}

struct NormalItemDetailsViewTest : heroscreentest::HeroScreenFixture {
    // The base fixture comes up first, and the rows are added before LoadData so that the tables
    // are read with them in place.
    void SetUp() override {
        HeroScreenFixture::SetUp();
        RegisterStore();
        // A fifth of the world energy gap for 20 gems; a battle potion for 50.
        data.Add("ShopItem", ShopItemRow("301", 0, R"([["c", ["p-gem", 20]]])",
                                         R"([[0, 0, ["ap", ["world_energy", "max_world_energy", 2000]]]])"));
        data.Add("ShopItem",
                 ShopItemRow("potion_offer", 1, R"([["c", ["p-gem", 50]]])", R"([[0, 0, ["u", ["i-potion", 1]]]])"));
        data.Add("Item", testsupport::ItemRow("potion"));
        LoadData();
        PutScreen(kDetails, DetailsTemplate());
        ui->AddScreenTemplate("CommonDialogue");
        testsupport::LoadLanguage({"shop_301=World energy\nshop_301_desc=Refill\nui_you_have=Held: "});
        // This handler and the two hooks below capture the fixture, so TearDown has to remove them
        // before it is destroyed; otherwise a later test would call into a dead object.
        StoreItemModelView::StaticDataChangeEvent.Add([this] { ++attempts; });
        StartupHooks::SoundManagerCostButtonClick = [this] { sounds.push_back("cost"); };
        StartupHooks::SoundManagerErrorButtonClick = [this] { sounds.push_back("error"); };
    }
    void TearDown() override {
        StartupHooks::SoundManagerCostButtonClick = nullptr;
        StartupHooks::SoundManagerErrorButtonClick = nullptr;
        StoreItemModelView::ResetStaticFields();
        HeroScreenFixture::TearDown();
    }
    void OpenOffer(ShopItemType type, const std::string& id) {
        Open(kDetails, std::make_shared<ItemDetailsViewParam>(type, id));
    }
    // False for a missing node too, so a positive check also proves that the button exists, while
    // a negative one does not.
    bool Interactable(const std::string& button) {
        engine::Node* node = Part(kDetails, button);
        return node && node->GetComponent<engine::Button>()->interactable;
    }

    // Counts buy attempts, refused ones included, because the model raises its event on either
    // outcome.
    int attempts = 0;
    std::vector<std::string> sounds;
};

}  // namespace

// Follows one gap share from display to grant. The player holds 10 of 60, so the offer fills a
// fifth of 50: the pop-up reads 10 to 20, and the purchase leaves 20 energy and 100 - 20 = 80
// gems.
TEST_F(NormalItemDetailsViewTest, TheWorldEnergyShareShowsTheGapItFillsAndItsPurchaseIsSentAndGranted) {
    SignIn({{"channel_gem", {{"free", 100}, {"google", 0}}}, {"world_energy", 10}});
    user->MaxWorldEnergy = 60;
    OpenOffer(ShopItemType::Resources, "301");
    EXPECT_EQ(Text(kDetails, "Name"), "World energy");
    EXPECT_EQ(Text(kDetails, "Describe"), "Refill");
    EXPECT_EQ(Text(kDetails, "Price"), "20") << "the table's price, counted";
    EXPECT_EQ(Text(kDetails, "Left"), "10");
    EXPECT_EQ(Text(kDetails, "Right"), "20") << "a fifth of the gap of 50";
    EXPECT_EQ(Text(kDetails, "Num"), "1");
    // Stays 0 because the offer's goods hold no item, and only an item's count is written to
    // HaveNum.
    EXPECT_EQ(Text(kDetails, "Have"), "Held: 0");
    EXPECT_FALSE(Interactable("Add")) << "a share is bought one at a time";
    EXPECT_FALSE(Interactable("Reduce"));

    // Counted before the tap so that requests from sign-in do not matter: the wait below looks for
    // exactly one more.
    const size_t before = server.Requests().size();
    Tap(kDetails, "Buy");
    UntilAnswered(before + 1);
    EXPECT_EQ(LastRequest()[0], "buy_shop_item");
    EXPECT_EQ(LastRequest()[1]["shop_item_id"], "301");
    EXPECT_EQ(LastRequest()[1]["num"], 1);
    EXPECT_EQ(user->GetGem(), 80);
    EXPECT_EQ(user->GetResourceCountByResourceType(PlayerResourceEnum::WorldEnergy), 20);
    EXPECT_FALSE(IsOpen(kDetails));
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(sounds, std::vector<std::string>{"cost"});
}

TEST_F(NormalItemDetailsViewTest, WithoutThePriceTheGemShortageOpensAndAnUnknownOfferBuysNothing) {
    // 19 gems against a price of 20 is the nearest miss: held >= UnitPrice fails, no command is
    // built, and the pop-up gives way to the shortage dialogue.
    SignIn({{"channel_gem", {{"free", 19}, {"google", 0}}}, {"world_energy", 10}});
    user->MaxWorldEnergy = 60;
    OpenOffer(ShopItemType::Resources, "301");
    const size_t before = server.Requests().size();
    Tap(kDetails, "Buy");
    // No request goes out, so there is no answer to wait for; a few frames let the pop-up close
    // and the dialogue open.
    h.StepFrames(3);
    EXPECT_EQ(server.Requests().size(), before);
    EXPECT_FALSE(IsOpen(kDetails));
    testsupport::TestScreen* dialogue = ui->Screen("CommonDialogue");
    ASSERT_TRUE(dialogue);
    auto param = UiViewParam::ParamAs<CommonDialogueViewParam>(dialogue->LastParam);
    ASSERT_TRUE(param);
    // The language text loaded in SetUp has no entry for this title, so the key itself is expected
    // behind a tilde.
    EXPECT_EQ(param->Title, "~ui_insufficient_gems");
    EXPECT_EQ(user->GetGem(), 19);
    EXPECT_EQ(attempts, 1) << "a refused attempt is announced too";
    EXPECT_EQ(sounds, std::vector<std::string>{"error"});

    // An offer the table lacks buys nothing and tells of no shortage.
    ui->Manager().PopUi("CommonDialogue", UiLayerEnum::Popup);
    // The first dialogue has to be gone by now, or the last IsOpen check could not tell it from a
    // new one.
    h.StepFrames(3);
    // Started only now so that the error found below comes from the unknown offer and not from the
    // first attempt.
    testsupport::LogCapture log;
    OpenOffer(ShopItemType::Resources, "gone");
    Tap(kDetails, "Buy");
    h.StepFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "gone"));
    EXPECT_FALSE(IsOpen(kDetails));
    EXPECT_FALSE(IsOpen("CommonDialogue"));
    EXPECT_EQ(server.Requests().size(), before);
    EXPECT_EQ(sounds, std::vector<std::string>{"error"}) << "nothing to buy plays no sound";
}

// At 50 a unit, 180 gems pay for three (150) but not four (200), so money sets the limit here,
// well below the count limit of 99.
TEST_F(NormalItemDetailsViewTest, ABattleOfferCountsFromOneUpWhileTheNextUnitIsAffordable) {
    SignIn({{"channel_gem", {{"free", 180}, {"google", 0}}}});
    OpenOffer(ShopItemType::Battle, "potion_offer");
    EXPECT_FALSE(Interactable("Reduce"));
    Tap(kDetails, "Reduce");
    EXPECT_EQ(Text(kDetails, "Num"), "1") << "never below 1";
    // After this tap the count is 2 and one more unit would bring the price to 150, within 180, so
    // Add is still enabled for the second tap.
    Tap(kDetails, "Add");
    Tap(kDetails, "Add");
    EXPECT_EQ(Text(kDetails, "Num"), "3");
    EXPECT_EQ(Text(kDetails, "Price"), "150");
    EXPECT_TRUE(Interactable("Reduce"));
    EXPECT_FALSE(Interactable("Add")) << "a fourth would cost 200";

    const size_t before = server.Requests().size();
    Tap(kDetails, "Buy");
    UntilAnswered(before + 1);
    EXPECT_EQ(LastRequest()[1]["num"], 3);
    EXPECT_EQ(user->GetItemCountByItemId("potion"), 3);
    EXPECT_EQ(user->GetGem(), 30);

    // A stashed purchase is rebuilt with its offer and count; other shapes are not.
    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, "buy_shop_item", LastRequest()[1]);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->RequestData()[1]["num"], 3);
    // In turn a count below 1, an id that is a number, and both fields absent; each must give
    // null.
    for (const char* stashed : {R"({"time": 5, "shop_item_id": "potion_offer", "num": 0})",
                                R"({"time": 5, "shop_item_id": 7, "num": 1})", R"({"time": 5})"})
        EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "buy_shop_item", Json::parse(stashed)))
            << stashed;
}

TEST(StoreItemModelViewTest, TheGemCostOfAGapIsNeverBelowOne) {
    EXPECT_EQ(StoreItemModelView::GetGemCost(1000, 1000, 5000, 10000), 1);
    EXPECT_EQ(StoreItemModelView::GetGemCost(0, 20000, 5000, 10000), 10000);
    // 1.5 must come out as 1, so the conversion has to drop the fraction rather than round up to
    // 2.
    EXPECT_EQ(StoreItemModelView::GetGemCost(0, 3, 5000, 10000), 1);
}
