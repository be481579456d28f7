/*
 * Fills the display state of a hero card for one bound hero id from the player's data.
 * UpdateInternalData rebuilds the display model, the type flags and the team membership, then runs
 * the four mode steps. Those steps read the static state of EditTeamPageModelView to learn which
 * mode the team editor is in, and do nothing to the constraint flag when their mode is not active.
 * Without a record for the id the display model is dropped and the update ends early.
 */
#include "features/heroes/cards/HeroCardModelView.h"

#include <algorithm>
#include <variant>

#include "base/NumberParse.h"
#include "features/challengebattle/ChallengeBattleRules.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/ModeBattleRule.h"
#include "net/UserDataUpdateManager.h"
#include "player/HeroHelper.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"

namespace {

// The entry at index, or none when the index lies outside the list (a state that disagrees with its record).
template <class T>
const T* At(const std::vector<T>& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

}  // namespace

std::shared_ptr<UserData> HeroCardModelView::UserData() { return UserDataUpdateManager::UserDataInstance; }

bool HeroCardModelView::CanNotLevelUp() const {
    if (!HeroMVO) return false;
    const HeroMVOBase& hero = *HeroMVO;
    if (hero.CurrentLevel < hero.MaxLevel) return false;
    // At the level cap, ascension 5 of 5 with skill 3 of 10 gives false, while ascension 4 of 5
    // gives true whatever the skill.
    return hero.Ascend < hero.MaxAscend || hero.SkillLevel >= hero.MaxSkillLevel;
}

void HeroCardModelView::UpdateInternalData() {
    // Emptied before the early return below, so no team keys of the previous hero survive when the
    // id has no record.
    Teams.clear();
    const std::shared_ptr<::UserData> user = UserData();
    const HeroData* record = user ? user->GetHeroDataByGuid(_id) : nullptr;
    if (!record) {
        HeroMVO.reset();
        return;
    }
    // GrowStar carries the star count in its tens and the step inside the star in its last digit:
    // 47 is star 4, step 7.
    GrowTimes = record->GrowStar % 10;
    if (!HeroMVO) HeroMVO = std::make_unique<HeroMVOBase>();
    HeroMVO->UpdateFrom(_id, false);

    const GdsHero* design = HeroMVO->GdsHero;
    IsXpHero = design && design->HeroType == "1";
    IsSkillCard = design && design->HeroType == "2";

    // Takes the place of a team table the player data lacks; being static, it outlives the
    // references bound to it below.
    static const Dict<TeamData> none;
    const Dict<TeamData>& normal = user->Teams ? *user->Teams : none;
    const Dict<TeamData>& arena = user->ArenaTeams ? *user->ArenaTeams : none;
    IsInNormalTeam = HeroHelper::IsHeroInSpecificTeam(normal, _id);
    IsInArenaTeam = HeroHelper::IsHeroInSpecificTeam(arena, _id);
    IsInSpecialTeam = HeroHelper::IsHeroInSpecialTeams(*user, _id);

    // Adds one entry per matching slot, so a team holding the hero in two slots would be listed
    // twice.
    for (const auto& [key, team] : normal)
        for (const auto& [slot, heroId] : team.Heroes)
            // A key that is not a number cannot be shown as a team number and is skipped.
            if (heroId == _id)
                if (const auto number = base::TryParseInt32(key)) Teams.push_back(*number);
    // Sorted as numbers, so 2 comes before 10, and the card's tip, which shows only the first
    // four, gets the lowest keys.
    std::sort(Teams.begin(), Teams.end());

    // Cleared once here because the steps below return without writing the flag when their mode is
    // off or has no constraint.
    IsLimitedByConstraint = false;
    RefreshChallengeEventData();
    RefreshChallengeBattleData();
    RefreshTournamentData();
    RefreshEventTowerData();
}

void HeroCardModelView::RefreshChallengeEventData() {
    if (!HeroMVO || !EditTeamPageModelView::IsChallengeEventTeam()) return;
    const GdsChallengeEvent* event =
        OptionalRecord(GdsManager::IdChallengeEventDictionary, EditTeamPageModelView::ChallengeEventId);
    if (!event) return;
    const std::shared_ptr<ChallengeModes>* mode =
        At(event->ChallengeModes, EditTeamPageModelView::ChallengeEventModesIndex);
    // An index outside the list, an empty entry and a mode without a constraint all leave the hero
    // accepted.
    if (!mode || !*mode || !(*mode)->HeroConstraint) return;
    ::ConstraintReasonEnum reason = ::ConstraintReasonEnum::None;
    ConstraintValue value;
    // Checked against the hero's record, as the team command checks it: a star number would fail every
    // element and realm item whatever the hero.
    const int32_t result = (*mode)->HeroConstraint->Check(ConstraintHero{HeroMVO->HeroId}, reason, value);
    ConstraintReasonEnum = reason;
    // Check answers 0 for a hero that meets the constraint; any other result limits it.
    IsLimitedByConstraint = result != 0;
    // The value is a variant, so the star number is taken only for the star reason and only when
    // it really holds an integer.
    if (reason == ::ConstraintReasonEnum::Star)
        if (const int32_t* star = std::get_if<int32_t>(&value)) ConstraintStar = *star;
}

void HeroCardModelView::RefreshChallengeBattleData() {
    // Back to the neutral factor before any return, so a hero loses its boost when the editor
    // leaves the challenge battle.
    SpecialRuleBoostValue = 1;
    if (!HeroMVO || !EditTeamPageModelView::IsChallengeBattleTeam()) return;
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->ChallengeBattle) return;
    SpecialRuleBoostValue = ChallengeBattleRules::SeasonRules(user->ChallengeBattle.get())
                                .HeroMultiplier(HeroMVO->HeroNature, HeroMVO->HeroRealm);
}

void HeroCardModelView::RefreshTournamentData() {
    if (!HeroMVO) return;
    // An arena defence team counts as a tournament team only while the arena type is Tournament;
    // other arena types are not checked against the rule.
    const bool tournament =
        EditTeamPageModelView::IsTournamentTeam() || (EditTeamPageModelView::IsArenaDefenseTeam() &&
                                                      EditTeamPageModelView::ArenaType == GdsEnumArenaType::Tournament);
    if (!tournament) return;
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    const GdsSpecialRule* rule = OptionalRecord(GdsManager::IdSpecialRuleDictionary, user->TournamentSpecialRuleId);
    if (!rule || !rule->Constraint) return;
    ::ConstraintReasonEnum reason = ::ConstraintReasonEnum::None;
    ConstraintValue value;
    IsLimitedByConstraint = rule->Constraint->Check(ConstraintHero{HeroMVO->HeroId}, reason, value) != 0;
}

void HeroCardModelView::RefreshEventTowerData() {
    if (!HeroMVO || !EditTeamPageModelView::IsEventTowerTeam()) return;
    const GdsEventTower* tower =
        OptionalRecord(GdsManager::IdEventTowerDictionary, EditTeamPageModelView::EventTowerId);
    if (!tower || !tower->HeroConstraint) return;
    ::ConstraintReasonEnum reason = ::ConstraintReasonEnum::None;
    ConstraintValue value;
    IsLimitedByConstraint = tower->HeroConstraint->Check(ConstraintHero{HeroMVO->HeroId}, reason, value) != 0;
}

void HeroCardModelView::Deactivate() {
    // Cleared before the base call, so DataReady already answers false while the base deactivates.
    _id.clear();
    ModelViewBase::Deactivate();
}
