#pragma once
// The one entry through which the client loads assets by address from the engine's catalogue. Every load
// carries an unload rule that says who gives its reference back: the caller (NotAuto), an owner object whose
// destruction releases it at the next sweep (WithDelegator), or nobody because the reference goes right after
// the callback (WhenComplete). Kept loads are cached by address, so a second request is answered inside the
// call; addresses can be remapped by a table from the catalogue; sprites listed in the sprite table are served
// from their atlas. Main thread only; results arrive on the main thread through the callbacks.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Object.h"
#include "startup/assets/AssetKinds.h"

class AssetBundleManager {
public:
    enum class UnloadEnum : int32_t { NotAuto = 0, WithDelegator = 1, WhenComplete = 2 };

    using Handle = engine::AssetHandle;
    template <typename T>
    using AssetPtr = typename AssetKindOf<T>::Pointer;
    template <typename T>
    using LoadComplete = std::function<void(const std::string& address, AssetPtr<T> asset)>;
    template <typename T>
    using LoadCompleteWithHandle =
        std::function<void(const std::string& address, AssetPtr<T> asset, const Handle& handle)>;
    // Binds the load's reference to an object's lifetime.
    using AddDelegatorAction = std::function<void(engine::Object* delegator)>;
    template <typename T>
    using LoadCompleteOwnerLater =
        std::function<void(const std::string& address, AssetPtr<T> asset, const AddDelegatorAction& addDelegator)>;
    using Predicate = std::function<bool()>;

    static constexpr const char* kAddressMappingAsset = "AddressMapping/AddressMappingDictionary";
    static constexpr const char* kSpriteAtlasAsset = "Other/Sprite2AtlasAddress";

    // The simple form.
    template <typename T>
    static void LoadAsync(const std::string& assetName, LoadComplete<T> loadCompleteAction,
                          engine::Object* loadDelegator, UnloadEnum unloadEnum = UnloadEnum::WithDelegator) {
        LoadAsync<T>(assetName,
                     LoadCompleteWithHandle<T>([action = std::move(loadCompleteAction)](
                                                   const std::string& address, AssetPtr<T> asset, const Handle&) {
                         if (action) action(address, asset);
                     }),
                     loadDelegator, unloadEnum);
    }

    // The form with handle, for callers that keep the handle (and release it themselves under NotAuto).
    template <typename T>
    static void LoadAsync(const std::string& assetName, LoadCompleteWithHandle<T> loadCompleteAction,
                          engine::Object* loadDelegator, UnloadEnum unloadEnum = UnloadEnum::WithDelegator) {
        LoadAsyncInternalIntelligent(
            MakeRequest<T>(assetName, std::move(loadCompleteAction), loadDelegator, unloadEnum, nullptr));
    }

    // The owner-later form: NotAuto, no owner; the callback gets an action that binds the reference to an
    // object (a node instantiated from the loaded template, say). The predicate may suppress the callback.
    template <typename T>
    static void LoadAsync(const std::string& assetName, LoadCompleteOwnerLater<T> loadCompleteAction,
                          Predicate callLoadCompleteAction = nullptr) {
        auto forward = [action = std::move(loadCompleteAction)](const std::string& address, AssetPtr<T> asset,
                                                                const Handle& handle) {
            if (!action) return;
            action(address, asset, [handle](engine::Object* delegator) { SetDelegator(delegator, handle); });
        };
        LoadAsyncInternalIntelligent(MakeRequest<T>(assetName, LoadCompleteWithHandle<T>(std::move(forward)), nullptr,
                                                    UnloadEnum::NotAuto, std::move(callLoadCompleteAction)));
    }

    // Drops the cache entry the handle owns, then gives its reference back when it is still valid.
    static void Unload(const Handle& handle);
    // Releases the references of owners that have been destroyed; living owners keep theirs.
    static void UnloadNotUsedBundles();
    // Releases every owner-bound reference (owners alive or not) and empties the owner map and the cache.
    static void ResetLoadDelegatorDictionary();
    static void ResetStaticFields();

    // Loads the remapping table; completeAction (may be empty) runs once it is in place.
    static void InitAddressMappingDictionaryAsync(std::function<void()> completeAction);

    // Binds a reference to an owner; an empty owner is an error.
    static void SetDelegator(engine::Object* delegator, const Handle& handle);

    // Observers for diagnostics and tests.
    static bool IsCached(const std::string& address);
    static size_t DelegatorCount();
    static size_t DelegatedHandleCount();

    // A load as the internals see it: the asset is read from `asset` (the cached handle, or the new one),
    // `handle` is the reference this request took.
    using RawCallback = std::function<void(const std::string& address, const Handle& asset, const Handle& handle)>;
    struct Request {
        std::string address;
        engine::AssetKind kind = engine::AssetKind::Bytes;
        std::string typeName;
        RawCallback callback;
        UnloadEnum unloadEnum = UnloadEnum::WithDelegator;
        engine::Ref<engine::Object> delegator;
        Predicate predicate;
    };

private:
    template <typename T>
    static Request MakeRequest(const std::string& assetName, LoadCompleteWithHandle<T> callback,
                               engine::Object* delegator, UnloadEnum unloadEnum, Predicate predicate) {
        Request r;
        r.address = assetName;
        r.kind = AssetKindOf<T>::kind;
        r.typeName = AssetKindOf<T>::TypeName();
        if (callback)
            r.callback = [callback = std::move(callback)](const std::string& address, const Handle& asset,
                                                          const Handle& handle) {
                callback(address, AssetKindOf<T>::From(asset), handle);
            };
        r.unloadEnum = unloadEnum;
        r.delegator = delegator;
        r.predicate = std::move(predicate);
        return r;
    }

    static void LoadAsyncInternalIntelligent(Request request);
    static void LoadSpriteAsyncInternalRaw(Request request);
    static void LoadAssetAsyncInternalRaw(Request request);
    static void TryAddAssetToCache(const std::string& address, const Handle& handle);
};
