// The one-time package screens on the engine harness against the loopback game server and the native store
// stand-in: the pop-up opened from its HUD entry or forced by the queue (and the queue's skips), its content
// templates (a plain one, one without its optional labels, a share one and a tabbed one, all built in code), the
// price buttons, the sequence lock, the product purchase after consent or its refusal, the gem deals with and
// without the confirmation, the redraw and the sell-out, the tab buttons, the HUD entry and the share pop-up.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/hud/HudDropList.h"
#include "features/hud/PackageHudView.h"
#include "features/shop/ShopCommands.h"
#include "features/shop/billing/ChargeManager.h"
#include "features/shop/package/OneTimePackageCommands.h"
#include "features/shop/package/OneTimePackagePopInfo.h"
#include "features/shop/package/OneTimePackagePopupItem.h"
#include "features/shop/package/OneTimePackagePopupView.h"
#include "features/shop/package/OneTimePackageRegistration.h"
#include "features/shop/package/PackageHudButton.h"
#include "features/shop/tests/ShopTemplateNodes.h"
#include "features/shop/tests/StoreScreenFixture.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/rules/Yield.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiManager.h"
#include "ui/params/SharePackRewardIps.h"
#include "ui/widgets/ShowTimeText.h"

namespace otp_screens_test {
namespace {

using respond_test::Json;
using testsupport::PlayerDesignData;
using Names = std::vector<std::string>;
using namespace std::chrono_literals;
using namespace shop_templates;

// The clock the fixture starts with. Starts and ends are written as offsets from it: a package of
// 3600 s opened at kNow - 100 has 3500 s left.
constexpr int64_t kNow = 1767225600;
// The node path of the open pop-up. Taps append "/Content (Copy)/..." because the content is
// instantiated beneath it as a copy of its template.
constexpr const char* kFrame = "UiCanvas/Popup/OneTimePackagePopupView";

// A price block at path: the product part and the gem part, each with its price label and button.
Json CostBlock(const std::string& path, std::pair<float, float> at) {
    // The references are resolved from the content's root, not from this block, so path must be
    // the full way to the place where the caller attaches the node, ending in "/Cost". A "#Type"
    // suffix picks a component, without it the node itself is meant. Both Buy buttons share one
    // position, so a tap there reaches whichever part is shown.
    return At(
        "Cost",
        Json::array({Type("OtpCostButton", {{"SkuContent", Ref(path + "/Sku")},
                                            {"SkuPriceText", Ref(path + "/Sku/Price#engine::Text")},
                                            {"SkuCostButton", Ref(path + "/Sku/Buy#engine::Button")},
                                            {"GemContent", Ref(path + "/Gem")},
                                            {"GemPriceText", Ref(path + "/Gem/Price#engine::Text")},
                                            {"GemCostButton", Ref(path + "/Gem/Buy#engine::Button")}})}),
        Json::array({At("Sku", Json::array({Type("engine::Image")}), Json::array({Label("Price"), Button("Buy", at)})),
                     At("Gem", Json::array({Type("engine::Image")}),
                        Json::array({Label("Gem"), Label("Price"), Button("Buy", at)}))}));
}

Json Slot(const std::string& name) {
    // The cell template named here is stored in SetUp. The slot starts without children, so the
    // cells a test counts were created by the code under test.
    return At(name, Json::array({Type("PackageListContentTemplate", {{"TemplatePath", "Otp/Cell"}})}));
}

// Product blocks under parent (path from the content's root), with two reward slots each; optional labels only
// when full.
Json SkuBlocks(const std::string& parent, size_t count, bool full, float y, Json& nodes) {
    // Fills two lists in step: the returned field values, which only hold references, and the
    // nodes those references point to, appended to the caller's list. With the parent "Tab0/" the
    // first block's path is "Tab0/Sku0", and the caller then has to hang the nodes under a node
    // named Tab0.
    Json blocks = Json::array();
    for (size_t k = 0; k < count; ++k) {
        const std::string name = "Sku" + std::to_string(k), path = parent + name;
        Json block{{"OtpCostButton", Ref(path + "/Cost#OtpCostButton")},
                   {"PurchaseLimitsText", Ref(path + "/Limit#engine::Text")},
                   {"Contents", Json::array({Ref(path + "/R0#PackageListContentTemplate"),
                                             Ref(path + "/R1#PackageListContentTemplate")})}};
        // Blocks stand 200 apart, at -300, -100 and so on, so the Buy buttons do not cover each
        // other and a tap reaches exactly one.
        Json children = Json::array({CostBlock(path + "/Cost", {-300.0f + 200.0f * static_cast<float>(k), y}),
                                     Label("Limit"), Slot("R0"), Slot("R1")});
        // Without full the two keys are missing altogether, which leaves the item's references
        // unset, just as in a template that was built without these labels.
        if (full) {
            block["LockPanel"] = Ref(path + "/Lock");
            block["AdvertiseInfoText"] = Ref(path + "/Ad#engine::Text");
            children.push_back(At("Lock", Json::array()));
            children.push_back(Label("Ad"));
        }
        blocks.push_back(block);
        nodes.push_back(At(name, Json::array(), children));
    }
    return blocks;
}

Json GemBlocks(size_t count, Json& nodes) {
    // Works like SkuBlocks but sits at the content's root, so the block name alone is the path.
    // Its buttons lie lower, at -300 and -380, clear of the product row at 0.
    Json blocks = Json::array();
    for (size_t k = 0; k < count; ++k) {
        const std::string name = "Gem" + std::to_string(k);
        blocks.push_back(Json{{"OtpCostButton", Ref(name + "/Cost#OtpCostButton")},
                              {"GuarateeButton", Ref(name + "/Info#engine::Button")},
                              {"PurchaseLimitsText", Ref(name + "/Limit#engine::Text")},
                              {"Content", Ref(name + "/Content#UiYield")}});
        nodes.push_back(At(name, Json::array(),
                           Json::array({CostBlock(name + "/Cost", {-300.0f + 200.0f * static_cast<float>(k), -300}),
                                        Button("Info", {-300.0f + 200.0f * static_cast<float>(k), -380}),
                                        Label("Limit"), At("Content", Json::array({Type("UiYield")}))})));
    }
    return blocks;
}

// A plain or share content of two products and two gem deals; bare leaves out every optional label.
std::string Content(bool full, bool share) {
    Json nodes = Json::array({Button("Shut", {400, 400})});
    // Both builders append to nodes while the fields are being initialised. Brace lists are
    // evaluated from left to right, so the product nodes come before the gem nodes.
    Json fields{{"CloseButtons", Json::array({Ref("Shut#engine::Button")})},
                {"SkuArray", SkuBlocks("", 2, full, 0, nodes)},
                {"GemDealArray", GemBlocks(2, nodes)}};
    if (full) {
        for (const char* label : {"Title", "Promo", "Discount"}) nodes.push_back(Label(label));
        nodes.push_back(Timer("Time"));
        fields["TitleText"] = Ref("Title#engine::Text");
        fields["PromoText"] = Ref("Promo#engine::Text");
        fields["DiscountText"] = Ref("Discount#engine::Text");
        fields["ShowTimeText"] = Ref("Time#ShowTimeText");
    }
    // The slot is added on top of the normal blocks and independently of full, so a share package
    // still shows its products.
    if (share) {
        nodes.push_back(Slot("Share"));
        fields["AllianceShareUiYieldContent"] = Ref("Share#PackageListContentTemplate");
    }
    return TemplateOf(At("Content", Json::array({Type("OneTimePackagePopupItem", fields)}), nodes));
}

// A tabbed content: per tab a button with its state nodes, a countdown and one product block.
std::string Tabs(size_t count) {
    // Three kinds of countdown occur here: "Time" for the pop-up, "Left" inside each tab's content
    // and "Wait" on each tab button.
    Json nodes = Json::array({Button("Shut", {400, 400}), Timer("Time")});
    Json settings = Json::array();
    for (size_t i = 0; i < count; ++i) {
        const std::string tab = "Tab" + std::to_string(i), button = "Button" + std::to_string(i);
        Json buttonFields{{"Button", Ref(button + "#engine::Button")},
                          {"ShowTimeText", Ref(button + "/Wait#ShowTimeText")}};
        Json buttonNodes = Json::array({Timer("Wait")});
        // Each state's field has the same name as its node, so one loop can create the node and
        // the reference to it together.
        for (const char* state : {"Locked", "Unlocked", "Expired", "SoldOut", "ChoiceMarkLocked", "ChoiceMarkUnlocked",
                                  "ChoiceMarkExpired", "ChoiceMarkSoldOut", "FreeTipLocked", "FreeTipUnlocked"}) {
            buttonFields[state] = Ref(button + "/" + state);
            buttonNodes.push_back(At(state, Json::array()));
        }
        nodes.push_back(
            At(button,
               Json::array({Type("engine::Image"), Type("engine::Button"), Type("TabPackageButton", buttonFields)}),
               buttonNodes, {-300.0f + 200.0f * static_cast<float>(i), 300}, {80, 60}));
        Json blockNodes = Json::array();
        // This call fills blockNodes, so it has to run before the tab node below takes its copy.
        // The parent carries the tab's name because the references start at the content's root and
        // not at the tab.
        Json blocks = SkuBlocks(tab + "/", 1, false, -100, blockNodes);
        nodes.push_back(At(tab, Json::array(), [&] {
            Json children = blockNodes;
            children.push_back(Timer("Left"));
            return children;
        }()));
        // Ties the tab's content, its button and its blocks together under one index. That index
        // is what TabIndex and TabPackageTimeOver work with.
        settings.push_back(Json{{"TabContent", Ref(tab)},
                                {"TabPackageButton", Ref(button + "#TabPackageButton")},
                                {"ShowTimeText", Ref(tab + "/Left#ShowTimeText")},
                                {"SkuArray", blocks},
                                {"GemDealArray", Json::array()}});
    }
    Json fields{{"CloseButtons", Json::array({Ref("Shut#engine::Button")})},
                {"ShowTimeText", Ref("Time#ShowTimeText")},
                {"TabPackageSetting", settings}};
    return TemplateOf(At("Content", Json::array({Type("OneTimePackagePopupItem", fields)}), nodes));
}

// A HUD entry whose root is named after its package.
std::string Entry(const std::string& id) {
    // The package id becomes the node name, which is why the HUD test can tap "List/ranged
    // (Copy)".
    return TemplateOf(At(id,
                         Json::array({Type("engine::Image"), Type("engine::Button"),
                                      Type("PackageHudButton", {{"Button", Ref("#engine::Button")},
                                                                {"ShowTimeText", Ref("Time#ShowTimeText")},
                                                                {"FreePanel", Ref("Free")}}),
                                      Type("engine::LayoutElement", {{"preferredHeight", 80}})}),
                         Json::array({Timer("Time"), At("Free", Json::array())}), {0, 0}, {80, 80}));
}

Json Skus(const std::vector<std::pair<std::string, int32_t>>& skus) {
    Json sets = Json::array();
    for (const auto& [sku, stock] : skus) sets.push_back(Json{{"sku", sku}, {"stock", stock}});
    return sets;
}

// Builds the screens from code-made templates and design rows for five packages: a plain one in
// sequence, one without labels, a share one, one with player requirements and one with tabs. A
// test holds a package with Hold, opens it with Open, taps by path and then calls Settle before it
// looks at requests, tips or nodes.
class OneTimePackageScreensTest : public shop_test::StoreScreenFixture {
protected:
    OneTimePackageScreensTest() : StoreScreenFixture(kNow) {}

    void RegisterTypes() override {
        HudDropList::RegisterType();
        PackageHudView::RegisterType();
        RegisterShopCommands();
        RegisterOneTimePackageCommands();
        // SetUp looks up the two pop-ups' paths in the ScreenRegistry, so they have to be
        // registered before that point.
        RegisterOneTimePackageScreens();
    }
    void ResetTypes() override {
        // Covers the static click flag, which a tap on a HUD entry or a test itself can leave set
        // and which decides the entrance sent with a purchase.
        OneTimePackagePopupItem::ResetStaticFields();
        OtpChargeCheckCommand::ResetStaticFields();
        GdsManager::IdOneTimePackageDictionary.clear();
        GdsManager::IdOneTimePackageUiDictionary.clear();
        // Drops the tip listener, which captures the fixture.
        CommonNoticeTip::ShowNoticeTipAction.Clear();
    }
    void SetUp() override {
        // The base comes first: it provides the ui and the harness content that the lines below
        // add to.
        StoreScreenFixture::SetUp();
        ui->AddScreenTemplate("CommonReceivePopupView");
        // The tests compare these texts on screen, so each string is distinct. "error_9" is the
        // one shown when the server refuses with status 9.
        I18N::Dictionary()["gemdeal_sold_out"] = "Sold out";
        I18N::Dictionary()["pack_is_in_sequence"] = "Buy in order";
        I18N::Dictionary()["name_otp"] = "Big pack";
        I18N::Dictionary()["free_key"] = "Free!";
        I18N::Dictionary()["error_9"] = "Refused";
        data.Add("GemDeal", PlayerDesignData::GemDealRow("gd", 100, 2));
        // The price list is emptied for a free deal. Both deals can be bought twice here, unlike
        // in the command tests, so one test can see a redraw after the first purchase and the
        // sell-out after the second.
        Json free = PlayerDesignData::GemDealRow("free", 100, 2);
        free["price"] = Json::array();
        data.Add("GemDeal", free);
        data.Load();
        // Product "a" has three reward groups, "b" one, "c" is free.
        const Json food = Json::parse(R"([["r", 0, ["u", ["p-food", 5]]]])");
        // Three reward groups against the template's two slots show that a slot takes one group
        // and the remainder is left out.
        GdsManager::IdSkuDictionary.insert_or_assign(
            "a",
            std::make_shared<GdsSku>(Json{{"id", "a"}, {"name", "a"}, {"price", 3}, {"output", {food, food, food}}}));
        GdsManager::IdSkuDictionary.insert_or_assign(
            "b", std::make_shared<GdsSku>(Json{{"id", "b"}, {"name", "b"}, {"price", 5}, {"output", {food}}}));
        // Has no price, only the free claim and the key of the label shown instead, so it needs no
        // store report to be offered.
        GdsManager::IdSkuDictionary.insert_or_assign(
            "c", std::make_shared<GdsSku>(Json{
                     {"id", "c"}, {"name", "c"}, {"output", {food}}, {"free_claim", 1}, {"free_key", "free_key"}}));
        // The sequence rule and the two pop-ups allowed are what the lock test and the queue test
        // rely on.
        Package("otp", "Otp/Plain", [](Json& row) {
            row["display_name"] = "name_otp";
            row["is_in_sequence"] = true;
            row["popup_times"] = 2;
            row["sku_sets"] = Skus({{"a", 1}, {"b", 1}});
            row["gem_deal_sets"] = Json::array({"gd", "free"});
        });
        Package("bare", "Otp/Bare", [](Json& row) { row["sku_sets"] = Skus({{"a", 1}}); });
        Package("share", "Otp/Share", [](Json& row) {
            row["alliance_share"] = 1;
            row["alliance_gift"] = Json::parse(R"([["r", 0, ["u", ["p-iron", 7]]], ["r", 0, ["u", ["p-food", 3]]]])");
            row["sku_sets"] = Skus({{"b", 1}});
        });
        // The requirement is on food: the player with 0 is turned away, the one with 2000 in the
        // HUD test gets an entry.
        Package("ranged", "Otp/Plain", [](Json& row) {
            row["player_requirements"] = Json::parse(R"([["b", ["p-food", 1000, -1]]])");
            row["sku_sets"] = Skus({{"b", 1}});
        });
        // The first tab runs from 0 to 100 s after the start, the second from 200 to 300 s. The
        // 100 s between them are the gap in which no tab is on sale.
        Package("tabs", "Otp/Tabs", [](Json& row) {
            row["duration"] = 0;
            row["scheduled_sku_sets"] = Json::array({Json{{"start_countdown", 0},
                                                          {"duration", 100},
                                                          {"sku_sets", Skus({{"c", 1}})},
                                                          {"gemdeal_sets", Json::array()}},
                                                     Json{{"start_countdown", 200},
                                                          {"duration", 100},
                                                          {"sku_sets", Skus({{"b", 1}})},
                                                          {"gemdeal_sets", Json::array()}}});
        });
        h.Content().Put("Otp/Plain", Content(true, false));
        h.Content().Put("Otp/Bare", Content(false, false));
        h.Content().Put("Otp/Share", Content(true, true));
        h.Content().Put("Otp/Tabs", Tabs(2));
        h.Content().Put("Otp/Cell", TemplateOf(At("Cell", Json::array({Type("UiYieldItem")}))));
        // The frame is a bare node with the view on it. What a player sees comes from the
        // package's own content template, loaded beneath it.
        const Json frame = At(OneTimePackagePopupView::Name, Json::array({Type(OneTimePackagePopupView::Name)}),
                              Json::array(), {0, 0}, {1000, 1000});
        h.Content().Put(std::string(ScreenRegistry::Find(OneTimePackagePopupView::Name)->path), TemplateOf(frame));
        const Json share = At(SharePackRewardPopupView::Name,
                              Json::array({Type(SharePackRewardPopupView::Name,
                                                {{"MyReward", Ref("Mine#PackageListContentTemplate")},
                                                 {"MemberReward", Ref("Members/List#PackageListContentTemplate")},
                                                 {"AlliancePanel", Ref("Members")},
                                                 {"NoAllianceTip", Ref("Alone")}})}),
                              Json::array({Slot("Mine"), At("Members", Json::array(), Json::array({Slot("List")})),
                                           At("Alone", Json::array())}),
                              {0, 0}, {1000, 1000});
        h.Content().Put(std::string(ScreenRegistry::Find(SharePackRewardPopupView::Name)->path), TemplateOf(share));
        // Records tips as they are announced, in order, without the tip screen having to exist.
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { shownTips.push_back(text); });
        // Ends with a player who holds no package, so each test decides what is held.
        Player(Json::object());
    }

    void Package(const std::string& id, const std::string& content, const std::function<void(Json&)>& edit) {
        // The package reaches its screens through the ui id: the row names "ui_" plus the id, and
        // that record names the content template and the HUD entry. edit runs before the row is
        // added, so it can still change any field set here.
        Json row = PlayerDesignData::OneTimePackageRow(id, 0, 3600);
        row["ui_setting"] = "ui_" + id;
        edit(row);
        PlayerDesignData::AddOneTimePackage(row);
        GdsManager::IdOneTimePackageUiDictionary.insert_or_assign(
            "ui_" + id, std::make_shared<GdsOneTimePackageUi>(Json{
                            {"id", "ui_" + id}, {"background_pfb", content}, {"hud_entry_pfb", "Otp/Entry_" + id}}));
        h.Content().Put("Otp/Entry_" + id, Entry(id));
    }
    void Player(const Json& extra) {
        Json player{{"id", "p1"}, {"level", 10}, {"update_time", kNow}, {"channel_gem", {{"free", 100}}}};
        // update replaces whole top-level keys, so passing channel_gem would drop the 100 free
        // gems rather than add to them.
        player.update(extra);
        // The new player holds none of the old packages. References taken from Hold before this
        // call belong to the player it replaces.
        user = UserData::GetUserDataFromJson(player.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }
    // Opens the package for the player at start (its design stocks), its pop-up data on the record.
    OneTimePackage& Hold(const std::string& id, int64_t start = kNow - 100) {
        if (!user->OneTimePackages) user->OneTimePackages.emplace();
        // An existing record is removed first, so holding a package a second time starts again
        // with full stocks and the new start time.
        user->OneTimePackages->erase(id);
        user->OpenOneTimePackage(id, start);
        return *user->OneTimePackages->get(id);
    }
    void StoreReports() {
        // The manager is created at most once and before the callback is called, since the report
        // is meant for it.
        if (!ChargeManager::Instance) ChargeManager::CreateChargeManager("p1", "");
        Json details = Json::object();
        // Only the two paid products are reported, and both at "$3" although the row of "b" has a
        // price of 5. A label that shows "$3" therefore got it from the store.
        for (const char* sku : {"a", "b"})
            details[std::string("pawnline.test.") + sku] = Json{{"price", "$3"}, {"title", sku}, {"description", ""}};
        PlatformAsync::NativeCallbacks.at("androidProductDetails")(Json{{"status", 15}, {"details", details}}.dump());
        // Forgets the platform calls made while preparing, so Purchases lists only what the test
        // itself sets off.
        platform::AndroidHelper::ClearCalls();
    }
    void Settle() {
        // The frames come first so that a tap is handled and its request is on the way. Without
        // them the count of pending requests could still be 0 and the wait would end at once. The
        // frames afterwards let the screen react to the reply.
        h.StepFrames(2);
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(3);
    }
    void Open(const std::string& id, bool forced = false) {
        // Opens through the same class the queue uses, but without a callback. With forced left
        // false the click flag decides which entrance is reported.
        OneTimePackagePopInfo(id, forced).DoPop(nullptr);
        h.StepFrames(4);
    }
    OneTimePackagePopupView* View() {
        // A closed pop-up may remain as an inactive node, so only an active one counts and null
        // means that none is open.
        for (engine::Node* node : ui->Layer(UiLayerEnum::Popup)->Children())
            if (auto* view = node->GetComponent<OneTimePackagePopupView>(); view && node->ActiveSelf()) return view;
        return nullptr;
    }
    OneTimePackagePopupItem* Item() {
        OneTimePackagePopupView* view = View();
        if (!view) return nullptr;
        // Hidden children are passed over, so a leftover content is not mistaken for the current
        // one.
        for (engine::Node* child : view->GetNode()->Children())
            if (auto* item = child->GetComponent<OneTimePackagePopupItem>(); item && child->ActiveSelf()) return item;
        return nullptr;
    }
    Names Sent(const std::string& name) const {
        Names sent;
        // Lists the requests since the test began, oldest first, so a test reads the newest one
        // with back().
        for (const auto& request : server.Requests())
            if (request.name == name) sent.push_back(request.parameters.dump());
        return sent;
    }
    Names Purchases() {
        Names bought;
        // Collects purchases made since StoreReports last cleared the calls. A repeated purchase
        // shows up as a second entry.
        for (const auto& call : platform::AndroidHelper::Calls())
            if (call.method == "androidPurchase")
                bought.push_back(Json::parse(call.argument.value_or("{}")).value("sku", ""));
        return bought;
    }
    static std::string Text(const engine::Ref<engine::Text>& text) { return text.Get() ? text->text : "<none>"; }
    // Looks only at the node's own flag, not at its parents, so a node inside a hidden panel can
    // still count as shown.
    static bool Shown(const engine::NodeRef& node) { return node.Get() && node->ActiveSelf(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& c) {
        return c.Get() && c->GetNode()->ActiveSelf();
    }
    // Inactive cells are left out because they are not visible. A slot the template lacks counts
    // as 0.
    static size_t Cells(const engine::Ref<PackageListContentTemplate>& slot) {
        size_t count = 0;
        if (slot.Get())
            for (engine::Node* child : slot->GetNode()->Children()) count += child->ActiveSelf();
        return count;
    }
    // Says whether the button can be pressed, not whether it is visible. A missing button counts
    // as off.
    static bool On(const engine::Ref<engine::Button>& button) { return button.Get() && button->interactable; }

    PlayerDesignData data;
    Names shownTips;
    Event<const std::string&, bool>::Subscription tips;
};

}  // namespace

TEST_F(OneTimePackageScreensTest, ThePlainPopUpShowsEveryBlockWithItsStockLockAndPriceState) {
    // The prices have to be known before the pop-up is built, otherwise its labels could not show
    // "$3".
    StoreReports();
    OneTimePackage& held = Hold("otp");
    // Sells out one deal only, so the two gem blocks show a priced and a sold-out state side by
    // side.
    held.GemDealRemainPurchaseTimes->insert_or_assign("free", 0);
    Open("otp");
    OneTimePackagePopupItem* item = Item();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Text(item->TitleText), "Big pack");
    EXPECT_EQ(item->ShowTimeText->Seconds(), 3500);
    // References to the item's own blocks, not copies, so the checks after SetData read the
    // redrawn state.
    const SkuForContentAndButton& first = item->SkuArray[0];
    const SkuForContentAndButton& second = item->SkuArray[1];
    EXPECT_EQ(Text(first.PurchaseLimitsText), "1");
    EXPECT_FALSE(Shown(first.LockPanel)) << "the first product is never locked";
    EXPECT_TRUE(Shown(second.LockPanel)) << "locked while the one before it has purchases left";
    EXPECT_EQ(Text(first.OtpCostButton->SkuPriceText), "$3");
    EXPECT_TRUE(On(first.OtpCostButton->SkuCostButton));
    EXPECT_FALSE(Shown(first.OtpCostButton->GemContent));
    EXPECT_EQ(Cells(first.Contents[0]) + Cells(first.Contents[1]), 2u) << "three rewards, two slots: one per slot";
    const GemDealContentAndButton& priced = item->GemDealArray[0];
    const GemDealContentAndButton& empty = item->GemDealArray[1];
    EXPECT_EQ(Text(priced.OtpCostButton->GemPriceText), "10");
    EXPECT_TRUE(On(priced.OtpCostButton->GemCostButton));
    EXPECT_EQ(Text(empty.OtpCostButton->GemPriceText), "Sold out");
    EXPECT_FALSE(On(empty.OtpCostButton->GemCostButton));

    // The locked product shows the sequence tip and sends nothing.
    h.Tap(std::string(kFrame) + "/Content (Copy)/Sku1/Cost/Sku/Buy");
    // Waiting for replies here gives a wrongly sent consent check time to appear before the list
    // is tested for being empty.
    Settle();
    EXPECT_EQ(shownTips, Names{"Buy in order"});
    EXPECT_TRUE(Sent("check_package_status").empty());

    // A product with no purchases left: greyed price, button off.
    held.SkuRemainPurchaseTimes->insert_or_assign("a", 0);
    // Redraws the open item in place. "a" is now at 0, which turns its button off and at the same
    // time opens "b", the next in the sequence.
    item->SetData("otp");
    EXPECT_EQ(Text(first.OtpCostButton->SkuPriceText), "$3");
    EXPECT_FALSE(On(first.OtpCostButton->SkuCostButton));
    EXPECT_FALSE(Shown(second.LockPanel));
}

TEST_F(OneTimePackageScreensTest, AProductIsBoughtAfterConsentWithItsEntranceAndARefusalClosesThePopUp) {
    StoreReports();
    Hold("otp");
    // From the HUD entry: "click", and no self-pop-up counted.
    OneTimePackagePopupItem::IsFormClick = true;
    Open("otp");
    EXPECT_TRUE(Sent("check_otp_popup").empty());
    h.Tap(std::string(kFrame) + "/Content (Copy)/Sku0/Cost/Sku/Buy");
    Settle();
    EXPECT_EQ(
        Sent("check_package_status"),
        Names{
            Json({{"time", kNow}, {"player_id", "p1"}, {"package_id", "otp"}, {"sku_id", "a"}, {"enterance", "click"}})
                .dump()});
    // The store is asked for its own product id, while the consent check before it carried the
    // design id "a".
    EXPECT_EQ(Purchases(), Names{"pawnline.test.a"}) << "the store purchase starts on consent";
    ASSERT_NE(View(), nullptr);

    // From the queue: the forced path clears the flag, the pop-up counts itself, "popup".
    View()->CloseMethod();
    h.StepFrames(2);
    ASSERT_TRUE(ForcePopUpManager::ClearOneTimePackageFormClick);
    // Called by hand here, as the test has no queue running. Without it the flag from the first
    // half would still mark the next opening as a click.
    ForcePopUpManager::ClearOneTimePackageFormClick();
    EXPECT_FALSE(OneTimePackagePopupItem::IsFormClick);
    std::vector<engine::Node*> shown;
    // The callback receives the opened node, in contrast to the null it gets when a pop-up is
    // skipped.
    OneTimePackagePopInfo("otp", true).DoPop([&](engine::Node* node) { shown.push_back(node); });
    Settle();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0], nullptr);
    EXPECT_EQ(Sent("check_otp_popup").size(), 1u);
    // Counted up from 0 by the pop-up itself. The earlier opening from the HUD entry added
    // nothing.
    EXPECT_EQ(user->OneTimePackages->get("otp")->PopupTimes, 1);
    server.Reply("check_package_status", Json{{"status", 9}});
    h.Tap(std::string(kFrame) + "/Content (Copy)/Sku0/Cost/Sku/Buy");
    Settle();
    EXPECT_EQ(Json::parse(Sent("check_package_status").back()).value("enterance", ""), "popup");
    // The list still holds the purchase from the first half, so one entry means that the refusal
    // started none.
    EXPECT_EQ(Purchases(), Names{"pawnline.test.a"}) << "no second store purchase";
    EXPECT_EQ(shownTips, Names{"Refused"});
    EXPECT_EQ(View(), nullptr) << "a refusal closes the pop-up";
}

TEST_F(OneTimePackageScreensTest, TheQueueSkipsAPopUpItMayNotShowAndAnEndedPackageClosesAtOnce) {
    Hold("ranged");
    // Sets the mark that asks for a pop-up, so the case at the limit can show that skipping clears
    // it.
    Hold("otp").IsPopupRre = true;
    struct Case {
        const char* what;
        const char* id;
        bool forced;
        int64_t now;
        bool markAfter;
    };
    for (const Case& c : {Case{"outside the requirement ranges", "ranged", false, kNow, false},
                          Case{"the pop-up limit reached", "otp", true, kNow, false}}) {
        SCOPED_TRACE(c.what);
        // Brings the count to the 2 that the design row allows, so the next pop-up would be one
        // too many.
        if (std::string(c.id) == "otp") user->OneTimePackages->get("otp")->PopupTimes = 2;
        std::vector<engine::Node*> shown;
        OneTimePackagePopInfo(c.id, c.forced).DoPop([&](engine::Node* node) { shown.push_back(node); });
        // Exactly one call with null. If the callback were not called, the queue would wait for
        // this entry and nothing after it would show.
        EXPECT_EQ(shown, std::vector<engine::Node*>{nullptr}) << "control goes back at once";
        h.StepFrames(4);
        EXPECT_EQ(View(), nullptr);
        EXPECT_EQ(user->OneTimePackages->get(c.id)->IsPopupRre, c.markAfter);
    }
    EXPECT_TRUE(Sent("check_otp_popup").empty());

    // The package was opened at kNow - 100 for 3600 s and ended at kNow + 3500, so it has been
    // over for 100 s.
    SetNow(kNow + 3600);
    Open("otp");
    EXPECT_EQ(View(), nullptr) << "a package already over closes its pop-up at once";
}

TEST_F(OneTimePackageScreensTest, GemDealsBuyWithOrWithoutConfirmationRedrawAndTheLastPurchaseClosesAll) {
    OneTimePackage& held = Hold("otp");
    // With both products and the priced deal at 0, only the free deal remains, and its two
    // purchases lead straight to the sell-out.
    held.SkuRemainPurchaseTimes->insert_or_assign("a", 0);
    held.SkuRemainPurchaseTimes->insert_or_assign("b", 0);
    held.GemDealRemainPurchaseTimes->insert_or_assign("gd", 0);
    Open("otp");
    ASSERT_NE(Item(), nullptr);
    server.Reply("buy_otp_item", Json{{"yield_result", Json::parse(R"([["u", ["p-food", 4]]])")}});
    h.Tap(std::string(kFrame) + "/Content (Copy)/Gem1/Cost/Gem/Buy");
    Settle();
    EXPECT_EQ(Sent("buy_otp_item").size(), 1u) << "a free deal needs no confirmation";
    // Two purchases less one. The item is looked up again rather than kept from before the
    // purchase.
    EXPECT_EQ(Text(Item()->GemDealArray[1].PurchaseLimitsText), "1") << "the pop-up redraws with the new count";
    EXPECT_EQ(user->Food, 4);

    // The second purchase takes the last count to 0. The record is removed, the sell-out is
    // counted once and the pop-up has nothing left to show.
    h.Tap(std::string(kFrame) + "/Content (Copy)/Gem1/Cost/Gem/Buy");
    Settle();
    EXPECT_EQ(Sent("buy_otp_item").size(), 2u);
    EXPECT_FALSE(user->OneTimePackages->contains("otp"));
    EXPECT_EQ(user->OneTimePackageBuyCount->at("otp"), 1);
    EXPECT_EQ(View(), nullptr) << "selling out closes the pop-up";

    // A priced deal waits for the confirmation.
    Player(Json::object());
    Hold("otp");
    Open("otp");
    h.Tap(std::string(kFrame) + "/Content (Copy)/Gem0/Cost/Gem/Buy");
    Settle();
    EXPECT_EQ(Sent("buy_otp_item").size(), 2u) << "nothing is bought before the confirmation";
}

TEST_F(OneTimePackageScreensTest, ATemplateWithoutItsOptionalLabelsAndASharePackageShowWhatTheyHave) {
    Hold("bare");
    Open("bare");
    OneTimePackagePopupItem* item = Item();
    ASSERT_NE(item, nullptr);
    // The texts and panels missing here have to be skipped, while the fields that are present are
    // still filled.
    EXPECT_EQ(Text(item->SkuArray[0].PurchaseLimitsText), "1");
    EXPECT_EQ(Cells(item->SkuArray[0].Contents[0]), 1u);
    View()->CloseMethod();
    h.StepFrames(2);

    Hold("share");
    Open("share");
    item = Item();
    ASSERT_NE(item, nullptr);
    // Both groups of alliance_gift go into the one slot, unlike a product's rewards, which are
    // spread over its slots.
    EXPECT_EQ(Cells(item->AllianceShareUiYieldContent), 2u) << "the alliance's award";
}

TEST_F(OneTimePackageScreensTest, TheShareRewardPopUpShowsTheAllianceAwardOnlyInsideAnAllianceAndOnlyNewRewards) {
    const auto open = [&](const char* reward) {
        auto param = std::make_shared<SharePackRewardIps>();
        param->Reward = std::make_shared<Yield>(Json::parse(reward));
        param->PackageId = "share";
        // The parameter is cast to its base pointer because ShowUi takes the general type. The
        // view gets its reward and package id from it.
        UiManager::Instance()->ShowUi(SharePackRewardPopupView::Name, std::shared_ptr<UiViewParam>(param));
        h.StepFrames(4);
        for (engine::Node* node : ui->Layer(UiLayerEnum::Popup)->Children())
            if (auto* view = node->GetComponent<SharePackRewardPopupView>(); view && node->ActiveSelf()) return view;
        // The cast is required: a lambda with two returns needs one type for both, and a plain
        // nullptr has a type of its own.
        return static_cast<SharePackRewardPopupView*>(nullptr);
    };
    // This player has no alliance, so the tip replaces the member panel while the player's own two
    // rewards are still shown.
    SharePackRewardPopupView* view = open(R"([["r", 0, ["u", ["p-food", 1]]], ["r", 0, ["u", ["p-iron", 2]]]])");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Cells(view->MyReward), 2u);
    EXPECT_TRUE(Shown(view->NoAllianceTip));
    EXPECT_FALSE(Shown(view->AlliancePanel));
    view->CloseMethod();
    h.StepFrames(2);

    user->AllianceId = "al1";
    view = open(R"([["r", 0, ["u", ["p-food", 1]]]])");
    ASSERT_NE(view, nullptr);
    // The first opening showed two. Just one now means that its cells were not carried over.
    EXPECT_EQ(Cells(view->MyReward), 1u) << "only the new rewards";
    EXPECT_FALSE(Shown(view->NoAllianceTip));
    EXPECT_TRUE(Shown(view->AlliancePanel));
    // The members' award comes from the package's alliance_gift, which has two groups, and not
    // from the reward passed in.
    EXPECT_EQ(Cells(view->MemberReward), 2u);
}

TEST_F(OneTimePackageScreensTest, TabButtonsShowTheirStateAndTheChosenTabStaysOffSaleOnceOver) {
    Hold("tabs", kNow);  // tab 0 runs for 100 s, tab 1 from 200 s to 300 s
    Open("tabs");
    OneTimePackagePopupItem* item = Item();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->TabIndex(), 0);
    TabPackageButton* running = item->TabPackageSetting[0].TabPackageButton.Get();
    TabPackageButton* later = item->TabPackageSetting[1].TabPackageButton.Get();
    EXPECT_EQ(running->Status(), TabPackageButton::TabPackageButtonStatus::Unlocked);
    EXPECT_TRUE(Shown(running->FreeTipUnlocked) && Shown(running->FreeTipLocked)) << "a free product in the tab";
    EXPECT_TRUE(Shown(running->ChoiceMarkUnlocked));
    EXPECT_FALSE(running->Button->interactable) << "the chosen tab's own button";
    EXPECT_EQ(later->Status(), TabPackageButton::TabPackageButtonStatus::Locked);
    // The button of a tab that has not begun counts to its start, 200 s away, whereas the running
    // tab's content counts to its end, 100 s away.
    EXPECT_EQ(later->ShowTimeText->Seconds(), 200) << "counts down to its start";
    EXPECT_FALSE(later->Button->interactable) << "a locked tab";
    EXPECT_FALSE(Shown(later->FreeTipLocked));
    EXPECT_FALSE(Shown(later->ChoiceMarkLocked));
    EXPECT_TRUE(Shown(item->TabPackageSetting[0].TabContent));
    EXPECT_FALSE(Shown(item->TabPackageSetting[1].TabContent));
    EXPECT_EQ(Text(item->TabPackageSetting[0].SkuArray[0].OtpCostButton->SkuPriceText), "Free!");
    EXPECT_TRUE(On(item->TabPackageSetting[0].SkuArray[0].OtpCostButton->SkuCostButton));
    EXPECT_EQ(item->TabPackageSetting[0].ShowTimeText->Seconds(), 100);

    // No purchases left in the running tab: sold out, even while its time runs.
    user->OneTimePackages->get("tabs")->SkuRemainPurchaseTimes->insert_or_assign("c", 0);
    // The stock was changed behind the button's back, so it has to be told to look again.
    running->RefreshView();
    EXPECT_EQ(running->Status(), TabPackageButton::TabPackageButtonStatus::SoldOut);
    // Put back so that later the clock alone decides this tab's status: with no stock left it
    // could not be told whether time or the sell-out ended it.
    user->OneTimePackages->get("tabs")->SkuRemainPurchaseTimes->insert_or_assign("c", 1);

    // The chosen tab ends while the later one runs: the pop-up stays on it with its price off.
    SetNow(kNow + 250);
    // Called directly because the clock was moved by hand. It stands for the countdown of tab 0
    // reaching its end.
    item->TabPackageTimeOver(0);
    // The same item must still be there, so the pop-up was neither closed nor rebuilt.
    ASSERT_EQ(Item(), item);
    EXPECT_EQ(item->TabIndex(), 0);
    EXPECT_TRUE(Shown(item->TabPackageSetting[0].TabContent));
    EXPECT_FALSE(On(item->TabPackageSetting[0].SkuArray[0].OtpCostButton->SkuCostButton));
    EXPECT_EQ(later->Status(), TabPackageButton::TabPackageButtonStatus::Unlocked);
    EXPECT_TRUE(later->Button->interactable) << "the later tab is reached through its button";
    EXPECT_EQ(running->Status(), TabPackageButton::TabPackageButtonStatus::Expired);
    h.Tap(std::string(kFrame) + "/Content (Copy)/Button1");
    h.StepFrames(2);
    EXPECT_EQ(item->TabIndex(), 1);
    EXPECT_TRUE(On(item->TabPackageSetting[1].SkuArray[0].OtpCostButton->SkuCostButton));

    // Between two tabs nothing runs: the pop-up closes, and opens on nothing.
    SetNow(kNow + 150);
    item->TabPackageTimeOver(1);
    h.StepFrames(2);
    EXPECT_EQ(View(), nullptr);
    Open("tabs");
    EXPECT_EQ(View(), nullptr);
}

TEST_F(OneTimePackageScreensTest, TheHudEntryCountsTabsFreeMarksAndOpensThePopUpOnlyWithinTheRanges) {
    StoreReports();
    // Two packages with the same products in opposite order. Since both sell in sequence, the free
    // one is available at once only where it comes first.
    Package("seq", "Otp/Plain", [](Json& row) {
        row["is_in_sequence"] = true;
        row["sku_sets"] = Skus({{"a", 1}, {"c", 1}});
    });
    Package("freefirst", "Otp/Plain", [](Json& row) {
        row["is_in_sequence"] = true;
        row["sku_sets"] = Skus({{"c", 1}, {"a", 1}});
    });
    Hold("otp");
    Hold("tabs", kNow - 150);  // between its tabs: the first ended 50 s ago, the second starts in 50 s
    Hold("ranged");
    Hold("seq");
    Hold("freefirst");
    // Lifts the player into the range the "ranged" package asks for, so its entry appears. It is
    // taken away again before the tap.
    user->Food = 2000;
    const Json hudTemplate =
        At("Hud", Json::array({Type("PackageHudView", {{"HudDropList", Ref("Drop#HudDropList")}})}),
           Json::array(
               {At("Drop", Json::array({Type("HudDropList", {{"Content", Ref("Drop/List")}, {"MaxItemNumber", 8}})}),
                   Json::array({At("List", Json::array({Type("engine::VerticalLayoutGroup")}), Json::array(), {-400, 0},
                                   {100, 800})}))}),
           {0, 0}, {1000, 1000});
    h.Content().Put("Otp/Hud", TemplateOf(hudTemplate));
    PackageHudView* hud = nullptr;
    AssetBundleManager::LoadAsync<engine::Template>(
        "Otp/Hud",
        AssetBundleManager::LoadComplete<engine::Template>([&](const std::string&, const engine::Template* t) {
            hud = h.Engine().Instantiate(*t, ui->Layer(UiLayerEnum::Normal), "Hud")->GetComponent<PackageHudView>();
        }),
        nullptr, AssetBundleManager::UnloadEnum::NotAuto);
    h.StepFrames(4);
    ASSERT_NE(hud, nullptr);
    PackageHudButton* tabs = hud->PackageButton("tabs");
    PackageHudButton* seq = hud->PackageButton("seq");
    PackageHudButton* first = hud->PackageButton("freefirst");
    ASSERT_TRUE(tabs && seq && first && hud->PackageButton("ranged") && hud->PackageButton("otp"));
    // The tabs span 300 s from the start, and 150 of them have passed. The 50 s until the second
    // tab are not what the entry shows.
    EXPECT_EQ(tabs->ShowTimeText->Seconds(), 150) << "no tab runs: the package's own time";
    EXPECT_FALSE(Shown(seq->FreePanel)) << "the free product waits for the one before it";
    EXPECT_TRUE(Shown(first->FreePanel)) << "a free first product";
    user->OneTimePackages->get("seq")->SkuRemainPurchaseTimes->insert_or_assign("a", 0);
    // Raises the event by hand after changing the stock, since the entries refresh their free mark
    // on it and no purchase is made here.
    ViewRespondListener::OtpBuySuccessEvent.Invoke();
    EXPECT_TRUE(Shown(seq->FreePanel)) << "its predecessor has none left";

    // The player has left the ranges since: the tap shows nothing.
    user->Food = 0;
    h.Tap("UiCanvas/Normal/Hud/Drop/List/ranged (Copy)");
    h.StepFrames(4);
    EXPECT_EQ(View(), nullptr);
    // An entry's pop-up is opened by the player: no self-pop-up is counted.
    h.Tap("UiCanvas/Normal/Hud/Drop/List/otp (Copy)");
    Settle();
    ASSERT_NE(Item(), nullptr);
    EXPECT_EQ(Item()->PackageId(), "otp");
    // Set by the entry itself this time. It makes later purchases report "click" and keeps the
    // pop-up from counting itself.
    EXPECT_TRUE(OneTimePackagePopupItem::IsFormClick);
    EXPECT_TRUE(Sent("check_otp_popup").empty());
    EXPECT_EQ(user->OneTimePackages->get("otp")->PopupTimes, 0);
}

}  // namespace otp_screens_test
