#pragma once
// Sprites by address for a UI component: every load is bound to its owner and released with it, so callers
// never release sprites themselves. The callback gets the sprite as an image holds it (its address).

#include <functional>
#include <string>

#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Object.h"
#include "platform/engine/SerializedTypes.h"

class GetSpriteUtil {
public:
    using SpriteAction = std::function<void(const engine::AssetRef& sprite, engine::Object* delegator)>;

    static constexpr const char* UiResourcesRoot = "Common/Sprites/CommonIconAttr/Attr";

    static void GetSpriteAsync(const std::string& path, SpriteAction action, engine::Object* delegator);
    // Root followed by the key (root alone for no key).
    static void GetSpriteAsync(const std::string& root, const std::string* key, SpriteAction action,
                               engine::Object* delegator);
    // The icon of a player resource by its name; world energy shares the icon of its maximum.
    static void GetResourceIconByResourceTypeAsync(PlayerResourceEnum resourceEnum, SpriteAction action,
                                                   engine::Object* delegator);
    static std::string GetResourcePathByResourceType(PlayerResourceEnum resourceEnum);
};
