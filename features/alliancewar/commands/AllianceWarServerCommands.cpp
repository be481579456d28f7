/*
 * Builds the war's requests and writes the server's replies into the shared AllianceData mirror. A
 * request is a name and parameter pair; commands with a GetResultCode here first test the mirror
 * and refuse with a code. The two large replies, war info and war map, are read completely into
 * locals before the mirror is touched, so a read that throws leaves the old state in place. The
 * reply handlers here finish by raising the success event, which for the leader's switch and the
 * lock also carries a flag.
 */
#include "features/alliancewar/commands/AllianceWarServerCommands.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "features/alliance/model/AllianceData.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "net/records/AllianceWarPlayerData.h"
#include "net/records/RecordJson.h"
#include "net/records/SimpleAllianceInfo.h"
#include "platform/engine/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// Lets the constructors accept a null alliance: the command then has an empty player id instead of
// failing.
std::string UserOf(const std::shared_ptr<AllianceData>& alliance) {
    return alliance ? alliance->UserDataId : std::string();
}

Json RequestArray(std::string_view name, Json parameters) {
    return Json::array({std::string(name), std::move(parameters)});
}

// A whole decimal text as a number; none for anything else.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All three tests are needed: "12" gives 12, while "12a" stops early, "" has no digits and a
    // value too large for T reports an error; these three give none.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "alliance_war_result" as a text first: null or empty is Null, a text that is no integer is Null with a logged
// error; a plain number is taken as it is.
AllianceWarResult ReadResult(const Json& reply) {
    auto it = reply.find("alliance_war_result");
    if (it == reply.end() || it->is_null()) return AllianceWarResult::Null;
    if (it->is_number_integer()) return static_cast<AllianceWarResult>(it->get<int32_t>());
    // A value that is neither null, integer nor text, such as an object, makes this conversion
    // throw. The caller has not changed the mirror by then.
    const std::string text = it->get<std::string>();
    if (text.empty()) return AllianceWarResult::Null;
    if (std::optional<int32_t> value = ParseWhole<int32_t>(text)) return static_cast<AllianceWarResult>(*value);
    engine::Log::Error("GetAllianceWarInfoCommand: \"alliance_war_result\" \"" + text +
                       "\" is not an integer; the result reads Null");
    return AllianceWarResult::Null;
}

// One war team from its war record and its summary (none: empty summary fields, logged).
std::shared_ptr<GvgTeamData> BuildTeam(const AllianceWarPlayerData& record, const AllianceWarPlayerInfo* summary,
                                       GvgTeamSideEnum side) {
    auto team = std::make_shared<GvgTeamData>();
    const ArenaPlayerTeam* raw = nullptr;
    // The pointer refers into the record, which outlives this call, so the team is not copied just
    // to be read.
    if (auto it = record.Teams.find("0"); it != record.Teams.end()) raw = &it->second;
    // Static, so that raw can point at it for a record without team "0" and the code below needs
    // no null case.
    static const ArenaPlayerTeam empty;
    if (!raw) {
        engine::Log::Error("GetAllianceWarBattleSceneInfoCommand: the war record of " + record.Id +
                           " has no team \"0\"; its team has no heroes");
        raw = &empty;
    }
    team->Heroes = raw->Heroes;
    team->Troops = raw->Troops;
    team->EquipmentDic = raw->Equipments;
    if (summary) {
        team->PlayerId = summary->PlayerId;
        team->PlayerName = summary->PlayerName;
        team->PlayerAvatar = summary->PlayerAvatar;
        team->PlayerLevel = summary->PlayerLevel;
        team->KingdomId = summary->KingdomId;
        team->LastLoginTime = summary->LastLoginTime;
        team->LastLogoutTime = summary->LastLogoutTime;
        team->PlayerGvgEnergy = summary->Energy;
    } else {
        engine::Log::Error("GetAllianceWarBattleSceneInfoCommand: the player " + record.Id +
                           " has no summary; the team is shown without one");
    }
    // Covers a missing summary as well as one whose id is empty, so the team can still be
    // identified by its war record.
    if (team->PlayerId.empty()) team->PlayerId = record.Id;
    team->GvgTeamSideEnum = side;
    team->TargetId = record.TargetId;
    team->GvgTeamStatusEnum = static_cast<GvgTeamStatusEnum>(record.Status);
    team->ActionTimeOut = record.ActionTimeOut;
    team->RevivingTime = record.ReviveTime;
    team->AlliancePos = record.Position;
    team->JoinAllianceTime = record.JoinAllianceTime;
    team->Score = record.Score;
    team->RemainBloodScore = record.RemainBloodScore;
    team->RemainKilledScore = record.RemainKilledScore;
    team->RemainBloodMaxScore = record.RemainBloodMaxScore;
    team->RemainKilledMaxScore = record.RemainKilledMaxScore;
    team->SignUp = record.SignUpFlag;
    team->TeamPower = record.TeamPower;
    team->ClientVersion = record.ClientVersion;
    team->UpdateTeam(*raw, record.HeroHp, record.MaxHeroHp);
    return team;
}

// By position as a number (a position that is none sorts after every numbered one), then by join time.
void SortTeams(std::vector<std::shared_ptr<GvgTeamData>>& teams) {
    // The tuple compares from left to right, and false sorts before true. Positions "10", "2" and
    // "" become (false, 10), (false, 2) and (true, 0), each followed by the join time, so the
    // order is "2", "10", "". Comparing the texts would put "10" before "2".
    auto key = [](const GvgTeamData& team) {
        const std::optional<int64_t> position = ParseWhole<int64_t>(team.AlliancePos);
        return std::tuple(!position.has_value(), position.value_or(0), team.JoinAllianceTime);
    };
    // A stable sort keeps teams with equal position and join time in the order the reply listed
    // them.
    std::stable_sort(teams.begin(), teams.end(), [&](const auto& a, const auto& b) { return key(*a) < key(*b); });
}

}  // namespace

// The pointer is copied, not moved, into the base: the arguments may be evaluated in any order, so
// a move could empty it before UserOf reads it. The constructors below follow the same rule.
GetAllianceWarInfoCommand::GetAllianceWarInfoCommand(int64_t time, std::shared_ptr<::AllianceData> alliance)
    : AllianceMirrorCommand(time, alliance, UserOf(alliance)) {}

Json GetAllianceWarInfoCommand::RequestData() const { return RequestArray(WireName, GetCommonRequestParam()); }

void GetAllianceWarInfoCommand::ResponseProcess(const Json* reply) {
    // Without a mirror or a reply nothing is stored, yet the success event below is still raised.
    if (Alliance && reply) {
        // Read into copies, so a reply that cannot be read changes nothing.
        ::AllianceWarInfo war = Alliance->AllianceWarInfo ? *Alliance->AllianceWarInfo : ::AllianceWarInfo();
        // These two values live on the alliance itself, not in the war info, so they need their
        // own copies until the whole reply has been read.
        int32_t warPower = Alliance->WarPower;
        bool signUp = Alliance->AllianceWarSignUp;
        using record_json::Read;
        Read(*reply, "alliance_war_power", warPower);
        Read(*reply, "alliance_war_sign_up", signUp);
        Read(*reply, "treasure_score", war.TreasureScore);
        Read(*reply, "treasure_degree", war.TreasureDegree);
        Read(*reply, "treasure_is_claim", war.TreasureIsClaim);
        // Starts blank on purpose of the assignments below: when the reply has no summary, the
        // earlier opponent's id, name, frame and icon are replaced by the defaults instead of
        // staying.
        SimpleAllianceInfo target;
        const auto summary = reply->find("target_alliance_summary");
        if (summary != reply->end() && !summary->is_null())
            record_json::AtPath("target_alliance_summary", [&] { record_json::ReadChecked(*summary, target); });
        war.OtherAllianceId = target.AllianceId;
        war.OtherAllianceName = target.AllianceName;
        war.OtherAllianceFrame = target.Flag;
        war.OtherAllianceIcon = target.Icon;
        Read(*reply, "self_score", war.MyAllianceScore);
        Read(*reply, "target_score", war.OtherAllianceScore);
        Read(*reply, "target_war_power", war.OtherAllianceWarPower);
        // A missing or null list keeps the ids already known; a list that is present replaces them
        // whole, even when it is empty.
        if (auto ids = reply->find("sign_up_player_ids"); ids != reply->end() && !ids->is_null())
            war.SignUpPlayerIds = ids->get<std::vector<std::string>>();
        Read(*reply, "target_player_count", war.OtherSignUpPlayerIds);
        Read(*reply, "swing_power_bet", war.SwingPowerBet);
        Read(*reply, "swing_num", war.SwingNum);
        Read(*reply, "swing_score_bet", war.SwingScoreBet);
        // Unlike the match state below, the result does not survive a reply without its key:
        // ReadResult then returns Null, which overwrites the old value.
        war.AllianceWarResult = ReadResult(*reply);
        if (auto state = reply->find("alliance_war_match_state"); state != reply->end() && !state->is_null())
            war.AllianceWarMatchState = static_cast<AllianceWarMatchState>(state->get<int32_t>());
        Read(*reply, "self_war_tickets", war.MyAllianceEnergy);
        Read(*reply, "target_war_tickets", war.OtherAllianceEnergy);
        Read(*reply, "is_super", war.IsSuper);
        Read(*reply, "super_treasure_score", war.SuperTreasureScore);
        Read(*reply, "super_treasure_can_claim", war.SuperTreasureCanClaim);
        Read(*reply, "super_treasure_is_claim", war.SuperTreasureIsClaim);
        Read(*reply, "least_member", war.LeastMember);
        Read(*reply, "sp_alliance_count", war.SpAllianceCount);
        Read(*reply, "sp_chest_points", war.SpChestPoints);

        // From here on the mirror changes. Reads of the reply that can throw belong above this
        // line, or a bad reply would leave it half updated.
        Alliance->WarPower = warPower;
        Alliance->AllianceWarSignUp = signUp;
        // An existing war info object is overwritten in place rather than replaced, so code that
        // holds the shared pointer sees the new values.
        if (!Alliance->AllianceWarInfo) Alliance->AllianceWarInfo = std::make_shared<::AllianceWarInfo>();
        *Alliance->AllianceWarInfo = std::move(war);
        // The phase reads the match state just taken.
        Alliance->AllianceWarInfo->AllianceWarStatus = Alliance->GetAllianceWarStatus(Time).first;
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

GetAllianceWarBattleSceneInfoCommand::GetAllianceWarBattleSceneInfoCommand(int64_t time,
                                                                           std::shared_ptr<::AllianceData> alliance)
    : AllianceMirrorCommand(time, alliance, UserOf(alliance)) {}

Json GetAllianceWarBattleSceneInfoCommand::RequestData() const {
    return RequestArray(WireName, GetCommonRequestParam());
}

void GetAllianceWarBattleSceneInfoCommand::ResponseProcess(const Json* reply) {
    if (Alliance && reply) {
        using Field = OrderedMap<std::string, AllianceWarPlayerData>;
        // These locals hold the parsed reply until both groups are built; the summaries serve both
        // sides and are looked up by player id.
        Field self;
        Field target;
        OrderedMap<std::string, AllianceWarPlayerInfo> summaries;
        std::vector<GvgBattleMessage> records;
        record_json::Read(*reply, "self_battle_field", self);
        record_json::Read(*reply, "target_battle_field", target);
        if (auto it = reply->find("player_summaries"); it != reply->end() && !it->is_null())
            record_json::AtPath("player_summaries", [&] { record_json::ReadChecked(*it, summaries); });
        record_json::Read(*reply, "records", records);

        // Each reply gets new group objects, filled aside and swapped in below. A holder of an old
        // group keeps the old teams, so groups and teams should be fetched from the scene again
        // after this command.
        auto own = std::make_shared<GvgGroupData>();
        auto enemy = std::make_shared<GvgGroupData>();
        auto build = [&](const Field& field, GvgGroupData& group, bool ownSide) {
            for (const auto& [id, record] : field) {
                auto summary = summaries.find(id);
                const AllianceWarPlayerInfo* info = summary == summaries.end() ? nullptr : &summary->second;
                // The side depends on which field the record came from, then on its key: in the
                // own field the mirror's player becomes Myself and the others Own, while every
                // record of the target field becomes Enemy.
                const GvgTeamSideEnum side = !ownSide                     ? GvgTeamSideEnum::Enemy
                                             : id == Alliance->UserDataId ? GvgTeamSideEnum::Myself
                                                                          : GvgTeamSideEnum::Own;
                group.GvgTeamDataList.push_back(BuildTeam(record, info, side));
            }
            // Sorting happens once per group, after all its teams have been added.
            SortTeams(group.GvgTeamDataList);
        };
        build(self, *own, true);
        build(target, *enemy, false);

        // The scene object is created only once and then kept; later replies change just its
        // contents, so a shared pointer to the scene stays current.
        if (!Alliance->AllianceWarSceneData) Alliance->AllianceWarSceneData = std::make_shared<AllianceWarSceneData>();
        Alliance->AllianceWarSceneData->GvgGroupDataSelf = own;
        Alliance->AllianceWarSceneData->GvgGroupDataTarget = enemy;
        Alliance->AllianceWarSceneData->GvgBattleInfos = std::move(records);
        // The totals live in the war info, so the recount is skipped while there is none; the map
        // itself is stored either way.
        if (Alliance->AllianceWarInfo)
            Alliance->AllianceWarInfo->CorrectAllianceData(own->GvgTeamDataList, enemy->GvgTeamDataList);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

RegisterAllianceWarPushCommand::RegisterAllianceWarPushCommand(int64_t time, std::shared_ptr<::AllianceData> alliance,
                                                               bool isRegister)
    : AllianceMirrorCommand(time, alliance, UserOf(alliance)), IsRegister(isRegister) {}

Json RegisterAllianceWarPushCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["is_register"] = IsRegister;
    return RequestArray(WireName, std::move(parameters));
}

void RegisterAllianceWarPushCommand::ResponseProcess(const Json*) {
    // The flag follows the reply, not the request, so it does not claim a registration that the
    // server has not answered yet.
    if (Alliance) Alliance->ReceiveAllianceWarPush = IsRegister;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

AllianceWarLeaderApplyCommand::AllianceWarLeaderApplyCommand(int64_t time, std::shared_ptr<::AllianceData> alliance,
                                                             bool join)
    : AllianceMirrorCommand(time, alliance, UserOf(alliance)), Join(join) {}

Json AllianceWarLeaderApplyCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["join"] = Join;
    return RequestArray(WireName, std::move(parameters));
}

// The checks run from the caller's rights to the state of the war, so a member without permission
// gets 3006 even while the war is locked.
int32_t AllianceWarLeaderApplyCommand::GetResultCode() {
    if (!Alliance) return NoPermission;
    // The position is kept as text. One that is empty or not a number parses to none and counts as
    // no permission; the test for none must come first, because the permission lookup dereferences
    // the value.
    const std::optional<int32_t> position = ParseWhole<int32_t>(Alliance->GetMemberPos(Alliance->UserDataId));
    if (!position ||
        !AllianceData::GetAlliancePermission(*position, GdsSetting::AlliancePermission::AllianceWarSetting))
        return NoPermission;
    if (!Alliance->CheckGvgUnlock()) return WarLocked;
    return 0;
}

void AllianceWarLeaderApplyCommand::ResponseProcess(const Json*) {
    if (Alliance) Alliance->AllianceWarApply = Join;
    // The switch direction travels with the event, so a listener can tell joining from leaving
    // without reading the mirror.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(std::make_shared<bool>(Join)));
}

AllianceWarLockPlayerCommand::AllianceWarLockPlayerCommand(int64_t time, std::shared_ptr<::AllianceData> alliance,
                                                           std::string targetId)
    : AllianceMirrorCommand(time, alliance, UserOf(alliance)), TargetId(std::move(targetId)) {}

Json AllianceWarLockPlayerCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["target_id"] = TargetId;
    return RequestArray(WireName, std::move(parameters));
}

int32_t AllianceWarLockPlayerCommand::GetResultCode() {
    // A missing alliance or missing war info counts as not signed up, so the lock is refused
    // rather than sent.
    const bool signedUp = Alliance && Alliance->AllianceWarInfo && Alliance->AllianceWarInfo->IsSignUpGvg(UserId);
    return signedUp ? 0 : NotSignedUp;
}

void AllianceWarLockPlayerCommand::ResponseProcess(const Json* reply) {
    // Stays false when the reply is null or lacks the key, so the lock counts as the player's own
    // only when the server says so.
    bool bySelf = false;
    if (reply) record_json::Read(*reply, "lock_by_self", bySelf);
    // The map is touched only when the lock was not won. A "target_player" that is absent or no
    // object is ignored; one that is an object but cannot be converted throws before the map
    // changes and before the event is raised.
    if (!bySelf && reply && Alliance && Alliance->AllianceWarSceneData)
        if (auto it = reply->find("target_player"); it != reply->end() && it->is_object())
            Alliance->AllianceWarSceneData->SetGvgTeamData(it->get<AllianceWarPlayerData>());
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(std::make_shared<bool>(bySelf)));
}

// Only the request is defined for this command; the result check and the handling of the reply are
// those of the base class.
AllianceWarUnlockPlayerCommand::AllianceWarUnlockPlayerCommand(int64_t time, std::shared_ptr<::AllianceData> alliance,
                                                               std::string targetId)
    : AllianceMirrorCommand(time, alliance, UserOf(alliance)), TargetId(std::move(targetId)) {}

Json AllianceWarUnlockPlayerCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["target_id"] = TargetId;
    return RequestArray(WireName, std::move(parameters));
}
