/*
 * Carries a fight against another player's team from its first check to its settlement. On the
 * begin side, GetResultCode tests the player state, AddRequestKeys fills the request, and the
 * shared ApplyReply builds the enemy waves and then calls the mode's own FightStageId and Pay. On
 * the end side, Settle reads the reply, updates the player and CommonData, and publishes the
 * result in the command's static. The two sides meet in CommonData: a begin of the junior arena
 * leaves the revenge record id there, and its end uses it to count the attempt. Replies are read
 * before state changes, and that order must be kept.
 */
#include "battle/flow/ArenaFightCommands.h"

#include <algorithm>
#include <exception>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/StageModes.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/ModeBattleRule.h"
#include "net/CommonData.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/ArenaRecord.h"
#include "net/records/BattleLog.h"
#include "net/records/StageEnemyInfo.h"
#include "net/records/TeamData.h"
#include "platform/engine/Log.h"
#include "player/CommonRewardsGain.h"
#include "player/TournamentChecks.h"
#include "player/UserData.h"

// Each static shares the object that its command's Settle returns, until ClearSettlement or
// ResetStaticFields drops it. The members have the same names as their types, so code inside these
// classes must write the type with a leading "::".
std::shared_ptr<ArenaFightSettlement> ArenaFightEndCommand::ArenaFightSettlement;
std::shared_ptr<RankingArenaFightSettlement> RankArenaFightEndCommand::RankingArenaFightSettlement;
std::shared_ptr<TournamentFightSettlement> TournamentFightEndCommand::TournamentFightSettlement;

namespace {

using Json = nlohmann::ordered_json;

// The arena rules come from the record "1". The result can be null, and both callers test for it.
const GdsArenaSetting* ArenaSetting() { return OptionalRecord(GdsManager::IdArenaSettingDictionary, "1"); }

// The stage of a special rule; empty when the rule is missing.
std::string SpecialRuleStage(const std::string& ruleId) {
    const GdsSpecialRule* rule = OptionalRecord(GdsManager::IdSpecialRuleDictionary, ruleId);
    // ApplyReply refuses an empty stage, so a missing rule ends the fight before one of the
    // player's fights is used.
    return rule ? rule->Stage : std::string();
}

// The stage id and outcome that every settlement takes from the log.
template <class Settlement>
std::shared_ptr<Settlement> FromLog(const BattleLog& log) {
    auto settlement = std::make_shared<Settlement>();
    settlement->StageId = log.StageId;
    settlement->IsWin = log.IsWin;
    return settlement;
}

}  // namespace

ArenaFightBeginBase::ArenaFightBeginBase(int64_t time, std::shared_ptr<::Data> data, std::string_view wireName,
                                         std::shared_ptr<::ArenaPlayerDetailInfo> opponent)
    : FightBeginCommand(time, std::move(data), wireName), _opponent(std::move(opponent)) {
    // Tests the member because the parameter has already been moved from. ApplyReply and
    // AddRequestKeys dereference the opponent without a test and rely on this one.
    if (!_opponent) throw ArgumentException("An arena fight needs the opponent's record.", "opponent");
}

// Reading the seed, finding the stage and building the enemies all come before Pay, so a reply
// that fails at one of these steps costs the player nothing. Keep new steps that can fail above
// Pay too.
int32_t ArenaFightBeginBase::ApplyReply(::UserData& user, const Json& reply, CommandChangeInfo& result) {
    auto response = std::make_shared<ArenaFightBeginResponseData>();
    response->Seed = RequireMember<int32_t>(reply, "seed");
    // Asked for when the reply arrives: the counted modes look up the stage from the player's
    // special rule at this moment, while the junior arena returns the stage given to its
    // constructor.
    const std::string stageId = FightStageId(user);
    if (stageId.empty()) {
        engine::Log::Error("The fight of \"" + *Name() + "\" has no stage; nothing is paid.");
        return BadReplyCode;
    }
    // A stage the tables lack is the store's not-found error, before anything is paid.
    response->StageEnemies = std::make_shared<StageEnemyInfo>(stageId, *_opponent);
    Pay(user);
    result.Set(response);
    return 0;
}

ArenaFightBeginCommand::ArenaFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, std::string stageId,
                                               std::string teamId, std::shared_ptr<::ArenaPlayerDetailInfo> opponent,
                                               bool isRevenge, std::optional<std::string> recordId)
    : ArenaFightBeginBase(time, std::move(data), WireName, std::move(opponent)),
      _stageId(std::move(stageId)),
      _teamId(std::move(teamId)),
      _isRevenge(isRevenge) {
    // Without a settings record the cost stays null, which means a free fight: GetResultCode then
    // returns 0 at its last step and Pay does nothing.
    const GdsArenaSetting* setting = ArenaSetting();
    _fightCost = setting ? setting->BattleCost : nullptr;
    // Written for ordinary fights too. The empty string replaces an id left by an earlier revenge,
    // which would otherwise be sent with this fight and lose an attempt if it is lost.
    CommonData::RevengeRecordId = recordId.value_or(std::string());
}

// The first failing check decides the code, so the order sets which message wins: unlock, season,
// team, then cost. A missing player gives the same code as a team without heroes.
int32_t ArenaFightBeginCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return NoHeroCode;
    const GdsArenaSetting* setting = ArenaSetting();
    // Stands in for a player without groups, so that the unlock cost is still looked up, with an
    // empty map.
    static const OrderedMap<std::string, std::string> noGroups;
    const std::shared_ptr<Cost> unlock =
        setting ? setting->GetUnlockCost(user->PlayerGroup ? *user->PlayerGroup : noGroups) : nullptr;
    if (!unlock) return NoUnlockCostCode;
    if (const int32_t code = unlock->Check(user.get(), nullptr)) return code;
    // A result time of 0 or less switches this check off. With a result time of 1000, a fight at
    // 1000 still passes and one at 1001 gets 1400.
    if (CommonData::ArenaSeasonResultTime > 0 && CommonData::ArenaSeasonResultTime < Time) return SeasonSettlingCode;
    const TeamData* team = user->Teams ? FindEntry(*user->Teams, _teamId) : nullptr;
    if (!team || !TeamHasHero(*team)) return NoHeroCode;
    return _fightCost ? _fightCost->Check(user.get(), nullptr) : 0;
}

void ArenaFightBeginCommand::AddRequestKeys(Json& parameters) const {
    const auto& brief = Opponent()->PlayerBriefInfo;
    parameters["stage_id"] = _stageId;
    // An opponent without brief info is sent with an empty id; the whole record still follows
    // under "target_player".
    parameters["target_player_id"] = brief ? brief->PlayerId : std::string();
    parameters["team_id"] = _teamId;
    parameters["target_player"] = *Opponent();
    // Sent as decimal text, not as a number; the end command uses the same form, and its
    // FromRequest accepts only a string.
    parameters["arena_type"] = std::to_string(static_cast<int32_t>(CommonData::CurrentArenaType));
    parameters["is_revenge"] = _isRevenge;
    // No revenge record is sent as a JSON null, not as an empty string.
    parameters["record_id"] = CommonData::RevengeRecordId.empty() ? Json() : Json(CommonData::RevengeRecordId);
}

// Remembers the chosen team for the arena and marks the battle as running. The cost is not taken
// here; it waits for Pay, when the reply has been accepted.
void ArenaFightBeginCommand::BeginLocalChange(::UserData& user) {
    if (!user.TeamTypeDictionary) user.TeamTypeDictionary.emplace();
    user.TeamTypeDictionary->insert_or_assign(GdsEnumTeamType::ArenaTeam, _teamId);
    CommonData::InBattleTeam = user.Teams ? TeamCopy(*user.Teams, _teamId) : nullptr;
    CommonData::InBattle = true;
}

void ArenaFightBeginCommand::Pay(::UserData& user) {
    if (_fightCost) _fightCost->Consume(&user, nullptr, Time);
}

CountedArenaFightBeginBase::CountedArenaFightBeginBase(int64_t time, std::shared_ptr<::Data> data,
                                                       std::string_view wireName,
                                                       std::shared_ptr<::ArenaPlayerDetailInfo> opponent, Mode mode)
    : ArenaFightBeginBase(time, std::move(data), wireName, std::move(opponent)), _mode(mode) {}

std::shared_ptr<TeamData> CountedArenaFightBeginBase::FightingTeam(const ::UserData& user) const {
    return TeamCopy(user.SpecialTeamsOf(_mode.Team), "0");
}

std::string CountedArenaFightBeginBase::FightStageId(const ::UserData& user) const {
    // The member pointer picks the field: for the ranked arena this reads
    // user.RankArenaSpecialRuleId, for the tournament user.TournamentSpecialRuleId.
    return SpecialRuleStage(user.*_mode.SpecialRuleId);
}

void CountedArenaFightBeginBase::Pay(::UserData& user) {
    // Takes one fight from the mode's own counter, so 3 becomes 2. Zero is not tested here;
    // FightsLeftCode is the check for that.
    user.*_mode.FightTimes = base::WrapSub(user.*_mode.FightTimes, 1);
}

int32_t CountedArenaFightBeginBase::FightsLeftCode() {
    const std::shared_ptr<::UserData> user = UserData();
    // One fight left gives 0 and passes; a count of 0 gives 100.
    return !user || (*user).*_mode.FightTimes < 1 ? NoFightsLeftCode : 0;
}

RankArenaFightBeginCommand::RankArenaFightBeginCommand(int64_t time, std::shared_ptr<::Data> data,
                                                       std::shared_ptr<::ArenaPlayerDetailInfo> opponent)
    : CountedArenaFightBeginBase(
          time, std::move(data), WireName, std::move(opponent),
          {GdsEnumSpecialTeamType::RankArena, &UserData::RankArenaSpecialRuleId, &UserData::RankArenaFightTimes}) {}

TournamentFightBeginCommand::TournamentFightBeginCommand(int64_t time, std::shared_ptr<::Data> data,
                                                         std::shared_ptr<::ArenaPlayerDetailInfo> opponent)
    : CountedArenaFightBeginBase(
          time, std::move(data), WireName, std::move(opponent),
          {GdsEnumSpecialTeamType::Tournament, &UserData::TournamentSpecialRuleId, &UserData::TournamentFightTimes}) {}

// Goes from the general to the particular: common check, sign-up, fight phase, defeats, and fights
// left last. The common check must stay ahead of the defeat limit, which dereferences the settings
// record.
int32_t TournamentFightBeginCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return NoFightsLeftCode;
    if (const int32_t code = GetTournamentCommonResultCode(*user, Time)) return code;
    // A sign-up made before the current view start does not count. One made exactly at the start
    // does.
    if (user->TournamentApplyTime < user->TournamentViewStartTime) return NotAppliedCode;
    // Both ends of the phase are included. With a phase from 100 to 200, times 100 and 200 pass,
    // 99 gives 1407 and 201 gives 1408.
    if (Time < user->TournamentFightStartTime) return BeforeFightsCode;
    if (user->TournamentFightEndTime < Time) return AfterFightsCode;
    // The common check has made sure that a settings record serves the player.
    if (user->TournamentFailTimes >= user->GdsTournamentSetting->FailTimes) return TooManyDefeatsCode;
    return FightsLeftCode();
}

ArenaFightEndCommand::ArenaFightEndCommand(int64_t time, std::shared_ptr<::Data> data,
                                           std::shared_ptr<::BattleLog> battleLog)
    : FightEndCommand(time, std::move(data), WireName, std::move(battleLog)),
      _arenaType(CommonData::CurrentArenaType) {}

void ArenaFightEndCommand::ResetStaticFields() { ArenaFightSettlement.reset(); }

std::shared_ptr<AbstractCommand> ArenaFightEndCommand::FromRequest(int64_t time, std::shared_ptr<::Data> data,
                                                                   const Json& parameters) {
    if (!parameters.is_object()) return nullptr;
    auto type = parameters.find("arena_type");
    if (type == parameters.end() || !type->is_string()) return nullptr;
    int32_t arenaType = 0;
    try {
        size_t used = 0;
        arenaType = std::stoi(type->get<std::string>(), &used);
        // The whole text must be the number: for "2x" stoi reads one character of two, and the
        // request is refused.
        if (used != type->get_ref<const std::string&>().size()) return nullptr;
    } catch (const std::exception&) {
        // stoi throws for text that does not start with a number and for a value that does not fit
        // an int; both give no command.
        return nullptr;
    }
    auto log = StashedLog(parameters);
    if (!log) return nullptr;
    // Set only when the log has been read, so a refused request leaves the current arena type
    // alone. It must come before the command is built, because the constructor copies it into
    // _arenaType, which is what the request sends.
    CommonData::CurrentArenaType = static_cast<GdsEnumArenaType>(arenaType);
    return std::make_shared<ArenaFightEndCommand>(time, std::move(data), std::move(log));
}

void ArenaFightEndCommand::AddRequestKeys(Json& parameters) const {
    parameters["log"] = *Log();
    parameters["arena_type"] = std::to_string(static_cast<int32_t>(_arenaType));
}

std::shared_ptr<FightSettlement> ArenaFightEndCommand::Settle(::UserData& user, const Json& reply) {
    // All parts of the reply are read before the first change to the player, so an unreadable one
    // stops here with the laurel and the records as they were.
    const auto laurel = RequireMember<int32_t>(reply, "laurel");
    const auto change = RequireMember<int32_t>(reply, "laurel_change");
    const CommonRewardsGain rewards(reply);
    const std::optional<std::string> wanteds = WantedsText(reply);

    // Granted first: a reward the tables lack throws before the laurel, the search or the settlement change.
    rewards.GainRewards(user, ChannelType::Free);
    // The reply gives the new total, which replaces the old one; the change is not added. With
    // "laurel" 1230 and "laurel_change" 15, the player has 1230 and the settlement shows 15.
    user.Laurel = laurel;
    if (CommonData::TempArenaSearchInfo) CommonData::TempArenaSearchInfo->clear();
    if (CommonData::TempArenaWinLaurelChangeDic) CommonData::TempArenaWinLaurelChangeDic->clear();
    if (CommonData::TempArenaLoseLaurelChangeDic) CommonData::TempArenaLoseLaurelChangeDic->clear();
    auto settlement = FromLog<::ArenaFightSettlement>(*Log());
    settlement->ChangeLaurel = change;
    settlement->FightAward = rewards.YieldResult;
    ArenaFightSettlement = settlement;

    // The laurel change picks the branch, not the log's IsWin. A change of 0 goes to the second
    // branch and can use up a revenge attempt.
    if (change > 0) {
        // A won fight against someone who beat the player ends every revenge against them in this arena.
        const auto& target = CommonData::TempChallengePlayerInfo;
        // Null when the challenged player or their brief info is not known; the records are then
        // left as they are.
        const std::string* targetId = target && target->PlayerBriefInfo ? &target->PlayerBriefInfo->PlayerId : nullptr;
        if (targetId && user.OriginalArenaRecords) {
            for (auto& [id, record] : *user.OriginalArenaRecords) {
                // Skips empty records, those of other arenas, fights the player won and other
                // opponents. What is left are the player's defeats by this opponent here.
                if (!record || record->ArenaId != CommonData::CurrentArenaId || record->Win ||
                    record->TargetId != *targetId)
                    continue;
                record->Flag = 0;
                record->RevengeTimes = 0;
            }
        }
        // Runs after the loop, so that the flags are worked out from the changed records.
        user.RefreshArenaRecordsFlags();
    } else if (!CommonData::RevengeRecordId.empty()) {
        if (user.OriginalArenaRecords) {
            // The entry may be missing or hold null, so both are tested. The attempts stop at
            // zero: 2 becomes 1, and 0 stays 0.
            if (auto* record = FindEntry(*user.OriginalArenaRecords, CommonData::RevengeRecordId); record && *record)
                (*record)->RevengeTimes = std::max((*record)->RevengeTimes - 1, 0);
        }
        user.RefreshArenaRecordsFlags();
        // Used up, so that a later settlement does not take a second attempt from the same record.
        CommonData::RevengeRecordId.clear();
    }
    // Without this part in the reply, the player's present orders stay untouched.
    if (wanteds) user.UpdateWantedReplace(*wanteds);
    return settlement;
}

TargetFightEndBase::TargetFightEndBase(int64_t time, std::shared_ptr<::Data> data, std::string_view wireName,
                                       std::shared_ptr<::BattleLog> battleLog)
    : FightEndCommand(time, std::move(data), wireName, std::move(battleLog)) {
    const auto& opponent = Log()->ArenaPlayer;
    // Stays empty when the log has no opponent or no brief info, and is then sent as an empty
    // "target_id".
    if (opponent && opponent->PlayerBriefInfo) _targetId = opponent->PlayerBriefInfo->PlayerId;
}

void TargetFightEndBase::AddRequestKeys(Json& parameters) const {
    parameters["log"] = *Log();
    parameters["target_id"] = _targetId;
}

RankArenaFightEndCommand::RankArenaFightEndCommand(int64_t time, std::shared_ptr<::Data> data,
                                                   std::shared_ptr<::BattleLog> battleLog)
    : TargetFightEndBase(time, std::move(data), WireName, std::move(battleLog)) {}

void RankArenaFightEndCommand::ResetStaticFields() { RankingArenaFightSettlement.reset(); }

std::shared_ptr<FightSettlement> RankArenaFightEndCommand::Settle(::UserData& user, const Json& reply) {
    const auto score = RequireMember<int32_t>(reply, "score");
    const auto changeScore = ReadMember<int32_t>(reply, "change_score");
    const auto rank = RequireMember<std::string>(reply, "rank");
    const auto highestRank = ReadMember<std::string>(reply, "highest_rank");

    auto settlement = FromLog<::RankingArenaFightSettlement>(*Log());
    settlement->ChangeScore = changeScore;
    settlement->CurrentScore = score;
    // Must be read before the held rank is overwritten below. With "5" held and "4" in the reply,
    // the settlement gets "5" as old and "4" as new rank.
    settlement->OldRank = CommonData::RankingArenaRank;
    settlement->NewRank = rank;
    settlement->HighestRank = highestRank;
    RankingArenaFightSettlement = settlement;
    CommonData::RankArenaScore = score;
    CommonData::RankingArenaRank = rank;
    // Cleared after a won and a lost fight alike, but only once the reply has been read.
    user.RankArenaLockPlayerId.clear();
    return settlement;
}

TournamentFightEndCommand::TournamentFightEndCommand(int64_t time, std::shared_ptr<::Data> data,
                                                     std::shared_ptr<::BattleLog> battleLog)
    : TargetFightEndBase(time, std::move(data), WireName, std::move(battleLog)) {}

void TournamentFightEndCommand::ResetStaticFields() { TournamentFightSettlement.reset(); }

void TournamentFightEndCommand::EndLocalChange(::UserData& user) {
    // With a limit of 3, a loss that raises the count from 2 to 3 makes the next begin return
    // 1409. Settle does not count the defeat again.
    if (!Log()->IsWin) user.TournamentFailTimes = base::WrapAdd(user.TournamentFailTimes, 1);
}

// Leaves the player state alone, since the defeat was already counted in EndLocalChange; the
// reply's two scores go only into the settlement.
std::shared_ptr<FightSettlement> TournamentFightEndCommand::Settle(::UserData&, const Json& reply) {
    const auto defeatEnemies = RequireMember<int32_t>(reply, "defeat_enemies_score");
    const auto difficulty = RequireMember<int32_t>(reply, "difficulty_score");
    auto settlement = FromLog<::TournamentFightSettlement>(*Log());
    settlement->DefeatEnemiesScore = defeatEnemies;
    settlement->DifficultyScore = difficulty;
    TournamentFightSettlement = settlement;
    return settlement;
}
