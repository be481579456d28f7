/*
 * Checks the static functions that turn an element or realm into a sprite address and load that
 * sprite for an owning object. They take their prefixes from a HeroResourceConfig component in the
 * scene, so each case first places one with Configure, except the last, which begins without it.
 * Loads run through an engine harness with made-up content and finish only after frames are
 * stepped. The reference count of an address then shows whether the image is held, and a sweep of
 * the bundle manager releases it once its owner is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Widgets.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/I18NLoadingItem.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "ui/cards/HeroResourceConfig.h"

namespace {

// The harness is declared before the scene because members are initialised in that order and the
// scene is created from it.
struct CardArtTest : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    void SetUp() override {
        // The bundle manager and the language item keep static state. It is cleared on both sides
        // of a case, so neither an earlier case nor a later one sees this one's handles.
        AssetBundleManager::ResetStaticFields();
        I18NLoadingItem::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    }
    void TearDown() override {
        AssetBundleManager::ResetStaticFields();
        I18NLoadingItem::ResetStaticFields();
    }

    // A configuration whose every scene prefix names its field, so a reader that takes the wrong one shows.
    HeroResourceConfig* Configure() {
        // The component is found through the scene and not handed to the functions under test, so
        // placing it on a root node is all the set-up they need.
        auto* config = scene->CreateRoot("CardArt")->AddComponent<HeroResourceConfig>();
        config->HeroCardAvatarBgPath = "HeroAvatarBg/";
        config->HeroCardFramePath = "HeroFrame/";
        config->HeroCardBottomBgPath = "HeroBottom/";
        config->TroopCardAvatarBgPath = "TroopAvatarBg/";
        config->TroopCardFramePath = "TroopFrame/";
        config->TroopCardBottomBgPath = "TroopBottom/";
        config->TroopCardSmallBgPath = "TroopSmallBg/";
        config->ArenaHeroCardFramePath = "ArenaFrame/";
        config->TroopCardBgPath = "TroopBg/";
        // Shared by the normal and the small realm images, which differ only in the name joined
        // after it.
        config->HeroRealmPath = "Realm/";
        config->ElementIconPath = "ElementIcon/";
        config->HeroCardAvatarBgPathV2 = "HeroAvatarBgV2/";
        config->HeroCardFramePathV2 = "HeroFrameV2/";
        config->TroopCardFramePathV2 = "TroopFrameV2/";
        return config;
    }

    // Each call makes a new node, so every load gets an owner of its own that can be destroyed
    // without touching another's image.
    engine::Image* Owner() { return scene->CreateRoot("Icon")->AddComponent<engine::Image>(); }
    // Counts references for the sprite kind only; 0 means that the image is not held.
    int Refs(const std::string& address) { return h.Assets().RefCount(address, engine::AssetKind::Sprite); }
};

using Loader = std::function<void(HeroResourceConfig::SpriteAction, engine::Object*)>;

// Binds the element now and leaves callback and owner for later, so loaders that take an element
// and loaders that take a realm fit in one table.
Loader ByElement(void (*load)(ElementEnum, HeroResourceConfig::SpriteAction, engine::Object*), ElementEnum e) {
    return [load, e](HeroResourceConfig::SpriteAction callback, engine::Object* owner) {
        load(e, std::move(callback), owner);
    };
}
Loader ByRealm(void (*load)(RealmEnum, HeroResourceConfig::SpriteAction, engine::Object*), RealmEnum r) {
    return [load, r](HeroResourceConfig::SpriteAction callback, engine::Object* owner) {
        load(r, std::move(callback), owner);
    };
}

// The prefixes all differ, so a loader that reads a neighbouring field asks for an address that
// was not stored and its callback hears nothing.
TEST_F(CardArtTest, EveryLoaderJoinsItsOwnPrefixToTheNameAndHandsTheImageToTheCallback) {
    Configure();
    using C = HeroResourceConfig;
    const ElementEnum red = ElementEnum::Red;
    struct Case {
        const char* loader;
        Loader load;
        std::string address;
    };
    const Case cases[] = {
        {"HeroCardAvatarBg", ByElement(&C::GetHeroCardAvatarBgSpriteAsync, red), "HeroAvatarBg/Red"},
        {"HeroCardAvatarBgV2", ByElement(&C::GetHeroCardAvatarBgSpriteAsyncV2, red), "HeroAvatarBgV2/Red"},
        {"HeroCardFrame", ByElement(&C::GetHeroCardFrameSpriteAsync, red), "HeroFrame/Red"},
        {"HeroCardFrameV2", ByElement(&C::GetHeroCardFrameSpriteAsyncV2, red), "HeroFrameV2/Red"},
        {"HeroCardBottomBg", ByElement(&C::GetHeroCardBottomBgSpriteAsync, red), "HeroBottom/Red"},
        {"TroopCardAvatarBg", ByElement(&C::GetTroopCardAvatarBgSpriteAsync, red), "TroopAvatarBg/Red"},
        {"TroopCardFrame", ByElement(&C::GetTroopCardFrameSpriteAsync, red), "TroopFrame/Red"},
        {"TroopCardFrameV2", ByElement(&C::GetTroopCardFrameSpriteAsyncV2, red), "TroopFrameV2/Red"},
        {"TroopCardBg", ByElement(&C::GetTroopCardBgSpriteAsync, red), "TroopBg/Red"},
        {"TroopBottomBg", ByElement(&C::GetTroopBottomBgSpriteAsync, red), "TroopBottom/Red"},
        {"TroopCardSmallBg", ByElement(&C::GetTroopCardSmallBgSpriteAsync, red), "TroopSmallBg/Red"},
        {"ArenaHeroCardFrame", ByElement(&C::GetArenaHeroCardFrameSpriteAsync, red), "ArenaFrame/Red"},
        {"HeroRealm", ByRealm(&C::GetHeroRealmSpriteAsync, RealmEnum::Shu), "Realm/RealmShu"},
        {"SmallHeroRealm", ByRealm(&C::GetSmallHeroRealmSpriteAsync, RealmEnum::Shu), "Realm/SmallRealmShu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loader);
        // Only the expected address is stored, just before its own load.
        h.Content().Put(c.address, "sprite");
        std::vector<std::string> heard;
        c.load([&](const engine::AssetRef& sprite) { heard.push_back(sprite.address); }, Owner());
        // The load is asynchronous, and the callback's result is checked only after these frames.
        h.StepFrames(3);
        // Comparing the whole list also checks that the callback ran exactly once.
        EXPECT_EQ(heard, std::vector<std::string>{c.address});
        EXPECT_EQ(Refs(c.address), 1);
    }
}

TEST_F(CardArtTest, ReadersFormTheAddressFromTheMemberNameOrTheNumberOutsideTheEnumeration) {
    Configure();
    using C = HeroResourceConfig;
    struct Case {
        std::string address;
        std::string expected;
    };
    // The element's name follows the prefix directly, while a realm gets "Realm" in between. That
    // is why RealmNone reads "Realm/RealmRealmNone". A value outside the enumeration, such as 9,
    // is written as its number.
    const Case cases[] = {
        {C::GetHeroCardAvatarBgSpritePath(ElementEnum::None), "HeroAvatarBg/None"},
        {C::GetHeroCardAvatarBgSpritePathV2(ElementEnum::Yellow), "HeroAvatarBgV2/Yellow"},
        {C::GetHeroCardFrameSpritePath(ElementEnum::Purple), "HeroFrame/Purple"},
        {C::GetHeroCardFrameSpritePathV2(ElementEnum::Blue), "HeroFrameV2/Blue"},
        {C::GetHeroCardBottomBgSpritePath(ElementEnum::Green), "HeroBottom/Green"},
        {C::GetTroopCardFrameSpritePath(ElementEnum::None), "TroopFrame/None"},
        {C::GetTroopCardFrameSpritePathV2(ElementEnum::Red), "TroopFrameV2/Red"},
        {C::GetTroopPortraitBgSpritePath(ElementEnum::Yellow), "TroopAvatarBg/Yellow"},
        {C::GetTroopBottomBgSpritePath(ElementEnum::Purple), "TroopBottom/Purple"},
        {C::GetTroopSmallPortraitSpritePath(ElementEnum::Blue), "TroopSmallBg/Blue"},
        {C::GetArenaHeroCardFrameSpritePath(ElementEnum::Green), "ArenaFrame/Green"},
        {C::GetCommonElementIconSpritePath(static_cast<ElementEnum>(9)), "ElementIcon/9"},
        {C::GetHeroRealmSpritePath(RealmEnum::RealmNone), "Realm/RealmRealmNone"},
        {C::GetHeroRealmSpritePath(RealmEnum::Xian), "Realm/RealmXian"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.address, c.expected);

    // The loader must treat RealmNone like any other member: it is neither skipped nor shortened,
    // and the doubled name is the address it asks for.
    h.Content().Put("Realm/SmallRealmRealmNone", "sprite");
    std::vector<std::string> heard;
    C::GetSmallHeroRealmSpriteAsync(
        RealmEnum::RealmNone, [&](const engine::AssetRef& sprite) { heard.push_back(sprite.address); }, Owner());
    h.StepFrames(3);
    EXPECT_EQ(heard, std::vector<std::string>{"Realm/SmallRealmRealmNone"});
}

TEST_F(CardArtTest, TheLabelPrefixesKeepTheirDefaultsAndTheLanguageSuffixIsCnOnlyForTheChineseLanguages) {
    Configure();
    // Configure does not set these prefixes, so the component's own defaults are what is read
    // here.
    EXPECT_EQ(HeroResourceConfig::HeroCardRealmImgPath(), "Hero/NewSpritesV2/Sprites/CommonSide/HeroCommonSide");
    EXPECT_EQ(HeroResourceConfig::HeroCardQualityImgPath(),
              "Hero/NewSpritesV2/Sprites/ItemHeroCommonQuality/HeroItemQuality");
    struct Case {
        int32_t language;
        const char* label;
    };
    // 40 and 41 are the two values that give Cn. 10 and 0 both give En, so every other value
    // listed falls to the English label.
    const Case cases[] = {
        {40, "Hero/NewSpritesV2/Sprites/ItemHeroCommon/HeroItemNewCn"},
        {41, "Hero/NewSpritesV2/Sprites/ItemHeroCommon/HeroItemNewCn"},
        {10, "Hero/NewSpritesV2/Sprites/ItemHeroCommon/HeroItemNewEn"},
        {0, "Hero/NewSpritesV2/Sprites/ItemHeroCommon/HeroItemNewEn"},
    };
    for (const Case& c : cases) {
        // The suffix follows the stored setting at the time of the call: one configuration serves
        // all four rows, with no reload between them.
        h.Engine().GetSettings().SetInt(I18NLoadingItem::PrefsKey, c.language);
        EXPECT_EQ(HeroResourceConfig::HeroCardNewImgPath() + HeroResourceConfig::LanguageSuffix(), c.label)
            << c.language;
    }
}

TEST_F(CardArtTest, AnImageLivesWithItsOwnerAndGoesAtTheFirstSweepAfterItIsDestroyed) {
    Configure();
    h.Content().Put("HeroFrameV2/Green", "sprite");
    engine::Image* owner = Owner();
    // No callback: the image is loaded and bound all the same.
    HeroResourceConfig::GetHeroCardFrameSpriteAsyncV2(ElementEnum::Green, nullptr, owner);
    h.StepFrames(3);
    EXPECT_EQ(Refs("HeroFrameV2/Green"), 1);
    // A sweep while the owner lives must leave the image alone, or it would vanish from a card
    // still on screen.
    AssetBundleManager::UnloadNotUsedBundles();
    EXPECT_EQ(Refs("HeroFrameV2/Green"), 1);

    h.Engine().Destroy(owner->GetNode());
    // Destroying the owner releases nothing by itself. After this step the count is still 1, and
    // only the next sweep finds the owner gone and lets the image go.
    h.Step();
    EXPECT_EQ(Refs("HeroFrameV2/Green"), 1);
    AssetBundleManager::UnloadNotUsedBundles();
    EXPECT_EQ(Refs("HeroFrameV2/Green"), 0);
}

TEST_F(CardArtTest, WithoutAConfigurationInTheSceneNothingLoadsAndReadersGiveNoAddress) {
    // Created before the calls, so that the error they log is caught.
    testsupport::LogCapture log;
    bool called = false;
    // One loader by realm and one by element, since both kinds have to cope with a missing
    // configuration.
    HeroResourceConfig::GetSmallHeroRealmSpriteAsync(
        RealmEnum::Wei, [&](const engine::AssetRef&) { called = true; }, Owner());
    HeroResourceConfig::GetHeroCardFrameSpriteAsync(
        ElementEnum::Red, [&](const engine::AssetRef&) { called = true; }, Owner());
    h.StepFrames(3);
    EXPECT_FALSE(called);
    // The callbacks staying silent is not enough: this shows that no handle was left with the
    // bundle manager either.
    EXPECT_EQ(AssetBundleManager::DelegatedHandleCount(), 0u);
    // Readers answer with an empty address instead of failing, so a caller has to expect one.
    EXPECT_EQ(HeroResourceConfig::GetHeroCardFrameSpritePath(ElementEnum::Red), "");
    EXPECT_EQ(HeroResourceConfig::HeroCardNewImgPath(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HeroResourceConfig"));

    // A configuration placed later is found.
    Configure();
    // The earlier miss is not remembered; the lookup is made again and now succeeds.
    EXPECT_EQ(HeroResourceConfig::GetHeroCardFrameSpritePath(ElementEnum::Red), "HeroFrame/Red");
}

}  // namespace
