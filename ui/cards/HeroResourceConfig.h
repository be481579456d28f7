#pragma once
// Where the realm art of hero cards lies in the asset catalogue: a scene singleton whose address prefixes are
// scene data. A full address is a prefix joined, with no separator, to a fixed part and the realm's member
// name (a value outside the enumeration by its number). Loads are bound to the caller's owner and released
// with it.

#include <functional>
#include <string>

#include "foundation/SceneSingleton.h"
#include "platform/engine/Object.h"
#include "platform/engine/SerializedTypes.h"

enum class RealmEnum : int32_t;

class HeroResourceConfig : public SceneSingleton<HeroResourceConfig> {
public:
    using SpriteAction = std::function<void(const engine::AssetRef& sprite)>;

    // Scene data: the prefix of the realm icons.
    std::string HeroRealmPath;

    // Loads HeroRealmPath + "SmallRealm" + realm name for `owner`; a null callback still loads. Without a
    // configuration in the scene nothing loads (an error line).
    static void GetSmallHeroRealmSpriteAsync(RealmEnum realm, SpriteAction callback, engine::Object* owner);
};
