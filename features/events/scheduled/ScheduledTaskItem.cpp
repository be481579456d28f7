/*
 * Draws the page of one scheduled event: points panel, countdown, day tabs, the columns of a day
 * and the mission cards of a column. The page owns the selected tab and column; its buttons report
 * clicks back to it, and each change of selection redraws the page from the design and the
 * player's record. Opening the page draws what is already known and asks the server for fresh
 * progress, whose arrival is announced through a broadcast event carrying the event id. A claimed
 * card plays its animation first and then raises that same broadcast, which re-sorts the list.
 * Listeners are bound on enable and released on disable.
 */
#include "features/events/scheduled/ScheduledTaskItem.h"

#include <algorithm>
#include <memory>

#include "base/Exceptions.h"
#include "features/events/scheduled/ScheduledTaskCommands.h"
#include "features/events/scheduled/ScheduledTaskPanels.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/records/events/GdsScheduledTask.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/facade/GoNow.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EventViewIps.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;
using V = ViewRespondListener;

namespace scheduled_task {

// Only the order of the results matters, not their distance: claimable 0, in progress 1, collected
// 3, and everything else, Ended and unknown numbers included, 5. It takes a plain number, so a
// value outside the enum also gets a place at the end.
int32_t StatusRank(int32_t status) {
    switch (static_cast<ScheduledTaskStatus>(status)) {
        case ScheduledTaskStatus::Accepted:
            return 0;
        case ScheduledTaskStatus::Unaccepted:
            return 1;
        case ScheduledTaskStatus::Collected:
            return 3;
        default:
            return 5;
    }
}

}  // namespace scheduled_task

namespace {

// Lets callers pass the Get() of an unset component field: a null component becomes a ref around
// null and is not dereferenced.
engine::NodeRef PageNodeOf(const engine::Component* component) {
    return engine::NodeRef(component ? component->GetNode() : nullptr);
}

// Both indices are checked against the design, and a null tab entry is tolerated, so a stale
// selection yields null instead of a read past the end. With two tabs, tab 2 or -1 gives null. The
// result belongs to the design and must not be freed.
const ScheduledTaskColumn* ColumnOf(const GdsScheduledTask* design, int32_t tab, int32_t column) {
    if (!design || tab < 0 || static_cast<size_t>(tab) >= design->ScheduledTaskTabs.size()) return nullptr;
    const auto& day = design->ScheduledTaskTabs[static_cast<size_t>(tab)];
    if (!day || column < 0 || static_cast<size_t>(column) >= day->ScheduledTaskColumns.size()) return nullptr;
    return day->ScheduledTaskColumns[static_cast<size_t>(column)].get();
}

// Indices(3) is {0, 1, 2}. The tab and column lists are drawn from these positions, and each
// button looks up its own design entry by index.
std::vector<int32_t> Indices(size_t count) {
    std::vector<int32_t> indices(count);
    for (size_t i = 0; i < count; ++i) indices[i] = static_cast<int32_t>(i);
    return indices;
}

// Null when no player is loaded. The pointer does not own the player, so it is fetched anew for
// each draw and not stored.
UserData* PagePlayer() { return UserDataUpdateManager::UserDataInstance.get(); }

}  // namespace

// ---- the page ----

void ScheduledTaskItem::SetData(const std::string& eventId, std::function<void()> closeAction) {
    // The selection is reset before the first draw, because an index kept from another event may
    // not exist in this one.
    _eventId = eventId;
    _closeAction = std::move(closeAction);
    _tabIndex = 0;
    _columnIndex = 0;
    RefreshView();
    // Switched on before the command runs, so that an answer can only come after it. The mark goes
    // off when RefreshScheduledTaskView names this event.
    Utility::SetActive(WaitRefreshNode, true);
    std::make_shared<ScheduledTaskRefreshCommand>(scheduled_task::Now(), UserDataUpdateManager::UserDataInstance,
                                                  eventId)
        ->Execute();
}

void ScheduledTaskItem::SwitchTabView(int32_t index) {
    _tabIndex = index;
    // Back to the first column, since the new tab may have fewer columns than the old index needs.
    _columnIndex = 0;
    RefreshView();
}

void ScheduledTaskItem::SwitchColumnView(int32_t index) {
    _columnIndex = index;
    RefreshView();
}

void ScheduledTaskItem::Close() {
    if (_closeAction) _closeAction();
}

void ScheduledTaskItem::RefreshView() {
    // Without a design the page keeps whatever it showed before. Otherwise the whole page is
    // rebuilt from current data, so this may be called at any time and as often as needed.
    const GdsScheduledTask* design = scheduled_task::Design(_eventId);
    if (!design) return;
    const UserData* user = PagePlayer();

    // 1. The points panel of the event's kind.
    switch (design->ScheduledTaskType) {
        case ScheduledTaskType::Multiple:
            Utility::SetActive(PageNodeOf(FixedPanel.Get()), false);
            Utility::SetActive(PageNodeOf(MultiplePanel.Get()), true);
            if (ScheduledTaskMultipleTopPanel* panel = MultiplePanel.Get()) panel->SetData(_eventId);
            break;
        case ScheduledTaskType::Fixed:
            Utility::SetActive(PageNodeOf(FixedPanel.Get()), true);
            if (ScheduledTaskFixedTopPanel* panel = FixedPanel.Get()) panel->SetData(_eventId);
            Utility::SetActive(PageNodeOf(MultiplePanel.Get()), false);
            break;
        default:
            // Thrown ahead of the later steps, so with an unknown kind the countdown and the lists
            // are not redrawn.
            throw ArgumentOutOfRangeException("The scheduled event kind is out of the range of valid values.",
                                              "ScheduledTaskType");
    }

    // 2. The mission countdown, redrawing the page at its end; then the settlement's, closing the hub.
    const int64_t now = scheduled_task::Now();
    // Without a player this is 0, which selects the settlement branch below, where the time is 0
    // as well.
    const int32_t missionLeft = user ? user->GetScheduledTaskRemainTime(now, _eventId) : 0;
    // The countdown callbacks hold this ref instead of this, and look the page up when the time
    // runs out, because it may be gone by then.
    const engine::Ref<ScheduledTaskItem> self(this);
    if (missionLeft >= 1) {
        Utility::SetActive(EndCountdownPanel, true);
        Utility::SetActive(StopCountdownPanel, false);
        if (::ShowTimeText* time = ShowTimeText.Get())
            time->SetTime(
                missionLeft, true,
                [self] {
                    // This redraw computes the remaining time again. Once it is below 1, the other
                    // branch reuses the same text for the settlement countdown, whose end closes
                    // the page.
                    if (ScheduledTaskItem* page = self.Get()) page->RefreshView();
                },
                false);
    } else {
        Utility::SetActive(EndCountdownPanel, false);
        Utility::SetActive(StopCountdownPanel, true);
        if (::ShowTimeText* time = ShowTimeText.Get())
            time->SetTime(
                user ? user->GetScheduledTaskEndTime(now, _eventId) : 0, true,
                [self] {
                    if (ScheduledTaskItem* page = self.Get()) page->Close();
                },
                false);
    }

    // 3. The day tabs.
    const std::vector<int32_t> tabs = Indices(design->ScheduledTaskTabs.size());
    if (ScheduledTaskTabButton* tabTemplate = TabButtonTemplates.Get(); tabTemplate && TabButtonContent.Get())
        Utility::RefreshItemList<ScheduledTaskTabButton, int32_t>(
            _tabButtons, &tabs, tabTemplate,
            [this](ScheduledTaskTabButton* button, const int32_t& index) {
                button->GetNode()->SetName("Tab" + std::to_string(index));
                // The button gets the page itself, because it asks the page whether it is the
                // selected one; the selection must therefore be set before this list is refreshed.
                button->SetData(_eventId, index, this);
            },
            TabButtonContent.Get());

    // 4. The columns of the selected tab.
    const ScheduledTaskTab* tab = _tabIndex >= 0 && static_cast<size_t>(_tabIndex) < design->ScheduledTaskTabs.size()
                                      ? design->ScheduledTaskTabs[static_cast<size_t>(_tabIndex)].get()
                                      : nullptr;
    // A tab outside the design gives an empty list and not an early return, so the lists and the
    // steps after them are still refreshed.
    const std::vector<int32_t> columns = Indices(tab ? tab->ScheduledTaskColumns.size() : 0);
    if (ScheduledTaskColumnButton* columnTemplate = ColumnButtonTemplates.Get();
        columnTemplate && ColumnButtonContent.Get())
        Utility::RefreshItemList<ScheduledTaskColumnButton, int32_t>(
            _columnButtons, &columns, columnTemplate,
            [this](ScheduledTaskColumnButton* button, const int32_t& index) {
                button->GetNode()->SetName("Column" + std::to_string(index));
                button->SetData(_eventId, _tabIndex, index, this);
            },
            ColumnButtonContent.Get());

    // 5. The cards of the selected column: claimable first, lapsed last, by design order within a state.
    const ScheduledTaskColumn* column = ColumnOf(design, _tabIndex, _columnIndex);
    // Holds the sort keys of a mission, looked up once each, so that the comparison does not go
    // back to the record and the design.
    struct Entry {
        std::string id;
        int32_t rank;
        int32_t order;
    };
    std::vector<Entry> entries;
    if (column)
        for (const std::string& id : column->Tasks) {
            // Without a player each mission counts as in progress; one without a design record
            // sorts with order 0.
            const ScheduledTaskStatus status =
                user ? user->GetScheduledTaskStatus(_eventId, id) : ScheduledTaskStatus::Unaccepted;
            const GdsScheduledSubTask* sub = OptionalRecord(GdsManager::IdScheduledSubTaskDict, id);
            entries.push_back({id, scheduled_task::StatusRank(static_cast<int32_t>(status)), sub ? sub->Order : 0});
        }
    // State first, then design order. Claimable missions with orders 5 and 3, one in progress with
    // order 2 and a collected one with order 1 come out as 3, 5, 2, 1. std::sort does not keep the
    // input sequence of equal entries, so missions of one column need distinct orders for a fixed
    // sequence within a state.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.rank != b.rank ? a.rank < b.rank : a.order < b.order; });
    std::vector<std::string> ids;
    for (const Entry& entry : entries) ids.push_back(entry.id);
    if (ScheduledTaskItemCard* cardTemplate = TaskItemTemplates.Get(); cardTemplate && TaskItemContent.Get())
        Utility::RefreshItemList<ScheduledTaskItemCard, std::string>(
            _cards, &ids, cardTemplate,
            [this](ScheduledTaskItemCard* card, const std::string& id) {
                // The node is named after the mission id, unlike the tabs and columns, which are
                // named by position: sorting moves a mission to another place in the list.
                card->GetNode()->SetName(id);
                card->SetData(_eventId, _tabIndex, _columnIndex, id);
            },
            TaskItemContent.Get());

    // 6. The column's tip, first in its parent.
    if (engine::Node* tip = TipPanel.Get(); tip && TipText.Get()) {
        const std::string desc = column ? column->DisplayDesc : std::string();
        // The test is on the text key from the design, before translation; a missing column also
        // gives an empty key and hides the panel.
        if (desc.empty()) {
            tip->SetActive(false);
        } else {
            Utility::SetTextContent(TipText, I18N::GetString(desc));
            tip->SetSiblingIndex(0);
            tip->SetActive(true);
        }
    }

    // 7. The exchange shop of the event.
    _exchangeShopId = design->ExchangeShopId;
    Utility::SetActive(PageNodeOf(GotoExchangeShopButton.Get()), !_exchangeShopId.empty());
}

void ScheduledTaskItem::OnEnable() {
    // Makes a second enable without a disable in between harmless: the old listeners go before new
    // ones are added, so no event is handled twice.
    Unbind();
    _refreshToken = V::RefreshScheduledTaskView.Add([this](const std::string& id) {
        // The broadcast reaches each listening page, so the id decides. The waiting mark goes off
        // only for this page's own event.
        if (id.empty() || id != _eventId) return;
        Utility::SetActive(WaitRefreshNode, false);
        RefreshView();
    });
    _clearToken = V::ClearScheduledTask.Add([this](const std::string& id) {
        if (!_eventId.empty() && id == _eventId) Close();
    });
    _shopToken = Utility::AddButtonClickListener(GotoExchangeShopButton, [this] {
        if (UiManager* manager = UiManager::Instance())
            manager->ShowUi(EventViewIps::ViewName,
                            std::make_shared<EventViewIps>(EventType::ExchangeShop, _exchangeShopId));
    });
}

void ScheduledTaskItem::OnDisable() { Unbind(); }

// Zeroed tokens mark the listeners as released, which lets OnEnable and OnDisable both call this
// in any order.
void ScheduledTaskItem::Unbind() {
    V::RefreshScheduledTaskView.Remove(_refreshToken);
    V::ClearScheduledTask.Remove(_clearToken);
    if (_shopToken) Utility::RemoveButtonClickListener(GotoExchangeShopButton, _shopToken);
    _refreshToken = _clearToken = _shopToken = 0;
}

void ScheduledTaskItem::RegisterType() {
    using engine::AddField;
    using T = ScheduledTaskItem;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call ends here, so the type and its fields are registered once. A new component
    // field of the page needs its AddField line below to be reachable by name.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    AddField(type, "EndCountdownPanel", &T::EndCountdownPanel);
    AddField(type, "StopCountdownPanel", &T::StopCountdownPanel);
    AddField(type, "ShowTimeText", &T::ShowTimeText);
    AddField(type, "FixedPanel", &T::FixedPanel);
    AddField(type, "MultiplePanel", &T::MultiplePanel);
    AddField(type, "TabButtonTemplates", &T::TabButtonTemplates);
    AddField(type, "ColumnButtonTemplates", &T::ColumnButtonTemplates);
    AddField(type, "TaskItemTemplates", &T::TaskItemTemplates);
    AddField(type, "TabButtonContent", &T::TabButtonContent);
    AddField(type, "ColumnButtonContent", &T::ColumnButtonContent);
    AddField(type, "TaskItemContent", &T::TaskItemContent);
    AddField(type, "TipPanel", &T::TipPanel);
    AddField(type, "TipText", &T::TipText);
    AddField(type, "WaitRefreshNode", &T::WaitRefreshNode);
    AddField(type, "GotoExchangeShopButton", &T::GotoExchangeShopButton);
}

// ---- a day tab ----

void ScheduledTaskTabButton::SetData(const std::string& eventId, int32_t index, ScheduledTaskItem* page) {
    _eventId = eventId;
    _index = index;
    // Held as a ref, since the click comes later and the page may be gone by then.
    _page = engine::Ref<ScheduledTaskItem>(page);
    RefreshView();
}

void ScheduledTaskTabButton::RefreshView() {
    const GdsScheduledTask* design = scheduled_task::Design(_eventId);
    const UserData* user = PagePlayer();
    // Leaves before any state is touched, so _locked and _nextUpdateTime keep their earlier
    // values.
    if (!design || !user || _index < 0 || static_cast<size_t>(_index) >= design->ScheduledTaskTabs.size()) return;
    if (const auto& tab = design->ScheduledTaskTabs[static_cast<size_t>(_index)])
        Utility::SetTextContent(NameText, I18N::GetString(tab->DisplayName));
    const ScheduledTaskItem* page = _page.Get();
    const bool selected = page && page->TabCheckMark(_index);
    const int64_t now = scheduled_task::Now();
    const int64_t unlock = user->GetScheduledTaskTabStartTime(_eventId, _index);
    int32_t red = 0;
    if (now < unlock) {
        // Start of the stretch in which a locked tab can already be looked at. With unlock at
        // 1000, ViewNextAmount 2 and UnlockInterval 100 it is 800: at 700 the tab is out of reach,
        // at 850 it can be opened but carries its lock, and at 1000 it is free. Both factors are
        // widened first, so the product is computed in 64 bits.
        const int64_t preview =
            unlock - static_cast<int64_t>(design->ViewNextAmount) * static_cast<int64_t>(design->UnlockInterval);
        const bool far = now < preview;
        Utility::SetActive(Locked, true);
        Utility::SetActive(InViewable, far);
        Utility::SetActive(CheckMark, selected && !far);
        // The selected tab cannot be clicked again, and neither can one that is not yet viewable.
        Utility::SetInteractable(Button, !selected && !far);
        // The next moment at which the look changes. In the example above it is 800 at first; the
        // redraw at that time sets it to 1000.
        _nextUpdateTime = far ? preview : unlock;
        _locked = true;
    } else {
        _locked = false;
        Utility::SetActive(Locked, false);
        Utility::SetActive(InViewable, false);
        Utility::SetActive(CheckMark, selected);
        Utility::SetInteractable(Button, !selected);
        // Only an open tab counts its finished missions; while locked the red point gets 0.
        red = user->GetScheduledTaskFinishNumberByDay(_eventId, _index);
    }
    if (::RedPointButton* dot = RedPointButton.Get()) dot->Refresh(red, false);
}

void ScheduledTaskTabButton::OnLateUpdate() {
    // Time alone changes a locked tab, without any event, so it is checked here. Each redraw moves
    // the limit on to the next stage, and opening clears _locked, which ends the polling.
    if (_locked && scheduled_task::Now() >= _nextUpdateTime) RefreshView();
}

void ScheduledTaskTabButton::OnEnable() {
    _click = Utility::AddButtonClickListener(Button, [this] {
        // The index is read at the click, not at binding, so SetData may give the button another
        // tab while the listener stays bound.
        if (ScheduledTaskItem* page = _page.Get()) page->SwitchTabView(_index);
    });
}

void ScheduledTaskTabButton::OnDisable() {
    if (_click) Utility::RemoveButtonClickListener(Button, _click);
    _click = 0;
}

void ScheduledTaskTabButton::RegisterType() {
    using engine::AddField;
    using T = ScheduledTaskTabButton;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    // Registered for the late-update phase because OnLateUpdate watches the unlock time; the other
    // components here have no such need and use PhaseNone.
    auto& type = registry.Register<T>(TypeName, engine::PhaseLateUpdate);
    AddField(type, "NameText", &T::NameText);
    AddField(type, "RedPointButton", &T::RedPointButton);
    AddField(type, "Button", &T::Button);
    AddField(type, "CheckMark", &T::CheckMark);
    AddField(type, "Locked", &T::Locked);
    AddField(type, "InViewable", &T::InViewable);
}

// ---- a column button ----

void ScheduledTaskColumnButton::SetData(const std::string& eventId, int32_t tabIndex, int32_t columnIndex,
                                        ScheduledTaskItem* page) {
    _eventId = eventId;
    _tabIndex = tabIndex;
    _columnIndex = columnIndex;
    // The raw pointer serves this call only; later clicks go through the ref.
    _page = engine::Ref<ScheduledTaskItem>(page);
    if (const ScheduledTaskColumn* column = ColumnOf(scheduled_task::Design(eventId), tabIndex, columnIndex))
        Utility::SetTextContent(NameText, I18N::GetString(column->DisplayName));
    // Nothing here depends on time, so the button is drawn once per page refresh and needs no
    // update of its own. The selected column is marked and cannot be clicked.
    const bool selected = page && page->ColumnCheckMark(columnIndex);
    Utility::SetActive(CheckMark, selected);
    Utility::SetInteractable(Button, !selected);
    const UserData* user = PagePlayer();
    if (::RedPointButton* dot = RedPointButton.Get())
        dot->Refresh(user ? user->GetScheduledTaskFinishNumberByColumn(eventId, tabIndex, columnIndex) : 0, false);
}

void ScheduledTaskColumnButton::OnEnable() {
    _click = Utility::AddButtonClickListener(Button, [this] {
        // Goes through the page, which stores the column and redraws, so this button's own mark
        // changes through the SetData that follows.
        if (ScheduledTaskItem* page = _page.Get()) page->SwitchColumnView(_columnIndex);
    });
}

void ScheduledTaskColumnButton::OnDisable() {
    if (_click) Utility::RemoveButtonClickListener(Button, _click);
    _click = 0;
}

void ScheduledTaskColumnButton::RegisterType() {
    using engine::AddField;
    using T = ScheduledTaskColumnButton;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    AddField(type, "NameText", &T::NameText);
    AddField(type, "RedPointButton", &T::RedPointButton);
    AddField(type, "Button", &T::Button);
    AddField(type, "CheckMark", &T::CheckMark);
}

// ---- a task card ----

void ScheduledTaskItemCard::SetData(const std::string& eventId, int32_t tabIndex, int32_t /*columnIndex*/,
                                    const std::string& subTaskId) {
    _eventId = eventId;
    _subTaskId = subTaskId;
    _design = OptionalRecord(GdsManager::IdScheduledSubTaskDict, subTaskId);
    // With an unknown mission the card is not redrawn, and the null design also disables the jump.
    if (!_design) return;
    const UserData* user = PagePlayer();
    const ScheduledTaskData* record = scheduled_task::Record(eventId);

    // 1-3. Rewards, target and progress (a sub-task missing from the record reads 0), points and text.
    if (::UiYield* yield = UiYield.Get()) yield->Init(_design->Rewards, false, nullptr, true);
    const int32_t target = _design->ActionTimes;
    const int32_t* stored = record && record->PlayerProgress ? record->PlayerProgress->get(subTaskId) : nullptr;
    const int32_t progress = stored ? *stored : 0;
    Utility::SetTextContent(PointNumberText, _design->Point);
    Utility::SetTextContent(TaskConditionText, _design->GetDesc());

    // 4. Before its tab opens the card shows only its lock.
    const bool locked = !user || scheduled_task::Now() < user->GetScheduledTaskTabStartTime(eventId, tabIndex);
    // These defaults describe the locked card: all state marks off and the stored progress as its
    // number. The states below change only what differs.
    int32_t shown = progress;
    bool collected = false, goNow = false, claim = false, expired = false;
    if (!locked) {
        // 5. By the mission's state.
        const ScheduledTaskStatus status = user->GetScheduledTaskStatus(eventId, subTaskId);
        switch (status) {
            case ScheduledTaskStatus::Unaccepted:
                // A jump button needs a target: the design must have a jump entry, and its type
                // must not be Null.
                goNow = _design->ViewJump && _design->ViewJump->JumpType != JumpType::Null;
                break;
            case ScheduledTaskStatus::Accepted:
                claim = true;
                // Claimable and collected missions show the full count whatever the record says:
                // with target 5 and stored progress 3 the card reads 5 of 5. A mission in progress
                // or ended keeps its 3.
                shown = target;
                break;
            case ScheduledTaskStatus::Ended:
                expired = true;
                break;
            case ScheduledTaskStatus::Collected:
                collected = true;
                shown = target;
                break;
            default:
                // Thrown before the marks below are written, so they keep their earlier state
                // while the rewards, points and condition text are already new.
                throw ArgumentOutOfRangeException("The mission status is out of the range of valid values.",
                                                  "ScheduledTaskStatus");
        }
    }
    // Each mark is written on or off on every draw, so a card drawn again for another mission or
    // state keeps nothing of the old one.
    Utility::SetActive(Lock, locked);
    Utility::SetActive(Collected, collected);
    Utility::SetActive(PageNodeOf(GoNowButton.Get()), goNow);
    Utility::SetActive(PageNodeOf(GetAwardButton.Get()), claim);
    Utility::SetInteractable(GetAwardButton, claim);
    Utility::SetActive(Expired, expired);

    // 6. The numbers, set at once.
    Utility::SetTextContent(ScheduleTaskTimesText, target);
    Utility::SetTextContent(ScheduleProgressText, shown);
}

void ScheduledTaskItemCard::GetAwardClick() {
    if (_eventId.empty() || _subTaskId.empty()) return;
    // Hidden and masked before the command runs, so a second tap does not send the claim twice.
    // The command itself marks the mission collected ahead of its request.
    Utility::SetActive(PageNodeOf(GetAwardButton.Get()), false);
    ViewHelper::ShowCommonMask(true);
    std::make_shared<ScheduledTaskGetMissionRewardCommand>(
        scheduled_task::Now(), UserDataUpdateManager::UserDataInstance, _eventId, _subTaskId)
        ->Execute();
}

void ScheduledTaskItemCard::GoNowClick() {
    if (!_design || !_design->ViewJump) return;
    // Taken before the hub closes, which takes this card with it.
    const ViewJump jump = *_design->ViewJump;
    // Nothing of the card is used from here on; the jump works on the local copy alone.
    if (UiManager* manager = UiManager::Instance()) manager->PopUi(EventViewIps::ViewName, UiLayerEnum::Normal);
    GoNow::GoNowJump(jump);
}

engine::Routine ScheduledTaskItemCard::FlyAndRefresh() {
    if (engine::Image* coin = CoinIcon.Get())
        CollectFlyAnimationManager::FlyBetweenUi(coin->GetNode(), coin->sprite, coin->GetNode(),
                                                 CollectFlyAnimationManager::GeTransformByEndType(EndPosType::Diy),
                                                 FlyType::NormalItem);
    if (::UiYield* yield = UiYield.Get()) yield->FlyAnimation();
    // Copied before the wait, because after it only this local is used and the card's fields may
    // have changed or gone.
    const std::string eventId = _eventId;
    co_await engine::WaitForSeconds(FlightSeconds);
    // The page answers by redrawing and re-sorting its cards. Raised only after the flight time,
    // as an earlier redraw would move the card while its rewards are still flying.
    V::RefreshScheduledTaskView.Invoke(eventId);
}

void ScheduledTaskItemCard::OnEnable() {
    _claimToken = Utility::AddButtonClickListener(GetAwardButton, [this] { GetAwardClick(); });
    _goToken = Utility::AddButtonClickListener(GoNowButton, [this] { GoNowClick(); });
    _missionToken = V::GetScheduledTaskMission.Add([this](const std::string& eventId, const std::string& missionId) {
        // Each enabled card hears this event, so both ids must match; the same mission id under
        // another event does not start the animation.
        if (!_eventId.empty() && eventId == _eventId && missionId == _subTaskId) StartRoutine(FlyAndRefresh());
    });
}

void ScheduledTaskItemCard::OnDisable() {
    if (_claimToken) Utility::RemoveButtonClickListener(GetAwardButton, _claimToken);
    if (_goToken) Utility::RemoveButtonClickListener(GoNowButton, _goToken);
    V::GetScheduledTaskMission.Remove(_missionToken);
    // Zeroed so that a repeated disable does not release the button listeners a second time.
    _claimToken = _goToken = _missionToken = 0;
}

void ScheduledTaskItemCard::RegisterType() {
    using engine::AddField;
    using T = ScheduledTaskItemCard;
    auto& registry = engine::ComponentRegistry::Instance();
    // As with the other components, a type already registered is left as it is.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    AddField(type, "TaskConditionText", &T::TaskConditionText);
    AddField(type, "PointNumberText", &T::PointNumberText);
    AddField(type, "ScheduleProgressText", &T::ScheduleProgressText);
    AddField(type, "ScheduleTaskTimesText", &T::ScheduleTaskTimesText);
    AddField(type, "GetAwardButton", &T::GetAwardButton);
    AddField(type, "GoNowButton", &T::GoNowButton);
    AddField(type, "Lock", &T::Lock);
    AddField(type, "Collected", &T::Collected);
    AddField(type, "Expired", &T::Expired);
    AddField(type, "UiYield", &T::UiYield);
    AddField(type, "CoinIcon", &T::CoinIcon);
}
