#pragma once
// The loading step that makes sure the content needed right after entering the game is on the device: fetch
// list B downloads behind the loading screen with progress and sizes, list C afterwards in the background. A
// player with forced tutorials ahead is not kept waiting: both lists go to the background and the step ends
// at once. Background downloads run on the main-thread queue's component, which lives for the whole run.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "startup/loading/LoadingItemBase.h"

class PrepareEnterGameBaseAssetsLoadingItem : public LoadingItemBase {
public:
    // Tips shown while list B downloads (template data).
    std::vector<std::string> DownloadDependenciesTipList;

    // (downloaded bytes, total bytes) while list B downloads.
    static inline Event<int64_t, int64_t> DownloadSizeInfoChangeEvent;

    // True while the player has fewer tutorial records than the settings list forced tutorials and the stored
    // done mark is not 1.
    static bool HasTutorials();
    // Background: list B, then list C.
    static IteratorRoutine DownloadAssetsWhenPlayingRoutine();
    // Background: the dependencies of each address in turn; an address that fails does not stop the rest.
    static IteratorRoutine DownloadDependenciesAsync(std::vector<std::string> assetsList);

    static void ResetStaticFields();
    static void Register();

protected:
    IteratorRoutine ActualLoadingRoutine() override;

private:
    // Starts a background routine on the main-thread queue's component (on this step when there is none).
    void StartInBackground(IteratorRoutine routine);
};
