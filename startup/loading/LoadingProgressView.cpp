/*
 * Turns the notices of the loading steps into what the loading screen shows. Subscriptions made on
 * enable lead to the handlers below, which write straight to the widgets, while a routine begun on
 * start redraws the tip at a fixed interval. The handlers share one pool of tip keys, which steps
 * extend and shrink and which a sub-progress phase swaps out for its duration. The second bar and
 * the size text have several sources, so the latest notice wins. Widgets are tested before use, so
 * a template may leave them unset.
 */
#include "startup/loading/LoadingProgressView.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "foundation/I18N.h"
#include "net/LoginManager.h"
#include "net/PlatformAsync.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/AssetCatalogueInitLoadingItem.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "startup/loading/I18NLoadingItem.h"
#include "startup/loading/LoadingItemBase.h"
#include "startup/loading/LoginLoadingItem.h"
#include "startup/loading/PrepareEnterGameBaseAssetsLoadingItem.h"

namespace {

// Keeps an event subscription alive in a list of subscriptions of different events.
template <typename... Args>
std::shared_ptr<void> Keep(Event<Args...>& event, typename Event<Args...>::Handler handler) {
    // The shared_ptr remembers how to destroy the concrete Subscription even after conversion to
    // void, so dropping the entry runs the right destructor.
    return std::make_shared<typename Event<Args...>::Subscription>(event.Subscribe(std::move(handler)));
}

}  // namespace

// The unit is chosen from the raw count, before rounding: 1500 gives "1.50kb", while 999999 is
// still kilobytes, becomes 999.999 and prints as "1000.00kb". A negative count falls into the
// first branch and prints in plain bytes.
std::string LoadingProgressView::GetGbMbKbBString(int64_t bytes) {
    if (bytes <= 999) return base::Format("{0}b", bytes);
    const double n = static_cast<double>(bytes);
    if (bytes <= 999999) return base::Format("{0:F}kb", n / 1000.0);
    if (n < 1e9) return base::Format("{0:F}mb", n / 1000000.0);
    return base::Format("{0:F}gb", n / 1e9);
}

// Every notice the screen listens to, in one place.
void LoadingProgressView::OnEnable() {
    // The handlers capture a bare this, so they are valid only while the list holds their
    // subscriptions; OnDisable has to empty it.
    _subscriptions.push_back(
        Keep(I18NLoadingItem::GetVersionEvent, [this](const std::string& text) { GetVersionTip(text); }));
    _subscriptions.push_back(Keep(ConnectLoadingItem::AfterConnectEvent, [this] { ShowConnectInfo(); }));
    _subscriptions.push_back(Keep(LoadingItemBase::ProgressChangeEvent,
                                  [this](LoadingItemBase* step) { OnLoadingProgressChangeEvent(step); }));
    _subscriptions.push_back(
        Keep(LoadingItemBase::KeyWordAvailableEvent, [this](LoadingItemBase* step) { KeyWordAvailableEvent(step); }));
    _subscriptions.push_back(Keep(LoadingItemBase::KeyWordUnavailableEvent,
                                  [this](LoadingItemBase* step) { KeyWordUnavailableEvent(step); }));
    _subscriptions.push_back(Keep(LoadingItemBase::AllCompleteEvent, [this] { LoadingComplete(); }));
    _subscriptions.push_back(
        Keep(LoadingItemBase::CompleteEvent, [this](LoadingItemBase* step) { LoadingItemCompleteEvent(step); }));
    _subscriptions.push_back(
        Keep(LoginManager::GetUserEvent, [this](const std::string& text) { GetAccountTip(text); }));
    _subscriptions.push_back(Keep(LoginLoadingItem::CloseAccountView, [this] { CloseAccountView(); }));
    // Two different steps report downloads, and both feed the same bar and text.
    for (Event<int64_t, int64_t>* sizes : {&AssetCatalogueInitLoadingItem::DownloadSizeInfoChangeEvent,
                                           &PrepareEnterGameBaseAssetsLoadingItem::DownloadSizeInfoChangeEvent})
        _subscriptions.push_back(Keep(
            *sizes, [this](int64_t downloaded, int64_t total) { DownloadSizeInfoChangeEvent(downloaded, total); }));
    _subscriptions.push_back(
        Keep(AssetCatalogueInitLoadingItem::SubProgressAndTipEvent,
             [this](bool start, const std::vector<std::string>& keys) { SubProgressAndTipEvent(start, keys); }));
    _subscriptions.push_back(Keep(AssetCatalogueInitLoadingItem::UpdateCatalogProgressChangeEvent,
                                  [this](float value) { UpdateCatalogProgressChangeEvent(value); }));
    _subscriptions.push_back(
        Keep(AssetCatalogueInitLoadingItem::ExtractAssetsProgressChangeEvent,
             [this](int32_t done, int32_t total) { ExtractAssetsProgressChangeEvent(done, total); }));
    if (StartButton) {
        // The button hands out a token instead of a Subscription. A shared_ptr built from nullptr
        // with a deleter still runs that deleter when its last owner goes, so clearing the list
        // also removes this listener. The Ref is tested then because the button may have been
        // destroyed first.
        EventToken token = StartButton->onClick.AddListener([this] { StartButtonClick(); });
        engine::Ref<engine::Button> button = StartButton;
        _subscriptions.push_back(std::shared_ptr<void>(nullptr, [button, token](void*) {
            if (button) button->onClick.RemoveListener(token);
        }));
    }
}

void LoadingProgressView::OnDisable() { _subscriptions.clear(); }

// Blanks the texts, so a version or account notice that arrived before this call would be wiped.
void LoadingProgressView::OnStart() {
    StartupHooks::UploadLaunchNotificationId(PlatformAsync::GetLaunchNotificationId());
    if (ProgressBar) ProgressBar->SetValue(0.0f);
    SetText(AccountText, {});
    SetText(VersionText, {});
    SetText(UText, {});
    StartRoutine(UpdateProgressInfoTextRoutine());
}

engine::Routine LoadingProgressView::UpdateProgressInfoTextRoutine() {
    for (;;) {
        // The wait comes before the draw, so the first tip is shown by KeyWordAvailableEvent, not
        // by this routine. The interval is read again on each round.
        co_await engine::WaitForSeconds(ShowKeyWordInterval);
        UpdateProgressInfoText();
    }
}

void LoadingProgressView::UpdateProgressInfoText() {
    if (_loadingItemKeyWordList.empty()) return;
    engine::Engine* engine = GetEngine();
    if (!engine) return;
    // A key held twice has two slots in the draw: in a pool of {a, a, b}, two of the three slots
    // show a. The tip already on screen can be drawn again.
    const int32_t index = engine->GetRandom().Range(0, static_cast<int32_t>(_loadingItemKeyWordList.size()));
    const std::string& key = _loadingItemKeyWordList[static_cast<size_t>(index)];
    if (I18N::HasKey(key)) SetText(ProgressInfoText, I18N::GetString(key));
}

// Appends without removing duplicates, because KeyWordUnavailableEvent takes out one copy per key,
// and draws a tip at once.
void LoadingProgressView::KeyWordAvailableEvent(LoadingItemBase* step) {
    _loadingItemKeyWordList.insert(_loadingItemKeyWordList.end(), step->KeyWordList.begin(), step->KeyWordList.end());
    UpdateProgressInfoText();
}

void LoadingProgressView::KeyWordUnavailableEvent(LoadingItemBase* step) {
    for (const std::string& key : step->KeyWordList) {
        // Erases only the first match, so a key that another running step also offers stays: {a,
        // b, a} less {a} leaves {b, a}. A key that is not in the pool is skipped.
        auto it = std::find(_loadingItemKeyWordList.begin(), _loadingItemKeyWordList.end(), key);
        if (it != _loadingItemKeyWordList.end()) _loadingItemKeyWordList.erase(it);
    }
    UpdateProgressInfoText();
}

// The step is ignored, since the bar shows the shared weighted total and not the progress of one
// step.
void LoadingProgressView::OnLoadingProgressChangeEvent(LoadingItemBase*) {
    if (ProgressBar) ProgressBar->SetValue(LoadingItemBase::TotalProgress());
}

// Only the base asset step hides the size text here; the cast yields null for other kinds, which
// change nothing.
void LoadingProgressView::LoadingItemCompleteEvent(LoadingItemBase* step) {
    if (dynamic_cast<PrepareEnterGameBaseAssetsLoadingItem*>(step) && DownloadSizeInfoText)
        SetShown(DownloadSizeInfoText->GetNode(), false);
}

// Hides the screen at once and destroys it a second later; without an engine it is only hidden.
void LoadingProgressView::LoadingComplete() {
    engine::Node* node = GetNode();
    engine::Engine* engine = GetEngine();
    node->SetActive(false);
    if (!engine) return;
    // The delayed call holds a NodeRef and not the raw pointer, because the node may already be
    // gone when the second is over.
    engine::NodeRef screen = node;
    DelayCall(1.0, [engine, screen] {
        if (screen) engine->Destroy(screen.Get());
    });
}

void LoadingProgressView::GetVersionTip(const std::string& text) { SetText(VersionText, text); }

void LoadingProgressView::GetAccountTip(const std::string& text) { SetText(AccountText, text); }

void LoadingProgressView::ShowConnectInfo() {}

// With 500000 of 2000000 bytes the bar stands at 0.25 and the text reads "500.00kb/2.00mb". Equal
// counts hide both, and that includes 0 of 0. The division is done in double, as integer division
// would stay at 0 until the end.
void LoadingProgressView::DownloadSizeInfoChangeEvent(int64_t downloaded, int64_t total) {
    const bool shown = downloaded != total;
    if (ProgressBar2) {
        // No total yet: the bar keeps its value rather than taking a NaN.
        if (total != 0)
            ProgressBar2->SetValue(static_cast<float>(static_cast<double>(downloaded) / static_cast<double>(total)));
        SetShown(ProgressBar2->GetNode(), shown);
    }
    if (DownloadSizeInfoText) SetShown(DownloadSizeInfoText->GetNode(), shown);
    SetText(DownloadSizeInfoText, GetGbMbKbBString(downloaded) + "/" + GetGbMbKbBString(total));
}

// Reuses the size text for a file count such as "3/10" and leaves the second bar alone.
void LoadingProgressView::ExtractAssetsProgressChangeEvent(int32_t done, int32_t total) {
    if (!DownloadSizeInfoText) return;
    SetShown(DownloadSizeInfoText->GetNode(), done != total);
    SetText(DownloadSizeInfoText, base::Format("{0}/{1}", done, total));
}

// Sets the value only; the bar is made visible by SubProgressAndTipEvent or by an unfinished
// download.
void LoadingProgressView::UpdateCatalogProgressChangeEvent(float value) {
    if (ProgressBar2) ProgressBar2->SetValue(value);
}

// Starts and ends must alternate: an end puts back the copy made by the latest start, so pool
// changes made in between are dropped. The end leaves the second bar visible.
void LoadingProgressView::SubProgressAndTipEvent(bool start, const std::vector<std::string>& keys) {
    if (start) {
        _cloneLoadingItemKeyWordList = _loadingItemKeyWordList;
        _loadingItemKeyWordList = keys;
        if (ProgressBar2) SetShown(ProgressBar2->GetNode(), true);
    } else {
        _loadingItemKeyWordList = _cloneLoadingItemKeyWordList;
    }
    UpdateProgressInfoText();
}

void LoadingProgressView::StartButtonClick() {
    // The panels change before the notice goes out, so if a listener closes the account view again
    // while answering, its choice of panel stands.
    SetShown(LoadingInfoPanel.Get(), true);
    SetShown(StartGamePanel.Get(), false);
    LoginLoadingItem::StartButtonClickEvent.Invoke();
}

// The login step is still waiting at this point, and the start button is the player's way back
// into it.
void LoadingProgressView::CloseAccountView() {
    SetShown(LoadingInfoPanel.Get(), false);
    SetShown(StartGamePanel.Get(), true);
}

void LoadingProgressView::SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void LoadingProgressView::SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
