/*
 * Steps an engine by hand with chosen frame lengths, so that each tweened value can be worked out
 * from the time passed. Move animates the fixture's value through a getter and a setter, and
 * Record logs a tween's callbacks in events, which lets a test check values and callback order
 * together. Single tweens and eases come first, then sequences and loops, and then kills,
 * destroyed targets and the shortcuts for components. Frame lengths are mostly binary fractions
 * such as 0.25, which add up without rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tweens.h"
#include "testsupport/EngineHarness.h"

namespace {

using engine::Ease;
using engine::Tweens;

struct TweenFixture : ::testing::Test {
    testsupport::EngineHarness h;
    float value = 0;
    std::vector<std::string> events;

    // Only the end is passed in; the start is read through the getter when the tween starts, so
    // what value holds at that moment matters. The linear ease makes half the time mean half the
    // way, which the expected numbers in the tests count on.
    std::shared_ptr<engine::ValueTween<float>> Move(float end, double duration) {
        auto t = Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
        t->SetEase(Ease::Linear);
        return t;
    }
    // The name is captured by value, because the callbacks run long after the caller's string may
    // be gone.
    void Record(engine::Tween& t, const std::string& name) {
        t.OnStart([this, name] { events.push_back(name + " start"); })
            .OnStepComplete([this, name] { events.push_back(name + " step"); })
            .OnComplete([this, name] { events.push_back(name + " complete"); })
            .OnKill([this, name] { events.push_back(name + " kill"); });
    }
};

// At time scale 2 a frame of 0.125 s counts as 0.25 s for a scaled tween, so one second takes 4
// frames; a tween that ignores the scale needs 8.
TEST_F(TweenFixture, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    struct Case {
        bool ignoreTimeScale;
        int framesToEnd;  // frames of 0.125 s at time scale 2
    };
    for (Case c : {Case{false, 4}, Case{true, 8}}) {
        // The previous case left value at 10, and the next tween would take that as its start.
        value = 0;
        h.SetTimeScale(2);
        auto t = Move(10, 1.0);
        t->SetIgnoreTimeScale(c.ignoreTimeScale);
        // Stops one frame short of the end, at 7.5 after 3 of 4 frames or 8.75 after 7 of 8, so
        // that the single Step below has to finish the tween.
        h.StepFrames(c.framesToEnd - 1, 0.125);
        EXPECT_TRUE(t->IsActive()) << c.ignoreTimeScale;
        EXPECT_FLOAT_EQ(value, 10.0f * static_cast<float>(c.framesToEnd - 1) / static_cast<float>(c.framesToEnd));
        h.Step(0.125);
        EXPECT_FALSE(t->IsActive()) << c.ignoreTimeScale;
        EXPECT_TRUE(t->IsComplete());
        EXPECT_FLOAT_EQ(value, 10.0f);
    }
}

TEST(EaseTest, NamesAreExactAndEveryEaseRunsFromZeroToOne) {
    // Relies on the eases being numbered from 0 without gaps and on InOutFlash being the last; one
    // added after it would not be visited.
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        auto ease = static_cast<Ease>(i);
        std::string name(engine::EaseName(ease));
        ASSERT_EQ(engine::EaseFromName(name), ease) << name;
        EXPECT_NEAR(engine::EaseValue(ease, 0), 0.0f, 1e-6f) << name;
        EXPECT_NEAR(engine::EaseValue(ease, 1), 1.0f, 1e-6f) << name;
    }
    // Names must match in case and in full. A name that is not known gives an empty result here,
    // whereas SetEase throws for one.
    EXPECT_FALSE(engine::EaseFromName("linear"));
    EXPECT_FALSE(engine::EaseFromName("OutQuadratic"));
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The expected values follow from the curves: OutQuad at a half is 1 - 0.5 * 0.5 = 0.75,
    // InOutCubic at a quarter is 4 * 0.25^3 = 0.0625 and mirrors to 0.9375 at three quarters, and
    // InSine at a third is 1 - cos(30 degrees).
    for (Case c : {Case{Ease::InQuad, 0.5f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f},
                   Case{Ease::InOutCubic, 0.25f, 0.0625f}, Case{Ease::InOutCubic, 0.75f, 0.9375f},
                   Case{Ease::OutBounce, 0.5f, 0.765625f}, Case{Ease::InSine, 1.0f / 3, 1 - std::cos(3.14159265f / 6)},
                   // Two flashes: three strokes, up to 1 at a third, back to 0 at two thirds.
                   Case{Ease::Flash, 1.0f / 3, 1.0f}, Case{Ease::Flash, 2.0f / 3, 0.0f},
                   Case{Ease::OutFlash, 0.5f, 0.5f + (0.5f - 0.5f) * 0.5f}})
        EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-5f) << engine::EaseName(c.ease) << " " << c.t;
    EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.7f), 1.0f) << "back overshoots";
}

TEST_F(TweenFixture, AnUnknownEaseNameIsRefused) {
    auto t = Move(1, 1);
    EXPECT_NO_THROW(t->SetEase("InOutFlash"));
    EXPECT_EQ(t->GetEase(), Ease::InOutFlash);
    try {
        // Differs from the accepted name only in its first letter. The exception is caught by hand
        // so that its whole message can be compared.
        t->SetEase("inOutFlash");
        FAIL();
    } catch (const ArgumentException& ex) {
        EXPECT_STREQ(ex.what(), "Unknown ease: inOutFlash");
    }
}

// After the delay of 0.5 s the tween runs from 4 to 10 in one second and back in the next. Both
// the start value and the start callback belong to the end of the delay, not to the moment the
// tween was made.
TEST_F(TweenFixture, TheStartValueIsReadWhenTheDelayEndsAndYoyoLoopsComeBack) {
    auto t = Move(10, 1.0);
    t->SetDelay(0.5).SetLoops(2, engine::LoopType::Yoyo);
    Record(*t, "t");
    h.Step(0.25);
    value = 4;  // moved by someone else during the delay: the tween starts from here
    // This frame uses up the delay exactly, with no time left over, so the tween has started but
    // value is still 4.
    h.Step(0.25);
    EXPECT_EQ(events, std::vector<std::string>{"t start"});
    EXPECT_FLOAT_EQ(value, 4.0f);
    h.StepFrames(2, 0.25);
    EXPECT_FLOAT_EQ(value, 7.0f);
    // 1.25 s after the delay: the forward loop has ended at 10, and a quarter of the way back is
    // 10 - 1.5 = 8.5.
    h.StepFrames(3, 0.25);  // 0.25 s into the backward loop
    EXPECT_FLOAT_EQ(value, 8.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"t start", "t step"}));
    h.StepFrames(3, 0.25);
    EXPECT_FLOAT_EQ(value, 4.0f) << "an even number of yoyo loops ends at the start";
    // The last loop reports its own step before complete, and kill comes last because a finished
    // tween is also removed.
    EXPECT_EQ(events, (std::vector<std::string>{"t start", "t step", "t step", "t complete", "t kill"}));
    EXPECT_EQ(t->CompletedLoops(), 2);
}

TEST_F(TweenFixture, InfiniteRestartLoopsRunUntilKilled) {
    auto t = Move(10, 1.0);
    t->SetLoops(-1);
    int steps = 0;
    t->OnStepComplete([&] { ++steps; });
    // 2.5 s in all: two full loops, then half of the third, which began again from 0.
    h.StepFrames(10, 0.25);
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(t->IsActive());
    t->Kill(true);
    EXPECT_FLOAT_EQ(value, 10.0f) << "completing an infinite tween ends its current loop";
    EXPECT_FALSE(t->IsActive());
}

// The tweens a and b share 0 to 1 s, c is inserted at 1 to 2 s, and the interval is added after
// the latest end, which makes 2.5 s. The callback at 0.5 s does not lengthen anything.
TEST_F(TweenFixture, ASequencePlacesItsItemsOnOneTimeLine) {
    float a = 0, b = 0, c = 0;
    std::vector<std::pair<std::string, double>> starts;
    // The inner lambdas refer to the test's own a, b or c, which outlive the call to make. The
    // name is copied because the parameter ends with that call.
    auto make = [&](float& v, const std::string& name) {
        auto t = Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 1.0);
        t->SetEase(Ease::Linear).OnStart([&, name] { starts.emplace_back(name, h.Engine().Time()); });
        return t;
    };
    auto seq = Tweens::NewSequence();
    seq->Append(make(a, "a")).Join(make(b, "b")).Insert(1.0, make(c, "c")).AppendInterval(0.5);
    seq->InsertCallback(0.5, [&] { starts.emplace_back("callback", h.Engine().Time()); });
    Record(*seq, "seq");
    EXPECT_DOUBLE_EQ(seq->Duration(), 2.5);
    h.StepFrames(3, 0.25);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    h.Step(0.25);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.0f) << "reached at 1.0 s: at its start value";
    h.Step(0.25);
    EXPECT_FLOAT_EQ(c, 0.25f);
    // The times noted are those at which frames are processed, so a and b, placed at 0, are seen
    // at 0.25, the first frame after the sequence was made.
    EXPECT_EQ(starts,
              (std::vector<std::pair<std::string, double>>{{"a", 0.25}, {"b", 0.25}, {"callback", 0.5}, {"c", 1.0}}));
    // Five frames have run; six more bring the time to 2.75 s, past the end at 2.5 s. A sequence
    // without loops still reports one step.
    h.StepFrames(6, 0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"seq start", "seq step", "seq complete", "seq kill"}));
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_FALSE(seq->IsActive());
}

// Such a sequence has no length, but its callback still waits for the update instead of running
// while the sequence is being built. It runs once, and the sequence is then finished.
TEST_F(TweenFixture, ACallbackOnlySequenceRunsOnTheNextTweenUpdate) {
    int calls = 0;
    auto seq = Tweens::NewSequence();
    seq->AppendCallback([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    h.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(seq->IsActive());
    h.Step();
    EXPECT_EQ(calls, 1);
}

// The inner call also has a delay of 0, yet it must not run in the update that created it.
// Otherwise a callback that keeps scheduling another one could hold up a single frame without end.
TEST_F(TweenFixture, TweensMadeInsideTheTweenPhaseWaitForTheNextOne) {
    int calls = 0;
    Tweens::DelayedCall(0, [&] { Tweens::DelayedCall(0, [&] { ++calls; }); });
    h.Step();
    EXPECT_EQ(calls, 0);
    h.Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenFixture, RestartLoopsOfASequenceRewindItsTweensAndRefireItsCallbacks) {
    int calls = 0;
    auto seq = Tweens::NewSequence();
    seq->Append(Move(10, 1.0)).AppendCallback([&] { ++calls; });
    seq->SetLoops(3);
    // 1.25 s is a quarter of the way into the second loop, so value is 2.5. Without the rewind the
    // tween would find value at its end, 10, and have nowhere to go.
    h.StepFrames(5, 0.25);
    EXPECT_FLOAT_EQ(value, 2.5f) << "the second loop starts again from the start value";
    EXPECT_EQ(calls, 1);
    // Twelve frames make exactly the three loops of 1 s, and the callback at the end of each has
    // run once per loop.
    h.StepFrames(7, 0.25);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(seq->IsActive());
}

// Two tweens on one value with a pause between them: whichever loop it is in, the value is the one of the
// tween at the sequence's place, never the start or end of another tween on the same value.
TEST_F(TweenFixture, LoopsOfASequenceOfTweensOnOneValueFollowTheTimeLine) {
    // 0 to 10 in 0.5 s, hold 0.25 s, 10 to 20 in 0.5 s: one loop is 1.25 s.
    auto at = [](double position) {
        // Gives the expected value for a place in one forward loop. Both moves cover 10 units in
        // 0.5 s, hence the slope of 20 per second.
        if (position < 0.5) return static_cast<float>(position * 20);
        if (position < 0.75) return 10.0f;
        return static_cast<float>(10 + (position - 0.75) * 20);
    };
    for (engine::LoopType type : {engine::LoopType::Yoyo, engine::LoopType::Restart}) {
        value = 0;
        auto seq = Tweens::NewSequence();
        seq->Append(Move(10, 0.5)).AppendInterval(0.25).Append(Move(20, 0.5));
        seq->SetLoops(-1, type);
        h.Step(0.0625);  // samples fall between the loop boundaries
        // 40 frames of 0.125 s cover 5 s, which is four loops, so yoyo is seen going backward
        // twice.
        for (int frame = 0; frame < 40; ++frame) {
            const double time = 0.0625 + 0.125 * frame;
            const int loop = static_cast<int>(time / 1.25);
            const double within = time - loop * 1.25;
            // Under yoyo the odd loops are read from the end. At 1.5625 s the sequence is 0.3125 s
            // into loop 1, so the place is 1.25 - 0.3125 = 0.9375 and the value 10 + 0.1875 * 20 =
            // 13.75.
            const bool backward = type == engine::LoopType::Yoyo && loop % 2 == 1;
            EXPECT_FLOAT_EQ(value, at(backward ? 1.25 - within : within))
                << "yoyo " << backward << " at " << time << " s";
            h.Step(0.125);
        }
        // The sequence loops without end, so left alone it would go on writing value during the
        // next loop type.
        seq->Kill();
    }
}

TEST_F(TweenFixture, KillsByTargetAndIdAndWithCompletion) {
    engine::Node* node = h.Engine().CreateScene("Main")->CreateRoot("Panel");
    auto* image = node->AddComponent<engine::Image>();
    auto byTarget = engine::TweenFade(*image, 0.0f, 1.0);
    auto byId = Move(10, 1.0);
    byId->SetId("bar");
    auto other = engine::TweenAnchorPos(*node, {100, 0}, 1.0);
    Record(*byTarget, "fade");
    Record(*byId, "bar");
    h.Step(0.25);
    EXPECT_TRUE(Tweens::IsTweening(image));
    // Returns how many tweens were killed. Without the completion flag the fade stops where it is
    // and reports only its kill.
    EXPECT_EQ(Tweens::Kill(image), 1);
    EXPECT_FALSE(Tweens::IsTweening(image));
    // With the flag set the tween first jumps to its end value and reports step and complete, and
    // only then kill.
    EXPECT_EQ(Tweens::KillById("bar", true), 1);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"fade start", "bar start", "fade kill", "bar step", "bar complete",
                                                "bar kill"}))
        << "kill by target: no complete callback";
    EXPECT_EQ(Tweens::KillById("bar"), 0);
    EXPECT_TRUE(other->IsActive()) << "the node is a different target from its image";
    // The fade was stopped part way; another frame must leave the alpha as it is.
    float alpha = image->color.a;
    h.Step(0.25);
    EXPECT_FLOAT_EQ(image->color.a, alpha);
}

// A tween whose target node is destroyed drops out of the update without any further callback: not
// even kill follows the start.
TEST_F(TweenFixture, ADestroyedTargetKillsItsTweensSilently) {
    engine::Node* node = h.Engine().CreateScene("Main")->CreateRoot("Panel");
    auto t = engine::TweenAnchorPosX(*node, 100, 1.0);
    Record(*t, "move");
    h.Step(0.25);
    h.Engine().DestroyImmediate(node);
    h.Step(0.25);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"move start"});
}

// The runner that drives the tweens sits on a node exempt from the reload. A tween without a
// destroyed target therefore carries on, while the one on the Panel node ends with it.
TEST_F(TweenFixture, TheRunnerNodeSurvivesTheSoftReload) {
    engine::Node* node = h.Engine().CreateScene("Main")->CreateRoot("Panel");
    auto t = Move(10, 1.0);
    engine::TweenAnchorPosX(*node, 100, 1.0);
    h.Step(0.25);
    h.Engine().DestroyAllForReload();
    h.StepFrames(2, 0.25);  // the destroyed node goes at the end of the first
    engine::TweenRunner* runner = engine::TweenRunner::Find(h.Engine());
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(runner->GetNode()->ReloadExempt());
    EXPECT_EQ(h.Engine().PersistentScene().RootNodes().size(), 1u);
    EXPECT_TRUE(t->IsActive());
    // Three frames of 0.25 s, one before the reload and two after, give 7.5, so the reload costs
    // the tween no time.
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_EQ(runner->ActiveCount(), 1u) << "the tween of the destroyed node went with it";
}

TEST_F(TweenFixture, ShortcutsMoveTheirPropertyOnly) {
    engine::Node* node = h.Engine().CreateScene("Main")->CreateRoot("Panel");
    auto* image = node->AddComponent<engine::Image>();
    auto* text = node->AddComponent<engine::Text>();
    auto* sprite = node->AddComponent<engine::SpriteRenderer>();
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    engine::TweenFade(*image, 0.0f, 1.0)->SetEase(Ease::Linear);
    engine::TweenColor(*text, {0, 0, 0, 0}, 1.0)->SetEase(Ease::Linear);
    engine::TweenFade(*sprite, 0.5f, 1.0)->SetEase(Ease::Linear);
    engine::TweenAnchorPos(*node, {100, -50}, 1.0)->SetEase(Ease::Linear);
    // All four tweens last one second, so after 0.5 s each property is half way. The image keeps
    // its red, green and blue because a fade writes the alpha alone; the sprite's alpha is half
    // way from 1 to 0.5.
    h.StepFrames(2, 0.25);
    EXPECT_EQ(image->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(text->color, (engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(sprite->color.a, 0.75f);
    EXPECT_EQ(node->Rect().anchoredPosition, (engine::Vector2{50, -25}));

    engine::Node* child = node->CreateChild("Child");
    auto* group = child->AddComponent<engine::CanvasGroup>();
    child->Rect().SetLocalPosition({10, 0, 4});
    engine::TweenLocalMove(*child, {20, 10, 8}, 1.0)->SetEase(Ease::Linear);
    engine::TweenScale(*child, 3.0f, 1.0)->SetEase(Ease::Linear);
    engine::TweenFade(*group, 0.0f, 1.0)->SetEase(Ease::Linear);
    h.StepFrames(2, 0.25);
    EXPECT_EQ(child->Rect().LocalPosition(), (engine::Vector3{15, 5, 6}));
    EXPECT_EQ(child->Rect().anchoredPosition, (engine::Vector2{15, 5})) << "the rectangle follows";
    EXPECT_EQ(child->Rect().localScale, (engine::Vector3{2, 2, 2}));
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    // Runs beside the unfinished move to (20, 10, 8), and both end in the same frame. For x the
    // later tween's 0 must win over the 20, while y and z still arrive at 10 and 8.
    engine::TweenLocalMoveX(*child, 0, 0.5)->SetEase(Ease::Linear);
    h.StepFrames(2, 0.25);
    EXPECT_EQ(child->Rect().LocalPosition(), (engine::Vector3{0, 10, 8})) << "the other tween moved y and z on";
}

// The colour shortcuts serve every component with a colour of its own, world texts included; each tween
// writes its own component only, and a destroyed component ends its tweens without a write.
template <typename T>
class ColouredShortcuts : public TweenFixture {};
using ColouredKinds = ::testing::Types<engine::TextMesh, engine::AdvancedTextUi, engine::AdvancedText>;
// Runs the test below once per type in the list. A type added there needs a color member and has
// to be accepted by TweenColor and TweenFade.
TYPED_TEST_SUITE(ColouredShortcuts, ColouredKinds);

// The fixture depends on the type parameter here, so its members are reached through this->, and
// the AddComponent call needs the template keyword.
TYPED_TEST(ColouredShortcuts, ColourAndFadeMoveTheirComponent) {
    engine::Node* node = this->h.Engine().CreateScene("Main")->CreateRoot("Panel");
    auto* tinted = node->CreateChild("Tinted")->template AddComponent<TypeParam>();
    auto* faded = node->CreateChild("Faded")->template AddComponent<TypeParam>();
    auto* gone = node->CreateChild("Gone")->template AddComponent<TypeParam>();
    faded->color = {0.2f, 0.4f, 0.6f, 1.0f};
    engine::TweenColor(*tinted, {0, 0, 0, 0}, 1.0)->SetEase(Ease::Linear);
    engine::TweenFade(*faded, 0.0f, 1.0)->SetEase(Ease::Linear);
    auto orphan = engine::TweenFade(*gone, 0.0f, 1.0);
    this->h.StepFrames(2, 0.25);
    EXPECT_EQ(tinted->color, (engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(faded->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f})) << "a fade keeps the colour";
    EXPECT_TRUE(Tweens::IsTweening(tinted));
    // Killed half way, but with completion, so the colour jumps from 0.5 to the end value of 0.
    EXPECT_EQ(Tweens::Kill(tinted, true), 1);
    EXPECT_EQ(tinted->color, (engine::Color{0, 0, 0, 0})) << "killed with completion: at its end";

    // Destroys the target while its fade is still running; the next update has to end that tween,
    // while the fade on the sibling goes on to its end at one second.
    this->h.Engine().DestroyImmediate(gone->GetNode());
    this->h.StepFrames(2, 0.25);
    EXPECT_FALSE(orphan->IsActive());
    EXPECT_FLOAT_EQ(faded->color.a, 0.0f);
}

TEST(TweenShakeTest, AShakeIsSeededStaysWithinItsStrengthAndReturnsToItsStart) {
    // Each run builds its own engine from the seed and returns the position after every frame, so
    // whole paths can be compared between seeds.
    auto run = [](uint32_t seed) {
        testsupport::EngineHarness h({seed, 1});
        engine::Node* node = h.Engine().CreateScene("Main")->CreateRoot("Board");
        node->Rect().anchoredPosition = {10, 20};
        auto t = engine::TweenShakeAnchorPos(*node, 1.0, 5.0f, 10, 90, true);
        std::vector<engine::Vector2> path;
        // 16 frames of 0.0625 s are exactly the one second the shake lasts, so the last sample is
        // the finished tween.
        for (int i = 0; i < 16; ++i) {
            h.Step(0.0625);
            path.push_back(node->Rect().anchoredPosition);
            float dx = path.back().x - 10, dy = path.back().y - 20;
            // The strength limits the distance from the start, not each axis by itself; the small
            // extra allows for float rounding.
            EXPECT_LE(std::sqrt(dx * dx + dy * dy), 5.0f + 1e-4f);
        }
        EXPECT_FALSE(t->IsActive());
        // Compared exactly: the end puts the start value back, with no remainder of the shake left
        // over.
        EXPECT_EQ(path.back(), (engine::Vector2{10, 20}));
        return path;
    };
    auto first = run(7);
    EXPECT_EQ(first, run(7));
    EXPECT_NE(first, run(8));
    // The offset has to change along the way; a single jump held for a while would not count as a
    // shake.
    EXPECT_NE(first[3], first[0]);
}

}  // namespace
