#pragma once
// The loading step that makes the asset catalogue ready before anything loads by address: on the first start
// of a client version it seeds the catalogue cache with the packed catalogue, brings the catalogue up to date,
// loads the address remapping table and the fetch lists, on Android copies the packed bundles into the data
// folder, and downloads fetch list A with sizes, progress and tips for the loading screen. Its download
// routine serves the base-assets step too, and it runs the race that picks the content address every later
// bundle download uses.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/AssetCatalogue.h"
#include "startup/loading/LoadingItemBase.h"

class AssetCatalogueInitLoadingItem : public LoadingItemBase {
public:
    static constexpr const char* CatalogNameHashInfoResource = "CatalogNameHashInfo";
    static constexpr const char* SteamingBundleNamesResource = "SteamingBundleNames";
    static constexpr const char* SpeedFile = "SpeedFile.txt";
    static constexpr const char* BundleFolder = "Bundles";

    // Template data; none has a built-in default.
    float InitRate = 0;
    float InitRateSpeed = 0;
    float DownloadDependenciesRate = 0;
    float ExtractRateSpeed = 0;
    float UpdateCatalogRateSpeed = 0;
    float MaxUpdateCatalogProgress = 0;
    bool LogGetDownloadSizeInfo = false;
    std::vector<std::string> UpdateCatalogTipList;
    std::vector<std::string> DownloadDependenciesTipList;
    std::vector<std::string> ExtractAssetsTipList;

    // (downloaded bytes, total bytes)
    static inline Event<int64_t, int64_t> DownloadSizeInfoChangeEvent;
    static inline Event<float> UpdateCatalogProgressChangeEvent;
    // (show, tips)
    static inline Event<bool, const std::vector<std::string>&> SubProgressAndTipEvent;
    // (files done, files in all)
    static inline Event<int32_t, int32_t> ExtractAssetsProgressChangeEvent;
    // (chosen address, seconds since the race began)
    static inline Event<const std::string&, float> CdnAddressSelectedEvent;

    // Whether the step has finished; the soft reload clears it. (The step's own completion flag of the base
    // is LoadingItemBase::Complete.)
    static inline bool Complete = false;

    AssetCatalogueInitLoadingItem() { KeyWordAvailableWithBeginCompleteEvent = true; }

    // "FirstOpen" followed by the application's version.
    static std::string NewVersionFirstOpenKey();
    // True while the first-open key of this version is absent; false stores 1 under it, true deletes it.
    static bool IsNewVersionFirstOpen();
    static void SetIsNewVersionFirstOpen(bool value);

    // Downloads the dependencies of the addresses: sizes to getTotalDownloadSizeAction, downloaded bytes to
    // progressChangedAction, the tips while bytes are fetched; starts the content-address race on delegator
    // unless it has chosen (and waits for it when the sizes are logged).
    static IteratorRoutine DownloadDependenciesAsync(std::vector<std::string> assetsList, std::vector<std::string> tips,
                                                     std::function<void(int64_t)> getTotalDownloadSizeAction,
                                                     std::function<void(float)> progressChangedAction,
                                                     engine::Component* delegator, bool logGetDownloadSize);
    // GETs "<address>/SpeedFile.txt" for every content address at once; the first to succeed (the lowest
    // index within a frame) becomes the chosen address. With no address, or when every request fails, the
    // index stays 0.
    static IteratorRoutine GetBestContentAddressRoutine();
    static bool ContentAddressChosen() { return _raceChosen; }

    static void ResetStaticFields();
    static void Register();

protected:
    IteratorRoutine ActualLoadingRoutine() override;
    void OnUpdate() override;

private:
    IteratorRoutine InitRoutine();
    void ConfirmCatalogAndHashFiles();
    IteratorRoutine ConfirmCatalogIsLatest();
    IteratorRoutine CopyBundleFromStreamingAssetToPersistent();
    static IteratorRoutine LogDownloadSizeRoutine(std::string address);
    static IteratorRoutine UpdateProgressRoutine(engine::CatalogueOperation download, int64_t total,
                                                 std::function<void(float)> progressChangedAction);
    static void StartOn(engine::Component* delegator, IteratorRoutine routine);

    bool _duringInit = false;
    bool _duringExtract = false;
    bool _duringUpdateCatalog = false;
    float _updateCatalogProgress = 0;
    engine::CatalogueOperation _updateCatalogHandle;

    static inline bool _raceChosen = false;
};
