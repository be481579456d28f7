#pragma once
// The drop-down panel in which the player picks which pieces the equipment list shows (by part, star and suit
// or single piece) and how it is sorted. The toggles edit pending values; a confirm commits them to
// EquipmentFilterManager, raises EquipmentSortEvent and hides the panel, but an empty part, star or type choice
// is refused with a notice. A press outside the background area hides the panel without committing.

#include <array>
#include <cstdint>

#include "base/Event.h"
#include "features/equipment/model/EquipmentFilterEnums.h"
#include "features/equipment/model/EquipmentSortEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class FixedNativeBugToggle;

// One value per toggle of the panel.
enum class EquipmentToggleEnum : int32_t {
    PartAll = 0,
    PartWeapon = 1,
    PartHelmet = 2,
    PartArmor = 3,
    PartShoes = 4,
    StarAll = 5,
    StarOne = 6,
    StarTwo = 7,
    StarThree = 8,
    StarFour = 9,
    StarFive = 10,
    TypeAll = 11,
    TypeSuit = 12,
    TypeSingle = 13,
    SortedBySuit = 14,
    SortedByPower = 15,
    SortedByLevel = 16,
    SortedByStar = 17,
    SortedByPart = 18,
};

class EquipmentSortAndFilterSettingPanel : public engine::Component {
public:
    static constexpr int32_t ToggleCount = 19;

    // Set in the template; a missing toggle is skipped.
    engine::Ref<FixedNativeBugToggle> PartAllToggle;
    engine::Ref<FixedNativeBugToggle> PartWeaponToggle;
    engine::Ref<FixedNativeBugToggle> PartHelmetToggle;
    engine::Ref<FixedNativeBugToggle> PartArmorToggle;
    engine::Ref<FixedNativeBugToggle> PartShoesToggle;
    engine::Ref<FixedNativeBugToggle> StarAllToggle;
    engine::Ref<FixedNativeBugToggle> StarOneToggle;
    engine::Ref<FixedNativeBugToggle> StarTwoToggle;
    engine::Ref<FixedNativeBugToggle> StarThreeToggle;
    engine::Ref<FixedNativeBugToggle> StarFourToggle;
    engine::Ref<FixedNativeBugToggle> StarFiveToggle;
    engine::Ref<FixedNativeBugToggle> TypeAllToggle;
    engine::Ref<FixedNativeBugToggle> TypeSuitToggle;
    engine::Ref<FixedNativeBugToggle> TypeSingleToggle;
    engine::Ref<FixedNativeBugToggle> SortedBySuitToggle;
    engine::Ref<FixedNativeBugToggle> SortedByPowerToggle;
    engine::Ref<FixedNativeBugToggle> SortedByLevelToggle;
    engine::Ref<FixedNativeBugToggle> SortedByStarToggle;
    engine::Ref<FixedNativeBugToggle> SortedByPartToggle;
    engine::Ref<engine::Button> SortedButton;
    engine::Ref<engine::Button> ResetButton;
    // The area whose outside closes the panel; the panel's own node when unset.
    engine::NodeRef BackgroundArea;

    // Raised after a confirmed change; the owner rebuilds its list from EquipmentFilterManager.
    Event<> EquipmentSortEvent;

    void OnValueChanged(EquipmentToggleEnum toggle, bool on);
    void OnSortedButtonClick();
    void OnResetButtonClick();
    // Sets every toggle from the pending values without raising its change event.
    void Refresh();

    EquipmentPartFilterEnum PendingPart() const { return _partFilterEnum; }
    EquipmentStarFilterEnum PendingStar() const { return _starFilterEnum; }
    EquipmentTypeFilterEnum PendingType() const { return _typeFilterEnum; }
    EquipmentSortEnum PendingSort() const { return _equipmentSortEnum; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    std::array<FixedNativeBugToggle*, ToggleCount> Toggles() const;
    void Hide();

    std::array<EventToken, ToggleCount> _toggleTokens{};
    EventToken _sortedToken = 0;
    EventToken _resetToken = 0;
    EquipmentPartFilterEnum _partFilterEnum = EquipmentPartFilterEnum::All;
    EquipmentStarFilterEnum _starFilterEnum = EquipmentStarFilterEnum::All;
    EquipmentTypeFilterEnum _typeFilterEnum = EquipmentTypeFilterEnum::All;
    EquipmentSortEnum _equipmentSortEnum = EquipmentSortEnum::Suit;
};
