/*
 * Runs the start-up step that prepares the asset catalogue and then downloads the content bundles.
 * ActualLoadingRoutine sets the order: initialise and update the catalogue, copy packed bundles on
 * the first Android start of a version, then download the dependencies. Its routines wait by
 * yielding once per poll, while OnUpdate moves the progress values for phases that have no
 * measured progress, steered by flags that the routines set and clear. Some work runs beside the
 * main routine through StartOn, so values that it shares are held in shared pointers or passed by
 * value. Events carry sizes, tips and progress to listeners, and ResetStaticFields drops those
 * listeners.
 */
#include "startup/loading/AssetCatalogueInitLoadingItem.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "base/CompositeFormat.h"
#include "base/Exceptions.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Web.h"
#include "startup/assets/AddressGroupInfos.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/CurrentEngine.h"

namespace {

// A name that stays inside the folder it is joined to.
bool IsPlainFileName(const std::string& name) {
    // The two dot names need their own test because they contain no separator: "../x" is already
    // refused for its slash, but ".." would pass without it. Dots elsewhere are fine, so "a..b" is
    // accepted.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

// The version is part of the key, so each version gets its own marker: version 1.4.0 gives
// "FirstOpen1.4.0", and a later version finds no key of its own.
std::string AssetCatalogueInitLoadingItem::NewVersionFirstOpenKey() {
    return "FirstOpen" + CurrentEngine().GetApplication().Version();
}

// Absence of the key means first open. The stored number is never read, only whether the key
// exists.
bool AssetCatalogueInitLoadingItem::IsNewVersionFirstOpen() {
    return !CurrentEngine().GetSettings().HasKey(NewVersionFirstOpenKey());
}

// The sense is inverted against the storage: true deletes the key and false writes it. Nothing is
// written or saved when the state already matches.
void AssetCatalogueInitLoadingItem::SetIsNewVersionFirstOpen(bool value) {
    if (value == IsNewVersionFirstOpen()) return;
    engine::Settings& settings = CurrentEngine().GetSettings();
    if (value)
        settings.DeleteKey(NewVersionFirstOpenKey());
    else
        settings.SetInt(NewVersionFirstOpenKey(), 1);
    settings.Save();
}

// Starts a routine that the caller does not wait for. A standard exception thrown inside it
// therefore ends up in the log instead of reaching the caller, while a null delegator throws here
// at once.
void AssetCatalogueInitLoadingItem::StartOn(engine::Component* delegator, IteratorRoutine routine) {
    if (!delegator) throw ArgumentException("A component must run the routine.", "delegator");
    RoutineUtils::StartThrowingRoutine(delegator, std::move(routine), [](std::exception_ptr error) {
        // The callback also receives a null error, which must not be rethrown.
        if (!error) return;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Asset catalogue routine failed: ") + e.what());
        }
    });
}

IteratorRoutine AssetCatalogueInitLoadingItem::ActualLoadingRoutine() {
    co_yield InitRoutine();
    if (CurrentEngine().GetApplication().Platform() == engine::RuntimePlatform::Android && IsNewVersionFirstOpen())
        co_yield CopyBundleFromStreamingAssetToPersistent();

    // The total is shared because the progress receiver is handed to a separately started routine,
    // which may still call it after this coroutine has moved on.
    auto total = std::make_shared<int64_t>(0);
    // The receiver may run after this component is gone, so it goes through this reference and
    // returns when Get gives null.
    const engine::Ref<AssetCatalogueInitLoadingItem> self(this);
    std::function<void(int64_t)> sizeReceiver = [total](int64_t size) { *total = size; };
    std::function<void(float)> progressReceiver = [self, total](float downloaded) {
        AssetCatalogueInitLoadingItem* step = self.Get();
        if (!step) return;
        // A total of zero means nothing to download and counts as finished, which also avoids a
        // division by zero. For example, with 50 of 200 bytes the fraction is 0.25; with InitRate
        // 0.2 and DownloadDependenciesRate 0.8 the progress becomes 0.2 + 0.25 * 0.8 = 0.4.
        const float fraction = *total != 0 ? downloaded / static_cast<float>(*total) : 1.0f;
        if (*total != 0) DownloadSizeInfoChangeEvent.Invoke(static_cast<int64_t>(downloaded), *total);
        step->SetProgress(step->InitRate + fraction * step->DownloadDependenciesRate);
    };
    // Made before the yield: temporaries inside a yield expression do not live through the wait.
    IteratorRoutine download =
        DownloadDependenciesAsync(AssetBundleManager::AddressGroupFetchInfoAList().value_or(std::vector<std::string>{}),
                                  DownloadDependenciesTipList, std::move(sizeReceiver), std::move(progressReceiver),
                                  this, LogGetDownloadSizeInfo);
    co_yield std::move(download);

    // Closes the size display with both numbers equal. If the address list was empty, the size
    // receiver never ran and this sends 0 and 0.
    DownloadSizeInfoChangeEvent.Invoke(*total, *total);
    Complete = true;
    // Written only now, so an interrupted first start seeds and copies again.
    SetIsNewVersionFirstOpen(false);
}

IteratorRoutine AssetCatalogueInitLoadingItem::InitRoutine() {
    _duringInit = true;
    // Cleared so that each run of the step chooses a content address again.
    _raceChosen = false;
    // Seeding has to come before ConfirmCatalogIsLatest, which starts the catalogue's
    // initialisation. It is left out in the editor and on later starts of the same version.
    if (IsNewVersionFirstOpen() && !CurrentEngine().GetApplication().IsEditor()) ConfirmCatalogAndHashFiles();
    co_yield ConfirmCatalogIsLatest();

    // The callback owns a share of the flag, so it can still write to it safely if this coroutine
    // has been destroyed in the meantime.
    auto mapped = std::make_shared<bool>(false);
    AssetBundleManager::InitAddressMappingDictionaryAsync([mapped] { *mapped = true; });
    while (!*mapped) co_yield nullptr;
    // No callback is passed here; completion is seen by polling until the list holds a value. An
    // empty list also counts as a value and ends the wait.
    AssetBundleManager::InitAddressGroupFetchInfoListAsync(nullptr);
    while (!AssetBundleManager::AddressGroupFetchInfoAList()) co_yield nullptr;
    _duringInit = false;
}

void AssetCatalogueInitLoadingItem::ConfirmCatalogAndHashFiles() {
    engine::Engine& engine = CurrentEngine();
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the same FormatException as a wrong shape.
    const nlohmann::json info =
        nlohmann::json::parse(engine.Assets().LoadResourceText(CatalogNameHashInfoResource), nullptr, false);
    // The contains tests must stay ahead of the lookups: operator[] on a const json object
    // requires the key to exist.
    if (!info.is_object() || !info.contains("Name") || !info["Name"].is_string() || !info.contains("Hash") ||
        !info["Hash"].is_string())
        throw FormatException(std::string(CatalogNameHashInfoResource) + ": expected {\"Name\": text, \"Hash\": text}");
    const CatalogNameHashInfo names{info["Name"].get<std::string>(), info["Hash"].get<std::string>()};
    // The name becomes part of a path below, so it may not lead out of the cache folder.
    if (!IsPlainFileName(names.Name))
        throw FormatException(std::string(CatalogNameHashInfoResource) + ": the name is not a file name");
    // A missing or empty packed catalogue is not fatal: the step warns and goes on without
    // seeding. A malformed info resource, by contrast, throws.
    const std::optional<engine::BundleFile> packed = engine.Assets().OpenPackedCatalogueBundle();
    if (!packed || packed->textAssets.empty()) {
        engine::Log::Warning("No packed catalogue to seed the catalogue cache with.");
        return;
    }
    const auto folder = engine.GetFiles().DataPath() / engine::AssetCatalogue::CatalogueCacheFolder;
    engine::Files::CreateFolder(folder);
    // The hash is written only after the catalogue itself succeeded, so this call never leaves a
    // new hash beside a catalogue it failed to write. The name "main" would give main.json and
    // main.hash. A failed write is logged and start-up continues.
    if (!engine::Files::WriteAtomic(folder / (names.Name + ".json"), packed->textAssets.front().second) ||
        !engine::Files::WriteAtomic(folder / (names.Name + ".hash"), names.Hash))
        engine::Log::Error("The catalogue cache cannot be written in " + folder.string() + ".");
}

IteratorRoutine AssetCatalogueInitLoadingItem::ConfirmCatalogIsLatest() {
    engine::AssetCatalogue& catalogue = CurrentEngine().Assets();
    engine::CatalogueOperation init = catalogue.InitializeAsync();
    while (!init.IsDone()) co_yield nullptr;
    engine::CatalogueOperation check = catalogue.CheckForCatalogueUpdates();
    while (!check.IsDone()) co_yield nullptr;
    // Taken as a separate vector, so the names stay usable whatever happens to the check handle,
    // which is released at the end.
    const std::vector<std::string> catalogues = check.Catalogues();
    if (!catalogues.empty()) {
        _duringUpdateCatalog = true;
        SubProgressAndTipEvent.Invoke(true, UpdateCatalogTipList);
        _updateCatalogHandle = catalogue.UpdateCatalogues(catalogues);
        while (!_updateCatalogHandle.IsDone()) co_yield nullptr;
        _updateCatalogHandle.Release();
        UpdateCatalogProgressChangeEvent.Invoke(1.0f);
        co_yield nullptr;
        SubProgressAndTipEvent.Invoke(false, UpdateCatalogTipList);
        _duringUpdateCatalog = false;
    }
    check.Release();
}

IteratorRoutine AssetCatalogueInitLoadingItem::CopyBundleFromStreamingAssetToPersistent() {
    engine::Engine& engine = CurrentEngine();
    const nlohmann::json names =
        nlohmann::json::parse(engine.Assets().LoadResourceText(SteamingBundleNamesResource), nullptr, false);
    // An empty array passes this test, and the loop then does nothing. Malformed text is not an
    // array and throws.
    if (!names.is_array() || !std::all_of(names.begin(), names.end(), [](const auto& n) { return n.is_string(); }))
        throw FormatException(std::string(SteamingBundleNamesResource) + ": expected a list of file names");
    const auto folder = engine.GetFiles().DataPath() / BundleFolder;
    engine::Files::CreateFolder(folder);
    const auto count = static_cast<int32_t>(names.size());
    _duringExtract = true;
    SubProgressAndTipEvent.Invoke(true, ExtractAssetsTipList);
    ExtractAssetsProgressChangeEvent.Invoke(0, count);
    std::shared_ptr<const engine::HttpOperation> request;
    for (int32_t i = 0; i < count; ++i) {
        const std::string name = names[static_cast<size_t>(i)].get<std::string>();
        // Refused names and failed reads still reach the progress event at the end of the loop
        // body, so the count always arrives at its total: three names report 0, 1, 2 and 3 of 3.
        if (IsPlainFileName(name)) {
            request = engine.GetWeb().Get(std::string(engine::Web::FileScheme) + BundleFolder + "/" + name);
            while (!request->IsDone()) co_yield nullptr;
            // This reference points into the request, which stays alive until the variable is
            // reassigned in a later pass.
            const engine::HttpResult& result = request->Result();
            // A packed bundle that cannot be read is skipped and counts as done.
            if (result.Succeeded()) {
                // Built from an iterator range, so zero bytes in the bundle are kept and do not
                // cut it short.
                const std::string bytes(result.body.begin(), result.body.end());
                if (!engine::Files::WriteAtomic(folder / name, bytes))
                    engine::Log::Error("The bundle " + name + " cannot be written.");
            } else {
                engine::Log::Warning("The packed bundle " + name + " cannot be read: " + result.error);
            }
        } else {
            engine::Log::Warning("The packed bundle name \"" + name + "\" is not a file name.");
        }
        ExtractAssetsProgressChangeEvent.Invoke(i + 1, count);
    }
    SubProgressAndTipEvent.Invoke(false, ExtractAssetsTipList);
    _duringExtract = false;
}

IteratorRoutine AssetCatalogueInitLoadingItem::DownloadDependenciesAsync(
    std::vector<std::string> assetsList, std::vector<std::string> tips,
    std::function<void(int64_t)> getTotalDownloadSizeAction, std::function<void(float)> progressChangedAction,
    engine::Component* delegator, bool logGetDownloadSize) {
    // Neither receiver is called for an empty list, and no address race is started. The caller
    // must cope with a total that was never set.
    if (assetsList.empty()) co_return;
    engine::AssetCatalogue& catalogue = CurrentEngine().Assets();
    // The logging switch does more than log: it empties the bundle cache before the size is
    // queried.
    if (logGetDownloadSize) catalogue.ClearBundleCache();
    engine::CatalogueOperation sizeQuery = catalogue.GetDownloadSize(assetsList);
    while (!sizeQuery.IsDone()) co_yield nullptr;
    const int64_t size = sizeQuery.TotalBytes();
    if (size != 0 && logGetDownloadSize) {
        // In this branch the race is awaited, so the address is settled before the per-address
        // size queries and the download begin.
        if (!_raceChosen) co_yield GetBestContentAddressRoutine();
        for (const std::string& address : assetsList) StartOn(delegator, LogDownloadSizeRoutine(address));
    } else if (!_raceChosen) {
        // Here the race runs beside the download and is not waited for.
        StartOn(delegator, GetBestContentAddressRoutine());
    }
    sizeQuery.Release();
    // Must run before UpdateProgressRoutine starts. That routine's reports are divided by this
    // total, and a total still at zero would show the download as complete.
    if (getTotalDownloadSizeAction) getTotalDownloadSizeAction(size);

    engine::CatalogueOperation download = catalogue.DownloadDependencies(assetsList, engine::MergeMode::Union, true);
    StartOn(delegator, UpdateProgressRoutine(download, size, progressChangedAction));
    if (size != 0) SubProgressAndTipEvent.Invoke(true, tips);
    while (!download.IsDone()) co_yield nullptr;
    if (size != 0) SubProgressAndTipEvent.Invoke(false, tips);
}

// The address is taken by value because the routine outlives the loop variable it was started
// from; a reference would dangle after the first yield.
IteratorRoutine AssetCatalogueInitLoadingItem::LogDownloadSizeRoutine(std::string address) {
    engine::CatalogueOperation query = CurrentEngine().Assets().GetDownloadSize({address});
    while (!query.IsDone()) co_yield nullptr;
    if (query.TotalBytes() > 0)
        engine::Log::Warning(base::Format("---Download Size for {0} is {1}", address, query.TotalBytes()));
    query.Release();
}

IteratorRoutine AssetCatalogueInitLoadingItem::UpdateProgressRoutine(engine::CatalogueOperation download, int64_t total,
                                                                     std::function<void(float)> progressChangedAction) {
    // IsValid is tested first so that a handle which has become invalid ends the loop without
    // being asked for its state.
    while (download.IsValid() && !download.IsDone()) {
        if (progressChangedAction) progressChangedAction(static_cast<float>(download.DownloadedBytes()));
        co_yield nullptr;
    }
    // Reports the full total once after the loop, since the last polled value may lie below it.
    // With a total of zero this is still a call, which the receiver in ActualLoadingRoutine turns
    // into a fraction of 1.
    if (progressChangedAction) progressChangedAction(static_cast<float>(total));
}

// Requests the same small file from every content address at once and polls once per frame. The
// first success found sets ContentAddressIndex.
IteratorRoutine AssetCatalogueInitLoadingItem::GetBestContentAddressRoutine() {
    // A copy, so the winning index still matches its address if the shared list changes between
    // yields.
    const std::vector<std::string> addresses = AssetBundleManager::ContentAddressList;
    if (addresses.empty()) {
        // Nothing to race: the index stays 0 and the race has ended.
        AssetBundleManager::ContentAddressIndex = 0;
        _raceChosen = true;
        co_return;
    }
    engine::Engine& engine = CurrentEngine();
    const double begin = engine.RealtimeSinceStartup();
    std::vector<std::shared_ptr<const engine::HttpOperation>> requests;
    for (const std::string& address : addresses) requests.push_back(engine.GetWeb().Get(address + "/" + SpeedFile));
    for (;;) {
        bool allDone = true;
        std::optional<size_t> winner;
        // The scan stops at the first success, so the lower index wins when several finish between
        // two polls. With request 0 pending, 1 failed and 2 succeeded, the winner is 2 and request
        // 0 is no longer waited for.
        for (size_t i = 0; i < requests.size() && !winner; ++i) {
            if (!requests[i]->IsDone()) {
                allDone = false;
                continue;
            }
            // A request that failed cannot serve the downloads: only a success wins.
            if (requests[i]->Result().Succeeded()) winner = i;
        }
        if (winner) {
            // Index and flag are set before the event, so its listeners already see the chosen
            // address.
            AssetBundleManager::ContentAddressIndex = static_cast<int32_t>(*winner);
            _raceChosen = true;
            CdnAddressSelectedEvent.Invoke(addresses[*winner],
                                           static_cast<float>(CurrentEngine().RealtimeSinceStartup() - begin));
            co_yield nullptr;
            co_return;
        }
        // Reached without a winner, so every request has finished and failed. While one is still
        // pending, the loop yields and polls again.
        if (allDone) {
            engine::Log::Warning("No content address answered; the first one serves the downloads.");
            AssetBundleManager::ContentAddressIndex = 0;
            _raceChosen = true;
            co_return;
        }
        co_yield nullptr;
    }
}

void AssetCatalogueInitLoadingItem::OnUpdate() {
    // Without an engine the time step is zero, so the progress values stand still.
    const auto dt = static_cast<float>(GetEngine() ? GetEngine()->DeltaTime() : 0.0);
    // Initialisation has no measured progress, so the bar grows with time and stops at InitRate,
    // where the download's share begins. A speed of 0.05 and a frame of 0.02 s add 0.001.
    if (_duringInit) SetProgress(std::clamp(Progress() + dt * InitRateSpeed, 0.0f, InitRate));
    if (_duringExtract) SetProgress(std::min(Progress() + dt * ExtractRateSpeed, 1.0f));
    if (_duringUpdateCatalog) {
        // This too is an estimate from elapsed time. The cap holds it at MaxUpdateCatalogProgress
        // however long the update takes.
        _updateCatalogProgress =
            std::min(MaxUpdateCatalogProgress, _updateCatalogProgress + dt * UpdateCatalogRateSpeed);
        UpdateCatalogProgressChangeEvent.Invoke(_updateCatalogProgress);
    }
}

// Clearing the events drops every listener, so anything that still needs them has to subscribe
// again afterwards. ContentAddressIndex is not touched here.
void AssetCatalogueInitLoadingItem::ResetStaticFields() {
    Complete = false;
    DownloadSizeInfoChangeEvent.Clear();
    UpdateCatalogProgressChangeEvent.Clear();
    SubProgressAndTipEvent.Clear();
    ExtractAssetsProgressChangeEvent.Clear();
    CdnAddressSelectedEvent.Clear();
    _raceChosen = false;
}

// Ties each tunable field to a text name. These names are separate from the C++ identifiers, so
// renaming a member does not change the registered name.
void AssetCatalogueInitLoadingItem::Register() {
    auto& type = RegisterStep<AssetCatalogueInitLoadingItem>("AssetCatalogueInitLoadingItem");
    engine::AddField(type, "InitRate", &AssetCatalogueInitLoadingItem::InitRate);
    engine::AddField(type, "InitRateSpeed", &AssetCatalogueInitLoadingItem::InitRateSpeed);
    engine::AddField(type, "DownloadDependenciesRate", &AssetCatalogueInitLoadingItem::DownloadDependenciesRate);
    engine::AddField(type, "ExtractRateSpeed", &AssetCatalogueInitLoadingItem::ExtractRateSpeed);
    engine::AddField(type, "UpdateCatalogRateSpeed", &AssetCatalogueInitLoadingItem::UpdateCatalogRateSpeed);
    engine::AddField(type, "MaxUpdateCatalogProgress", &AssetCatalogueInitLoadingItem::MaxUpdateCatalogProgress);
    engine::AddField(type, "LogGetDownloadSizeInfo", &AssetCatalogueInitLoadingItem::LogGetDownloadSizeInfo);
    engine::AddField(type, "UpdateCatalogTipList", &AssetCatalogueInitLoadingItem::UpdateCatalogTipList);
    engine::AddField(type, "DownloadDependenciesTipList", &AssetCatalogueInitLoadingItem::DownloadDependenciesTipList);
    engine::AddField(type, "ExtractAssetsTipList", &AssetCatalogueInitLoadingItem::ExtractAssetsTipList);
}
