/*
 * Checks how a toggle group and its members settle on which toggle is on, using the recorded order
 * of change events as well as the values. The fixture builds the toggles on inactive nodes, and
 * activating a node is what makes its toggle join the group. From then on a change to one member,
 * whether from code, a tap, a submit or an animation, passes through the group, which can turn
 * others off or keep the last one on. Deactivating a node takes its toggle out again.
 */
#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "platform/engine/Engine.h"
#include "testsupport/EngineHarness.h"
#include "ui/widgets/FixedNativeBugToggle.h"

namespace {

// A group of three toggles (each with a check image), made inactive and activated in order.
struct ToggleFixture : ::testing::Test {
    // Stays first, because the root and then the group are built from it by the initialisers
    // below.
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Tabs");
    FixedNativeBugToggleGroup* group = root->AddComponent<FixedNativeBugToggleGroup>();
    std::vector<FixedNativeBugToggle*> toggles;
    std::vector<std::string> events;

    void Make(bool improveMode) {
        group->ImproveMode = improveMode;
        for (int i = 0; i < 3; ++i) {
            auto* node = root->CreateChild("T" + std::to_string(i));
            node->SetActive(false);
            auto* toggle = node->AddComponent<FixedNativeBugToggle>();
            toggle->graphic = node->CreateChild("Check")->AddComponent<engine::Image>();
            // Assigned while the node is inactive, so the toggle joins at activation, with its
            // image and group both set.
            toggle->m_Group = group;
            toggle->onValueChanged.AddListener(
                [this, i](bool on) { events.push_back("T" + std::to_string(i) + (on ? " on" : " off")); });
            toggles.push_back(toggle);
        }
    }
    // The order counts: the first toggle activated is the first to join.
    void ActivateAll() {
        for (auto* t : toggles) t->GetNode()->SetActive(true);
    }
    std::vector<bool> Values() const {
        std::vector<bool> out;
        for (auto* t : toggles) out.push_back(t->isOn());
        return out;
    }
};

TEST_F(ToggleFixture, TheFirstToJoinIsTurnedOnUnlessImproveMode) {
    Make(false);
    ActivateAll();
    EXPECT_EQ(Values(), (std::vector<bool>{true, false, false}));
    // T1 and T2 were off already, so joining raises no event for them.
    EXPECT_EQ(events, (std::vector<std::string>{"T0 on"}));
    EXPECT_EQ(group->m_Toggles.size(), 3u);
}

TEST_F(ToggleFixture, ImproveModeTurnsNothingOnByItself) {
    Make(true);
    ActivateAll();
    EXPECT_EQ(Values(), (std::vector<bool>{false, false, false}));
    toggles[0]->set_isOn(true);
    toggles[0]->GetNode()->SetActive(false);
    EXPECT_FALSE(group->AnyTogglesOn()) << "leaving turns nobody on either";
    // The one event is from set_isOn; leaving the group raised none.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ToggleFixture, OneOnTurnsTheOthersOffAndTheOnlyOnToggleStaysOn) {
    Make(false);
    ActivateAll();
    events.clear();
    toggles[1]->set_isOn(true);
    EXPECT_EQ(Values(), (std::vector<bool>{false, true, false}));
    // The group turns the old toggle off before the new one reports itself on.
    EXPECT_EQ(events, (std::vector<std::string>{"T0 off", "T1 on"}));

    events.clear();
    // T1 is the only toggle on and the group does not allow switching off, so the tap cannot clear
    // it.
    h.Tap("Tabs/T1");
    h.Step();
    EXPECT_EQ(Values(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(events, (std::vector<std::string>{"T1 on"})) << "kept on, and the event says so";

    events.clear();
    toggles[1]->GetNode()->SetActive(false);
    // T1 keeps its own value after leaving, which is why two values are true while ActiveToggles
    // lists T0 alone.
    EXPECT_EQ(Values(), (std::vector<bool>{true, true, false})) << "the first remaining member is turned on";
    EXPECT_EQ(events, (std::vector<std::string>{"T0 on"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<FixedNativeBugToggle*>{toggles[0]}));

    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_FALSE(group->allowSwitchOff());

    try {
        group->NotifyToggleOn(toggles[1]);
        FAIL() << "an inactive toggle is not a member";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(),
                     "Toggle T1 (FixedNativeBugToggle) is not part of ToggleGroup Tabs (FixedNativeBugToggleGroup)");
    }
}

TEST_F(ToggleFixture, TheCheckFadesOnUnscaledTimeAndOnlyThePrimaryButtonToggles) {
    Make(false);
    // Set before activation, so no toggle is turned on by joining and T0 starts off.
    group->m_AllowSwitchOff = true;
    ActivateAll();
    h.Step();  // past the start, which shows the value at once
    auto* check = toggles[0]->graphic.Get();
    toggles[0]->set_isOn(true);
    EXPECT_FLOAT_EQ(check->GetAlpha(), 0) << "the fade starts now";
    // With time stopped, the fade can only advance on unscaled time. It takes six harness frames,
    // so three give one half.
    h.SetTimeScale(0);
    h.StepFrames(3);
    EXPECT_NEAR(check->GetAlpha(), 0.5f, 1e-3);
    h.StepFrames(3);
    EXPECT_FLOAT_EQ(check->GetAlpha(), 1);

    toggles[0]->toggleTransition = FixedNativeBugToggle::ToggleTransition::None;
    toggles[0]->set_isOn(false);
    EXPECT_FLOAT_EQ(check->GetAlpha(), 0) << "None is instant";

    events.clear();
    auto& input = h.Engine().GetInput();
    input.InjectSubmit(toggles[2]->GetNode());
    h.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"T2 on"}));
    toggles[2]->OnPointerClick({{}, {}, 0, engine::PointerButton::Right, {}});
    EXPECT_TRUE(toggles[2]->isOn());
    toggles[2]->interactable = false;
    // A toggle that is not interactable ignores this call, so T2 stays on.
    toggles[2]->InternalToggle();
    EXPECT_TRUE(toggles[2]->isOn());
}

TEST_F(ToggleFixture, AnimatedAlphaIsReadBackAndThePreLayoutStageRaisesTheValue) {
    Make(false);
    ActivateAll();
    events.clear();
    auto* check = toggles[0]->graphic.Get();
    check->SetAlpha(1e-7f);
    toggles[0]->OnDidApplyAnimationProperties();
    EXPECT_TRUE(events.empty()) << "1e-7 is not approximately 0";
    // Alpha 0 reads as off, but T0 is the only toggle on. The group keeps it on and the event says
    // so, as after a tap.
    check->SetAlpha(0);
    toggles[0]->OnDidApplyAnimationProperties();
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(events, (std::vector<std::string>{"T0 on"}));

    events.clear();
    engine::CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(toggles[1]);
    h.Step();
    // The second step would raise another event if the registration had not been used up.
    h.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"T1 off"})) << "once per registration";
}

}  // namespace
