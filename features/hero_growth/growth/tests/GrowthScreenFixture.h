/*
 * Puts growth screens, their commands and the server's answers together in one test. SetUp clears
 * static state, starts the server fixture and adds the listeners that carry answers to the
 * screens. A test then composes JSON with the static builders, stores it as content under the
 * screen's registered path and opens the screen through ui. Tests that reach the result screen
 * also call AddResultScreenTemplates, which SetUp does not do for them. A derived fixture calls
 * this SetUp before its own work and this TearDown after it.
 */
#pragma once
// The growth screens on the loopback game server: the command pipeline of the growth command tests, a UI built
// in code, the response routing that tells the screens their commands' outcomes, a recorder of the tutorial
// step broadcasts and helpers that build templates.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/hero_growth/commands/tests/GrowthServerFixture.h"
#include "features/hero_growth/growth/EatHeroCardEffect.h"
#include "features/hero_growth/growth/LevelUpOrAscendResultView.h"
#include "foundation/Messenger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/HeroEquipmentRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace growth_tests {

class GrowthScreenFixture : public GrowthServerFixture {
protected:
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        GrowthServerFixture::SetUp();
        // Routes are static, so those of an earlier test are dropped before the hero and equipment
        // routes are registered again.
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        RegisterHeroEquipmentRoutes();
        // Refusals reach the screens only; the common error handling waits for the game to have been entered.
        AnyDataChangeListener::EnterGameBefore = false;
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        engine::Node* respond = h.Engine().ActiveScene()->CreateRoot("Respond");
        respond->AddComponent<ViewRespondListener>();
        respond->AddComponent<AnyDataChangeListener>();
        // Repeated now that the listeners exist, so the flag is false whatever adding them did to
        // it.
        AnyDataChangeListener::EnterGameBefore = false;
        HeroConsumeItem::ResetStaticFields();
        testsupport::LoadLanguage({"ui_level_max=MAX\nui_level=Lv.\nui_max_level=TOP\n"
                                   "ui_skill_level_not_up=Skill unchanged\nui_skill_level_up=Skill up\n"
                                   "ui_reach_max_limit=Skill at its highest\n"});
        // The lambda holds this fixture's address, so it must be gone before the fixture is
        // destroyed; the Messenger reset in TearDown sees to that.
        Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName,
                                                      [this](TutorialStepEventEnum step) { steps.push_back(step); });
    }
    // Clears what SetUp and the test left in static state, then lets the server fixture shut down.
    // Without the Messenger reset a later broadcast would call into a destroyed fixture.
    void TearDown() override {
        testsupport::LoadLanguage({});
        Messenger::ResetStaticFields();
        HeroConsumeItem::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        GrowthServerFixture::TearDown();
    }

public:
    // Template builders, shared with the tests' own template functions.
    static Json RefTo(const std::string& path) { return Json{{"ref", path}}; }
    // Nodes without a position pile up at -450, -900 with a size of 100 by 40. That does for texts
    // and groups that are only read; a node to be tapped should get a place of its own.
    static Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(),
                     float x = -450, float y = -900) {
        return Json{{"name", name},
                    {"rect", {{"anchoredPosition", {x, y}}, {"sizeDelta", {100, 40}}}},
                    {"components", std::move(components)},
                    {"children", std::move(children)}};
    }
    // Covers components that need no fields; one with fields is written out by the caller. The
    // double braces make an object with a type key, where single braces would append a two-element
    // array.
    static Json Components(std::initializer_list<const char*> types) {
        Json list = Json::array();
        for (const char* type : types) list.push_back({{"type", type}});
        return list;
    }
    static std::string TemplateOf(const Json& root) { return Json{{"format", "template/1"}, {"root", root}}.dump(); }
    // A full-screen root carrying the screen component.
    static Json ScreenRoot(const std::string& name, Json fields, Json children) {
        // The name serves as node name and as component type, so callers pass the type's name even
        // where the screen is looked up by another one. Anchors from 0 to 1 with no size
        // difference stretch the root over its parent.
        return Json{{"name", name},
                    {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                    {"components", Json::array({{{"type", name}, {"fields", std::move(fields)}}})},
                    {"children", std::move(children)}};
    }

    // The screen's template: texts, groups, the skip and close buttons, the content nodes and two fade groups.
    static std::string ResultScreenTemplate() {
        Json fields = Json::object();
        Json children = Json::array();
        const Json text = Components({"engine::Text"});
        for (const char* name :
             {"CurrentLevel", "ChangeLevel", "ExpSliderText", "ChangeExp", "BeforeAttack", "CurrentAttack", "BeforeDefense",
              "CurrentDefense", "BeforeHp", "CurrentHp", "SkillName", "SkillDesc", "SkillLevel", "LevelKeyText",
              "MaxLevelText", "LevelTextInAscensionPanel", "TeamCostName", "TeamCostValue"}) {
            children.push_back(Node(name, text));
            // A hash sign and a type refer to a component on the node; the groups below use the
            // bare path and so refer to the node itself.
            fields[name] = RefTo(std::string(name) + "#engine::Text");
        }
        for (const char* name : {"AscendInfo", "InfoPanel", "LevelUpTitle", "AscendTitle", "ExpInfo", "Content",
                                 "EffectContent", "HeroTroopStarAnimation", "WaitForTransform"}) {
            children.push_back(Node(name));
            fields[name] = RefTo(name);
        }
        children.push_back(Node("ExpSlider", Components({"engine::Slider"})));
        fields["ExpSlider"] = RefTo("ExpSlider#engine::Slider");
        const Json button = Components({"engine::Image", "engine::Button"});
        // Skip and Close lie apart from each other and from the default pile, so a tap on one
        // cannot meet the other.
        children.push_back(Node("Skip", button, Json::array(), 0, -300));
        fields["SkipAnimationButton"] = RefTo("Skip#engine::Button");
        children.push_back(Node("Close", button, Json::array(), 400, 600));
        // The field takes a list of buttons; one entry is enough here.
        fields["CloseButtons"] = Json::array({RefTo("Close#engine::Button")});
        Json groups = Json::array();
        for (const char* name : {"Fade0", "Fade1"}) {
            children.push_back(Node(name, Components({"engine::CanvasGroup"})));
            groups.push_back(RefTo(std::string(name) + "#engine::CanvasGroup"));
        }
        fields["FadeGroups"] = groups;
        fields["Green"] = {{"r", 0}, {"g", 1}, {"b", 0}, {"a", 1}};
        return TemplateOf(ScreenRoot(LevelUpOrAscendResultView::Name, fields, children));
    }

protected:
    // The result screen's template, its card flash with the consumed-hero icon, and its two effects.
    void AddResultScreenTemplates() {
        // The screen goes in under its registry path, while the flash, the effects and the
        // consumed hero icon use path constants of the classes that load them.
        h.Content().Put(std::string(ScreenRegistry::Find(LevelUpOrAscendResultView::Name)->path),
                        ResultScreenTemplate());
        h.Content().Put(LevelUpOrAscendResultView::CardFlashPath,
                        TemplateOf(Node("Flash", Json::array({{{"type", "EatHeroCardEffect"},
                                                               {"fields", {{"Content", RefTo("Content")}}}}}),
                                        Json::array({Node("Content")}))));
        h.Content().Put(LevelUpOrAscendResultView::GrowthEffectPath, TemplateOf(Node("GrowthEffect")));
        h.Content().Put(LevelUpOrAscendResultView::ResultEffectPath, TemplateOf(Node("ResultEffect")));
        h.Content().Put(HeroConsumeItem::HeroTemplatePath,
                        TemplateOf(Node("Consumed", Components({"HeroConsumeItem"}))));
    }

    engine::Node* Find(const std::string& path) { return h.Engine().Find(path); }

    // Built from the inherited h, which exists by then because base classes are constructed before
    // members; this happens before SetUp runs.
    testsupport::UiFixture ui{h};
    // Tutorial steps in the order they were broadcast, starting empty for each test because each
    // has its own fixture object.
    std::vector<TutorialStepEventEnum> steps;
};

}  // namespace growth_tests
