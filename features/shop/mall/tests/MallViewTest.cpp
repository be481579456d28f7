// The mall on the engine harness against the loopback game server: it opens on the page its parameter names with
// only that panel shown and its tab selected, the tabs switch pages, the hosted gem deal page sends its flag
// commands when shown, and the gem deal tab counts the unseen deals.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/shop/gemdeal/GemDealPage.h"
#include "features/shop/gemdeal/GemDealRegistration.h"
#include "features/shop/mall/MallView.h"
#include "features/shop/package/CyclePackagePage.h"
#include "features/shop/package/CyclePackageRegistration.h"
#include "features/shop/tests/ShopTemplateNodes.h"
#include "foundation/ui/RedPointButton.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "testsupport/GemDealAnswers.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/MallViewIps.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace mall_view_test {
namespace {

using respond_test::Json;
using testsupport::PlayerDesignData;
using Names = std::vector<std::string>;
using namespace std::chrono_literals;
using namespace shop_templates;

constexpr int64_t kNow = 1767225600;
const Names kPanels{"Charge", "GemDeal", "Cycle", "Items"};

class MallViewTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        CommandCatalogue::Clear();
        RegisterGemDealCommands();
        RegisterGemDealScreens();
        RegisterCyclePackageScreens();
        MallView::Register();
        ui = std::make_unique<testsupport::UiFixture>(h);
        h.Content().Put(std::string(ScreenRegistry::Find(MallView::Name)->path), TemplateOf(MallTemplate()));
        UserDataUpdateManager::Time = kNow;
        h.Clock().SetUnixMillis(kNow * 1000);
    }
    void TearDown() override {
        ui.reset();
        h.StepFrames(1);
        MallView::GemDealRedPointNumber = nullptr;
        CommandCatalogue::Clear();
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::Time = 0;
        RespondServerFixture::TearDown();
    }

    // Four tabs and four panels in page order; the gem deal and cycle package panels carry their pages.
    static Json MallTemplate() {
        Json tabs = Json::array(), panels = Json::array(), children = Json::array();
        for (size_t i = 0; i < kPanels.size(); ++i) {
            const std::string tab = "Tab" + kPanels[i];
            tabs.push_back(Ref(tab + "#engine::Button"));
            panels.push_back(Ref(kPanels[i]));
            Json button = Button(tab, {-300.0f + 200.0f * static_cast<float>(i), 400});
            button["children"] = Json::array({At("Red", Json::array())});
            if (i == 1 || i == 2)
                button["components"].push_back(Type("RedPointButton", {{"RedPoint", Ref(tab + "/Red")}}));
            children.push_back(std::move(button));
        }
        children.push_back(At("GemDeal", Json::array({Type("GemDealPage", {{"Content", Ref("GemDeal/Content")},
                                                                           {"ScrollView", Ref("GemDeal")}})}),
                              Json::array({At("Content", Json::array())})));
        children.push_back(At("Cycle", Json::array({Type("CyclePackagePage", {{"Content", Ref("Cycle/Content")}})}),
                              Json::array({At("Content", Json::array())})));
        for (const char* plain : {"Charge", "Items"}) children.push_back(At(plain, Json::array()));
        // Panels start hidden, so a page does its show-time work only once the mall shows it.
        for (Json& child : children)
            if (!child["name"].get<std::string>().starts_with("Tab")) child["active"] = false;
        return At(MallView::Name,
                  Json::array({Type(MallView::Name, {{"PageSignButtons", tabs},
                                                     {"PageSignPanels", panels},
                                                     {"GemDealRedPoint", Ref("TabGemDeal#RedPointButton")},
                                                     {"CyclePackageRedPoint", Ref("TabCycle#RedPointButton")}})}),
                  children);
    }

    // Two running gem deal sets, both held and unseen; or the sample's gem deal rows.
    void Player(bool sample = false) {
        if (sample) {
            for (const char* table : {"GemDeal", "GemDealSet"}) {
                const Json rows = Json::parse(testsupport::ReadTestFile(std::string("content/sample/") + table + ".json"));
                for (const auto& [id, row] : rows.items()) data.Add(table, row);
            }
        } else {
            data.Add("GemDeal", PlayerDesignData::GemDealRow("a", 100, 1, 1));
            data.Add("GemDeal", PlayerDesignData::GemDealRow("b", 100, 1, 2));
            data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("sa", {"a"}, 10, false));
            data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("sb", {"b"}, 10, false));
        }
        data.Load();
        user = UserData::GetUserDataFromJson(
            Json{{"id", "p1"}, {"update_time", kNow}, {"register_time", kNow}, {"level", 10}}.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }
    MallView* Open(MallPage page) {
        ui->Manager().ShowUi(MallView::Name, std::make_shared<MallViewIps>(page));
        h.StepFrames(4);
        engine::Node* node = UiLayer::GetUiNode(MallView::Name);
        return node ? node->GetComponent<MallView>() : nullptr;
    }
    // The panels shown, by name.
    Names Shown(MallView& mall) {
        Names shown;
        for (const engine::NodeRef& panel : mall.PageSignPanels)
            if (panel->ActiveSelf()) shown.push_back(panel->Name());
        return shown;
    }
    Names Sent() {
        Names names;
        const auto requests = server.Requests();
        for (; seen < requests.size(); ++seen) names.push_back(requests[seen].name);
        return names;
    }
    void Settle() {
        h.StepFrames(2);
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(3);
    }

    PlayerDesignData data;
    std::unique_ptr<testsupport::UiFixture> ui;
    size_t seen = 0;
};

}  // namespace

TEST_F(MallViewTest, TheMallOpensOnThePageItsParameterNamesAndItsTabsSwitchPages) {
    Player();
    server.Reply("set_gem_deal_hold", Json::object());
    server.Reply("set_gem_deal_set_hint", Json::object());
    const struct {
        MallPage page;
        const char* panel;
    } cases[] = {{MallPage::Charge, "Charge"}, {MallPage::CyclePackage, "Cycle"}, {MallPage::ShopItemPage, "Items"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        MallView* mall = Open(c.page);
        ASSERT_TRUE(mall);
        EXPECT_EQ(mall->ModelView().CurrentItemType, c.page);
        EXPECT_EQ(Shown(*mall), Names{c.panel});
        for (size_t i = 0; i < mall->PageSignButtons.size(); ++i)
            EXPECT_EQ(mall->PageSignButtons[i]->interactable, static_cast<int32_t>(c.page) != static_cast<int32_t>(i))
                << "only the current tab is selected";
        mall->CloseMethod();
        h.StepFrames(2);
        EXPECT_TRUE(Shown(*mall).empty()) << "closing hides every panel";
    }
    Settle();
    EXPECT_TRUE(Sent().empty()) << "the gem deal page was never shown";

    // Opened on the cycle packages, the gem deal tab shows the gem deal page, which clears the flags.
    MallView* mall = Open(MallPage::CyclePackage);
    ASSERT_TRUE(mall);
    EXPECT_TRUE(mall->GetNode()->GetComponentInChildren<CyclePackagePage>());
    h.Tap("UiCanvas/Normal/MallView/TabGemDeal");
    h.Step();
    h.StepFrames(3);
    EXPECT_EQ(mall->ModelView().CurrentItemType, MallPage::GemDeal);
    EXPECT_EQ(Shown(*mall), Names{"GemDeal"});
    Settle();
    EXPECT_EQ(Sent(), (Names{"set_gem_deal_hold", "set_gem_deal_set_hint"}));
}

TEST_F(MallViewTest, TheGemDealTabCountsTheUnseenDealsUntilThePageIsSeen) {
    Player();
    server.Reply("set_gem_deal_hold", Json::object());
    server.Reply("set_gem_deal_set_hint", Json::object());
    MallView* mall = Open(MallPage::Charge);
    ASSERT_TRUE(mall);
    EXPECT_EQ(mall->GemDealRedPoint->Number, 2);
    EXPECT_TRUE(mall->GemDealRedPoint->RedPoint->ActiveSelf());
    EXPECT_EQ(mall->CyclePackageRedPoint->Number, 0) << "no free package and no coupon";

    mall->SelectPage(static_cast<int32_t>(MallPage::GemDeal));
    Settle();
    EXPECT_EQ(Sent(), (Names{"set_gem_deal_hold", "set_gem_deal_set_hint"}));
    mall->SelectPage(static_cast<int32_t>(MallPage::Charge));
    h.StepFrames(2);
    EXPECT_EQ(mall->GemDealRedPoint->Number, 0);
    EXPECT_FALSE(mall->GemDealRedPoint->RedPoint->ActiveSelf());

    // Without the gem deal registration's slot the tab counts nothing.
    MallView::GemDealRedPointNumber = nullptr;
    mall->RefreshRedPoint();
    EXPECT_EQ(mall->GemDealRedPoint->Number, 0);
}

TEST_F(MallViewTest, TheSampleMallHostsBothPagesAndCountsTheGemDealTab) {
    const std::string path(ScreenRegistry::Find(MallView::Name)->path);
    h.Content().Put(path, testsupport::ReadTestFile("content/sample/catalogue/" + path + ".json"));
    Player();
    server.Reply("set_gem_deal_hold", Json::object());
    server.Reply("set_gem_deal_set_hint", Json::object());
    MallView* mall = Open(MallPage::CyclePackage);
    ASSERT_TRUE(mall && mall->GetNode()->ActiveInHierarchy());
    ASSERT_EQ(mall->PageSignButtons.size(), 4u);
    ASSERT_EQ(mall->PageSignPanels.size(), 4u);
    ASSERT_TRUE(mall->GemDealRedPoint.Get() && mall->CyclePackageRedPoint.Get());
    EXPECT_FALSE(mall->ExchangeGemButton->ActiveSelf());
    EXPECT_EQ(Shown(*mall), Names{"Cycle"});
    auto* cycle = mall->PageSignPanels[2]->GetComponent<CyclePackagePage>();
    ASSERT_TRUE(cycle && cycle->Content.Get() && cycle->WeekPageButton.Get() && cycle->ShowTimeText.Get());
    EXPECT_EQ(mall->GemDealRedPoint->Number, 2);

    h.Tap("UiCanvas/Normal/MallView/TabGemDeal");
    h.StepFrames(3);
    EXPECT_EQ(Shown(*mall), Names{"GemDeal"});
    auto* deals = mall->PageSignPanels[1]->GetComponent<GemDealPage>();
    ASSERT_TRUE(deals && deals->Content.Get());
    Settle();
    EXPECT_EQ(Sent(), (Names{"set_gem_deal_hold", "set_gem_deal_set_hint"}));
    h.Tap("UiCanvas/Normal/MallView/Close");
    h.StepFrames(3);
    EXPECT_FALSE(mall->GetNode()->ActiveInHierarchy());
}

TEST_F(MallViewTest, TheSampleGemDealShowsItsHudEntryWhichLeadsToItsCardInTheMall) {
    for (const std::string& path : {std::string(ScreenRegistry::Find(MallView::Name)->path),
                                   std::string("GemDeal/Templates/GemDealCard"), std::string("GemDeal/Templates/GemDealArt"),
                                   std::string("GemDeal/Templates/GemDealHudEntry")})
        h.Content().Put(path, testsupport::ReadTestFile("content/sample/catalogue/" + path + ".json"));
    Player(true);
    testsupport::GemDealAnswers::Serve(server);
    engine::Node* container = ui->Layer(UiLayerEnum::Base)->CreateChild("GemDealContent");
    GemDealPage::GemDealHudEntryShow(container);
    h.StepFrames(3);
    ASSERT_EQ(container->ChildCount(), 1u) << "the sample set is held, so its entry shows";

    h.Tap("UiCanvas/Base/GemDealContent/GemDealHudEntry");
    h.StepFrames(6);
    engine::Node* node = UiLayer::GetUiNode(MallView::Name);
    MallView* mall = node ? node->GetComponent<MallView>() : nullptr;
    ASSERT_TRUE(mall && node->ActiveInHierarchy());
    EXPECT_EQ(mall->ModelView().CurrentItemType, MallPage::GemDeal);
    EXPECT_EQ(Shown(*mall), Names{"GemDeal"});
    EXPECT_EQ(container->ChildCount(), 0u) << "the entry went with its press";
    Settle();
    auto* page = mall->PageSignPanels[1]->GetComponent<GemDealPage>();
    ASSERT_EQ(page->Cards().size(), 1u);
    auto* card = page->Content->Children()[0]->GetComponent<GemDealItem>();
    ASSERT_TRUE(card && card->BuyButton.Get() && card->StockText.Get());
    EXPECT_EQ(card->Set().GemDealSetId, "gds_potion");
    EXPECT_TRUE(card->BuyButton->interactable);
    EXPECT_EQ(Sent(), (Names{"set_gem_deal_hold", "set_gem_deal_set_hint"}));
}

}  // namespace mall_view_test
