/*
 * Tests a loader that creates template nodes under a parent, and components that scroll a
 * renderer's texture over time. The same template is stored both as bundle content and as a
 * built-in resource, because the two routes differ in timing: resources appear in the loader's
 * first frame, bundle content some frames later. The loader may destroy its own node while bundle
 * loads are pending, and those must still finish. The scrolling test starts its components late to
 * show that time counts from their start.
 */
#include "foundation/ui/TemplatesLoader.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "foundation/ui/PrUvLr.h"
#include "platform/engine/Engine.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"

namespace {

constexpr const char* kTree = R"({"format": "template/1", "roots": [{"name": "Tree"}]})";

// The asset bundle manager keeps static state, so it is reset before and after each test;
// otherwise one test's loads could reach the next, whose engine is a new one.
struct TemplatesLoaderFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("City");
    engine::Node* parent = scene->CreateRoot("Decor");

    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        // Moves the parent off the origin so that world and local positions differ; with the
        // parent at zero, a mix-up of the two would go unnoticed.
        parent->Rect().SetLocalPosition({100, 0, 0});
        h.Content().Put("City/Templates/Tree", kTree);
        h.Resources().Put("Builtin/Tree", kTree);
    }
    void TearDown() override { AssetBundleManager::ResetStaticFields(); }

    // The loader is configured on an inactive node and starts only after the last field is set.
    // With destroySelf the returned pointer goes stale after the next frame.
    TemplatesLoader* MakeLoader(bool resources, bool destroySelf) {
        auto* node = scene->CreateRoot("Loader");
        node->SetActive(false);
        auto* loader = node->AddComponent<TemplatesLoader>();
        const std::string path = resources ? "Builtin/Tree" : "City/Templates/Tree";
        // Each entry holds path, position, Euler angles and scale. Both use the same path, so one
        // template must yield two separate nodes, in list order.
        loader->TemplateInfos = {{path, {10, 20, 0}, {0, 0, 90}, {2, 2, 2}}, {path, {-5, 0, 0}, {}, {1, 1, 1}}};
        loader->Parent = parent;
        loader->UseResourcesLoad = resources;
        loader->DestroySelf = destroySelf;
        node->SetActive(true);
        return loader;
    }
};

TEST_F(TemplatesLoaderFixture, TemplatesArePlacedInWorldSpaceUnderTheParentAndTheLoaderGoes) {
    for (bool resources : {true, false}) {
        MakeLoader(resources, true);
        h.Step();  // starts; the loader's node goes at the end of the frame
        EXPECT_EQ(h.Engine().Find("Loader"), nullptr);
        // The bundle route still has no children here although its loader is already gone, which
        // proves that the pending loads don't depend on the loader's node.
        EXPECT_EQ(parent->ChildCount(), resources ? 2u : 0u) << "built-in resources load at once";
        h.StepFrames(3);  // loads already asked for still complete
        ASSERT_EQ(parent->ChildCount(), 2u) << resources;
        engine::Node* first = parent->Children()[0];
        EXPECT_EQ(first->Name(), "Tree");
        EXPECT_EQ(first->Rect().Position(), (engine::Vector3{10, 20, 0}));
        // World x 10 under a parent at x 100 gives local x 10 - 100 = -90.
        EXPECT_EQ(first->Rect().LocalPosition(), (engine::Vector3{-90, 20, 0}));
        EXPECT_EQ(first->Rect().localScale, (engine::Vector3{2, 2, 2}));
        EXPECT_NEAR(first->Rect().localEulerAngles.z, 90, 1e-3);
        EXPECT_EQ(parent->Children()[1]->Rect().Position(), (engine::Vector3{-5, 0, 0}));
        for (engine::Node* child : parent->Children()) h.Engine().DestroyImmediate(child);
        h.Step();
    }
    // Kept loader; a missing built-in template is a clear error.
    MakeLoader(false, false);
    h.StepFrames(3);
    EXPECT_NE(h.Engine().Find("Loader"), nullptr);
    // Exactly two, because the loop above destroyed the children of its own rounds.
    EXPECT_EQ(parent->ChildCount(), 2u);
    EXPECT_THROW(h.Engine().Assets().LoadResourceTemplate("Builtin/Missing"), KeyNotFoundException);
}

TEST(TextureScrollTest, TheMainTextureMovesWithGameTimeSinceStart) {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("City");
    auto* river = scene->CreateRoot("River");
    river->SetActive(false);
    auto* riverRenderer = river->AddComponent<engine::MeshRenderer>();
    river->AddComponent<PrUvLr>()->scrollSpeed = 0.5f;
    auto* fall = scene->CreateRoot("Fall");
    fall->SetActive(false);
    auto* fallRenderer = fall->AddComponent<engine::SpriteRenderer>();
    auto* upDown = fall->AddComponent<PrUvUd>();
    upDown->scrollSpeed = 2;
    // Set before the component has started, the order is only remembered; it reaches the renderer
    // at the start, and the later call with 3 takes effect at once.
    upDown->SetOrderInLayer(7);
    EXPECT_EQ(fallRenderer->sortingOrder, 0) << "the renderer is taken when the component starts";
    scene->CreateRoot("Bare")->AddComponent<PrUvLr>()->scrollSpeed = 1;  // no renderer: nothing to move
    // Lets game time run before the two nodes are activated, so an offset computed from total time
    // would come out wrong.
    h.StepSeconds(1);
    river->SetActive(true);
    fall->SetActive(true);
    // The frame in which the components start. Its 0.5 s doesn't count towards the offset; only
    // the two frames of 0.25 s after it do.
    h.Step(0.5);
    h.StepFrames(2, 0.25);
    EXPECT_EQ(fallRenderer->sortingOrder, 7);
    const engine::Vector2 river1 = riverRenderer->GetMaterial()->GetTextureOffset("_MainTex");
    const engine::Vector2 fall1 = fallRenderer->GetMaterial()->GetTextureOffset("_MainTex");
    // Speed times elapsed time, negated: 0.5 * 0.5 s gives -0.25 along x here, and 2 * 0.5 s gives
    // -1 along y for the other component.
    EXPECT_FLOAT_EQ(river1.x, -0.5f * 0.5f);
    EXPECT_EQ(river1.y, 0);
    EXPECT_EQ(fall1.x, 0);
    EXPECT_FLOAT_EQ(fall1.y, -2 * 0.5f);
    upDown->SetOrderInLayer(3);
    EXPECT_EQ(fallRenderer->sortingOrder, 3);
}

}  // namespace
