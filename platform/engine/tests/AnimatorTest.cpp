/*
 * Drives an animator built from a JSON template through fixed time steps and checks which state it
 * is in, which animation events fire and what gets logged. The fixture parses one panel holding a
 * receiver and an animator, and the tests then alternate control calls (Play, setting parameters)
 * with harness steps, since transitions and events are only worked out while a frame runs. Most
 * steps are binary fractions such as 0.25, so the summed times land exactly on the event and exit
 * times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/engine/anim/Animator.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

class AnimReceiver : public engine::Component {
public:
    // Holds the frame number of a call rather than a bare count, so a test can tell both how often
    // the event fired and in which frame.
    std::vector<int64_t> halfFrames;
    int applied = 0;
    void OnHalf() { halfFrames.push_back(GetEngine()->FrameCount()); }
    void OnDidApplyAnimationProperties() override { ++applied; }
};

// "Idle" is the default although "Pulse" is listed first, so the default comes from the name and
// not from the order. "Show" and "Pulse" both call OnHalf at 0.5; "Pulse" loops and can fire it
// repeatedly, while "Show" leaves for "Idle" at its exit time and fires it once per visit.
constexpr const char* kPanel = R"({"format": "template/1", "root": {"name": "Panel", "components": [
  {"type": "test::AnimReceiver"},
  {"type": "engine::Animator", "fields": {"controller": {
    "parameters": [{"name": "Show", "type": 9}, {"name": "Hidden", "type": 4}, {"name": "Level", "type": 3}],
    "layers": [{"name": "Base", "defaultState": "Idle", "states": [
      {"name": "Pulse", "length": 1, "loop": true, "events": [{"time": 0.5, "method": "OnHalf"}]},
      {"name": "Idle", "length": 2, "loop": true, "transitions": [
        {"to": "Show", "conditions": [{"parameter": "Show", "mode": 1}]},
        {"to": "Hidden", "conditions": [{"parameter": "Hidden", "mode": 1}]},
        {"to": "Big", "conditions": [{"parameter": "Level", "mode": 3, "threshold": 2}]}]},
      {"name": "Show", "length": 1, "events": [{"time": 0.5, "method": "OnHalf"}],
       "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
      {"name": "Hidden", "length": 1},
      {"name": "Big", "length": 0.5}]}]}}}]}})";

struct AnimatorFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Animator* animator = nullptr;
    AnimReceiver* receiver = nullptr;
    void SetUp() override {
        auto& registry = engine::ComponentRegistry::Instance();
        // The registry is one instance for the whole process while SetUp runs before each test, so
        // the type is registered by the first test only. This has to come before the template that
        // names the type is parsed and instantiated.
        if (!registry.Find("test::AnimReceiver")) {
            auto& t = registry.Register<AnimReceiver>("test::AnimReceiver", engine::PhaseNone);
            engine::AddMethod(t, "OnHalf", &AnimReceiver::OnHalf);
        }
        h.Engine().CreateScene("Main");
        auto tmpl = engine::Template::Parse(kPanel, "Panel");
        engine::Node* node = h.Engine().Instantiate(*tmpl, nullptr, "Panel");
        animator = node->GetComponent<engine::Animator>();
        receiver = node->GetComponent<AnimReceiver>();
    }
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
};

TEST_F(AnimatorFixture, AnEventCallsItsMethodInTheFrameThatCrossesItsTime) {
    animator->Play("Show");
    h.Step(0.25);
    EXPECT_TRUE(receiver->halfFrames.empty());
    h.Step(0.25);
    EXPECT_EQ(receiver->halfFrames, std::vector<int64_t>{h.Engine().FrameCount()});
    EXPECT_EQ(receiver->applied, 2) << "one notice after each animator update";
    // Two more quarters take "Show" from 0.5 to 1.0, its exit time. The count stays at one, so the
    // event is not raised again while the rest of the state plays.
    h.StepFrames(2, 0.25);
    EXPECT_TRUE(In("Idle")) << "left by exit time at 1.0";
    EXPECT_EQ(receiver->halfFrames.size(), 1u);

    receiver->halfFrames.clear();
    // The third argument is a normalised start offset. Pulse lasts 1 s, so it starts at 0.25 and
    // ten quarter steps bring it to 2.75; the whole part of normalizedTime counts finished loops
    // and is not wrapped away.
    animator->Play("Pulse", 0, 0.25f);
    h.StepFrames(10, 0.25);  // 2.5 loops, passing 0.5, 1.5 and 2.5
    EXPECT_EQ(receiver->halfFrames.size(), 3u);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.75f);
}

TEST_F(AnimatorFixture, TransitionsFollowTriggersBoolsIntsAndExitTime) {
    EXPECT_TRUE(In("Idle")) << "the default state before the first frame";
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* expected;
    };
    std::vector<Case> cases{
        {"trigger", [&] { animator->SetTrigger("Show"); }, "Show"},
        {"bool", [&] { animator->SetBool("Hidden", true); }, "Hidden"},
        {"int at the threshold", [&] { animator->SetInteger("Level", 2); }, "Idle"},
        {"int above it", [&] { animator->SetInteger("Level", 3); }, "Big"},
    };
    for (const auto& c : cases) {
        // Parameters outlive a case, so they are cleared first. Without this, Hidden would still
        // be true after the bool case and would carry the threshold case to "Hidden" instead of
        // leaving it in "Idle". The trigger needs no such reset because its transition uses it up.
        animator->SetBool("Hidden", false);
        animator->SetInteger("Level", 0);
        animator->Play("Idle");
        c.set();
        // One step of 0.1 is enough to take a transition, yet too short for "Show" or "Big" to
        // finish, so the state entered is still the current one when it is checked.
        h.Step(0.1);
        EXPECT_TRUE(In(c.expected)) << c.name;
    }
    EXPECT_FALSE(animator->IsTriggerSet("Show")) << "a transition consumes its trigger";
    // The last case left Level at 3, which would send "Idle" to "Big" in the next step and hide
    // the effect of the reset trigger.
    animator->SetInteger("Level", 0);
    animator->Play("Idle");
    animator->SetTrigger("Show");
    animator->ResetTrigger("Show");
    h.Step(0.1);
    EXPECT_TRUE(In("Idle"));
    // The history records calls to SetTrigger, so the trigger that was reset before any frame saw
    // it is listed beside the one from the table.
    EXPECT_EQ(animator->TriggerHistory(), (std::vector<std::string>{"Show", "Show"}));
}

TEST_F(AnimatorFixture, HashesAreStableAndStateInfoReportsTheCurrentState) {
    // Pins the hash to a fixed number at compile time: a change to the hash function stops the
    // build here.
    static_assert(engine::Animator::StringToHash("Show") == 695479900);
    EXPECT_EQ(engine::Animator::StringToHash("Show"), engine::NameHash("Show"));
    // Play also accepts a state's hash and takes effect at once, so the state info is right
    // without a step.
    animator->Play(engine::Animator::StringToHash("Big"), 0, 0.5f);
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, engine::Animator::StringToHash("Big"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    animator->speed = 2;
    // At speed 2 the step plays 0.125 s, a quarter of the 0.5 s state, which moves the normalised
    // time from 0.5 to 0.75.
    h.Step(0.0625);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);

    testsupport::LogCapture log;
    animator->Play("Nope");
    animator->SetBool("Missing", true);
    EXPECT_TRUE(In("Big"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Animator.Play: state 'Nope' not found."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Parameter 'Missing' does not exist."));
}

TEST_F(AnimatorFixture, AnEventWithNoReceiverIsLoggedAndACopyKeepsTheController) {
    // Copies a live node rather than a template, so the controller must travel with the
    // component's fields.
    engine::Node* copy = h.Engine().Instantiate(*animator->GetNode(), nullptr, "Copy");
    auto* copied = copy->GetComponent<engine::Animator>();
    ASSERT_EQ(copied->controller.layers.size(), 1u);
    EXPECT_EQ(copied->controller.layers[0].states.size(), 5u);
    engine::Node* bare = h.Engine().GetScene("Main")->CreateRoot("Bare");
    auto* lonely = bare->AddComponent<engine::Animator>();
    // Bare has no AnimReceiver, so when "Show" reaches 0.5 in the second step nothing can take
    // OnHalf. The warning has to name the method, the state and the node.
    lonely->controller = copied->controller;
    lonely->Play("Show");
    testsupport::LogCapture log;
    h.StepFrames(2, 0.25);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Animation event 'OnHalf' of state 'Show' on Bare has no receiver."));
}

}  // namespace
