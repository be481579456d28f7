#pragma once
// The one entry through which the client loads assets by address from the engine's catalogue. Every load
// carries an unload rule that says who gives its reference back: the caller (NotAuto), an owner object whose
// destruction releases it at the next sweep (WithDelegator), or nobody because the reference goes right after
// the callback (WhenComplete). Kept loads are cached by address, so a second request is answered inside the
// call; addresses can be remapped by a table from the catalogue; sprites listed in the sprite table are served
// from their atlas. It also holds the three fetch-phase lists that the loading steps download, and the
// location transform through which a local bundle file wins over a download and remote bundle and catalogue
// addresses are re-based onto the chosen content address. Main thread only; results arrive on the main
// thread through the callbacks.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Object.h"
#include "startup/assets/AddressGroupInfos.h"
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
    static constexpr const char* kAddressGroupFetchInfoAsset = "Other/AddressGroupFetchInfo";
    // Built-in resource: address to group name, read by the timing record.
    static constexpr const char* kAddressGroupInfosResource = "AddressGroupInfos";
    // In the data folder: bundle files that override remote ones, and the timing record.
    static constexpr const char* kLocalBundleFolder = "Bundles";
    static constexpr const char* kTimeInfoFile = "AddressGroupTimeInfo.txt";

    // Content base addresses without a trailing "/", set by the configuration step; the index is the one the
    // speed race chose.
    static inline std::vector<std::string> ContentAddressList;
    static inline int32_t ContentAddressIndex = 0;

    // Raised with the name the caller asked for when its load has failed (after the failure is logged); the
    // load's own callback is never called then. Subscribers hold their subscription; the reset leaves it.
    static inline Event<const std::string&> LoadFailedEvent;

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

    // Loads the fetch lists (rows of kind Unknown go nowhere, A and A1 to list A); completeAction (may be
    // empty) runs once they are in place. A row of another kind is an ArgumentOutOfRangeException: the lists
    // stay partly filled and completeAction is not called.
    static void InitAddressGroupFetchInfoListAsync(std::function<void()> completeAction);
    // The fetch lists; none until loaded.
    static const std::optional<std::vector<std::string>>& AddressGroupFetchInfoAList();
    static const std::optional<std::vector<std::string>>& AddressGroupFetchInfoBList();
    static const std::optional<std::vector<std::string>>& AddressGroupFetchInfoCList();

    // Installs SetCustomUrls as the catalogue's location transform (once the first scene has loaded).
    static void SetInternalTransform();
    // The identifier to fetch for a location: the file "Bundles/<primary key>" in the data folder when it
    // exists for a bundle; a remote bundle or catalogue identifier re-based onto the chosen content address;
    // otherwise the identifier unchanged.
    static std::string SetCustomUrls(const engine::ResourceLocation& location);

    // The development switch of the timing record (off; nothing in the client turns it on). While on, every
    // completed load appends its timing and writes the whole record to the data folder.
    static void SetWriteAddressGroupTimeInfo(bool write);
    static const std::vector<AddressGroupTimeInfo>& LoadAddressGroupTimeInfoList();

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
        std::string requested;  // the name the caller asked for, before any remapping
        engine::AssetKind kind = engine::AssetKind::Bytes;
        std::string typeName;
        RawCallback callback;
        UnloadEnum unloadEnum = UnloadEnum::WithDelegator;
        engine::Ref<engine::Object> delegator;
        Predicate predicate;
        float startTime = 0;  // real time at the start of the catalogue load
    };

private:
    template <typename T>
    static Request MakeRequest(const std::string& assetName, LoadCompleteWithHandle<T> callback,
                               engine::Object* delegator, UnloadEnum unloadEnum, Predicate predicate) {
        Request r;
        r.address = assetName;
        r.requested = assetName;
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
