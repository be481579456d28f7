#pragma once
// The loading screen: the weighted total on the main bar, downloads and catalogue updates on the second bar
// with a size or count text, a tip drawn at random from the keys of the running steps, the version and
// account texts, and the start panel of the login. It listens only while it is active and removes itself a
// second after every step has completed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class LoadingItemBase;

class LoadingProgressView : public engine::Component {
public:
    // Template data.
    engine::NodeRef LoadingInfoPanel;
    engine::Ref<engine::Slider> ProgressBar;
    engine::Ref<engine::Slider> ProgressBar2;
    engine::Ref<engine::Text> AccountText;
    engine::Ref<engine::Text> VersionText;
    engine::Ref<engine::Text> UText;
    engine::Ref<engine::Text> ProgressInfoText;
    float ShowKeyWordInterval = 3.0f;
    engine::NodeRef StartGamePanel;
    engine::Ref<engine::Button> StartButton;
    engine::Ref<engine::Text> DownloadSizeInfoText;

    // A byte count in decimal units with two invariant decimals: "999b", "1.00kb", "1.00mb", "2.00gb".
    static std::string GetGbMbKbBString(int64_t bytes);

    // The tip pool; a key offered by several running steps stands in it once for each.
    const std::vector<std::string>& KeyWordPool() const { return _loadingItemKeyWordList; }

    // Handlers of the steps' notices.
    void GetVersionTip(const std::string& text);
    void GetAccountTip(const std::string& text);
    void ShowConnectInfo();
    void OnLoadingProgressChangeEvent(LoadingItemBase* step);
    void KeyWordAvailableEvent(LoadingItemBase* step);
    void KeyWordUnavailableEvent(LoadingItemBase* step);
    void LoadingItemCompleteEvent(LoadingItemBase* step);
    void LoadingComplete();
    void DownloadSizeInfoChangeEvent(int64_t downloaded, int64_t total);
    void ExtractAssetsProgressChangeEvent(int32_t done, int32_t total);
    void UpdateCatalogProgressChangeEvent(float value);
    void SubProgressAndTipEvent(bool start, const std::vector<std::string>& keys);
    void StartButtonClick();
    void CloseAccountView();

    // Shows a tip drawn from the pool; an empty pool or a key without text keeps the current tip.
    void UpdateProgressInfoText();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    engine::Routine UpdateProgressInfoTextRoutine();
    static void SetShown(engine::Node* node, bool shown);
    static void SetText(const engine::Ref<engine::Text>& text, const std::string& value);

    std::vector<std::string> _loadingItemKeyWordList;
    std::vector<std::string> _cloneLoadingItemKeyWordList;
    // The subscriptions of the active screen; emptying the list unsubscribes them all.
    std::vector<std::shared_ptr<void>> _subscriptions;
};
