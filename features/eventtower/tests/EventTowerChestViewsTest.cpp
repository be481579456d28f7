// The event tower's chest list and floor-chest offer on the engine harness against the loopback game server:
// which rows the list holds for the player's chest states and paid packages, what each row shows and what
// its buttons do (the claim sent under the mask, the purchase handed to the store), the redraw on a purchase
// confirmation, and the offer's texts, price and purchase.

#include <memory>
#include <string>
#include <vector>

#include "features/analytics/tests/DataLogTestAccess.h"
#include "features/eventtower/EventTowerChestModelViews.h"
#include "features/eventtower/EventTowerChestViews.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "features/shop/billing/ChargeManager.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/ChargeItemType.h"
#include "gamedata/store/GdsManager.h"
#include "net/records/EventTowerRewardResponseData.h"
#include "platform/engine/ui/LoopListView.h"
#include "startup/loading/I18NLoadingItem.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/TestData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/EventTowerPopupIps.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/UiYield.h"

namespace {

using namespace event_tower_test;
using Status = EventTowerChestStatusEnum;

constexpr const char* kList = "EventTowerChestPopup";
constexpr const char* kOffer = "FloorChestPopupView";

// A store that records the products it is asked to sell.
class RecordingStore : public ChargeManager {
public:
    // Only notes the product and confirms nothing, so a test plays the confirmation itself by
    // invoking PlatformChargeSuccessEvent. The second argument is dropped here; the item id is
    // checked through the analytics records instead.
    void DoPurchase(const std::string& skuId, const std::string&) override { bought.push_back(skuId); }
    std::vector<std::string> bought;
};

// Builds a row whose component fields point to its own children by path, so the paths in `fields`
// and the node names below must change together. The three buttons stand at x -200, 0 and 200,
// apart from each other for the taps.
Json ChestRow(const std::string& name) {
    const std::string at = "List/" + name + "/";
    Json fields = {{"NameText", Ref(at + "Name#engine::Text")},
                   {"FreeButton", Ref(at + "Free#engine::Button")},
                   {"StoreButton", Ref(at + "Store#engine::Button")},
                   {"PackageButton", Ref(at + "Package#engine::Button")},
                   {"ClaimedMark", Ref(at + "Claimed")},
                   {"Glow", Ref(at + "Glow")},
                   {"ChestImage", Ref(at + "Chest#AsynchronousLoadSpriteComponent")},
                   {"BubbleText", Ref(at + "Bubble/Text#engine::Text")},
                   {"PriceText", Ref(at + "Store/Price#engine::Text")}};
    return Sized(Node(name, Json::array({Component("EventTowerChestItem", fields)}),
                      {Node("Name", Json::array({Text()})), ButtonNode("Free", -200, 0),
                       ButtonNode("Store", 0, 0, Json::array({Node("Price", Json::array({Text()}))})),
                       ButtonNode("Package", 200, 0), Node("Claimed"), Node("Glow"),
                       Node("Chest", {Image(false), Component("AsynchronousLoadSpriteComponent",
                                                              {{"Image", Ref(at + "Chest#engine::Image")}})}),
                       Node("Bubble", Json::array(), Json::array({Node("Text", Json::array({Text()}))}))}),
                 600, 100);
}

// Both row templates share one layout, so the tests read a row through the same fields whichever
// template the view picks for it.
std::string ChestListTemplate() {
    return Template(Node(
        kList, Json::array({Component("EventTowerChestPopupView", {{"ChestList", Ref("List#engine::LoopListView")}})}),
        Json::array(
            {LoopList("List", "List", {ChestRow("EventTowerChestItem"), ChestRow("EventTowerChestItemBig")})})));
}

std::string OfferTemplate() {
    Json fields = {{"DiscountText", Ref("Discount#engine::Text")},
                   {"TitleText", Ref("Title#engine::Text")},
                   {"BuyButton", Ref("Buy#engine::Button")},
                   {"PriceText", Ref("Buy/Price#engine::Text")}};
    return Template(Node(kOffer, Json::array({Component("FloorChestPopupView", fields)}),
                         {Node("Discount", Json::array({Text()})), Node("Title", Json::array({Text()})),
                          ButtonNode("Buy", 0, -200, Json::array({Node("Price", Json::array({Text()}))}))}));
}

// One reward set holding `n` of the item: Reward("i-a", 1) gives [[0, 0, ["u", ["i-a", 1]]]].
Json Reward(const std::string& item, int32_t n) { return Json::array({Json::array({0, 0, {"u", {item, n}}})}); }

// The player's hold on package "pk1": the window in which it is offered and how many times "sku1"
// can still be bought.
struct Held {
    int64_t start;
    int64_t end;
    int32_t remain;
};

// Tower "t1" of three chests after 5, 10 and 15 floors; chest 1 names the package "pk1" of the store item
// "sku1" (JPY 120, three reward sets).
class EventTowerChestViewsTest : public EventTowerScreenFixture {
protected:
    void SetUp() override {
        EventTowerScreenFixture::SetUp();
        Json chests = Json::array();
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            // Floors, images and reward amount depend on the index, so a row that reads its
            // neighbour's entry shows up in the checks: chest 2 needs 15 floors, uses "Chests/c2"
            // and gives 3 coins.
            chests.push_back({{"stages_cleared", 5 * (i + 1)},
                              {"chest_image", "Chests/c" + n},
                              {"chest_open_image", "Chests/o" + n},
                              {"bubble_key", "bk" + n},
                              {"pay_chest", i == 1 ? "pk1" : ""},
                              {"free_chest", Reward("i-coin", i + 1)}});
        }
        data.Add("EventTower", Json{{"id", "t1"},
                                    {"name", "t1"},
                                    {"schedule", Json::array()},
                                    {"progress_chest", chests},
                                    {"rank_rewards", Json::array()}});
        // The rows load these images by path, and the tests compare the path an image reports as
        // shown, so the content has to exist before a list opens.
        for (const char* sprite :
             {"Chests/c0", "Chests/c1", "Chests/c2", "Chests/o0", "Chests/o1", "Chests/o2", "Pkg/img", "Pkg/open"})
            h.Content().Put(sprite, "sprite");
        h.Content().Put(RegisteredViewPath(kList), ChestListTemplate());
        h.Content().Put(RegisteredViewPath(kOffer), OfferTemplate());
        for (const char* item : {"coin", "a", "b", "extra"}) data.Add("Item", testsupport::ItemRow(item));
        // "disc_key" gets a text so that the tests can tell a translated discount, "Half price",
        // from the raw key.
        testsupport::LoadLanguage({"ui_complete_floor_gain_reward=After {0} floors\ndisc_key=Half price"});
        Connect();
        // Server tables, filled after the design load.
        Sku(Json::array({Reward("i-a", 1), Reward("i-b", 2), Reward("i-extra", 3)}));
        Package("sku1");
        store = std::make_shared<RecordingStore>();
        // The store's text "¥120" differs in form from the design price of JPY 120, which lets a
        // test see which of the two sources a price label was filled from.
        store->skuDetails.insert_or_assign("sku1", SkuDetail("sku1", "¥120", "Chest", ""));
        ChargeManager::Instance = store;
        // A store item known by its offer kind records the offer's id with each purchase request.
        GdsManager::SkuChargeItemTypeDict.insert_or_assign(
            "sku1", std::make_pair(ChargeItemType::AchievementPackage, std::vector<std::string>{"pk1"}));
        // Starts the analytics records empty, so that PurchasedItemIds sees just the purchases of
        // the running test.
        DataLogManagerTestAccess::Reset();
    }
    // The store instance, the tables and the analytics records are static and outlive the fixture.
    // They are emptied here so that the next test does not find this one's package or purchases.
    void TearDown() override {
        DataLogManagerTestAccess::Reset();
        GdsManager::SkuChargeItemTypeDict.clear();
        ChargeManager::Instance.reset();
        GdsManager::IdSkuDictionary.clear();
        GdsManager::IdAchievementPackageDictionary.clear();
        EventTowerScreenFixture::TearDown();
    }
    // Overwrites the entry for "sku1", so a test can call it again midway to change the reward
    // sets. Screens opened afterwards are built from the new sets.
    static void Sku(Json output) {
        GdsManager::IdSkuDictionary.insert_or_assign(
            "sku1", std::make_shared<GdsSku>(Json{
                        {"id", "sku1"}, {"name", "sku1"}, {"currency", "JPY"}, {"price", 120}, {"output", output}}));
    }
    static void Package(const std::string& sku) {
        // The localised entries carry the language that the running system reports, so the
        // expected texts do not depend on the machine's setting.
        const std::string language = std::to_string(I18NLoadingItem::SystemLanguage());
        GdsManager::IdAchievementPackageDictionary.insert_or_assign(
            "pk1", std::make_shared<GdsAchievementPackage>(
                       Json{{"id", "pk1"},
                            {"name", "pk1"},
                            {"display_name", "pk_name"},
                            {"show_name", {{{"content", "Big chest"}, {"language", language}}}},
                            {"promo_text", Json::array()},
                            {"discount_text", {{{"content", "disc_key"}, {"language", language}}}},
                            {"chest_image", "Pkg/img"},
                            {"chest_image_open", "Pkg/open"},
                            {"sku", sku}}));
    }
    // The player with the chest states and, when given, the held package.
    void Hold(const Json& boxes, std::optional<Held> held = Held{Now - 100, Now + 100, 1}) {
        // `boxes` maps a chest index to its state: the cases below use 1 for reached, 2 for ended
        // and 3 for collected, and leave out chests without a state. Passing std::nullopt for
        // `held` leaves the package out altogether, whereas a remaining count of 0 keeps it held
        // but bought out.
        Json members = {{"event_towers", {{"t1", {{"base_id", "t1"}, {"box_claim_progress", boxes}}}}}};
        if (held)
            members["achievement_packages"] = {{"pk1",
                                                {{"id", "pk1"},
                                                 {"start_time", held->start},
                                                 {"end_time", held->end},
                                                 {"sku_remain_purchase_times", {{"sku1", held->remain}}}}}};
        // Player is given the members without their enclosing braces, so the first and last
        // characters are cut off: {"a":1} becomes "a":1.
        const std::string text = members.dump();
        Player(text.substr(1, text.size() - 2), Now);
    }
    // Opens the list for tower "t1" and gives it five frames to build its rows. The player must be
    // set with Hold beforehand, and Row and Rows need the list open.
    void OpenList() {
        auto ips = std::make_shared<EventTowerChestPopupViewIps>();
        ips->EventTowerId = "t1";
        ui->Manager().ShowUi(kList, ips);
        h.StepFrames(5);
    }
    // The rows as "free 0", "paid 1", ... in list order.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        // Rows are found by their position used as a name, and the first position without a shown
        // row ends the walk. A gap would therefore cut the result short and fail the comparison.
        for (int i = 0;; ++i) {
            EventTowerChestItem* row = Row(i);
            if (!row) break;
            const auto& data = *row->ModelView().EventTowerChestItemData;
            rows.push_back((data.EventTowerChestType == EventTowerChestType::Pay ? "paid " : "free ") +
                           std::to_string(data.Index));
        }
        return rows;
    }
    EventTowerChestItem* Row(int i) {
        // Looks the row up afresh at each call, since a rebuild can put another row at the
        // position. The result is null when no row is shown there.
        engine::Node* node = ShownRow(Under(UiLayerEnum::Popup, kList, listContent), std::to_string(i));
        return node ? node->GetComponent<EventTowerChestItem>() : nullptr;
    }
    // Taps a child of the shown row at the position.
    void TapRow(int i, const std::string& child) {
        engine::Node* row = ShownRow(Under(UiLayerEnum::Popup, kList, listContent), std::to_string(i));
        TapNode(row ? row->Find(child) : nullptr);
    }
    bool Grey(int i, const std::string& button) {
        engine::Node* row = ShownRow(Under(UiLayerEnum::Popup, kList, listContent), std::to_string(i));
        engine::Node* node = row ? row->Find(button) : nullptr;
        // A button counts as grey when its image carries a material. A missing row or button also
        // reads as not grey, so tests check that the button is shown before they rely on a false
        // result.
        return node && node->GetComponent<engine::Image>()->material != nullptr;
    }

    // The item ids handed with the purchases, as the purchase requests recorded them.
    static std::vector<std::string> PurchasedItemIds() {
        // The `tp` value may be stored as a number or as text, so its dump is compared with both
        // forms. The order of the ids is the order of the purchase requests.
        std::vector<std::string> ids;
        for (const Json& item : DataLogManagerTestAccess::CurrentBlockItems())
            if (item.at("tp").dump() == "9" || item.at("tp").dump() == "\"9\"")
                ids.push_back(item.at("c").at("it").get<std::string>());
        return ids;
    }

    std::shared_ptr<RecordingStore> store;
    // The sample templates nest the list deeper, so the test that uses them changes this path
    // before it opens the list.
    std::string listContent = "List/Content";  // the rows' parent in the list's template
};

}  // namespace

// A paid row needs its free chest collected, the package held, and the current time inside the
// window. The end itself is already outside: with the end at Now the row is gone. The remaining
// count plays no part, since a package with 0 purchases left is still listed.
TEST_F(EventTowerChestViewsTest, APaidRowStandsBehindItsCollectedFreeChestOnlyWhileItsWindowIsOpen) {
    struct Case {
        const char* name;
        Json boxes;
        std::optional<Held> held;
        std::vector<std::string> rows;
    };
    const std::vector<std::string> freeOnly{"free 0", "free 1", "free 2"};
    const std::vector<Case> cases{
        {"chest 1 only reached", {{"0", 3}, {"1", 1}}, Held{Now - 100, Now + 100, 1}, freeOnly},
        {"chest 1 collected",
         {{"0", 3}, {"1", 3}},
         Held{Now - 100, Now + 100, 1},
         {"free 0", "free 1", "paid 1", "free 2"}},
        {"bought out, still listed",
         {{"1", 3}},
         Held{Now - 100, Now + 100, 0},
         {"free 0", "free 1", "paid 1", "free 2"}},
        {"window ahead", {{"0", 3}, {"1", 3}}, Held{Now + 10, Now + 100, 1}, freeOnly},
        {"window ended at now", {{"1", 3}}, Held{Now - 100, Now, 1}, freeOnly},
        {"package not held", {{"1", 3}}, std::nullopt, freeOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows are chosen when the list opens, so the player has to be replaced before that.
        Hold(c.boxes, c.held);
        OpenList();
        EXPECT_EQ(Rows(), c.rows);
        // Closing the list between cases makes the next OpenList build its rows from the new
        // player.
        ui->Manager().CloseUi(kList);
        h.StepFrames(2);
    }
}

// Each case opens the list anew, compares one row with the expected state and then presses the
// button that the row offers. The paid cases collect chest 1 first, because without that the paid
// row would not be listed.
TEST_F(EventTowerChestViewsTest, EachRowStateShowsItsButtonsMarksAndImageAndOnlyAClaimableFreeChestSendsTheClaim) {
    struct Case {
        const char* name;
        Json boxes;
        Held held;
        // The position in the list, not the chest index. With chest 1 collected the order is free
        // 0, free 1, paid 1, free 2, so position 2 is the paid row of chest 1.
        int row;
        Status status;
        // Expected visibility of the buttons and marks. `freeGrey` is compared only where the free
        // button is shown, and `bubble` only for the paid row.
        bool free, freeGrey, store, glow, bubble, claimed;
        const char* image;
    };
    const std::vector<Case> cases{
        {"free reached",
         {{"0", 1}},
         {Now - 100, Now + 100, 1},
         0,
         Status::FreeAccepted,
         true,
         false,
         false,
         false,
         false,
         false,
         "Chests/c0"},
        {"free ended",
         {{"0", 2}},
         {Now - 100, Now + 100, 1},
         0,
         Status::UnAccepted,
         true,
         true,
         false,
         false,
         false,
         false,
         "Chests/c0"},
        {"free collected",
         {{"0", 3}},
         {Now - 100, Now + 100, 1},
         0,
         Status::FreeCollected,
         false,
         false,
         false,
         false,
         false,
         true,
         "Chests/o0"},
        {"paid, one left",
         {{"1", 3}},
         {Now - 100, Now + 100, 1},
         2,
         Status::PayAccepted,
         false,
         false,
         true,
         true,
         true,
         false,
         "Pkg/img"},
        {"paid, none left",
         {{"1", 3}},
         {Now - 100, Now + 100, 0},
         2,
         Status::PayCollected,
         false,
         false,
         false,
         true,
         true,
         true,
         "Pkg/open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.boxes, c.held);
        OpenList();
        EventTowerChestItem* row = Row(c.row);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->ModelView().ChestStatusStatus, c.status);
        EXPECT_EQ(Shown(row->FreeButton->GetNode()), c.free);
        if (c.free) {
            EXPECT_EQ(Grey(c.row, "Free"), c.freeGrey);
        }
        EXPECT_EQ(Shown(row->StoreButton->GetNode()), c.store);
        if (c.store) {
            EXPECT_FALSE(Grey(c.row, "Store"));
        }
        EXPECT_EQ(Shown(row->Glow.Get()), c.glow);
        if (c.row == 2) {
            EXPECT_EQ(Shown(row->BubbleText->GetNode()), c.bubble);
        }
        EXPECT_EQ(Shown(row->ClaimedMark.Get()), c.claimed);
        // A free row takes its picture from the tower's chest entry and a paid row from the
        // package. Either one switches to its open picture once nothing is left to take:
        // "Chests/o0" after collecting, "Pkg/open" at 0 remaining purchases.
        EXPECT_EQ(row->ChestImage->ShownPath().value_or(""), c.image);
        // Row 0 is chest 0 with 5 floors. Row 2 is the paid row of chest 1, which repeats that
        // chest's goal of 5 * (1 + 1) = 10 floors.
        const int stages = c.row == 0 ? 5 : 10;
        EXPECT_EQ(TextOf(row->NameText->GetNode()), "After " + std::to_string(stages) + " floors");

        // Counted before the tap, so that requests from connecting or from earlier cases do not
        // disturb the checks.
        const size_t before = server.Requests().size();
        if (c.free) {
            server.Reply("claim_event_tower", Json::object());
            sounds.clear();
            TapRow(c.row, "Free");
            h.Step();
            if (c.status == Status::FreeAccepted) {
                // Checked one step after the tap and before waiting for the answer, so it shows
                // that the mask goes up with the sending of the claim.
                EXPECT_TRUE(MaskShown());
                EXPECT_EQ(sounds, std::vector<std::string>{"NormalButtonClick"});
                UntilAnswered(before + 1);
                const auto request = server.Requests().back();
                EXPECT_EQ(request.name, "claim_event_tower");
                // The whole key list is compared, so an additional or missing parameter fails here
                // even if the two values checked below are right.
                EXPECT_EQ(Keys(request.parameters),
                          (std::vector<std::string>{"time", "player_id", "base_id", "reward_index"}));
                EXPECT_EQ(request.parameters["base_id"], "t1");
                EXPECT_EQ(request.parameters["reward_index"], 0);
            } else {
                // A few frames are allowed to pass so that a claim sent with a delay would still
                // be caught.
                h.StepFrames(3);
                EXPECT_EQ(server.Requests().size(), before) << "a chest that cannot be claimed sends nothing";
                EXPECT_FALSE(MaskShown());
            }
        }
        if (c.store) {
            EXPECT_EQ(TextOf(row->BubbleText->GetNode()), "Half price") << "the discount entry is a text key";
            EXPECT_EQ(TextOf(row->PriceText->GetNode()), "¥120") << "the store's price";
            sounds.clear();
            TapRow(c.row, "Store");
            h.Step();
            // The store sees the product id "sku1", while the package id "pk1" shows up in the
            // analytics record of the same purchase. Together they show that both ids left the
            // row.
            EXPECT_EQ(store->bought, std::vector<std::string>{"sku1"});
            EXPECT_EQ(PurchasedItemIds(), std::vector<std::string>{"pk1"}) << "the package id goes with the store item";
            // The analytics records and the store's list both grow with each purchase, so they are
            // emptied before the next case compares them with a single entry.
            DataLogManagerTestAccess::Reset();
            EXPECT_TRUE(sounds.empty()) << "the store button plays no click";
            store->bought.clear();
        }
        // Lowered by hand so that the next case starts without a mask and its MaskShown checks
        // speak of its own taps.
        ViewHelper::ShowCommonMask(false);
        ui->Manager().CloseUi(kList);
        h.StepFrames(2);
    }
}

TEST_F(EventTowerChestViewsTest, AClaimReplyBringsThePaidRowAndAConfirmationRedrawsItPastItsWindow) {
    // Chest 1 is reached but not collected, so its package is held and within its window and yet
    // has no row.
    Hold({{"0", 3}, {"1", 1}});
    OpenList();
    ASSERT_EQ(Rows(), (std::vector<std::string>{"free 0", "free 1", "free 2"}));

    // The claim of chest 1: the reply marks it collected and the claim notice rebuilds the list.
    server.Reply("claim_event_tower", Json::object());
    TapRow(1, "Free");
    h.Step();
    UntilAnswered(1);
    // The row changes its own state on the reply. The paid row is checked for only after the
    // notice below, which is what makes the list choose its rows again.
    EXPECT_EQ(Row(1)->ModelView().ChestStatusStatus, Status::FreeCollected) << "the row redraws on the reply";
    // The test raises the notice itself, naming the tower and the claimed chest. Index 1 is now
    // collected, so its paid row appears at position 2, right behind the free one.
    auto notice = std::make_shared<EventTowerRewardResponseData>();
    notice->EventTowerId = "t1";
    notice->RewardProgressIndex = 1;
    ModelViewRespondListener::ClaimEventTowerRewardEvent.Invoke(notice);
    h.StepFrames(2);
    ASSERT_EQ(Rows(), (std::vector<std::string>{"free 0", "free 1", "paid 1", "free 2"}));
    // This pointer is kept through the steps below, because the confirmation redraws the same row
    // in place. A list opened anew after the window's end would have no paid row at all.
    EventTowerChestItem* paid = Row(2);
    EXPECT_EQ(paid->ModelView().ChestStatusStatus, Status::PayAccepted);

    // The window ends; nothing changes until the server confirms a purchase.
    SetNow(Now + 100);
    // The window ends at Now + 100 and the end is exclusive, so the offer is over at this moment.
    // The row still reads PayAccepted, because the passing of time alone does not make it
    // recompute its state.
    h.StepFrames(2);
    EXPECT_EQ(paid->ModelView().ChestStatusStatus, Status::PayAccepted);
    ViewRespondListener::PlatformChargeSuccessEvent.Invoke();
    h.StepFrames(2);
    EXPECT_EQ(paid->ModelView().ChestStatusStatus, Status::PayOutOfDate);
    // An ended offer keeps its glow but loses the store button, so it can no longer be bought from
    // the row.
    EXPECT_TRUE(Shown(paid->Glow.Get()));
    EXPECT_FALSE(Shown(paid->StoreButton->GetNode()));
}

TEST_F(EventTowerChestViewsTest, AWindowNotYetOpenReadsNotOnOfferEvenWhenBoughtOut) {
    // Built while the window is open, recomputed when it lies ahead again (a clock set back).
    Hold({{"1", 3}}, Held{Now - 100, Now + 100, 0});
    OpenList();
    EventTowerChestItem* paid = Row(2);
    ASSERT_TRUE(paid);
    ASSERT_EQ(paid->ModelView().ChestStatusStatus, Status::PayCollected);
    // Now - 200 lies before the start at Now - 100 while the remaining count is still 0. Reading
    // UnAccepted rather than PayCollected therefore shows that the start of the window is judged
    // before the count.
    SetNow(Now - 200);
    // The confirmation serves here as the trigger for recomputing the state; setting the clock
    // alone would leave the row as it was.
    ViewRespondListener::PlatformChargeSuccessEvent.Invoke();
    h.StepFrames(2);
    EXPECT_EQ(paid->ModelView().ChestStatusStatus, Status::UnAccepted);
    // Before the window opens the store button stays visible but grey, whereas after the window's
    // end it is hidden.
    EXPECT_TRUE(Shown(paid->StoreButton->GetNode()));
    EXPECT_TRUE(Grey(2, "Store"));
}

TEST_F(EventTowerChestViewsTest, ThePackageButtonOpensTheOfferWhichBuysAndClosesOnTheConfirmation) {
    Hold({{"1", 3}});
    OpenList();
    // The tap on the paid row carries its package over to the offer, whose title, discount and
    // price checked below all come from "pk1" and its store item.
    TapRow(2, "Package");
    h.StepFrames(3);
    engine::Node* offer = Under(UiLayerEnum::Popup, kOffer);
    ASSERT_TRUE(Shown(offer));
    EXPECT_EQ(TextOf(offer->Find("Title")), "Big chest");
    EXPECT_EQ(TextOf(offer->Find("Discount")), "disc_key") << "shown unchanged";
    // The offer formats the currency and price of the store item's own record, JPY and 120, while
    // the list's store button shows the store's text "¥120".
    EXPECT_EQ(TextOf(offer->Find("Buy/Price")), "JPY120.00");
    auto* view = offer->GetComponent<FloorChestPopupView>();
    ASSERT_TRUE(view->ModelView().Yield);
    // The store item has three reward sets. The last, "i-extra", is left out, so "i-a" and "i-b"
    // remain; the list row checked next follows the same rule.
    EXPECT_EQ(view->ModelView().Yield->Items.size(), 2u) << "every reward set but the last";
    EXPECT_EQ(Row(2)->ModelView().Yield->Items.size(), 2u);

    h.Tap("UiCanvas/Popup/" + std::string(kOffer) + "/Buy");
    h.Step();
    EXPECT_EQ(store->bought, std::vector<std::string>{"sku1"});
    EXPECT_EQ(PurchasedItemIds(), std::vector<std::string>{""}) << "the offer buys without an item id";
    EXPECT_TRUE(MaskShown());
    EXPECT_TRUE(Shown(offer)) << "nothing changes before the confirmation";
    // The confirmation does two things at once: it takes down the mask raised by the purchase and
    // closes the offer.
    ViewRespondListener::PlatformChargeSuccessEvent.Invoke();
    h.StepFrames(2);
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(Shown(Under(UiLayerEnum::Popup, kOffer)));
}

TEST_F(EventTowerChestViewsTest, AnOfferWithoutAStoreItemBuysNothingAndAStoreItemOfOneSetShowsNoRewards) {
    // Opened with the tower alone: empty texts, and the buy button starts nothing.
    auto ips = std::make_shared<FloorChestPopupViewIps>();
    // Only the tower is named. The player does hold "pk1", so the test also shows that the offer
    // goes by its parameters and does not look for a held package.
    ips->EventTowerId = "t1";
    Hold({{"1", 3}});
    ui->Manager().ShowUi(kOffer, ips);
    h.StepFrames(5);
    engine::Node* offer = Under(UiLayerEnum::Popup, kOffer);
    EXPECT_EQ(TextOf(offer->Find("Buy/Price")), "");
    h.Tap("UiCanvas/Popup/" + std::string(kOffer) + "/Buy");
    h.Step();
    EXPECT_TRUE(store->bought.empty());
    // Since no purchase starts, the mask must stay down; no confirmation would arrive to lift it.
    EXPECT_FALSE(MaskShown());
    ui->Manager().CloseUi(kOffer);
    h.StepFrames(2);

    // A store item with a single reward set, and one with none at all.
    for (Json output : {Json::array({Reward("i-a", 1)}), Json::array()}) {
        SCOPED_TRACE(output.dump());
        // Leaving out the last set gives 1 - 1 = 0 sets in the first round, and in the second
        // there is no last set to leave out. Both must end in an empty yield object, not in a
        // missing one.
        Sku(output);
        // The parameters from the first part are used again, now with the package named, so the
        // offer has a store item to read the rewards from.
        ips->AchievementPackageId = "pk1";
        ui->Manager().ShowUi(kOffer, ips);
        h.StepFrames(5);
        auto* view = Under(UiLayerEnum::Popup, kOffer)->GetComponent<FloorChestPopupView>();
        ASSERT_TRUE(view->ModelView().Yield);
        EXPECT_TRUE(view->ModelView().Yield->Items.empty());
        ui->Manager().CloseUi(kOffer);
        h.StepFrames(2);
        OpenList();
        ASSERT_TRUE(Row(2));
        // The list has to be opened after the store item was replaced, because the row takes its
        // rewards from the item as it is then.
        EXPECT_TRUE(Row(2)->ModelView().Yield->Items.empty());
        ui->Manager().CloseUi(kList);
        h.StepFrames(2);
    }
}

TEST_F(EventTowerChestViewsTest, TheSampleListAndOfferShowTheirRowsRewardsAndPricesAndBuyThroughTheStore) {
    // Puts the sample templates in place of the small ones from SetUp. This has to come before a
    // screen is opened, and the node paths below follow the sample layout with its "Panel" level.
    for (const char* screen : {kList, kOffer}) PutSample(RegisteredViewPath(screen));
    listContent = "Panel/List/Content";
    // Chest 0 can be claimed and chest 1 is collected, so one list offers a free claim at position
    // 0 and a purchase at position 2.
    Hold({{"0", 1}, {"1", 3}});
    OpenList();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"free 0", "free 1", "paid 1", "free 2"}));
    EventTowerChestItem* first = Row(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextOf(first->NameText->GetNode()), "After 5 floors");
    engine::Node* rewards = first->RewardList->GetNode();
    EXPECT_EQ(rewards->Children().size(), 1u) << "one cell for the chest's one reward";
    EXPECT_TRUE(Shown(first->FreeButton->GetNode()));
    EXPECT_FALSE(Shown(first->StoreButton->GetNode()));

    // The paid row: the store's price on the store button, two reward cells, the purchase with the package id.
    EventTowerChestItem* paid = Row(2);
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(TextOf(paid->PriceText->GetNode()), "¥120");
    EXPECT_EQ(TextOf(paid->BubbleText->GetNode()), "Half price");
    // Two cells for three reward sets, since the last set is not shown.
    EXPECT_EQ(paid->RewardList->GetNode()->Children().size(), 2u);
    TapRow(2, "Store");
    h.Step();
    EXPECT_EQ(store->bought, std::vector<std::string>{"sku1"});
    EXPECT_EQ(PurchasedItemIds(), std::vector<std::string>{"pk1"});
    // Makes sure the mask is down before the claim, so that the MaskShown check after the next tap
    // tells of the claim alone.
    ViewHelper::ShowCommonMask(false);

    // The claim of the free chest, sent under the mask.
    const size_t before = server.Requests().size();
    TapRow(0, "Free");
    h.Step();
    EXPECT_TRUE(MaskShown());
    UntilAnswered(before + 1);
    EXPECT_EQ(server.Requests().back().name, "claim_event_tower");
    EXPECT_EQ(server.Requests().back().parameters["reward_index"], 0);
    ViewHelper::ShowCommonMask(false);

    // The package button opens the sample offer.
    TapRow(2, "Package");
    h.StepFrames(4);
    engine::Node* offer = Under(UiLayerEnum::Popup, kOffer);
    ASSERT_TRUE(Shown(offer));
    EXPECT_EQ(TextOf(offer->Find("Panel/Title")), "Big chest");
    EXPECT_EQ(TextOf(offer->Find("Panel/Discount/Text")), "disc_key");
    EXPECT_EQ(TextOf(offer->Find("Panel/Buy/Price")), "JPY120.00");
    // The offer shows as many reward cells as the paid row it was opened from, again without the
    // last set.
    EXPECT_EQ(offer->Find("Panel/Rewards")->Children().size(), 2u);
    h.Tap("UiCanvas/Popup/" + std::string(kOffer) + "/Panel/Buy");
    h.Step();
    // The store was not emptied after the purchase from the list, so that entry and the offer's
    // make two.
    EXPECT_EQ(store->bought, (std::vector<std::string>{"sku1", "sku1"}));
    // The confirmation closes the offer; the list beneath has to be closed by its own button
    // afterwards.
    ViewRespondListener::PlatformChargeSuccessEvent.Invoke();
    h.StepFrames(2);
    EXPECT_FALSE(Shown(Under(UiLayerEnum::Popup, kOffer)));
    h.Tap("UiCanvas/Popup/" + std::string(kList) + "/Panel/Close");
    h.StepFrames(2);
    EXPECT_FALSE(Shown(Under(UiLayerEnum::Popup, kList)));
}
