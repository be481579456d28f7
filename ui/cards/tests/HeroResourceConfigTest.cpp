#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "ui/cards/HeroResourceConfig.h"

namespace {

struct CardArtTest : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    }
    void TearDown() override { AssetBundleManager::ResetStaticFields(); }
};

TEST_F(CardArtTest, TheSmallRealmIconJoinsThePrefixAndTheRealmNameAndLivesWithItsOwner) {
    scene->CreateRoot("CardArt")->AddComponent<HeroResourceConfig>()->HeroRealmPath = "Hero/Realm/";
    struct Case {
        RealmEnum realm;
        std::string address;
    };
    const Case cases[] = {
        {RealmEnum::RealmNone, "Hero/Realm/SmallRealmRealmNone"},
        {RealmEnum::Shu, "Hero/Realm/SmallRealmShu"},
        {static_cast<RealmEnum>(9), "Hero/Realm/SmallRealm9"},
    };
    for (const Case& c : cases) {
        h.Content().Put(c.address, "sprite");
        auto* owner = scene->CreateRoot("Icon")->AddComponent<engine::Image>();
        std::vector<std::string> heard;
        HeroResourceConfig::GetSmallHeroRealmSpriteAsync(
            c.realm, [&](const engine::AssetRef& sprite) { heard.push_back(sprite.address); }, owner);
        h.StepFrames(3);
        EXPECT_EQ(heard, std::vector<std::string>{c.address});
        h.Engine().Destroy(owner->GetNode());
        h.Step();
        AssetBundleManager::UnloadNotUsedBundles();
        EXPECT_EQ(h.Assets().RefCount(c.address, engine::AssetKind::Sprite), 0) << c.address;
    }

    // Without a callback the icon still loads for its owner.
    auto* owner = scene->CreateRoot("Icon")->AddComponent<engine::Image>();
    HeroResourceConfig::GetSmallHeroRealmSpriteAsync(RealmEnum::Shu, nullptr, owner);
    h.StepFrames(3);
    EXPECT_EQ(h.Assets().RefCount("Hero/Realm/SmallRealmShu", engine::AssetKind::Sprite), 1);
}

TEST_F(CardArtTest, WithoutAConfigurationInTheSceneNothingLoads) {
    testsupport::LogCapture log;
    auto* owner = scene->CreateRoot("Icon")->AddComponent<engine::Image>();
    bool called = false;
    HeroResourceConfig::GetSmallHeroRealmSpriteAsync(
        RealmEnum::Wei, [&](const engine::AssetRef&) { called = true; }, owner);
    h.StepFrames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HeroResourceConfig"));
}

}  // namespace
