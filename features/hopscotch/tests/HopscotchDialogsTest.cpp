// The dice board dialogs opened by name on templates built in code and driven by taps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/hopscotch/HopscotchViewLuckyDice.h"
#include "features/hopscotch/tests/HopscotchScreenFixture.h"

namespace {

using dialoguetest::Ref;
using nlohmann::json;

constexpr const char* kLucky = HopscotchViewLuckyDice::Name;

std::string LuckyTemplate(int faces) {
    json children = json::array({dialoguetest::Button("Confirm", {0, -600})});
    json buttons = json::array(), effects = json::array(), images = json::array();
    for (int i = 0; i < faces; ++i) {
        const std::string face = "Face" + std::to_string(i);
        children.push_back(dialoguetest::Node(
            face, json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}}),
            json::array({dialoguetest::Node("Effect")}), {-400.0f + 200.0f * static_cast<float>(i), 0}));
        buttons.push_back(Ref(face + "#engine::Button"));
        effects.push_back(Ref(face + "/Effect"));
        images.push_back(Ref(face + "#engine::Image"));
    }
    json fields = {{"ChooseButtons", buttons},
                   {"ChooseEffects", effects},
                   {"FaceImages", images},
                   {"ConfirmButton", Ref("Confirm#engine::Button")}};
    return dialoguetest::TemplateText(kLucky, kLucky, fields, children);
}

class HopscotchDialogsTest : public hopscotch_test::HopscotchScreenFixture {};

}  // namespace

TEST_F(HopscotchDialogsTest, TheLuckyDiceConfirmStaysOffUntilAFaceIsChosenThenCallsBackWithItsPointAndCloses) {
    PutScreen(kLucky, LuckyTemplate(4));
    for (int i = 1; i <= 4; ++i)
        h.Content().Put(std::string(HopscotchViewLuckyDice::FaceSpritePrefix) + std::to_string(i), "sprite");
    std::vector<int32_t> points;
    Open(kLucky, std::make_shared<HopscotchViewLuckyDiceParam>([&](int32_t point) { points.push_back(point); }));
    HopscotchViewLuckyDice* view = Screen<HopscotchViewLuckyDice>(kLucky);
    ASSERT_NE(view, nullptr);
    h.StepFrames(3);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Shown(kLucky, "Face" + std::to_string(i) + "/Effect")) << i;
        EXPECT_EQ(view->FaceImages[static_cast<size_t>(i)]->sprite.address,
                  "Hopscotch/Sprites/DiceNumber_0" + std::to_string(i + 1));
    }
    EXPECT_FALSE(Interactable(kLucky, "Confirm"));
    Tap(kLucky, "Confirm");
    EXPECT_TRUE(points.empty()) << "nothing chosen, nothing confirmed";
    EXPECT_TRUE(IsOpen(kLucky));

    Tap(kLucky, "Face0");
    Tap(kLucky, "Face2");
    EXPECT_TRUE(Interactable(kLucky, "Confirm"));
    EXPECT_EQ(view->ChosenPoint(), 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(kLucky, "Face" + std::to_string(i) + "/Effect"), i == 2) << i;
    Tap(kLucky, "Confirm");
    EXPECT_EQ(points, (std::vector<int32_t>{3}));
    EXPECT_FALSE(IsOpen(kLucky));

    // Each opening starts unchosen again.
    Open(kLucky, std::make_shared<HopscotchViewLuckyDiceParam>([&](int32_t point) { points.push_back(point); }));
    EXPECT_FALSE(Interactable(kLucky, "Confirm"));
    EXPECT_EQ(Screen<HopscotchViewLuckyDice>(kLucky)->ChosenPoint(), 1);
    Tap(kLucky, "Face3");
    Tap(kLucky, "Confirm");
    EXPECT_EQ(points, (std::vector<int32_t>{3, 4}));
}
