/*
 * Checks scroll positions, the recycling list and grid views built on the scroll view, and the
 * object pool. The scroll tests share one fixture: a 1920 high view over a content node, which the
 * list views fill with rows made from inactive templates through a callback. Tests move the
 * content by setter, drag or direct assignment, then step a frame where the layout has to catch
 * up, and compare positions worked out by hand. The callbacks record the indexes they are asked
 * for, which shows what was refilled and what was left alone. The pool tests take and return nodes
 * and follow their parent, identity and count.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LoopListSnap.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "testsupport/EngineHarness.h"

namespace {

using engine::Vector2;

// A full-screen vertical scroll view over a 1080 by 4000 content on a 1080 by 1920 screen.
struct ScrollFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    engine::ScrollRect* scroll = nullptr;
    engine::Node* content = nullptr;
    std::vector<Vector2> changes;

    // The content is 4000 high in a 1920 view, which leaves 2080 of travel. It starts centred, so
    // its y runs from -1040 at the top to 1040 at the bottom. Inertia is off so that a drag leaves
    // no motion behind; a test that wants motion turns it on.
    void SetUp() override {
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        auto* panel = scene->CreateRoot("Panel");
        panel->AddComponent<engine::Canvas>();
        auto* view = panel->CreateChild("View");
        view->Rect().anchorMin = {0, 0};
        view->Rect().anchorMax = {1, 1};
        view->Rect().sizeDelta = {0, 0};
        view->AddComponent<engine::Image>();
        scroll = view->AddComponent<engine::ScrollRect>();
        content = view->CreateChild("Content");
        content->Rect().sizeDelta = {1080, 4000};
        scroll->content = content;
        scroll->horizontal = false;
        scroll->inertia = false;
        scroll->onValueChanged.Add([this](Vector2 p) { changes.push_back(p); });
    }
};

TEST_F(ScrollFixture, NormalizedPositionRaisesOnceInsideTheSetterAndNothingForTheSameValue) {
    // Untouched content sits at y 0, halfway through its travel of 2080.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
    scroll->SetNormalizedPosition({0, 0});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].y, 0);
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, 1040) << "the content's bottom meets the view's";
    // Setting the current position again must not raise the event, or listeners that write the
    // position back could loop.
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_EQ(changes.size(), 1u);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, -1040);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ScrollFixture, ClampedStopsAtItsEndsAndElasticComesBack) {
    scroll->SetVerticalNormalizedPosition(1);
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // The drag goes 300 down, which would put the content at -1340; the clamp holds it at -1040.
    h.Drag("Panel/View", {540, 960}, {540, 660});
    h.Step();
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, -1040) << "pulled past the top: stays at the end";
    // A drag of 200 up from the end gives -1040 + 200 = -840, well inside the bounds, so the clamp
    // plays no part.
    h.Drag("Panel/View", {540, 960}, {540, 1160});
    h.Step();
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, -840) << "inside the bounds it follows the drag";

    scroll->SetVerticalNormalizedPosition(1);
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;
    h.Drag("Panel/View", {540, 960}, {540, 660});
    h.Step();
    float pulled = content->Rect().anchoredPosition.y;
    // Only the direction is checked here, since the elastic mode decides how far past the end the
    // content may go.
    EXPECT_LT(pulled, -1040);
    h.StepFrames(60);
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, -1040) << "back at the end after the release";

    scroll->inertia = true;
    scroll->velocity = {0, 500};
    h.Step();
    EXPECT_GT(content->Rect().anchoredPosition.y, -1040);
    scroll->StopMovement();
    float stopped = content->Rect().anchoredPosition.y;
    // Without bounds nothing pulls the content back, so if it moves in the next frames, velocity
    // must have survived StopMovement.
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    h.StepFrames(5);
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, stopped);
}

TEST_F(ScrollFixture, ListViewShowsOnlyTheVisibleRowsAndRecyclesThemPerTemplate) {
    auto* view = scroll->GetNode();
    auto* tall = view->CreateChild("Tall");
    tall->Rect().sizeDelta = {1080, 400};
    // Templates stay inactive and hang under the view, not the content, so they are neither shown
    // as rows nor included in the content's child count below.
    tall->SetActive(false);
    auto* flat = view->CreateChild("Flat");
    flat->Rect().sizeDelta = {1080, 200};
    flat->SetActive(false);
    auto* list = view->AddComponent<engine::LoopListView>();
    list->itemTemplates = {tall, flat};
    std::vector<int> asked;
    EXPECT_FALSE(list->ListViewInited());
    // Even rows are tall (400), odd rows flat (200): 600 per pair.
    list->InitListView(100, [&](engine::LoopListView& v, int index) {
        asked.push_back(index);
        return v.NewListViewItem(index % 2 ? "Flat" : "Tall");
    });
    EXPECT_TRUE(list->ListViewInited());
    // Row 6 starts at 3 × 600 = 1800, still above 1920, while row 7 would start at 2200 and is not
    // asked for.
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "rows down to 1920 of the view";
    // Rows 0 to 2 take 400 + 200 + 400 = 1000. Once a list owns the content, offsets run from the
    // top, so y 0 shows row 0 instead of the middle of the travel.
    EXPECT_EQ(list->ShownItemByIndex(3)->Rect().anchoredPosition.y, -1000);

    asked.clear();
    content->Rect().anchoredPosition.y = 1000;  // rows 0 and 1 scroll out, 7 to 9 come in
    // Assigning the position directly does not lay anything out; the list notices the new offset
    // during the frame.
    h.Step();
    EXPECT_EQ(asked, (std::vector<int>{7, 8, 9})) << "only the newly shown rows are filled";
    // The window is now 1000 to 2920. Row 2 ends exactly at 1000 and is kept, and row 9 starts at
    // 2800, so rows 2 to 9 are shown.
    EXPECT_EQ(list->ShownItems().size(), 8u);
    EXPECT_EQ(list->ShownItemByIndex(9)->Rect().anchoredPosition.y, -2800);
    EXPECT_EQ(content->ChildCount(), 8u) << "rows 0 and 1 were reused by their templates; one more flat row was made";

    asked.clear();
    // Three rows are only 1000 high, less than the view, so no offset other than 0 is left even
    // though false asks to keep the old one.
    list->SetListItemCount(3, false);
    EXPECT_EQ(content->Rect().anchoredPosition.y, 0) << "the kept offset is clamped to the shorter content";
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
    asked.clear();
    // A refresh runs the callback again for the rows on show, with no change of count or offset.
    list->RefreshAllShownItem();
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
}

TEST_F(ScrollFixture, ListViewMovesARowToTheTopAsFarAsTheContentReaches) {
    auto* view = scroll->GetNode();
    auto* row = view->CreateChild("Row");
    row->Rect().sizeDelta = {1080, 400};
    row->SetActive(false);
    auto* list = view->AddComponent<engine::LoopListView>();
    list->itemTemplates = {row};
    list->itemPadding = 10;
    // Called before InitListView on purpose: a move on a list that is not set up has to leave the
    // content where it is.
    list->MovePanelToItemIndex(3, 0);
    EXPECT_EQ(content->Rect().anchoredPosition.y, 0) << "nothing before the list is set up";
    // 20 rows of 400 with 10 between them in a view 1920 high.
    list->InitListView(20, [](engine::LoopListView& v, int) { return v.NewListViewItem("Row"); });
    struct Case {
        int index;
        float offset;
        float expected;
    };
    // Rows start 410 apart, so row 4 is at 1640. The offset leaves a gap above the row: row 3 with
    // 100 gives 1230 - 100 = 1130. The content is 20 × 400 + 19 × 10 = 8190 high, so row 19 at
    // 7790 stops at 6270. Indexes outside the list end at the nearest limit.
    for (const Case& c : {Case{4, 0, 1640}, Case{3, 100, 1130}, Case{0, 0, 0}, Case{-2, 0, 0}, Case{19, 0, 8190 - 1920},
                          Case{40, 0, 8190 - 1920}}) {
        list->MovePanelToItemIndex(c.index, c.offset);
        EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, c.expected) << c.index << " " << c.offset;
    }
    list->MovePanelToItemIndex(4, 0);
    ASSERT_NE(list->ShownItemByIndex(4), nullptr) << "the row is laid out at once";
    EXPECT_EQ(list->ShownItemByIndex(4)->Rect().anchoredPosition.y, -1640);
    // Row 1 spans 410 to 810, entirely above the new top at 1640.
    EXPECT_EQ(list->ShownItemByIndex(1), nullptr);
}

TEST_F(ScrollFixture, ListViewNamesTheShownRowNearestItsSnapPoint) {
    auto* view = scroll->GetNode();
    auto* row = view->CreateChild("Row");
    row->Rect().sizeDelta = {1080, 400};
    row->SetActive(false);
    auto* list = view->AddComponent<engine::LoopListView>();
    list->itemTemplates = {row};
    EXPECT_EQ(engine::ItemNearestSnapPoint(*list, *scroll), -1) << "nothing shown";
    // 20 rows of 400 in a view 1920 high; row i spans 400 i to 400 (i + 1).
    list->InitListView(20, [](engine::LoopListView& v, int) { return v.NewListViewItem("Row"); });
    struct Case {
        float offset;
        float snap;
        int nearest;
    };
    // The snap point lies at offset + snap × 1920, and the expected row is the one that spans it.
    // For the last case that is 1000 + 960 = 1960, inside row 4 (1600 to 2000), although the top
    // of row 5 is only 40 away.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 0.5f, 2}, Case{1000, 0, 2}, Case{1100, 0, 2}, Case{1300, 0, 3},
                          Case{1000, 0.5f, 4}}) {
        content->Rect().anchoredPosition.y = c.offset;
        // The shown rows and their places are brought up to date by the frame, so asking before
        // the step would use the previous offset.
        h.Step();
        EXPECT_EQ(engine::ItemNearestSnapPoint(*list, *scroll, c.snap), c.nearest) << c.offset << " " << c.snap;
    }
}

TEST_F(ScrollFixture, GridViewFillsRowsAndColumnsOfTheShownRows) {
    auto* view = scroll->GetNode();
    auto* cell = view->CreateChild("Hero");
    cell->Rect().sizeDelta = {300, 500};
    cell->SetActive(false);
    auto* grid = view->AddComponent<engine::LoopGridView>();
    grid->itemTemplates = {cell};
    std::vector<std::string> asked;
    grid->InitGridView(20, [&](engine::LoopGridView& g, int index, int row, int column) {
        asked.push_back(std::to_string(index) + ":" + std::to_string(row) + "," + std::to_string(column));
        return g.NewListViewItem("Hero");
    });
    // Three cells of 300 fit into 1080; a fourth would need 1200.
    EXPECT_EQ(grid->ColumnCount(), 3);
    ASSERT_EQ(asked.size(), 12u) << "rows 0 to 3 of three columns reach down to 1920";
    EXPECT_EQ(asked[4], "4:1,1");
    // Item 4 is row 1, column 1. Columns start at the left edge, -540 from the centre, so x is
    // -540 + 300 = -240, and the unused 180 stays on the right.
    EXPECT_EQ(grid->ShownItemByIndex(4)->Rect().anchoredPosition, (Vector2{-240, -500}));
    grid->SetListItemCount(5);
    // Five items leave the second row one short; the gap is not filled with a placeholder.
    EXPECT_EQ(grid->ShownItems().size(), 5u);
}

TEST_F(ScrollFixture, GridViewMovesARowToTheTopClampedToTheContentAndKeepsItOnARecount) {
    auto* view = scroll->GetNode();
    auto* cell = view->CreateChild("Hero");
    cell->Rect().sizeDelta = {300, 500};
    cell->SetActive(false);
    auto* grid = view->AddComponent<engine::LoopGridView>();
    grid->itemTemplates = {cell};
    grid->InitGridView(20, [](engine::LoopGridView& g, int, int, int) { return g.NewListViewItem("Hero"); });
    // Seven rows of 500 under a 1920 view: at most 1580 down.
    struct Case {
        int row;
        float offset;
        float y;
        int firstShown;
    };
    // The first shown item is three times the first visible row. Here the offset adds to the row's
    // top, 500 + 100 = 600, whereas in the list view it subtracts. Row 6 would be at 3000 but
    // stops at 1580, where row 3 (1500 to 2000) is still partly visible, hence item 9.
    for (const Case& c : {Case{2, 0, 1000, 6}, Case{1, 100, 600, 3}, Case{6, 0, 1580, 9}, Case{-1, 0, 0, 0}}) {
        grid->MovePanelToItemByRowColumn(c.row, 0, c.offset);
        EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, c.y) << c.row;
        EXPECT_NE(grid->ShownItemByIndex(c.firstShown), nullptr) << c.row;
        if (c.firstShown > 0) {
            EXPECT_EQ(grid->ShownItemByIndex(c.firstShown - 1), nullptr) << c.row;
        }
    }
    grid->MovePanelToItemByRowColumn(2, 0);
    // Passing false keeps the scroll offset, so the same count again must not jump back to the
    // top.
    grid->SetListItemCount(20, false);
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, 1000);
}

TEST_F(ScrollFixture, StaggeredGridPlacesEachItemInTheHighestColumnAndShowsOnlyTheVisibleOnes) {
    auto* view = scroll->GetNode();
    auto* card = view->CreateChild("Card");
    card->Rect().sizeDelta = {530, 400};
    card->SetActive(false);
    auto* grid = view->AddComponent<engine::LoopStaggeredGridView>();
    grid->itemTemplates = {card};
    engine::StaggeredGridLayoutParam param;
    param.columnCount = 2;
    param.columnPadding = 20;
    param.itemPadding = 10;
    std::vector<int> asked;
    // Even items are 400 high, odd ones 200: the right column fills twice as fast.
    grid->InitListView(40, param, [&](engine::LoopStaggeredGridView& g, int index) {
        asked.push_back(index);
        engine::Node* item = g.NewListViewItem("Card");
        // The height is set on each fill because one template serves both sizes and a card can be
        // reused for an index of the other parity. It has to happen before the return, since the
        // next item's place depends on it.
        item->Rect().sizeDelta = {530, index % 2 ? 200.0f : 400.0f};
        return item;
    });
    ASSERT_NE(grid->ShownItemByIndex(2), nullptr);
    EXPECT_EQ(grid->ShownItemByIndex(1)->Rect().anchoredPosition, (Vector2{10, 0}));
    // After items 0 and 1 the columns end at 410 and 210, padding included, so item 2 goes right.
    // That column then reaches 620, and item 3 goes left at 410.
    EXPECT_EQ(grid->ShownItemByIndex(2)->Rect().anchoredPosition, (Vector2{10, -210})) << "under the short item 1";
    EXPECT_EQ(grid->ShownItemByIndex(3)->Rect().anchoredPosition, (Vector2{-540, -410}));
    EXPECT_EQ(grid->ShownItemByIndex(0)->Rect().anchoredPosition, (Vector2{-540, 0}));
    EXPECT_LT(grid->ShownItems().size(), 40u) << "only the items down to the view's bottom";
    // All 40 items with padding add up to 12400, about 6200 per column, although only a few have
    // been placed as nodes.
    EXPECT_GT(content->Rect().GetRect().height, 6000) << "the content is as high as the highest column";

    asked.clear();
    content->Rect().anchoredPosition.y = 1500;
    h.Step();
    EXPECT_EQ(grid->ShownItemByIndex(0), nullptr) << "scrolled out and recycled";
    EXPECT_FALSE(asked.empty());
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 0), 0) << "only the newly shown items are filled";
    // Three items reach down to 610 at most, so the whole list fits and the offset returns to 0.
    grid->SetListItemCount(3, true);
    EXPECT_EQ(content->Rect().anchoredPosition.y, 0);
    EXPECT_EQ(grid->ShownItems().size(), 3u);
}

struct PoolFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    engine::ObjectPool& pool = h.Engine().Pool();
};

// The prototype is inactive, yet instances taken from it are active. The id, not the pointer, is
// compared later, because a freed node's address could be used again by a new one.
TEST_F(PoolFixture, ReturnedInstancesComeBackAndADoubleReturnIsHarmless) {
    auto* prototype = scene->CreateRoot("Proto");
    prototype->AddComponent<engine::Text>()->text = "row";
    prototype->SetActive(false);
    auto* holder = scene->CreateRoot("Holder");

    engine::Node* first = pool.Take(*prototype, holder);
    EXPECT_EQ(first->Name(), "Proto");
    EXPECT_EQ(first->Parent(), holder);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->GetComponent<engine::Text>()->text, "row");
    uint64_t id = first->Id();

    pool.Return(first);
    EXPECT_EQ(first->Parent(), pool.Container()) << "detached at once, before the frame ends";
    EXPECT_FALSE(first->ActiveSelf());
    // A second return must not enter the node twice, or two later takes would hand out the same
    // instance.
    pool.Return(first);
    EXPECT_EQ(pool.PooledCount(*prototype), 1u);
    h.Step();
    engine::Node* again = pool.Take(*prototype, holder);
    EXPECT_EQ(again->Id(), id);
    EXPECT_EQ(pool.PooledCount(*prototype), 0u);

    // Taking by component yields the matching component on the instance. The only earlier instance
    // is in use at this point, so a new one has to be made.
    auto* text = pool.Take(*prototype->GetComponent<engine::Text>(), holder);
    EXPECT_NE(text->GetNode()->Id(), id) << "a second take makes a new instance";
    pool.Return(text);
    pool.Return(holder);  // never taken from the pool: left alone
    EXPECT_EQ(holder->Parent(), nullptr);
    EXPECT_TRUE(holder->ActiveSelf());

    // One instance, the returned text row, is already pooled, so reaching 3 and not 4 shows that
    // the number is a target to fill up to, not an amount to add.
    pool.WarmUp(*prototype, 3);
    EXPECT_EQ(pool.PooledCount(*prototype), 3u);
    // Destroyed behind the pool's back, through the engine; the count has to drop so that a later
    // take cannot give out a dead node.
    h.Engine().DestroyImmediate(pool.Container()->Child(0));
    EXPECT_EQ(pool.PooledCount(*prototype), 2u) << "a destroyed pooled instance is forgotten";
}

TEST_F(PoolFixture, TemplatesAreKeyedByTemplateAndTheContainerIsPersistent) {
    auto t = engine::Template::Parse(R"({"format": "template/1", "root": {"name": "Cell"}})", "Cell");
    engine::Node* a = pool.Take(*t);
    EXPECT_EQ(a->GetScene(), h.Engine().ActiveScene()) << "no parent: a root of the active scene";
    pool.Return(a);
    EXPECT_EQ(pool.Container()->GetScene(), &h.Engine().PersistentScene());
    EXPECT_EQ(pool.PooledCount(*t), 1u);
    // The same instance comes back under a different parent, so the pool matches by template and
    // not by where the node was used.
    EXPECT_EQ(pool.Take(*t, scene->CreateRoot("P")), a);
}

}  // namespace
