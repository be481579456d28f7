/*
 * Sends the player's requests to view, edit, search and advertise alliances, and brings each reply
 * back to the alliance mirror or to the listeners. RequestData starts from the common parameters,
 * adds the command's own keys and wraps them with the wire name into one array. ResponseProcess
 * ends in ExecuteSuccessEvent, whose CommandChangeInfo carries the snapshot, mirror or result list
 * when there is one to hand over. The commands share the mirror through Alliance, which can be
 * null, so it is tested before use.
 */
#include "features/alliance/commands/AllianceServerCommands.h"

#include <utility>

#include "base/Wrapping.h"
#include "features/alliance/commands/AlliancePushCommands.h"
#include "features/alliance/model/AllianceData.h"
#include "foundation/WhiteSpace.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"

namespace {

using Json = nlohmann::ordered_json;

Json RequestArray(std::string_view name, Json parameters) {
    return Json::array({std::string(name), std::move(parameters)});
}

}  // namespace

// The base is built before the member, so it gets a copy of the pointer and only Alliance takes it
// by move; moving it earlier would leave Alliance null.
AllianceMirrorCommand::AllianceMirrorCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData,
                                             std::string userId)
    : AbstractAllianceCommand(time, allianceData, std::move(userId)), Alliance(std::move(allianceData)) {}

// The pointer is copied, not moved, because the argument beside it reads UserDataId through it and
// the order of evaluating arguments is not fixed. A null mirror gives an empty player id.
AllianceShowCommand::AllianceShowCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData,
                                         std::string otherAllianceId)
    : AllianceMirrorCommand(time, allianceData, allianceData ? allianceData->UserDataId : std::string()),
      _otherAllianceId(std::move(otherAllianceId)) {}

Json AllianceShowCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    // The mirror's id stands in only when no other id was given; with neither an id nor a mirror,
    // an empty text goes out.
    parameters["alliance_id"] = _otherAllianceId.empty() && Alliance ? Alliance->Id : _otherAllianceId;
    return RequestArray(WireName, std::move(parameters));
}

void AllianceShowCommand::ResponseProcess(const Json* reply) {
    CommandChangeInfo info;
    std::vector<std::string> missing;
    std::shared_ptr<AllianceData> snapshot = reply ? AllianceSnapshot::Read(*reply, true, &missing) : nullptr;
    // The team score is handed on from any reply, even one that gives no snapshot.
    if (reply) AllianceSnapshot::TakeTeamScore(*reply);
    if (!snapshot) {
        // A screen waiting behind its mask goes on with the mirror as it was.
        engine::Log::Error("AllianceShowCommand: the reply holds no alliance object; nothing is merged");
    } else if (_otherAllianceId.empty()) {
        // Stamped before the merge, so that UpdateAlliance receives the snapshot with the
        // command's time on it.
        snapshot->GetAllianceDataTime = Time;
        if (Alliance) Alliance->UpdateAlliance(*snapshot);
    } else {
        // Another alliance leaves the mirror untouched: the ids gathered while reading are only
        // logged, and the snapshot travels in info.
        for (const std::string& id : missing)
            engine::Log::Error("AllianceShowCommand: the member " + id + " has no position; it is shown without one");
        info = CommandChangeInfo(snapshot);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, info);
}

// A statement of "  " is stored as "", while " hi " keeps its spaces. The stored text is both what
// is sent and what the mirror takes later.
SetAllianceCommand::SetAllianceCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData, std::string userId,
                                       std::string allianceName, std::string description, std::string statement,
                                       std::string flag, std::string icon, std::string joinType, bool warType,
                                       int32_t required, std::string language)
    : AllianceMirrorCommand(time, std::move(allianceData), std::move(userId)),
      _allianceName(std::move(allianceName)),
      _description(std::move(description)),
      _flag(std::move(flag)),
      _icon(std::move(icon)),
      _joinType(std::move(joinType)),
      _language(std::move(language)),
      _required(required),
      _statement(Foundation::IsWhiteSpaceOnly(statement) ? std::string() : std::move(statement)),
      _warType(warType) {}

// All nine settings go out each time, changed or not, so the caller must also pass the values it
// wants to keep.
Json SetAllianceCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["alliance_id"] = Alliance ? Alliance->Id : std::string();
    parameters["alliance_name"] = _allianceName;
    parameters["description"] = _description;
    parameters["statement"] = _statement;
    parameters["flag"] = _flag;
    parameters["icon"] = _icon;
    parameters["join_type"] = _joinType;
    parameters["war_type"] = _warType;
    parameters["required_trophies"] = _required;
    parameters["language"] = _language;
    return RequestArray(WireName, std::move(parameters));
}

// The reply is not read: the mirror takes the values that were sent. A setting added to
// RequestData needs its line here too, or the mirror keeps the old value after a successful edit.
void SetAllianceCommand::ResponseProcess(const Json*) {
    if (Alliance) {
        Alliance->AllianceDesc = _description;
        Alliance->AllianceName = _allianceName;
        Alliance->AllianceStatement = _statement;
        Alliance->AllianceFlag = _flag;
        Alliance->AllianceIcon = _icon;
        Alliance->AllianceWarType = _warType;
        Alliance->AllianceRequiredTrophies = _required;
        Alliance->AllianceJoinType = _joinType;
        Alliance->AllianceLanguage = _language;
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(Alliance));
}

SearchAllianceCommand::SearchAllianceCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData,
                                             std::string userId, std::string keyWords)
    : AllianceMirrorCommand(time, std::move(allianceData), std::move(userId)), _keyWords(std::move(keyWords)) {}

Json SearchAllianceCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["query_keywords"] = _keyWords;
    return RequestArray(WireName, std::move(parameters));
}

// The list is made up front, so a missing reply, or "alliance_items" absent or null, announces an
// empty list and not a null one.
void SearchAllianceCommand::ResponseProcess(const Json* reply) {
    auto results = std::make_shared<ResultList>();
    if (reply)
        if (auto items = reply->find("alliance_items"); items != reply->end() && !items->is_null())
            record_json::AtPath("alliance_items", [&] { record_json::ReadChecked(*items, *results); });
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(results));
}

// The base gets a copy of the pointer because _allianceId is initialised after it and still reads
// the mirror through the parameter.
ReleaseInvitationCardCommand::ReleaseInvitationCardCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData,
                                                           std::string userId, GdsEnumChatChannel chatChannel,
                                                           std::string languageId, std::string content)
    : AllianceMirrorCommand(time, allianceData, std::move(userId)),
      _languageId(std::move(languageId)),
      _chatChannel(chatChannel),
      _content(std::move(content)),
      _allianceId(allianceData ? allianceData->Id : std::string()) {}

Json ReleaseInvitationCardCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["alliance_id"] = _allianceId;
    parameters["channel"] = static_cast<int32_t>(_chatChannel);
    parameters["language"] = _languageId;
    parameters["content"] = _content;
    return RequestArray(WireName, std::move(parameters));
}

int32_t ReleaseInvitationCardCommand::GetResultCode() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    const int64_t duration = setting && setting->Alliance ? setting->Alliance->ReleaseDuration : 0;
    const int64_t last = Alliance ? Alliance->ReleaseTime : 0;
    // With a last release at 1000 and an interval of 60, a command at 1059 is refused and one at
    // 1060 passes. Without settings the interval counts as 0, and without a mirror the last
    // release does.
    return Time < base::WrapAdd(last, duration) ? TooSoon : 0;
}

void ReleaseInvitationCardCommand::ResponseProcess(const Json*) {
    if (Alliance) {
        // GetResultCode reads this time for the next card, so the interval runs from the command's
        // own time and not from the arrival of the reply.
        Alliance->ReleaseTime = Time;
        Alliance->MessageContent = _content;
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}
