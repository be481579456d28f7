/*
 * Checks how a hero's talent badge reacts to its level: shown with the number above zero, hidden
 * at zero or below, its background sprite loaded when it is first shown. The fixture builds the
 * badge from a JSON template on an engine harness, so widget types and sprite content have to be
 * in place before the template is instantiated. The tests then call SetData and read the two
 * widgets, stepping frames where a load must finish. AssetBundleManager keeps static state, which
 * is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "ui/cards/HeroTalentLevelView.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

struct HeroTalentLevelViewTest : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    HeroTalentLevelView* badge = nullptr;

    void SetUp() override {
        RegisterUiWidgetTypes();
        AssetBundleManager::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put(HeroTalentLevelView::TalentBackAddress, "sprite");
        // The badge and its two widgets come from a template, bound by the registered field names.
        const std::unique_ptr<engine::Template> badgeTemplate =
            engine::Template::Parse(BadgeTemplate(), "HeroTalentLevelView");
        engine::Node* node = h.Engine().Instantiate(*badgeTemplate, scene->CreateRoot("Card"));
        badge = node->GetComponent<HeroTalentLevelView>();
        ASSERT_NE(badge, nullptr);
        ASSERT_NE(badge->TalentBack.Get(), nullptr);
        ASSERT_NE(badge->TalentLevelText.Get(), nullptr);
    }
    void TearDown() override { AssetBundleManager::ResetStaticFields(); }

    static std::string BadgeTemplate() {
        using Json = nlohmann::json;
        auto child = [](const char* name, const char* type) {
            return Json{{"name", name}, {"components", Json::array({Json{{"type", type}}})}};
        };
        // A ref names a child node and, after the #, the component on it, so Back and Level here
        // must match the children built below.
        const Json badge{
            {"type", "HeroTalentLevelView"},
            {"fields",
             {{"TalentBack", {{"ref", "Back#engine::Image"}}}, {"TalentLevelText", {{"ref", "Level#engine::Text"}}}}}};
        return Json{{"format", "template/1"},
                    {"root",
                     {{"name", "HeroTalentLevelView"},
                      {"components", Json::array({badge})},
                      {"children", Json::array({child("Back", "engine::Image"), child("Level", "engine::Text")})}}}}
            .dump();
    }

    // Both widgets must be switched together: a mismatch is recorded as a failure here, and the
    // background's state is returned.
    bool Shown() const {
        const bool back = badge->TalentBack->GetNode()->ActiveSelf();
        EXPECT_EQ(back, badge->TalentLevelText->GetNode()->ActiveSelf());
        return back;
    }
};

TEST_F(HeroTalentLevelViewTest, ALevelAboveZeroShowsTheNumberAndZeroOrBelowHidesTheBadge) {
    struct Case {
        int32_t level;
        bool shown;
        const char* text;  // what the label holds afterwards
    };
    // One badge runs through the cases in order, so the two hidden ones still hold the 3 of the
    // first: hiding does not rewrite the label.
    const Case cases[] = {{3, true, "3"}, {0, false, "3"}, {-1, false, "3"}, {12, true, "12"}};
    for (const Case& c : cases) {
        badge->SetData(c.level);
        EXPECT_EQ(Shown(), c.shown) << c.level;
        EXPECT_EQ(badge->TalentLevelText->text, c.text) << c.level;
    }
}

TEST_F(HeroTalentLevelViewTest, TheBackgroundIsLoadedOnceAndOnlyForAShownBadge) {
    badge->SetData(0);
    h.StepFrames(3);
    EXPECT_EQ(badge->TalentBack->sprite.address, "");
    EXPECT_EQ(AssetBundleManager::DelegatedHandleCount(), 0u);

    badge->SetData(2);
    h.StepFrames(3);
    EXPECT_EQ(badge->TalentBack->sprite.address, HeroTalentLevelView::TalentBackAddress);
    EXPECT_EQ(AssetBundleManager::DelegatedHandleCount(), 1u);
    // Another positive level changes the number to 5 but leaves the handle count at 1, so the
    // sprite is not requested again.
    badge->SetData(5);
    h.StepFrames(3);
    EXPECT_EQ(AssetBundleManager::DelegatedHandleCount(), 1u);
    EXPECT_EQ(badge->TalentLevelText->text, "5");
}

}  // namespace
