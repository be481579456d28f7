#pragma once
// The model view of the team editor's hero panel: the team shown, its order, name, power and cost in the
// mode's working copy, the troop-star limit of the mode, and the sort and colour that the hero list follows.

#include <cstdint>
#include <string>

#include "features/heroes/roster/HeroSortEnums.h"
#include "ui/framework/ModelViewBase.h"

class EditTeamHeroPanelModelView : public ModelViewBase {
public:
    HeroOrTroopSortMethod SortMethodEnum = HeroOrTroopSortMethod::Power;
    std::string TeamName;
    std::string TeamOrder;  // the team id plus one, as text
    int32_t TeamPower = 0;
    int32_t TeamCost = 0;
    bool UnderConstraint = false;     // the mode limits the troops' stars
    int32_t ConstraintTroopStar = 0;  // the highest star allowed while UnderConstraint

    const std::string& TeamId() const { return _teamId; }
    // Always announces the change, the same id included.
    void SetTeamId(const std::string& teamId) { SetValue(_teamId, teamId, true); }

    // Kept by the roster for the run and shared by every hero panel.
    static HeroFilterColorType FilterColorType();
    static void SetFilterColorType(HeroFilterColorType color);

    // Stores the method as the hero lists' sort and announces the change.
    void SetSortMethod(HeroOrTroopSortMethod method);
    void SetSelectMethod(HeroFilterColorType color);
    // Power and cost of the team in the working copy; nothing when the copy lacks the team.
    void RefreshTeamPowerAndTeamCost();

    // Loads the stored hero sort.
    void Activate() override;
    // Nothing for an empty team id or a team the working copy lacks.
    void UpdateInternalData() override;

private:
    void RefreshTroopStarConstraint();

    std::string _teamId;
};
