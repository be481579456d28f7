/*
 * Builds the requests of the co-op map commands and applies replies, local changes and server
 * pushes to the alliance mirror. A sent command gives its request in RequestData, and those that
 * handle the reply raise ExecuteSuccessEvent themselves at the end of ResponseProcess. The
 * automatic commands work in ServerClientCommonUpdateData instead and hand their result back
 * through changeInfo. Commands hold a map id, not a map, and look the map up when they apply their
 * change. The stage list that GetGveStagesCommand stores is what the lock, revive and push
 * commands later search for their stage.
 */
#include "features/coop/coop/GveAllianceCommands.h"

#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "features/alliance/model/AllianceData.h"
#include "features/coop/coop/GveData.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/records/GveStageData.h"
#include "net/records/GveTimeAutoAllianceCommandBack.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// A lock request, for example, becomes ["gve_stage_lock", {..., "alliance_id", "active_type",
// "stage_id"}]; ordered_json keeps the keys in the order they were added.
Json RequestArray(std::string_view name, Json parameters) {
    return Json::array({std::string(name), std::move(parameters)});
}

std::string ActiveTypeOf(std::string_view gveId) {
    const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, gveId);
    return setting ? setting->ActiveType : std::string();
}

// The value under key, read checked; the default when the key is absent or null.
template <class T>
T Member(const Json& object, std::string_view key) {
    // Value-initialised, so a missing number reads 0, a missing flag false and a missing list
    // empty.
    T value{};
    auto it = object.find(key);
    if (it != object.end() && !it->is_null())
        record_json::AtPath(std::string(key), [&] { record_json::ReadChecked(*it, value); });
    return value;
}

}  // namespace

// ActiveType is looked up from the member GveId, not from the parameter, which has been moved from
// by then. This relies on GveId being declared before ActiveType, since members are initialised in
// declaration order.
GveMapCommand::GveMapCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId,
                             std::string gveId)
    : AllianceMirrorCommand(time, std::move(allianceData), std::move(userId)),
      GveId(std::move(gveId)),
      ActiveType(ActiveTypeOf(GveId)) {}

::GveData* GveMapCommand::Map(std::string_view what) const {
    ::GveData* map = Alliance ? Alliance->FindGve(GveId) : nullptr;
    // A null mirror ends here too, with the same log line as an unknown id.
    if (!map)
        engine::Log::Error(std::string(what) + ": the alliance holds no co-op map \"" + GveId + "\"; nothing changes");
    return map;
}

// Callers append their own keys to the returned object, so those come after the shared ones. A
// null mirror gives an empty "alliance_id".
Json GveMapCommand::MapRequestParam() const {
    Json parameters = GetCommonRequestParam();
    parameters["alliance_id"] = Alliance ? Alliance->Id : std::string();
    parameters["active_type"] = ActiveType;
    return parameters;
}

Json GetGveStagesCommand::RequestData() const { return RequestArray(WireName, MapRequestParam()); }

void GetGveStagesCommand::ResponseProcess(const Json* reply) {
    // A "stages" key that is present but null passes this test and reads as an empty list, which
    // then replaces the held one; only a missing key or a null reply keeps the old list.
    if (reply && reply->contains("stages")) {
        // The new list is read completely before the map is looked up, so a read that throws
        // leaves the held list as it was.
        auto stages = std::make_shared<::GveData::StageMap>(Member<::GveData::StageMap>(*reply, "stages"));
        if (::GveData* map = Map("GetGveStagesCommand")) map->StageData = std::move(stages);
    } else {
        engine::Log::Error("GetGveStagesCommand: the reply holds no \"stages\"; the stage list stays");
    }
    // Raised on both paths, so a listener must not take it as proof that the list changed.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

GveStageLockCommand::GveStageLockCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId,
                                         std::string gveId, std::string stageId)
    : GveMapCommand(time, std::move(allianceData), std::move(userId), std::move(gveId)), StageId(std::move(stageId)) {}

Json GveStageLockCommand::RequestData() const {
    Json parameters = MapRequestParam();
    parameters["stage_id"] = StageId;
    return RequestArray(WireName, std::move(parameters));
}

void GveStageLockCommand::ResponseProcess(const Json* reply) {
    const GveStageData answer = reply ? Member<GveStageData>(*reply, "stage") : GveStageData();
    ::GveData* map = Map("GveStageLockCommand");
    GveStageData* held = map ? map->FindStage(StageId) : nullptr;
    // Logged only when the map was found, because Map has already reported a missing one.
    if (map && !held)
        engine::Log::Error("GveStageLockCommand: the stage list of \"" + GveId + "\" holds no stage \"" + StageId +
                           "\"; nothing changes");
    if (held) {
        // Copied field by field: assigning the whole answer would also overwrite the fields that
        // the held stage has to keep.
        held->GveStageStatus = answer.GveStageStatus;
        held->ReviveTime = answer.ReviveTime;
        held->PlayerId = answer.PlayerId;
        held->PlayerAvatar = answer.PlayerAvatar;
        held->PlayerName = answer.PlayerName;
        held->PlayerLevel = answer.PlayerLevel;
        held->MonstersStr = answer.MonstersStr;
        held->MonstersHpsStr = answer.MonstersHpsStr;
        held->TotalMonsterHps = answer.TotalMonsterHps;
        held->BattleViewId = answer.BattleViewId;
        held->StageScore = answer.StageScore;
        held->StageContribution = answer.StageContribution;
        held->CbId = answer.CbId;
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               CommandChangeInfo(std::make_shared<std::string>(StageId)));
}

GveStageUnlockCommand::GveStageUnlockCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData,
                                             std::string userId, std::string gveId, std::string stageId)
    : GveMapCommand(time, std::move(allianceData), std::move(userId), std::move(gveId)), StageId(std::move(stageId)) {}

Json GveStageUnlockCommand::RequestData() const {
    Json parameters = MapRequestParam();
    parameters["stage_id"] = StageId;
    return RequestArray(WireName, std::move(parameters));
}

SetGveMapCommand::SetGveMapCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId,
                                   std::string gveId, std::string seasonId)
    : GveMapCommand(time, std::move(allianceData), std::move(userId), std::move(gveId)),
      SeasonId(std::move(seasonId)) {}

// The season travels as "map_id", while the co-op map is named only by its settings type. The keys
// are written out instead of taken from MapRequestParam, which would put "active_type" ahead of
// "map_id".
Json SetGveMapCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["alliance_id"] = Alliance ? Alliance->Id : std::string();
    parameters["map_id"] = SeasonId;
    parameters["active_type"] = ActiveType;
    return RequestArray(WireName, std::move(parameters));
}

// The reply is not read and the mirror does not change here; GveSetMapAutoCommand is the command
// that writes a season into the map.
void SetGveMapCommand::ResponseProcess(const Json*) {
    ExecuteSuccessEvent.Invoke(
        *this, CommandExecuteEnum::Response,
        CommandChangeInfo(std::make_shared<std::pair<std::string, std::string>>(GveId, SeasonId)));
}

GveSetMapAutoCommand::GveSetMapAutoCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData,
                                           std::string userId, std::string gveId, std::string seasonId)
    : GveMapCommand(time, std::move(allianceData), std::move(userId), std::move(gveId)),
      SeasonId(std::move(seasonId)) {}

void GveSetMapAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Cleared first, so the caller gets no change information whether or not the map is held.
    changeInfo.Reset();
    if (::GveData* map = Map("GveSetMapAutoCommand")) {
        map->ChoiceGveSeasonId = SeasonId;
        map->ManualChoice = true;
    }
}

GveStageReviveAutoCommand::GveStageReviveAutoCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData,
                                                     std::string userId, std::string gveId, std::string stageId)
    : GveMapCommand(time, std::move(allianceData), std::move(userId), std::move(gveId)), StageId(std::move(stageId)) {}

void GveStageReviveAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Looked up directly rather than through Map, so a revive for a map that is not held passes
    // without a log line.
    const ::GveData* map = Alliance ? Alliance->FindGve(GveId) : nullptr;
    // The status is tested again on execution, so a stage that has left Revive in the meantime is
    // not touched. The due second itself counts: with Time 1000, a ReviveTime of 990 or 1000
    // revives the stage, while 1010 gives -10 and leaves it waiting.
    if (GveStageData* stage = map ? map->FindStage(StageId) : nullptr)
        if (stage->GveStageStatus == GveStageStatus::Revive && Time - stage->ReviveTime >= 0) stage->Revive();
    changeInfo = CommandChangeInfo(std::make_shared<std::string>(StageId));
}

GveTimeAutoAllianceCommand::GveTimeAutoAllianceCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData,
                                                       std::string userId, std::string gveId, GveDataStatus status)
    : GveMapCommand(time, std::move(allianceData), std::move(userId), std::move(gveId)), Status(status) {}

void GveTimeAutoAllianceCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // The switch comes before the result is built, so an unknown status throws with both the
    // mirror and changeInfo untouched.
    switch (Status) {
        case GveDataStatus::NotOpened:
            if (::GveData* map = Map("GveTimeAutoAllianceCommand")) map->GveEnd();
            break;
        case GveDataStatus::Preparing:
        case GveDataStatus::Fighting:
        case GveDataStatus::Settlement:
            break;
        default:
            throw ArgumentOutOfRangeException("GveTimeAutoAllianceCommand: the status " +
                                              std::to_string(static_cast<int32_t>(Status)) + " is no window boundary.");
    }
    auto back = std::make_shared<GveTimeAutoAllianceCommandBack>();
    back->GveId = GveId;
    back->GveDataStatus = Status;
    changeInfo = CommandChangeInfo(std::move(back));
}

// The cast yields null when the root is not an alliance mirror. It works on data without consuming
// it, so the body can still move the original pointer into Data and the command keeps its root.
PushGveCommand::PushGveCommand(int64_t time, std::shared_ptr<::Data> data, std::string userId, Json pushObject)
    : AllianceMirrorCommand(time, std::dynamic_pointer_cast<::AllianceData>(data), std::move(userId)),
      _pushObject(std::move(pushObject)) {
    if (!Alliance) Data = std::move(data);
}

void PushGveCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    const Json& push = _pushObject;
    // The typed members are read before the map is looked up, so one that throws leaves the mirror
    // unchanged. Missing keys give empty lists, zero or false, so a push may carry only some of
    // them.
    const auto stages = Member<std::vector<GveStageData>>(push, "stages");
    auto result = std::make_shared<PushGveData>();
    result->ChangeScore = Member<OrderedMap<std::string, int32_t>>(push, "change_score");
    result->ProvinceIds = Member<std::vector<std::string>>(push, "province_reward_ids");
    result->ScoreRewards = Member<std::vector<int32_t>>(push, "score_rewards");
    result->FinalReward = Member<bool>(push, "final_yield_flag");
    // In a push, "active_type" is used as the map's id for FindGve, unlike in the requests, where
    // it carries the settings type.
    result->GveId = Member<std::string>(push, "active_type");
    const auto choice = Member<std::string>(push, "choice_map_id");
    const auto note = Member<std::string>(push, "simple_record");

    ::GveData* map = Alliance ? Alliance->FindGve(result->GveId) : nullptr;
    // Quiet when there is no mirror at all, since the constructor accepts such a root.
    if (Alliance && !map)
        engine::Log::Error("PushGveCommand: the alliance holds no co-op map \"" + result->GveId +
                           "\"; nothing changes");
    if (map) {
        // An empty choice means the push says nothing about the season, so the held season and its
        // flag stay.
        if (!choice.empty()) {
            map->ChoiceGveSeasonId = choice;
            map->ManualChoice = true;
        }
        // The pushed score is the new total, not an increment: a held 120 and a pushed 150 give
        // 150. Members the push does not name keep their score.
        for (const auto& [player, score] : result->ChangeScore) map->MemberScore.insert_or_assign(player, score);
        // Before a stage list has been fetched there is nothing to copy into. The fight note below
        // depends on the same condition.
        if (map->StageData) {
            for (const GveStageData& pushed : stages) {
                GveStageData* held = map->FindStage(pushed.GveStageId);
                if (!held) {
                    engine::Log::Error("PushGveCommand: the stage list of \"" + result->GveId + "\" holds no stage \"" +
                                       pushed.GveStageId + "\"; it is skipped");
                    continue;
                }
                // Only stages that were found are reported, so a listener never gets the id of a
                // skipped one.
                result->GveStageIds.push_back(pushed.GveStageId);
                // The set of fields differs from the one in the lock reply: a push brings health
                // and monster id, but leaves the held monster strings, scores, BattleViewId and
                // CbId alone.
                held->GveStageStatus = pushed.GveStageStatus;
                held->ReviveTime = pushed.ReviveTime;
                held->PlayerId = pushed.PlayerId;
                held->PlayerAvatar = pushed.PlayerAvatar;
                held->PlayerName = pushed.PlayerName;
                held->PlayerLevel = pushed.PlayerLevel;
                held->HpPercent = pushed.HpPercent;
                held->MonsterId = pushed.MonsterId;
            }
            if (!note.empty()) {
                // The note is JSON text inside a string, so it is parsed a second time. With
                // exceptions switched off, malformed text gives a discarded value, which is no
                // object and ends in the log line below instead of stopping the push halfway.
                const Json parsed = Json::parse(note, nullptr, false);
                SimpleRecord record;
                if (parsed.is_object()) {
                    record_json::AtPath("simple_record", [&] { record_json::ReadChecked(parsed, record); });
                    // Keyed by the record id, so a note pushed twice replaces itself instead of
                    // appearing twice.
                    map->SimpleRecord.insert_or_assign(record.RecordId, std::move(record));
                } else {
                    engine::Log::Error("PushGveCommand: the \"simple_record\" is no JSON object; no note is added");
                }
            }
        }
    }
    // Handed over even when no map was found; the scores and rewards are then still filled in, but
    // GveStageIds is empty.
    changeInfo = CommandChangeInfo(std::move(result));
}
