#pragma once
// The model of one team group: the team of TeamId in the editor's working copies of the current mode, with its
// order, display name, power, troop cost and equipment power.

#include <cstdint>
#include <string>

#include "net/records/TeamData.h"
#include "ui/framework/ModelViewBase.h"

class TeamGroupModelView : public ModelViewBase {
public:
    const std::string& TeamId() const { return _teamId; }
    // Always announces the change, the same id included.
    void SetTeamId(const std::string& teamId) { SetValue(_teamId, teamId, true); }

    std::string TeamName;
    std::string TeamOrder;  // the id read as a number, plus 1
    int32_t TeamPower = 0;
    int32_t TeamCost = 0;
    int32_t EquipmentPower = 0;
    // The team in the working copies; null while TeamId names none of them.
    const ::TeamData* TeamData = nullptr;

    bool DataReady() const override { return !_teamId.empty(); }
    void Deactivate() override;
    void UpdateInternalData() override;

private:
    std::string _teamId;
};
