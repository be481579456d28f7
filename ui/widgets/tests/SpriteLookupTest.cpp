// The sprite lookup's addresses by concept, driven through the asset manager, and the component that shows one
// sprite by address.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/rules/EquipmentPartType.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/SmallPropertyEnum.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using Json = nlohmann::ordered_json;
using Loader = std::function<void(GetSpriteUtil::SpriteAction, engine::Object*)>;

// Gives the lookups a loaded set of design tables with known ids. Tests use ids from these rows
// for the found case and ids such as "nobody" for the missing one. The harness comes first because
// the scene is created from its engine.
struct SpriteLookupTest : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    testsupport::PlayerDesignData data;

    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        Json hero = testsupport::HeroRow("h1", ElementEnum::Red);
        hero["avatar"] = "Res/RoleAvatar/h1";
        // The blurred preload path is expected to end in the name after MaxHero, here ZhaoYun.
        hero["ui_skeleton"] = "Role/Templates/MaxHero/MaxHeroZhaoYun";
        data.Add("Hero", hero);
        Json troop = testsupport::TroopRow("t1", ElementEnum::Blue);
        troop["avatar"] = "Res/Troop/t1";
        data.Add("Troop", troop);
        Json item = testsupport::ItemRow("i1");
        item["icon_path"] = "Res/Item/i1";
        data.Add("Item", item);
        // The titan has both a menu and a battle skeleton, so either choice of skeleton can be
        // looked up for it.
        Json titan = testsupport::MonsterRow("titan", ElementEnum::Green, 5);
        titan["avatar"] = "Res/Boss/titan";
        titan["ui_skeleton"] = "Role/Templates/MaxTitan/MaxTitanDragon";
        titan["battle_skeleton"] = "Role/Templates/BattleTitan/BattleTitanDragon";
        data.Add("Monster", titan);
        // The bandit is given only a menu skeleton; the address test relies on its battle skeleton
        // being absent.
        Json bandit = testsupport::MonsterRow("bandit", ElementEnum::Green, 1);
        bandit["ui_skeleton"] = "Role/Templates/MaxHero/MaxHeroBandit";
        data.Add("Monster", bandit);
        Json equipment = testsupport::PlayerDesignData::EquipmentRow("e1", 1, 5);
        equipment["icon"] = "Res/Equipment/e1";
        data.Add("Equipment", equipment);
        data.Load();
    }
    void TearDown() override { AssetBundleManager::ResetStaticFields(); }

    // What one loader calls back with before any frame, and after a few frames.
    struct Heard {
        // Addresses delivered inside the load call itself. An empty string here means a callback
        // that carried no sprite.
        std::vector<std::string> atOnce;
        // Addresses delivered while the frames were being stepped.
        std::vector<std::string> later;
    };
    // Sorts deliveries by a flag that is raised once the load call has returned. The callback
    // refers to locals of this method, so a load passed in has to finish within the three frames
    // stepped here.
    Heard Run(const Loader& load, engine::Object* owner) {
        Heard heard;
        bool stepping = false;
        load(
            [&](const engine::AssetRef& sprite, engine::Object* delegator) {
                // The owner must come back unchanged, also when it is null.
                EXPECT_EQ(delegator, owner);
                (stepping ? heard.later : heard.atOnce).push_back(sprite.address);
            },
            owner);
        stepping = true;
        h.StepFrames(3);
        return heard;
    }
};

// Covers the lookups that end in a real load: nothing arrives during the call, exactly one sprite
// arrives later, and its owner holds one reference.
TEST_F(SpriteLookupTest, EachConceptLoadsItsAddressForItsOwner) {
    using U = GetSpriteUtil;
    struct Case {
        const char* name;
        // Wraps one lookup with its own arguments already filled in, so that Run can drive them
        // all with just a callback and an owner.
        Loader load;
        const char* address;
    };
    // Most rows follow the enumerator name, and a value without one uses its number, as in Attr12
    // and CommonHeroTroopBg9. Capacities are reduced to their resource, so PlayerFoodCapacity
    // gives AttrFood, while IronProduction has its own picture in the building menu. A missing
    // hero still loads a default avatar, unlike a missing troop or item.
    const Case cases[] = {
        {"troop border", [](auto a, auto o) { U::GetTroopBorderSpriteAsync(ElementEnum::Yellow, a, o); },
         "StageDetailPage/Sprites/CommonBoxYellow"},
        {"attribute", [](auto a, auto o) { U::GetAttributeSpriteAsync(GdsEnumTroopAttr::HealBonus, a, o); },
         "Common/Sprites/CommonIconHealBonus"},
        {"troop", [](auto a, auto o) { U::GetTroopSpriteAsync("t1", a, o); }, "Res/Troop/t1"},
        {"item", [](auto a, auto o) { U::GetItemSpriteAsync("i1", a, o); }, "Res/Item/i1"},
        {"element icon", [](auto a, auto o) { U::GetHeroTroopNatureSpriteAsync(ElementEnum::Red, a, o); },
         "Common/Sprites/CommonElementIconRed"},
        {"world energy", [](auto a, auto o) { U::GetResourceIconByResourceTypeAsync(PlayerResourceEnum::WorldEnergy, a, o); },
         "Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy"},
        {"hero background", [](auto a, auto o) { U::GetHeroImageBackgroundAsync(ElementEnum::Blue, a, o); },
         "Common/Sprites/CommonHeroTroopBgBlue"},
        {"yield background", [](auto a, auto o) { U::GetHeroTroopImageBackgroundAsync(ElementEnum::Green, a, o); },
         "Common/Sprites/CommonYieldItem/CommonYieldItemBgGreen"},
        {"drop item", [](auto a, auto o) { U::GetDropItemSpriteAsync(DropItemEnum::ToadCoin, a, o); },
         "Common/Sprites/CommonIconAttr/AttrToadCoin"},
        {"drop item by number", [](auto a, auto o) { U::GetDropItemSpriteAsync(static_cast<DropItemEnum>(12), a, o); },
         "Common/Sprites/CommonIconAttr/Attr12"},
        {"building", [](auto a, auto o) { U::GetBuildingIconByBuildingTypeAsync(BuildingEnum::TrainingCamp, a, o); },
         "Res/IconBuildList/TrainingCamp"},
        {"no building", [](auto a, auto o) { U::GetBuildingIconByBuildingTypeAsync(BuildingEnum::None, a, o); },
         "Res/IconBuildList/None"},
        {"element by number", [](auto a, auto o) { U::GetHeroImageBackgroundAsync(static_cast<ElementEnum>(9), a, o); },
         "Common/Sprites/CommonHeroTroopBg9"},
        {"player food capacity",
         [](auto a, auto o) { U::GetBuildingPropertyIconAsync(SmallPropertyEnum::PlayerFoodCapacity, a, o); },
         "Common/Sprites/CommonIconAttr/AttrFood"},
        {"building iron capacity",
         [](auto a, auto o) { U::GetBuildingPropertyIconAsync(SmallPropertyEnum::BuildingIronCapacity, a, o); },
         "Common/Sprites/CommonIconAttr/AttrIron"},
        {"recruit capacity",
         [](auto a, auto o) { U::GetBuildingPropertyIconAsync(SmallPropertyEnum::RecruitCapacity, a, o); },
         "Common/Sprites/CommonIconAttr/AttrRecruits"},
        {"iron production",
         [](auto a, auto o) { U::GetBuildingPropertyIconAsync(SmallPropertyEnum::IronProduction, a, o); },
         "BuildingUI/Sprites/BuildingMenu/IronProduction"},
        {"hero", [](auto a, auto o) { U::GetHeroAvatarAsync("h1", a, o); }, "Res/RoleAvatar/h1"},
        {"missing hero", [](auto a, auto o) { U::GetHeroAvatarAsync("nobody", a, o); },
         "Res/RoleAvatar/BattleHeroAvatarDefault"},
        {"boss", [](auto a, auto o) { U::GetMonsterBossAvatarAsync("titan", a, o); }, "Res/Boss/titan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.Content().Put(c.address, "sprite");
        // Each case gets an owner of its own, which lives until the test ends.
        auto* image = scene->CreateRoot(c.name)->AddComponent<engine::Image>();
        const Heard heard = Run(c.load, image);
        EXPECT_TRUE(heard.atOnce.empty());
        EXPECT_EQ(heard.later, std::vector<std::string>{c.address});
        // The addresses in the table must all differ. A repeated one would still be held by the
        // image of the earlier case, and the count would no longer be 1.
        EXPECT_EQ(h.Assets().RefCount(c.address, engine::AssetKind::Sprite), 1) << "held for its owner";
    }
}

// Covers the lookups that find no address. The caller still hears back, but inside the call and
// with an empty address, so code that waits for the callback is not left hanging.
TEST_F(SpriteLookupTest, WhatHasNoSpriteCallsBackWithNoneAtOnceAndLoadsNothing) {
    using U = GetSpriteUtil;
    // Production and BuildingCapacity name no particular resource and so have no icon, while
    // IronProduction and BuildingIronCapacity in the test above do.
    const std::pair<const char*, Loader> cases[] = {
        {"missing troop", [](auto a, auto o) { U::GetTroopSpriteAsync("nobody", a, o); }},
        {"missing item", [](auto a, auto o) { U::GetItemSpriteAsync("nothing", a, o); }},
        {"production", [](auto a, auto o) { U::GetBuildingPropertyIconAsync(SmallPropertyEnum::Production, a, o); }},
        {"no property", [](auto a, auto o) { U::GetBuildingPropertyIconAsync(SmallPropertyEnum::None, a, o); }},
        {"building capacity",
         [](auto a, auto o) { U::GetBuildingPropertyIconAsync(SmallPropertyEnum::BuildingCapacity, a, o); }},
    };
    for (const auto& [name, load] : cases) {
        SCOPED_TRACE(name);
        auto* image = scene->CreateRoot(name)->AddComponent<engine::Image>();
        load(nullptr, image);  // no callback: nothing to call
        // The same load is run again with a callback, which must be called exactly once.
        const Heard heard = Run(load, image);
        EXPECT_EQ(heard.atOnce, std::vector<std::string>{""});
        EXPECT_TRUE(heard.later.empty());
        // Checked after the frames have passed, so no operation was left pending either.
        EXPECT_EQ(h.Assets().LiveOperationCount(), 0u);
    }
    // Without the design tables a troop or item has no sprite either; a monster is the table's error.
    GdsManager::ResetStaticFields();
    // The id t1 is in the rows loaded by the fixture, so the empty answer comes from the tables
    // being gone and not from the id. This part has to stay last, since the cases above read those
    // tables.
    EXPECT_EQ(Run([](auto a, auto o) { U::GetTroopSpriteAsync("t1", a, o); }, nullptr).atOnce,
              std::vector<std::string>{""});
    EXPECT_ANY_THROW(U::GetMonsterBossAvatarAsync("titan", nullptr, nullptr));
}

// These methods return their address as text straight away, so the test needs neither content nor
// frames.
TEST_F(SpriteLookupTest, TheAddressBuildersNameTheirSprites) {
    using U = GetSpriteUtil;
    // WorldEnergy borrows the icon of MaxWorldEnergy; KingdomOpenAge below follows the usual rule
    // of Attr plus its own name.
    EXPECT_EQ(U::GetResourcePathByResourceType(PlayerResourceEnum::WorldEnergy),
              "Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy");
    EXPECT_EQ(U::GetResourcePathByResourceType(PlayerResourceEnum::KingdomOpenAge),
              "Common/Sprites/CommonIconAttr/AttrKingdomOpenAge");
    EXPECT_EQ(U::GetEquipmentIcon("e1"), "Res/Equipment/e1");
    // The hero row holds Role/Templates/MaxHero/MaxHeroZhaoYun; the result keeps ZhaoYun and moves
    // it to the preload folder.
    EXPECT_EQ(U::GetHeroVagueSkeletonPath("h1"), "Role/Sprites/PreloadMaxHero/ZhaoYun");
    // True selects the battle skeleton and false the menu one. BattleTitanDragon and
    // MaxTitanDragon both come down to Dragon, so the two results are equal.
    EXPECT_EQ(U::GetTitanVagueSkeletonPath("titan", true), "Role/Sprites/PreloadMaxTitan/Dragon");
    EXPECT_EQ(U::GetTitanVagueSkeletonPath("titan", false), "Role/Sprites/PreloadMaxTitan/Dragon");
    // The monster version also picks the folder: the titan goes to PreloadMaxTitan and the bandit
    // to PreloadMaxHero.
    EXPECT_EQ(U::GetMonsterVagueSkeletonPath("titan", true), "Role/Sprites/PreloadMaxTitan/Dragon");
    EXPECT_EQ(U::GetMonsterVagueSkeletonPath("bandit", false), "Role/Sprites/PreloadMaxHero/Bandit");
    // With no skeleton to take a name from, the path stops after the hero folder and its slash.
    EXPECT_EQ(U::GetMonsterVagueSkeletonPath("bandit", true), "Role/Sprites/PreloadMaxHero/")
        << "a monster without a battle skeleton";
    // The map name stays last and the preload folder is inserted before it.
    EXPECT_EQ(U::GetMapVaguePath("BattleMap/Sprites/Forest"), "BattleMap/Sprites/PreloadBattleMap/Forest");
    // An unknown id throws here, whereas the avatar lookup answers an unknown hero with a default
    // picture.
    EXPECT_ANY_THROW(U::GetEquipmentIcon("e404"));
    EXPECT_ANY_THROW(U::GetHeroVagueSkeletonPath("nobody"));

    // Parts 1 to 4 have icons. Zero and the values just outside the range, -1 and 5, give an empty
    // path instead of an error.
    const std::pair<int32_t, const char*> parts[] = {
        {-1, ""},
        {0, ""},
        {1, "Hero/Equipment/Sprites/EquipmentPartWeapon"},
        {2, "Hero/Equipment/Sprites/EquipmentPartHelmet"},
        {3, "Hero/Equipment/Sprites/EquipmentPartArmor"},
        {4, "Hero/Equipment/Sprites/EquipmentPartBoots"},
        {5, ""},
    };
    for (const auto& [part, path] : parts)
        EXPECT_EQ(U::GetEquipmentPartIconPath(static_cast<EquipmentPartType>(part)), path) << part;
    EXPECT_EQ(U::GetEquipmentLockIconPath(true), "Common/Sprites/HeroCardLock");
    EXPECT_EQ(U::GetEquipmentLockIconPath(false), "Common/Sprites/HeroCardUnLock");
}

// Adds a component with two possible targets, an image and a sprite renderer, each on its own
// child node so that their active states can be told apart. Neither target is assigned here; each
// test chooses. The nodes are built by the member initialisers, before SetUp runs.
struct SpriteComponentTest : SpriteLookupTest {
    engine::Node* root = scene->CreateRoot("Holder");
    engine::Image* image = root->CreateChild("Image")->AddComponent<engine::Image>();
    engine::SpriteRenderer* renderer = root->CreateChild("Renderer")->AddComponent<engine::SpriteRenderer>();
    AsynchronousLoadSpriteComponent* component = root->AddComponent<AsynchronousLoadSpriteComponent>();

    void SetUp() override {
        // The base goes first because it resets the asset manager and puts the atlas asset in
        // place.
        SpriteLookupTest::SetUp();
        for (const char* address : {"Icons/Slow", "Icons/Fast", "Icons/Start"}) h.Content().Put(address, "sprite");
        // Latencies are in frames. With 4 against 1, a slow load started one frame earlier still
        // arrives after the fast one.
        h.SetLatency("Icons/Slow", 4);
        h.SetLatency("Icons/Fast", 1);
    }
};

// A second call does not cancel the first. Whichever sprite arrives last is shown, whatever the
// order of the calls.
TEST_F(SpriteComponentTest, TheSpriteThatArrivesLastStaysAndEachCallClearsFirst) {
    component->Image = image;
    component->LoadSpriteByPath("Icons/Slow");
    h.Step();
    component->LoadSpriteByPath("Icons/Fast");
    // No frame has passed since the second call, so the clearing happens inside the call and does
    // not wait for the new sprite.
    EXPECT_FALSE(image->GetNode()->ActiveSelf()) << "cleared by the second call";
    EXPECT_FALSE(component->ShownPath().has_value());
    // Fast was asked for after one frame and needs one more, so it is on screen by the third
    // frame, while Slow is still on its way.
    h.StepFrames(2);
    EXPECT_TRUE(image->GetNode()->ActiveSelf());
    EXPECT_EQ(image->sprite.address, "Icons/Fast");
    EXPECT_EQ(component->ShownPath(), "Icons/Fast");
    // Seven frames have now passed since Slow was asked for, well beyond its latency of four.
    h.StepFrames(4);
    EXPECT_EQ(image->sprite.address, "Icons/Slow") << "the slow sprite arrived last";
    EXPECT_EQ(component->ShownPath(), "Icons/Slow");

    // A sprite that is not in the catalogue shows nothing; the one shown before is cleared.
    component->LoadSpriteByPath("Icons/Missing");
    h.StepFrames(3);
    EXPECT_FALSE(image->GetNode()->ActiveSelf());
    EXPECT_EQ(image->sprite.address, "");
    // A load that finds nothing leaves the path unset; it does not report the address that was
    // asked for.
    EXPECT_FALSE(component->ShownPath().has_value());

    // Both loads are bound to the component and go with it.
    h.Engine().Destroy(root);
    h.Step();
    AssetBundleManager::UnloadNotUsedBundles();
    // Fast is checked as well as Slow, because it was replaced on screen while the component lived
    // on.
    EXPECT_EQ(h.Assets().RefCount("Icons/Slow", engine::AssetKind::Sprite), 0);
    EXPECT_EQ(h.Assets().RefCount("Icons/Fast", engine::AssetKind::Sprite), 0);
}

// When both targets are set the image wins, yet the renderer is still cleared and its node
// switched off.
TEST_F(SpriteComponentTest, WithBothTargetsTheImageShowsAndBothAreCleared) {
    component->Image = image;
    component->SpriteRenderer = renderer;
    // An old sprite is put straight into the renderer, so that there is something to see cleared.
    renderer->sprite = {"Icons/Old"};
    component->LoadSpriteByPath("Icons/Fast");
    // Two frames are enough for the one-frame latency of Icons/Fast.
    h.StepFrames(2);
    EXPECT_EQ(image->sprite.address, "Icons/Fast");
    EXPECT_EQ(renderer->sprite.address, "");
    EXPECT_FALSE(renderer->GetNode()->ActiveSelf());

    // Only a renderer: it shows the sprite.
    component->Image = nullptr;
    component->LoadSpriteByPath("Icons/Fast");
    h.StepFrames(2);
    EXPECT_TRUE(renderer->GetNode()->ActiveSelf());
    EXPECT_EQ(renderer->sprite.address, "Icons/Fast");

    // Unloading takes effect inside the call; no frame is stepped before the checks.
    component->UnloadResource();
    EXPECT_EQ(renderer->sprite.address, "");
    EXPECT_FALSE(renderer->GetNode()->ActiveSelf());
    EXPECT_FALSE(component->ShownPath().has_value());
}

// Here the path comes from the fields of a template and the test never calls LoadSpriteByPath
// itself. The flag decides whether the component loads it on its own.
TEST_F(SpriteComponentTest, ATemplatePathLoadsOnTheFirstFrameOnlyWhenUsed) {
    // The template names the component by its type name, so the widget types are registered before
    // it is instantiated.
    RegisterUiWidgetTypes();
    // USED is a bare word that becomes true or false before parsing. The Image field refers to the
    // component on the child node Shown.
    const std::string templateJson = R"({"format": "template/1", "root": {"name": "Icon",
        "components": [{"type": "AsynchronousLoadSpriteComponent",
                        "fields": {"UsedInspectorPath": USED, "Path": "Icons/Start", "Image": {"ref": "Shown#engine::Image"}}}],
        "children": [{"name": "Shown", "components": [{"type": "engine::Image"}]}]}})";
    for (const bool used : {true, false}) {
        SCOPED_TRACE(used);
        std::string text = templateJson;
        // The search is case sensitive, so it passes over UsedInspectorPath and finds the
        // four-letter placeholder.
        text.replace(text.find("USED"), 4, used ? "true" : "false");
        engine::Node* icon = h.Engine().Instantiate(*engine::Template::Parse(text, "Icon"));
        h.StepFrames(3);
        auto* shown = icon->Find("Shown")->GetComponent<engine::Image>();
        // With the flag off the path is still present in the template, but the image must stay
        // empty.
        EXPECT_EQ(shown->sprite.address, used ? "Icons/Start" : "");
        h.Engine().Destroy(icon);
        h.Step();
    }
}

}  // namespace
