#pragma once
// Sprites by address for a UI component: every load is bound to its owner and released with it, so callers
// never release sprites themselves. The callback gets the sprite as an image holds it (its address); an empty
// address is no sprite. Enumeration values become address parts by their member names, a value outside its
// enumeration by its number.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Object.h"
#include "platform/engine/SerializedTypes.h"

enum class ElementEnum : int32_t;
enum class GdsEnumTroopAttr : int32_t;
enum class DropItemEnum : int32_t;
enum class BuildingEnum : int32_t;
enum class SmallPropertyEnum : int32_t;
enum class EquipmentPartType : int32_t;

class GetSpriteUtil {
public:
    using SpriteAction = std::function<void(const engine::AssetRef& sprite, engine::Object* delegator)>;

    static constexpr const char* PortraitBackgroundSpriteRoot = "Common/Sprites/CommonHeroTroopBg";
    static constexpr const char* TroopAttributeSpriteRoot = "Common/Sprites/CommonIcon";
    static constexpr const char* CommonIconAttrRoot = "Common/Sprites/CommonIconAttr/";
    static constexpr const char* UiResourcesRoot = "Common/Sprites/CommonIconAttr/Attr";
    static constexpr const char* BuildingRoot = "Res/IconBuildList/";
    static constexpr const char* UiCommonRoot = "Common/Sprites/";
    static constexpr const char* UiSpritesRoot = "StageDetailPage/Sprites/";
    static constexpr const char* UiHeroTroopBgRoot = "Common/Sprites/CommonYieldItem/CommonYieldItemBg";

    // Shown for a hero id the hero table does not hold.
    static constexpr const char* DefaultHeroAvatar = "Res/RoleAvatar/BattleHeroAvatarDefault";

    static void GetSpriteAsync(const std::string& path, SpriteAction action, engine::Object* delegator);
    // Root followed by the key (root alone for no key).
    static void GetSpriteAsync(const std::string& root, const std::string* key, SpriteAction action,
                               engine::Object* delegator);

    static void GetTroopBorderSpriteAsync(ElementEnum element, SpriteAction action, engine::Object* delegator);
    static void GetAttributeSpriteAsync(GdsEnumTroopAttr attr, SpriteAction action, engine::Object* delegator);
    // The troop's avatar; an id the troop table lacks calls back with no sprite at once and loads nothing.
    static void GetTroopSpriteAsync(std::string_view troopId, SpriteAction action, engine::Object* delegator);
    // The item's icon; an id the item table lacks calls back with no sprite at once and loads nothing.
    static void GetItemSpriteAsync(std::string_view itemId, SpriteAction action, engine::Object* delegator);
    static void GetHeroTroopNatureSpriteAsync(ElementEnum element, SpriteAction action, engine::Object* delegator);
    // The icon of a player resource by its name; world energy shares the icon of its maximum.
    static void GetResourceIconByResourceTypeAsync(PlayerResourceEnum resourceEnum, SpriteAction action,
                                                   engine::Object* delegator);
    static void GetHeroImageBackgroundAsync(ElementEnum element, SpriteAction action, engine::Object* delegator);
    static void GetHeroTroopImageBackgroundAsync(ElementEnum element, SpriteAction action,
                                                 engine::Object* delegator);
    static void GetDropItemSpriteAsync(DropItemEnum dropItem, SpriteAction action, engine::Object* delegator);
    // Capacities show their resource's icon, the two productions their own; any other kind calls back with no
    // sprite at once.
    static void GetBuildingPropertyIconAsync(SmallPropertyEnum kind, SpriteAction action, engine::Object* delegator);
    static void GetBuildingIconByBuildingTypeAsync(BuildingEnum building, SpriteAction action,
                                                   engine::Object* delegator);
    // The hero's avatar; the default avatar for an id the hero table lacks.
    static void GetHeroAvatarAsync(std::string_view heroBaseId, SpriteAction action, engine::Object* delegator);
    // The monster's avatar; an unknown id is the table's not-found error.
    static void GetMonsterBossAvatarAsync(std::string_view monsterBaseId, SpriteAction action,
                                          engine::Object* delegator);

    // Addresses only; nothing is loaded.
    static std::string GetResourcePathByResourceType(PlayerResourceEnum resourceEnum);
    // The equipment's icon; an unknown id is the table's not-found error.
    static std::string GetEquipmentIcon(std::string_view equipmentBaseId);
    // The blurred placeholders skeleton widgets show while a skeleton or a battle map loads.
    static std::string GetHeroVagueSkeletonPath(std::string_view heroBaseId);
    static std::string GetTitanVagueSkeletonPath(std::string_view monsterBaseId, bool isBattle);
    static std::string GetMonsterVagueSkeletonPath(std::string_view monsterBaseId, bool isBattle);
    static std::string GetMapVaguePath(std::string_view battleMapPath);
    // The empty text for a part that is none of the four.
    static std::string GetEquipmentPartIconPath(EquipmentPartType part);
    static std::string GetEquipmentLockIconPath(bool isLocked);
};
