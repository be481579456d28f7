/*
 * Chooses between two ways of fetching the same two lists. With tutorials ahead, one background
 * routine takes B and then C; otherwise the step awaits B with progress and only then starts C in
 * the background. The background routines are static and use nothing of the step, so they can run
 * on after it has ended.
 */
#include "startup/loading/PrepareEnterGameBaseAssetsLoadingItem.h"

#include <memory>

#include "foundation/MainThreadDelegateAction.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/AssetCatalogueInitLoadingItem.h"
#include "startup/loading/CurrentEngine.h"

namespace {

// A fetch list that was never filled counts as empty, so its download ends without asking for
// anything.
std::vector<std::string> ListOrEmpty(const std::optional<std::vector<std::string>>& list) {
    return list.value_or(std::vector<std::string>{});
}

}  // namespace

// Only the counts are compared. With 5 tutorial ids in the settings, 5 records give false without
// a look at the mark; with 3 records the mark decides, and an absent one reads as -1 and gives
// true. Without user data the player counts as having passed none.
bool PrepareEnterGameBaseAssetsLoadingItem::HasTutorials() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const size_t passed = user && user->Tutoirals ? user->Tutoirals->size() : 0;
    if (passed >= GdsManager::GdsSetting()->TutorialIds.size()) return false;
    const std::optional<std::string> flagKey = StartupHooks::ForceGuideEndFlag();
    const int32_t endFlag = flagKey ? CurrentEngine().GetSettings().GetInt(*flagKey, -1) : -1;
    return endFlag != 1;
}

IteratorRoutine PrepareEnterGameBaseAssetsLoadingItem::ActualLoadingRoutine() {
    if (HasTutorials()) {
        StartInBackground(DownloadAssetsWhenPlayingRoutine());
        co_return;
    }
    // Shared by the two receivers: the first stores the total that the second divides by.
    auto total = std::make_shared<int64_t>(0);
    const engine::Ref<PrepareEnterGameBaseAssetsLoadingItem> self(this);
    std::function<void(int64_t)> sizeReceiver = [total](int64_t size) { *total = size; };
    std::function<void(float)> progressReceiver = [self, total](float downloaded) {
        // Looked up on each call, because progress may still arrive when the step is gone.
        PrepareEnterGameBaseAssetsLoadingItem* step = self.Get();
        if (!step) return;
        // Nothing to fetch: the bar goes straight to full, which also avoids dividing by zero.
        // Otherwise 25 of 100 bytes gives 0.25.
        if (*total == 0) {
            step->SetProgress(1.0f);
            return;
        }
        step->SetProgress(downloaded / static_cast<float>(*total));
        if (DownloadSizeInfoChangeEvent.Count() > 0)
            DownloadSizeInfoChangeEvent.Invoke(static_cast<int64_t>(downloaded), *total);
    };
    IteratorRoutine download = AssetCatalogueInitLoadingItem::DownloadDependenciesAsync(
        ListOrEmpty(AssetBundleManager::AddressGroupFetchInfoBList()), DownloadDependenciesTipList,
        std::move(sizeReceiver), std::move(progressReceiver), this, false);
    co_yield std::move(download);
    StartInBackground(DownloadDependenciesAsync(ListOrEmpty(AssetBundleManager::AddressGroupFetchInfoCList())));
}

IteratorRoutine PrepareEnterGameBaseAssetsLoadingItem::DownloadAssetsWhenPlayingRoutine() {
    co_yield DownloadDependenciesAsync(ListOrEmpty(AssetBundleManager::AddressGroupFetchInfoBList()));
    co_yield DownloadDependenciesAsync(ListOrEmpty(AssetBundleManager::AddressGroupFetchInfoCList()));
}

// The list is taken by value because the routine outlives the call that passes it a temporary.
// Addresses go one at a time, and only IsDone is asked, so a failed download ends its wait like a
// finished one.
IteratorRoutine PrepareEnterGameBaseAssetsLoadingItem::DownloadDependenciesAsync(std::vector<std::string> assetsList) {
    for (const std::string& address : assetsList) {
        engine::CatalogueOperation download =
            CurrentEngine().Assets().DownloadDependencies({address}, engine::MergeMode::Union, true);
        while (!download.IsDone()) co_yield nullptr;
    }
}

void PrepareEnterGameBaseAssetsLoadingItem::StartInBackground(IteratorRoutine routine) {
    engine::Component* runner = MainThreadDelegateAction::Instance();
    if (!runner) {
        engine::Log::Warning("No main-thread queue: the background downloads run on the base-assets step.");
        runner = this;
    }
    // The handler receives null after a normal end; an exception becomes a log line and does not
    // reach the loading sequence.
    RoutineUtils::StartThrowingRoutine(runner, std::move(routine), [](std::exception_ptr error) {
        if (!error) return;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Background download failed: ") + e.what());
        }
    });
}

void PrepareEnterGameBaseAssetsLoadingItem::ResetStaticFields() { DownloadSizeInfoChangeEvent.Clear(); }

void PrepareEnterGameBaseAssetsLoadingItem::Register() {
    auto& type = RegisterStep<PrepareEnterGameBaseAssetsLoadingItem>("PrepareEnterGameBaseAssetsLoadingItem");
    engine::AddField(type, "DownloadDependenciesTipList",
                     &PrepareEnterGameBaseAssetsLoadingItem::DownloadDependenciesTipList);
}
