// The layer roots and the registry of UI nodes.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "ui/framework/UiLayer.h"

namespace {

// UiLayer keeps its layer roots and named nodes in static fields, so they are reset before and
// after each test; otherwise a root left by one test would occupy its layer in the next.
struct UiLayerTest : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("UI");

    void SetUp() override { UiLayer::ResetStaticFields(); }
    void TearDown() override { UiLayer::ResetStaticFields(); }

    engine::Node* AddRoot(const std::string& name, UiLayerEnum layer) {
        auto node = std::make_unique<engine::Node>(name);
        // Inactive while the component is added, so the layer value is in place before activation
        // starts the component and registers the root under it.
        node->SetActive(false);
        node->AddComponent<UiLayer>()->uiLayerEnum = layer;
        engine::Node* root = scene->AddRoot(std::move(node));
        root->SetActive(true);
        return root;
    }
};

TEST_F(UiLayerTest, AddToLayerFillsTheRootAndRecordsTheNodeByName) {
    engine::Node* normal = AddRoot("Normal", UiLayerEnum::Normal);
    EXPECT_EQ(UiLayer::GetUiLayerRectTransformByLayer(UiLayerEnum::Normal), normal);
    EXPECT_EQ(UiLayer::GetUiLayerRectTransformByLayer(UiLayerEnum::Popup), nullptr);

    engine::Node* screen = scene->CreateRoot("Screen");
    // Offsets, scale and depth all start away from their neutral values, so the checks after
    // AddToLayer show that it resets each of them.
    screen->Rect().anchorMin = {0, 0};
    screen->Rect().anchorMax = {1, 1};
    screen->Rect().SetOffsetMin({5, 7});
    screen->Rect().SetOffsetMax({-3, -2});
    screen->Rect().localScale = {2, 2, 2};
    screen->Rect().anchoredZ = 4;
    UiLayer::AddToLayer(*screen, UiLayerEnum::Normal);
    EXPECT_EQ(screen->Parent(), normal);
    EXPECT_EQ(screen->Rect().OffsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(screen->Rect().OffsetMax(), (engine::Vector2{0, 0}));
    EXPECT_EQ(screen->Rect().localScale, (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(screen->Rect().LocalPosition(), (engine::Vector3{0, 0, 0}));

    engine::Node* found = nullptr;
    EXPECT_TRUE(UiLayer::GetUiNode("Screen", found));
    EXPECT_EQ(found, screen);
    EXPECT_EQ(UiLayer::GetUiNode("Screen"), screen);
    // The failed lookup must also overwrite found, which still holds the screen from the lookup
    // before, with null.
    UiLayer::RemoveFromLayer("Screen");
    EXPECT_FALSE(UiLayer::GetUiNode("Screen", found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(UiLayerTest, AnUnregisteredLayerADuplicateNameOrASecondRootAreErrors) {
    engine::Node* normal = AddRoot("Normal", UiLayerEnum::Normal);
    engine::Node* first = scene->CreateRoot("Same");
    engine::Node* second = scene->CreateRoot("Same");
    // No Popup root was added, so the call throws. It must not have recorded the name "Same"
    // either, or the add to Normal that follows would be refused as a duplicate.
    EXPECT_THROW(UiLayer::AddToLayer(*first, UiLayerEnum::Popup), std::invalid_argument);
    UiLayer::AddToLayer(*first, UiLayerEnum::Normal);
    EXPECT_THROW(UiLayer::AddToLayer(*second, UiLayerEnum::Normal), std::invalid_argument);
    EXPECT_EQ(second->Parent(), nullptr) << "a refused node stays where it was";
    testsupport::LogCapture log;
    // A second root for a taken layer is logged rather than thrown, and the first one stays in
    // charge of the layer.
    AddRoot("OtherNormal", UiLayerEnum::Normal);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The UI layer Normal has a root already."));
    EXPECT_EQ(UiLayer::GetUiLayerRectTransformByLayer(UiLayerEnum::Normal), normal);
}

TEST(ViewUtilityTest, SetTextChildrenAlphaChangesOnlyTheAlphaOfActiveTexts) {
    testsupport::EngineHarness h;
    engine::Node* parent = h.Engine().CreateScene("UI")->CreateRoot("Panel");
    auto* shown = parent->CreateChild("Shown")->AddComponent<engine::Text>();
    shown->color = {0.2f, 0.4f, 0.6f, 1.0f};
    engine::Node* hiddenNode = parent->CreateChild("Hidden");
    auto* hidden = hiddenNode->AddComponent<engine::Text>();
    hiddenNode->SetActive(false);
    ViewUtility::SetTextChildrenAlpha(*parent, 0.5f);
    EXPECT_EQ(shown->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    // This text's colour was never set, so an untouched alpha equals that of a default colour.
    EXPECT_EQ(hidden->color.a, engine::Color{}.a);
}

}  // namespace
