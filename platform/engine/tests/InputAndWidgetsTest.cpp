/*
 * Checks pointer, key, focus and touch input as components receive it, and the state kept by
 * buttons, sliders and images. Input is injected through the harness or the input object and has
 * no effect until a Step dispatches it, so each test queues first, steps, then looks. Button tests
 * count listener calls; the others compare recorded event lists or touch phases.
 */
#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tests/EngineTestHelpers.h"
#include "testsupport/EngineHarness.h"

namespace {

using enginetest::PointerRecorder;

// Notes the frame in which the back key is reported as newly down. Focus and pause changes share
// one list, so their relative order can be checked.
class BackWatcher : public engine::Component {
public:
    std::vector<int64_t> backFrames;
    std::vector<std::string> focus;

protected:
    void OnUpdate() override {
        if (GetEngine()->GetInput().GetKeyDown(engine::KeyCode::Back)) backFrames.push_back(GetEngine()->FrameCount());
    }
    void OnFocusChanged(bool f) override { focus.push_back(f ? "focus" : "blur"); }
    void OnPauseChanged(bool p) override { focus.push_back(p ? "pause" : "resume"); }
};

struct InputFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Node* panel = nullptr;
    engine::Node* close = nullptr;
    void SetUp() override {
        panel = h.Engine().CreateScene("Main")->CreateRoot("Panel");
        close = panel->CreateChild("Close");
    }
};

TEST_F(InputFixture, PressReleaseClickAndDragReachTheNamedNode) {
    auto* rec = close->AddComponent<PointerRecorder>();
    h.Tap("Panel/Close");
    EXPECT_TRUE(rec->events.empty()) << "dispatched in the next frame's input phase";
    h.Step();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click"}));
    // A tap goes down and up within one frame, so both are reported together.
    EXPECT_TRUE(h.Engine().GetInput().PointerDown());
    EXPECT_TRUE(h.Engine().GetInput().PointerUp());
    h.Step();
    EXPECT_FALSE(h.Engine().GetInput().PointerDown()) << "went down in the previous frame only";

    rec->events.clear();
    h.Press("Panel/Close");
    // Here press and release fall in different frames, and the release still completes a click.
    h.Step();
    EXPECT_TRUE(h.Engine().GetInput().PointerHeld());
    h.Release("Panel/Close");
    h.Step();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click"}));

    rec->events.clear();
    h.Press("Panel/Close");
    // Three moves over 30 units give 10 each. The drag is ended before the separate release, hence
    // "end" comes ahead of "up".
    h.Drag("Panel/Close", {0, 0}, {30, 0}, 3);
    h.Release("Panel/Close");
    h.Step();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "begin", "drag 10", "drag 10", "drag 10", "end", "up"}))
        << "a drag is no click";

    // The path is resolved when Tap is called, so this throws without a Step. An inactive node is
    // treated like a missing one.
    EXPECT_THROW(h.Tap("Panel/Missing"), KeyNotFoundException);
    close->SetActive(false);
    EXPECT_THROW(h.Tap("Panel/Close"), KeyNotFoundException);
}

TEST_F(InputFixture, ButtonClicksOnlyWhenInteractableAndActive) {
    auto* button = close->AddComponent<engine::Button>();
    int clicks = 0;
    EventToken token = button->onClick.AddListener([&] { ++clicks; });
    h.Tap("Panel/Close");
    h.Step();
    EXPECT_EQ(clicks, 1);
    // The tap itself is still accepted, with no exception; the button just raises no click.
    button->interactable = false;
    h.Tap("Panel/Close");
    h.Step();
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    button->SetEnabled(false);
    h.Tap("Panel/Close");
    h.Step();
    EXPECT_EQ(clicks, 1);
    button->SetEnabled(true);
    // The token picks out the first listener, and true means it was found. Had it stayed, the next
    // tap would give 112 instead of 1 + 10 + 100 = 111.
    EXPECT_TRUE(button->onClick.RemoveListener(token));
    button->onClick.AddListener([&] { clicks += 10; });
    button->onClick.AddListener([&] { clicks += 100; });
    h.Tap("Panel/Close");
    h.Step();
    EXPECT_EQ(clicks, 111);
    button->onClick.RemoveAllListeners();
    h.Tap("Panel/Close");
    h.Step();
    EXPECT_EQ(clicks, 111);
}

TEST_F(InputFixture, BackKeyWentDownThisFrameAndFocusPause) {
    auto* w = panel->AddComponent<BackWatcher>();
    // Queued before the first step, so the key goes down in frame 1 and is not reported again in
    // the two frames after it.
    h.BackKey();
    h.StepFrames(3);
    EXPECT_EQ(w->backFrames, std::vector<int64_t>{1});
    h.Focus(false);
    // Requested between the two focus changes but delivered after both. Nothing reaches the
    // component until the Step.
    h.Engine().SetPaused(true);
    h.Focus(true);
    EXPECT_TRUE(w->focus.empty());
    h.Step();
    EXPECT_EQ(w->focus, (std::vector<std::string>{"blur", "focus", "pause"}));
}

TEST_F(InputFixture, TouchesCountPhasesAndPositions) {
    auto& in = h.Engine().GetInput();
    // The last argument identifies the finger. The pointer position follows finger 0 even with a
    // second touch down.
    in.InjectTouchDown({10, 20}, 0);
    in.InjectTouchDown({50, 60}, 1);
    h.Step();
    ASSERT_EQ(in.TouchCount(), 2u);
    EXPECT_EQ(in.GetTouch(1).phase, engine::TouchPhase::Began);
    EXPECT_EQ(in.PointerPosition(), (engine::Vector2{10, 20}));
    in.InjectTouchMove({15, 25}, 0);
    in.InjectTouchUp({50, 60}, 1);
    h.Step();
    EXPECT_EQ(in.GetTouch(0).phase, engine::TouchPhase::Moved);
    // A lifted touch is still listed in the frame in which it ends and is gone after the next
    // step, which leaves one touch.
    EXPECT_EQ(in.GetTouch(1).phase, engine::TouchPhase::Ended);
    h.Step();
    EXPECT_EQ(in.TouchCount(), 1u);
    EXPECT_EQ(in.GetTouch(0).phase, engine::TouchPhase::Stationary);
}

TEST(Widgets, SliderImageAndTextState) {
    engine::Slider s;
    s.minValue = 0;
    s.maxValue = 10;
    std::vector<float> changes;
    s.onValueChanged.Add([&](float v) { changes.push_back(v); });
    // Only real changes notify: the repeated 4 is silent, 25 is clamped to 10, and
    // SetValueWithoutNotify leaves no entry. With whole numbers on, 6.6 rounds to 7, which is 0.7
    // of the range 0 to 10.
    s.SetValue(4);
    s.SetValue(4);
    s.SetValue(25);
    s.SetValueWithoutNotify(2);
    s.wholeNumbers = true;
    s.SetValue(6.6f);
    EXPECT_EQ(changes, (std::vector<float>{4, 10, 7}));
    EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.7f);

    engine::Image image;
    // Fill amounts are clamped to the range 0 to 1 at both ends.
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount, 1.0f);
    image.SetFillAmount(-1);
    EXPECT_EQ(image.fillAmount, 0.0f);
}

}  // namespace
