/*
 * Drives a battle map top through SetData, frame steps and a disable, and checks which sprite
 * address and effect node are left at each point. The fixture builds the small node tree by hand,
 * wires the component's two references and fills one view that names both an image and an effect.
 * Loads arrive only while frames are stepped, so a test chooses by its stepping whether the
 * disable comes after or before them. Results are read from the sprite renderer and from a child
 * of the effects node called TopEffect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/scene/BattleMapTop.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/settings/GdsBattleView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Renderers.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"

namespace {

constexpr const char* kTopImg = "Battle/Top/Forest";
constexpr const char* kTopEffect = "Battle/Top/Fireflies";

// A map top as the battle scene instantiates it: the sprite renderer of its image and the effect's parent.
class BattleMapTopTest : public ::testing::Test {
protected:
    // Content goes in before the view asks for it, and the references are set before the first
    // step, so the component meets a complete node tree when its first frame runs.
    void SetUp() override {
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put(kTopImg, "sprite");
        // Placed, scaled and turned in its template: the top puts it at the effect node's origin as it is.
        h.Content().Put(kTopEffect, R"({"format": "template/1", "root": {"name": "Fireflies",
            "rect": {"anchoredPosition": [5, 6], "localScale": [2, 2], "rotation": 30},
            "children": [{"name": "Glow"}]}})");
        scene = h.Engine().CreateScene("Battle");
        engine::Node* node = scene->CreateRoot("MapTop");
        top = node->AddComponent<BattleMapTop>();
        renderer = node->CreateChild("Image")->AddComponent<engine::SpriteRenderer>();
        effects = node->CreateChild("Effects");
        top->SpriteRenderer = renderer;
        top->BattleEffectTransform = effects;
        view.BattleTopImg = kTopImg;
        view.TopEffect = kTopEffect;
        h.Step();
    }
    // Static fields outlive a test's harness, so they are cleared here to keep one test's asset
    // state out of the next.
    void TearDown() override { AssetBundleManager::ResetStaticFields(); }

    // The template's root is called Fireflies, so finding the child under this name also shows
    // that the top renamed what it instantiated. Null means that no effect is shown.
    engine::Node* TopEffect() const { return effects->Find("TopEffect"); }

    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    BattleMapTop* top = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    engine::Node* effects = nullptr;
    GdsBattleView view;
};

TEST_F(BattleMapTopTest, TheViewsImageAndEffectAreShownAndTakenAwayWhenTheTopIsDisabled) {
    top->SetData(&view);
    h.StepFrames(3);
    EXPECT_EQ(renderer->sprite.address, kTopImg);
    engine::Node* effect = TopEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_NE(effect->Find("Glow"), nullptr);
    // The template carries position (5, 6), scale 2 and a turn of 30, so these neutral values
    // prove that its placement was overwritten and not just left at a default.
    EXPECT_EQ(effect->Rect().LocalPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(effect->Rect().localScale, (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(effect->Rect().localEulerAngles, (engine::Vector3{0, 0, 0}));

    top->GetNode()->SetActive(false);
    h.Step();
    EXPECT_EQ(renderer->sprite.address, "");
    EXPECT_EQ(TopEffect(), nullptr);
    EXPECT_EQ(top->BattleView(), nullptr);
}

TEST_F(BattleMapTopTest, AViewWithoutImageAndEffectLeavesTheTemplateAsItIs) {
    renderer->sprite = {"Battle/Top/TemplateOwn"};
    // This child has the very name a loaded effect gets. A disable that removed by name alone,
    // without knowing whether the top had shown something, would take it away.
    effects->CreateChild("TopEffect");
    GdsBattleView plain;
    top->SetData(&plain);
    h.StepFrames(3);
    top->GetNode()->SetActive(false);
    h.Step();
    EXPECT_EQ(renderer->sprite.address, "Battle/Top/TemplateOwn");
    EXPECT_NE(TopEffect(), nullptr);
}

TEST_F(BattleMapTopTest, LoadsThatArriveAfterTheTopWasDisabledShowNothing) {
    top->SetData(&view);
    // No frame runs between SetData and the disable, so both loads are still pending when the top
    // goes inactive.
    top->GetNode()->SetActive(false);
    h.StepFrames(3);
    EXPECT_EQ(renderer->sprite.address, "");
    EXPECT_EQ(TopEffect(), nullptr);
    EXPECT_EQ(h.Engine().Find("TopEffect"), nullptr) << "the late effect is not left among the roots either";
}

TEST_F(BattleMapTopTest, TheDisableTakesAwayWhatWasShownAfterTheViewsTableIsGone) {
    struct Case {
        const char* name;
        const char* img;
        const char* effect;
        bool imageTaken;
        bool effectTaken;
    };
    const Case cases[] = {
        {"image and effect", kTopImg, kTopEffect, true, true},
        {"image only", kTopImg, "", true, false},
        {"effect only", "", kTopEffect, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->sprite = {"Battle/Top/TemplateOwn"};
        // Clears what the case before left, such as the template's own effect of "image only",
        // which would otherwise still be found in "effect only".
        PlinthUtils::Utility::DestroyAllChildren(*effects);
        // The template's own effect, which a view without an effect leaves.
        if (!*c.effect) effects->CreateChild("TopEffect");
        auto table = std::make_unique<GdsBattleView>();
        table->BattleTopImg = c.img;
        table->TopEffect = c.effect;
        // The record must live through this call and the frames after it; from the reset on, the
        // top can rely only on what it noted itself.
        top->SetData(table.get());
        h.StepFrames(3);
        // The design data is reloaded while the battle is on: the old record is gone before the disable.
        table.reset();
        top->GetNode()->SetActive(false);
        h.Step();
        EXPECT_EQ(renderer->sprite.address, c.imageTaken ? "" : "Battle/Top/TemplateOwn");
        EXPECT_EQ(TopEffect() == nullptr, c.effectTaken);
        // The top is enabled again so that the next case starts from an active component and its
        // disable is a real change of state.
        top->GetNode()->SetActive(true);
        h.Step();
    }
}

}  // namespace
