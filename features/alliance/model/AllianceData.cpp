/*
 * Keeps the player's alliance in step with the server and answers the war questions that depend on
 * it. FromJson reads a separate snapshot, and UpdateAlliance merges it into the long-lived mirror
 * and ranks the members; LeaveAlliance runs the same merge with an empty alliance. GetData records
 * that a snapshot has arrived and holds CheckAllianceWar back until then. The war rules take their
 * phase times from GdsAllianceWarSetting::GetAllianceWarTime and combine them with
 * AllianceWarInfo, which a merge leaves alone.
 */
#include "features/alliance/model/AllianceData.h"

#include <algorithm>
#include <utility>

#include "base/Wrapping.h"
#include "gamedata/records/social/GdsPlayerAvatar.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"

#include "features/alliancewar/commands/AllianceWarAutoCommands.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/store/GdsManager.h"

// Sets the identity only. GetData stays false, so the first snapshot brings its co-op maps in
// whole, and GetAllianceDataTime stays 0, which makes CanUpdateAllianceData allow a fetch straight
// away.
AllianceData::AllianceData(std::string allianceId, int64_t updateTime, std::string userDataId)
    : UserDataId(std::move(userDataId)) {
    Id = std::move(allianceId);
    UpdateTime = updateTime;
}

std::shared_ptr<AllianceData> AllianceData::FromJson(const nlohmann::ordered_json& object) {
    auto snapshot = std::make_shared<AllianceData>();
    // Fields lists neither the member, position and application maps nor GetAllianceDataTime. They
    // are still at their defaults in the returned snapshot, and UpdateAlliance copies them over
    // the mirror's, so a caller has to fill them before merging.
    record_json::ReadCheckedFields(object, *snapshot);
    // An object without this key leaves the co-op maps empty, which UpdateAlliance takes as
    // "nothing new" once the mirror holds maps.
    if (auto it = object.find("gve_alliance_datas"); it != object.end())
        record_json::AtPath("gve_alliance_datas", [&] { snapshot->GveData = ReadGveMap(*it); });
    return snapshot;
}

AllianceData::GveMap AllianceData::ReadGveMap(const nlohmann::ordered_json& value) {
    GveMap maps;
    // Null counts as having no maps, while any other value that is not an object is an error, so a
    // malformed reply is not mistaken for an empty one.
    if (value.is_null()) return maps;
    if (!value.is_object()) throw record_json::JsonReadError("an object is expected for a map");
    for (auto it = value.begin(); it != value.end(); ++it) {
        ::GveData map;
        record_json::AtPath(it.key(), [&] { record_json::ReadCheckedFields(it.value(), map); });
        maps.insert_or_assign(it.key(), std::move(map));
    }
    return maps;
}

std::vector<std::string> AllianceData::CopyMemberPositions(MemberMap& members, const PositionMap& positions) {
    std::vector<std::string> missing;
    for (auto& [id, member] : members) {
        // An empty slot is passed over and is not reported as missing either.
        if (!member) continue;
        auto position = positions.find(id);
        if (position == positions.end()) {
            // Clears the old text, so a member who lost the entry does not keep an outdated
            // position.
            member->PlayerPosId.clear();
            missing.push_back(id);
        } else {
            member->PlayerPosId = position->second;
        }
    }
    return missing;
}

// The snapshot is not const because its maps are moved out; it must not be read after the call. A
// new profile field needs a line here as well as in Fields, or it is parsed and then lost.
// UserDataId is left as it is.
void AllianceData::UpdateAlliance(AllianceData& snapshot) {
    UpdateTime = snapshot.UpdateTime;
    Id = snapshot.Id;
    AllianceDesc = snapshot.AllianceDesc;
    AllianceName = snapshot.AllianceName;
    AllianceJoinType = snapshot.AllianceJoinType;
    AllianceLanguage = snapshot.AllianceLanguage;
    AllianceFlag = snapshot.AllianceFlag;
    AllianceStatement = snapshot.AllianceStatement;
    AllianceWarType = snapshot.AllianceWarType;
    AllianceRequiredTrophies = snapshot.AllianceRequiredTrophies;
    AllianceIcon = snapshot.AllianceIcon;
    LeaderId = snapshot.LeaderId;
    CurrentMemberNum = snapshot.CurrentMemberNum;
    TrophyScore = snapshot.TrophyScore;
    WarScore = snapshot.WarScore;
    TitanScore = snapshot.TitanScore;
    NumberId = snapshot.NumberId;
    Kingdom = snapshot.Kingdom;
    IsProtectKingdom = snapshot.IsProtectKingdom;
    ProtectCountDown = snapshot.ProtectCountDown;
    ReleaseTime = snapshot.ReleaseTime;
    MessageContent = snapshot.MessageContent;
    MaxTitanStar = snapshot.MaxTitanStar;
    HistoricMemberPower = snapshot.HistoricMemberPower;
    // Restarts the 60 s wait of CanUpdateAllianceData. The value comes from the snapshot, so one
    // that never had it set allows the next fetch at once.
    GetAllianceDataTime = snapshot.GetAllianceDataTime;
    // The maps are taken over whole; the snapshot is discarded afterwards.
    AllianceMemberPos = std::move(snapshot.AllianceMemberPos);
    AllianceMemberData = std::move(snapshot.AllianceMemberData);
    Applications = std::move(snapshot.Applications);
    Titan = snapshot.Titan;
    AllianceWarApply = snapshot.AllianceWarApply;
    AllianceWarSignUp = snapshot.AllianceWarSignUp;
    WarPower = snapshot.WarPower;

    // Co-op maps: whole on the first snapshot (or while none is held); later ones update known maps in place,
    // keeping their stage records, add new ones and keep those the snapshot lacks.
    if (!GetData || GveData.empty()) {
        GetData = true;
        GveData = std::move(snapshot.GveData);
    } else {
        // Maps the mirror knows go through UpdateFrom, as overwriting them would lose their stage
        // records. An empty snapshot makes this loop do nothing, and LeaveAlliance relies on that
        // to keep the maps.
        for (auto& [id, map] : snapshot.GveData) {
            auto known = GveData.find(id);
            if (known != GveData.end())
                known->second.UpdateFrom(map);
            else
                GveData.emplace(id, std::move(map));
        }
    }

    // Member order: by position text, then by laurels, highest first; nothing while the avatar table is empty.
    const auto& avatars = GdsManager::IdPlayerAvatarDictionary;
    // Everything above is already merged when this returns; only positions and ranks are left out.
    // Merge steps that must always run belong above this line.
    if (!avatars || avatars->Count() == 0) return;
    for (const std::string& id : CopyMemberPositions(AllianceMemberData, AllianceMemberPos))
        engine::Log::Error("AllianceData.UpdateAlliance: the member " + id +
                           " has no position; it is ranked without one");
    // Holds shared pointers to the same members as the map, so the ranks written below reach
    // AllianceMemberData while the map keeps its own order.
    std::vector<std::shared_ptr<MemberData>> order;
    order.reserve(AllianceMemberData.size());
    for (const auto& [id, member] : AllianceMemberData)
        if (member) order.push_back(member);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a->PlayerPosId < b->PlayerPosId; });
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a->PlayerLaurel > b->PlayerLaurel; });
    // Ranks start at 1: with laurels of 900, 700 and 400 the members get 1, 2 and 3.
    for (size_t i = 0; i < order.size(); ++i) order[i]->RankInAlliance = static_cast<int32_t>(i + 1);
}

// Merging an empty alliance resets each field UpdateAlliance copies, so fields added there are
// reset here too. The order matters: the merge reads the old GetData to decide whether the co-op
// maps stay, and may set it to true, so it can be cleared only afterwards. With it cleared, the
// next alliance's first snapshot replaces the maps whole.
void AllianceData::LeaveAlliance() {
    AllianceData empty(std::string(), 0, UserDataId);
    UpdateAlliance(empty);
    GetData = false;
    AllianceWarInfo.reset();
    AllianceWarSceneData.reset();
}

// Writes what Fields lists plus the co-op maps. Members, positions and applications are not part
// of the text, so it cannot restore a complete mirror.
std::string AllianceData::ToString() const {
    nlohmann::ordered_json json;
    record_json::WriteCheckedFields(json, *this);
    nlohmann::ordered_json maps = nlohmann::ordered_json::object();
    for (const auto& [id, map] : GveData) maps[id] = map;
    json["gve_alliance_datas"] = std::move(maps);
    return json.dump();
}

// Three scores near the int32_t limit can exceed it, and overflow in plain signed addition is
// undefined, hence WrapAdd.
int32_t AllianceData::GetScore() const { return base::WrapAdd(base::WrapAdd(TitanScore, TrophyScore), WarScore); }

bool AllianceData::GetAlliancePermission(int32_t position, GdsSetting::AlliancePermission permission) {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting && setting->Alliance && setting->Alliance->HasPermission(position, permission);
}

std::string AllianceData::GetMemberPos(std::string_view playerId) const {
    // The map compares with std::less<>, so the string_view is looked up without building a
    // std::string.
    auto it = AllianceMemberPos.find(playerId);
    return it == AllianceMemberPos.end() ? std::string() : it->second;
}

int32_t AllianceData::GetAllianceMissionActivityNum(int64_t, bool, std::string_view allianceNew,
                                                    std::string_view allianceId) const {
    // A new mirror starts with an empty mission record, so the answer is 0 until a mission reply
    // has removed that record.
    return !AllianceMissionData && allianceNew.empty() && !allianceId.empty() ? 1 : 0;
}

// The branches run in time order and each relies on the earlier ones having failed. A phase
// includes its first second and excludes its last: at exactly FightStartTime the status is already
// Fighting.
std::pair<AllianceWarStatus, int32_t> AllianceData::GetAllianceWarStatus(int64_t time) const {
    const std::shared_ptr<WarScheduleTime> r = GdsAllianceWarSetting::GetAllianceWarTime(time);
    const GdsAllianceWarSetting* s = GdsManager::GdsAllianceWarSetting;
    // Without a war setting both durations are 0, so matching has no time of its own and
    // Settlement is never reached.
    const int64_t matchTime = s ? s->MatchTime : 0;
    const int64_t maxBattleTime = s ? s->MaxBattleTime : 0;
    AllianceWarStatus status;
    int64_t seconds;
    if (time < r->ApplyStartTime || time >= r->ResultEndTime) {
        status = AllianceWarStatus::GapPeriod;
        seconds = r->GvgNextTime - time;
    } else if (time < r->PrepareStartTime) {
        status = AllianceWarStatus::SignUp;
        seconds = r->PrepareStartTime - time;
    } else if (time < r->FightStartTime) {
        // Preparation needs war information and either a found target or the end of the match
        // time. With preparation from 1000 and a match time of 300, second 1100 without a target
        // is Matching with 200 s left; 1300 is still Matching with 0 left, and 1301 is
        // preparation. Without war information it stays Matching until the fights start.
        const bool matched =
            AllianceWarInfo && (r->PrepareStartTime + matchTime < time ||
                                AllianceWarInfo->AllianceWarMatchState == AllianceWarMatchState::Target);
        status = matched ? AllianceWarStatus::PreparationBeforeWar : AllianceWarStatus::Matching;
        seconds = matched ? r->FightStartTime - time : r->PrepareStartTime + matchTime - time;
    } else if (time < r->FightEndTime) {
        status = AllianceWarStatus::Fighting;
        seconds = r->FightEndTime - time;
    } else if (time < r->FightEndTime + maxBattleTime) {
        status = AllianceWarStatus::Settlement;
        seconds = r->FightEndTime + maxBattleTime - time;
    } else {
        status = AllianceWarStatus::End;
        seconds = r->ResultEndTime - time;
    }
    // The difference can be negative, for instance when Matching outlasts the match time because
    // no war information has arrived; the countdown then shows 0.
    return {status, static_cast<int32_t>(std::max<int64_t>(0, seconds))};
}

bool AllianceData::CheckGvgUnlock() const {
    const GdsAllianceWarSetting* s = GdsManager::GdsAllianceWarSetting;
    if (!s) return false;
    if (MaxTitanStar >= s->AllianceTitanStar) return true;
    // A power threshold of 0 switches this way of unlocking off. Without that test any power of 0
    // or more would meet it, and every alliance would be unlocked.
    return s->AlliancePower != 0 && HistoricMemberPower >= s->AlliancePower;
}

bool AllianceData::GetAllianceWarSignUp() const {
    return AllianceWarInfo && AllianceWarSignUp && AllianceWarInfo->SignUpPlayerIds &&
           !AllianceWarInfo->SignUpPlayerIds->empty();
}

bool AllianceData::IsBye(int64_t time) const {
    if (!AllianceWarInfo) return false;
    const std::shared_ptr<WarScheduleTime> r = GdsAllianceWarSetting::GetAllianceWarTime(time);
    // The match state counts only from the preparation to the end of the results, so a NoTarget
    // left from an earlier war does not mark a bye during sign-up.
    return r->PrepareStartTime <= time && time < r->ResultEndTime &&
           AllianceWarInfo->AllianceWarMatchState == AllianceWarMatchState::NoTarget;
}

bool AllianceData::GetGvgNormalRed(int64_t currentTime, int32_t currentGvgEnergy, std::string_view playerId) const {
    const AllianceWarStatus status = GetAllianceWarStatus(currentTime).first;
    if (!CheckGvgUnlock() || !AllianceWarInfo) return false;
    // During sign-up the point urges a player who has not signed up; during the fights it is for
    // one who has and still has energy. The remaining phases show none.
    if (status == AllianceWarStatus::SignUp) return !AllianceWarInfo->IsSignUpGvg(playerId);
    if (status != AllianceWarStatus::Fighting || IsBye(currentTime)) return false;
    return GetAllianceWarSignUp() && currentGvgEnergy > 0 && AllianceWarInfo->IsSignUpGvg(playerId);
}

bool AllianceData::CanCollectGvgTreasureChest() const {
    const GdsAllianceWarSetting* s = GdsManager::GdsAllianceWarSetting;
    // Without a war setting in force no chest score is known: nothing to collect.
    return AllianceWarInfo && s && !AllianceWarInfo->TreasureIsClaim &&
           AllianceWarInfo->TreasureScore >= s->ChestMaxScore && AllianceWarInfo->TreasureDegree != 0;
}

bool AllianceData::CanChangeGvgTeam(int64_t time) const {
    const std::shared_ptr<WarScheduleTime> r = GdsAllianceWarSetting::GetAllianceWarTime(time);
    const GdsAllianceWarSetting* s = GdsManager::GdsAllianceWarSetting;
    // The limit itself is excluded: with the fight at 5000 and a final time of 600, changes are
    // allowed up to 4399 and refused from 4400.
    return time < r->FightStartTime - (s ? s->FinalSetTeamDuration : 0);
}

void AllianceData::CheckAllianceWar(int64_t time) {
    if (!GetData || !CheckGvgUnlock()) return;
    // Gives null unless a shared_ptr owns this object, as with the temporary alliance inside
    // LeaveAlliance. The command receives shared ownership, so it can outlast this call.
    const std::shared_ptr<AllianceData> self = weak_from_this().lock();
    if (!self) return;  // only the held mirror runs commands
    const std::shared_ptr<WarScheduleTime> r = GdsAllianceWarSetting::GetAllianceWarTime(time);
    const GdsAllianceWarSetting* s = GdsManager::GdsAllianceWarSetting;
    const int64_t matchTime = s ? s->MatchTime : 0;
    const int64_t maxBattleTime = s ? s->MaxBattleTime : 0;
    // Boundaries may coincide, for example with a match time of 0. The search stops at the first
    // match, so one second still starts only one refresh.
    const int64_t boundaries[] = {r->ApplyStartTime, r->PrepareStartTime, r->PrepareStartTime + matchTime,
                                  r->FightStartTime, r->FightEndTime,     r->FightEndTime + maxBattleTime,
                                  r->ResultEndTime};
    // Compares the second before, so a boundary at 1000 fires at 1001, when the new phase has
    // begun. The match is exact: the check has to be called every second, as a skipped second
    // skips its refresh.
    if (std::find(std::begin(boundaries), std::end(boundaries), time - 1) != std::end(boundaries))
        std::make_shared<AllianceWarAutoRefreshCommand>(time, self, *r, 1)->Execute();
    // The same span that GetAllianceWarStatus calls Fighting and Settlement, so the team timers
    // run on after FightEndTime until the longest battle time has passed.
    if (r->FightStartTime <= time && time < r->FightEndTime + maxBattleTime) CheckAllianceWarScene(time);
}

void AllianceData::CheckAllianceWarScene(int64_t time) {
    // Held for the check: a refresh may drop the war map.
    const std::shared_ptr<::AllianceWarSceneData> scene = AllianceWarSceneData;
    const std::shared_ptr<AllianceData> self = weak_from_this().lock();
    if (!scene || !ReceiveAllianceWarPush || !self) return;
    for (const auto& group : {scene->GvgGroupDataSelf, scene->GvgGroupDataTarget}) {
        if (!group) continue;
        // Iterates over a copy, because a team's check may start a refresh that changes the
        // group's list, which would invalidate the iterators of the original.
        const std::vector<std::shared_ptr<GvgTeamData>> teams = group->GvgTeamDataList;
        for (const auto& team : teams)
            if (team) team->CheckGvgTeamData(time, self);
    }
}

bool AllianceData::HaveNotIntoGvgBattleField(int64_t lastJoinTime, int64_t currentTime,
                                             std::string_view playerId) const {
    const std::shared_ptr<WarScheduleTime> r = GdsAllianceWarSetting::GetAllianceWarTime(currentTime);
    // A join counts only if it falls within the current war. With preparation at 1000 and the
    // results ending at 9000, a last join at 900 belongs to an earlier war, while one at 1000
    // counts. A time of 0 therefore reads as not joined.
    if (lastJoinTime >= r->PrepareStartTime && lastJoinTime < r->ResultEndTime) return false;
    return AllianceWarInfo && AllianceWarInfo->IsSignUpGvg(playerId);
}
