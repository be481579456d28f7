#pragma once
// The model view of the team editor's troop panel: order, display name, power and cost of one team of the
// editor's working copy. Ready only while a team id is set; every set of the id announces a change.

#include <cstdint>
#include <string>

#include "ui/framework/ModelViewBase.h"

class EditTeamTroopPanelModelView : public ModelViewBase {
public:
    const std::string& TeamId() const { return _teamId; }
    // Announces the change even for the same id.
    void SetTeamId(const std::string& teamId) { SetValue(_teamId, teamId, true); }

    std::string TeamName;
    std::string TeamOrder;  // the team id plus one
    int32_t TeamPower = 0;
    int32_t TeamCost = 0;

    bool DataReady() const override { return !_teamId.empty(); }
    // Nothing happens for an empty id or one the working copy lacks.
    void UpdateInternalData() override;
    // Power and cost of the team in the working copy.
    void RefreshTeamPowerAndTeamCost();
    // Forgets the team, so the panel shows nothing until the page sets one again.
    void Deactivate() override;

private:
    std::string _teamId;
};
