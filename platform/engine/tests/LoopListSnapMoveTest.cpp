// The recycling list's snap move, its snapped-row notice, its drag notices and a row's corner in the view.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "testsupport/EngineHarness.h"

namespace {

// 20 rows of 400 in a full-screen view 1920 high, so the content reaches an offset of 8000 - 1920.
struct LoopListSnapTest : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    engine::ScrollRect* scroll = nullptr;
    engine::LoopListView* list = nullptr;
    engine::Node* content = nullptr;
    std::vector<std::string> notices;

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
        scroll->content = content;
        scroll->horizontal = false;
        auto* row = view->CreateChild("Row");
        row->Rect().sizeDelta = {1080, 400};
        row->SetActive(false);
        list = view->AddComponent<engine::LoopListView>();
        list->itemTemplates = {row};
        // Half a row below the view's top: a snapped row's top lies on the view's top.
        list->snapPoint = 200.0f / 1920.0f;
        list->InitListView(20, [](engine::LoopListView& v, int) { return v.NewListViewItem("Row"); });
        list->OnBeginDragAction.Add([this] { notices.push_back("begin"); });
        list->OnDragingAction.Add([this] { notices.push_back("drag"); });
        list->OnEndDragAction.Add([this] { notices.push_back("end"); });
        list->OnSnapNearestChanged.Add([this](int index) { notices.push_back("snapped " + std::to_string(index)); });
    }
    float Offset() const { return content->Rect().anchoredPosition.y; }
};

TEST_F(LoopListSnapTest, ASnapMovesAtItsSpeedEndsOnTheRowAndNamesTheSnappedRow) {
    h.Step();
    EXPECT_EQ(notices, (std::vector<std::string>{"snapped 0"}));
    notices.clear();
    // 6000 units a second at 60 frames: 100 a frame, so row 3 (at 1200) is reached in the twelfth frame.
    list->SetSnapTargetItemIndex(3, 6000);
    h.Step();
    EXPECT_NEAR(Offset(), 100, 0.5);
    h.StepFrames(10);
    EXPECT_TRUE(list->SnapTargetItemIndex().has_value());
    h.StepFrames(2);
    EXPECT_FLOAT_EQ(Offset(), 1200);
    EXPECT_FALSE(list->SnapTargetItemIndex().has_value());
    EXPECT_EQ(list->CurSnapNearestItemIndex(), 3);
    EXPECT_EQ(notices, (std::vector<std::string>{"snapped 1", "snapped 2", "snapped 3"}));
    // The row's corner lies on the view's top; the next row's 400 below it.
    EXPECT_FLOAT_EQ(list->ItemTopLeftInViewport(3)->y, 0);
    EXPECT_FLOAT_EQ(list->ItemTopLeftInViewport(4)->y, -400);
    EXPECT_FALSE(list->ItemTopLeftInViewport(0).has_value()) << "not shown";

    // Past the content's end the move stops where the content ends; a cleared snap does not move.
    list->SetSnapTargetItemIndex(40, 1e6f);
    h.Step();
    EXPECT_FLOAT_EQ(Offset(), 8000 - 1920);
    list->SetSnapTargetItemIndex(0, 6000);
    list->ClearSnapData();
    h.Step();
    EXPECT_FLOAT_EQ(Offset(), 8000 - 1920);
}

TEST_F(LoopListSnapTest, TheListRelaysTheDragAndASnapDuringADragEndsIt) {
    auto& input = h.Engine().GetInput();
    // The first layout reports its snapped row; the drag's notices follow it.
    h.Step();
    notices.clear();
    input.InjectTouchDown({540, 960}, 0);
    h.Step();
    for (int i = 1; i <= 5; ++i) {
        input.InjectTouchMove({540, 960.0f + 40 * i}, 0);
        h.Step();
    }
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.front(), "begin");
    EXPECT_TRUE(scroll->Dragging());
    EXPECT_GT(Offset(), 0);
    EXPECT_NE(list->VerticalVelocity(), 0);

    list->SetSnapTargetItemIndex(0, 1e6f);
    EXPECT_FALSE(scroll->Dragging());
    input.InjectTouchMove({540, 1400}, 0);
    h.Step();
    EXPECT_FLOAT_EQ(Offset(), 0) << "the content no longer follows the pointer";
    input.InjectTouchUp({540, 1400}, 0);
    h.Step();
    EXPECT_EQ(notices.back(), "end");
    EXPECT_GE(std::count(notices.begin(), notices.end(), "drag"), 5);
}

}  // namespace
