// The looping card carousel hosted on a template built here: its start, turns, wraps, drags, releases,
// automatic turning and pauses, driven by injected presses and drags on the manual clock.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "features/heroes/detail/HeroDetailPageView.h"
#include "features/heroes/reveal/ReceiveHeroListView.h"
#include "features/summon/AwardPoolItemCardView.h"
#include "features/summon/SummonHeroReceive.h"
#include "features/summon/SummonScrollView.h"
#include "platform/engine/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/tween/Tweens.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

constexpr float kW = 800.0f;
constexpr float kScreenW = 1000.0f;
constexpr float kScreenH = 1000.0f;
constexpr float kY = 500.0f;  // inside the touch range (0.3 to 0.8 of the height)
constexpr float kX0 = 500.0f;

using Entries = std::vector<std::pair<bool, std::string>>;
using Shown = std::array<int32_t, 5>;

Entries Troops(int n) {
    Entries entries;
    for (int i = 0; i < n; ++i) entries.emplace_back(false, "card" + std::to_string(i));
    return entries;
}

// Every test works on one carousel and its touch control, which share the root node. Presses and
// moves go in through the engine's input, time passes through the harness, and results are read
// back from node positions, scales, image colours and the entry index each slot reports.
class SummonScrollViewTest : public ::testing::Test {
protected:
    // Cards are pushed into AwardPoolItemCardViews in creation order, so index k means the same
    // card in the carousel, in CardNode(k) and in images[k]. The root carries both components, so
    // switching it off later reaches the carousel and the control together.
    void SetUp() override {
        SummonScrollView::Register();
        AwardPoolItemCardView::Register();
        h.Engine().GetApplication().SetScreenSize(static_cast<int32_t>(kScreenW), static_cast<int32_t>(kScreenH));
        engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Carousel");
        carousel = root->AddComponent<SummonScrollView>();
        control = root->AddComponent<SummonTouchControl>();
        engine::Node* full = root->CreateChild("FullScreen");
        // This width sets the spacing: neighbouring slots lie half of it apart, so 800 puts the
        // five slots at -800, -400, 0, 400 and 800.
        full->Rect().sizeDelta = {kW, 600.0f};
        carousel->FullScreen = engine::NodeRef(full);
        for (int k = 0; k < 5; ++k) {
            engine::Node* card = root->CreateChild("Card" + std::to_string(k));
            auto* view = card->AddComponent<AwardPoolItemCardView>();
            engine::Image* image = card->CreateChild("Troop")->AddComponent<engine::Image>();
            view->TroopShowComponent.TroopImage.push_back(engine::Ref<engine::Image>(image));
            images[static_cast<size_t>(k)] = image;
            carousel->AwardPoolItemCardViews.push_back(engine::Ref<AwardPoolItemCardView>(view));
        }
        h.Step();
    }
    void TearDown() override {
        // Switched off while the engine lives: the control leaves no handler in the pause sources.
        if (engine::Node* node = carousel->GetNode()) node->SetActive(false);
        SummonTouchControl::ResetStaticFields();
        SummonHeroReceive::ResetStaticFields();
        AwardPoolItemCardView::ResetStaticFields();
    }

    // Slots run from 0 at the far left to 4 at the far right, with 2 in the centre. The values are
    // indexes into the entry list, not card numbers.
    Shown ShownEntries() const {
        Shown shown{};
        for (int32_t s = 0; s < 5; ++s) shown[static_cast<size_t>(s)] = carousel->EntryAtSlot(s);
        return shown;
    }
    // Cards keep their number while turns move them between slots, so a slot has to be translated
    // through Pos before its node can be read.
    engine::Node* AtSlot(int32_t s) const { return carousel->CardNode(carousel->Pos[static_cast<size_t>(s)]); }
    float XAtSlot(int32_t s) const { return AtSlot(s)->Rect().LocalPosition().x; }
    void ExpectSettled() const {
        for (int32_t s = 0; s < 5; ++s) EXPECT_FLOAT_EQ(XAtSlot(s), kW * static_cast<float>(s - 2) / 2.0f) << s;
    }
    // Each input helper runs one frame after its injection, so a press, a move and a release reach
    // the control in separate frames.
    void Press(float x, float y = kY) {
        h.Engine().GetInput().InjectTouchDown({x, y});
        h.Step();
    }
    void Move(float x, float y = kY) {
        h.Engine().GetInput().InjectTouchMove({x, y});
        h.Step();
    }
    void Release(float x, float y = kY) {
        h.Engine().GetInput().InjectTouchUp({x, y});
        h.Step();
    }

    testsupport::EngineHarness h;
    testsupport::LogCapture log;  // the troops are not in the tables: each card logs and shows its tint only
    SummonScrollView* carousel = nullptr;
    SummonTouchControl* control = nullptr;
    // Indexed by card number, not by slot; after a turn, go through Pos to find the image at a
    // slot.
    std::array<engine::Image*, 5> images{};
};

TEST_F(SummonScrollViewTest, SixEntriesStartTurnAndWrapOnTheSlots) {
    carousel->Init(Troops(6));
    // Entry 0 starts in the centre and the list wraps to its left: slot s shows s - 2 modulo 6, so
    // slots 0 and 1 show 4 and 5.
    EXPECT_EQ(ShownEntries(), (Shown{4, 5, 0, 1, 2}));
    ExpectSettled();
    EXPECT_FLOAT_EQ(AtSlot(2)->Rect().localScale.x, 3.0f);
    EXPECT_FLOAT_EQ(AtSlot(1)->Rect().localScale.x, 1.5f);
    // No turn has been made yet, so card 2 still stands in slot 2 and its image can be addressed
    // by card number.
    EXPECT_FLOAT_EQ(images[2]->color.r, 1.0f) << "the centre card is white";
    EXPECT_FLOAT_EQ(images[0]->color.r, 1.0f / 3.0f) << "the others are grey";

    // A left turn gives each slot the entry of its right neighbour; the far right slot takes the
    // next one, 2 + 1 = 3.
    carousel->LeftMove(true);
    EXPECT_EQ(ShownEntries(), (Shown{5, 0, 1, 2, 3}));
    // Card 0 wrapped from the far left to the far right: it jumps, the others travel.
    EXPECT_EQ(carousel->Pos[4], 0);
    EXPECT_FALSE(engine::Tweens::IsTweening(carousel->CardNode(0)));
    EXPECT_FLOAT_EQ(carousel->CardNode(0)->Rect().LocalPosition().x, kW);
    EXPECT_TRUE(engine::Tweens::IsTweening(carousel->CardNode(1)));
    h.StepSeconds(1.0);
    ExpectSettled();

    // The first right turn undoes the left one, the second goes a step further. No frame runs
    // between the calls, so the second must work while the first is still travelling.
    carousel->RightMove(true);
    carousel->RightMove(true);
    EXPECT_EQ(ShownEntries(), (Shown{3, 4, 5, 0, 1})) << "one right turn from the start";
}

// With fewer entries than slots the same entry has to fill several slots, and turning must not
// step past the end of the list.
TEST_F(SummonScrollViewTest, ShortListsStayInsideTheList) {
    carousel->Init(Troops(1));
    EXPECT_EQ(ShownEntries(), (Shown{0, 0, 0, 0, 0}));
    carousel->LeftMove(false);
    carousel->RightMove(false);
    EXPECT_EQ(ShownEntries(), (Shown{0, 0, 0, 0, 0}));

    // An empty list leaves the carousel unbuilt. Four seconds cover the three-second automatic
    // turn, and the index check has to answer 0 because there is no count to wrap by.
    carousel->Init({});
    EXPECT_FALSE(carousel->Built());
    h.StepSeconds(4.0);  // nothing to turn
    EXPECT_EQ(carousel->CheckDataIndex(-7), 0);
}

TEST_F(SummonScrollViewTest, ReleasesSpringBackOrTurnByTheirDistance) {
    struct Case {
        float dx;
        Shown shown;
    };
    // With a width of 800, a release after 80 springs back and one after 160 turns. Dragging right
    // brings in the previous entries, dragging left the next ones.
    const Case cases[] = {{0.1f * kW, {4, 5, 0, 1, 2}},
                          {0.2f * kW, {3, 4, 5, 0, 1}},
                          {-0.2f * kW, {5, 0, 1, 2, 3}},
                          {-0.1f * kW, {4, 5, 0, 1, 2}}};
    for (const Case& c : cases) {
        // Init puts entry 0 back in the centre, so the turn made by one case does not shift the
        // next.
        carousel->Init(Troops(6));
        Press(kX0);
        Move(kX0 + c.dx);
        Release(kX0 + c.dx);
        EXPECT_EQ(ShownEntries(), c.shown) << c.dx;
        h.StepSeconds(1.0);
        ExpectSettled();
    }
}

TEST_F(SummonScrollViewTest, ADragMovesScalesAndTintsTheCardsTowardTheNextSlot) {
    carousel->Init(Troops(6));
    Press(kX0);
    // The drag covers 200 of the 400 between two slots, so scale and tint stand halfway: 3.0 and
    // 1.5 give 2.25, white and one third give two thirds.
    Move(kX0 + kW / 4);
    EXPECT_EQ(control->State(), SummonTouchControl::MouseState::Drag);
    for (int32_t s = 0; s < 5; ++s) EXPECT_FLOAT_EQ(XAtSlot(s), kW * (s - 2) / 2.0f + kW / 4) << s;
    EXPECT_FLOAT_EQ(AtSlot(2)->Rect().localScale.x, 2.25f);
    EXPECT_FLOAT_EQ(images[static_cast<size_t>(carousel->Pos[2])]->color.r, 2.0f / 3.0f);
    // The entries stay put while the cards move; this distance would turn them only on release.
    EXPECT_EQ(ShownEntries(), (Shown{4, 5, 0, 1, 2}));
}

TEST_F(SummonScrollViewTest, ALongDragTurnsOnceAndMovesTheAnchor) {
    carousel->Init(Troops(6));
    Press(kX0);
    // 480 is more than the spacing of 400, so the turn comes during the drag, without a release.
    // The anchor moves to the finger at 500 - 480 = 20.
    Move(kX0 - 0.6f * kW);
    EXPECT_EQ(ShownEntries(), (Shown{5, 0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(control->StartPosX(), kX0 - 0.6f * kW);
    Move(kX0 - 0.7f * kW);
    EXPECT_EQ(ShownEntries(), (Shown{5, 0, 1, 2, 3})) << "no second turn";
    // The finger is now at -60, which is 80 left of the new anchor. Measured from the old anchor
    // it would be 560, enough for another turn.
    for (int32_t s = 0; s < 5; ++s) EXPECT_FLOAT_EQ(XAtSlot(s), kW * (s - 2) / 2.0f - 0.1f * kW) << s;
}

TEST_F(SummonScrollViewTest, APressOutsideTheTouchRangeDragsNothing) {
    carousel->Init(Troops(6));
    for (float y : {0.9f * kScreenH, 0.1f * kScreenH}) {
        Press(kX0, y);
        Move(kX0 + kW / 4, y);
        EXPECT_EQ(control->State(), SummonTouchControl::MouseState::Normal);
        ExpectSettled();
        // Inside the range a release after 200 would turn, so unchanged entries show that the
        // press itself was ignored.
        Release(kX0 + kW / 4, y);
        EXPECT_EQ(ShownEntries(), (Shown{4, 5, 0, 1, 2}));
    }
}

TEST_F(SummonScrollViewTest, ItTurnsEveryThreeSecondsAndPausesWhileCovered) {
    carousel->Init(Troops(6));
    h.StepSeconds(2.9);
    EXPECT_EQ(ShownEntries(), (Shown{4, 5, 0, 1, 2}));
    h.StepSeconds(0.2);
    EXPECT_EQ(ShownEntries(), (Shown{5, 0, 1, 2, 3}));

    SummonHeroReceive::ControlSummonScroll.Invoke(true);  // the results screen opens
    // Seven seconds would hold two automatic turns. None happens, and none is made up on resuming:
    // the next comes between 2.9 and 3.1 seconds after the pause ends.
    h.StepSeconds(7.0);
    EXPECT_EQ(ShownEntries(), (Shown{5, 0, 1, 2, 3}));
    SummonHeroReceive::ControlSummonScroll.Invoke(false);
    h.StepSeconds(2.9);
    EXPECT_EQ(ShownEntries(), (Shown{5, 0, 1, 2, 3}));
    h.StepSeconds(0.2);
    EXPECT_EQ(ShownEntries(), (Shown{0, 1, 2, 3, 4}));

    // The two single slots pause it too while the control is active, and are cleared when it is switched off.
    ASSERT_TRUE(HeroDetailPageView::ControlSummonScrollAction);
    HeroDetailPageView::ControlSummonScrollAction(true);
    EXPECT_TRUE(control->IsCancel());
    // Both slots act on the same flag, so the second one can lift the pause the first one set.
    ReceiveHeroListView::ControlSummonScroll(false);
    EXPECT_FALSE(control->IsCancel());
    control->GetNode()->SetActive(false);
    EXPECT_FALSE(HeroDetailPageView::ControlSummonScrollAction);
    EXPECT_FALSE(ReceiveHeroListView::ControlSummonScroll);
    EXPECT_EQ(SummonHeroReceive::ControlSummonScroll.Count(), 0u);
}

}  // namespace
