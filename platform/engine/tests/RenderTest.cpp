#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/render/Skeleton.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

using engine::Color;
using engine::Shader;

TEST(MaterialTest, PropertyIdsAreTheStableNameHash) {
    static_assert(Shader::PropertyToID("_Color") == 356840113);
    EXPECT_NE(Shader::PropertyToID("_FillColor"), Shader::PropertyToID("_FillPhase"));
    engine::Material m("UI/Default");
    m.SetColor("_Color", {1, 0, 0, 1});
    EXPECT_EQ(m.GetColor(Shader::PropertyToID("_Color")), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("_ToneIntensity"));
    EXPECT_FLOAT_EQ(m.GetFloat("_ToneIntensity"), 0.0f);
}

constexpr const char* kUnit = R"({"format": "template/1", "root": {"name": "Unit", "components": [
  {"type": "engine::SpriteRenderer", "fields": {"sortingOrder": 3, "color": {"r": 0.5},
    "material": {"name": "Tint", "shader": "Sprites/Tint", "floats": {"_ToneIntensity": 0.25}}}},
  {"type": "engine::Image", "fields": {"material": {"shader": "UI/Base", "colors": {"_ToneColor": [0, 1, 0, 1]}}}}]}})";

struct RenderFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    void SetUp() override { scene = h.Engine().CreateScene("Main"); }
};

TEST_F(RenderFixture, CopiesShareMaterialsUntilARendererTakesItsOwnInstance) {
    auto t = engine::Template::Parse(kUnit, "Unit");
    engine::Node* a = h.Engine().Instantiate(*t, nullptr, "A");
    engine::Node* b = h.Engine().Instantiate(*t, nullptr, "B");
    auto* ra = a->GetComponent<engine::SpriteRenderer>();
    auto* rb = b->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(ra->sortingOrder, 3);
    EXPECT_FLOAT_EQ(ra->color.r, 0.5f);
    ASSERT_TRUE(ra->SharedMaterial());
    EXPECT_EQ(ra->SharedMaterial(), rb->SharedMaterial());
    EXPECT_EQ(ra->SharedMaterial()->shaderName, "Sprites/Tint");
    EXPECT_FLOAT_EQ(ra->SharedMaterial()->GetFloat("_ToneIntensity"), 0.25f);
    EXPECT_EQ(a->GetComponent<engine::Image>()->material, b->GetComponent<engine::Image>()->material);
    EXPECT_EQ(a->GetComponent<engine::Image>()->material->GetColor("_ToneColor"), (Color{0, 1, 0, 1}));

    auto shared = ra->SharedMaterial();
    const auto& own = ra->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Tint (Instance)");
    EXPECT_EQ(ra->SharedMaterial(), own) << "the instance is the renderer's material from now on";
    EXPECT_EQ(ra->GetMaterial(), own) << "made once";
    own->SetFloat("_ToneIntensity", 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_ToneIntensity"), 0.25f);
    EXPECT_EQ(rb->SharedMaterial(), shared);

    engine::MaterialPropertyBlock block;
    block.SetColor("_FillColor", {1, 1, 1, 0.5f});
    block.SetFloat("_FillPhase", 0.75f);
    rb->SetPropertyBlock(block);
    engine::MaterialPropertyBlock read;
    rb->GetPropertyBlock(read);
    EXPECT_EQ(read, block);
    EXPECT_FALSE(shared->HasProperty("_FillPhase")) << "a block touches no material";
    rb->SetPropertyBlock({});
    EXPECT_FALSE(rb->HasPropertyBlock());
}

TEST_F(RenderFixture, TheCatalogueLoadsMaterialsAndShadersAndRefusesMalformedOnes) {
    h.Content().Put("Common/Materials/SpriteChangeColor",
                    R"({"shader": "Sprites/ChangeColor", "colors": {"_ToneColor": [1, 0.5, 0, 1]}})");
    h.Content().Put("Common/Shaders/UIBase", R"({"name": "UI/Base", "properties": ["_ToneColor", "_ToneIntensity"]})");
    h.Content().Put("Common/Materials/Broken", R"({"colors": {"_ToneColor": [1, 0]}})");
    auto material = h.Assets().Load("Common/Materials/SpriteChangeColor", engine::AssetKind::Material);
    auto shader = h.Assets().Load("Common/Shaders/UIBase", engine::AssetKind::Shader);
    testsupport::LogCapture log;
    auto broken = h.Assets().Load("Common/Materials/Broken", engine::AssetKind::Material);
    h.Step();
    ASSERT_EQ(material.Status(), engine::LoadStatus::Succeeded);
    EXPECT_EQ(material.GetMaterial()->name, "SpriteChangeColor");
    EXPECT_EQ(material.GetMaterial()->shaderName, "Sprites/ChangeColor");
    EXPECT_EQ(material.GetMaterial()->GetColor("_ToneColor"), (Color{1, 0.5f, 0, 1}));
    ASSERT_EQ(shader.Status(), engine::LoadStatus::Succeeded);
    EXPECT_TRUE(shader.GetShader()->HasProperty(Shader::PropertyToID("_ToneIntensity")));
    engine::Material fromShader(*shader.GetShader());
    EXPECT_EQ(fromShader.shaderName, "UI/Base");
    EXPECT_EQ(broken.Status(), engine::LoadStatus::Failed);
    EXPECT_EQ(broken.Error(), "The material \"Common/Materials/Broken\" has a malformed \"colors\".");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Common/Materials/Broken"));
}

TEST_F(RenderFixture, ParticleSystemsStopAfterTheirDurationUnlessTheyLoop) {
    engine::Node* root = scene->CreateRoot("Fire");
    auto* once = root->AddComponent<engine::ParticleSystem>();
    once->loop = false;
    once->duration = 1.0f;
    auto* looping = root->CreateChild("Sparks")->AddComponent<engine::ParticleSystem>();
    looping->duration = 1.0f;
    looping->playOnAwake = false;
    auto* renderer = root->AddComponent<engine::ParticleSystemRenderer>();
    EXPECT_FLOAT_EQ(renderer->lengthScale, 2.0f);
    h.Step(0.25);
    EXPECT_TRUE(once->IsPlaying()) << "played on awake";
    EXPECT_FALSE(looping->IsPlaying());
    once->Play();  // with children: starts the loop too; the running one keeps its time
    h.StepFrames(3, 0.25);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(once->HasParticles());
    h.StepFrames(4, 0.25);
    EXPECT_TRUE(looping->IsPlaying());
    EXPECT_FLOAT_EQ(looping->Time(), 0.75f);
    root->GetComponent<engine::ParticleSystem>()->Stop();
    EXPECT_FALSE(looping->IsPlaying());
    once->Clear(false);
    EXPECT_FALSE(once->HasParticles());
    EXPECT_TRUE(looping->HasParticles());
}

struct SkeletonFixture : RenderFixture {
    engine::UiSkeletonPlayer* skeleton = nullptr;
    std::vector<std::string> events;
    void SetUp() override {
        RenderFixture::SetUp();
        skeleton = scene->CreateRoot("Hero")->AddComponent<engine::UiSkeletonPlayer>();
        skeleton->animations = {{"idle", 1.0f, {{"blink", 0.5f}}}, {"attack", 0.5f, {{"hit", 0.25f}}}};
        skeleton->Complete.Add([this](const engine::SkeletonTrackEntry& e) {
            events.push_back("complete " + e.animation + " " + std::to_string(e.loops));
        });
        skeleton->CustomEvent.Add([this](const engine::SkeletonTrackEntry& e, const std::string& name) {
            events.push_back(e.animation + ":" + name);
        });
    }
};

TEST_F(SkeletonFixture, LoopsRaiseCompleteAndEventsAtTheirTimes) {
    skeleton->SetAnimation(0, "idle", true);
    h.StepFrames(9, 0.25);  // 2.25 s
    EXPECT_EQ(events, (std::vector<std::string>{"idle:blink", "complete idle 1", "idle:blink", "complete idle 2"}));
    events.clear();
    skeleton->timeScale = 0.5f;
    h.StepFrames(2, 0.25);  // 0.25 s of animation: to 2.5 s, the third blink
    EXPECT_EQ(events, std::vector<std::string>{"idle:blink"});
    EXPECT_FLOAT_EQ(skeleton->Current(0)->time, 2.5f);
}

TEST_F(SkeletonFixture, QueuedAnimationsFollowOnTheirTrack) {
    skeleton->SetAnimation(0, "attack", false);
    skeleton->AddAnimation(0, "idle", true, 0);
    EXPECT_EQ(skeleton->QueuedCount(0), 1u);
    h.StepFrames(4, 0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"attack:hit", "complete attack 1", "idle:blink"}));
    EXPECT_EQ(skeleton->Current(0)->animation, "idle");
    EXPECT_FLOAT_EQ(skeleton->Current(0)->time, 0.5f);
    skeleton->SetAnimation(1, "attack", false);
    h.StepFrames(4, 0.25);
    EXPECT_EQ(skeleton->Current(1)->animation, "attack") << "a finished one-shot holds its last pose";
    skeleton->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(skeleton->color.a, 0.25f);
    try {
        skeleton->SetAnimation(0, "dance", true);
        FAIL();
    } catch (const ArgumentException& ex) {
        EXPECT_STREQ(ex.what(), "Animation not found: dance");
    }
    EXPECT_EQ(skeleton->Current(0)->animation, "idle");
}

}  // namespace
