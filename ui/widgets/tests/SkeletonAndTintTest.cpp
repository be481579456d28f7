// The tint component on sprites, images and skeletons; the skeleton loader with its placeholder and kept
// handles; the load item; the element glow.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/render/Skeleton.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/widgets/ColorSpriteImageSkeleton.h"
#include "ui/widgets/CommonHeroEffectLightComponent.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"
#include "ui/widgets/SkeletonLoadItem.h"

namespace {

using Json = nlohmann::ordered_json;
using Tint = ColorSpriteImageSkeleton;

// Builds a template with a single root node: "Alpha" gives {"format": "template/1", "root":
// {"name": "Alpha"}}. The name is inserted without escaping, so it must not hold quotes or
// backslashes.
std::string TemplateText(const std::string& rootName) {
    return R"({"format": "template/1", "root": {"name": ")" + rootName + R"("}})";
}

struct TintTest : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");

    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        // The shared sprite material is kept in static state once loaded, so without this reset a
        // test could begin with the material of an earlier test's engine. Teardown resets the same
        // two classes in the opposite order.
        Tint::ResetStaticFields();
        h.Content().Put(Tint::kSpriteChangeColorMaterialPath, R"({"name": "SpriteChangeColor"})");
        h.Content().Put(Tint::kImageShaderPath, R"({"name": "UIBase", "properties": ["_ToneColor", "_ToneIntensity"]})");
    }
    void TearDown() override {
        Tint::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
    }

    // A skeleton node drawn through a mesh renderer, with the tint component added last.
    struct SkeletonNode {
        engine::MeshRenderer* mesh;
        engine::WorldSkeletonPlayer* skeleton;
        Tint* tint;
    };
    // The material is set before the tint is added, because the tests expect the tint's
    // SkeletonMaterial to be the one the mesh already had.
    SkeletonNode MakeSkeleton() {
        engine::Node* node = scene->CreateRoot("Skeleton");
        auto* mesh = node->AddComponent<engine::MeshRenderer>();
        mesh->SetSharedMaterial(std::make_shared<engine::Material>("Skeleton", "SkeletonShared"));
        auto* skeleton = node->AddComponent<engine::WorldSkeletonPlayer>();
        return {mesh, skeleton, node->AddComponent<Tint>()};
    }
};

TEST_F(TintTest, AWrittenColourTakesTheAlphaAndAWrittenAlphaIsAppliedAtTheEndOfTheFrame) {
    engine::Node* node = scene->CreateRoot("Sprite");
    auto* renderer = node->AddComponent<engine::SpriteRenderer>();
    const auto original = std::make_shared<engine::Material>("Sprites/Default", "Default");
    renderer->SetSharedMaterial(original);
    auto* tint = node->AddComponent<Tint>();
    ASSERT_EQ(tint->SpriteRenderer.Get(), renderer);

    // Colour and alpha are written separately: the 0.2 given here is dropped and the tint's alpha
    // stays 1 until SetAlpha changes it.
    tint->SetColor({1.0f, 0.0f, 0.0f, 0.2f});
    EXPECT_EQ(tint->Color(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f})) << "the written alpha is ignored";
    h.Step();
    EXPECT_EQ(renderer->color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // A tint left at Normal colours the renderer but keeps its own material.
    EXPECT_EQ(renderer->SharedMaterial(), original);

    tint->SetAlpha(0.5f);
    EXPECT_EQ(renderer->color.a, 1.0f) << "applied only at the end of the frame";
    h.Step();
    EXPECT_EQ(renderer->color, (engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));

    // Nothing changed since: the look is not touched again.
    renderer->color = {0.0f, 1.0f, 0.0f, 1.0f};
    // The renderer's colour was overwritten directly, past the tint. That it stays green over two
    // frames shows the tint looks for changes in its own values and does not compare them with the
    // renderer.
    h.StepFrames(2);
    EXPECT_EQ(renderer->color, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(TintTest, TheEndOfFrameCheckReappliesOnlyOnAChangeAboveTheEngineEquality) {
    // The changes are lambdas without captures, so they convert to plain function pointers and the
    // table needs no allocation.
    struct Case {
        const char* name;
        void (*change)(Tint&);
        bool reapplied;
    };
    // A shift of 1e-6 is ignored and one of 1e-4 is applied, so the colour tolerance lies between
    // them. Floats near 0.5 are about 6e-8 apart, so 0.5f + 1e-6f really is another value and the
    // first result is not due to rounding. The intensity cases assign and do not add, so they rely
    // on an intensity that starts at zero. Writing the alpha counts as a change even when the
    // value is the same.
    const Case cases[] = {
        {"nothing", [](Tint&) {}, false},
        {"colour moved below the equality", [](Tint& t) { t.SetColor({0.5f + 1e-6f, 0.5f, 0.5f, 1.0f}); }, false},
        {"colour moved by 1e-4", [](Tint& t) { t.SetColor({0.5f + 1e-4f, 0.5f, 0.5f, 1.0f}); }, true},
        {"normal switched", [](Tint& t) { t.Normal = false; }, true},
        {"intensity moved by the smallest float",
         [](Tint& t) { t.Intensity = std::numeric_limits<float>::denorm_min(); }, false},
        {"intensity moved by twice the smallest float",
         [](Tint& t) { t.Intensity = 2 * std::numeric_limits<float>::denorm_min(); }, true},
        {"alpha written unchanged", [](Tint& t) { t.SetAlpha(1.0f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkeletonNode s = MakeSkeleton();
        // Gives the tint a settled grey look, the base from which the colour cases move one
        // channel.
        s.tint->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
        h.Step();
        // The first application must have set a block, or clearing it below would tell nothing.
        ASSERT_TRUE(s.mesh->HasPropertyBlock());
        // The emptied block serves as the detector: it is filled again only if the tint reapplies
        // its look in the next frame.
        s.mesh->SetPropertyBlock({});
        c.change(*s.tint);
        h.Step();
        EXPECT_EQ(s.mesh->HasPropertyBlock(), c.reapplied);
        // Each case gets a node of its own, so the last applied values of one case cannot
        // influence the next.
        h.Engine().Destroy(s.mesh->GetNode());
        h.Step();
    }
}

TEST_F(TintTest, ASkeletonTakesTheAlphaAndAFillPhaseThatIsZeroWhileNormal) {
    for (const bool normal : {true, false}) {
        SCOPED_TRACE(normal);
        SkeletonNode s = MakeSkeleton();
        // The tint picks up the mesh's material when it is added, before a frame has run.
        EXPECT_EQ(s.tint->SkeletonMaterial, s.mesh->SharedMaterial());
        s.tint->Normal = normal;
        s.tint->Intensity = 0.7f;
        s.tint->SetAlpha(0.4f);
        // Written after the alpha with an alpha of 1, which must not undo the 0.4: the fill colour
        // below still carries 0.4.
        s.tint->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
        h.Step();
        engine::MaterialPropertyBlock block;
        s.mesh->GetPropertyBlock(block);
        // While Normal is set, the stored intensity of 0.7 is held back and a phase of 0 is
        // written; otherwise the 0.7 goes through.
        EXPECT_EQ(block.GetFloat(Tint::FillPhase), normal ? 0.0f : 0.7f);
        EXPECT_EQ(block.GetColor(Tint::FillColor), (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
        // The alpha is delivered twice, in the fill colour and to the skeleton player itself.
        EXPECT_EQ(s.skeleton->Alpha(), 0.4f);
        // The values live in the renderer's property block, so other renderers drawing with the
        // same material would not change colour.
        EXPECT_FALSE(s.mesh->SharedMaterial()->HasProperty(Tint::FillPhase)) << "the shared material is untouched";
        h.Engine().Destroy(s.mesh->GetNode());
        h.Step();
    }
}

TEST_F(TintTest, ATintedImageDrawsWithItsOwnMaterialMadeAgainAfterReactivation) {
    engine::Node* node = scene->CreateRoot("Image");
    auto* image = node->AddComponent<engine::Image>();
    const auto original = std::make_shared<engine::Material>("UI/Default", "UiDefault");
    image->material = original;
    auto* tint = node->AddComponent<Tint>();
    tint->Normal = false;
    tint->Intensity = 0.6f;
    tint->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    h.StepFrames(3);
    // Holding this pointer keeps the first material alive, so the one made after reactivation
    // cannot land at the same address and pass for it.
    const engine::MaterialPtr first = image->material;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, original);
    EXPECT_EQ(first->shaderName, "UIBase");
    EXPECT_EQ(first->GetColor(Tint::ToneColor), (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(first->GetFloat(Tint::ToneIntensity), 0.6f);
    // The colour goes to the image as well as to the material's tone property.
    EXPECT_EQ(image->color, (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    // The tint remembers the material it replaced; that is what switching Normal back on restores
    // at the end.
    EXPECT_EQ(tint->OriginalMaterial(), original);

    node->SetActive(false);
    // Deactivation drops the tint's own material at once, with no frame in between.
    EXPECT_EQ(tint->ImageChangeColorMaterial(), nullptr);
    node->SetActive(true);
    h.StepFrames(3);
    EXPECT_NE(image->material, first) << "a new material after reactivation";
    EXPECT_EQ(image->material->shaderName, "UIBase");

    tint->Normal = true;
    // One frame is enough here, as going back to the original needs no load.
    h.Step();
    EXPECT_EQ(image->material, original);
}

TEST_F(TintTest, SpriteTintsShareOneMaterialAndALateTintLosesToALaterUntintedUpdate) {
    // Keeps the material loading for two frames, so the test can change the tints while it is
    // under way.
    h.SetLatency(Tint::kSpriteChangeColorMaterialPath, 2);
    engine::Node* a = scene->CreateRoot("A");
    auto* rendererA = a->AddComponent<engine::SpriteRenderer>();
    const auto original = std::make_shared<engine::Material>("Sprites/Default", "Default");
    rendererA->SetSharedMaterial(original);
    auto* tintA = a->AddComponent<Tint>();
    engine::Node* b = scene->CreateRoot("B");
    auto* rendererB = b->AddComponent<engine::SpriteRenderer>();
    auto* tintB = b->AddComponent<Tint>();

    tintA->Normal = false;
    tintA->Intensity = 0.3f;
    tintB->Normal = false;
    tintB->Intensity = 0.9f;
    // Four frames outlast the latency of two, so both renderers have been tinted by now.
    h.StepFrames(4);
    ASSERT_NE(rendererA->SharedMaterial(), original);
    EXPECT_EQ(rendererA->GetMaterial()->GetFloat(Tint::ToneIntensity), 0.3f);
    EXPECT_EQ(rendererB->GetMaterial()->GetFloat(Tint::ToneIntensity), 0.9f)
        << "each renderer's tone lives on its own instance of the shared material";
    EXPECT_NE(rendererA->GetMaterial(), rendererB->GetMaterial());

    // After the reset the shared material loads again; an untinted update made meanwhile wins.
    Tint::ResetStaticFields();
    // The order matters. The first frame puts the original back, the second, with Normal off, asks
    // for the material again, and Normal is switched on before the two-frame load is over. The
    // four frames that follow let the load arrive, and it must not replace the original then.
    tintA->Normal = true;
    h.Step();
    tintA->Normal = false;
    h.Step();
    tintA->Normal = true;
    h.StepFrames(4);
    EXPECT_EQ(rendererA->SharedMaterial(), original);
}

// The skeleton loader on a hero screen: placeholder image, skeleton parent.
struct SkeletonLoaderTest : ::testing::Test {
    // The members below depend on each other in this order: the scene needs the harness, the root
    // needs the scene, and the loader sits on the root, so destroying the root ends the loader
    // too.
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    testsupport::PlayerDesignData data;
    engine::Node* root = scene->CreateRoot("HeroPage");
    engine::Image* vague = root->CreateChild("Vague")->AddComponent<engine::Image>();
    engine::Node* content = root->CreateChild("Content");
    CommonLoadSkeletonComponent* loader = root->AddComponent<CommonLoadSkeletonComponent>();
    // Counts FinishLoad calls, which tells a completed load from one that was stopped or never
    // arrived.
    int finished = 0;

    static constexpr const char* kSkeletonA = "Role/Templates/MaxHero/MaxHeroAlpha";
    static constexpr const char* kSkeletonB = "Role/Templates/MaxHero/MaxHeroBeta";
    // These pair with the skeleton addresses above. A test that shows "alpha" by id never names
    // its placeholder, so the loader has to arrive at kVagueA by itself.
    static constexpr const char* kVagueA = "Role/Sprites/PreloadMaxHero/Alpha";
    static constexpr const char* kVagueB = "Role/Sprites/PreloadMaxHero/Beta";

    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        Json alpha = testsupport::HeroRow("alpha", ElementEnum::Red);
        alpha["ui_skeleton"] = kSkeletonA;
        data.Add("Hero", alpha);
        Json beta = testsupport::HeroRow("beta", ElementEnum::Blue);
        beta["ui_skeleton"] = kSkeletonB;
        data.Add("Hero", beta);
        // The titan has two skeletons in its row, one for the interface and one for battle, so a
        // test can tell which of them a flag selects.
        Json titan = testsupport::MonsterRow("titan", ElementEnum::Green, 5);
        titan["ui_skeleton"] = "Role/Templates/MaxTitan/MaxTitanDragon";
        titan["battle_skeleton"] = "Role/Templates/BattleTitan/BattleTitanDragon";
        data.Add("Monster", titan);
        data.Load();
        // Every template has a different root name, which is how Placed() recognises the one that
        // was instantiated.
        h.Content().Put(kSkeletonA, TemplateText("Alpha"));
        h.Content().Put(kSkeletonB, TemplateText("Beta"));
        h.Content().Put("Role/Templates/MaxTitan/MaxTitanDragon", TemplateText("DragonUi"));
        h.Content().Put("Role/Templates/BattleTitan/BattleTitanDragon", TemplateText("DragonBattle"));
        for (const char* sprite : {kVagueA, kVagueB, "Role/Sprites/PreloadMaxTitan/Dragon"})
            h.Content().Put(sprite, "sprite");
        // Sprites arrive after one frame and templates after four, which leaves a stretch where
        // the placeholder is visible without a skeleton. The frame counts in the tests below
        // depend on these two numbers.
        h.SetLatency("Role/Templates/", 4);
        h.SetLatency("Role/Sprites/", 1);
        loader->VagueSkeletonImage = vague;
        loader->SkeletonContent = content;
        loader->FinishLoad = [this] { ++finished; };
        // Both nodes start hidden, so finding one active later proves that the loader showed it.
        vague->GetNode()->SetActive(false);
        content->SetActive(false);
    }
    void TearDown() override { AssetBundleManager::ResetStaticFields(); }

    // The template's root name of the one instance under the skeleton parent ("?" for none or several).
    std::string Placed() const {
        if (content->ChildCount() != 1) return "?";
        std::string name = content->Child(0)->Name();
        // Instances carry a suffix after the template's name: "Alpha (Copy)" is cut back to
        // "Alpha".
        if (const size_t copy = name.find(" (Copy)"); copy != std::string::npos) name.erase(copy);
        return name;
    }
};

TEST_F(SkeletonLoaderTest, ThePlaceholderShowsUntilTheSkeletonReplacesItAndASecondShowNeedsNoLoad) {
    loader->LoadHeroUiSkeleton("alpha", true);
    // The placeholder's own sprite has to load first, so nothing is visible within the call.
    EXPECT_FALSE(vague->GetNode()->ActiveSelf());
    // After three frames the sprite is there, but the template, with its latency of four, is not.
    h.StepFrames(3);
    EXPECT_TRUE(vague->GetNode()->ActiveSelf());
    EXPECT_EQ(vague->sprite.address, kVagueA);
    EXPECT_EQ(content->ChildCount(), 0u);
    h.StepFrames(5);
    EXPECT_FALSE(vague->GetNode()->ActiveSelf());
    // The sprite address is emptied along with hiding the image, so a later show cannot flash the
    // old hero.
    EXPECT_EQ(vague->sprite.address, "");
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_EQ(Placed(), "Alpha");
    EXPECT_EQ(loader->SkeletonObj.Get(), content->Child(0));
    EXPECT_EQ(content->Child(0)->Rect().localScale, (engine::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(finished, 1);
    // Extra frames make sure that the finish callback does not fire again for the same load.
    h.StepFrames(3);
    EXPECT_EQ(finished, 1);

    // Another hero, then the first again: placed within the call, no placeholder.
    loader->LoadHeroUiSkeleton("beta", false);
    h.StepFrames(6);
    EXPECT_EQ(Placed(), "Beta");
    loader->LoadHeroUiSkeleton("alpha", true);
    EXPECT_FALSE(vague->GetNode()->ActiveSelf());
    // The third finish comes before a frame has run: the handle for "alpha" was kept, so its
    // template is still loaded.
    EXPECT_EQ(finished, 3);
    // Placed() accepts exactly one child, so it is asked after a frame, when the replaced instance
    // has gone.
    h.Step();
    EXPECT_EQ(Placed(), "Alpha");

    // Every handle is kept until the loader goes, then released.
    EXPECT_EQ(loader->SkeletonHandleCount(), 2u);
    EXPECT_EQ(loader->VagueHandleCount(), 1u);
    // "Beta" is no longer on screen, yet its template stays referenced because the loader still
    // holds the handle.
    EXPECT_GT(h.Assets().RefCount(kSkeletonB, engine::AssetKind::Template), 0);
    h.Engine().Destroy(root);
    h.Step();
    // The reference counts are read after this unload pass, once the loader that held the handles
    // is destroyed.
    AssetBundleManager::UnloadNotUsedBundles();
    EXPECT_EQ(h.Assets().RefCount(kSkeletonA, engine::AssetKind::Template), 0);
    EXPECT_EQ(h.Assets().RefCount(kSkeletonB, engine::AssetKind::Template), 0);
    EXPECT_EQ(h.Assets().RefCount(kVagueA, engine::AssetKind::Sprite), 0);
}

TEST_F(SkeletonLoaderTest, OnlyTheLastRequestPlacesAndDisplayAllReturnsToIdle) {
    loader->LoadHeroUiSkeleton("alpha", true);
    // One frame into a four-frame load, so "alpha" is still under way when "beta" is requested.
    h.Step();
    loader->LoadHeroUiSkeleton("beta", true);
    // Ten frames outlast both loads. A single finish shows that the first never completed, not
    // merely that it was replaced.
    h.StepFrames(10);
    EXPECT_EQ(Placed(), "Beta") << "the first load's routine was stopped";
    EXPECT_EQ(finished, 1);

    // DisplayAll while a placeholder shows: hidden, the old instance goes, nothing arrives later.
    h.Step();
    loader->LoadSkeletonByPath("Role/Templates/MaxTitan/MaxTitanDragon", "Role/Sprites/PreloadMaxTitan/Dragon");
    h.StepFrames(3);
    ASSERT_TRUE(vague->GetNode()->ActiveSelf());
    loader->DisplayAll();
    EXPECT_FALSE(vague->GetNode()->ActiveSelf());
    EXPECT_FALSE(loader->IsLoading());
    // Longer than the template's latency, so a load that DisplayAll had failed to stop would have
    // placed its skeleton by now.
    h.StepFrames(10);
    EXPECT_EQ(content->ChildCount(), 0u);
    EXPECT_EQ(finished, 1);
}

TEST_F(SkeletonLoaderTest, ALoadRestartedWhileLoadingHoldsOneReferenceAndAMissingTemplateKeepsWaiting) {
    // With nullopt as the second argument the load runs without a placeholder.
    loader->LoadSkeletonByPath(std::string(kSkeletonA), std::nullopt);
    h.Step();
    // Goes to B and back to A while A's first load is still running. The last call must join that
    // load and not take a second reference, which the count at the end of the test confirms.
    loader->LoadSkeletonByPath(std::string(kSkeletonB), std::nullopt);
    loader->LoadSkeletonByPath(std::string(kSkeletonA), std::nullopt);
    h.StepFrames(6);
    EXPECT_EQ(Placed(), "Alpha");
    EXPECT_EQ(finished, 1);

    // An address the catalogue lacks never reports loaded: the placeholder stays until a later call.
    loader->LoadSkeletonByPath("Role/Templates/MaxHero/MaxHeroNobody", std::string(kVagueB));
    h.StepFrames(8);
    EXPECT_TRUE(vague->GetNode()->ActiveSelf());
    EXPECT_TRUE(loader->IsLoading());
    // The earlier "Alpha" instance is already gone, although nothing has come to replace it.
    EXPECT_EQ(content->ChildCount(), 0u);
    EXPECT_EQ(finished, 1);
    loader->DisplayAll();
    EXPECT_FALSE(vague->GetNode()->ActiveSelf());
    EXPECT_FALSE(loader->IsLoading());

    h.Engine().Destroy(root);
    h.Step();
    AssetBundleManager::UnloadNotUsedBundles();
    EXPECT_EQ(h.Assets().RefCount(kSkeletonA, engine::AssetKind::Template), 0) << "asked for once, released once";
    // The placeholder's reference is released as well, though the skeleton it was covering for
    // never came.
    EXPECT_EQ(h.Assets().RefCount(kVagueB, engine::AssetKind::Sprite), 0);
}

TEST_F(SkeletonLoaderTest, TheShortcutsPickTheirAddressesAndAMissingIdChangesNothing) {
    struct Case {
        const char* name;
        void (*load)(CommonLoadSkeletonComponent&);
        const char* placed;
    };
    // The titan's last argument chooses between its two skeletons. The hero comes last so that
    // "Beta" is on show when the unknown ids are tried.
    const Case cases[] = {
        {"titan ui", [](CommonLoadSkeletonComponent& l) { l.LoadTitanUiSkeleton("titan", false, false); }, "DragonUi"},
        {"titan battle", [](CommonLoadSkeletonComponent& l) { l.LoadTitanUiSkeleton("titan", false, true); },
         "DragonBattle"},
        {"hero", [](CommonLoadSkeletonComponent& l) { l.LoadHeroUiSkeleton("beta", false); }, "Beta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.load(*loader);
        h.StepFrames(6);
        EXPECT_EQ(Placed(), c.placed);
    }
    // An unknown id throws before the loader touches what is shown, so the caller gets the error
    // and the screen stays as it was.
    EXPECT_THROW(loader->LoadHeroUiSkeleton("nobody", true), KeyNotFoundException);
    EXPECT_THROW(loader->LoadTitanUiSkeleton("nobody", true, false), KeyNotFoundException);
    h.Step();
    EXPECT_EQ(Placed(), "Beta") << "the shown skeleton stays";
}

TEST_F(SkeletonLoaderTest, TheLoadItemLoadsItsAddressWithoutPlaceholderWhenSetOrActivated) {
    auto* item = root->AddComponent<SkeletonLoadItem>();
    // SetData starts the load by itself; no call to Init is needed.
    item->SetData(kSkeletonA, kVagueA);
    // In the loader's own test the placeholder was visible at this point, three frames in, so a
    // hidden image here means the item passed none on.
    h.StepFrames(3);
    EXPECT_FALSE(vague->GetNode()->ActiveSelf()) << "the placeholder address is not used";
    h.StepFrames(3);
    EXPECT_EQ(Placed(), "Alpha");
    // The placeholder was not even requested, not just kept hidden.
    EXPECT_EQ(loader->VagueHandleCount(), 0u);

    // Reactivation loads again (here from the kept handle); an empty address does nothing.
    root->SetActive(false);
    root->SetActive(true);
    // The count rises from one to two inside SetActive, with no frame in between, because the kept
    // handle is already loaded.
    EXPECT_EQ(finished, 2);
    // Init with an empty path neither reloads nor clears: the finish count and the shown skeleton
    // stay as they were.
    item->SkeletonPath.clear();
    item->Init();
    h.Step();
    EXPECT_EQ(Placed(), "Alpha");
    EXPECT_EQ(finished, 2);
}

struct GlowTest : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    engine::Node* card = scene->CreateRoot("Card");
    engine::Node* content = card->CreateChild("Content");
    CommonHeroEffectLightComponent* glow = card->AddComponent<CommonHeroEffectLightComponent>();

    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        // Registers templates for two elements under the component's own path root plus the
        // element's name, so Green is found at UIEffectCommon/Templates/UIEffectCommonGlowGreen.
        for (const char* element : {"Green", "Red"})
            h.Content().Put(std::string(CommonHeroEffectLightComponent::PathRoot) + element,
                            TemplateText(std::string("Glow") + element));
        h.SetLatency("UIEffectCommon/", 2);
        glow->Content = content;
    }
    void TearDown() override { AssetBundleManager::ResetStaticFields(); }

    // Live copies of a glow template, at the scene's roots or under Content.
    size_t GlowsInScene(const std::string& rootName) {
        // Looks for the suffix that instances carry, so only copies are counted.
        const std::string name = rootName + " (Copy)";
        size_t n = 0;
        // The comparison adds 0 or 1. Roots are searched too, because a copy that was made but
        // never placed could be left there; those already destroyed but still listed are left out.
        for (engine::Node* r : scene->RootNodes()) n += r->Name() == name && !r->IsDestroyed();
        for (size_t i = 0; i < content->ChildCount(); ++i) n += content->Child(i)->Name() == name;
        return n;
    }
};

TEST_F(GlowTest, ANewGlowReplacesTheShownOneAndOfOverlappingLoadsOnlyTheLaterPlaces) {
    glow->ShowHeroEffectLight(ElementEnum::Green);
    EXPECT_EQ(glow->AssetsPath(), "UIEffectCommon/Templates/UIEffectCommonGlowGreen");
    h.StepFrames(4);
    // A NodeRef turns false once its node is destroyed, so it can be tested after the swap, when a
    // raw pointer would dangle.
    engine::NodeRef green = glow->Effect();
    ASSERT_TRUE(green);
    EXPECT_EQ(green->Parent(), content);
    EXPECT_TRUE(green->ActiveSelf());

    glow->ShowHeroEffectLight(ElementEnum::Red);
    h.StepFrames(4);
    EXPECT_FALSE(green) << "the green glow is destroyed";
    ASSERT_NE(glow->Effect(), nullptr);
    EXPECT_EQ(glow->Effect()->Name(), "GlowRed (Copy)");
    EXPECT_EQ(glow->Effect()->Parent(), content);

    // Overlapping loads: the earlier arrival is thrown away.
    glow->ShowHeroEffectLight(ElementEnum::Green);
    // Requested in the same frame and with the same latency as the green one, so the order of the
    // requests has to decide and not the time of arrival.
    glow->ShowHeroEffectLight(ElementEnum::Red);
    h.StepFrames(4);
    EXPECT_EQ(content->ChildCount(), 1u);
    EXPECT_EQ(glow->Effect()->Name(), "GlowRed (Copy)");
    // Counting across the scene shows that the unwanted green copy was removed and not just left
    // outside Content. The single red one shows that the red glow from before the overlap went
    // too.
    EXPECT_EQ(GlowsInScene("GlowGreen"), 0u);
    EXPECT_EQ(GlowsInScene("GlowRed"), 1u);
}

}  // namespace
