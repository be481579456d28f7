/*
 * Checks the small skill badge: its level text, the border colour taken from an element, and the
 * loading and release of its icon. The fixture parses one template in SetUp, and Badge makes a
 * fresh instance from it whenever a test needs an untouched border. SetData changes the text and
 * colour at once, while the icon's address is read after frames have been stepped. The static
 * state of AssetBundleManager is reset around each test so that sprite handles do not carry over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "ui/cards/SmallSkillRect.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace small_skill_rect_test {

namespace {

using Json = nlohmann::json;

// Differs from the element colours, so an untouched border can be told from a coloured one. The
// fractions are exact in binary, which lets the colour pass through JSON and still compare equal.
constexpr engine::Color kTemplateBorder{0.25f, 0.5f, 0.75f, 1};

struct SmallSkillRectTest : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    std::unique_ptr<engine::Template> badgeTemplate;
    GdsSkill skill;

    void SetUp() override {
        RegisterUiWidgetTypes();
        AssetBundleManager::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("Skills/Icons/Volley", "sprite");
        skill.Icon = "Skills/Icons/Volley";
        badgeTemplate = engine::Template::Parse(BadgeTemplate(), "SmallSkillRect");
    }
    void TearDown() override { AssetBundleManager::ResetStaticFields(); }

    // The border child carries its colour as a field of the template, which is what the None case
    // must leave alone. The refs give the child's name and, after the #, its component type.
    static std::string BadgeTemplate() {
        auto child = [](const char* name, Json component) {
            return Json{{"name", name}, {"components", Json::array({std::move(component)})}};
        };
        const Json badge{{"type", "SmallSkillRect"},
                         {"fields",
                          {{"SkillImg", {{"ref", "Icon#engine::Image"}}},
                           {"SkillBorderImg", {{"ref", "Border#engine::Image"}}},
                           {"SkillLevel", {{"ref", "Level#engine::Text"}}}}}};
        const Json border{{"type", "engine::Image"},
                          {"fields",
                           {{"color",
                             {{"r", kTemplateBorder.r},
                              {"g", kTemplateBorder.g},
                              {"b", kTemplateBorder.b},
                              {"a", kTemplateBorder.a}}}}}};
        return Json{{"format", "template/1"},
                    {"root",
                     {{"name", "SmallSkillRect"},
                      {"components", Json::array({badge})},
                      {"children", Json::array({child("Icon", {{"type", "engine::Image"}}), child("Border", border),
                                                child("Level", {{"type", "engine::Text"}})})}}}}
            .dump();
    }

    // Instantiates under a new root on each call, so the returned badge starts with the template's
    // border colour whatever earlier badges were given. The node tree owns it; the pointer is only
    // borrowed.
    SmallSkillRect* Badge() {
        engine::Node* node = h.Engine().Instantiate(*badgeTemplate, scene->CreateRoot("Card"));
        return node->GetComponent<SmallSkillRect>();
    }
};

TEST_F(SmallSkillRectTest, TheBorderTakesTheElementColourAndNoneKeepsThePresentOne) {
    struct Case {
        ElementEnum element;
        std::optional<engine::Color> border;  // none: the template's colour stays
    };
    const Case cases[] = {
        {ElementEnum::None, std::nullopt},
        {ElementEnum::Yellow, ColorUtil::ParseHexToColor("#ffca63")},
        {ElementEnum::Purple, ColorUtil::ParseHexToColor("#bd59f7")},
        {ElementEnum::Red, ColorUtil::ParseHexToColor("#f75d63")},
        {ElementEnum::Blue, ColorUtil::ParseHexToColor("#5a9eef")},
        {ElementEnum::Green, ColorUtil::ParseHexToColor("#52be21")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.element));
        SmallSkillRect* badge = Badge();
        badge->SetData(skill, c.element, 4);
        EXPECT_EQ(badge->SkillLevel->text, "4");
        // For None there is no expected colour, so the comparison falls back to the one written in
        // the template.
        EXPECT_EQ(badge->SkillBorderImg->color, c.border.value_or(kTemplateBorder));
        h.StepFrames(3);
        EXPECT_EQ(badge->SkillImg->sprite.address, "Skills/Icons/Volley");
    }

    // None after a coloured call keeps the colour of that call.
    SmallSkillRect* badge = Badge();
    // Here the same badge is used twice: None still updates the level to 2 but must not put back
    // the template's border.
    badge->SetData(skill, ElementEnum::Red, 1);
    badge->SetData(skill, ElementEnum::None, 2);
    EXPECT_EQ(badge->SkillBorderImg->color, ColorUtil::ParseHexToColor("#f75d63"));
    EXPECT_EQ(badge->SkillLevel->text, "2");
}

TEST_F(SmallSkillRectTest, AnElementOutsideTheEnumerationRaisesAfterTheIconLoadAndTheLevel) {
    SmallSkillRect* badge = Badge();
    try {
        // 7 lies outside the enumeration, so no colour can be chosen. The checks after the catch
        // fix the order inside SetData: the level and the icon request come before the border, so
        // both take effect although the call throws.
        badge->SetData(skill, static_cast<ElementEnum>(7), 9);
        ADD_FAILURE() << "no error raised";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName, "elementEnum");
    }
    EXPECT_EQ(badge->SkillLevel->text, "9");
    EXPECT_EQ(badge->SkillBorderImg->color, kTemplateBorder);
    h.StepFrames(3);
    EXPECT_EQ(badge->SkillImg->sprite.address, "Skills/Icons/Volley");
}

TEST_F(SmallSkillRectTest, TheIconIsReleasedWithItsImage) {
    SmallSkillRect* badge = Badge();
    badge->SetData(skill, ElementEnum::Blue, 1);
    h.StepFrames(3);
    // Proves that the sprite is really held before the release is tested; otherwise a count of 0
    // at the end would mean nothing.
    ASSERT_EQ(h.Assets().RefCount("Skills/Icons/Volley", engine::AssetKind::Sprite), 1);
    // The image's node is destroyed first and a frame is stepped so that its end is processed.
    // Only then can the unload find the sprite without a user and bring its count to 0.
    h.Engine().Destroy(badge->SkillImg->GetNode());
    h.Step();
    AssetBundleManager::UnloadNotUsedBundles();
    EXPECT_EQ(h.Assets().RefCount("Skills/Icons/Volley", engine::AssetKind::Sprite), 0);
}

}  // namespace

}  // namespace small_skill_rect_test
