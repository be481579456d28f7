#pragma once
// The model view of the troop card: the troop display model of the bound instance id, the player's teams that
// hold it and the constraint that keeps it out of the edited team. The shared cards read the troop level at
// which a card's attribute rows show their bonus.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/rules/Constraint.h"
#include "ui/cards/TroopMVOBase.h"
#include "ui/framework/ModelViewBase.h"

class UserData;

class TroopCardModelView : public ModelViewBase {
public:
    static constexpr int32_t LevelNumber = 1;

    const std::string& Id() const { return _id; }
    // Always announces the change, even for the same id.
    void SetId(const std::string& id) { SetValue(_id, id, true); }

    std::unique_ptr<TroopMVOBase> TroopMVO;
    bool IsSelect = false;
    bool IsInNormalTeam = false;
    bool IsInArenaTeam = false;
    bool IsInSpecialTeam = false;
    std::vector<int32_t> Teams;  // keys of the normal teams that hold the troop, ascending
    bool IsLimitedByConstraint = false;
    ::ConstraintReasonEnum ConstraintReasonEnum = ::ConstraintReasonEnum::None;
    int32_t ConstraintStar = 0;

    bool IsInTeam() const { return IsInNormalTeam || IsInArenaTeam || IsInSpecialTeam; }
    bool CanNotLevelUp() const { return TroopMVO && TroopMVO->CurrentLevel >= TroopMVO->MaxLevel; }
    bool DataReady() const override { return !_id.empty(); }
    // The signed-in player's data; null before the login.
    static std::shared_ptr<::UserData> UserData();

    void UpdateInternalData() override;
    // The team editor's constraints (TeamEditorState): the troop's star against the challenge-event mode's troop
    // constraint, and the troop against the tournament special rule's. Each runs only in its editor mode.
    void RefreshChallengeEventData();
    void RefreshTournamentData();
    // Forgets the bound troop and the selection.
    void Deactivate() override;

private:
    // Limited when the constraint rejects the target; the reason, and a star limit, are kept.
    void ApplyConstraint(const ::Constraint* constraint, const ConstraintTarget& target);

    std::string _id;
};
