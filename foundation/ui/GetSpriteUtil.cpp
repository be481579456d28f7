/*
 * Builds sprite addresses and hands them to the asset manager, with the delegator as the owner
 * each load is tied to. The resource-type call builds a path, the root-and-key call joins two
 * strings, and both end in the first GetSpriteAsync, where the load is issued.
 */
#include "foundation/ui/GetSpriteUtil.h"

#include "startup/assets/AssetBundleManager.h"

void GetSpriteUtil::GetSpriteAsync(const std::string& path, SpriteAction action, engine::Object* delegator) {
    // The load may end later than this call, so the callback keeps a Ref and looks the owner up
    // again then, instead of holding the raw pointer.
    engine::Ref<engine::Object> owner(delegator);
    AssetBundleManager::LoadAsync<engine::Sprite>(
        path,
        AssetBundleManager::LoadComplete<engine::Sprite>(
            [action = std::move(action), owner](const std::string& address, const engine::Sprite*) {
                if (action) action(engine::AssetRef{address}, owner.Get());
            }),
        delegator, AssetBundleManager::UnloadEnum::WithDelegator);
}

void GetSpriteUtil::GetSpriteAsync(const std::string& root, const std::string* key, SpriteAction action,
                                   engine::Object* delegator) {
    GetSpriteAsync(key ? root + *key : root, std::move(action), delegator);
}

std::string GetSpriteUtil::GetResourcePathByResourceType(PlayerResourceEnum resourceEnum) {
    // Swapped before the path is built, so both values give the root followed by the name of
    // MaxWorldEnergy.
    if (resourceEnum == PlayerResourceEnum::WorldEnergy) resourceEnum = PlayerResourceEnum::MaxWorldEnergy;
    return UiResourcesRoot + base::EnumToString(resourceEnum);
}

void GetSpriteUtil::GetResourceIconByResourceTypeAsync(PlayerResourceEnum resourceEnum, SpriteAction action,
                                                       engine::Object* delegator) {
    GetSpriteAsync(GetResourcePathByResourceType(resourceEnum), std::move(action), delegator);
}
