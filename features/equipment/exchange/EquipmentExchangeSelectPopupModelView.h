#pragma once
// The parameter and display model of the exchange selection pop-up: which stars it offers, the piece already
// chosen (left out of the list) and the part filter, which every update sets back to all parts.

#include <memory>
#include <string>

#include "features/equipment/model/EquipmentFilterEnums.h"
#include "gamedata/rules/EquipmentPartType.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/ParamRecord.h"

struct EquipmentExchangeParam : ParamRecord {
    std::string SelectedEquipmentId;
    EquipmentStarFilterEnum StarFilterEnum = EquipmentStarFilterEnum::None;
};

class EquipmentExchangeSelectPopupModelView : public ModelViewBase {
public:
    std::shared_ptr<EquipmentExchangeParam> ExchangeParam;
    ::EquipmentPartFilterEnum EquipmentPartFilterEnum = ::EquipmentPartFilterEnum::All;

    // Announces the change (a new parameter object always counts as one).
    void SetExchangeParam(std::shared_ptr<EquipmentExchangeParam> param) { SetValue(ExchangeParam, std::move(param)); }
    bool DataReady() const override { return ExchangeParam != nullptr; }
    void UpdateInternalData() override;
    void ClearData() override { ExchangeParam = nullptr; }

    // The filter bit of a part: 1, 2, 4 and 8 for weapon, helmet, armor and shoes; None for any other.
    static ::EquipmentPartFilterEnum GetEquipmentPartFilterEnum(EquipmentPartType part);
};
