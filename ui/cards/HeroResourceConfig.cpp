#include "ui/cards/HeroResourceConfig.h"

#include <utility>

#include "base/EnumNames.h"
#include "foundation/ui/GetSpriteUtil.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Log.h"

void HeroResourceConfig::GetSmallHeroRealmSpriteAsync(RealmEnum realm, SpriteAction callback, engine::Object* owner) {
    HeroResourceConfig* config = Instance();
    if (!config) {
        engine::Log::Error("HeroResourceConfig: no card art configuration in the scene");
        return;
    }
    GetSpriteUtil::GetSpriteAsync(
        config->HeroRealmPath + "SmallRealm" + base::EnumToString(realm),
        [callback = std::move(callback)](const engine::AssetRef& sprite, engine::Object*) {
            if (callback) callback(sprite);
        },
        owner);
}
