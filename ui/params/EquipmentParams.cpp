/*
 * Builds the detail pop-up's parameter in two steps: the constructor fixes the show type, then the
 * matching Show method stores the piece. Each Show method returns the same record, so both steps
 * fit in one expression. Skipping the second step raises no error.
 */
#include "ui/params/EquipmentParams.h"

#include <utility>

#include "base/Exceptions.h"

namespace {

void Require(EquipmentDetailPopupViewShowType have, EquipmentDetailPopupViewShowType want) {
    if (have != want) throw InvalidOperationException("Mode choose error");
}

}  // namespace

EquipmentDetailPopupViewIps::EquipmentDetailPopupViewIps(EquipmentDetailPopupViewShowType showType,
                                                         std::string lastPopupName)
    : ShowType(showType), LastPopupName(std::move(lastPopupName)) {}

EquipmentDetailPopupViewIps& EquipmentDetailPopupViewIps::ShowByNormalMode(std::string equipmentId) {
    // Checking before the assignment leaves the record unchanged when the mode is wrong.
    Require(ShowType, EquipmentDetailPopupViewShowType::NormalMode);
    EquipmentId = std::move(equipmentId);
    return *this;
}

EquipmentDetailPopupViewIps& EquipmentDetailPopupViewIps::ShowByDisplayMode(std::string baseId) {
    Require(ShowType, EquipmentDetailPopupViewShowType::DisplayMode);
    BaseId = std::move(baseId);
    return *this;
}

EquipmentDetailPopupViewIps& EquipmentDetailPopupViewIps::ShowByObserveMode(
    std::shared_ptr<::EquipmentData> equipmentData) {
    // The caller's piece is shared, not cloned, so later changes to it show here too.
    Require(ShowType, EquipmentDetailPopupViewShowType::ObserveMode);
    EquipmentData = std::move(equipmentData);
    return *this;
}

std::string EquipmentDetailPopupViewIps::ToViewDataLog() {
    const char* mode = ShowType == EquipmentDetailPopupViewShowType::NormalMode    ? "NormalMode"
                       : ShowType == EquipmentDetailPopupViewShowType::ObserveMode ? "ObserveMode"
                       : ShowType == EquipmentDetailPopupViewShowType::DisplayMode ? "DisplayMode"
                                                                                   : "Unknown";
    // A normal record for piece 12 gives "NormalMode-12-"; an observed piece fills neither id and
    // gives "ObserveMode--".
    return std::string(mode) + "-" + EquipmentId + "-" + BaseId;
}
