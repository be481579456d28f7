/*
 * Turns an element or realm into a sprite address and starts the load of that sprite. A path
 * getter picks one prefix field through a member pointer, and Address reads that field from the
 * scene's configuration and appends the name. An async loader builds the address the same way and
 * hands it to Load with the caller's callback and owner. The configuration is looked up again for
 * each address and no state is kept between calls, so the calls need no order among themselves.
 */
#include "ui/cards/HeroResourceConfig.h"

#include <utility>

#include "base/EnumNames.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Log.h"
#include "startup/loading/I18NLoadingItem.h"

// Callers must test the result for null. The error is written on each failed lookup, so a card
// that asks for five addresses without a configuration logs five lines.
HeroResourceConfig* HeroResourceConfig::Config() {
    HeroResourceConfig* config = Instance();
    if (!config) engine::Log::Error("HeroResourceConfig: no card art configuration in the scene");
    return config;
}

// The member pointer lets one function serve each prefix field, so a new kind of art needs only a
// field and a one-line getter.
std::string HeroResourceConfig::Address(Prefix prefix, const std::string& part) {
    const HeroResourceConfig* config = Config();
    // The member access binds before the plus, so the field is read first and the part appended to
    // a copy; the configured text stays unchanged. With a prefix "A/Frame" and the part "None" the
    // result is "A/FrameNone", so a slash between folder and name has to be in the prefix itself.
    return config ? config->*prefix + part : std::string();
}

// ElementEnum::None is not filtered out: it gives an address ending in "None", which a loader then
// requests like any other.
std::string HeroResourceConfig::ElementAddress(Prefix prefix, ElementEnum element) {
    return Address(prefix, base::EnumToString(element));
}

void HeroResourceConfig::Load(const std::string& address, SpriteAction callback, engine::Object* owner) {
    // The callback does not run in this case, so a caller must not wait for it to finish its own
    // setup. An unset prefix is not caught here, because the joined element name already makes the
    // address non-empty.
    if (address.empty()) return;
    GetSpriteUtil::GetSpriteAsync(
        address,
        [callback = std::move(callback)](const engine::AssetRef& sprite, engine::Object*) {
            // Calling an empty std::function throws std::bad_function_call, hence the test before
            // the call.
            if (callback) callback(sprite);
        },
        owner);
}

std::string HeroResourceConfig::GetHeroCardAvatarBgSpritePath(ElementEnum element) {
    return ElementAddress(&HeroResourceConfig::HeroCardAvatarBgPath, element);
}
std::string HeroResourceConfig::GetHeroCardAvatarBgSpritePathV2(ElementEnum element) {
    return ElementAddress(&HeroResourceConfig::HeroCardAvatarBgPathV2, element);
}
std::string HeroResourceConfig::GetHeroCardFrameSpritePath(ElementEnum element) {
    return ElementAddress(&HeroResourceConfig::HeroCardFramePath, element);
}
std::string HeroResourceConfig::GetHeroCardFrameSpritePathV2(ElementEnum element) {
    return ElementAddress(&HeroResourceConfig::HeroCardFramePathV2, element);
}
std::string HeroResourceConfig::GetHeroCardBottomBgSpritePath(ElementEnum element) {
    return ElementAddress(&HeroResourceConfig::HeroCardBottomBgPath, element);
}
std::string HeroResourceConfig::GetTroopCardFrameSpritePath(ElementEnum element) {
    return ElementAddress(&HeroResourceConfig::TroopCardFramePath, element);
}
std::string HeroResourceConfig::GetTroopCardFrameSpritePathV2(ElementEnum element) {
    return ElementAddress(&HeroResourceConfig::TroopCardFramePathV2, element);
}
// The portrait background comes from the avatar prefix, TroopCardAvatarBgPath; the getter and the
// field use different words for the same art.
std::string HeroResourceConfig::GetTroopPortraitBgSpritePath(ElementEnum element) {
    return ElementAddress(&HeroResourceConfig::TroopCardAvatarBgPath, element);
}
std::string HeroResourceConfig::GetTroopBottomBgSpritePath(ElementEnum element) {
    return ElementAddress(&HeroResourceConfig::TroopCardBottomBgPath, element);
}
// Reads TroopCardSmallBgPath, so GetTroopCardSmallBgSpriteAsync loads exactly the address given
// here.
std::string HeroResourceConfig::GetTroopSmallPortraitSpritePath(ElementEnum element) {
    return ElementAddress(&HeroResourceConfig::TroopCardSmallBgPath, element);
}
std::string HeroResourceConfig::GetArenaHeroCardFrameSpritePath(ElementEnum element) {
    return ElementAddress(&HeroResourceConfig::ArenaHeroCardFramePath, element);
}
std::string HeroResourceConfig::GetCommonElementIconSpritePath(ElementEnum element) {
    return ElementAddress(&HeroResourceConfig::ElementIconPath, element);
}
// The word "Realm" is added in front of the member name, so RealmEnum::RealmNone yields the prefix
// followed by "RealmRealmNone".
std::string HeroResourceConfig::GetHeroRealmSpritePath(RealmEnum realm) {
    return Address(&HeroResourceConfig::HeroRealmPath, "Realm" + base::EnumToString(realm));
}

// The empty part returns the prefix as it stands. The field differs from this method only in its
// lower-case first letter, so the member pointer must keep that spelling to name the string and
// not the function.
std::string HeroResourceConfig::HeroCardNewImgPath() { return Address(&HeroResourceConfig::heroCardNewImgPath, {}); }
std::string HeroResourceConfig::HeroCardRealmImgPath() {
    return Address(&HeroResourceConfig::heroCardRealmImgPath, {});
}
std::string HeroResourceConfig::HeroCardQualityImgPath() {
    return Address(&HeroResourceConfig::heroCardQualityImgPath, {});
}

// Needs no configuration in the scene, and asks for the language on each call, so a changed
// language shows in the next label address built.
std::string HeroResourceConfig::LanguageSuffix() { return I18NLoadingItem::IsChineseLanguage() ? "Cn" : "En"; }

// The pattern of the loaders below: the path getter supplies the address, so a sprite loaded here
// and one loaded by a caller from the getter's address are the same, and the callback is moved
// along instead of copied.
void HeroResourceConfig::GetHeroCardAvatarBgSpriteAsync(ElementEnum element, SpriteAction callback,
                                                        engine::Object* owner) {
    Load(GetHeroCardAvatarBgSpritePath(element), std::move(callback), owner);
}
void HeroResourceConfig::GetHeroCardAvatarBgSpriteAsyncV2(ElementEnum element, SpriteAction callback,
                                                          engine::Object* owner) {
    Load(GetHeroCardAvatarBgSpritePathV2(element), std::move(callback), owner);
}
void HeroResourceConfig::GetHeroCardFrameSpriteAsync(ElementEnum element, SpriteAction callback,
                                                     engine::Object* owner) {
    Load(GetHeroCardFrameSpritePath(element), std::move(callback), owner);
}
void HeroResourceConfig::GetHeroCardFrameSpriteAsyncV2(ElementEnum element, SpriteAction callback,
                                                       engine::Object* owner) {
    Load(GetHeroCardFrameSpritePathV2(element), std::move(callback), owner);
}
void HeroResourceConfig::GetHeroCardBottomBgSpriteAsync(ElementEnum element, SpriteAction callback,
                                                        engine::Object* owner) {
    Load(GetHeroCardBottomBgSpritePath(element), std::move(callback), owner);
}
void HeroResourceConfig::GetTroopCardAvatarBgSpriteAsync(ElementEnum element, SpriteAction callback,
                                                         engine::Object* owner) {
    Load(GetTroopPortraitBgSpritePath(element), std::move(callback), owner);
}
void HeroResourceConfig::GetTroopCardFrameSpriteAsync(ElementEnum element, SpriteAction callback,
                                                      engine::Object* owner) {
    Load(GetTroopCardFrameSpritePath(element), std::move(callback), owner);
}
void HeroResourceConfig::GetTroopCardFrameSpriteAsyncV2(ElementEnum element, SpriteAction callback,
                                                        engine::Object* owner) {
    Load(GetTroopCardFrameSpritePathV2(element), std::move(callback), owner);
}
// This prefix has no public path getter, so the address is built in place.
void HeroResourceConfig::GetTroopCardBgSpriteAsync(ElementEnum element, SpriteAction callback, engine::Object* owner) {
    Load(ElementAddress(&HeroResourceConfig::TroopCardBgPath, element), std::move(callback), owner);
}
void HeroResourceConfig::GetTroopBottomBgSpriteAsync(ElementEnum element, SpriteAction callback,
                                                     engine::Object* owner) {
    Load(GetTroopBottomBgSpritePath(element), std::move(callback), owner);
}
void HeroResourceConfig::GetTroopCardSmallBgSpriteAsync(ElementEnum element, SpriteAction callback,
                                                        engine::Object* owner) {
    Load(GetTroopSmallPortraitSpritePath(element), std::move(callback), owner);
}
void HeroResourceConfig::GetArenaHeroCardFrameSpriteAsync(ElementEnum element, SpriteAction callback,
                                                          engine::Object* owner) {
    Load(GetArenaHeroCardFrameSpritePath(element), std::move(callback), owner);
}
void HeroResourceConfig::GetHeroRealmSpriteAsync(RealmEnum realm, SpriteAction callback, engine::Object* owner) {
    Load(GetHeroRealmSpritePath(realm), std::move(callback), owner);
}
// Shares HeroRealmPath with the large icons and differs only in the word put before the realm
// name, so both sizes must lie under the same prefix.
void HeroResourceConfig::GetSmallHeroRealmSpriteAsync(RealmEnum realm, SpriteAction callback, engine::Object* owner) {
    Load(Address(&HeroResourceConfig::HeroRealmPath, "SmallRealm" + base::EnumToString(realm)), std::move(callback),
         owner);
}
