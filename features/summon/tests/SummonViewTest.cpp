// The summon screen opened by name on its sample template over the pool page's fixture, each entry from the
// sample entry template: the open pools in the pool list's order, the tutorial's SummonOpen from every entry
// without an effect, the entries by index, a tap on an entry opening that pool's page, and the close with its
// tutorial step and every entry forgetting its pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "features/summon/SummonItemView.h"
#include "features/summon/SummonView.h"
#include "features/summon/tests/SummonShowViewFixture.h"
#include "platform/engine/ui/TapPoint.h"

namespace {

using namespace summon_test;

constexpr const char* kEntryTemplate = "Summon/SummonItem/Templates/SummonItem";
constexpr const char* kEffect = "Summon/SummonItem/Effects/TestGlow";

class SummonViewTest : public SummonShowViewFixture {
protected:
    void SetUp() override {
        SummonShowViewFixture::SetUp();
        for (const char* address : {SummonView::Path, kEntryTemplate})
            h.Content().Put(address,
                            testsupport::ReadTestFile(std::string("content/sample/catalogue/") + address + ".json"));
        h.Content().Put(kEffect, R"({"format": "template/1", "root": {"name": "Glow"}})");
    }
    void TearDown() override {
        SummonView::ResetStaticFields();
        SummonShowViewFixture::TearDown();
    }
    // The open pools, each with the sample entry template; "p3" carries an effect.
    void MoreRows() override {
        SummonShowViewFixture::MoreRows();
        for (const char* id : {"p3", "guide", "2", "p30"}) {
            Json row = PoolRow(id, Costs(kItemThenGems));
            Json look = Look(id, "");
            look["summon_display_setting"]["item_prefab"] = kEntryTemplate;
            if (std::string(id) == "p3") look["summon_display_setting"]["effect"] = kEffect;
            row["scheduled_summon_display_setting"] = Json::array({look});
            design.data.Add("Summon", row);
        }
    }

    // Opens the screen by name and steps until every entry has been placed.
    SummonView* OpenList() {
        ui->Manager().ShowUi(SummonView::Name, std::any());
        const bool placed = Until([this] {
            SummonView* view = Screen<SummonView>(SummonView::Name);
            return view && !view->Entries().empty() &&
                   std::ranges::all_of(view->Entries(), [](const auto& entry) { return entry.Get() != nullptr; });
        });
        if (!placed) return nullptr;
        Step(3);
        return Screen<SummonView>(SummonView::Name);
    }
    static std::vector<std::string> Pools(const SummonView& view) {
        std::vector<std::string> pools;
        for (const auto& entry : view.Entries()) pools.push_back(entry.Get() ? entry->ModelView().Id() : "<none>");
        return pools;
    }
    size_t Heard(const std::string& line) const { return static_cast<size_t>(std::ranges::count(trace, line)); }
};

TEST_F(SummonViewTest, TheScreenListsTheOpenPoolsInOrderAndAnEntryTapOpensItsPage) {
    Player();
    SummonView* view = OpenList();
    ASSERT_NE(view, nullptr);
    const std::vector<std::string> order = {"p3", "guide", "2", "p30"};
    EXPECT_EQ(view->ModelView().SummonList, order) << "the closed pool and those out of the list are left out";
    EXPECT_EQ(Pools(*view), order);
    // Placed under the list in its order.
    std::vector<std::string> siblings;
    for (engine::Node* child : view->content->Children())
        if (auto* entry = child->GetComponent<SummonItemView>()) siblings.push_back(entry->ModelView().Id());
    EXPECT_EQ(siblings, order);

    // Every entry refreshed; those without an effect told the tutorial, the one with an effect did not.
    EXPECT_EQ(Heard("step 5"), 3u);
    EXPECT_FALSE(view->Entries()[0]->IsRefreshed());
    EXPECT_TRUE(view->Entries()[1]->IsRefreshed());

    EXPECT_EQ(view->GetNodeByIndex(1, ""), view->Entries()[1]->GetNode());
    EXPECT_EQ(view->GetNodeByIndex(static_cast<int32_t>(order.size()), ""), nullptr);
    EXPECT_EQ(view->GetNodeByIndex(-1, ""), nullptr);

    // A tap on the third entry, where it is drawn, opens the page of its pool.
    const std::optional<engine::Vector2> point = engine::TapPoint(h.Engine(), *view->Entries()[2]->GetNode());
    ASSERT_TRUE(point);
    h.TapAt(*point);
    ASSERT_TRUE(Until([this] { return View() != nullptr; }));
    EXPECT_EQ(View()->ModelView().SummonId, "2");
}

TEST_F(SummonViewTest, ClosingTheScreenTellsTheTutorialAndEveryEntryForgetsItsPool) {
    Player();
    SummonView* view = OpenList();
    ASSERT_NE(view, nullptr);
    const auto entries = view->Entries();
    trace.clear();
    int closes = 0;
    const EventToken token = SummonView::CloseSummonView.Add([&closes] { ++closes; });
    h.Tap(std::string("UiCanvas/Normal/") + SummonView::Name + "/CloseButton");
    Step(2);
    EXPECT_FALSE(IsOpen(SummonView::Name));
    EXPECT_EQ(Heard("step 40"), 1u);
    EXPECT_EQ(closes, 1);
    size_t kept = 0;
    for (const auto& entry : entries)
        if (SummonItemView* item = entry.Get()) {
            ++kept;
            EXPECT_EQ(item->ModelView().Id(), "") << "the entry forgot its pool";
        }
    EXPECT_EQ(kept, entries.size());
    SummonView::CloseSummonView.Remove(token);
}

}  // namespace
