/*
 * Turns game enumerations and design ids into sprite addresses and loads them for a UI component.
 * The loading getters build or look up an address and end in the path overload of GetSpriteAsync,
 * the one place that talks to the asset bundles. Design ids are resolved in two ways: FindRecord
 * yields null for an unknown id, so the getter can fall back, while RequiredRecord raises the
 * table's error. The placeholder paths are pure text work on skeleton and map addresses and load
 * nothing.
 */
#include "foundation/game/GetSpriteUtil.h"

#include "base/EnumNames.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/SmallPropertyEnum.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsMonster.h"
#include "gamedata/units/GdsTroop.h"
#include "startup/assets/AssetBundleManager.h"

namespace {

// Every occurrence of `part` removed from `text`.
std::string RemoveAll(std::string text, std::string_view part) {
    // An empty part is found at every position and erasing it removes nothing, so without this
    // return the loop would never end.
    if (part.empty()) return text;
    // The search resumes where the last match was cut, not at the start, so text that only becomes
    // a match by closing the gap can stay: removing "ab" from "aabb" cuts at index 1 and leaves
    // "ab".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

// The record of an id, or null when the table is absent or lacks the id.
template <class T>
const T* FindRecord(const std::unique_ptr<GdsDataDictionary<T>>& table, std::string_view id) {
    // Starts as null so that an absent table gives the same answer as an unknown id.
    const T* record = nullptr;
    if (table) table->TryGetValue(id, record);
    return record;
}

// Calls back at once, inside the getter's own call, so a caller must have its state ready before
// asking for a sprite. An empty callback is allowed.
void NoSprite(const GetSpriteUtil::SpriteAction& action, engine::Object* delegator) {
    if (action) action(engine::AssetRef{}, delegator);
}

std::string MonsterSkeleton(std::string_view monsterBaseId, bool isBattle) {
    const GdsMonster& monster = RequiredRecord(GdsManager::IdMonsterDictionary, monsterBaseId);
    // Only the battle skeleton is optional. When it is absent the result is empty text, and the
    // placeholder paths built from it end at their folder, such as
    // "Role/Sprites/PreloadMaxTitan/".
    return isBattle ? monster.BattleSkeleton.value_or(std::string()) : monster.UiSkeleton;
}

}  // namespace

void GetSpriteUtil::GetSpriteAsync(const std::string& path, SpriteAction action, engine::Object* delegator) {
    // The callback may run long after this call, so it captures a reference and asks it for the
    // owner on completion instead of keeping the raw pointer.
    engine::Ref<engine::Object> owner(delegator);
    AssetBundleManager::LoadAsync<engine::Sprite>(
        path,
        AssetBundleManager::LoadComplete<engine::Sprite>(
            [action = std::move(action), owner](const std::string& address, const engine::Sprite* sprite) {
                // A failed load still calls back, with an empty address, so the caller can clear
                // its image. On success the address is the one the loader reports.
                if (action) action(sprite ? engine::AssetRef{address} : engine::AssetRef{}, owner.Get());
            }),
        delegator, AssetBundleManager::UnloadEnum::WithDelegator);
}

void GetSpriteUtil::GetSpriteAsync(const std::string& root, const std::string* key, SpriteAction action,
                                   engine::Object* delegator) {
    // No separator is inserted: "A/" with key "B" gives "A/B", but "A" gives "AB". An empty key
    // loads the same address as a null one.
    GetSpriteAsync(key ? root + *key : root, std::move(action), delegator);
}

void GetSpriteUtil::GetTroopBorderSpriteAsync(ElementEnum element, SpriteAction action, engine::Object* delegator) {
    // The root is made a std::string first because two character pointers cannot be joined with +.
    // The getters that append only the enumeration's name do not need this.
    GetSpriteAsync(std::string(UiSpritesRoot) + "CommonBox" + base::EnumToString(element), std::move(action),
                   delegator);
}

void GetSpriteUtil::GetAttributeSpriteAsync(GdsEnumTroopAttr attr, SpriteAction action, engine::Object* delegator) {
    GetSpriteAsync(TroopAttributeSpriteRoot + base::EnumToString(attr), std::move(action), delegator);
}

void GetSpriteUtil::GetTroopSpriteAsync(std::string_view troopId, SpriteAction action, engine::Object* delegator) {
    const GdsTroop* troop = FindRecord(GdsManager::IdTroopDictionary, troopId);
    if (!troop) return NoSprite(action, delegator);
    GetSpriteAsync(troop->Avatar, std::move(action), delegator);
}

void GetSpriteUtil::GetItemSpriteAsync(std::string_view itemId, SpriteAction action, engine::Object* delegator) {
    const GdsItem* item = FindRecord(GdsManager::IdItemDictionary, itemId);
    if (!item) return NoSprite(action, delegator);
    GetSpriteAsync(item->IconPath, std::move(action), delegator);
}

void GetSpriteUtil::GetHeroTroopNatureSpriteAsync(ElementEnum element, SpriteAction action,
                                                  engine::Object* delegator) {
    GetSpriteAsync(std::string(UiCommonRoot) + "CommonElementIcon" + base::EnumToString(element), std::move(action),
                   delegator);
}

std::string GetSpriteUtil::GetResourcePathByResourceType(PlayerResourceEnum resourceEnum) {
    // Swapping the value before the name is built gives world energy the address
    // "Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy"; Food, left as it is, ends in "AttrFood".
    if (resourceEnum == PlayerResourceEnum::WorldEnergy) resourceEnum = PlayerResourceEnum::MaxWorldEnergy;
    return UiResourcesRoot + base::EnumToString(resourceEnum);
}

void GetSpriteUtil::GetResourceIconByResourceTypeAsync(PlayerResourceEnum resourceEnum, SpriteAction action,
                                                       engine::Object* delegator) {
    GetSpriteAsync(GetResourcePathByResourceType(resourceEnum), std::move(action), delegator);
}

void GetSpriteUtil::GetHeroImageBackgroundAsync(ElementEnum element, SpriteAction action, engine::Object* delegator) {
    GetSpriteAsync(PortraitBackgroundSpriteRoot + base::EnumToString(element), std::move(action), delegator);
}

void GetSpriteUtil::GetHeroTroopImageBackgroundAsync(ElementEnum element, SpriteAction action,
                                                     engine::Object* delegator) {
    GetSpriteAsync(UiHeroTroopBgRoot + base::EnumToString(element), std::move(action), delegator);
}

void GetSpriteUtil::GetDropItemSpriteAsync(DropItemEnum dropItem, SpriteAction action, engine::Object* delegator) {
    // Shares the root of the resource icons but not their world-energy swap; a drop item is always
    // addressed by its own name.
    GetSpriteAsync(UiResourcesRoot + base::EnumToString(dropItem), std::move(action), delegator);
}

void GetSpriteUtil::GetBuildingPropertyIconAsync(SmallPropertyEnum kind, SpriteAction action,
                                                 engine::Object* delegator) {
    switch (kind) {
        // Building and player capacities fall through to the same resource icon. A kind added to
        // the enumeration shows no sprite until it gets a case here.
        case SmallPropertyEnum::BuildingFoodCapacity:
        case SmallPropertyEnum::PlayerFoodCapacity:
            return GetResourceIconByResourceTypeAsync(PlayerResourceEnum::Food, std::move(action), delegator);
        case SmallPropertyEnum::BuildingIronCapacity:
        case SmallPropertyEnum::PlayerIronCapacity:
            return GetResourceIconByResourceTypeAsync(PlayerResourceEnum::Iron, std::move(action), delegator);
        case SmallPropertyEnum::RecruitCapacity:
            return GetResourceIconByResourceTypeAsync(PlayerResourceEnum::Recruits, std::move(action), delegator);
        case SmallPropertyEnum::FoodProduction:
            return GetSpriteAsync("BuildingUI/Sprites/BuildingMenu/FoodProduction", std::move(action), delegator);
        case SmallPropertyEnum::IronProduction:
            return GetSpriteAsync("BuildingUI/Sprites/BuildingMenu/IronProduction", std::move(action), delegator);
        default:
            return NoSprite(action, delegator);
    }
}

void GetSpriteUtil::GetBuildingIconByBuildingTypeAsync(BuildingEnum building, SpriteAction action,
                                                       engine::Object* delegator) {
    GetSpriteAsync(BuildingRoot + base::EnumToString(building), std::move(action), delegator);
}

void GetSpriteUtil::GetHeroAvatarAsync(std::string_view heroBaseId, SpriteAction action, engine::Object* delegator) {
    const GdsHero* hero = FindRecord(GdsManager::IdHeroDictionary, heroBaseId);
    // Unlike the troop and item getters, an unknown id still starts a load, so this callback comes
    // through the loader in both cases.
    GetSpriteAsync(hero ? hero->Avatar : std::string(DefaultHeroAvatar), std::move(action), delegator);
}

void GetSpriteUtil::GetMonsterBossAvatarAsync(std::string_view monsterBaseId, SpriteAction action,
                                              engine::Object* delegator) {
    // The record is resolved before any load starts, so for an unknown id the error reaches the
    // caller and the callback is not run.
    GetSpriteAsync(RequiredRecord(GdsManager::IdMonsterDictionary, monsterBaseId).Avatar, std::move(action),
                   delegator);
}

std::string GetSpriteUtil::GetEquipmentIcon(std::string_view equipmentBaseId) {
    return RequiredRecord(GdsManager::IdEquipmentDictionary, equipmentBaseId).IconPath;
}

std::string GetSpriteUtil::GetHeroVagueSkeletonPath(std::string_view heroBaseId) {
    const GdsHero& hero = RequiredRecord(GdsManager::IdHeroDictionary, heroBaseId);
    // Swaps the template prefix for the placeholder folder: "Role/Templates/MaxHero/MaxHero7"
    // becomes "Role/Sprites/PreloadMaxHero/7". A skeleton without that prefix is appended whole.
    return "Role/Sprites/PreloadMaxHero/" + RemoveAll(hero.UiSkeleton, "Role/Templates/MaxHero/MaxHero");
}

std::string GetSpriteUtil::GetTitanVagueSkeletonPath(std::string_view monsterBaseId, bool isBattle) {
    const std::string skeleton = MonsterSkeleton(monsterBaseId, isBattle);
    // The prefix removed has to belong to the skeleton chosen above, hence the same flag decides
    // both. Battle and UI skeletons share one placeholder folder.
    return "Role/Sprites/PreloadMaxTitan/" +
           RemoveAll(skeleton, isBattle ? "Role/Templates/BattleTitan/BattleTitan" : "Role/Templates/MaxTitan/MaxTitan");
}

std::string GetSpriteUtil::GetMonsterVagueSkeletonPath(std::string_view monsterBaseId, bool isBattle) {
    const std::string skeleton = MonsterSkeleton(monsterBaseId, isBattle);
    const size_t slash = skeleton.rfind('/');
    // Keeps the last path segment, or the whole text if there is no slash.
    // "Role/Templates/BattleTitan/BattleTitan7" gives "BattleTitan7", and the loop below reduces
    // it to "7".
    std::string name = slash == std::string::npos ? skeleton : skeleton.substr(slash + 1);
    for (std::string_view part : {"MaxHero", "MaxTitan", "BattleHero", "BattleTitan"}) name = RemoveAll(name, part);
    // Tests the full skeleton path because the name has already lost its "BattleTitan" or
    // "MaxTitan" part. Anything without "Titan" in it, an empty skeleton included, goes to the
    // hero folder.
    const bool titan = skeleton.find("Titan") != std::string::npos;
    return std::string("Role/Sprites/PreloadMax") + (titan ? "Titan" : "Hero") + "/" + name;
}

std::string GetSpriteUtil::GetMapVaguePath(std::string_view battleMapPath) {
    // "BattleMap/Sprites/Foo" becomes "BattleMap/Sprites/PreloadBattleMap/Foo".
    return "BattleMap/Sprites/PreloadBattleMap/" + RemoveAll(std::string(battleMapPath), "BattleMap/Sprites/");
}

std::string GetSpriteUtil::GetEquipmentPartIconPath(EquipmentPartType part) {
    switch (part) {
        case EquipmentPartType::Weapon:
            return "Hero/Equipment/Sprites/EquipmentPartWeapon";
        case EquipmentPartType::Helmet:
            return "Hero/Equipment/Sprites/EquipmentPartHelmet";
        case EquipmentPartType::Armor:
            return "Hero/Equipment/Sprites/EquipmentPartArmor";
        case EquipmentPartType::Shoes:
            // The address says Boots where the enumeration says Shoes, so these paths are written
            // out and cannot be built from the member name as the other icons are.
            return "Hero/Equipment/Sprites/EquipmentPartBoots";
        default:
            return {};
    }
}

std::string GetSpriteUtil::GetEquipmentLockIconPath(bool isLocked) {
    return isLocked ? "Common/Sprites/HeroCardLock" : "Common/Sprites/HeroCardUnLock";
}
