/*
 * Draws the points panels of a scheduled event and sends off their reward claims. An owner binds a
 * panel through SetData, which stores the event id and redraws at once; a redraw looks up the
 * design record and the player's record again, so a panel holds the id but no copy of the points.
 * The Multiple panel passes the id on to its step items, which find their own threshold, reward
 * and state by index. Claims leave as commands stamped with the server time, and the widgets
 * change with the next refresh, not with the tap. Button listeners and tip handlers exist between
 * OnEnable and OnDisable.
 */
#include "features/events/scheduled/ScheduledTaskPanels.h"

#include <algorithm>

#include "features/events/scheduled/ScheduledTaskCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/events/GdsScheduledTask.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace scheduled_task {

// With a total of 120, 30 points give 0.25 and 150 points are cut to 1. The first test keeps a
// total of zero or less out of the division.
float FixedBarValue(int32_t points, int32_t total) {
    if (total <= 0) return points > 0 ? 1.0f : 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(points) / static_cast<double>(total)));
}

// With needs of 10, 30 and 60, 20 points have passed one step, so k is 1; the segment from 10 to
// 30 is half full and the bar shows (0.5 + 1) / 3 = 0.5.
std::optional<float> MultipleBarValue(int32_t points, const std::vector<int32_t>& needs) {
    const size_t n = needs.size();
    if (n == 0) return std::nullopt;
    // k: the first step not reached yet; past every step the last one, so the value reaches or exceeds 1.
    size_t k = 0;
    while (k < n && points >= needs[k]) ++k;
    // Stepping back keeps needs[k] in range. With the same needs, 75 points leave k at 2 and a
    // fraction of 1.5, so the raw value is 3.5 / 3 and the final clamp brings it to 1.
    if (k == n) k = n - 1;
    // The segment being earned fills in proportion; one of zero width (equal thresholds, a first step of 0
    // points) counts as full rather than dividing by zero.
    const double below = k > 0 ? needs[k - 1] : 0.0;
    const double width = static_cast<double>(needs[k]) - below;
    // Given ascending needs and points of zero or more, the width is zero only after the step back
    // above: needs of 10 and 10 with 10 points end at k = 1, fraction 1, and (1 + 1) / 2 fills the
    // bar.
    const double fraction = width != 0.0 ? (static_cast<double>(points) - below) / width : 1.0;
    const double value = (fraction + static_cast<double>(k)) / static_cast<double>(n);
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

// An unknown event shows no window. The callback captures its texts, numbers and node reference by
// value, so it does not depend on the caller's arguments still existing when it runs.
void ShowEventTip(const std::string& eventId, const ::FloatTarget* target, ::FloatViewAlignmentType alignment,
                  float disX, float disY) {
    const GdsScheduledTask* design = OptionalRecord(GdsManager::IdScheduledTaskDict, eventId);
    if (!design) return;
    const std::string name = I18N::GetString(design->DisplayName);
    const std::string desc = I18N::GetString(design->FloatInfo);
    const engine::NodeRef place(target ? target->GetNode() : nullptr);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view) view->NormalSetData(place.Get(), name, desc, alignment, disX, disY);
    });
}

const GdsScheduledTask* Design(const std::string& eventId) {
    return eventId.empty() ? nullptr : OptionalRecord(GdsManager::IdScheduledTaskDict, eventId);
}

// The pointer is borrowed from the current player's data. The panels fetch it anew on each refresh
// and do not store it.
const ScheduledTaskData* Record(const std::string& eventId) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user && user->ScheduledTask ? user->ScheduledTask->get(eventId) : nullptr;
}

int64_t Now() { return Foundation::Utility::GetServerTimeStamp(); }

}  // namespace scheduled_task

namespace {

// The tip target reports its presses to the panel's tip while the panel is enabled.
void PanelListenToTip(const engine::Ref<::FloatTarget>& target, const std::string* eventId) {
    ::FloatTarget* tip = target.Get();
    if (!tip) return;
    // The handler holds the address of the panel's id field, not a copy of the id, so a later
    // SetData changes which event the tip shows without installing the handler again. That address
    // is valid only as long as the panel, which is why OnDisable has to clear the handler.
    tip->ClickDownEvent = [tip, eventId](::FloatViewAlignmentType alignment, float disX, float disY) {
        scheduled_task::ShowEventTip(*eventId, tip, alignment, disX, disY);
    };
}

void PanelStopTip(const engine::Ref<::FloatTarget>& target) {
    if (::FloatTarget* tip = target.Get()) tip->ClickDownEvent = nullptr;
}

}  // namespace

// ---- a reward step ----

void ScheduledTaskPrizeItem::SetData(const std::string& eventId, int32_t index) {
    _eventId = eventId;
    _index = index;
    // An index outside the reward list, or an empty entry in it, leaves the threshold and reward
    // widgets as they were; the claim state below is still drawn.
    if (const GdsScheduledTask* design = scheduled_task::Design(eventId);
        design && design->MultipleFinalRewards && index >= 0 &&
        static_cast<size_t>(index) < design->MultipleFinalRewards->size()) {
        if (const auto& step = (*design->MultipleFinalRewards)[static_cast<size_t>(index)]) {
            Utility::SetTextContent(NeedNumberText, step->NeedNumber);
            if (::UiYield* yield = UiYield.Get()) yield->InitJustFirst(step->Award);
        }
    }
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without a player the step counts as Ended and is drawn closed, so it never appears
    // claimable.
    const ScheduledTaskStatus state = user ? user->GetMultiYield(eventId, index) : ScheduledTaskStatus::Ended;
    bool claimable = false, closed = false;
    // Unaccepted leaves both flags false, which is the look of a step not yet earned: neither
    // claimable nor closed. Ended and Collected share one look.
    switch (state) {
        case ScheduledTaskStatus::Unaccepted:
            break;
        case ScheduledTaskStatus::Accepted:
            claimable = true;
            break;
        case ScheduledTaskStatus::Ended:
        case ScheduledTaskStatus::Collected:
            closed = true;
            break;
    }
    ShowClaimState(claimable, closed);
}

void ScheduledTaskPrizeItem::ButtonClick() {
    // CanNotCollect comes from the PrizeStepItem base. While it is set, a tap ends here, before
    // the mask is raised.
    if (CanNotCollect || _eventId.empty()) return;
    ViewHelper::ShowCommonMask(true);
    std::make_shared<ScheduledTaskGetActiveRewardCommand>(scheduled_task::Now(),
                                                          UserDataUpdateManager::UserDataInstance, _eventId, _index)
        ->Execute();
}

void ScheduledTaskPrizeItem::OnEnable() {
    _click = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
}

void ScheduledTaskPrizeItem::OnDisable() {
    if (_click) Utility::RemoveButtonClickListener(Button, _click);
    // Zero stands for no listener, so a second disable removes nothing.
    _click = 0;
}

void ScheduledTaskPrizeItem::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Registration may be asked for more than once; a type name already in the registry ends the
    // call.
    if (registry.Find(TypeName)) return;
    AddPrizeStepFields(registry.Register<ScheduledTaskPrizeItem>(TypeName, engine::PhaseNone));
}

// ---- the Fixed panel ----

void ScheduledTaskFixedTopPanel::SetData(const std::string& eventId) {
    _eventId = eventId;
    RefreshView();
}

void ScheduledTaskFixedTopPanel::RefreshView() {
    const GdsScheduledTask* design = scheduled_task::Design(_eventId);
    const ScheduledTaskData* record = scheduled_task::Record(_eventId);
    // Without a player record the panel keeps what it last showed, unlike the Multiple panel,
    // which then counts zero points.
    if (!design || !record) return;
    const int32_t points = record->TaskPoint;
    Utility::SetTextContent(CurrentNumberText, points);
    Utility::SetActive(GetNumberPanel, points != 0);
    // Both factors are widened before multiplying, since a proportion of 50000 with 50000 points
    // gives 2.5 billion, more than 32 bits can hold.
    Utility::SetTextContent(GetNumberText,
                            static_cast<int64_t>(design->GetFixedProportion()) * static_cast<int64_t>(points));
    if (engine::Slider* bar = ProgressSlider.Get())
        bar->SetValue(scheduled_task::FixedBarValue(points, design->GetAllPoint()));
    if (::UiYield* yield = UiYield.Get()) yield->InitJustFirst(design->FixedFinalRewards);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The claim button is enabled or greyed here rather than hidden, and without a player it is
    // disabled.
    Utility::SetInteractable(GetAwardButton, user && user->CanGetFinalYield(scheduled_task::Now(), _eventId));
}

// Eligibility is not tested again on the tap; it rests on the button state set by the last
// RefreshView.
void ScheduledTaskFixedTopPanel::GetAwardClick() {
    if (_eventId.empty()) return;
    ViewHelper::ShowCommonMask(true);
    std::make_shared<ScheduledTaskGetFinalRewardCommand>(scheduled_task::Now(), UserDataUpdateManager::UserDataInstance,
                                                         _eventId)
        ->Execute();
}

void ScheduledTaskFixedTopPanel::OnEnable() {
    _click = Utility::AddButtonClickListener(GetAwardButton, [this] { GetAwardClick(); });
    PanelListenToTip(FloatTarget, &_eventId);
}

void ScheduledTaskFixedTopPanel::OnDisable() {
    if (_click) Utility::RemoveButtonClickListener(GetAwardButton, _click);
    _click = 0;
    PanelStopTip(FloatTarget);
}

void ScheduledTaskFixedTopPanel::RegisterType() {
    using engine::AddField;
    using T = ScheduledTaskFixedTopPanel;
    auto& registry = engine::ComponentRegistry::Instance();
    // The check comes before Register, so the fields below are added once, with the type's first
    // registration.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    AddField(type, "CurrentNumberText", &T::CurrentNumberText);
    AddField(type, "GetNumberPanel", &T::GetNumberPanel);
    AddField(type, "GetNumberText", &T::GetNumberText);
    AddField(type, "ProgressSlider", &T::ProgressSlider);
    AddField(type, "GetAwardButton", &T::GetAwardButton);
    AddField(type, "FloatTarget", &T::FloatTarget);
    AddField(type, "UiYield", &T::UiYield);
}

// ---- the Multiple panel ----

void ScheduledTaskMultipleTopPanel::SetData(const std::string& eventId) {
    _eventId = eventId;
    RefreshView();
}

void ScheduledTaskMultipleTopPanel::RefreshView() {
    const GdsScheduledTask* design = scheduled_task::Design(_eventId);
    if (!design) return;
    const ScheduledTaskData* record = scheduled_task::Record(_eventId);
    const int32_t points = record ? record->TaskPoint : 0;
    std::vector<int32_t> needs;
    // An empty entry still takes a place, as threshold 0, so that a position in needs equals the
    // reward index handed to the step items.
    if (design->MultipleFinalRewards)
        for (const auto& step : *design->MultipleFinalRewards) needs.push_back(step ? step->NeedNumber : 0);
    // Without steps the bar keeps what it showed.
    if (engine::Slider* bar = ProgressSlider.Get())
        if (const std::optional<float> value = scheduled_task::MultipleBarValue(points, needs)) bar->SetValue(*value);
    Utility::SetTextContent(CurrentNumberText, points);
    ScheduledTaskPrizeItem* itemTemplate = ScheduledTaskPrizeItemTemplates.Get();
    // The bar and the number are already updated at this point; a missing template or container
    // skips just the row of steps.
    if (!itemTemplate || !Content.Get()) return;
    // The list data is the plain run 0 to n - 1. Three steps give 0, 1 and 2, and each item looks
    // up its own reward and state from the event id and that index.
    std::vector<int32_t> indices(needs.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int32_t>(i);
    Utility::RefreshItemList<ScheduledTaskPrizeItem, int32_t>(
        _items, &indices, itemTemplate,
        [this](ScheduledTaskPrizeItem* item, const int32_t& index) {
            item->GetNode()->SetName("Step" + std::to_string(index));
            item->SetData(_eventId, index);
        },
        Content.Get());
}

// This panel has no claim button of its own, so the tip is all it hooks up; claims belong to the
// step items.
void ScheduledTaskMultipleTopPanel::OnEnable() { PanelListenToTip(FloatTarget, &_eventId); }

void ScheduledTaskMultipleTopPanel::OnDisable() { PanelStopTip(FloatTarget); }

void ScheduledTaskMultipleTopPanel::RegisterType() {
    using engine::AddField;
    using T = ScheduledTaskMultipleTopPanel;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    AddField(type, "CurrentNumberText", &T::CurrentNumberText);
    AddField(type, "ProgressSlider", &T::ProgressSlider);
    AddField(type, "ScheduledTaskPrizeItemTemplates", &T::ScheduledTaskPrizeItemTemplates);
    AddField(type, "Content", &T::Content);
    AddField(type, "FloatTarget", &T::FloatTarget);
}
