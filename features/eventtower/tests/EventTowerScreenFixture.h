#pragma once
// The event tower's pop-ups on the engine harness against the loopback game server: templates built in code
// (nodes with components, refs by path from the template root), the server clock on a manual clock, the
// common mask, and recording screens for the screens the pop-ups open.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/flow/tests/ScreenServerFixture.h"
#include "features/eventtower/EventTowerCommands.h"
#include "features/eventtower/EventTowerPopups.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace event_tower_test {

using Json = nlohmann::ordered_json;

inline Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
inline Json Ref(const std::string& path) { return {{"ref", path}}; }
inline Json Sized(Json node, float w, float hgt, float x = 0, float y = 0) {
    node["rect"]["sizeDelta"] = {w, hgt};
    node["rect"]["anchoredPosition"] = {x, y, 0};
    return node;
}
inline Json Inactive(Json node) {
    node["active"] = false;
    return node;
}
inline Json Image(bool raycast = true) { return {{"type", "engine::Image"}, {"fields", {{"raycastTarget", raycast}}}}; }
inline Json Text() { return {{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}; }
inline Json Button() { return {{"type", "engine::Button"}}; }
inline Json Component(const std::string& type, Json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }
// A tappable button node.
inline Json ButtonNode(const std::string& name, float x, float y, Json children = Json::array()) {
    return Sized(Node(name, {Image(), Button()}, std::move(children)), 80, 60, x, y);
}
// A vertical recycling list at `at` (its path from the root, ending in its name) with its row templates.
inline Json LoopList(const std::string& name, const std::string& at, const std::vector<Json>& rows) {
    Json templates = Json::array();
    Json children = Json::array({Sized(Node("Content"), 600, 1000)});
    for (const Json& row : rows) {
        templates.push_back(Ref(at + "/" + row["name"].get<std::string>()));
        children.push_back(Inactive(row));
    }
    return Sized(
        Node(name,
             {Image(), Component("engine::ScrollRect", {{"content", Ref(at + "/Content")}, {"horizontal", false}}),
              Component("engine::LoopListView", {{"itemTemplates", templates}})},
             children),
        600, 1000);
}
inline std::string Template(Json root) { return Json{{"format", "template/1"}, {"root", std::move(root)}}.dump(); }

class EventTowerScreenFixture : public fight_test::ScreenServerFixture {
protected:
    static constexpr int64_t Now = 1'800'000'000;

    void SetUp() override {
        SetUpScreens(Now);
        RegisterEventTowerCommands();
        RegisterEventTowerPopups();
        UseCommonMask();
        h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
    }
    void TearDown() override {
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        ScreenServerFixture::TearDown();
    }
    bool MaskShown() const { return mask->ActiveSelf(); }
    // Serves the sample content's template (with the sample reward cell) at its address.
    void PutSample(const std::string& address) {
        for (const std::string& at : {address, std::string("Hud/Prefabs/HudYieldCell")})
            h.Content().Put(at, testsupport::ReadTestFile("content/sample/catalogue/" + at + ".json"));
    }
    // The node under the open screen of the layer; null when either is missing.
    engine::Node* Under(UiLayerEnum layer, const std::string& screen, const std::string& path = "") {
        engine::Node* root = ui->Layer(layer)->Find(screen);
        return root && !path.empty() ? root->Find(path) : root;
    }
    // The active row of a recycling list's content named `name` (recycled rows keep their old names).
    static engine::Node* ShownRow(engine::Node* content, const std::string& name) {
        if (!content) return nullptr;
        for (engine::Node* child : content->Children())
            if (child->Name() == name && child->ActiveInHierarchy()) return child;
        return nullptr;
    }
    // A touch at the centre of the node, as a person taps it.
    void TapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        h.TapAt(engine::RectTransformUtility::ScreenCentre(*node));
    }
    static bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }
    static std::string TextOf(const engine::Node* node) {
        const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    size_t RequestCount(const std::string& name) const {
        size_t count = 0;
        for (const auto& request : server.Requests()) count += request.name == name;
        return count;
    }

    std::vector<std::string> sounds;  // the one-shot sounds played
};

}  // namespace event_tower_test
