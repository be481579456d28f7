#pragma once
// The model view of the hero card: the display model of the bound hero, the player's teams that hold it, the
// special-rule boost of the challenge battle and whether the team editor's current mode rejects it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/rules/Constraint.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/framework/ModelViewBase.h"

class UserData;

class HeroCardModelView : public ModelViewBase {
public:
    const std::string& Id() const { return _id; }
    // Always announces the change, even for the same id.
    void SetId(const std::string& id) { SetValue(_id, id, true); }

    std::unique_ptr<HeroMVOBase> HeroMVO;  // null while the id is none of the player's heroes
    bool IsXpHero = false;
    bool IsSkillCard = false;
    bool IsInNormalTeam = false;
    bool IsInArenaTeam = false;
    bool IsInSpecialTeam = false;
    std::vector<int32_t> Teams;  // keys of the normal teams that hold the hero, ascending
    int32_t SpecialRuleBoostValue = 1;
    bool IsLimitedByConstraint = false;
    ::ConstraintReasonEnum ConstraintReasonEnum = ::ConstraintReasonEnum::None;
    int32_t ConstraintStar = 0;
    int32_t GrowTimes = 0;  // the growth step inside the star

    bool IsInTeam() const { return IsInArenaTeam || IsInNormalTeam || IsInSpecialTeam; }
    // At the level cap, and the cap can still rise by ascension or the skill is complete.
    bool CanNotLevelUp() const;
    bool DataReady() const override { return !_id.empty(); }
    // The signed-in player's data; null before the login.
    static std::shared_ptr<::UserData> UserData();

    void UpdateInternalData() override;
    // Announces a change when anyone listens.
    void RefreshData() { InvokeDataChangeEvent(); }
    // The steps of UpdateInternalData that follow the team editor's mode.
    void RefreshChallengeEventData();
    void RefreshChallengeBattleData();
    void RefreshTournamentData();
    void RefreshEventTowerData();

    // Forgets the bound hero: a re-enabled card shows nothing until it is bound again.
    void Deactivate() override;

private:
    std::string _id;
};
