/*
 * Checks how TableView shows a long list with a few cell nodes. An owner calls CreateTable with a
 * count; the table places nodes for the visible range and raises the static CreateCellEvent for
 * each cell to be filled, and the fixture records those requests as pairs of table and index. The
 * tests then scroll through the ScrollRect and compare the requests, the index range and the
 * reused nodes. A table needs one frame after activation before CreateTable builds at once, so the
 * tests step before they rely on it.
 */
#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Canvas.h"
#include "testsupport/EngineHarness.h"
#include "ui/widgets/TableView.h"

namespace {

// A vertical 400 by 300 table of 100-high cells, and the cells its owner was asked to fill.
struct TableFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    engine::Node* canvas = nullptr;
    std::vector<std::pair<TableView*, int>> filled;
    EventToken token = 0;

    void SetUp() override {
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        canvas = scene->CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        token =
            TableView::CreateCellEvent.Add([this](TableView* t, int i, engine::Node*) { filled.emplace_back(t, i); });
    }
    // The event is static and its handler captures this fixture, so a handler left here would be
    // called by the next test's tables after the fixture is gone.
    void TearDown() override { TableView::ResetStaticFields(); }

    TableView* MakeTable(const std::string& name) {
        auto* node = canvas->CreateChild(name);
        node->SetActive(false);  // wired as a template would be, then activated
        node->Rect().sizeDelta = {400, 300};
        auto* scroll = node->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        scroll->content = node->CreateChild("Content");
        auto* cell = node->CreateChild("Cell");
        cell->Rect().sizeDelta = {400, 100};
        cell->SetActive(false);
        auto* table = node->AddComponent<TableView>();
        table->MCell = cell;
        node->SetActive(true);
        return table;
    }
    std::vector<int> FilledBy(TableView* t) const {
        std::vector<int> out;
        for (auto& [table, index] : filled)
            if (table == t) out.push_back(index);
        return out;
    }
    // Nodes put aside for reuse stay children of the content but are switched off, so the child
    // count alone would not tell.
    int ActiveCells(TableView* t) const {
        int n = 0;
        for (engine::Node* c : t->_mContentRectTransform->Children()) n += c->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(TableFixture, BuildsOneFrameAfterActivationThenAtOnceAndRefillsOnlyWhenAsked) {
    TableView* table = MakeTable("Table");
    table->CreateTable(10);
    EXPECT_TRUE(filled.empty()) << "not yet initialised";
    h.Step();
    // A 300-high view holds three 100-high cells and one more covers a partly scrolled position,
    // giving 0 to 3.
    EXPECT_EQ(FilledBy(table), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(table->CellName, "Cell");
    EXPECT_EQ(table->_mContentRectTransform->Find("Cell3")->Rect().anchoredPosition, (engine::Vector2{0, -300}));

    filled.clear();
    table->CreateTable(20);
    EXPECT_TRUE(filled.empty()) << "same visible range, no hard refresh: cells keep their content";
    table->CreateTable(20, true);
    EXPECT_EQ(FilledBy(table), (std::vector<int>{0, 1, 2, 3})) << "filled inside the call";

    filled.clear();
    table->CreateTable(0);
    EXPECT_TRUE(filled.empty());
    EXPECT_TRUE(table->_mCells.empty());
    EXPECT_EQ(table->_mReUseCellList.size(), 4u);
    EXPECT_EQ(ActiveCells(table), 0);
}

TEST_F(TableFixture, MovesOnlyToIndicesInsideTheListAndNamesCellsByIndex) {
    TableView* table = MakeTable("Table");
    h.Step();
    table->CreateTable(20);
    auto* scroll = table->GetComponent<engine::ScrollRect>();
    // The last index is 19, so 20 is the first one past the end; such a request leaves the list at
    // the top, position 1.
    for (int index : {-1, 20, 25}) {
        table->CreateTable(20, false, index);
        EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << index;
    }
    filled.clear();
    table->CreateTable(20, false, 12);
    // 12 * 100 of a 1700 scroll distance from the top; the range follows through the scroll event.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 1200.0f / 1700, 1e-4);
    EXPECT_NEAR(table->_mContentOffSet.y, 1200, 0.5);
    // The offset read back through the content's bounds may fall a hair short of 1200: cell 11 then still
    // shows by a fraction of a pixel.
    int start = table->_mStartIndex;
    EXPECT_TRUE(start == 11 || start == 12) << start;
    // The end index is exclusive: a start of 12 gives 16 and the cells 12 to 15.
    EXPECT_EQ(table->_mEndIndex, start + 4);
    std::vector<int> range;
    for (int i = start; i < start + 4; ++i) range.push_back(i);
    EXPECT_EQ(FilledBy(table), range);
    // Asserted first: indexing a map with a missing key would insert an empty entry, and the next
    // line would read through it.
    ASSERT_TRUE(table->_mCells.count(12));
    EXPECT_EQ(table->_mCells[12]->Name(), "Cell12") << "a reused node takes the new index";
    EXPECT_EQ(ActiveCells(table), 4);
    EXPECT_EQ(table->_mContentRectTransform->ChildCount(), 4u) << "scrolling reused the four nodes";

    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_EQ(table->_mStartIndex, 0);
    EXPECT_EQ(table->_mCells[0]->Name(), "Cell0");
}

TEST_F(TableFixture, AShortListIgnoresScrollingAndBottomStartKeepsItsOffset) {
    TableView* table = MakeTable("Table");
    h.Step();
    // Two cells take 200 of the 300 available, so there is nothing to scroll and the position set
    // below is ignored. Index -1 asks for no move.
    table->CreateTable(2, false, -1, true);
    EXPECT_FALSE(table->_mIsSizeEnough);
    EXPECT_EQ(table->_mContentOffSet.y, 0);
    EXPECT_EQ(FilledBy(table), (std::vector<int>{0, 1}));
    filled.clear();
    table->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0.3f);
    EXPECT_TRUE(filled.empty());
    EXPECT_EQ(table->_mContentOffSet.y, 0);
}

TEST_F(TableFixture, TwoTablesShareTheEventAndEachOwnerFillsItsOwn) {
    TableView* left = MakeTable("Left");
    TableView* right = MakeTable("Right");
    h.Step();
    // Both tables raise the one static event, so a handler has to look at the table it is given
    // before it fills a cell.
    left->CreateTable(2);
    right->CreateTable(3);
    EXPECT_EQ(FilledBy(left), (std::vector<int>{0, 1}));
    EXPECT_EQ(FilledBy(right), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(left->_mContentRectTransform->ChildCount(), 2u);
    EXPECT_EQ(right->_mContentRectTransform->ChildCount(), 3u);
}

TEST_F(TableFixture, ARebuiltHorizontalTableKeepsItsPositionAndFocusFollowsThePoint) {
    auto* node = canvas->CreateChild("Strip");
    node->SetActive(false);
    node->Rect().sizeDelta = {300, 100};
    auto* scroll = node->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    scroll->content = node->CreateChild("Content");
    auto* cell = node->CreateChild("Cell");
    cell->Rect().sizeDelta = {100, 100};
    cell->SetActive(false);
    auto* focus = node->CreateChild("Focus");
    auto* table = node->AddComponent<TableView>();
    table->MCell = cell;
    table->FocusPoint = focus;
    node->SetActive(true);
    std::vector<int> focusChanges;
    table->FocusIndexChangeEvent.Add([&](int i) { focusChanges.push_back(i); });
    h.Step();
    // Cell 4 starts at 400, and 400 / 1000 = 0.4. That position times the scroll distance of 700
    // gives an offset of 280, so the first visible cell is 280 / 100 = 2 and the exclusive end is
    // 2 + 4 = 6.
    table->CreateTable(10, false, 4);
    // Horizontal tables divide by the total size (1000), not the scroll distance (700).
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.4f, 1e-4);
    float x = table->_mContentOffSet.x;
    EXPECT_NEAR(x, 280, 1e-3);
    EXPECT_EQ(table->_mStartIndex, 2);
    EXPECT_EQ(table->_mEndIndex, 6);
    // Half the 300-wide view is added to the offset: 280 + 150 = 430. Only the last report is
    // compared; earlier ones may come while the table is built.
    EXPECT_EQ(focusChanges.back(), 4) << "the centre point (430 from the start) lies in cell 4";
    table->CreateTable(10);
    EXPECT_FLOAT_EQ(table->_mContentOffSet.x, x);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.4f, 1e-4) << "the rebuilt content stands where it was";
    EXPECT_EQ(table->_mContentRectTransform->Find("Cell4")->Rect().anchoredPosition, (engine::Vector2{400, 0}));
}

}  // namespace
