/*
 * Builds a small client world for exchange shop tests: registrations, hand-written UI templates,
 * design data, a controllable clock and a server that answers refreshes from a table of stocked
 * shops. A test adds its shop rows, calls Hold to load the data and create the player, fills the
 * server with Stock, then opens a shop and reads it back through the page and card helpers. Much
 * of the client's state is static, so TearDown has to undo what SetUp and the test left there.
 * Sent and Opened turn requests and opened screens into short text lines, and each call consumes
 * what it reports.
 */
#include "features/shop/exchange/tests/ExchangeShopViewFixture.h"

#include <chrono>

#include "features/shop/exchange/ContentAExchangeShopView.h"
#include "features/shop/exchange/ExchangeShopCommands.h"
#include "features/shop/exchange/ExchangeShopHudView.h"
#include "features/shop/exchange/ExchangeShopItemView.h"
#include "features/shop/exchange/ExchangeShopScreens.h"
#include "features/shop/exchange/ExchangeShopView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/GameDataLoader.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/ContentExchangeShopPara.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace exchange_view_test {

namespace {

// Refers to a node by its path below the template's root, whose own name is left out. A part after
// '#' picks a component on that node, as in "Buy#engine::Button"; without it the reference is to
// the node itself, as in "SoldOut".
Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Type(const std::string& type, Json fields = Json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}
// Positions and sizes are written, anchors are not, so a node that must stretch with its parent
// needs its rect written by hand. At the default width of 80, buttons at x -90 and 90 lie 180
// apart and do not overlap.
Json At(const std::string& name, Json components, Json children, std::pair<float, float> at,
        std::pair<float, float> size = {80, 60}) {
    return {{"name", name},
            {"rect", {{"anchoredPosition", {at.first, at.second}}, {"sizeDelta", {size.first, size.second}}}},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}
Json Plain(const std::string& name) { return At(name, Json::array(), Json::array(), {0, 0}); }
Json Label(const std::string& name) { return At(name, Json::array({Type("engine::Text")}), Json::array(), {0, 0}); }
Json Picture(const std::string& name) { return At(name, Json::array({Type("engine::Image")}), Json::array(), {0, 0}); }
Json Button(const std::string& name, std::pair<float, float> at) {
    return At(name, Json::array({Type("engine::Image"), Type("engine::Button")}), Json::array(), at);
}
Json Repeat(const std::string& name, std::pair<float, float> at) {
    return At(name,
              Json::array({Type("engine::Image"), Type("engine::Button"), Type("RepeatButton", {{"Interval", 0.5}})}),
              Json::array(), at);
}
Json Tip(const std::string& name, std::pair<float, float> at) {
    return At(name, Json::array({Type("engine::Image"), Type("FloatTarget")}), Json::array(), at);
}
// Wraps the root node in the template envelope and returns text, since the content store is filled
// with strings.
std::string TemplateOf(Json root) { return Json{{"format", "template/1"}, {"root", std::move(root)}}.dump(); }
Json Colour(float r, float g, float b) { return {{"r", r}, {"g", g}, {"b", b}, {"a", 1}}; }

}  // namespace

// A shop row with one schedule window and the page and card paths that PutTemplates fills. The
// name key is built from the id, so "s1" gets "name_s1", which SetUp's dictionary turns into
// "Bazaar". The entry prefab is empty, manual refreshes are 0 and there are no refresh prices; a
// test that needs any of these sets them on the returned row.
Json ShopRow(const std::string& id, bool limited, int32_t duration, int64_t start, int64_t end) {
    Json row = Json::parse(R"({"name": "n", "entry_prefab": "", "exchange_item": ["coin"],
        "popup_prefab": "Shop/Page", "item_prefab": "Shop/Card", "daily_refresh_prices": [],
        "connect_exchange_shop": [], "manual_refresh_times": 0, "shop_info": "ui_shop_info",
        "show_refresh_time": true})");
    row["id"] = id;
    row["display_name"] = "name_" + id;
    row["time_limited"] = limited ? 1 : 0;
    row["refresh_duration"] = duration;
    // The list is spelled out with Json::array because bare braces around a single object may
    // yield the object itself instead of a list with one element.
    row["schedule"] = Json::array({Json{{"view_time_start", start}, {"view_time_end", end}}});
    return row;
}

// The order matters: screens are registered before PutTemplates looks up a path, and the UI exists
// before screen templates are added to it. Design data is only added here, not loaded; that is
// left to Hold, so a test can still add rows of its own first.
void ExchangeShopViewFixture::SetUp() {
    RespondServerFixture::SetUp();
    RegisterFoundationComponentTypes();
    RegisterUiWidgetTypes();
    RegisterExchangeShopScreens();
    // Clearing first means the catalogue starts from the commands registered on the next line,
    // whatever ran before. The respond routes below are handled the same way.
    CommandCatalogue::Clear();
    RegisterExchangeShopCommands();
    RespondRoutes::Clear();
    RegisterPurchaseRespondRoutes();
    h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
    ui = std::make_unique<testsupport::UiFixture>(h);
    // The mask component goes on the CommonMask node that sits beside the Normal layer, so it is
    // reached through that layer's parent.
    ui->Manager().CommonMaskTemplate =
        ui->Layer(UiLayerEnum::Normal)->Parent()->Find("CommonMask")->AddComponent<CommonMask>();
    for (const char* screen : {"CommonDialogue", "ConfirmDialogT2", "BuildingConfirmCostGemView",
                               "CommonReceivePopupView", "EventView", "LuckyItemFloatView"})
        ui->AddScreenTemplate(screen);
    PutTemplates();
    // Short texts keep expected strings readable and show which argument landed in which place.
    // With 2 for {0}, "{0} refreshes left" gives "2 refreshes left".
    for (const auto& [key, text] :
         std::vector<std::pair<const char*, const char*>>{{"exchange_shop_confirm_info", "{0} {1} for {2} {3}"},
                                                          {"ui_exchange_currency_short", "short of {0}"},
                                                          {"Not Enough Times", "no times left"},
                                                          {"how_much_refresh_left_today", "{0} refreshes left"},
                                                          {"cannot_refresh_today", "no refresh today"},
                                                          {"error_popup_title", "Oops"},
                                                          {"ui_claim", "OK"},
                                                          {"ui_confirm", "Yes"},
                                                          {"ui_cancel", "No"},
                                                          {"name_coin", "Coin"},
                                                          {"name_s1", "Bazaar"},
                                                          {"shop_g1", "Potions"},
                                                          {"shop_g3", "Hero pack"}})
        I18N::Dictionary()[key] = text;
    // The callback captures this fixture, so the subscription is kept in tips_ and dropped in
    // TearDown before the fixture goes away.
    tips_ =
        CommonNoticeTip::ShowNoticeTipAction.Subscribe([this](const std::string& text, bool) { tips.push_back(text); });
    // The clock belongs to the harness, so the shared pointer gets a deleter that does nothing;
    // the default one would delete an object it does not own. TearDown takes the pointer out
    // again.
    Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
    Foundation::Utility::SetLocalServerDeltaTime(0);
    // The stock is looked up when the request arrives, so a test may call Stock at any time before
    // it. A shop that was never stocked is answered with a status and no shop data.
    server.Reply("refresh_exchange_shop", [this](const testsupport::GameServer::Request& request) {
        const std::string shop = request.parameters.value("shop_id", "");
        const auto it = stock.find(shop);
        if (it == stock.end()) return Json{{"status", 130}};
        // The raised count is stored, not just sent, so it carries over to later answers: a shop
        // stocked with 1 refresh answers 2 after one refresh by the player and 3 after the next.
        // Refreshes with by_self false leave it alone, and the goods stay the same in both cases.
        if (request.parameters.value("by_self", false))
            it->second["refresh_times"] = it->second.value("refresh_times", 0) + 1;
        return Json{{"shop_data", it->second}};
    });
    // Price and output arrive as JSON text, which keeps the nested lists in the shape the table
    // uses. The display name key is "shop_" plus the id, so g1 reads "Potions"; g2 has no text in
    // the dictionary above.
    const auto goods = [this](const char* id, const char* price, const char* output) {
        data.Add("ShopItem", Json{{"id", id},
                                  {"name", id},
                                  {"display_name", std::string("shop_") + id},
                                  {"icon", "Icons/goods"},
                                  {"type", 1},
                                  {"desc", ""},
                                  {"order", 1},
                                  {"is_exchange_item", true},
                                  {"input", Json::parse(price)},
                                  {"output", Json::parse(output)},
                                  {"discount_display", ""}});
    };
    goods("g1", R"([["c", ["i-coin", 2]]])", R"([[0, 0, ["u", ["i-potion", 10]]]])");  // 10 potions for 2 coins
    goods("g2", R"([["c", ["p-food", 3]]])", R"([[0, 0, ["u", ["i-potion", 1]]]])");   // a potion for 3 food
    goods("g3", R"([["c", ["i-coin", 1]]])", R"([[0, 0, ["h", ["h5", 1]]]])");         // a goods list
    // The sprite is put under the same path that the row names as its icon, so the two must change
    // together.
    for (const char* item : {"coin", "potion"}) {
        Json row = testsupport::ItemRow(item);
        row["icon_path"] = std::string("Icons/") + item;
        row["display_name"] = std::string("name_") + item;
        row["description"] = std::string("desc_") + item;
        data.Add("Item", row);
        h.Content().Put(std::string("Icons/") + item, "sprite");
    }
    h.Content().Put("Icons/goods", "sprite");
    h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
    data.AddHeroBasics();
    // This is the hero that g3 gives out, and its row is added after the hero basics.
    data.Add("Hero", testsupport::PlayerDesignData::HeroRow("h5", 3, "0"));
    // Time starts 100 seconds after kWindowStart, so a shop whose window begins there has already
    // begun. A test can move on from here with SetNow or Pass.
    SetNow(kWindowStart + 100);
}

// Runs roughly from the outside in: the tip subscription and the UI go first, then the static
// state they used, and the base fixture last, since the harness and server have to outlive all the
// steps before it.
void ExchangeShopViewFixture::TearDown() {
    tips_.Reset();
    ui.reset();
    // This frame runs after the UI is gone but before the statics are reset, so anything the
    // harness still does in it finds them in place.
    h.StepFrames(1);
    ExchangeShopView::ResetStaticFields();
    ExchangeShopEntryView::ResetStaticFields();
    TutorialManager::IsGuiding = false;
    RespondRoutes::Clear();
    ViewRespondListener::ResetStaticFields();
    CommandCatalogue::Clear();
    MainThreadDelegateAction::ResetStaticFields();
    UserDataUpdateManager::UserDataInstance.reset();
    UserDataUpdateManager::Time = 0;
    Foundation::Utility::ResetStaticFields();
    // The installed pointer does not keep the harness clock alive, so it has to be gone before the
    // harness is.
    Foundation::Utility::SetClock(nullptr);
    AssetBundleManager::ResetStaticFields();
    I18N::ResetStaticFields();
    RespondServerFixture::TearDown();
}

// The references in each component name nodes of the same template by path, so renaming or moving
// a node means changing its references too. The node names also matter outside: CardPath and the
// tap paths are built from them.
void ExchangeShopViewFixture::PutTemplates() {
    // The goods card: the chooser's buttons carry the hold-to-repeat buttons on their own nodes.
    const Json card =
        At("Card",
           Json::array({Type("engine::Image"),
                        Type("ExchangeShopItemView", {{"NameText", Ref("Name#engine::Text")},
                                                      {"ItemImage", Ref("Icon#engine::Image")},
                                                      {"BuyButton", Ref("Buy#engine::Button")},
                                                      {"PriceText", Ref("Price#engine::Text")},
                                                      {"UseGoodsIcon", Ref("Currency#engine::Image")},
                                                      {"CanShopTimes", Ref("Left#engine::Text")},
                                                      {"CanGetNum", Ref("Get#engine::Text")},
                                                      {"DesFloatTarget", Ref("Detail#FloatTarget")},
                                                      {"HaveGetAll", Ref("SoldOut")},
                                                      {"ReduceBtn", Ref("Chooser/Reduce#engine::Button")},
                                                      {"AddBtn", Ref("Chooser/Add#engine::Button")},
                                                      {"ReduceRepBtn", Ref("Chooser/Reduce#RepeatButton")},
                                                      {"AddRepBtn", Ref("Chooser/Add#RepeatButton")},
                                                      {"ChangeNumText", Ref("Chooser/Num#engine::Text")},
                                                      {"DiscountDescText", Ref("Discount/Text#engine::Text")},
                                                      {"DiscountTip", Ref("Discount")},
                                                      {"SelectAmountContent", Ref("Chooser")}})}),
           Json::array({Label("Name"), Picture("Icon"), Label("Price"), Picture("Currency"), Label("Left"),
                        Label("Get"), Tip("Detail", {0, 100}), Plain("SoldOut"),
                        At("Discount", Json::array(), Json::array({Label("Text")}), {0, 0}),
                        At("Chooser", Json::array(),
                           Json::array({Repeat("Reduce", {-90, 0}), Repeat("Add", {90, 0}), Label("Num")}), {0, -40},
                           {260, 60}),
                        Button("Buy", {0, -140})}),
           {0, 0}, {260, 400});
    h.Content().Put("Shop/Card", TemplateOf(card));

    // The references start with "OwnItem/" although the component sits on OwnItem itself, because
    // paths run from the page's root and not from the node that holds the component.
    Json own =
        At("OwnItem",
           Json::array({Type("OwnShowItemView", {{"UseItemImage", Ref("OwnItem/Icon#engine::Image")},
                                                 {"UseItemOwnNum", Ref("OwnItem/Num#engine::Text")},
                                                 {"FloatTarget", Ref("OwnItem/Icon#FloatTarget")}})}),
           Json::array({At("Icon", Json::array({Type("engine::Image"), Type("FloatTarget")}), Json::array(), {-60, 0}),
                        At("Num", Json::array({Type("engine::Text")}), Json::array(), {60, 0})}),
           {0, 0});
    // This node is the pattern for the owned-item displays, which appear under "Own", so it starts
    // hidden. The flag must be set before the page is built below, because the page takes a copy
    // of this value.
    own["active"] = false;
    // The two tab lists are matched by position: the first red point belongs to the first tab
    // button. Items is 1000 wide with a spacing of 20, so three cards of 260 fit (780 + 40 = 820),
    // while four would need 1040 + 60 = 1100.
    const Json page = At(
        "ExchangeShopPage",
        Json::array({Type("ExchangeShopView",
                          {{"ExchangeShopDisplayName", Ref("Name#engine::Text")},
                           {"ItemContent", Ref("Items")},
                           {"WaitNode", Ref("Wait")},
                           {"ShowTimeText", Ref("CountDown/Time#ShowTimeText")},
                           {"CloseButton", Ref("Close#engine::Button")},
                           {"OwnShowItemView", Ref("OwnItem#OwnShowItemView")},
                           {"OwnShowItemContent", Ref("Own")},
                           {"ScheduleTaskButton", Ref("Event#engine::Button")},
                           {"RefreshTaskButton", Ref("Refresh#engine::Button")},
                           {"TabSelectButton", Json::array({Ref("Tab1#engine::Button"), Ref("Tab2#engine::Button")})},
                           {"RedPointTip", Json::array({Ref("Tab1/Red"), Ref("Tab2/Red")})},
                           {"RefreshTextTip", Ref("RefreshText#engine::Text")},
                           {"CountDownContent", Ref("CountDown")},
                           {"AdInfoContent", Ref("Ad")},
                           {"RefreshTimes", Ref("Info#FloatTarget")},
                           {"NormalColor", Colour(0.5f, 0.5f, 0.5f)},
                           {"SelectColor", Colour(1, 1, 1)}})}),
        Json::array({At("Name", Json::array({Type("engine::Text")}), Json::array(), {0, 800}),
                     At("Items", Json::array({Type("engine::HorizontalLayoutGroup", {{"spacing", 20}})}), Json::array(),
                        {0, 0}, {1000, 400}),
                     Plain("Wait"),
                     At("CountDown", Json::array(),
                        Json::array({At("Time", Json::array({Type("engine::Text"), Type("ShowTimeText")}),
                                        Json::array(), {0, 0})}),
                        {0, 500}),
                     Button("Close", {450, 850}), own, At("Own", Json::array(), Json::array(), {0, 300}),
                     Button("Event", {-450, 850}), Button("Refresh", {-450, -800}),
                     At("Tab1", Json::array({Type("engine::Image"), Type("engine::Button")}),
                        Json::array({Plain("Red")}), {-200, 700}),
                     At("Tab2", Json::array({Type("engine::Image"), Type("engine::Button")}),
                        Json::array({Plain("Red")}), {200, 700}),
                     At("RefreshText", Json::array({Type("engine::Text")}), Json::array(), {300, -800}), Plain("Ad"),
                     Tip("Info", {0, -700})}),
        {0, 0}, {1080, 1920});
    h.Content().Put("Shop/Page", TemplateOf(page));

    // Written without At because it needs anchors: from 0,0 to 1,1 with a zero size delta, the
    // screen and its Content fill their parents at any canvas size.
    Json root = {
        {"name", "ContentAExchangeShopView"},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
        {"components", Json::array({Type("ContentAExchangeShopView", {{"Content", Ref("Content")}})})},
        {"children",
         Json::array({Json{{"name", "Content"},
                           {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}}})}};
    // Find is dereferenced directly, so the screen has to be registered before this runs.
    h.Content().Put(std::string(ScreenRegistry::Find(ContentAExchangeShopView::Name)->path),
                    TemplateOf(std::move(root)));

    const Json entry =
        At("Entry",
           Json::array(
               {Type("engine::Image"), Type("ExchangeShopEntryView", {{"ShowTimeText", Ref("Time#ShowTimeText")},
                                                                      {"EnterButton", Ref("Enter#engine::Button")}})}),
           Json::array({At("Time", Json::array({Type("engine::Text"), Type("ShowTimeText")}), Json::array(), {0, 0}),
                        Button("Enter", {0, -60})}),
           {0, 0});
    h.Content().Put("Hud/ExchangeEntry", TemplateOf(entry));
}

// Loads the design data, then makes a level 10 player with the given members laid over the
// defaults. Only top-level members are merged: {"level": 3} replaces the level, and a nested
// object replaces the whole member of that name. The fixture and the client's global instance
// share one object, so changes made by a reply show up through user. Rows added after this call
// need another load, and the returned reference is good until the next Hold replaces the player.
UserData& ExchangeShopViewFixture::Hold(const Json& members) {
    data.Load();
    Json player{{"id", "p1"}, {"update_time", UserDataUpdateManager::Time}, {"level", 10}};
    player.update(members);
    user = UserData::GetUserDataFromJson(player.dump());
    UserDataUpdateManager::UserDataInstance = user;
    return *user;
}

// Moves the two time sources together, the user data time in seconds and the engine clock in
// milliseconds; 100 becomes 100000 on the clock. Setting just one of them would let the code under
// test see two different times.
void ExchangeShopViewFixture::SetNow(int64_t now) {
    UserDataUpdateManager::Time = now;
    h.Clock().SetUnixMillis(now * 1000);
}

// Goes second by second with a frame after each, so countdowns get to run at every value on the
// way: Pass(3) from 100 stops at 101, 102 and 103. Zero or a negative number does nothing.
void ExchangeShopViewFixture::Pass(int64_t seconds) {
    for (int64_t i = 0; i < seconds; ++i) {
        SetNow(UserDataUpdateManager::Time + 1);
        h.StepFrames(1);
    }
}

void ExchangeShopViewFixture::Settle() {
    using namespace std::chrono_literals;
    // The frames before the wait let queued work send its requests; otherwise the pending count
    // could be zero too early. The frames after it let the replies reach the views.
    h.StepFrames(2);
    // The wait is for real network work, so it has a limit of ten seconds. On a timeout the
    // assertion marks the test as failed and leaves Settle, but the calling function carries on.
    ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
    h.StepFrames(3);
}

// Splits each slot into the two maps of the shop data: {1, {"g1", 5}} becomes "1": 5 in shop_items
// and "1": "g1" in order_ids. It replaces whatever the shop held before, including its refresh
// count. An open page learns of it from the server's next answer, not from this call.
void ExchangeShopViewFixture::Stock(const std::string& shopId,
                                    const std::map<int32_t, std::pair<std::string, int32_t>>& slots,
                                    int32_t refreshTimes) {
    Json items = Json::object(), order = Json::object();
    for (const auto& [slot, goods] : slots) {
        items[std::to_string(slot)] = goods.second;
        order[std::to_string(slot)] = goods.first;
    }
    stock[shopId] = Json{{"id", shopId},        {"cycle_refresh_time", 0}, {"shop_items", items},
                         {"is_refresh", false}, {"order_ids", order},      {"refresh_times", refreshTimes}};
}

// Returns null when the screen or its page did not come up, so callers should check before using
// it.
ExchangeShopView* ExchangeShopViewFixture::OpenShop(const std::string& shopId) {
    ui->Manager().ShowUi(ContentAExchangeShopView::Name,
                         std::shared_ptr<UiViewParam>(std::make_shared<ContentExchangeShopPara>(shopId)));
    h.StepFrames(4);
    Settle();
    return Page();
}

// A node that exists but is inactive counts as no screen, so a closed shop that is still kept in
// its layer gives null.
ContentAExchangeShopView* ExchangeShopViewFixture::Screen() {
    engine::Node* node = UiLayer::GetUiNode(ContentAExchangeShopView::Name);
    return node && node->ActiveInHierarchy() ? node->GetComponent<ContentAExchangeShopView>() : nullptr;
}

ExchangeShopView* ExchangeShopViewFixture::Page() {
    ContentAExchangeShopView* screen = Screen();
    engine::Node* page = screen ? screen->Page() : nullptr;
    return page ? page->GetComponent<ExchangeShopView>() : nullptr;
}

// Returns an empty list when no page is open. New card nodes do not carry the slot names yet, so
// call this again after the cards are rebuilt and before using CardPath.
std::vector<ExchangeShopItemView*> ExchangeShopViewFixture::Cards() {
    ExchangeShopView* page = Page();
    if (!page) return {};
    std::vector<ExchangeShopItemView*> cards = page->Cards();
    // The name follows the slot in the card's id and not its place in the list, so a path still
    // finds the right card when the order or the set of slots changes.
    for (ExchangeShopItemView* card : cards)
        card->GetNode()->SetName("Card" + std::to_string(card->ModelView().Id().Index));
    return cards;
}

// Only builds text and does not check that the node exists. Slot 1 with "Buy" gives kPage +
// "/Items/Card1/Buy", and an empty child gives the card itself.
std::string ExchangeShopViewFixture::CardPath(int32_t slot, const std::string& child) const {
    return std::string(kPage) + "/Items/Card" + std::to_string(slot) + (child.empty() ? "" : "/" + child);
}

// The seen counter stays in the fixture, so each request is reported once, in the order the server
// recorded it. The parameters are copied before time and player_id are erased, which leaves the
// server's own record whole and keeps these two out of the expected strings.
Names ExchangeShopViewFixture::Sent() {
    Names names;
    const auto& requests = server.Requests();
    for (; seen < requests.size(); ++seen) {
        Json parameters = requests[seen].parameters;
        parameters.erase("time");
        parameters.erase("player_id");
        names.push_back(requests[seen].name + " " + parameters.dump());
    }
    return names;
}

// Takes the whole lifecycle record and keeps only the SetData calls; the other entries are gone as
// well, so a test that needs them must read the record first. Screens with dialogue parameters get
// their texts added, others give just the name, such as "CommonReceivePopupView".
Names ExchangeShopViewFixture::Opened() {
    Names opened;
    for (const std::string& call : testsupport::LifecycleRecorder::Take()) {
        const size_t colon = call.find(":SetData");
        if (colon == std::string::npos) continue;
        const std::string screen = call.substr(0, colon);
        std::string line = screen;
        // A dialogue with two buttons reads like "ConfirmDialogT2 Title|Contents|Yes|No". With no
        // second button the last bar and its text are left out, so the two kinds can be told
        // apart.
        if (auto dialogue = Param<CommonDialogueViewParam>(screen))
            line += " " + dialogue->Title + "|" + dialogue->Contents + "|" + dialogue->Button0Contents +
                    (dialogue->Button1Contents ? "|" + *dialogue->Button1Contents : std::string());
        opened.push_back(line);
    }
    return opened;
}

}  // namespace exchange_view_test
