/*
 * Checks teams against the rules of one special mode and, in the local change, stores them among
 * the player's special teams. GetResultCode picks one check by the mode; most checks look their
 * team up by the key that mode uses, test numbers, items and constraints, and end in the team
 * check shared with EditTeamCommand. A check returns the first code that fails, so the order of
 * its tests decides what is reported. The co-op type is resolved once at construction and read by
 * its check later.
 */
#include "features/hero_growth/commands/SetModeTeamsCommand.h"

#include <algorithm>

#include "battle/flow/ChallengeBattleFightCommands.h"
#include "features/hero_growth/commands/EditTeamCommand.h"
#include "foundation/Utility.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/rules/Constraint.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/ModeBattleRule.h"
#include "net/CommonData.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

using K = GdsEnumSpecialTeamType;

// Teams the co-op kind may save at once; every other kind saves one.
constexpr size_t MaxGveTeams = 2;
constexpr size_t FullTeam = 5;
// The one team a ranked-arena save holds.
constexpr std::string_view RankArenaTeamKey = "0";

// A missing constraint lets everything pass. Check returns 0 for a target that meets the
// constraint; the reason and value it takes are dropped, as the callers turn a failure into their
// own code.
bool Fails(const std::shared_ptr<Constraint>& constraint, const ConstraintTarget& target) {
    if (!constraint) return false;
    ConstraintReasonEnum reason = ConstraintReasonEnum::None;
    ConstraintValue value;
    return constraint->Check(target, reason, value) != 0;
}

// A slot can be present with an empty hero id, and such slots are not counted: five slots with two
// of them empty give 3, which is not FullTeam.
size_t HeroCount(const TeamData& team) {
    return static_cast<size_t>(
        std::ranges::count_if(team.Heroes, [](const auto& slot) { return !slot.second.empty(); }));
}

// Whether a held hero of the team passes the test; ids the player does not hold are left to the shared check.
template <class Test>
bool AnyHeldHero(::UserData& user, const TeamData& team, Test&& test) {
    return std::ranges::any_of(team.Heroes, [&](const auto& slot) {
        HeroData* hero = user.GetHeroDataByGuid(slot.second);
        return hero && test(*hero);
    });
}

// Works as AnyHeldHero does, on the troop slots: an id that finds no troop is skipped, so it does
// not count as a match here.
template <class Test>
bool AnyHeldTroop(::UserData& user, const TeamData& team, Test&& test) {
    return std::ranges::any_of(team.Troops, [&](const auto& slot) {
        TroopData* troop = user.GetTroopDataById(slot.second);
        return troop && test(*troop);
    });
}

// 225 or 226 for the first hero or troop of the team that fails its constraint, else 0.
int32_t UnitConstraintCode(::UserData& user, const TeamData& team, const std::shared_ptr<Constraint>& heroes,
                           const std::shared_ptr<Constraint>& troops) {
    // Heroes are tested before troops, so a team that breaks both constraints reports 225.
    if (AnyHeldHero(user, team, [&](const HeroData& hero) { return Fails(heroes, ConstraintHero{hero.BaseId}); }))
        return SetSpecialTeamCommand::HeroConstraintFailed;
    if (AnyHeldTroop(user, team, [&](const TroopData& troop) { return Fails(troops, ConstraintTroop{troop.BaseId}); }))
        return SetSpecialTeamCommand::TroopConstraintFailed;
    return 0;
}

// The co-op type of the settings record; an id the table lacks (a stage the player state still names after the
// design dropped it) gives none, so the command skips the used-hero check as one built without an id does.
std::optional<std::string> GveTypeOf(const std::optional<std::string>& gveId) {
    if (!gveId) return std::nullopt;
    if (const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, *gveId))
        return setting->ActiveType;
    engine::Log::Warning("set_special_teams: no co-op settings record \"" + *gveId +
                         "\"; the used-hero check is skipped");
    return std::nullopt;
}

}  // namespace

// GveTypeOf runs here, so a missing co-op record is logged at construction and the check later
// reads just the stored GveType.
SetSpecialTeamCommand::SetSpecialTeamCommand(int64_t time, std::shared_ptr<::Data> data,
                                             GdsEnumSpecialTeamType specialTeamType, const Dict<TeamData>& teams,
                                             std::optional<std::string> challengeEventId, int32_t challengeModeIndex,
                                             bool manualEdit, const std::optional<std::string>& gveId,
                                             std::optional<std::string> eventTowerId)
    : AbstractUserCommand(time, std::move(data)),
      SpecialTeamType(specialTeamType),
      Teams(Foundation::Utility::CloneOf(teams)),
      ChallengeEventId(std::move(challengeEventId)),
      ChallengeModeIndex(challengeModeIndex),
      ManualEdit(manualEdit),
      GveType(GveTypeOf(gveId)),
      EventTowerId(std::move(eventTowerId)) {}

nlohmann::ordered_json SetSpecialTeamCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["special_team_type"] = std::to_string(static_cast<int32_t>(SpecialTeamType));
    parameters["teams"] = Teams;
    // An absent event id is sent as JSON null, so the key is present in every request.
    parameters["challenge_event_id"] = ChallengeEventId ? nlohmann::ordered_json(*ChallengeEventId) : nullptr;
    parameters["challenge_mode_index"] = ChallengeModeIndex;
    parameters["manual_edit"] = ManualEdit;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

// Without a player every kind is refused with the hero code of EditTeamCommand. A kind that has no
// case passes with 0 and gets no team check.
int32_t SetSpecialTeamCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return EditTeamCommand::HeroNotAvailable;
    switch (SpecialTeamType) {
        case K::ChallengeEvent:
            return ChallengeEventCode(*user);
        case K::RankArena:
            return RankArenaCode(*user);
        case K::AllianceWar:
            return AllianceWarCode(*user);
        case K::ChallengeBattle:
            return ChallengeBattleCode(*user);
        case K::Gve:
            return GveCode(*user);
        case K::ToL:
            return ToLCode(*user);
        case K::Tournament:
            return TournamentCode(*user);
        case K::EventTower:
            return EventTowerCode(*user);
        default:
            return 0;
    }
}

bool SetSpecialTeamCommand::AnyTeamHasItems() const {
    return std::ranges::any_of(Teams, [](const auto& entry) { return !entry.second.Items.empty(); });
}

const TeamData* SetSpecialTeamCommand::TeamUnder(std::string_view teamId) const { return Teams.get(teamId); }

// The event must be in the player's state, have a design record and not have its fight finished at
// the command's Time; otherwise the code is 1600. The mode index then serves twice: as the
// position in ChallengeModes and, written as text, as the team's key. With three modes, index 2
// passes the range test and needs a team under "2", while index 3 gives 1601.
int32_t SetSpecialTeamCommand::ChallengeEventCode(::UserData& user) const {
    if (!ChallengeEventId || !user.ChallengeEvents || !user.ChallengeEvents->contains(*ChallengeEventId))
        return ChallengeEventClosed;
    const GdsChallengeEvent* event = OptionalRecord(GdsManager::IdChallengeEventDictionary, *ChallengeEventId);
    if (user.ChallengeEventFightHasFinished(Time, ChallengeEventId) || !event) return ChallengeEventClosed;
    if (ChallengeModeIndex < 0 || static_cast<size_t>(ChallengeModeIndex) >= event->ChallengeModes.size())
        return ChallengeModeOutOfRange;
    if (Teams.size() > 1) return ChallengeEventTooManyTeams;
    const TeamData* team = TeamUnder(std::to_string(ChallengeModeIndex));
    if (!team) return NoSuchTeam;
    // A null mode entry carries no constraints, so the team goes straight to the shared check.
    if (const auto& mode = event->ChallengeModes[static_cast<size_t>(ChallengeModeIndex)]) {
        if (const int32_t code = UnitConstraintCode(user, *team, mode->HeroConstraint, mode->TroopConstraint))
            return code;
        for (const auto& [slot, itemId] : team->Items)
            if (Fails(mode->ItemConstraint, ConstraintItemId{itemId})) return ItemConstraintFailed;
    }
    return EditTeamCommand::GetResultCode(user, Teams);
}

int32_t SetSpecialTeamCommand::RankArenaCode(::UserData& user) const {
    if (Teams.size() > 1) return TooManyTeams;
    if (AnyTeamHasItems()) return ItemsNotAllowed;
    const TeamData* team = TeamUnder(RankArenaTeamKey);
    if (!team) return NoSuchTeam;
    // Only a save marked ManualEdit must have exactly five heroes; without the mark a shorter team
    // goes on to the shared check.
    if (ManualEdit && HeroCount(*team) != FullTeam) return FiveHeroesNeeded;
    return EditTeamCommand::GetResultCode(user, Teams);
}

int32_t SetSpecialTeamCommand::AllianceWarCode(::UserData& user) const {
    // The emptiness test guards front(). An empty map therefore counts as a defence save and ends
    // in NoSuchTeam. The first key is enough to tell the sides apart, as more than one team is
    // refused on the next line.
    const bool attack = !Teams.empty() && Teams.front().first == user.GvgAttackTeamId;
    if (Teams.size() > 1) return TooManyTeams;
    if (AnyTeamHasItems()) return AllianceWarItemsNotAllowed;
    if (attack) {
        const std::shared_ptr<WarScheduleTime> war = GdsAllianceWarSetting::GetAllianceWarTime(Time);
        // With no war found for Time, both bounds are 0 and the used test is given the window 0 to
        // 0.
        const int64_t start = war ? war->ApplyStartTime : 0;
        const int64_t end = war ? war->ResultEndTime : 0;
        if (const TeamData* team = TeamUnder(user.GvgAttackTeamId);
            team && AnyHeldHero(user, *team, [&](const HeroData& hero) { return hero.GetGvgActiveUsed(start, end); }))
            return AllianceWarHeroUsed;
    } else {
        // Whatever is not saved under the attack id is held to the defence rules: the defence key
        // and exactly five heroes. An attack team of three heroes is not refused for its size in
        // this method.
        const TeamData* team = TeamUnder(user.GvgDefenceTeamId);
        if (!team) return NoSuchTeam;
        if (HeroCount(*team) != FullTeam) return FiveHeroesNeeded;
    }
    return EditTeamCommand::GetResultCode(user, Teams);
}

int32_t SetSpecialTeamCommand::ChallengeBattleCode(::UserData& user) const {
    if (Teams.size() > 1) return TooManyTeams;
    if (AnyTeamHasItems()) return ItemsNotAllowed;
    // The challenge battle's window: a record, begun and not ended at the command's time.
    if (const int32_t code = ChallengeBattleFightBeginCommand::GetChallengeBattleCommonResultCode(Time, user);
        code != 0)
        return code;
    return EditTeamCommand::GetResultCode(user, Teams);
}

// Up to two teams pass the size test, and used heroes are looked for in the team keyed by GveType.
// Without a type, or without a team under it, the result is 0; the shared team check is not
// called.
int32_t SetSpecialTeamCommand::GveCode(::UserData& user) const {
    if (Teams.size() > MaxGveTeams) return TooManyTeams;
    if (AnyTeamHasItems()) return ItemsNotAllowed;
    if (!GveType) return 0;
    const TeamData* team = TeamUnder(*GveType);
    // Reads the mark without adding the missing entry that HeroData::GetGveUsed would add.
    auto used = [this](const HeroData& hero) {
        // A missing mark map, a missing entry and a false entry all mean that the hero is unused
        // for this type.
        if (!hero._gveUsed) return false;
        const bool* mark = hero._gveUsed->get(*GveType);
        return mark && *mark;
    };
    if (team && AnyHeldHero(user, *team, used)) return GveHeroUsed;
    return 0;
}

// The easy team is looked up first, and the hard one only when it is absent. The used type has to
// switch together with the team, or heroes would be tested against the other difficulty's mark. A
// map with neither id passes.
int32_t SetSpecialTeamCommand::ToLCode(::UserData& user) const {
    if (Teams.size() > 1) return TooManyTeams;
    const TeamData* team = TeamUnder(user.EasyToLTeamId);
    GdsEnumHeroUsedType useType = GdsEnumHeroUsedType::TavernOfLegendEasy;
    if (!team) {
        team = TeamUnder(user.HardToLTeamId);
        useType = GdsEnumHeroUsedType::TavernOfLegendHard;
    }
    if (team && AnyHeldHero(user, *team, [&](const HeroData& hero) { return hero.GetActiveUsed(useType); }))
        return ToLHeroUsed;
    return 0;
}

int32_t SetSpecialTeamCommand::TournamentCode(::UserData& user) const {
    if (Teams.size() > 1) return TooManyTeams;
    if (AnyTeamHasItems()) return ItemsNotAllowed;
    const TeamData* team = TeamUnder(user.TournamentAttackTeamId);
    if (!team) return NoSuchTeam;
    if (HeroCount(*team) != FullTeam) return FiveHeroesNeeded;
    // A rule id without a record drops the hero and troop constraints, but not the tests before
    // and after them.
    if (const GdsSpecialRule* rule = OptionalRecord(GdsManager::IdSpecialRuleDictionary, user.TournamentSpecialRuleId))
        if (const int32_t code = UnitConstraintCode(user, *team, rule->Constraint, rule->TroopConstraint)) return code;
    return EditTeamCommand::GetResultCode(user, Teams);
}

// Each team in the map is tested against the tower's hero constraint, with no limit on their
// number in this method. The null troop constraint lets all troops pass, and without a tower
// record only the shared check remains.
int32_t SetSpecialTeamCommand::EventTowerCode(::UserData& user) const {
    const GdsEventTower* tower =
        EventTowerId ? OptionalRecord(GdsManager::IdEventTowerDictionary, *EventTowerId) : nullptr;
    if (tower)
        for (const auto& [teamId, team] : Teams)
            if (const int32_t code = UnitConstraintCode(user, team, tower->HeroConstraint, nullptr)) return code;
    return EditTeamCommand::GetResultCode(user, Teams);
}

// The kind's number as text is the key of its team map, the same text that RequestData sends.
// Kinds outside 0 to EventTower are not stored. Teams merge by id: with "1" and "2" stored, saving
// "2" replaces that one and leaves "1" as it was.
void SetSpecialTeamCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    const auto kind = static_cast<int32_t>(SpecialTeamType);
    if (!user || kind < 0 || kind > static_cast<int32_t>(K::EventTower)) return;
    if (!user->SpecialTeams) user->SpecialTeams.emplace();
    Dict<TeamData>& teams = (*user->SpecialTeams)[std::to_string(kind)];
    for (const auto& [teamId, team] : Teams) teams.insert_or_assign(teamId, team);
    // The war screens keep their own copy of the attack team; a fight whose team lost its heroes logs it.
    if (SpecialTeamType == K::AllianceWar)
        if (const TeamData* attack = TeamUnder(user->GvgAttackTeamId))
            CommonData::GvgBackUpTeam = std::make_shared<TeamData>(Foundation::Utility::CloneOf(*attack));
}
