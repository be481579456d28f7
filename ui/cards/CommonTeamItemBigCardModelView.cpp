/*
 * Holds the data of a big-card slot and derives from it whether the slot is filled and how strong
 * the hero's equipment is. SetData stores all inputs before it raises the change event, so
 * listeners do not see a half-updated slot.
 */
#include "ui/cards/CommonTeamItemBigCardModelView.h"

#include <utility>

#include "foundation/game/CommonUtils.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/TroopData.h"

void CommonTeamItemBigCardModelView::SetData(std::shared_ptr<::HeroData> heroData,
                                             std::shared_ptr<::TroopData> troopData,
                                             Dict<std::shared_ptr<::EquipmentData>> equipmentData,
                                             bool equipmentUnlock) {
    HeroData = std::move(heroData);
    TroopData = std::move(troopData);
    EquipmentData = std::move(equipmentData);
    EquipmentUnlock = equipmentUnlock;
    InvokeDataChangeEvent();
}

std::vector<std::shared_ptr<::EquipmentData>> CommonTeamItemBigCardModelView::EquipmentList() const {
    std::vector<std::shared_ptr<::EquipmentData>> list;
    list.reserve(EquipmentData.size());
    // Null pieces are kept here, unlike in the power calculation, so users of the list must expect
    // them.
    for (const auto& [id, piece] : EquipmentData) list.push_back(piece);
    return list;
}

void CommonTeamItemBigCardModelView::UpdateInternalData() {
    HaveValue = HeroData != nullptr;
    // Reset before the early return, so a slot that loses its hero does not keep the power of the
    // previous one.
    EquipmentPower = 0;
    if (!HaveValue) return;
    std::vector<PowerEquipment> pieces;
    for (const auto& [id, piece] : EquipmentData)
        if (piece) pieces.push_back(piece->ToPowerEquipment());
    EquipmentPower = CommonUtils::GetEquipmentPower(HeroData->Id, pieces);
}
