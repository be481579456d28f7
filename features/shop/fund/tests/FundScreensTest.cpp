// The fund page, the kingdom rewards screen, the fund pop-up and the welfare HUD entries on the engine harness
// against the loopback game server and the native store stand-in: the quest order and card states, the buy
// action from consent to grant, the toggles' red points, the tier list and its collection, the pop-up's page
// and jump, and what the HUD entries count and open.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/shop/billing/ChargeCommands.h"
#include "features/shop/billing/ChargeManager.h"
#include "features/shop/billing/tests/StoreOrders.h"
#include "features/shop/fund/CollectFundRewardView.h"
#include "features/shop/fund/FundCommands.h"
#include "features/shop/fund/FundHudButtons.h"
#include "features/shop/fund/FundPopInfo.h"
#include "features/shop/fund/FundPopupView.h"
#include "features/shop/fund/FundRegistration.h"
#include "features/shop/fund/FundView.h"
#include "features/shop/fund/tests/FundTestData.h"
#include "features/shop/tests/ShopTemplateNodes.h"
#include "features/shop/tests/StoreScreenFixture.h"
#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/QelToggleButton.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "net/ChargeManagerEvents.h"
#include "net/CommonData.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/native/AndroidHelper.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/params/WharfViewIps.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace fund_screens_test {
namespace {

using fund_test::FundRow;
using fund_test::Json;
using Names = std::vector<std::string>;
using namespace shop_templates;
using namespace std::chrono_literals;
using platform::AndroidHelper;

// The fixture's clock, the player's update_time and the "time" that Params expects in each request
// all use this one value. Changing the clock in one place alone would make the request comparisons
// fail.
constexpr int64_t kNow = 1767225600;

// Every Ref is a path from the root of the whole template, so the toggle has to be a direct child
// of the page for name + "/Red" to resolve. The flag carries the fund id the toggle stands for.
Json Toggle(const std::string& name, const std::string& flag, std::pair<float, float> at) {
    return At(name,
              Json::array({Type("engine::Image"), Type("engine::Button"),
                           Type("QelToggleButton", {{"Btn", Ref(name + "#engine::Button")},
                                                    {"Bg", Ref(name + "#engine::Image")},
                                                    {"RedPoint", Ref(name + "/Red")},
                                                    {"RedPointNumber", Ref(name + "/Red/Num#engine::Text")},
                                                    {"Flag", flag}})}),
              Json::array({At("Red", Json::array(), Json::array({Label("Num")}))}), at, {80, 60});
}

// The fund page with the toggles of the given funds (one toggle: a page of one fund).
Json PageTemplate(const std::vector<std::string>& toggles) {
    // References are resolved from the page's root and not from the card, so each part of the card
    // needs this full prefix. Renaming or moving Content or Card means changing the prefix too.
    const std::string c = "Content/Card/";
    const Json card = [&] {
        Json node =
            At("Card",
               Json::array({Type("FundQuestItemCard", {{"ConditionText", Ref(c + "Condition#engine::Text")},
                                                       {"GetAward", Ref(c + "Get#engine::Button")},
                                                       {"CollectedNode", Ref(c + "Collected")},
                                                       {"ProcessNode", Ref(c + "Process")},
                                                       {"ProcessTextP1", Ref(c + "Process/P1#engine::Text")},
                                                       {"ProcessTextP2", Ref(c + "Process/P2#engine::Text")}})}),
               Json::array({Label("Condition"), Button("Get", {0, 0}), At("Collected", Json::array()),
                            At("Process", Json::array(), Json::array({Label("P1"), Label("P2")}))}),
               {0, 0}, {200, 100});
        // The node serves as FundQuestItemCardTemplate. It starts inactive so that the pattern
        // itself is not shown as a quest, and the Cards helper skips inactive cards as well.
        node["active"] = false;
        return node;
    }();
    Json buttons = Json::array();
    Json ids = Json::array();
    Json toggleNodes = Json::array();
    // Buttons and ids are filled in the same pass, so entry i of FundButtons and entry i of
    // FundIdList name the same fund. The toggles are 100 apart and 80 wide: for {"1", "4"} they
    // stand at x -300 and -200, so a tap on one cannot land on its neighbour.
    for (size_t i = 0; i < toggles.size(); ++i) {
        const std::string name = "Toggle" + toggles[i];
        buttons.push_back(Ref(name + "#QelToggleButton"));
        ids.push_back(toggles[i]);
        toggleNodes.push_back(Toggle(name, toggles[i], {-300.0f + 100.0f * static_cast<float>(i), 800}));
    }
    // The clickable parts have their own positions, with Buy at (300, -800), Open at (300, -600)
    // and the toggles at y 800, because the tests tap by node path and an overlapping part could
    // take the tap. Open sits inside RewardArea because the tests read the parent of that button
    // to see whether the area is shown.
    Json children = Json::array(
        {Label("Title"), Label("Percent"), Label("AllGem"), Label("CanGem"), At("CanPanel", Json::array()),
         Button("Buy", {300, -800}), At("Lock", Json::array()), Label("Price"),
         At("RewardArea", Json::array(),
            Json::array({At("Open",
                            Json::array({Type("engine::Image"), Type("engine::Button"),
                                         Type("RedPointButton", {{"RedPoint", Ref("RewardArea/Open/Red")}})}),
                            Json::array({At("Red", Json::array())}), {300, -600}, {80, 60})})),
         At("Sold", Json::array(), Json::array({Label("Times")})), At("Hard", Json::array()),
         At("Normal", Json::array()),
         At("Content", Json::array({Type("engine::VerticalLayoutGroup", {{"spacing", 10}})}), Json::array({card}),
            {0, 0}, {200, 1000})});
    // The toggles join the root's children here, which is where the "Toggle<id>#QelToggleButton"
    // references look for them. The nodes are moved, so toggleNodes must not be read after this
    // loop.
    for (Json& toggle : toggleNodes) children.push_back(std::move(toggle));
    return At("FundPage",
              Json::array({Type("FundView", {{"FundQuestItemCardTemplate", Ref("Content/Card#FundQuestItemCard")},
                                             {"Content", Ref("Content")},
                                             {"TopTitleText", Ref("Title#engine::Text")},
                                             {"GemRewardPercentText", Ref("Percent#engine::Text")},
                                             {"AllGemShowText", Ref("AllGem#engine::Text")},
                                             {"CanGetGemShowText", Ref("CanGem#engine::Text")},
                                             {"ShowCanGetAwardPanel", Ref("CanPanel")},
                                             {"ButtonBuyFund", Ref("Buy#engine::Button")},
                                             {"ButtonBuyLock", Ref("Lock")},
                                             {"SkuPrice", Ref("Price#engine::Text")},
                                             {"OpenRewardView", Ref("RewardArea/Open#engine::Button")},
                                             {"RedPointButton", Ref("RewardArea/Open#RedPointButton")},
                                             {"SoldTimes", Ref("Sold")},
                                             {"HaveGainTimes", Ref("Sold/Times#engine::Text")},
                                             {"HardStageFundGemObject", Ref("Hard")},
                                             {"NormalStageFundNode", Ref("Normal")},
                                             {"FundButtons", buttons},
                                             {"FundIdList", ids}})}),
              children);
}

Json KingdomScreenTemplate() {
    // As in the page template, paths start at the screen's root. The trailing slash suits the
    // parts of the row and is cut off again where the row itself is referenced.
    const std::string r = "List/Content/CollectFundRewardItem/";
    // The progress text does not take raycasts, so it cannot catch a pointer meant for the row's
    // Collect button.
    const Json progress = At("Process", Json::array({Type("engine::Text", {{"raycastTarget", false}})}));
    Json row = At("CollectFundRewardItem",
                  Json::array({Type("CollectFundRewardItemView", {{"TitleText", Ref(r + "Title#engine::Text")},
                                                                  {"processText", Ref(r + "Process#engine::Text")},
                                                                  {"CollectButton", Ref(r + "Collect#engine::Button")},
                                                                  {"HaveCollect", Ref(r + "Have")},
                                                                  {"WaitCollect", Ref(r + "Wait")}})}),
                  Json::array({Label("Title"), progress, Button("Collect", {150, 0}), At("Have", Json::array()),
                               At("Wait", Json::array())}),
                  {0, 0}, {400, 100});
    // The list uses this row as its item template, so it stays inactive and only the rows made
    // from it are seen.
    row["active"] = false;
    // The list, its scroll area and its content are all 800 high and a row is 100 high, so the
    // three tiers the tests use fit without scrolling. The substr drops the slash at the end of r,
    // giving "List/Content/CollectFundRewardItem", the path of the row node.
    Json list = At(
        "List",
        Json::array({Type("engine::Image"),
                     Type("engine::ScrollRect", {{"content", Ref("List/Content")}, {"horizontal", false}}),
                     Type("engine::LoopListView", {{"itemTemplates", Json::array({Ref(r.substr(0, r.size() - 1))})}})}),
        Json::array({At("Content", Json::array(), Json::array({row}), {0, 0}, {400, 800})}), {0, 0}, {400, 800});
    // The root's name and the component's type come from the screen class itself, so the template
    // follows if either constant changes. The tests later find the opened screen by that same
    // Name.
    return At(CollectFundRewardView::Name,
              Json::array(
                  {Type(CollectFundRewardView::TypeName, {{"CloseButtons", Json::array({Ref("Close#engine::Button")})},
                                                          {"PeopleNumText", Ref("People#engine::Text")},
                                                          {"WaitNode", Ref("Wait")},
                                                          {"RewardList", Ref("List#engine::LoopListView")}})}),
              Json::array({Label("People"), At("Wait", Json::array()), list, Button("Close", {600, 900})}));
}

// Sets up a player, design data and server replies for the fund screens, then reads the screens
// back as short strings that can be compared in one line. The usual order is Design, then
// StoreReady if prices or purchases matter, then Page, since the page is filled from data that
// must already be loaded. After an action, Settle lets requests and their reactions finish before
// Cards, Sent, Purchases or HubParam is read.
class FundScreensTest : public shop_test::StoreScreenFixture {
protected:
    FundScreensTest() : StoreScreenFixture(kNow, store_orders::Package) {}

    // The templates name their components by type, so the loop list and the fund screens have to
    // be registered before any template is instantiated. The charge and fund commands are
    // registered here as well, since the page's buttons end in server requests.
    void RegisterTypes() override {
        engine::RegisterLoopViewTypes();
        RegisterChargeCommands();
        RegisterFundCommands();
        RegisterFundScreens();
    }
    void SetUp() override {
        StoreScreenFixture::SetUp();
        // These two screens are opened by the code under test but only need to exist. HubParam
        // reads the parameter WharfView was last opened with.
        for (const char* screen : {"WharfView", "CommonReceivePopupView"}) ui->AddScreenTemplate(screen);
        h.Content().Put(RegisteredViewPath(CollectFundRewardView::Name), TemplateOf(KingdomScreenTemplate()));
        // The pop-up and the growth fund's pop-up page as the sample content has them.
        h.Content().Put(RegisteredViewPath(FundPopupView::Name),
                        testsupport::ReadTestFile("content/sample/catalogue/Fund/Templates/FundPopupView.json"));
        h.Content().Put("Fund/Popup1",
                        testsupport::ReadTestFile("content/sample/catalogue/Fund/Prefabs/FundGrowthPopup.json"));
        h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
        // Short texts replace the real ones so that expectations stay readable. The {0} entries
        // also prove that the value is filled in: a count of 5 turns "{0} bought" into "5 bought".
        for (const auto& [key, text] :
             std::vector<std::pair<const char*, const char*>>{{"fund_purchase_success_info", "Bought"},
                                                              {"ui_growth_fund_locked", "growth locked"},
                                                              {"ui_normal_stage_fund_locked", "normal locked"},
                                                              {"ui_hard_stage_fund_locked", "hard locked"},
                                                              {"ui_fund_server_prize_times", "{0} bought"},
                                                              {"fund_kingdom_rewards_requirement", "{0} buyers"},
                                                              {"fund_popup_congrats_player_level", "level {0}"},
                                                              {"fund_name_1", "Growth"}})
            I18N::Dictionary()[key] = text;
        AndroidHelper::SetAnswer("getChannel", "gp");
        h.Engine().ActiveScene()->CreateRoot("Native")->AddComponent<PlatformAsync>();
        // The list is static and grows whenever a fund is opened, and it influences the red
        // points. It has to start empty, since the tests compare its whole content and order.
        CommonData::HaveOpenFundIdList.clear();
        // Each notice text is recorded in the order shown. The callback captures this, which is
        // why TearDown ends the subscription before anything else is taken down.
        tip = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tips.push_back(text); });
        // The default number of buyers, seen as "5 bought" on the page and "5" on the kingdom
        // screen. A test that needs another count must replace the reply before it creates the
        // page.
        server.Reply("get_fund_purchase_count", Json{{"count", 5}});
    }
    void TearDown() override {
        tip.Reset();
        StoreScreenFixture::TearDown();
    }
    // These fields are static and outlive a single test. TraceHudButton::first matters most: the
    // welfare button opens the hub differently the first time, so a leftover false would change
    // what the next test sees.
    void ResetTypes() override {
        GdsManager::SkuChargeItemTypeDict.clear();
        CollectFundRewardView::ResetStaticFields();
        CommonData::HaveOpenFundIdList.clear();
        TraceHudButton::first = true;
    }

    // Funds "1" (growth: levels 2, 4, 9, 12), "4" (normal stages) and "3" (hard), the kingdom "k1" mapping fund "1"
    // to a schedule of tiers at 3, 10 and 20 purchases, and the player at the level given.
    void Design(int32_t level, const Json& extraPlayer = Json::object(), int32_t buyLevel = 0) {
        // The quests are listed out of order on purpose of the ordering checks, so a correct card
        // order cannot simply come from the row order. The last number of each is its gems: 40 +
        // 10 + 30 + 20 gives the 100 shown as the total. With buyLevel 0 the fund can be bought at
        // once, and with 20 it is locked for the level 5 player.
        data.Add("Fund", FundRow("1", {{"q4", 4, 12, 40}, {"q1", 1, 2, 10}, {"q3", 3, 9, 30}, {"q2", 2, 4, 20}}, 1, 0,
                                 buyLevel));
        // Funds 4 and 3 always need level 20 to be bought, so they stay locked for every player
        // level used here. The number before the 0 is the fund's kind, 1, 2 or 3, and it decides
        // which locked tip and which stage node the page uses.
        data.Add("Fund", FundRow("4", {{"n1", 1, 3, 5}}, 2, 0, 20));
        data.Add("Fund", FundRow("3", {{"h1", 1, 30, 5}}, 3, 0, 20));
        // Fund 4 points to "ps_gone", for which no schedule is added, and fund 3 is not mapped at
        // all. Only fund 1 therefore has tiers that can be listed.
        data.Add("Kingdom", fund_test::KingdomRow({{"1", "ps1"}, {"4", "ps_gone"}}));
        data.Add("PrizeSchedule", fund_test::ScheduleRow("ps1", {3, 10, 20}));
        data.Load();
        // Assigning instead of inserting lets Design run several times in one test, as the
        // locked-fund loop does, with each call replacing the earlier entry.
        for (const char* sku : {"fund_sku_1", "fund_sku_4", "fund_sku_3"})
            GdsManager::IdSkuDictionary.insert_or_assign(sku, std::make_shared<GdsSku>(Json{{"id", sku},
                                                                                            {"name", sku},
                                                                                            {"output", Json::array()},
                                                                                            {"price", 4.99f},
                                                                                            {"currency", "USD"},
                                                                                            {"free_claim", 0}}));
        // The update replaces whole top-level keys, so extraPlayer can add "funds" or
        // "kingdom_fund_rewards" and could also override the level or kingdom set here.
        Json player{{"id", "p1"}, {"level", level}, {"update_time", kNow}, {"kingdom_id", "k1"}};
        player.update(extraPlayer);
        user = UserData::GetUserDataFromJson(player.dump());
        // The fixture and the game code share one player object. That lets a test look at user
        // after a reply to see what was granted, or clear its collections and watch a button
        // react.
        UserDataUpdateManager::UserDataInstance = user;
    }
    // The store has started and knows the fund products at $4.99.
    void StoreReady() {
        // The order matters: the manager must exist before the native callbacks are sent, and the
        // start-up answer comes before the product details. A frame after each message lets it be
        // handled. The details are keyed by store id, not by the game's sku.
        ChargeManager::CreateChargeManager("p1", "");
        AndroidHelper::Send("androidInitCallback", Json{{"status", "1"}}.dump());
        h.StepFrames(1);
        Json details = Json::object();
        for (const char* sku : {"fund_sku_1", "fund_sku_4", "fund_sku_3"})
            details[store_orders::StoreId(sku)] = {{"price", "$4.99"}, {"title", sku}, {"description", ""}};
        AndroidHelper::Send("androidProductDetails",
                            Json{{"status", 15}, {"details", details}, {"ownedSkus", Json::object()}}.dump());
        h.StepFrames(1);
        // Start-up makes native calls of its own. Dropping them here means Purchases reports only
        // what happens after the store is ready.
        AndroidHelper::ClearCalls();
    }
    // Gives the store ids passed to androidPurchase, in call order. A call without an argument, or
    // without a sku, adds an empty entry instead of disappearing, so an unexpected purchase still
    // breaks the comparison.
    Names Purchases() const {
        Names bought;
        for (const auto& call : AndroidHelper::Calls())
            if (call.method == "androidPurchase")
                bought.push_back(Json::parse(call.argument.value_or("{}")).value("sku", ""));
        return bought;
    }
    // Creates a page from a fresh template, selects fundId and waits for the requests this causes.
    // The toggles decide which funds the page offers, and fundId is the one selected first. The
    // result is null if loading failed, so callers check it before use.
    FundView* Page(const std::vector<std::string>& toggles, const std::string& fundId) {
        // A new address each time: a loaded template stays in the catalogue.
        const std::string address = "Fund/Page" + std::to_string(++pages);
        h.Content().Put(address, TemplateOf(PageTemplate(toggles)));
        // The load callback writes to this local by reference, so loading has to finish within the
        // frames stepped below, before the function returns.
        FundView* made = nullptr;
        AssetBundleManager::LoadAsync<engine::Template>(
            address,
            AssetBundleManager::LoadComplete<engine::Template>([&](const std::string&, const engine::Template* t) {
                made = h.Engine().Instantiate(*t, ui->Layer(UiLayerEnum::Normal), "FundPage")->GetComponent<FundView>();
            }),
            nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        h.StepFrames(3);
        EXPECT_TRUE(made);
        if (made) made->SetData(fundId);
        Settle();
        return made;
    }
    // The first frames let a click turn into a request; otherwise the pending count could be zero
    // simply because nothing had been sent yet. The wait then runs on real time because the server
    // answers from outside the frame loop, and the last frames let the reply reach the screens. A
    // reply put on hold must be released before this call. A failed ASSERT here leaves only
    // Settle, and the test itself goes on.
    void Settle() {
        h.StepFrames(2);
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(3);
    }
    // The shown cards: "<quest> <Get|Collected|p1/p2|->".
    static Names Cards(const FundView& page) {
        Names cards;
        for (const auto& ref : page.Cards()) {
            FundQuestItemCard* card = ref.Get();
            // Cards that are gone or inactive are passed over, so the result holds just what the
            // player sees, in the page's order.
            if (!card || !card->GetNode()->ActiveSelf()) continue;
            // Later checks override earlier ones: progress wins over collected, and collected wins
            // over the button. A quest needing level 12 at player level 10 reads "q4 10/12", and a
            // card with none of the three parts shown reads "q4 -".
            std::string state = "-";
            if (card->GetAward->GetNode()->ActiveSelf()) state = "Get";
            if (card->CollectedNode->ActiveSelf()) state = "Collected";
            if (card->ProcessNode->ActiveSelf()) state = card->ProcessTextP1->text + "/" + card->ProcessTextP2->text;
            cards.push_back(card->ModelView().Quest()->Id + " " + state);
        }
        return cards;
    }
    // Returns null if no shown card has the quest. The tests dereference the result directly, so
    // they ask only for quests whose card they have just checked.
    FundQuestItemCard* Card(const FundView& page, const std::string& quest) {
        for (const auto& ref : page.Cards())
            if (ref.Get() && ref->GetNode()->ActiveSelf() && ref->ModelView().Quest()->Id == quest) return ref.Get();
        return nullptr;
    }
    // The purchase count is left out because the screens ask for it on their own. What remains are
    // the requests caused by the player's actions, each as its name and full parameters.
    Names Sent() const {
        Names sent;
        for (const auto& request : server.Requests())
            if (request.name != "get_fund_purchase_count")
                sent.push_back(request.name + " " + request.parameters.dump());
        return sent;
    }
    // Adds the request's own values to the time and player id sent along with these requests. A
    // key in extra replaces a common one of the same name.
    Json Params(Json extra) const {
        Json p{{"time", kNow}, {"player_id", "p1"}};
        p.update(extra);
        return p;
    }
    // Also false while the manager has no mask at all, so it can be asked before a mask was ever
    // shown.
    bool MaskShown() {
        return ui->Manager().CommonMaskTemplate && ui->Manager().CommonMaskTemplate->GetNode()->ActiveSelf();
    }
    // Looks at the node's own flag and not at its parents, so a node that is on inside a hidden
    // parent still counts as shown.
    static bool Shown(const engine::NodeRef& node) { return node.Get() && node->ActiveSelf(); }
    // The kingdom-reward area: the parent of its button.
    static bool RewardArea(const FundView& page) {
        // The page hides the whole area and not the button in it, so asking the button itself
        // would not tell whether the area is visible.
        const engine::Node* area = page.OpenRewardView.Get() ? page.OpenRewardView->GetNode()->Parent() : nullptr;
        return area && area->ActiveSelf();
    }
    template <class T>
    static bool Shown(const engine::Ref<T>& c) {
        return c.Get() && c->GetNode()->ActiveSelf();
    }
    // The parameter the test hub was last opened with: "Fund <id>", "true" or "none".
    std::string HubParam() {
        // A hub that was never opened and one that is inactive both read "closed", which lets the
        // tests wait for it to open. The pointer form of any_cast gives null for another type
        // instead of throwing, so the kinds of parameter can be tried in turn. Hub parameters read
        // as the tab number and the quoted view id, such as "2 '1'".
        testsupport::TestScreen* hub = ui->Screen("WharfView");
        if (!hub || !hub->GetNode()->ActiveSelf()) return "closed";
        if (const bool* flag = std::any_cast<bool>(&hub->LastParam)) return *flag ? "true" : "false";
        if (auto ips = UiViewParam::ParamAs<WharfViewIps>(hub->LastParam))
            return std::to_string(static_cast<int32_t>(ips->WharfItemType)) + " '" + ips->ViewId + "'";
        return "none";
    }

    testsupport::PlayerDesignData data;
    Names tips;
    Event<const std::string&, bool>::Subscription tip;
    testsupport::LogCapture log;
    // Only ever counts up, so pages created in a loop within one test each get an address of their
    // own.
    int pages = 0;
};

}  // namespace

// Follows an owned fund through a successful and a failed collection. The stored states are 1 for
// incomplete, 2 for ready and 3 for collected. At level 10, q3 (level 9) is drawn as ready
// although its stored state is still 1, while q4 (level 12) shows its progress.
TEST_F(FundScreensTest, TheQuestsShowCollectableFirstAndCollectedLastAndTheCollectClickCollects) {
    // Owned: q1 collected, q2 stored Unclaimed, q3 reached since the last update (stored Incomplete), q4 not reached.
    Design(
        10,
        {{"funds",
          {{"1",
            {{"id", "1"}, {"fund_quests", {{"q1", 3}, {"q2", 2}, {"q3", 1}, {"q4", 1}}}, {"is_can_collect", true}}}}}});
    FundView* page = Page({"1"}, "1");
    ASSERT_TRUE(page);
    EXPECT_EQ(Cards(*page), (Names{"q2 Get", "q3 Get", "q4 10/12", "q1 Collected"}))
        << "the stored Unclaimed first; q3 reached after the update stays in the middle group";
    EXPECT_EQ(page->TopTitleText->text, "Growth");
    EXPECT_EQ(page->GemRewardPercentText->text, "300%");
    EXPECT_EQ(page->AllGemShowText->text, "100");
    // The gems of every quest reached by level 10 are summed, 10 + 20 + 30, and the already
    // collected q1 is included.
    EXPECT_EQ(page->CanGetGemShowText->text, "60");
    EXPECT_FALSE(Shown(page->ShowCanGetAwardPanel)) << "only while the fund can be bought";
    EXPECT_FALSE(Shown(page->ButtonBuyFund)) << "owned";
    EXPECT_TRUE(RewardArea(*page));
    EXPECT_FALSE(Shown(page->HardStageFundGemObject));
    EXPECT_EQ(page->HaveGainTimes->text, "5 bought");
    EXPECT_EQ(CommonData::HaveOpenFundIdList, Names{"1"});

    server.Reply("collect_fund", Json{{"yield_result", fund_test::ReplyGems(20)}});
    // Holding one reply keeps the request open long enough to see the mask. Without it the answer
    // might arrive before the check. The fault has to be in place before the tap.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "collect_fund"});
    h.Tap(Card(*page, "q2")->GetAward->GetNode()->Path());
    h.Step();
    EXPECT_TRUE(MaskShown());
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    server.ReleaseHeld();
    Settle();
    EXPECT_EQ(Sent(), Names{"collect_fund " + Params({{"fund_id", "1"}, {"fund_task_id", "q2"}}).dump()});
    EXPECT_FALSE(MaskShown());
    // The collected q2 leaves the front and goes behind q1, since collected cards keep their quest
    // order among themselves.
    EXPECT_EQ(Cards(*page), (Names{"q3 Get", "q4 10/12", "q1 Collected", "q2 Collected"}));

    // A failed collection redraws the page as it was.
    server.Reply("collect_fund", Json{{"status", 904}});
    // q2 is collected by now, so q3 is the card that still offers its button. Only the reply
    // differs from the first collection, which shows that the mask is removed on failure too.
    h.Tap(Card(*page, "q3")->GetAward->GetNode()->Path());
    Settle();
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(Cards(*page), (Names{"q3 Get", "q4 10/12", "q1 Collected", "q2 Collected"}));
}

// Covers the path from a tap on a card to the created quests: the server's consent, the native
// purchase, the native purchase message, the charge request and its reply. At level 5, q1 (level
// 2) and q2 (level 4) are reached and offer a button, while q3 and q4 show no progress because the
// fund is not owned.
TEST_F(FundScreensTest, AReachableQuestOfAnUnboughtFundLeadsToItsPurchaseAndTheGrantOpensTheQuests) {
    Design(5);
    // The store is started before the page is made, so the product price is known when the page
    // fills its price label.
    StoreReady();
    server.Reply("google_charge", Json{{"yield_result", "[]"}});
    FundView* page = Page({"1"}, "1");
    ASSERT_TRUE(page);
    EXPECT_EQ(Cards(*page), (Names{"q1 Get", "q2 Get", "q3 -", "q4 -"}));
    EXPECT_TRUE(Shown(page->ShowCanGetAwardPanel));
    // Only the quests reached by level 5 count here: 10 for q1 and 20 for q2.
    EXPECT_EQ(page->CanGetGemShowText->text, "30");
    EXPECT_TRUE(Shown(page->ButtonBuyFund));
    EXPECT_FALSE(Shown(page->ButtonBuyLock));
    EXPECT_EQ(page->SkuPrice->text, "$4.99");

    // The card's collect button is the buy action: the consent first, the store only on it.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "check_fund_status"});
    h.Tap(Card(*page, "q1")->GetAward->GetNode()->Path());
    h.Step();
    EXPECT_TRUE(MaskShown());
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    EXPECT_TRUE(Purchases().empty()) << "nothing is bought before the consent";
    server.ReleaseHeld();
    Settle();
    EXPECT_EQ(Sent(), Names{"check_fund_status " + Params({{"id", "1"}}).dump()});
    EXPECT_EQ(Purchases(), Names{store_orders::StoreId("fund_sku_1")});
    EXPECT_FALSE(MaskShown());

    // The consent for another fund only hides the mask.
    AndroidHelper::ClearCalls();
    // The mask is raised by hand so that hiding it can be observed, as no request is under way at
    // this point.
    ViewHelper::ShowCommonMask(true);
    ViewRespondListener::FundCheckSuccessEvent.Invoke("4");
    h.StepFrames(2);
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(Purchases().empty());

    // The grant of another fund leaves the page; that of this fund creates its quests and refreshes it.
    ViewRespondListener::FundChargeSuccessEvent.Invoke("4");
    h.StepFrames(3);
    EXPECT_TRUE(tips.empty());
    // Taken before the purchase message so that the wait below needs one more answered request
    // than before. Waiting only for an empty queue could succeed before the charge request was
    // sent.
    const size_t before = server.RequestCount();
    AndroidHelper::Send("androidProductPurchased",
                        Json{{"status", 5},
                             {"errorCode", ""},
                             {"errorMessage", ""},
                             {"purchaseOrders", store_orders::Orders({store_orders::Order("GPA.1", "fund_sku_1")})}}
                            .dump());
    h.StepFrames(1);
    ASSERT_TRUE(network->UntilAnswered(server, before + 1));
    Settle();
    ASSERT_TRUE(user->PlayerFunds->get("1"));
    // The grant stores every quest as incomplete, even those the player's level has reached. The
    // cards below still show "Get" for q1 and q2 because reaching the level is checked when they
    // are drawn, and q3 and q4 now show 5/9 and 5/12.
    for (const auto& [quest, state] : *user->PlayerFunds->at("1").FundQuests)
        EXPECT_EQ(state, TaskState::Incomplete) << quest;
    EXPECT_EQ(tips, Names{"Bought"});
    EXPECT_FALSE(Shown(page->ButtonBuyFund));
    EXPECT_FALSE(Shown(page->ShowCanGetAwardPanel));
    EXPECT_EQ(Cards(*page), (Names{"q1 Get", "q2 Get", "q3 5/9", "q4 5/12"}));
}

// The player is level 5 and each fund needs level 20, so the buy button is shown together with its
// lock. A tap must end in a tip alone: no mask, and no consent request.
TEST_F(FundScreensTest, AFundNotYetBuyableShowsItsLockedTipAndSendsNothing) {
    struct Case {
        const char* fund;
        Names tips;
    };
    for (const Case& c : {Case{"1", {"growth locked"}}, Case{"4", {"normal locked"}}, Case{"3", {"hard locked"}}}) {
        SCOPED_TRACE(c.fund);
        Design(5, Json::object(), 20);
        FundView* page = Page({c.fund}, c.fund);
        ASSERT_TRUE(page);
        EXPECT_TRUE(Shown(page->ButtonBuyFund));
        EXPECT_TRUE(Shown(page->ButtonBuyLock));
        EXPECT_EQ(Shown(page->HardStageFundGemObject), std::string(c.fund) == "3");
        EXPECT_EQ(Shown(page->NormalStageFundNode), std::string(c.fund) == "4");
        // Drops anything shown while the page was opening, so the comparison sees just the tip
        // caused by the tap.
        tips.clear();
        h.Tap(page->ButtonBuyFund->GetNode()->Path());
        h.StepFrames(2);
        EXPECT_EQ(tips, c.tips);
        EXPECT_FALSE(MaskShown());
        EXPECT_TRUE(Sent().empty());
        // Every page is instantiated under the same name and tapped by path. The old one must be
        // gone, including the frame that completes its removal, before the next round looks up the
        // same path.
        h.Engine().Destroy(page->GetNode());
        h.StepFrames(1);
    }
    // Another id that cannot be bought shows nothing.
    data.Add("Fund", FundRow("7", {{"x1", 1, 2, 5}}, 7, 0, 20));
    // The added row is not visible to the game until the data is loaded again. The fund's kind is
    // 7, which matches none of the three kinds that have a locked tip.
    data.Load();
    FundView* page = Page({"7"}, "7");
    tips.clear();
    page->ClickBuyFund();
    EXPECT_TRUE(tips.empty());
}

// Fund 1 counts 2: q1 is stored as ready, and kingdom tier 0 is uncollected (0) while tier 1 is
// collected (1). Its q2 is stored as incomplete and adds nothing here, although level 5 has passed
// the level 4 it needs.
TEST_F(FundScreensTest, TheTogglesCountWhatIsReadyButNeverOnTheSelectedOneAndOneToggleRefusesClicks) {
    // Fund "1" owned with one quest ready and a kingdom tier to collect; fund "4" not bought, its quest reached.
    Design(5, {{"funds", {{"1", {{"id", "1"}, {"fund_quests", {{"q1", 2}, {"q2", 1}}}, {"is_can_collect", true}}}}},
               {"kingdom_fund_rewards", {{"1", {{"0", 0}, {"1", 1}}}, {"4", {{"0", 0}}}}}});
    FundView* page = Page({"1", "4"}, "4");
    ASSERT_TRUE(page);
    // Reads a toggle as "red <number>" or "none". The lambda refers to the page variable itself,
    // so it must not be called between destroying one page and assigning the next.
    auto red = [&](size_t i) {
        QelToggleButton* toggle = page->FundButtons[i].Get();
        return std::string(Shown(toggle->RedPoint) ? "red " + toggle->RedPointNumber->text : "none");
    };
    EXPECT_EQ(red(0), "red 2") << "a quest and a kingdom tier of fund 1";
    EXPECT_EQ(red(1), "none") << "the selected toggle, though its quest is reached";
    EXPECT_FALSE(page->FundButtons[0]->Selected());
    EXPECT_TRUE(page->FundButtons[1]->Selected());
    EXPECT_FALSE(RewardArea(*page));

    h.Tap(page->FundButtons[0]->GetNode()->Path());
    Settle();
    EXPECT_EQ(page->ModelView().FundId(), "1");
    // Opening the page recorded fund 4 and the switch added fund 1, so the list keeps the order in
    // which the funds were opened.
    EXPECT_EQ(CommonData::HaveOpenFundIdList, (Names{"4", "1"}));
    EXPECT_EQ(red(0), "none") << "selected now";
    EXPECT_EQ(red(1), "none") << "fund 4 was opened, and its kingdom tier does not count";
    EXPECT_TRUE(RewardArea(*page));

    // A page of one toggle refuses the switch with the error log.
    h.Engine().Destroy(page->GetNode());
    h.StepFrames(1);
    page = Page({"1"}, "1");
    ASSERT_TRUE(page);
    // Called directly because the page has no toggle for fund 4 that could be tapped. The selected
    // fund must stay as it was.
    page->OnFundClick("4");
    Settle();
    EXPECT_EQ(page->ModelView().FundId(), "1");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, FundView::MissingFundIdListError));
}

// A tier's state comes from the stored rewards and not from the purchase count. Tier 2 has no
// stored entry, so it shows 25/20 and cannot be collected even though 25 buyers exceed the 20 it
// needs.
TEST_F(FundScreensTest, TheKingdomTiersListCollectableFirstAndACollectedTierMovesToTheEnd) {
    // Tier 0 collected, tier 1 ready, tier 2 absent although the count (25) is above its progress (20).
    Design(5, {{"kingdom_fund_rewards", {{"1", {{"0", 1}, {"1", 0}}}}}});
    // Set before the page is made, since the page asks for the count while it opens.
    server.Reply("get_fund_purchase_count", Json{{"count", 25}});
    FundView* page = Page({"1"}, "1");
    ASSERT_TRUE(page);
    EXPECT_TRUE(Shown(page->RedPointButton->RedPoint));
    int redRefreshes = 0;
    // The subscription is held in a local so that it stays alive until the test ends. Without the
    // variable it would end at once and the close would go uncounted.
    auto heardClose = CollectFundRewardView::RefreshRedNumEvent.Subscribe([&] { ++redRefreshes; });
    h.Tap(page->OpenRewardView->GetNode()->Path());
    ASSERT_TRUE(h.RunUntil([&] { return ui->Manager().CheckUiExistInStack(CollectFundRewardView::Name); }, 30));
    Settle();
    auto* screen =
        ui->Layer(UiLayerEnum::Popup)->Find(CollectFundRewardView::Name)->GetComponent<CollectFundRewardView>();
    ASSERT_TRUE(screen);
    // Reads the rows in list order as "<tier> <title> <state>". The leading number is the tier's
    // own index and not its row, which is how a moved tier can be recognised. Rows the list has
    // not created give null and are skipped.
    auto rows = [&] {
        Names shown;
        engine::LoopListView* list = screen->RewardList.Get();
        for (int i = 0; i < list->ItemTotalCount(); ++i) {
            engine::Node* row = list->ShownItemByIndex(i);
            auto* item = row ? row->GetComponent<CollectFundRewardItemView>() : nullptr;
            if (!item) continue;
            std::string state = Shown(item->CollectButton) ? "collect"
                                : Shown(item->HaveCollect) ? "collected"
                                                           : item->processText->text;
            shown.push_back(std::to_string(item->ModelView().Index()) + " " + item->TitleText->text + " " + state +
                            (Shown(item->WaitCollect) ? " waiting" : ""));
        }
        return shown;
    };
    EXPECT_EQ(screen->PeopleNumText->text, "25");
    EXPECT_FALSE(Shown(screen->WaitNode));
    EXPECT_EQ(rows(), (Names{"1 10 buyers collect", "2 20 buyers 25/20", "0 3 buyers collected"}));

    server.Reply("collect_kingdom_fund_reward", Json{{"yield_result", fund_test::ReplyGems(10)}});
    // The reply is held, so the waiting row is read before it can arrive.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "collect_kingdom_fund_reward"});
    engine::Node* first = screen->RewardList->ShownItemByIndex(0);
    // The shown rows share their template's name, so the row's button is pressed directly.
    first->GetComponent<CollectFundRewardItemView>()->CollectButton->onClick.Invoke();
    // One frame is enough for the row to show that it is waiting. Its button is still shown at
    // this point, so the row reads "collect waiting".
    h.StepFrames(1);
    EXPECT_EQ(rows().front(), "1 10 buyers collect waiting");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    server.ReleaseHeld();
    Settle();
    EXPECT_EQ(Sent(), Names{"collect_kingdom_fund_reward " + Params({{"id", "1"}, {"fund_index", 1}}).dump()});
    // Tier 1 goes behind tier 0, which was collected already, and tier 2 moves up to the first
    // row.
    EXPECT_EQ(rows(), (Names{"2 20 buyers 25/20", "0 3 buyers collected", "1 10 buyers collected"}));

    // Closing tells the page, which drops its red point.
    screen->CloseMethod();
    h.StepFrames(3);
    // Exactly one refresh is expected, and it must come from the closing. Tier 1 was the last one
    // ready, so the page has nothing left to mark.
    EXPECT_EQ(redRefreshes, 1);
    EXPECT_FALSE(Shown(page->RedPointButton->RedPoint));
}

// Each case removes one more link in the chain from kingdom to mapping to schedule. An existing
// schedule without tiers is valid and logs nothing, while a broken link logs one error. In all
// four the screen must still open with its buyer count.
TEST_F(FundScreensTest, AnEmptyOrMissingScheduleShowsAnEmptyListAndAMissingOneIsLoggedOnce) {
    struct Case {
        const char* what;
        const char* fund;
        Json prizes;          // the fund mapping of the kingdom "k1"
        const char* kingdom;  // the player's kingdom
        const char* logged;   // nullptr: nothing logged
    };
    for (const Case& c :
         {Case{"an empty schedule", "1", {{"1", "empty"}}, "k1", nullptr},
          Case{"a missing schedule", "1", {{"1", "ps_gone"}}, "k1", "the prize schedule \"ps_gone\" has no record"},
          Case{"no mapping", "1", Json::object(), "k1", "maps the fund to no prize schedule"},
          Case{"no kingdom record", "1", Json::object(), "k9", "the kingdom \"k9\" has no record"}}) {
        SCOPED_TRACE(c.what);
        data.Add("Kingdom", fund_test::KingdomRow(c.prizes));
        data.Add("PrizeSchedule", fund_test::ScheduleRow("empty", {}));
        data.Add("Fund", FundRow("1", {{"q1", 1, 2, 10}}));
        data.Load();
        // The player is built here instead of through Design because the kingdom changes per case.
        // Tier 0 is stored as ready, so an empty list must come from the schedule and not from
        // missing rewards.
        user = UserData::GetUserDataFromJson(Json{
            {"id", "p1"},
            {"level", 5},
            {"update_time", kNow},
            {"kingdom_id", c.kingdom},
            {"kingdom_fund_rewards",
             {{"1", {{"0", 0}}}}}}.dump());
        UserDataUpdateManager::UserDataInstance = user;
        // Cleared after the data is loaded and just before the screen opens, so the error count
        // covers the screen alone.
        log.Clear();
        // The fund id is wrapped as a std::string explicitly. std::any keeps the exact type it is
        // given, so passing the char pointer would store a different type.
        ui->Manager().ShowUi(CollectFundRewardView::Name, std::any(std::string(c.fund)));
        ASSERT_TRUE(h.RunUntil([&] { return ui->Manager().CheckUiExistInStack(CollectFundRewardView::Name); }, 30));
        Settle();
        auto* screen =
            ui->Layer(UiLayerEnum::Popup)->Find(CollectFundRewardView::Name)->GetComponent<CollectFundRewardView>();
        EXPECT_EQ(screen->RewardList->ItemTotalCount(), 0);
        EXPECT_EQ(screen->PeopleNumText->text, "5");
        int errors = 0;
        for (const auto& entry : log.Entries())
            if (entry.level == engine::LogLevel::Error) ++errors;
        EXPECT_EQ(errors, c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        }
        // The next round waits for the screen to appear in the stack, so this one must have left
        // it. Otherwise the wait would end at once on the old screen.
        screen->CloseMethod();
        h.StepFrames(3);
    }
}

// Checks the pop-up's place in the queue, its content and its jump to the hub. The store is
// started first because the page shows the product's price. A fund id without a record gets order
// 0 instead of failing.
TEST_F(FundScreensTest, TheFundPopUpIsOrderedByItsFundAndPlacesTheFundsPageWhichLeadsToTheHub) {
    Design(7);
    StoreReady();
    struct Case {
        const char* fund;
        int32_t order;
    };
    for (const Case& c : {Case{"1", 101}, Case{"3", 103}, Case{"gone", 0}}) {
        FundPopInfo info(c.fund);
        EXPECT_EQ(info.Order(), c.order) << c.fund;
        EXPECT_EQ(info.ForcedPopupType(), GdsEnumForcedPopupType::EventPreview);
        EXPECT_EQ(info.PopScene(), SceneEnum::Map);
    }

    engine::Node* shown = nullptr;
    // The pop-up is created asynchronously and handed over through the callback, so shown stays
    // null until it exists. The callback refers to this local, which the wait below keeps in
    // scope.
    FundPopInfo("1").DoPop([&](engine::Node* node) { shown = node; });
    ASSERT_TRUE(h.RunUntil([&] { return shown != nullptr; }, 30));
    h.StepFrames(4);
    auto* popup = shown->GetComponent<FundPopupView>();
    ASSERT_TRUE(popup && popup->Page());
    auto* item = popup->Page()->GetComponent<FundPopupItem>();
    EXPECT_EQ(item->PriceText->text, "$4.99");
    EXPECT_EQ(item->TitleText->text, "Growth");
    // The pop-up advertises all of the fund's gems, 10 + 20 + 30 + 40, and not just the 30 that
    // level 7 has reached.
    EXPECT_EQ(item->CanGetGemNumberText->text, "100");
    EXPECT_EQ(item->LevelText->text, "level 7");
    // An anchor maximum of 1 ties the page's right edge to that of its parent, so the placed page
    // follows the width of the pop-up.
    EXPECT_EQ(popup->Page()->Rect().anchorMax.x, 1);

    h.Tap(item->JumpToViewButton->GetNode()->Path());
    ASSERT_TRUE(h.RunUntil([&] { return HubParam() != "closed"; }, 30));
    h.StepFrames(2);
    EXPECT_EQ(HubParam(), "2 ''") << "the hub's first fund tab";
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(FundPopupView::Name));

    // An empty fund id shows the bare screen.
    ui->Manager().ShowUi(FundPopupView::Name, std::shared_ptr<UiViewParam>(std::make_shared<FundPopupViewIps>()));
    ASSERT_TRUE(h.RunUntil([&] { return ui->Manager().CheckUiExistInStack(FundPopupView::Name); }, 30));
    h.StepFrames(4);
    // Looked up again because the earlier pointer belongs to the pop-up that the jump closed.
    popup = ui->Layer(UiLayerEnum::Popup)->Find(FundPopupView::Name)->GetComponent<FundPopupView>();
    EXPECT_FALSE(popup->Page());
    FundPopupViewIps ips;
    ips.FundId = "1";
    EXPECT_EQ(ips.ToViewDataLog(), "1") << "the view log names the fund";
}

// For fund 1 the entry shows 2: q1 is reached at level 5, q3 needs level 9 and is not, and fund 4
// adds its ready n1. Switching the entry to fund 4 keeps those two quests and adds its two
// uncollected tiers, which makes 4.
TEST_F(FundScreensTest, TheFundEntryCountsEveryOwnedFundsQuestsButOnlyItsOwnTiersAndTheWelfareButtonReopens) {
    // Owned: "1" with one quest reached since the last update, "4" with one stored ready; tiers of "4" only.
    Design(5, {{"funds",
                {{"1", {{"id", "1"}, {"fund_quests", {{"q1", 1}, {"q3", 1}}}, {"is_can_collect", true}}},
                 {"4", {{"id", "4"}, {"fund_quests", {{"n1", 2}}}, {"is_can_collect", true}}}}},
               {"kingdom_fund_rewards", {{"4", {{"0", 0}, {"1", 0}}}}}});
    engine::Node* hud = ui->Layer(UiLayerEnum::Normal)->CreateChild("Hud");
    // Made inactive, so that each entry subscribes its click once its fields are set.
    auto entry = [&](const std::string& name) {
        engine::Node* node = hud->CreateChild(name);
        node->SetActive(false);
        // The size and the image give the entry an area that a tap can hit.
        node->Rect().sizeDelta = {80, 60};
        node->AddComponent<engine::Image>();
        auto* button = node->AddComponent<engine::Button>();
        engine::Node* point = node->CreateChild("Red");
        auto* red = node->AddComponent<RedPointButton>();
        red->RedPoint = point;
        engine::Node* num = point->CreateChild("Num");
        red->Num = num->AddComponent<engine::Text>();
        return std::pair{node, button};
    };
    auto [fundNode, fundButton] = entry("Fund");
    auto* fund = fundNode->AddComponent<FundHudButton>();
    fund->Button = fundButton;
    fund->RedPointButton = fundNode->GetComponent<RedPointButton>();
    fund->NameText = fundNode->AddComponent<engine::Text>();
    fundNode->SetActive(true);
    h.StepFrames(1);
    // Tells three looks apart: a red point with a number, a bare point when the number is hidden,
    // and no point at all.
    auto point = [&] {
        RedPointButton* red = fund->RedPointButton.Get();
        return std::string(red->RedPoint->ActiveSelf() ? (red->Num->GetNode()->ActiveSelf() ? red->Num->text : "dot")
                                                       : "none");
    };
    fund->SetData("1");
    // SetData renames the node, so the later tap asks the node for its current path instead of
    // using the name it was created with.
    EXPECT_EQ(fundNode->Name(), "HudFuliFundEntry_1");
    EXPECT_EQ(fund->NameText->text, "Growth");
    EXPECT_EQ(point(), "2") << "q1 promoted on fund 1 and n1 of fund 4; fund 4's tiers are not counted";
    fund->SetData("4");
    EXPECT_EQ(point(), "4") << "fund 4's own tiers";

    // Nothing owned to collect: a dot while an unopened, buyable fund has a quest reached.
    user->PlayerFunds->clear();
    user->kingdomFundRewards->clear();
    // SetData is repeated after every change to the player or the opened list, because it is what
    // makes the entry count again.
    fund->SetData("1");
    EXPECT_EQ(point(), "dot") << "fund 1 is buyable and reached";
    CommonData::HaveOpenFundIdList = {"1"};
    fund->SetData("1");
    EXPECT_EQ(point(), "none") << "fund 1 opened; funds 3 and 4 cannot be bought yet";

    h.Tap(fundNode->Path());
    ASSERT_TRUE(h.RunUntil([&] { return HubParam() != "closed"; }, 30));
    EXPECT_EQ(HubParam(), "2 '1'");
    // The hub has to be closed before the next tap, or the wait for it to open would be met by
    // this earlier opening.
    ui->Manager().CloseUi("WharfView");
    h.StepFrames(3);

    auto [traceNode, traceButton] = entry("Trace");
    // Moved aside so that it does not lie over the fund entry, which is of the same size and still
    // active.
    traceNode->Rect().SetLocalPosition({300, 0, 0});
    auto* trace = traceNode->AddComponent<TraceHudButton>();
    trace->Button = traceButton;
    trace->RedPointButton = traceNode->GetComponent<RedPointButton>();
    traceNode->SetActive(true);
    h.StepFrames(1);
    trace->SetData(std::make_shared<WharfViewIps>(WharfItemType::Pass, "pass_vip"), 3);
    EXPECT_EQ(trace->RedPointButton->Num->text, "3");
    // The first tap opens the hub with the parameter given to SetData, and the later ones pass
    // only true. That first-time flag is static, so ResetTypes must restore it for this sequence
    // to hold.
    for (const char* expected : {"1 'pass_vip'", "true", "true"}) {
        h.Tap(traceNode->Path());
        ASSERT_TRUE(h.RunUntil([&] { return HubParam() != "closed"; }, 30));
        EXPECT_EQ(HubParam(), expected);
        ui->Manager().CloseUi("WharfView");
        h.StepFrames(3);
    }
}

}  // namespace fund_screens_test
