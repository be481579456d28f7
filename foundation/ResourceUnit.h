#pragma once
// A handle on one asset of the catalogue, loaded by address through the asset-bundle manager and released by
// its rule: NotAuto handles are released by Unload, WithDelegator ones when their delegator is gone (at the
// manager's sweep), WhenComplete ones right after the load's callback. Moves from not loaded to loaded once.
// A completion that arrives after the handle itself is gone is ignored; under NotAuto its reference is
// released then, since no one is left to release it.

#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "startup/assets/AssetBundleManager.h"

template <typename T>
class ResourceUnit {
public:
    typename AssetBundleManager::AssetPtr<T> Resource = nullptr;
    bool Loaded = false;
    // Set by the first Load: the load is under way or done.
    bool Requested = false;
    std::string ResourcePath;
    engine::Ref<engine::Object> Delegator;
    AssetBundleManager::UnloadEnum UnloadEnum = AssetBundleManager::UnloadEnum::WithDelegator;
    AssetBundleManager::Handle Handler;

    ResourceUnit(std::string path, engine::Object* delegator, AssetBundleManager::UnloadEnum unloadEnum)
        : ResourcePath(std::move(path)), Delegator(delegator), UnloadEnum(unloadEnum) {}
    ~ResourceUnit() { *alive_ = false; }
    ResourceUnit(const ResourceUnit&) = delete;
    ResourceUnit& operator=(const ResourceUnit&) = delete;

    void Load() {
        Requested = true;
        std::shared_ptr<bool> alive = alive_;
        AssetBundleManager::LoadAsync<T>(
            ResourcePath,
            typename AssetBundleManager::template LoadCompleteWithHandle<T>(
                [this, alive, rule = UnloadEnum](const std::string&, typename AssetBundleManager::AssetPtr<T> asset,
                                                 const AssetBundleManager::Handle& handle) {
                    if (!*alive) {
                        // Nobody is left to give a NotAuto reference back.
                        if (rule == AssetBundleManager::UnloadEnum::NotAuto) AssetBundleManager::Unload(handle);
                        return;
                    }
                    Resource = asset;
                    Loaded = true;
                    Handler = handle;
                }),
            Delegator.Get(), UnloadEnum);
    }

    // Releases the asset under NotAuto; the other rules release it themselves.
    void Unload() {
        if (UnloadEnum == AssetBundleManager::UnloadEnum::NotAuto) AssetBundleManager::Unload(Handler);
    }

    // True when `dict` is null or every handle among its values is loaded. Values are handles or pointers
    // (raw or smart) to handles; a null pointer is a handle that is not loaded.
    template <typename Map>
    static bool DictionaryLoaded(const Map* dict) {
        if (!dict) return true;
        for (const auto& [key, value] : *dict)
            if (!IsLoaded(value)) return false;
        return true;
    }

private:
    static bool IsLoaded(const ResourceUnit& unit) { return unit.Loaded; }
    template <typename P>
    static bool IsLoaded(const P& pointer) {
        return pointer != nullptr && pointer->Loaded;
    }

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
