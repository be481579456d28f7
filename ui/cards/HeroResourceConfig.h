#pragma once
// Where the element-coloured and realm-specific art of hero and troop cards lies in the asset catalogue: a
// scene singleton whose address prefixes are scene data. A full address is a prefix joined, with no separator,
// to the element's or realm's member name (a value outside the enumeration by its number). Loads are bound to
// the caller's owner and released with it; nothing is cached here. Without a configuration in the scene a
// reader gives the empty text and a loader loads nothing, each with an error line.

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/SceneSingleton.h"
#include "platform/engine/Object.h"
#include "platform/engine/SerializedTypes.h"

enum class ElementEnum : int32_t;
enum class RealmEnum : int32_t;

class HeroResourceConfig : public SceneSingleton<HeroResourceConfig> {
public:
    using SpriteAction = std::function<void(const engine::AssetRef& sprite)>;

    // Scene data: prefixes joined to an element name.
    std::string HeroCardAvatarBgPath;
    std::string HeroCardFramePath;
    std::string HeroCardBottomBgPath;
    std::string TroopCardAvatarBgPath;
    std::string TroopCardFramePath;
    std::string TroopCardBottomBgPath;
    std::string TroopCardSmallBgPath;
    std::string ArenaHeroCardFramePath;
    std::string TroopCardBgPath;
    // Realm icons: + "Realm" + realm name, small ones + "SmallRealm" + realm name.
    std::string HeroRealmPath;
    std::string ElementIconPath;
    std::string HeroCardAvatarBgPathV2;
    std::string HeroCardFramePathV2;
    std::string TroopCardFramePathV2;
    // Label prefixes; the card joins the label and the language suffix.
    std::string heroCardNewImgPath = "Hero/NewSpritesV2/Sprites/ItemHeroCommon/HeroItemNew";
    std::string heroCardRealmImgPath = "Hero/NewSpritesV2/Sprites/CommonSide/HeroCommonSide";
    std::string heroCardQualityImgPath = "Hero/NewSpritesV2/Sprites/ItemHeroCommonQuality/HeroItemQuality";

    // Addresses only; nothing is loaded.
    static std::string GetHeroCardAvatarBgSpritePath(ElementEnum element);
    static std::string GetHeroCardAvatarBgSpritePathV2(ElementEnum element);
    static std::string GetHeroCardFrameSpritePath(ElementEnum element);
    static std::string GetHeroCardFrameSpritePathV2(ElementEnum element);
    static std::string GetHeroCardBottomBgSpritePath(ElementEnum element);
    static std::string GetTroopCardFrameSpritePath(ElementEnum element);
    static std::string GetTroopCardFrameSpritePathV2(ElementEnum element);
    static std::string GetTroopPortraitBgSpritePath(ElementEnum element);
    static std::string GetTroopBottomBgSpritePath(ElementEnum element);
    static std::string GetTroopSmallPortraitSpritePath(ElementEnum element);
    static std::string GetArenaHeroCardFrameSpritePath(ElementEnum element);
    static std::string GetCommonElementIconSpritePath(ElementEnum element);
    static std::string GetHeroRealmSpritePath(RealmEnum realm);

    // The three label prefixes as configured.
    static std::string HeroCardNewImgPath();
    static std::string HeroCardRealmImgPath();
    static std::string HeroCardQualityImgPath();
    // "Cn" while the game language is simplified or traditional Chinese, "En" for every other language.
    static std::string LanguageSuffix();

    // Loaders: the image at the address for `owner`, released with it; a null callback still loads.
    static void GetHeroCardAvatarBgSpriteAsync(ElementEnum element, SpriteAction callback, engine::Object* owner);
    static void GetHeroCardAvatarBgSpriteAsyncV2(ElementEnum element, SpriteAction callback, engine::Object* owner);
    static void GetHeroCardFrameSpriteAsync(ElementEnum element, SpriteAction callback, engine::Object* owner);
    static void GetHeroCardFrameSpriteAsyncV2(ElementEnum element, SpriteAction callback, engine::Object* owner);
    static void GetHeroCardBottomBgSpriteAsync(ElementEnum element, SpriteAction callback, engine::Object* owner);
    static void GetTroopCardAvatarBgSpriteAsync(ElementEnum element, SpriteAction callback, engine::Object* owner);
    static void GetTroopCardFrameSpriteAsync(ElementEnum element, SpriteAction callback, engine::Object* owner);
    static void GetTroopCardFrameSpriteAsyncV2(ElementEnum element, SpriteAction callback, engine::Object* owner);
    // TroopCardBgPath + element name.
    static void GetTroopCardBgSpriteAsync(ElementEnum element, SpriteAction callback, engine::Object* owner);
    static void GetTroopBottomBgSpriteAsync(ElementEnum element, SpriteAction callback, engine::Object* owner);
    static void GetTroopCardSmallBgSpriteAsync(ElementEnum element, SpriteAction callback, engine::Object* owner);
    static void GetArenaHeroCardFrameSpriteAsync(ElementEnum element, SpriteAction callback, engine::Object* owner);
    static void GetHeroRealmSpriteAsync(RealmEnum realm, SpriteAction callback, engine::Object* owner);
    // HeroRealmPath + "SmallRealm" + realm name.
    static void GetSmallHeroRealmSpriteAsync(RealmEnum realm, SpriteAction callback, engine::Object* owner);

private:
    using Prefix = std::string HeroResourceConfig::*;

    // The scene's configuration, or null with an error line.
    static HeroResourceConfig* Config();
    // The configured prefix joined to the part; empty without a configuration.
    static std::string Address(Prefix prefix, const std::string& part);
    static std::string ElementAddress(Prefix prefix, ElementEnum element);
    // Loads the address for the owner unless it is empty (no configuration).
    static void Load(const std::string& address, SpriteAction callback, engine::Object* owner);
};
