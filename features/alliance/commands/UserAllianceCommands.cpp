/*
 * Takes a player into and out of alliances by changing UserData around a server request, and
 * fetches another player's profile. GetResultCode tests membership or cost before the action, and
 * RequestData wraps the parameters with the wire name. Creating and joining an open alliance
 * change the player in ResponseProcess, while leaving and the accepted application do it in
 * ServerClientCommonUpdateData. The three ways in share EnterAlliance, so the id, join count,
 * statement flag and co-op records change together. The player can be missing, so UserData() is
 * tested before its fields are used.
 */
#include "features/alliance/commands/UserAllianceCommands.h"

#include <utility>
#include <vector>

#include "features/alliance/commands/AlliancePushCommands.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/records/RecordJson.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"
#include "player/records/PlayerInfoRecords.h"

namespace {

using Json = nlohmann::ordered_json;

Json UserAllianceRequest(std::string_view name, Json parameters) {
    return Json::array({std::string(name), std::move(parameters)});
}

// Null when the settings, their alliance section or the cost itself is absent, which both callers
// treat as nothing to pay. The pointer is borrowed from the settings, so it is looked up for each
// use and not kept.
const Cost* CreateCost() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting && setting->Alliance ? setting->Alliance->CreateCost.get() : nullptr;
}

// A fresh co-op record under each co-op id the player has.
Dict<GvePlayerData> FreshGveRecords(const ::UserData& user) {
    Dict<GvePlayerData> records;
    for (const std::string* id : {&user.NormalGveId, &user.ActivityGveId}) {
        // An empty id means there is no such co-op to record: with a normal id "a" and an empty
        // activity id the result holds the single entry "a".
        if (id->empty()) continue;
        GvePlayerData record;
        record.Init();
        // If both ids are equal, the second pass overwrites the first record, leaving one entry.
        records.insert_or_assign(*id, std::move(record));
    }
    return records;
}

// The player enters an alliance: one more join, its statement unread, its co-op records replaced.
void EnterAlliance(::UserData& user, std::string allianceId, Dict<GvePlayerData> records) {
    user.AllianceId = std::move(allianceId);
    // Counts entries, so each entry must pass through here exactly once: a player with 2 joins
    // goes to 3.
    ++user.JoinAllianceTimes;
    user.ReadAllianceStatement = false;
    // The old records are replaced, not merged; an empty map therefore clears them.
    user.GvePlayerDataDict = std::move(records);
}

}  // namespace

UserAllianceCreateCommand::UserAllianceCreateCommand(int64_t time, std::shared_ptr<::Data> userData,
                                                     std::string allianceName, std::string description,
                                                     std::string flag, std::string icon, std::string joinType,
                                                     int32_t required, std::string language, std::string statement)
    : UserAllianceCommandBase(time, std::move(userData)),
      _allianceName(std::move(allianceName)),
      _description(std::move(description)),
      _flag(std::move(flag)),
      _icon(std::move(icon)),
      _statement(std::move(statement)),
      _joinType(std::move(joinType)),
      _required(required),
      _language(std::move(language)) {}

Json UserAllianceCreateCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["alliance_name"] = _allianceName;
    parameters["description"] = _description;
    parameters["flag"] = _flag;
    parameters["icon"] = _icon;
    parameters["join_type"] = _joinType;
    parameters["required_trophies"] = _required;
    parameters["language"] = _language;
    parameters["statement"] = _statement;
    return UserAllianceRequest(WireName, std::move(parameters));
}

// Only tests the cost; it is taken in ResponseProcess. Without a configured cost the answer is 0
// and creation is allowed.
int32_t UserAllianceCreateCommand::GetResultCode() {
    const Cost* cost = CreateCost();
    return cost ? cost->Check(UserData().get(), nullptr) : 0;
}

void UserAllianceCreateCommand::ResponseProcess(const Json* reply) {
    const std::shared_ptr<::UserData> user = UserData();
    // An absent reply becomes an empty object, so the lookups below need no null test and the
    // listeners still get an object.
    const Json object = reply ? *reply : Json::object();
    if (user) {
        // Paid only now that the server has replied, and through the same CreateCost lookup that
        // GetResultCode tested.
        if (const Cost* cost = CreateCost()) cost->Consume(user.get(), nullptr, Time);
        std::string allianceId;
        if (auto alliance = object.find("alliance"); alliance != object.end() && alliance->is_object())
            record_json::Read(*alliance, "id", allianceId);
        // The fresh records are built from the player's co-op ids before EnterAlliance replaces
        // the old map.
        EnterAlliance(*user, std::move(allianceId), FreshGveRecords(*user));
        // Comes after EnterAlliance, so the player already has the new id and the raised join
        // count when task progress is looked at.
        user->TaskProgressChange();
    }
    AllianceSnapshot::TakeTeamScore(object);
    // The listeners share a copy of the whole reply, which can outlive the reply passed in.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(std::make_shared<Json>(object)));
}

UserAllianceJoinCommand::UserAllianceJoinCommand(int64_t time, std::shared_ptr<::Data> userData, std::string allianceId,
                                                 std::string requestStr, bool isOpen)
    : UserAllianceCommandBase(time, std::move(userData)),
      _allianceId(std::move(allianceId)),
      _requestStr(std::move(requestStr)),
      _isOpen(isOpen) {}

Json UserAllianceJoinCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["alliance_id"] = _allianceId;
    parameters["apply_content"] = _requestStr;
    return UserAllianceRequest(WireName, std::move(parameters));
}

// Tests only for an existing membership, so a missing player passes here, while the leave and
// appoint checks refuse one.
int32_t UserAllianceJoinCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    return user && !user->AllianceId.empty() ? MembershipMismatch : 0;
}

void UserAllianceJoinCommand::ResponseProcess(const Json* reply) {
    // An application waits for the alliance's answer, which arrives as "push_join_alliance".
    if (!_isOpen) return;
    // From here on the alliance is open. That was decided by the caller's isOpen and not by the
    // reply, so the flag must match the alliance being joined.
    const Json object = reply ? *reply : Json::object();
    // Unlike creation, joining takes its co-op records from the server. If the key is absent or
    // null the map stays empty, and EnterAlliance then clears the player's records.
    Dict<GvePlayerData> records;
    if (auto it = object.find("gve_player_datas"); it != object.end() && !it->is_null())
        record_json::AtPath("gve_player_datas", [&] { record_json::ReadChecked(*it, records); });
    if (const std::shared_ptr<::UserData> user = UserData()) {
        // The id is the one that was requested; the reply is not asked for it.
        EnterAlliance(*user, _allianceId, std::move(records));
        user->TaskProgressChange();
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(std::make_shared<Json>(object)));
}

UserAllianceLeaveCommand::UserAllianceLeaveCommand(int64_t time, std::shared_ptr<::Data> userData)
    : UserAllianceCommandBase(time, std::move(userData)) {}

Json UserAllianceLeaveCommand::RequestData() const { return UserAllianceRequest(WireName, GetCommonRequestParam()); }

int32_t UserAllianceLeaveCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    return !user || user->AllianceId.empty() ? MembershipMismatch : 0;
}

void UserAllianceLeaveCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // Remembers the id and clears it in one step, before the subscription below, whose handler
    // needs the remembered value.
    _leftAllianceId = std::exchange(user->AllianceId, std::string());
    // The server may refuse: the player is still in the alliance then, so the id comes back.
    _refused = ExecuteFailEvent.Subscribe([this](AbstractCommand& command, CommandExecuteEnum kind, int32_t) {
        // The handler can be called for other commands and other kinds of failure; only a server
        // refusal of this very command may restore the id.
        if (&command != this || kind != CommandExecuteEnum::Server) return;
        const std::shared_ptr<::UserData> player = UserData();
        // Restores only while the id is still empty. If the player left "a1" and was meanwhile
        // accepted into "b2", a late refusal leaves "b2" in place.
        if (player && player->AllianceId.empty()) player->AllianceId = _leftAllianceId;
    });
}

void UserAllianceLeaveCommand::ResponseProcess(const Json* reply) {
    // The leave has succeeded, so the handler is dropped first; a later failure event can no
    // longer bring the old id back.
    _refused.Reset();
    if (const std::shared_ptr<::UserData> user = UserData(); user && reply)
        record_json::Read(*reply, "wanted_titan_block_time", user->WantedTitanBlockTimes);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

UserAppointMemberCommand::UserAppointMemberCommand(int64_t time, std::shared_ptr<::Data> data, std::string memberId,
                                                   std::string position)
    : UserAllianceCommandBase(time, std::move(data)), MemberId(std::move(memberId)), Position(std::move(position)) {}

Json UserAppointMemberCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["member_id"] = MemberId;
    parameters["position"] = Position;
    return UserAllianceRequest(WireName, std::move(parameters));
}

int32_t UserAppointMemberCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    return !user || user->AllianceId.empty() ? MembershipMismatch : 0;
}

UserShowPlayerCommand::UserShowPlayerCommand(int64_t time, std::shared_ptr<::Data> userData, std::string showPlayerId,
                                             std::string arenaId, GdsEnumSpecialTeamType specialTeamType,
                                             std::string specialTeamId)
    : UserAllianceCommandBase(time, std::move(userData)),
      _showPlayerId(std::move(showPlayerId)),
      _arenaId(std::move(arenaId)),
      _specialTeamType(specialTeamType),
      _specialTeamId(std::move(specialTeamId)) {}

Json UserShowPlayerCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["show_player_id"] = _showPlayerId;
    // Optional keys are left out, not sent empty. The special team needs both an id and a type
    // other than None, so one without the other sends neither key.
    if (!_arenaId.empty()) parameters["arena_id"] = _arenaId;
    if (!_specialTeamId.empty() && _specialTeamType != GdsEnumSpecialTeamType::None) {
        // The type goes out as decimal text, not as a number: a value of 2 is sent as "2".
        parameters["special_team_type"] = std::to_string(static_cast<int32_t>(_specialTeamType));
        parameters["special_team_id"] = _specialTeamId;
    }
    return UserAllianceRequest(WireName, std::move(parameters));
}

void UserShowPlayerCommand::ResponseProcess(const Json* reply) {
    auto player = std::make_shared<ShowPlayerInfoReturnDataUserData>();
    if (reply) {
        // A copy, because the reply is const and the position may have to be rewritten before the
        // fields are read.
        Json object = *reply;
        // The position is a text on the record; a number reads as its decimal text.
        if (auto position = object.find("position"); position != object.end() && position->is_number_integer())
            *position = position->dump();
        record_json::ReadCheckedFields(object, *player);
    }
    if (player->Equipments) {
        // Each piece is initialised with the whole set, so the list must be complete before the
        // first Init. Null entries are left out, since both loops' results are dereferenced.
        std::vector<std::shared_ptr<EquipmentData>> all;
        for (const auto& [id, piece] : *player->Equipments)
            if (piece) all.push_back(piece);
        for (const auto& piece : all) piece->Init(all);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(player));
}

PushJoinAllianceCommand::PushJoinAllianceCommand(int64_t time, std::shared_ptr<::Data> userData, std::string allianceId,
                                                 std::string allianceName, Dict<GvePlayerData> dict)
    : UserAllianceCommandBase(time, std::move(userData)),
      _allianceId(std::move(allianceId)),
      _allianceName(std::move(allianceName)),
      _dict(std::move(dict)) {}

void PushJoinAllianceCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // The id and records are copied into the player, so the command keeps its own. The change is
    // made here because the push itself is the server's answer.
    if (const std::shared_ptr<::UserData> user = UserData()) EnterAlliance(*user, _allianceId, _dict);
    // The name is announced even when there is no player to change.
    changeInfo = CommandChangeInfo(std::make_shared<std::string>(_allianceName));
}
