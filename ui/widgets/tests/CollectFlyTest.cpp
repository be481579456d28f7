/*
 * Checks the icons that fly from a place on screen to a collecting point, and the greying of
 * images, sprites and texts. The fly fixture replaces the sound hooks with recorders, so a test
 * can count launches and read their times without looking at the icons. Flights start through
 * static calls that reach the manager made by MakeManager, which therefore has to run first. Icons
 * then move as the engine is stepped and vanish on landing. The grey tests step a few frames
 * between a request and its check, because a material that is not held yet loads over several
 * frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/TextColorSetGray.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

// Shared scene for the flights. The manager, the registered end points and the hooks are static,
// so they are reset both before and after each test.
struct FlyFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    CollectFlyAnimationManager* manager = nullptr;
    engine::Node* flyRoot = nullptr;
    // The sound hooks, with the clock's time of each call.
    std::vector<double> collectSounds;
    std::vector<std::string> sounds;

    void SetUp() override {
        RegisterUiWidgetTypes();
        AssetBundleManager::ResetStaticFields();
        CollectFlyAnimationManager::ResetStaticFields();
        ViewHelper::ResetStaticFields();
        StartupHooks::Clear();
        // The two hooks capture the fixture, so they must be cleared in TearDown before it is
        // destroyed. This one stores the engine time of each call, the other one the sound's key.
        StartupHooks::SoundManagerPlayMultipleSound = [this] { collectSounds.push_back(Now()); };
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* icon : {"Common/Sprites/CommonIconAttr/AttrFood", "Common/Sprites/CommonIconAttr/AttrGem"})
            h.Content().Put(icon, "sprite");
        scene->CreateRoot("CityCamera")->AddComponent<engine::Camera>();
        scene->CreateRoot("BottomWorldUiRoot");
    }
    void TearDown() override {
        CollectFlyAnimationManager::ResetStaticFields();
        ViewHelper::ResetStaticFields();
        StartupHooks::Clear();
        AssetBundleManager::ResetStaticFields();
    }

    double Now() { return h.Engine().Time(); }

    // The manager at the origin with one setting per entry; created when its node activates.
    void MakeManager(std::vector<ResFly> settings) {
        // The node is inactive while the template and the settings are assigned, because the
        // manager builds its table of settings when it activates. Settings added to the list after
        // that would not be in the table.
        flyRoot = scene->CreateRoot("Fly");
        flyRoot->SetActive(false);
        engine::Node* prototype = flyRoot->CreateChild("Icon");
        prototype->AddComponent<engine::Image>();
        // The prototype is a child of the same node as the flying icons. Being inactive keeps it
        // out of the count in Icons().
        prototype->SetActive(false);
        manager = flyRoot->AddComponent<CollectFlyAnimationManager>();
        manager->TemplateItem = prototype;
        manager->ResFly = std::move(settings);
        flyRoot->SetActive(true);
    }
    // The offset goes into two neighbouring fields with the same value, so the bend expected in
    // the arc test follows from a single number.
    static ResFly Settings(FlyType kind, int32_t number, float interval, float offset, float duration) {
        return ResFly{kind, number, interval, 1.0f, offset, offset, duration};
    }
    // The flying icons: the manager's active children.
    std::vector<engine::Node*> Icons() const {
        std::vector<engine::Node*> icons;
        for (engine::Node* child : flyRoot->Children())
            if (child->ActiveSelf() && !child->DestroyQueued()) icons.push_back(child);
        return icons;
    }
    // Enabling the component is what registers the end point, so its kind and position are set
    // while the node is inactive. The order of the calls matters too: the point enabled last is
    // the one chosen for its kind.
    engine::Node* EndPoint(const std::string& name, EndPosType kind, engine::Vector3 at) {
        engine::Node* node = scene->CreateRoot(name);
        node->SetActive(false);
        node->Rect().SetPosition(at);
        node->AddComponent<CityCollectEndPos>()->Type = kind;
        node->SetActive(true);
        return node;
    }
    engine::Node* Point(const std::string& name, engine::Vector3 at) {
        engine::Node* node = scene->CreateRoot(name);
        node->Rect().SetPosition(at);
        return node;
    }
};

TEST_F(FlyFixture, TheFirstSettingOfAKindWinsAndTheResetForgetsTheManager) {
    MakeManager({Settings(FlyType::NormalItem, 2, 0.1f, 0, 1), Settings(FlyType::NormalItem, 7, 0.1f, 0, 1),
                 Settings(FlyType::BaseResource, 3, 0.1f, 0, 1)});
    EXPECT_EQ(CollectFlyAnimationManager::Instance.Get(), manager);
    // Three settings but two kinds: the second NormalItem entry with 7 icons is ignored and the
    // first with 2 stays.
    ASSERT_EQ(manager->ResFlyDict.size(), 2u);
    EXPECT_EQ(manager->ResFlyDict.at(FlyType::NormalItem).ItemNumber, 2);
    EXPECT_EQ(manager->ResFlyDict.at(FlyType::BaseResource).ItemNumber, 3);

    int heard = 0;
    // The listener is added only to show that the reset also empties the event, not just the
    // instance.
    CollectFlyAnimationManager::PlayerResourceEvent.Add([&](PlayerResourceEnum) { ++heard; });
    CollectFlyAnimationManager::ResetStaticFields();
    EXPECT_EQ(CollectFlyAnimationManager::Instance.Get(), nullptr);
    EXPECT_EQ(CollectFlyAnimationManager::PlayerResourceEvent.Count(), 0u);
}

TEST_F(FlyFixture, CityIconsFlyToTheEndPointEnabledLastAndThenToTheOneBefore) {
    MakeManager({Settings(FlyType::BaseResource, 1, 0.1f, 0, 1.0f)});
    engine::Node* left = EndPoint("FoodLeft", EndPosType::Food, {-500, 0, 0});
    engine::Node* right = EndPoint("FoodRight", EndPosType::Food, {500, 0, 0});
    EXPECT_EQ(CollectFlyAnimationManager::GeTransformByEndType(EndPosType::Food), right);
    engine::Node* building = Point("Farm", {0, 0, 0});

    // Near the end of a flight (eased 99% of the way) the icon is next to its end point.
    auto landingX = [&] {
        CollectFlyAnimationManager::CollectResourceInCity(building, PlayerResourceEnum::Food, building);
        // The launch comes only after the setting's interval, so the flight is timed from the
        // first frame with an icon and not from the call.
        EXPECT_TRUE(h.RunUntil([&] { return !Icons().empty(); }));
        h.StepSeconds(0.9);
        EXPECT_EQ(Icons().size(), 1u);
        const float x = Icons().empty() ? 0.0f : Icons()[0]->Rect().LocalPosition().x;
        // With the 0.9 s before it this passes the 1 s flight time, so the icon must have landed
        // and the next call starts with no icons.
        h.StepSeconds(0.2);
        EXPECT_TRUE(Icons().empty());  // landed and gone
        return x;
    };
    // At 99% of the way to 500 the icon is at about 495, so 480 leaves some room for the frame the
    // sample falls on.
    EXPECT_GT(landingX(), 480.0f);
    right->SetActive(false);
    EXPECT_EQ(CollectFlyAnimationManager::GeTransformByEndType(EndPosType::Food), left);
    EXPECT_LT(landingX(), -480.0f);
    // Re-enabling moves an end point to the end of its kind's list; a destroyed one is skipped.
    right->SetActive(true);
    // Both points are enabled after this off and on, so left can only win by its place in the
    // list: it moved behind right.
    left->SetActive(false);
    left->SetActive(true);
    EXPECT_EQ(CollectFlyAnimationManager::GeTransformByEndType(EndPosType::Food), left);
    h.Engine().Destroy(left);
    h.Step();
    EXPECT_EQ(CollectFlyAnimationManager::GeTransformByEndType(EndPosType::Food), right);
    // A kind that never had an end point gives null, not the point of another kind.
    EXPECT_EQ(CollectFlyAnimationManager::GeTransformByEndType(EndPosType::Iron), nullptr);
}

TEST_F(FlyFixture, IconsLaunchOnePerIntervalAndOnlyFoodAndIronReportTheResource) {
    MakeManager({Settings(FlyType::NormalItem, 5, 0.1f, 0, 0.2f), Settings(FlyType::BaseResource, 5, 0.1f, 0, 0.2f)});
    engine::Node* from = Point("From", {0, 0, 0});
    engine::Node* to = Point("To", {100, 0, 0});

    // Frames a hair longer than a sixth of the interval, so each wait ends after exactly six of them.
    const double frame = 0.1 / 6 + 1e-9;
    const double start = Now();
    CollectFlyAnimationManager::FlyBetweenUi(from, {"icon"}, from, to, FlyType::NormalItem);
    h.StepSeconds(1.0, frame);
    ASSERT_EQ(collectSounds.size(), 5u);
    // The wait comes before each launch, the first included, so the five sounds fall at 0.1 to 0.5
    // s. The sound marks the launch and not the landing: a flight lasts 0.2 s, so nothing could
    // land by 0.1 s.
    EXPECT_NEAR(collectSounds.front() - start, 0.1, 1e-6);
    EXPECT_NEAR(collectSounds[1] - start, 0.2, 1e-6);
    EXPECT_NEAR(collectSounds.back() - start, 0.5, 1e-6);
    EXPECT_TRUE(Icons().empty());

    EndPoint("Food", EndPosType::Food, {100, 0, 0});
    EndPoint("Gem", EndPosType::Gem, {100, 0, 0});
    struct Case {
        PlayerResourceEnum resource;
        size_t reports;
    };
    // Both resources launch five icons with five sounds. Food reports once for each icon and Gem
    // not at all, so the reports depend on the resource and not on the flight.
    for (const Case& c : {Case{PlayerResourceEnum::Food, 5}, Case{PlayerResourceEnum::Gem, 0}}) {
        std::vector<PlayerResourceEnum> heard;
        const EventToken token = CollectFlyAnimationManager::PlayerResourceEvent.Add(
            [&](PlayerResourceEnum resource) { heard.push_back(resource); });
        collectSounds.clear();
        CollectFlyAnimationManager::CollectResourceInCity(from, c.resource, from);
        h.StepSeconds(1.0);
        EXPECT_EQ(collectSounds.size(), 5u) << static_cast<int>(c.resource);
        EXPECT_EQ(heard, std::vector<PlayerResourceEnum>(c.reports, PlayerResourceEnum::Food));
        // The listener refers to a vector local to this pass of the loop, so it has to be removed
        // before the pass ends.
        CollectFlyAnimationManager::PlayerResourceEvent.Remove(token);
    }
}

// The arc's control point is pushed sideways by the offset along the angle A: A = pi/2 whenever the end does
// not lie to the right, which moves the control point along x only.
TEST_F(FlyFixture, TheArcBendsAlongTheAngleOfTheFlight) {
    // On a quadratic curve the middle lies halfway between the chord's midpoint and the control
    // point. An offset of 40 across the line therefore bends the path by 20 at most.
    MakeManager({Settings(FlyType::NormalItem, 1, 0.0f, 40.0f, 1.0f)});
    struct Case {
        const char* name;
        engine::Vector3 end;
        float bend;  // the largest distance from the straight line, at mid-flight: offset / 2 across the line
    };
    const Case cases[] = {
        {"right: A = atan(0) / d = 0, bent upwards", {100, 0, 0}, 20.0f},
        {"straight down: d = 0, bent sideways", {0, -100, 0}, 20.0f},
        {"left: d < 0, the control point stays on the line", {-100, 0, 0}, 0.0f},
    };
    engine::Node* from = Point("From", {0, 0, 0});
    for (const Case& c : cases) {
        engine::Node* to = Point("To", c.end);
        CollectFlyAnimationManager::FlyBetweenUi(from, {"icon"}, from, to, FlyType::NormalItem);
        float largest = 0.0f;
        const float length = c.end.Magnitude();
        // 80 frames cover the 1 s flight and some time after it, so the list of icons must be
        // empty at the end.
        for (int frame = 0; frame < 80; ++frame) {
            h.Step();
            for (engine::Node* icon : Icons()) {
                const engine::Vector3 p = icon->Rect().LocalPosition();
                // Distance of p from the line through the origin and the end.
                largest = std::max(largest, std::fabs(p.x * c.end.y - p.y * c.end.x) / length);
            }
        }
        // The icon is sampled once a frame and may miss the exact middle of the flight, hence the
        // tolerance of half a unit.
        EXPECT_NEAR(largest, c.bend, 0.5f) << c.name;
        EXPECT_TRUE(Icons().empty()) << c.name;
        // Destruction is queued, so the step after it removes the node before the next case
        // creates another one of the same name.
        h.Engine().Destroy(to);
        h.Step();
    }
}

TEST_F(FlyFixture, ABattleDropStartsBesideTheMonsterFallsGrowsAndFliesOnce) {
    MakeManager({Settings(FlyType::BattleSpoils, 3, 0.0f, 0, 0.5f)});
    engine::Node* bag = Point("Bag", {0, -300, 0});
    struct Case {
        bool hasOther;
        bool plusOffset;
        float x;
    };
    // The side offset applies only when there is another drop: without one the flag for the side
    // is ignored and x stays 10. With one, the drop starts at 10 - 30 = -20 or 10 + 30 = 40.
    for (const Case& c : {Case{false, true, 0}, Case{true, false, -30}, Case{true, true, 30}}) {
        sounds.clear();
        collectSounds.clear();
        CollectFlyAnimationManager::BattleSpoilsDropFlyAnimation({"loot"}, {40, 40}, bag, {10, 100, 0}, {10, 0, 0},
                                                                 c.hasOther, c.plusOffset);
        engine::Node* root = ViewHelper::BottomWorldNodeUiRoot();
        // The drop exists as soon as the call returns, before any step. A count of exactly 1 also
        // shows that the previous case left nothing behind.
        ASSERT_EQ(root->ChildCount(), 1u);
        engine::Node* drop = root->Child(0);
        EXPECT_FLOAT_EQ(drop->Rect().LocalPosition().x, 10 + c.x);
        EXPECT_FLOAT_EQ(drop->Rect().LocalPosition().y, 100);
        EXPECT_EQ(drop->GetComponent<engine::Image>()->sprite.address, "loot");
        // Halfway through the fall it is lower and smaller than it will be.
        h.StepSeconds(0.1);
        EXPECT_LT(drop->Rect().LocalPosition().y, 100);
        EXPECT_GT(drop->Rect().localScale.x, 0.0f);
        EXPECT_LT(drop->Rect().localScale.x, 1.0f);
        h.StepSeconds(0.12);  // the fall ends at its feet, full size
        EXPECT_FLOAT_EQ(drop->Rect().LocalPosition().y, 0);
        EXPECT_FLOAT_EQ(drop->Rect().localScale.x, 1);
        // The named sound belongs to the flight, so it must still be silent when the drop has just
        // landed at the monster's feet.
        EXPECT_TRUE(sounds.empty());
        h.StepSeconds(0.35);  // the rest, then the flight and its sound
        EXPECT_EQ(sounds, std::vector<std::string>{"Spoils"});
        // Long enough for the 0.5 s flight to finish. The drop has left its root by then, so its
        // pointer is not used after the fall.
        h.StepSeconds(1.0);
        EXPECT_EQ(root->ChildCount(), 0u);
        EXPECT_TRUE(Icons().empty());
        // Three launches are set, but the one drop flies once.
        EXPECT_EQ(collectSounds.size(), 1u);
    }
}

TEST_F(FlyFixture, AFlightWithoutSettingsOrEndsWarnsAndFliesNothing) {
    MakeManager({Settings(FlyType::NormalItem, 1, 0.0f, 0, 0.2f)});
    engine::Node* from = Point("From", {0, 0, 0});
    engine::Node* to = Point("To", {100, 0, 0});
    struct Case {
        const char* name;
        engine::Node* start;
        engine::Node* end;
        FlyType kind;
    };
    for (const Case& c :
         {Case{"kind Null", from, to, FlyType::Null}, Case{"kind without settings", from, to, FlyType::BattleSpoils},
          Case{"no end", from, nullptr, FlyType::NormalItem}}) {
        // A new capture for each case, so a warning from an earlier case cannot satisfy the check
        // of a later one.
        testsupport::LogCapture log;
        CollectFlyAnimationManager::FlyBetweenUi(from, {"icon"}, c.start, c.end, c.kind);
        h.StepSeconds(0.5);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Miss fly pos or data .")) << c.name;
        // The recorder is never cleared in this test. It has to stay empty through all three cases
        // for the count of 2 at the end to belong to the last flight alone.
        EXPECT_TRUE(collectSounds.empty()) << c.name;
    }
    // Given settings serve a kind of Null.
    CollectFlyAnimationManager::FlyBetweenUi(from, {"icon"}, from, to, FlyType::Null,
                                             Settings(FlyType::Null, 2, 0.0f, 0, 0.1f));
    h.StepSeconds(0.5);
    EXPECT_EQ(collectSounds.size(), 2u);
}

// ---- Grey ----

struct GrayFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
        h.Content().Put(UiEffectHelper::SpriteDefaultMaterialPath, R"({"name": "SpriteDefault"})");
    }
    void TearDown() override { AssetBundleManager::ResetStaticFields(); }
    static std::string MaterialName(const engine::MaterialPtr& material) { return material ? material->name : "none"; }
};

TEST_F(GrayFixture, ContentGreyReachesInactiveNodesAndTheRestoreClearsImagesAndResetsSprites) {
    engine::Node* content = scene->CreateRoot("Panel");
    auto* own = content->AddComponent<engine::Image>();
    engine::Node* hidden = content->CreateChild("Hidden");
    // Everything below this node is inactive in the hierarchy, so the image, sprite and text are
    // reached only if the search includes inactive nodes.
    hidden->SetActive(false);
    auto* hiddenImage = hidden->CreateChild("Icon")->AddComponent<engine::Image>();
    auto* sprite = hidden->CreateChild("Sprite")->AddComponent<engine::SpriteRenderer>();
    engine::Node* label = hidden->CreateChild("Label");
    auto* text = label->AddComponent<engine::Text>();
    auto* grey = label->AddComponent<TextColorSetGray>();
    grey->NormalColor = {1, 1, 1, 1};
    grey->SetGrayColor = {0.5f, 0.5f, 0.5f, 1};

    // One call handles two mechanisms: images and sprites get the grey material, while the text
    // switches to the grey colour held by its TextColorSetGray component.
    UiEffectHelper::SetContentGray(true, content);
    // The material is not loaded yet at the first request, so it is given a few frames to arrive
    // before the checks.
    h.StepFrames(3);
    EXPECT_EQ(MaterialName(own->material), "UiGray");
    EXPECT_EQ(MaterialName(hiddenImage->material), "UiGray");
    EXPECT_EQ(MaterialName(sprite->SharedMaterial()), "UiGray");
    EXPECT_EQ(text->color, grey->SetGrayColor);

    UiEffectHelper::SetContentGray(false, content);
    // Images are restored at once; the sprite takes the default sprite material once it is loaded.
    EXPECT_EQ(own->material, nullptr);
    EXPECT_EQ(hiddenImage->material, nullptr);
    h.StepFrames(3);
    EXPECT_EQ(MaterialName(sprite->SharedMaterial()), "SpriteDefault");
    EXPECT_EQ(text->color, grey->NormalColor);
}

// The load belongs to the image that asked for it first, and later images borrow the material
// while that load is alive. The three images take the roles of owner, borrower and new owner.
TEST_F(GrayFixture, TheGreyMaterialIsSharedWhileItsLoadLivesAndLoadedAgainOnceReleased) {
    auto* first = scene->CreateRoot("First")->AddComponent<engine::Image>();
    UiEffectHelper::SetImageGray(true, first);
    EXPECT_EQ(first->material, nullptr);  // still loading
    h.StepFrames(3);
    ASSERT_NE(first->material, nullptr);

    // While the first owner lives, a second image is greyed at once with the same material.
    auto* second = scene->CreateRoot("Second")->AddComponent<engine::Image>();
    UiEffectHelper::SetImageGray(true, second);
    // No step comes between the request and this check, so the material was taken from the living
    // load and not loaded a second time.
    EXPECT_EQ(second->material, first->material);

    // Once the owner's load is released, the material counts as missing and loads again for the new owner.
    h.Engine().Destroy(first->GetNode());
    // The node must really be gone before unused bundles are unloaded, as its load would otherwise
    // still count as in use.
    h.Step();
    AssetBundleManager::UnloadNotUsedBundles();
    // The count is 0 although the second image still shows the material: borrowing it does not
    // keep the load alive.
    EXPECT_EQ(h.Assets().RefCount(UiEffectHelper::UiGrayMaterialPath, engine::AssetKind::Material), 0);
    auto* third = scene->CreateRoot("Third")->AddComponent<engine::Image>();
    UiEffectHelper::SetImageGray(true, third);
    // Null right after the request shows that a new load has begun; the material still held by the
    // second image is not reused.
    EXPECT_EQ(third->material, nullptr);
    h.StepFrames(3);
    EXPECT_EQ(MaterialName(third->material), "UiGray");
    // One reference, from the third image alone, since the second never took one.
    EXPECT_EQ(h.Assets().RefCount(UiEffectHelper::UiGrayMaterialPath, engine::AssetKind::Material), 1);
}

}  // namespace
