// The dice board dialogs opened by name on templates built in code and driven by taps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/hopscotch/HopscotchTileInfoPopupView.h"
#include "features/hopscotch/HopscotchViewLuckyDice.h"
#include "features/hopscotch/tests/HopscotchFixture.h"
#include "features/hopscotch/tests/HopscotchScreenFixture.h"
#include "testsupport/LanguageLoader.h"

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

namespace {

constexpr const char* kTiles = HopscotchTileInfoPopupView::Name;

std::string TilesTemplate() {
    json item = dialoguetest::Node("Item",
                                   json::array({{{"type", HopscotchTileInfoPopupItemView::TypeName},
                                                 {"fields",
                                                  {{"TitleText", Ref("Content/Item/Title#engine::Text")},
                                                   {"Icon", Ref("Content/Item/Icon#engine::Image")},
                                                   {"NumberText", Ref("Content/Item/Number#engine::Text")}}}}}),
                                   json::array({dialoguetest::Text("Title"),
                                                dialoguetest::Node("Icon", json::array({{{"type", "engine::Image"}}})),
                                                dialoguetest::Text("Number")}));
    json children =
        json::array({dialoguetest::Text("Tip"), dialoguetest::Node("Content", json::array(), json::array({item}))});
    json fields = {{"TipText", Ref("Tip#engine::Text")},
                   {"Content", Ref("Content")},
                   {"ItemTemplate", Ref("Content/Item#HopscotchTileInfoPopupItemView")}};
    return dialoguetest::TemplateText(kTiles, kTiles, fields, children);
}

std::string TextOf(engine::Ref<engine::Text> text) { return text ? text->text : "(none)"; }

class HopscotchTileInfoTest : public HopscotchDialogsTest {
protected:
    void SetUp() override {
        HopscotchDialogsTest::SetUp();
        hopscotch_test::AddDesign(data);
        testsupport::LoadLanguage({"hopscotch_tile_level=Level {0} ({1}/{2})\nhopscotch_tile_rewards_title=Level {0}"});
        h.Content().Put("Icons/Star", "sprite");
        PutScreen(kTiles, TilesTemplate());
    }
    testsupport::PlayerDesignData data;
};

}  // namespace

TEST_F(HopscotchTileInfoTest, ATileListsOneRowPerLevelAndShowsWhatEachLevelPays) {
    Open(kTiles, HopscotchTileLevel{"h1", 3, 2});
    HopscotchTileInfoPopupView* view = Screen<HopscotchTileInfoPopupView>(kTiles);
    ASSERT_NE(view, nullptr);
    h.StepFrames(3);
    EXPECT_EQ(TextOf(view->TipText), "Level 3 (3/4)");
    const auto& items = view->Items();
    ASSERT_EQ(items.size(), 4u);
    std::vector<std::string> titles, numbers;
    std::vector<bool> icons;
    for (const auto& item : items) {
        titles.push_back(TextOf(item->TitleText));
        numbers.push_back(TextOf(item->NumberText));
        icons.push_back(item->Icon->GetNode()->ActiveSelf());
        EXPECT_TRUE(item->GetNode()->ActiveInHierarchy());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Level 1", "Level 2", "Level 3", "Level 4"}));
    EXPECT_EQ(numbers[0], "2");
    EXPECT_EQ(numbers[1], "4");
    EXPECT_EQ(items[0]->Icon->sprite.address, "Icons/Star");
    EXPECT_FALSE(icons[2]) << "a plain level shows its rewards, not the icon";

    // Reopened on a tile of one level: the rows are reused and the rest hidden.
    view->CloseMethod();
    h.StepFrames(3);
    Open(kTiles, HopscotchTileLevel{"h1", 2, 0});
    view = Screen<HopscotchTileInfoPopupView>(kTiles);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextOf(view->TipText), "Level 1 (1/1)");
    ASSERT_EQ(view->Items().size(), 4u);
    int shown = 0;
    for (const auto& item : view->Items()) shown += item->GetNode()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);

    // An event the table lacks lists nothing.
    view->CloseMethod();
    h.StepFrames(3);
    Open(kTiles, HopscotchTileLevel{"ghost", 0, 0});
    EXPECT_EQ(TextOf(Screen<HopscotchTileInfoPopupView>(kTiles)->TipText), "Level 1 (1/0)");
}
