/*
 * Keeps one HUD button for each choice package the player holds, showing its name, a countdown to
 * the next reward or a call to collect. The HUD view walks the held packages at intervals, loads
 * each entry's template and lists the new node; the entry then works out its own state from the
 * user data. When an entry finds its package fully collected or run out, it calls back into the
 * HUD view, which drops it and, for the latter, issues the expiry command. Loads and callbacks
 * finish later, so they hold refs and resolve them on arrival.
 */
#include "features/shop/package/ChoicePackageHudView.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "features/hud/HudDropList.h"
#include "features/shop/package/ChoicePackageCommands.h"
#include "features/shop/package/ChoicePackagePopInfo.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace choice_hud {

int64_t Now() { return UserDataUpdateManager::Time; }

// Seconds to the nearest uncollected reward of the bought unit, in index order; -1 when none is left.
int64_t NearestReward(const ChoicePackage& held, int64_t now) {
    const GdsChoicePackageUnit* unit = OptionalRecord(GdsManager::IdChoicePackageUnitDictionary, held.ChoiceUnitId);
    // No bought unit or no collect record means there is nothing to wait for.
    if (!unit || !held.CollectDict) return -1;
    int64_t seconds = -1;
    for (size_t k = 0; k < unit->IntervalRewards.size(); ++k) {
        const bool* collected = held.CollectDict->get(std::to_string(k));
        // Skips rewards that the collect record does not list, that are already collected, or
        // whose row is null. The record's keys are the index as decimal text.
        if (!collected || *collected || !unit->IntervalRewards[k]) continue;
        // A reward is due Interval seconds after the purchase, and an overdue one counts as 0.
        // Bought at 1000 with intervals 0 and 3600, at time 2000 with the first collected, the
        // result is 1000 + 3600 - 2000 = 2600.
        const int64_t left = std::max<int64_t>(0, held.BuyTime + unit->IntervalRewards[k]->Interval - now);
        // The negative start value means no candidate yet, so the first open reward is always
        // taken.
        if (seconds < 0 || left < seconds) seconds = left;
    }
    return seconds;
}

void ShowCountdown(::ShowTimeText* countdown, bool show) {
    if (countdown) countdown->GetNode()->SetActive(show);
}

}  // namespace choice_hud

// ---- The entry ----------------------------------------------------------------------------------------------

void ChoicePackageHudEntry::SetData(const std::string& packageId, ChoicePackageHudView* hudView) {
    _packageId = packageId;
    _hudView = engine::Ref<ChoicePackageHudView>(hudView);
    // Set before RefreshView, which takes the displayed name from this row.
    _gdsChoicePackage = OptionalRecord(GdsManager::IdChoicePackageDictionary, packageId);
    RefreshView(packageId);
}

void ChoicePackageHudEntry::RefreshView(const std::string& packageId) {
    // Option notices arrive for any package, so those for others are ignored. An empty id stands
    // for "refresh regardless" and is used by the countdown and by EntryLoaded.
    if (!packageId.empty() && packageId != _packageId) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    const int64_t now = choice_hud::Now();
    const ChoicePackage* held = user->ChoicePackages ? user->ChoicePackages->get(_packageId) : nullptr;
    ChoicePackageHudView* hud = _hudView.Get();
    ::ShowTimeText* countdown = ShowTimeText.Get();
    if (held && !user->GetChoicePackageStatus(_packageId).empty()) {
        // Everything is collected: the HUD view takes this entry off the list, so the method
        // returns without touching the widgets again.
        if (held->IsCollectAll() && hud) {
            hud->ChoicePackageGetRewardAll(_packageId);
            return;
        }
        int32_t due = held->GetCanCollectNumberByTimeCheck(now);
        const int64_t seconds = choice_hud::NearestReward(*held, now);
        // The collect text is shown when a reward is due, when there is no later reward to count
        // down to (0 or -1 seconds), or when the entry has no countdown widget. Otherwise the
        // countdown replaces the text.
        if (due > 0 || seconds < 1 || !countdown) {
            choice_hud::ShowCountdown(countdown, false);
            Utility::SetActive(engine::NodeRef(TipText.Get() ? TipText->GetNode() : nullptr), true);
            Utility::SetTextContent(TipText, I18N::GetString(CollectKey));
        } else {
            Utility::SetActive(engine::NodeRef(TipText.Get() ? TipText->GetNode() : nullptr), false);
            choice_hud::ShowCountdown(countdown, true);
            countdown->SetTime(
                seconds, true,
                [self = engine::Ref<ChoicePackageHudEntry>(this)] {
                    // At zero the entry works out its state again, which normally turns the
                    // countdown into the collect text. The ref covers an entry that was removed
                    // while the time ran.
                    if (ChoicePackageHudEntry* entry = self.Get()) entry->RefreshView(std::string());
                },
                false);
            due = 0;
        }
        // The red point carries the number of rewards that can be collected now, and 0 while the
        // countdown runs.
        if (::RedPointButton* red = RedPointButton.Get()) red->Refresh(due, false);
        return;
    }
    // From here on the package is not held or has no status: no red point, no countdown, just the
    // display name, or empty text without a design row.
    if (::RedPointButton* red = RedPointButton.Get()) red->Refresh(0, false);
    choice_hud::ShowCountdown(countdown, false);
    Utility::SetActive(engine::NodeRef(TipText.Get() ? TipText->GetNode() : nullptr), true);
    Utility::SetTextContent(TipText, _gdsChoicePackage ? I18N::GetString(_gdsChoicePackage->DisplayName) : "");
    // The window ended unbought, or the last reward was collected: the entry leaves.
    if (user->GetChoicePackageLastTime(now, _packageId) < 1 && hud) hud->ChoicePackageExpire(_packageId);
}

void ChoicePackageHudEntry::ButtonClick() {
    // Opened by the player: not a self-pop-up, so nothing is counted.
    ChoicePackagePopInfo(_packageId, false).DoPop(nullptr);
}

void ChoicePackageHudEntry::OnEnable() {
    // The stored token keeps a repeated enable from adding a second listener; OnDisable removes
    // both and zeroes the tokens so that enabling works again.
    if (!_buttonToken) _buttonToken = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
    if (!_optionToken)
        _optionToken =
            ViewRespondListener::ChoicePackageOptionSuccess.Add([this](const std::string& id) { RefreshView(id); });
}

void ChoicePackageHudEntry::OnDisable() {
    if (_buttonToken) Utility::RemoveButtonClickListener(Button, _buttonToken);
    if (_optionToken) ViewRespondListener::ChoicePackageOptionSuccess.Remove(_optionToken);
    _buttonToken = _optionToken = 0;
}

void ChoicePackageHudEntry::RegisterType() {
    using V = ChoicePackageHudEntry;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "Button", &V::Button);
    engine::AddField(type, "TipText", &V::TipText);
    engine::AddField(type, "ShowTimeText", &V::ShowTimeText);
    engine::AddField(type, "RedPointButton", &V::RedPointButton);
}

// ---- The HUD view -------------------------------------------------------------------------------------------

void ChoicePackageHudView::OnEnable() {
    // An opened package gets its entry at once through this notice, without waiting for the next
    // walk in RefreshView.
    if (!_openToken)
        _openToken = ViewRespondListener::ChoiceOpenSuccess.Add(
            [this](const std::string& id) { CreatChoicePackageHudEntry(id); });
}

void ChoicePackageHudView::OnDisable() {
    if (_openToken) ViewRespondListener::ChoiceOpenSuccess.Remove(_openToken);
    _openToken = 0;
}

void ChoicePackageHudView::RefreshView() {
    const int64_t now = choice_hud::Now();
    // Limits the walk to once per CheckTime seconds, however often this is called. The time is
    // stored before the user check, so a call without user data also uses up the interval.
    if (static_cast<double>(now - _time) < CheckTime) return;
    _time = now;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    if (user->ChoicePackages)
        for (const auto& [id, held] : *user->ChoicePackages) {
            // Packages already listed as removed must not get their entry back.
            if (user->RemoveChoicePackageDictionary.contains(id)) continue;
            // Creation is put off to a late update, outside this loop over the player's packages.
            // The id is copied into the action, and the ref covers a view that is gone by then.
            MainThreadDelegateAction::PushLateUpdateAction([self = engine::Ref<ChoicePackageHudView>(this), id] {
                if (ChoicePackageHudView* hud = self.Get()) hud->CreatChoicePackageHudEntry(id);
            });
        }
    // New packages are not opened while the tutorial is guiding the player.
    if (!TutorialManager::IsGuiding) user->CheckOpenChoicePackage(now);
}

// Starts the load and leaves the rest to EntryLoaded. It may be called repeatedly for one package,
// as the walk does, because EntryLoaded looks for an existing entry first. An id without a design
// row is ignored.
void ChoicePackageHudView::CreatChoicePackageHudEntry(const std::string& packageId) {
    const GdsChoicePackage* row = OptionalRecord(GdsManager::IdChoicePackageDictionary, packageId);
    if (!row) return;
    AssetBundleManager::LoadAsync<engine::Template>(
        row->EntryTemplate,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<ChoicePackageHudView>(this), packageId](const std::string&,
                                                                         const engine::Template* entry) {
                ChoicePackageHudView* hud = self.Get();
                if (hud && entry) hud->EntryLoaded(packageId, *entry);
            }),
        this, AssetBundleManager::UnloadEnum::WithDelegator);
}

void ChoicePackageHudView::EntryLoaded(const std::string& packageId, const engine::Template& entry) {
    const GdsChoicePackage* row = OptionalRecord(GdsManager::IdChoicePackageDictionary, packageId);
    ::HudDropList* list = HudDropList.Get();
    // Looked up afresh, since the load may end well after it was requested.
    if (!row || !list) return;
    // A known entry (whichever load created it) is listed again in place and refreshed.
    if (ChoicePackageHudEntry* known = Entry(packageId)) {
        list->InsertObject(known->GetNode(), row->HudOrder);
        known->RefreshView(std::string());
        return;
    }
    // Entry also returns null for a recorded entry whose object no longer exists, so the stale
    // record is cleared before a new one is made.
    _packageHudButtons.erase(packageId);
    engine::Node* node = GetEngine()->Instantiate(entry, list->Content.Get(), packageId);
    list->InsertObject(node, row->HudOrder);
    ChoicePackageHudEntry* created = node->GetComponent<ChoicePackageHudEntry>();
    if (!created) {
        engine::Log::Error("ChoicePackageHudView: the entry template of \"" + packageId +
                           "\" has no ChoicePackageHudEntry");
        // Without its component the node could never be refreshed or expired, so it is taken off
        // the list and not recorded.
        list->RemoveObject(node);
        return;
    }
    // Recorded before SetData, because the first refresh can already find the package finished and
    // call back into Forget, which acts only on recorded entries. In the other order the entry
    // would stay listed.
    _packageHudButtons[packageId] = engine::Ref<ChoicePackageHudEntry>(created);
    created->SetData(packageId, this);
}

ChoicePackageHudEntry* ChoicePackageHudView::Entry(const std::string& packageId) const {
    const auto it = _packageHudButtons.find(packageId);
    return it == _packageHudButtons.end() ? nullptr : it->second.Get();
}

bool ChoicePackageHudView::Forget(const std::string& packageId) {
    const auto it = _packageHudButtons.find(packageId);
    if (it == _packageHudButtons.end()) return false;
    // Read before the erase, which invalidates the iterator. The result tells whether the package
    // was recorded, even if its object was already gone.
    ChoicePackageHudEntry* entry = it->second.Get();
    _packageHudButtons.erase(it);
    if (::HudDropList* list = HudDropList.Get(); list && entry) list->RemoveObject(entry->GetNode());
    return true;
}

// Only the button goes; no expiry command is issued on this path.
void ChoicePackageHudView::ChoicePackageGetRewardAll(const std::string& packageId) { Forget(packageId); }

void ChoicePackageHudView::ChoicePackageExpire(const std::string& packageId) {
    // Forget succeeds once per recorded entry, so repeated calls from refreshes do not issue the
    // expiry command again.
    if (!Forget(packageId)) return;
    std::make_shared<ChoicePackageExpireAutoCommand>(choice_hud::Now(), UserDataUpdateManager::UserDataInstance,
                                                     packageId)
        ->Execute();
    // Still subject to the CheckTime interval, so the walk runs here only if enough time has
    // passed since the last one.
    RefreshView();
}

void ChoicePackageHudView::RegisterType() {
    using V = ChoicePackageHudView;
    auto& registry = engine::ComponentRegistry::Instance();
    // Registered once; later calls return here.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "HudDropList", &V::HudDropList);
}
