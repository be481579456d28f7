/*
 * Drives an endless horizontal list by index jumps and by snaps, and checks which pages exist,
 * where they stand and which were asked for. SetUp builds the view and its page template, and each
 * test then calls Init, which starts the list and records in asked the positions its callback is
 * asked to fill. The page at position p stands at 100 * p inside the content, and the content
 * moves the opposite way to bring it into view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LoopEndlessListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "testsupport/EngineHarness.h"

namespace {

// A 100 wide view over pages 100 wide: creation 200 and recycle 300 beyond either end.
struct EndlessFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    engine::LoopEndlessListView* list = nullptr;
    engine::Node* content = nullptr;
    std::vector<int> asked;

    void SetUp() override {
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        auto* panel = scene->CreateRoot("Panel");
        panel->AddComponent<engine::Canvas>();
        auto* view = panel->CreateChild("View");
        view->Rect().sizeDelta = {100, 100};
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        content = view->CreateChild("Content");
        scroll->content = content;
        auto* page = view->CreateChild("Page");
        page->Rect().sizeDelta = {100, 100};
        // The template is kept inactive and hangs under the view, not the content, so it does not
        // count among the content's children.
        page->SetActive(false);
        list = view->AddComponent<engine::LoopEndlessListView>();
        list->itemTemplates = {page};
    }
    void Init(int position) {
        // Other settings keep their defaults; the page ranges the tests expect depend on the
        // creation and recycle distances.
        engine::LoopEndlessListViewInitParam param;
        param.itemDefaultWithPaddingSize = 100;
        param.smoothDumpRate = 0.25f;
        list->InitListView(
            position,
            [this](engine::LoopEndlessListView& v, int p) {
                asked.push_back(p);
                return v.NewListViewItem("Page");
            },
            &param);
    }
    // Sorted, so the tests do not depend on the order in which the list keeps its items.
    std::vector<int> Shown() const {
        std::vector<int> positions;
        for (const auto& [p, ref] : list->ShownItems()) positions.push_back(p);
        std::sort(positions.begin(), positions.end());
        return positions;
    }
};

TEST_F(EndlessFixture, ItemsStandAtEveryPositionNegativeOnesIncludedAndAreRecycled) {
    Init(0);
    // Page 2 begins 100 beyond the view and is made; page 3 would begin exactly 200 beyond it and
    // is not.
    EXPECT_EQ(Shown(), (std::vector<int>{-2, -1, 0, 1, 2})) << "within 200 of either end";
    EXPECT_EQ(list->ShownItemByIndex(-2)->Rect().anchoredPosition.x, -200);
    EXPECT_EQ(list->ShownItemByIndex(2)->Rect().anchoredPosition.x, 200);

    asked.clear();
    // The new range shares no page with the old one, so five are asked for again. The child count
    // below stays at 5 only if the old pages are released before the new ones are taken.
    list->MovePanelToItemIndex(-7);
    EXPECT_EQ(content->Rect().anchoredPosition.x, 700);
    EXPECT_EQ(Shown(), (std::vector<int>{-9, -8, -7, -6, -5}));
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<int>{-9, -8, -7, -6, -5}));
    EXPECT_EQ(content->ChildCount(), 5u) << "the pages that left were reused";
    EXPECT_EQ(list->CurSnapNearestItemIndex(), -7);
    EXPECT_FALSE(list->IsSnapping());

    // Between the creation and the recycle distance a page stays: -9 ends 200 left of the view.
    asked.clear();
    list->MovePanelToItemIndex(-6);
    h.Step();
    EXPECT_EQ(Shown(), (std::vector<int>{-9, -8, -7, -6, -5, -4})) << "-9 is within the recycle distance";
    // The kept pages are not filled again; the callback runs just for the one that came into
    // range.
    EXPECT_EQ(asked, (std::vector<int>{-4}));
}

TEST_F(EndlessFixture, ASmoothSnapApproachesFrameByFrameWithoutOvershootAndEndsExactly) {
    Init(0);
    list->SetSnapTargetItemIndex(1);
    EXPECT_TRUE(list->IsSnapping());
    float last = list->ContentOffset();
    int frames = 0;
    // The frame limit ends the loop if a snap never settles, and the checks below then fail.
    while (list->IsSnapping() && frames < 200) {
        h.Step();
        ++frames;
        const float now = list->ContentOffset();
        EXPECT_GT(now, last) << "frame " << frames;
        EXPECT_LE(now, 100.0f) << "frame " << frames;
        // While the snap runs the offset must stay short of the target, so the frame that reaches
        // 100 must also end the snap.
        if (list->IsSnapping()) {
            EXPECT_LT(now, 100.0f);
        }
        last = now;
    }
    EXPECT_FALSE(list->IsSnapping());
    EXPECT_GT(frames, 5) << "the snap is smooth, not a jump";
    EXPECT_LT(frames, 60) << "a 0.25 s damping settles within a second";
    EXPECT_EQ(list->ContentOffset(), 100.0f);
    EXPECT_EQ(list->CurSnapNearestItemIndex(), 1);
    EXPECT_EQ(Shown(), (std::vector<int>{-2, -1, 0, 1, 2, 3})) << "-2 ends 200 left, within the recycle distance";

    // Leftwards through zero, and a snap at once.
    list->SetSnapTargetItemIndex(-1);
    h.StepFrames(3);
    EXPECT_TRUE(list->IsSnapping());
    EXPECT_LT(list->ContentOffset(), 100.0f);
    // Replaces the running snap and moves within the call, with no step in between. The target
    // index stays readable afterwards, so IsSnapping is what tells whether a move is under way.
    list->SetSnapTargetItemIndex(-3, true);
    EXPECT_FALSE(list->IsSnapping());
    EXPECT_EQ(list->ContentOffset(), -300.0f);
    EXPECT_EQ(list->SnapTargetItemIndex(), -3);
}

}  // namespace
