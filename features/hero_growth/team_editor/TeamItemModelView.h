#pragma once
// The model of one team position: the hero and troop at PositionInTeam of team TeamId, read from the editor's
// working copies (Normal) or the player's saved teams (Mini). While active it refreshes on equipment changes,
// which alter the position's equipment power.

#include <string>

#include "base/Event.h"
#include "features/hero_growth/team_editor/TeamItemType.h"
#include "net/CommandChangeInfo.h"
#include "net/records/TeamData.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class TeamItemModelView : public ModelViewBase {
public:
    const std::string& PositionInTeam() const { return _positionInTeam; }
    // Always announces the change, the same position included.
    void SetPositionInTeam(const std::string& position) { SetValue(_positionInTeam, position, true); }

    std::string TeamId;  // set without a notice
    ::TeamItemType TeamItemType = ::TeamItemType::Normal;
    std::string HeroId;
    std::string TroopId;

    // The team that holds the position; null when the source has no team of that id.
    const TeamData* Team() const;

    bool DataReady() const override { return !TeamId.empty(); }
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

private:
    std::string _positionInTeam;
    Event<UserDataChangeTypeEnum, const CommandChangeInfo&>::Subscription dataChangeSubscription_;
};
