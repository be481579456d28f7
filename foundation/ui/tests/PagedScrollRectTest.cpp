/*
 * Checks how a paged scroll view picks a cell and works out where its content must move.
 * MoveAction is replaced by a recorder, so a move is logged with its target and duration while the
 * content itself stays put. Index changes are logged from the static event, and the drag tests
 * place the content by hand between the begin and end calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/ui/PagedScrollRect.h"
#include "platform/engine/Engine.h"
#include "testsupport/EngineHarness.h"

namespace {

// A page view of 4 cells 300 wide with 20 spacing; moves are recorded instead of tweened.
struct ScrollFixture : ::testing::Test {
    struct Move {
        float x;
        float duration;
    };
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Pages");
    SpecialScrollRect* view = nullptr;
    engine::Node* content = nullptr;
    std::vector<Move> moves;
    std::vector<int> events;

    ScrollFixture() {
        // The view is enabled at the end, once its content, grid and cells exist.
        root->SetActive(false);
        view = root->AddComponent<SpecialScrollRect>();
        view->vertical = false;
        content = root->CreateChild("Content");
        auto* grid = content->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {300, 400};
        grid->spacing = {20, 0};
        for (int i = 0; i < 4; ++i) content->CreateChild("Cell" + std::to_string(i));
        view->content = content;
        SpecialScrollRect::MoveAction = [this](engine::Node* node, float x, float duration) {
            EXPECT_EQ(node, content);
            moves.push_back({x, duration});
        };
        SpecialScrollRect::MoveToNextIndexEvent.Add(
            [this](SpecialScrollRect*, int index, bool) { events.push_back(index); });
        root->SetActive(true);
    }
    // MoveAction captures the fixture and is cleared by its own line after the static reset.
    ~ScrollFixture() override {
        SpecialScrollRect::ResetStaticFields();
        SpecialScrollRect::MoveAction = nullptr;
    }
};

TEST_F(ScrollFixture, MovesToACellByItsWidthAndSpacingWithTheAbsoluteScale) {
    content->Rect().localScale = {-1, 1, 1};
    view->MoveToIndex(2, 10, true, 0.3f);
    ASSERT_EQ(moves.size(), 1u);
    // Cell 2 starts at 2 * (300 + 20) = 640, and the offset of 10 brings the target to -630. With
    // the signed scale of -1 the cell distance would change sign.
    EXPECT_FLOAT_EQ(moves[0].x, -630);
    EXPECT_FLOAT_EQ(moves[0].duration, 0.3f);
    EXPECT_EQ(view->CurrentIndex(), 2);

    view->DropItemMoveToIndex(3, 0.1f);
    EXPECT_FLOAT_EQ(moves.back().x, -960);
    EXPECT_EQ(events, (std::vector<int>{2, 3}));

    // With four cells, -1 and 4 lie just outside the range. Index 1 is valid, so the next call is
    // stopped by the missing scroll direction alone.
    for (int index : {-1, 4}) view->MoveToIndex(index, 0, true, 0.5f);
    view->horizontal = false;
    view->MoveToIndex(1, 0, true, 0.5f);
    EXPECT_EQ(moves.size(), 2u) << "out of range or a view that scrolls neither way: nothing";
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ScrollFixture, ADragThatEndsWhereItBeganMovesOneCellBack) {
    view->MoveToIndex(1, 0, true, 0);
    // The move to cell 1 was only preparation, so its records are dropped before the drag.
    moves.clear();
    events.clear();
    engine::PointerEvent e;
    view->OnBeginDrag(e);
    view->OnEndDrag(e);
    EXPECT_EQ(view->CurrentIndex(), 0);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].duration, 0.5f);

    view->OnBeginDrag(e);
    view->OnEndDrag(e);
    EXPECT_EQ(moves.size(), 1u) << "at cell 0 nothing moves";
    EXPECT_EQ(events, (std::vector<int>{0}));

    content->Rect().SetLocalPosition({0, 0, 0});
    view->OnBeginDrag(e);
    // The content's x falls by 50 between the begin and end of the drag, which is what selects the
    // next cell.
    content->Rect().SetLocalPosition({-50, 0, 0});
    view->OnEndDrag(e);
    EXPECT_EQ(view->CurrentIndex(), 1) << "dragged to the left: the next cell";
}

}  // namespace
