/*
 * Lets the player edit a pending copy of the equipment filters and sort. OnEnable copies the
 * settings from EquipmentFilterManager, OnValueChanged changes the copy, and Refresh redraws the
 * toggles from it. Only OnSortedButtonClick writes the copy back and raises EquipmentSortEvent, so
 * closing by a press outside drops the changes. Toggles, Meanings, the listener tokens and
 * EquipmentToggleEnum are tied together by index and must keep the same order.
 */
#include "features/equipment/filter/EquipmentSortAndFilterSettingPanel.h"

#include "features/equipment/model/EquipmentFilterManager.h"
#include "foundation/I18N.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FixedNativeBugToggle.h"

namespace {

// Says which of the four pending fields a toggle acts on.
enum class Group { Part, Star, Type, Sort };

// What a toggle stands for: bits of a filter set (every bit for an "all" toggle) or one sort.
struct ToggleMeaning {
    Group group;
    // A bit mask for the three filter groups, but a plain enum value for Sort, which is why sorts
    // are compared whole and never combined.
    int32_t value;
};

// With the full mask as its value, an "all" toggle runs through the same set, clear and test code
// as a single one.
constexpr int32_t PartAllBits = static_cast<int32_t>(EquipmentPartFilterEnum::All);
constexpr int32_t StarAllBits = static_cast<int32_t>(EquipmentStarFilterEnum::All);
constexpr int32_t TypeAllBits = static_cast<int32_t>(EquipmentTypeFilterEnum::All);

// Indexed by EquipmentToggleEnum.
constexpr ToggleMeaning Meanings[EquipmentSortAndFilterSettingPanel::ToggleCount] = {
    {Group::Part, PartAllBits},
    {Group::Part, 1},
    {Group::Part, 2},
    {Group::Part, 4},
    {Group::Part, 8},
    {Group::Star, StarAllBits},
    {Group::Star, 1},
    {Group::Star, 2},
    {Group::Star, 4},
    {Group::Star, 8},
    {Group::Star, 16},
    {Group::Type, TypeAllBits},
    {Group::Type, 1},
    {Group::Type, 2},
    {Group::Sort, static_cast<int32_t>(EquipmentSortEnum::Suit)},
    {Group::Sort, static_cast<int32_t>(EquipmentSortEnum::Power)},
    {Group::Sort, static_cast<int32_t>(EquipmentSortEnum::Level)},
    {Group::Sort, static_cast<int32_t>(EquipmentSortEnum::Star)},
    {Group::Sort, static_cast<int32_t>(EquipmentSortEnum::Part)},
};

// Turns the filter and sort enums into the integer type of the table, so that both can be masked
// and compared.
template <typename E>
int32_t Bits(E value) {
    return static_cast<int32_t>(value);
}

}  // namespace

// Entry i must be the toggle that Meanings[i] describes: index 2 is the helmet toggle and its
// meaning is part bit 2. Entries are null for toggles that are not set, so callers check each one.
std::array<FixedNativeBugToggle*, EquipmentSortAndFilterSettingPanel::ToggleCount>
EquipmentSortAndFilterSettingPanel::Toggles() const {
    return {PartAllToggle.Get(),      PartWeaponToggle.Get(),    PartHelmetToggle.Get(),   PartArmorToggle.Get(),
            PartShoesToggle.Get(),    StarAllToggle.Get(),       StarOneToggle.Get(),      StarTwoToggle.Get(),
            StarThreeToggle.Get(),    StarFourToggle.Get(),      StarFiveToggle.Get(),     TypeAllToggle.Get(),
            TypeSuitToggle.Get(),     TypeSingleToggle.Get(),    SortedBySuitToggle.Get(), SortedByPowerToggle.Get(),
            SortedByLevelToggle.Get(), SortedByStarToggle.Get(), SortedByPartToggle.Get()};
}

// Changes only the pending fields. Nothing reaches the equipment grid until the sort button is
// pressed.
void EquipmentSortAndFilterSettingPanel::OnValueChanged(EquipmentToggleEnum toggle, bool on) {
    const auto index = static_cast<int32_t>(toggle);
    if (index < 0 || index >= ToggleCount) return;
    const ToggleMeaning& meaning = Meanings[index];
    // On adds the bits; off flips them, which clears them since the toggles mirror the pending bits.
    auto apply = [&](auto& pending) {
        using E = std::remove_reference_t<decltype(pending)>;
        const int32_t bits = Bits(pending);
        // With parts 5 pending (bits 1 and 4), turning on bit 2 gives 5 | 2 = 7, and turning off
        // bit 4 gives 5 ^ 4 = 1. Turning off an "all" toggle that was lit clears the whole group
        // to None.
        pending = static_cast<E>(on ? bits | meaning.value : bits ^ meaning.value);
    };
    switch (meaning.group) {
        case Group::Part:
            apply(_partFilterEnum);
            break;
        case Group::Star:
            apply(_starFilterEnum);
            break;
        case Group::Type:
            apply(_typeFilterEnum);
            break;
        case Group::Sort:
            // Turning a sort off keeps it: the sort toggles act as one choice.
            _equipmentSortEnum = static_cast<EquipmentSortEnum>(meaning.value);
            break;
    }
    // One change can affect other toggles, so all are redrawn. Turning off a single part also
    // unlights the "all" toggle, and a sort that was just turned off is lit again.
    Refresh();
}

void EquipmentSortAndFilterSettingPanel::OnSortedButtonClick() {
    // A group without any bit is refused. The notice is shown, the panel stays open and the saved
    // settings remain as they were.
    if (_partFilterEnum == EquipmentPartFilterEnum::None || _starFilterEnum == EquipmentStarFilterEnum::None ||
        _typeFilterEnum == EquipmentTypeFilterEnum::None) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_equipment_filter_cannot_null"), false);
        return;
    }
    EquipmentFilterManager::PartFilterEnum = _partFilterEnum;
    EquipmentFilterManager::StarFilterEnum = _starFilterEnum;
    EquipmentFilterManager::TypeFilterEnum = _typeFilterEnum;
    EquipmentFilterManager::SortEnum = _equipmentSortEnum;
    // All four settings are stored before the event, so a listener that reads
    // EquipmentFilterManager finds the new values.
    if (!EquipmentSortEvent.Empty()) EquipmentSortEvent.Invoke();
    Hide();
}

// Resets the pending copy only; the defaults still have to be confirmed with the sort button.
void EquipmentSortAndFilterSettingPanel::OnResetButtonClick() {
    _partFilterEnum = EquipmentPartFilterEnum::All;
    _starFilterEnum = EquipmentStarFilterEnum::All;
    _typeFilterEnum = EquipmentTypeFilterEnum::All;
    _equipmentSortEnum = EquipmentSortEnum::Suit;
    Refresh();
}

// Sets each toggle without notifying, because a notification would lead back into OnValueChanged,
// which calls this method again.
void EquipmentSortAndFilterSettingPanel::Refresh() {
    const auto toggles = Toggles();
    for (int32_t i = 0; i < ToggleCount; ++i) {
        FixedNativeBugToggle* toggle = toggles[i];
        if (!toggle) continue;
        const ToggleMeaning& meaning = Meanings[i];
        bool on = false;
        switch (meaning.group) {
            case Group::Part:
                // Compares with the whole mask instead of testing for a nonzero result, so an
                // "all" toggle is lit only when each of its bits is set. With parts 3 pending, the
                // toggles for bits 1 and 2 are lit and "all" is not.
                on = (Bits(_partFilterEnum) & meaning.value) == meaning.value;
                break;
            case Group::Star:
                on = (Bits(_starFilterEnum) & meaning.value) == meaning.value;
                break;
            case Group::Type:
                on = (Bits(_typeFilterEnum) & meaning.value) == meaning.value;
                break;
            case Group::Sort:
                on = Bits(_equipmentSortEnum) == meaning.value;
                break;
        }
        toggle->SetIsOnWithoutNotify(on);
    }
}

void EquipmentSortAndFilterSettingPanel::OnEnable() {
    _partFilterEnum = EquipmentFilterManager::PartFilterEnum;
    _starFilterEnum = EquipmentFilterManager::StarFilterEnum;
    _typeFilterEnum = EquipmentFilterManager::TypeFilterEnum;
    _equipmentSortEnum = EquipmentFilterManager::SortEnum;
    Refresh();
    const auto toggles = Toggles();
    // Each listener gets its index by value, so one handler serves all the toggles. It also holds
    // a raw this, so the token is kept for OnDisable to remove it.
    for (int32_t i = 0; i < ToggleCount; ++i)
        if (FixedNativeBugToggle* toggle = toggles[i])
            _toggleTokens[i] = toggle->onValueChanged.AddListener(
                [this, which = static_cast<EquipmentToggleEnum>(i)](bool on) { OnValueChanged(which, on); });
    if (engine::Button* button = SortedButton.Get())
        _sortedToken = button->onClick.AddListener([this] { OnSortedButtonClick(); });
    if (engine::Button* button = ResetButton.Get())
        _resetToken = button->onClick.AddListener([this] { OnResetButtonClick(); });
}

// Undoes what OnEnable attached. Without it, enabling the panel again would add a second set of
// listeners and each change would be handled twice.
void EquipmentSortAndFilterSettingPanel::OnDisable() {
    const auto toggles = Toggles();
    for (int32_t i = 0; i < ToggleCount; ++i) {
        if (FixedNativeBugToggle* toggle = toggles[i]) toggle->onValueChanged.RemoveListener(_toggleTokens[i]);
        _toggleTokens[i] = 0;
    }
    if (engine::Button* button = SortedButton.Get()) button->onClick.RemoveListener(_sortedToken);
    if (engine::Button* button = ResetButton.Get()) button->onClick.RemoveListener(_resetToken);
    _sortedToken = _resetToken = 0;
}

// Closes the panel on a press outside its area. Frames without a new press end at the first check.
void EquipmentSortAndFilterSettingPanel::OnUpdate() {
    engine::Engine* engine = GetEngine();
    if (!engine || !engine->GetInput().PointerDown()) return;
    // Without a background area the panel's own rectangle is the limit.
    engine::Node* area = BackgroundArea.Get() ? BackgroundArea.Get() : GetNode();
    engine::Vector2 local;
    // If the screen point can't be turned into a local one, the press is ignored and the panel
    // stays open.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            area->Rect(), engine->GetInput().PointerPosition(), ViewHelper::UiCamera(), local))
        return;
    // The rectangle and the converted point are both in the area's local space. A press exactly on
    // an edge counts as inside, so with xMax 100 a press at x = 100 keeps the panel open.
    const engine::Rect rect = area->Rect().GetRect();
    if (local.x < rect.xMin() || local.x > rect.xMax() || local.y < rect.yMin() || local.y > rect.yMax()) Hide();
}

// Only deactivates the node. The pending fields keep their values until the next OnEnable
// overwrites them.
void EquipmentSortAndFilterSettingPanel::Hide() { GetNode()->SetActive(false); }
