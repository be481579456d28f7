// The exchange shops' HUD entries on the engine harness: which shops get one, one load per shop however often
// the HUD refreshes meanwhile, the tutorial guide, an entry's countdown ending its window or restarting its
// cycle, and the entry opening the stand-alone screen on its shop.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/exchange/ContentAExchangeShopView.h"
#include "features/shop/exchange/ExchangeShopHudView.h"
#include "features/shop/exchange/tests/ExchangeShopViewFixture.h"
#include "features/tutorial/TutorialManager.h"
#include "platform/engine/Node.h"
#include "testsupport/TeardownHandlers.h"
#include "ui/widgets/ShowTimeText.h"

namespace exchange_view_test {
namespace {

class ExchangeShopHudTest : public ExchangeShopViewFixture {
protected:
    void SetUp() override {
        ExchangeShopViewFixture::SetUp();
        const int64_t now = kWindowStart + 100;
        const auto entry = [this](const char* id, bool limited, int32_t duration, int64_t start, int64_t end,
                                  const char* prefab, bool inMap) {
            Json row = ShopRow(id, limited, duration, start, end);
            row["entry_prefab"] = prefab;
            row["show_in_map"] = inMap;
            data.Add("ExchangeShop", row);
        };
        entry("ends", true, 0, kWindowStart, now + 3, "Hud/ExchangeEntry", true);       // its window ends in 3 s
        entry("cycle", false, 4, now - 1, now + 86400, "Hud/ExchangeEntry", true);      // a 4 s cycle, 3 s left
        entry("hidden", true, 0, kWindowStart, now + 100, "Hud/ExchangeEntry", false);  // not shown on the map
        entry("bare", true, 0, kWindowStart, now + 100, "", true);                      // no entry template
        entry("later", true, 0, now + 50, now + 100, "Hud/ExchangeEntry", true);        // not open yet
        Hold(Json::object());
        engine::Node* hud = ui->Layer(UiLayerEnum::Base)->CreateChild("Hud");
        panel = hud->AddComponent<ExchangeShopHudView>();
        panel->Content = engine::NodeRef(hud->CreateChild("Content"));
        h.Step();
    }
    Names Entries() {
        Names shops;
        for (engine::Node* node : panel->Content->Children())
            if (auto* entry = node->GetComponent<ExchangeShopEntryView>(); entry && node->ActiveSelf())
                shops.push_back(entry->ShopId());
        return shops;
    }
    int64_t Countdown(const std::string& shop) {
        return panel->Entry(shop)->GetComponent<ExchangeShopEntryView>()->ShowTimeText->Seconds();
    }

    ExchangeShopHudView* panel = nullptr;
};

TEST_F(ExchangeShopHudTest, OnlyOpenShopsShownOnTheMapGetAnEntryEachLoadedOnceAndNoneWhileAGuideRuns) {
    TutorialManager::IsGuiding = true;
    panel->RefreshView();
    h.StepFrames(3);
    EXPECT_TRUE(Entries().empty()) << "nothing while a guide runs";

    TutorialManager::IsGuiding = false;
    h.Hold("Hud/ExchangeEntry");
    panel->RefreshView();
    panel->RefreshView();
    h.StepFrames(2);
    h.Unhold("Hud/ExchangeEntry");
    h.StepFrames(3);
    EXPECT_EQ(Entries(), (Names{"ends", "cycle"})) << "in table order, one each";
    EXPECT_EQ(panel->Content->ChildCount(), 2u);
    EXPECT_EQ(Countdown("ends"), 3);
    EXPECT_EQ(Countdown("cycle"), 3);

    // A guide starting leaves the entries as they are, however the shops change meanwhile.
    TutorialManager::IsGuiding = true;
    SetNow(kWindowStart + 100 + 10);
    panel->RefreshView();
    h.StepFrames(2);
    EXPECT_EQ(Entries(), (Names{"ends", "cycle"}));
}

TEST_F(ExchangeShopHudTest, AnEntrysCountdownEndingRemovesTheEntryOfAnEndedWindowAndRestartsACycle) {
    panel->RefreshView();
    h.StepFrames(3);
    ASSERT_EQ(Entries(), (Names{"ends", "cycle"}));
    engine::Node* cycle = panel->Entry("cycle");
    Pass(2);
    EXPECT_EQ(Entries(), (Names{"ends", "cycle"}));
    Pass(1);
    h.StepFrames(2);
    EXPECT_EQ(Entries(), (Names{"cycle"})) << "the window of \"ends\" is over";
    EXPECT_EQ(panel->Entry("cycle"), cycle) << "the same entry, refilled";
    EXPECT_EQ(Countdown("cycle"), 4) << "the next cycle";
}

TEST_F(ExchangeShopHudTest, AnEntryOpensTheStandAloneScreenOnItsShop) {
    panel->RefreshView();
    h.StepFrames(3);
    Stock("cycle", {{1, {"g1", 1}}});
    panel->Entry("ends")->SetActive(false);
    h.Tap("UiCanvas/Base/Hud/Content/ExchangeShopEntry-cycle/Enter");
    h.StepFrames(4);
    Settle();
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->ModelView().Id(), "cycle");
    EXPECT_EQ(Sent(), (Names{R"(refresh_exchange_shop {"shop_id":"cycle","by_self":false})"}));
}

// A panel still shown when its engine is torn down (the end of a client run, or of a test) is destroyed without
// being disabled: its handler still leaves the static refresh event, so a later raise reaches no freed panel.
TEST(ExchangeShopHudLifetimeTest, APanelShownWhenItsEngineGoesLeavesNoHandlerOnTheRefreshEvent) {
    const testsupport::HandlerCounts counts =
        testsupport::HandlersAcrossTeardown<ExchangeShopHudView>(ExchangeShopEntryView::NeedRefreshEntryEvent);
    EXPECT_EQ(counts.enabled, counts.before + 1);
    EXPECT_EQ(counts.after, counts.before);
}

}  // namespace
}  // namespace exchange_view_test
