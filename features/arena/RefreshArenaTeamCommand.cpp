/*
 * Derives the arena kind from the keys of the submitted teams once, in the constructor, and lets
 * that kind choose the rule check and the follow-up steps. GetResultCode dispatches to one check
 * per kind, and the first non-zero code refuses the save. ServerClientCommonUpdateData does not
 * repeat those checks: it merges the teams into the player's map, may execute the tournament
 * sign-up, and notes the time of a formation change.
 */
#include "features/arena/RefreshArenaTeamCommand.h"

#include <algorithm>
#include <vector>

#include "features/arena/JuniorArenaCommands.h"
#include "features/arena/TournamentApplyCommand.h"
#include "features/hero_growth/commands/EditTeamCommand.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/rules/Constraint.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/ModeBattleRule.h"
#include "player/HeroData.h"
#include "player/TournamentChecks.h"
#include "player/TroopData.h"
#include "player/UserData.h"

namespace {

// The keys are tried in a fixed order, so a map holding both "0" and "1" is junior. A map with
// none of the three keys, an empty one included, is junior as well.
GdsEnumArenaType KindOf(const Dict<TeamData>& teams) {
    if (teams.contains("0")) return GdsEnumArenaType::Junior;
    if (teams.contains("1")) return GdsEnumArenaType::Senior;
    if (teams.contains("3")) return GdsEnumArenaType::Tournament;
    return GdsEnumArenaType::Junior;
}

// A missing constraint allows everything. Check also fills in a reason and a value, which are
// dropped here because callers need only the code.
int32_t ConstraintCode(const std::shared_ptr<Constraint>& constraint, const ConstraintTarget& target) {
    if (!constraint) return 0;
    ConstraintReasonEnum reason{};
    ConstraintValue value;
    return constraint->Check(target, reason, value);
}

}  // namespace

// ArenaType is computed from the Teams member, not the parameter. Members are initialised in
// declaration order, so Teams must stay declared before ArenaType in the class.
RefreshArenaTeamCommand::RefreshArenaTeamCommand(int64_t time, std::shared_ptr<::Data> data,
                                                 const Dict<TeamData>& teams, bool manual, bool changeFormation)
    : AbstractUserCommand(time, std::move(data)),
      Teams(Foundation::Utility::CloneOf(teams)),
      ManualEdit(manual),
      ChangeFormation(changeFormation),
      ArenaType(KindOf(Teams)) {}

// The arena kind is not sent as a field of its own; the keys inside "teams" carry it.
nlohmann::ordered_json RefreshArenaTeamCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["teams"] = Teams;
    parameters["manual_edit"] = ManualEdit;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t RefreshArenaTeamCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return UnknownArena;
    switch (ArenaType) {
        case GdsEnumArenaType::Junior:
            return JuniorCode(*user);
        case GdsEnumArenaType::Senior:
            return RankedCode(*user);
        case GdsEnumArenaType::Tournament:
            return TournamentCode(*user);
        default:
            return UnknownArena;
    }
}

// Teams are judged one at a time and the first failure ends the check. Six teams give 206 before
// any single team is looked at.
int32_t RefreshArenaTeamCommand::JuniorCode(::UserData& user) const {
    if (const int32_t code = JuniorArenaUnlockCode(user)) return code;
    if (Teams.size() > MaxJuniorTeams) return TooManyTeams;
    for (const auto& [key, team] : Teams) {
        if (team.Heroes.empty()) return JuniorTeamWithoutHeroes;
        // The shared check of one team, without its items: junior defence teams carry none.
        Dict<TeamData> one;
        TeamData heroesOnly = team;
        heroesOnly.Items.clear();
        heroesOnly.ItemNum.clear();
        one.insert_or_assign(key, std::move(heroesOnly));
        if (const int32_t code = EditTeamCommand::GetResultCode(user, one)) return code;
        // This tests the submitted team, not the stripped copy, and comes after the shared check,
        // so a team failing both reports the shared check's code rather than 222.
        if (!team.Items.empty()) return JuniorItemsNotAllowed;
    }
    return 0;
}

// Both ends of the view window are open for saving: a Time equal to the start or the end passes.
int32_t RefreshArenaTeamCommand::RankedCode(::UserData& user) const {
    if (!user.RankArenaId || Time < user.RankArenaViewStartTime || Time > user.RankArenaViewEndTime)
        return RankArenaClosed;
    if (const GdsRankingArena* arena = OptionalRecord(GdsManager::IdRankingArenaDictionary, *user.RankArenaId);
        arena && arena->UnlockCost)
        if (const int32_t code = arena->UnlockCost->Check(&user, nullptr)) return code;
    if (const int32_t code = EditTeamCommand::GetResultCode(user, Teams)) return code;
    // Only the team under the player's RankArenaDefenceTeamId must be full, with exactly five
    // heroes; four or a missing team give 237.
    const TeamData* defence = Teams.get(user.RankArenaDefenceTeamId);
    if (!defence || defence->Heroes.size() != 5) return FiveHeroesNeeded;
    return 0;
}

// A save at exactly the fight start still passes; one time unit later it is refused with 1410.
int32_t RefreshArenaTeamCommand::TournamentCode(::UserData& user) const {
    if (const int32_t code = GetTournamentCommonResultCode(user, Time)) return code;
    if (Time > user.TournamentFightStartTime) return TournamentFightStarted;
    const GdsSpecialRule* rule = OptionalRecord(GdsManager::IdSpecialRuleDictionary, user.TournamentSpecialRuleId);
    // Without a special rule there are no hero or troop limits left to apply.
    if (!rule) return 0;
    for (const auto& [key, team] : Teams) {
        for (const auto& [slot, heroId] : team.Heroes)
            if (const HeroData* hero = user.GetHeroDataByGuid(heroId))
                if (const int32_t code = ConstraintCode(rule->Constraint, ConstraintHero{hero->BaseId})) return code;
        // Ids the player does not own are skipped, as for heroes above. A hero failure returns the
        // constraint's own code, but every troop failure becomes 226.
        for (const auto& [slot, troopId] : team.Troops)
            if (const TroopData* troop = user.GetTroopDataById(troopId))
                if (ConstraintCode(rule->TroopConstraint, ConstraintTroop{troop->BaseId}) != 0)
                    return TournamentTroopConstraintFailed;
    }
    return 0;
}

// With a view start of 1000, a fight start of 5000 and a last sign-up at 400, a tournament save at
// 2000 also executes the sign-up. Once that has recorded 2000, a save at 3000 only stores the
// teams. Teams stored under other keys are kept.
void RefreshArenaTeamCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (!user->ArenaTeams) user->ArenaTeams.emplace();
    for (const auto& [key, team] : Teams) user->ArenaTeams->insert_or_assign(key, team);
    // The first tournament defence save inside the sign-up window also signs the player up.
    if (ArenaType == GdsEnumArenaType::Tournament && user->TournamentViewStartTime < Time &&
        Time < user->TournamentFightStartTime && user->TournamentApplyTime < user->TournamentViewStartTime)
        std::make_shared<TournamentApplyCommand>(Time, user)->Execute();
    if (ChangeFormation) {
        if (!user->ArenaFormationRefreshTime) user->ArenaFormationRefreshTime.emplace();
        user->ArenaFormationRefreshTime->insert_or_assign(ArenaType, Time);
    }
}
