/*
 * Holds forced pop-ups back and lets them out one by one. PushPopInfo files each entry under a key
 * made from its type's rank, and OnUpdate takes entries from those lists once a trigger has set
 * _canStartPopUp. A scene change leads to a routine that resets the count of openings, runs the
 * rules, waits, and then fires that trigger. OnEnable hooks the static events to this component,
 * and Unsubscribe has to take the hooks off before it goes, since the handlers capture it.
 */
#include "ui/forcepopup/ForcePopUpManager.h"

#include <algorithm>
#include <limits>

#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractCommand.h"
#include "net/NetworkManager.h"
#include "net/TutorialGuideHook.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "startup/boot/SceneController.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/AnyDataChangeListener.h"

std::optional<int32_t> ForcedPopupTypeComparer::Rank(GdsEnumForcedPopupType type) {
    const GdsSetting* setting = GdsManager::GdsSetting();
    if (!setting) return std::nullopt;
    auto it = setting->ForcedPopupSetting.find(static_cast<int32_t>(type));
    if (it == setting->ForcedPopupSetting.end()) return std::nullopt;
    return it->second;
}

// The result is a difference, so ranks 3 and 5 give -2; with one rank missing the ranked type
// comes first, and with both missing the enum values decide.
int32_t ForcedPopupTypeComparer::Compare(GdsEnumForcedPopupType x, GdsEnumForcedPopupType y) {
    const std::optional<int32_t> rx = Rank(x), ry = Rank(y);
    if (rx && ry) return *rx - *ry;
    if (rx) return -1;
    if (ry) return 1;
    return static_cast<int32_t>(x) - static_cast<int32_t>(y);
}

void ForcePopUpManager::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find("ForcePopUpManager"))
        registry.Register<ForcePopUpManager>("ForcePopUpManager", engine::PhaseUpdate);
}

// The static events and marks outlive a manager, so they are reset here; per-instance lists such
// as _haveAddSign are left alone.
void ForcePopUpManager::ResetStaticFields() {
    PushPopInfoAction.Clear();
    TriggerPopupAction.Clear();
    CancelPopupAction.Clear();
    RankingArenaPopupDetected = false;
    TournamentPopupDetected = false;
    _bindingPopupShowed = false;
    _loginRewardPopupHaveShowed = false;
    _fundStageList = {};
}

// Pairs compare by their first number, so {0, 900} still comes before {1, 2}; types with the same
// rank share one key and so one list.
ForcePopUpManager::QueueKey ForcePopUpManager::KeyOf(GdsEnumForcedPopupType type, bool logMissing) {
    if (const std::optional<int32_t> rank = ForcedPopupTypeComparer::Rank(type)) return {0, *rank};
    // The settings cannot order this type; it goes after every ranked list rather than nowhere.
    if (logMissing)
        engine::Log::Error("The forced pop-up type " + std::to_string(static_cast<int32_t>(type)) +
                           " has no rank in forced_popup_setting; it is queued last.");
    return {1, static_cast<int32_t>(type)};
}

// A null entry, as ForcePopupKinds::Create gives for a kind without a builder, ends here.
void ForcePopUpManager::Push(PopInfoPtr popInfo) {
    if (popInfo) PushPopInfoAction.Invoke(std::move(popInfo));
}

void ForcePopUpManager::PushPopInfo(PopInfoPtr popInfo) {
    if (!popInfo) return;
    // Loading starts at queueing, because OnUpdate opens an entry only once ResourceReady holds.
    popInfo->LoadResource();
    const GdsEnumForcedPopupType type = popInfo->ForcedPopupType();
    auto& list = _popListDictionary[KeyOf(type, true)];
    if (type == GdsEnumForcedPopupType::Feedback) {
        // Only the latest feedback waits; the one it replaces gives its preload back. A type that shares the
        // rank keeps its entries.
        auto queued = std::find_if(list.begin(), list.end(), [](const PopInfoPtr& entry) {
            return entry->ForcedPopupType() == GdsEnumForcedPopupType::Feedback;
        });
        if (queued != list.end()) {
            (*queued)->UnLoadResource();
            *queued = std::move(popInfo);
            // The replacement has taken over the old entry's slot, so the sort below is skipped.
            return;
        }
    }
    list.push_back(std::move(popInfo));
    // Stability keeps arrival order among equals: an entry of Order 1 pushed after Orders 1 and 2
    // lands between them.
    std::stable_sort(list.begin(), list.end(),
                     [](const PopInfoPtr& a, const PopInfoPtr& b) { return a->Order() < b->Order(); });
}

void ForcePopUpManager::TriggerPopup() {
    if (TutorialGuideHook::Guiding()) return;
    _canStartPopUp = true;
}

// Stops further openings only; queued entries stay for the next trigger.
void ForcePopUpManager::CancelPopup() { _canStartPopUp = false; }

void ForcePopUpManager::ShowReconnectPopup(AbstractCommand& command, const CommandChangeInfo& data) {
    const std::optional<std::string> name = command.Name();
    if (!name || *name != "hero_level_up") return;
    Push(ForcePopupKinds::Create<std::string, CommandChangeInfo>("ReconnectResultPopInfo", *name, data));
}

void ForcePopUpManager::OnEnable() {
    _needDetectChallengeEvent = true;
    _canStartPopUp = false;
    // Unsubscribe removes these by position: 0 push, 1 trigger, 2 cancel.
    _tokens = {PushPopInfoAction.Add([this](PopInfoPtr popInfo) { PushPopInfo(std::move(popInfo)); }),
               TriggerPopupAction.Add([this] { TriggerPopup(); }), CancelPopupAction.Add([this] { CancelPopup(); })};
    _reconnectToken = NetworkManager::ShowReconnectViewEvent.Add(
        [this](AbstractCommand& command, const CommandChangeInfo& data) { ShowReconnectPopup(command, data); });
    _sceneToken = SceneController::AfterSceneChangeEvent.Add([this] { AfterSceneLoaded(); });
    // Entries left from an earlier enabling hold a preload that must be given back before they are
    // dropped.
    for (auto& [key, list] : _popListDictionary)
        for (const PopInfoPtr& popInfo : list) popInfo->UnLoadResource();
    _popListDictionary.clear();
    // Lets DetectLuckyBag look again after each enabling, as it goes on only while this mark is 0.
    ForcePopupMarks::SetInt("LuckyBagPopup", 0);
}

void ForcePopUpManager::OnDisable() {
    // Enabled() reads an empty PushPopInfoAction as "no manager", which turns the static checks
    // off.
    PushPopInfoAction.Clear();
    TriggerPopupAction.Clear();
    Unsubscribe();
}

ForcePopUpManager::~ForcePopUpManager() { Unsubscribe(); }

void ForcePopUpManager::Unsubscribe() {
    // Also run when the component goes without being disabled first (an engine torn down as a whole).
    if (_tokens.size() == 3) {
        PushPopInfoAction.Remove(_tokens[0]);
        TriggerPopupAction.Remove(_tokens[1]);
        CancelPopupAction.Remove(_tokens[2]);
    }
    // With the list empty and the two handles zeroed below, a second run from the destructor after
    // OnDisable has no live token left.
    _tokens.clear();
    NetworkManager::ShowReconnectViewEvent.Remove(std::exchange(_reconnectToken, 0));
    SceneController::AfterSceneChangeEvent.Remove(std::exchange(_sceneToken, 0));
}

void ForcePopUpManager::DropFailedTemplates(std::vector<PopInfoPtr>& list) {
    // A template that failed to load would hold back its list for good; its entry goes instead.
    while (!list.empty() && list.front()->ResourceFailed()) {
        engine::Log::Error("The template \"" + list.front()->GetPopupTemplatePath().value_or("") +
                           "\" of a forced pop-up failed to load; the entry is dropped.");
        list.front()->UnLoadResource();
        list.erase(list.begin());
    }
}

void ForcePopUpManager::OnUpdate() {
    if (!_canStartPopUp) return;
    // An empty queue switches opening off, so a later push waits for a new trigger.
    if (QueuedCount() == 0) {
        _canStartPopUp = false;
        return;
    }
    if (_currentPopIsPreparing) return;
    if (engine::Node* current = _currentPopUp.Get(); current && current->ActiveInHierarchy()) return;
    if (const UiManager* ui = UiManager::Instance();
        ui && (ui->NormalLayerViewCount() > 0 || ui->PopupLayerViewCount() > 0 || ui->InLoadingViewCount() > 0))
        return;
    // Counts 0 to 9 let an entry open; at 10 the rest waits until DetectForcePopup resets the
    // count.
    if (_popUpTimes > MaxPopUpTimes - 1) return;
    _currentPopUp = nullptr;
    _currentPopIsPreparing = false;
    for (auto& [key, list] : _popListDictionary) {
        DropFailedTemplates(list);
        if (list.empty()) continue;
        PopInfoPtr popInfo = list.front();
        // Only the front entry is weighed: one meant for another scene or still loading holds back
        // its own list, while later lists may go ahead.
        if (popInfo->PopScene() != SceneController::CurrentSceneState || !popInfo->ResourceReady()) continue;
        list.erase(list.begin());
        // Set before DoPop, so that a callback running inside that call can clear it.
        _currentPopIsPreparing = true;
        ++_popUpTimes;
        // The callback may come after the component is gone; the Ref then gives null, yet the
        // preload is still given back first.
        engine::Ref<engine::Object> self(this);
        popInfo->DoPop([self, popInfo](engine::Node* node) {
            popInfo->UnLoadResource();
            auto* manager = static_cast<ForcePopUpManager*>(self.Get());
            if (!manager) return;
            manager->_currentPopUp = node;
            manager->_currentPopIsPreparing = false;
        });
        break;
    }
    // Nothing could open, so opening waits for the next trigger instead of being tried again each
    // frame.
    if (!_currentPopIsPreparing && !_currentPopUp.Get()) _canStartPopUp = false;
}

// Scene changes that come while WaitForLoadingFinish is running start no second routine.
void ForcePopUpManager::AfterSceneLoaded() {
    if (TutorialGuideHook::Guiding()) return;
    if (AnyDataChangeListener::EnterGameBefore) {
        if (!_waitForLoadingFinishRoutine.IsRunning()) StartRoutine(DetectForcePopup());
        return;
    }
    if (!_waitForLoadingFinishRoutine.IsRunning()) _waitForLoadingFinishRoutine = StartRoutine(WaitForLoadingFinish());
}

engine::Routine ForcePopUpManager::WaitForLoadingFinish() {
    while (!AnyDataChangeListener::EnterGameBefore) co_await engine::NextFrame();
    // A tutorial may have begun during the wait, so it is checked again.
    if (!TutorialGuideHook::Guiding()) co_await DetectForcePopup();
    _waitForLoadingFinishRoutine = {};
}

engine::Routine ForcePopUpManager::DetectForcePopup() {
    // Opening stays off while the rules queue and the delay runs, so the lists are filled before
    // the first entry is chosen.
    _canStartPopUp = false;
    _popUpTimes = 0;
    DetectAll();
    co_await engine::WaitForSeconds(DetectDelaySeconds);
    TriggerPopupAction.Invoke();
}

size_t ForcePopUpManager::QueuedCount() const {
    size_t count = 0;
    for (const auto& [key, list] : _popListDictionary) count += list.size();
    return count;
}

std::vector<ForcePopUpManager::PopInfoPtr> ForcePopUpManager::Queued(GdsEnumForcedPopupType type) const {
    auto it = _popListDictionary.find(KeyOf(type, false));
    if (it == _popListDictionary.end()) return {};
    std::vector<PopInfoPtr> out;
    // Types that share a rank share the list, hence the filter.
    for (const PopInfoPtr& popInfo : it->second)
        if (popInfo->ForcedPopupType() == type) out.push_back(popInfo);
    return out;
}
