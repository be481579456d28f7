/*
 * Turns alliance server JSON into changes on the player's shared AllianceData mirror. A join or
 * create reply is read into a separate snapshot, which JoinAllianceAutoCommand then merges through
 * UpdateAlliance. A push is decoded into a PushAllianceData, and PushAllianceCommand picks one
 * handler by its change type and edits the mirror in place. The two differ on malformed input: the
 * join command logs a read error and merges nothing, while the push command lets the error reach
 * its caller.
 */
#include "features/alliance/commands/AlliancePushCommands.h"

#include <algorithm>
#include <utility>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/model/MemberData.h"
#include "net/CommonData.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "ui/params/AllianceParams.h"

namespace {

using Json = nlohmann::ordered_json;

// The member under key, or null when it is missing or JSON null.
const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// Leaves out untouched when the key is missing or null, so the caller's initial value acts as the
// default.
template <class T>
void ReadMember(const Json& object, std::string_view key, T& out) {
    if (const Json* value = Member(object, key))
        record_json::AtPath(key, [&] { record_json::ReadChecked(*value, out); });
}

// Player id to position id; a position sent as a number reads as its decimal text.
template <class Map>
Map ReadPositions(const Json& object, std::string_view key) {
    // An absent key gives an empty map. Inside the map a null, a boolean or a fraction throws,
    // while the integer 0 becomes "0", the same text that ChangeMemberPosition compares with to
    // find the leader.
    Map positions;
    const Json* value = Member(object, key);
    if (!value) return positions;
    record_json::AtPath(key, [&] {
        if (!value->is_object()) throw record_json::JsonReadError("an object is expected for a map");
        for (auto it = value->begin(); it != value->end(); ++it) {
            if (it->is_string())
                positions.insert_or_assign(it.key(), it->get<std::string>());
            else if (it->is_number_integer())
                positions.insert_or_assign(it.key(), it->dump());
            else
                throw record_json::JsonReadError(it.key(), "a position text is expected");
        }
    });
    return positions;
}

// The acting player of a command on the root: the mirror's own player.
std::string MirrorUser(const std::shared_ptr<Data>& data) {
    const auto* alliance = dynamic_cast<const AllianceData*>(data.get());
    return alliance ? alliance->UserDataId : std::string();
}

std::string_view Kind(AllianceEnum::PushAllianceType type) { return StringEnum::GetStringValue(type).value_or(""); }

}  // namespace

// Fails in two ways: a null result when "alliance" is missing or not an object, and a
// JsonReadError when a value has the wrong kind. Callers have to handle both.
std::shared_ptr<AllianceData> AllianceSnapshot::Read(const Json& reply, bool withApplications,
                                                     std::vector<std::string>* missingPositions) {
    const Json* object = Member(reply, "alliance");
    if (!object || !object->is_object()) return nullptr;
    std::shared_ptr<AllianceData> snapshot;
    record_json::AtPath("alliance", [&] { snapshot = AllianceData::FromJson(*object); });
    // The reply's own members replace what the alliance object held; a missing or null one reads as absent.
    AllianceData::MemberMap members;
    // Read into a fresh map, so a reply without "all_members" leaves the snapshot with no members
    // instead of those from the alliance object.
    ReadMember(reply, "all_members", members);
    snapshot->AllianceMemberData = std::move(members);
    snapshot->AllianceMemberPos = ReadPositions<AllianceData::PositionMap>(reply, "positions");
    std::shared_ptr<Titan> titan;
    ReadMember(reply, "titan", titan);
    snapshot->Titan = std::move(titan);
    // Cleared before the check, so that maps read from the alliance object do not survive a reply
    // without "gve_datas".
    snapshot->GveData.clear();
    if (const Json* maps = Member(reply, "gve_datas"))
        record_json::AtPath("gve_datas", [&] { snapshot->GveData = AllianceData::ReadGveMap(*maps); });
    if (withApplications) ReadMember(reply, "applications", snapshot->Applications);
    // Has to follow both replacements above, since it matches the reply's members against the
    // reply's positions.
    std::vector<std::string> missing =
        AllianceData::CopyMemberPositions(snapshot->AllianceMemberData, snapshot->AllianceMemberPos);
    if (missingPositions) *missingPositions = std::move(missing);
    return snapshot;
}

// A number such as 1500 is stored as "1500". A string is taken with get because dump would keep
// its JSON quotes. Without the member the previous score stays.
void AllianceSnapshot::TakeTeamScore(const Json& reply) {
    if (const Json* score = Member(reply, "member_team_score"))
        CommonData::AllianceTeamScore = score->is_string() ? score->get<std::string>() : score->dump();
}

PushAllianceData PushAllianceData::FromJson(const Json& object) {
    PushAllianceData push;
    ReadMember(object, "change_type", push.ChangeType);
    push.MemberPosChange = ReadPositions<OrderedMap<std::string, std::string>>(object, "member_change");
    ReadMember(object, "member", push.MemberInfoChange);
    if (const Json* base = Member(object, "base"))
        record_json::AtPath("base", [&] { push.AllianceInfoChange = AllianceData::FromJson(*base); });
    return push;
}

// With a clock of 100 and a mirror last updated at 120, the command runs at 120. The pointer is
// copied into the base, not moved, because the neighbouring arguments read it too and their
// evaluation order is not fixed.
JoinAllianceAutoCommand::JoinAllianceAutoCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData,
                                                 Json jObject)
    // At the mirror's own time when the mirror last changed later than the held clock (a command stamped with
    // the server time directly): the merge of a reply is never refused for age, which would cost a login.
    : AllianceMirrorCommand(allianceData ? std::max(time, allianceData->UpdateTime) : time, allianceData,
                            allianceData ? allianceData->UserDataId : std::string()),
      _jObject(std::move(jObject)) {}

void JoinAllianceAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Reset comes first so that each early return, like a successful merge, reports no change
    // information.
    changeInfo.Reset();
    std::shared_ptr<AllianceData> snapshot;
    try {
        snapshot = AllianceSnapshot::Read(_jObject, false);
    } catch (const record_json::JsonReadError& e) {
        engine::Log::Error(std::string("JoinAllianceAutoCommand: the reply does not read; nothing is merged: ") +
                           e.what());
        return;
    }
    if (!snapshot) {
        engine::Log::Error("JoinAllianceAutoCommand: the reply holds no alliance object; nothing is merged");
        return;
    }
    // Stamped on the snapshot before the merge, so UpdateAlliance sees the command's time as the
    // time of the data.
    snapshot->GetAllianceDataTime = Time;
    if (Alliance) Alliance->UpdateAlliance(*snapshot);
}

// The cast and MirrorUser only read data, which is why the body can still move it. For a root of
// another type the cast gives null and the user id is empty.
PushAllianceCommand::PushAllianceCommand(int64_t time, std::shared_ptr<::Data> data, Json pushObject)
    : AllianceMirrorCommand(time, std::dynamic_pointer_cast<::AllianceData>(data), MirrorUser(data)),
      _pushObject(std::move(pushObject)) {
    // A root that is not a mirror still serves as the data root, so the command runs and changes nothing.
    if (!Alliance) Data = std::move(data);
}

void PushAllianceCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    using T = AllianceEnum::PushAllianceType;
    // Decoded in full before the mirror is touched, so a push that does not read throws with
    // nothing half applied.
    const PushAllianceData push = PushAllianceData::FromJson(_pushObject);
    if (Alliance && Alliance->GetData) {
        if (push.ChangeType == Kind(T::SetAlliance))
            SetBase(push);
        else if (push.ChangeType == Kind(T::AddMember))
            AddMember(push);
        else if (push.ChangeType == Kind(T::DeleteMember))
            DeleteMember(push);
        else if (push.ChangeType == Kind(T::ChangeMemberPos))
            ChangeMemberPosition(push);
        else if (push.ChangeType == Kind(T::ChangeMemberBase))
            ChangeMemberBase(push);
    }
    // _leaveAlliance is set by DeleteMember alone. In the other cases the mirror is reported even
    // if the change type matched no handler.
    if (_leaveAlliance || !Alliance)
        changeInfo.Reset();
    else
        changeInfo = CommandChangeInfo(Alliance);
}

void PushAllianceCommand::SetBase(const PushAllianceData& push) {
    const AllianceData* base = push.AllianceInfoChange.get();
    if (!base) return;
    Alliance->AllianceDesc = base->AllianceDesc;
    Alliance->AllianceName = base->AllianceName;
    Alliance->AllianceJoinType = base->AllianceJoinType;
    Alliance->AllianceLanguage = base->AllianceLanguage;
    Alliance->AllianceFlag = base->AllianceFlag;
    // Must be worked out before the next line overwrites the old statement; afterwards the two
    // would always be equal. The flag stays set until TakeChangeStatement reads and clears it.
    Alliance->ChangeStatement = base->AllianceStatement != Alliance->AllianceStatement;
    Alliance->AllianceStatement = base->AllianceStatement;
    Alliance->AllianceWarType = base->AllianceWarType;
    Alliance->AllianceRequiredTrophies = base->AllianceRequiredTrophies;
    Alliance->AllianceIcon = base->AllianceIcon;
}

void PushAllianceCommand::AddMember(const PushAllianceData& push) {
    // Without its member record the push adds nothing.
    if (!push.MemberInfoChange) return;
    const std::string& id = push.MemberInfoChange->PlayerId;
    // A member already in the mirror keeps the stored record, so a repeated push does not raise
    // the count and only the position below is applied.
    if (!Alliance->AllianceMemberData.contains(id)) {
        Alliance->AllianceMemberData.insert_or_assign(id, push.MemberInfoChange);
        Alliance->CurrentMemberNum = static_cast<int32_t>(Alliance->AllianceMemberData.size());
    }
    ChangeMemberPosition(push);
}

// Only the ids in "member_change" matter here; their position values are ignored. When the own id
// is reached the loop stops, so ids after it stay in the mirror, and the removal is reported
// through _leaveAlliance.
void PushAllianceCommand::DeleteMember(const PushAllianceData& push) {
    bool removedSelf = false;
    for (const auto& [id, position] : push.MemberPosChange) {
        if (Alliance->AllianceMemberData.contains(id)) {
            // The own record stays until the routing empties the mirror.
            if (id == UserId) {
                removedSelf = true;
                break;
            }
            Alliance->AllianceMemberData.erase(id);
        }
        // Also runs for an id without a member record, so no stale position is left behind.
        Alliance->AllianceMemberPos.erase(id);
    }
    Alliance->CurrentMemberNum = static_cast<int32_t>(Alliance->AllianceMemberData.size());
    if (removedSelf) _leaveAlliance = true;
}

// Updates the member record and the position map separately, as an id may be in only one of them.
// For {"p7": "0"} the record's PlayerPosId becomes "0" and, if p7 already has a map entry, that
// entry becomes "0" and LeaderId becomes p7. An id without an entry gets none here.
void PushAllianceCommand::ChangeMemberPosition(const PushAllianceData& push) {
    for (const auto& [id, position] : push.MemberPosChange) {
        if (auto* member = Alliance->AllianceMemberData.get(id); member && *member) (*member)->PlayerPosId = position;
        auto entry = Alliance->AllianceMemberPos.find(id);
        if (entry == Alliance->AllianceMemberPos.end()) continue;
        entry->second = position;
        if (position == "0") Alliance->LeaderId = id;
    }
}

// Swaps in a copy of the pushed record and leaves the old object unmodified for whoever still
// holds it. An id the mirror does not know is ignored.
void PushAllianceCommand::ChangeMemberBase(const PushAllianceData& push) {
    if (!push.MemberInfoChange) return;
    auto* stored = Alliance->AllianceMemberData.get(push.MemberInfoChange->PlayerId);
    if (!stored) return;
    auto replacement = std::make_shared<MemberData>(*push.MemberInfoChange);
    // The position is carried over from the stored record, since this change type does not go
    // through ChangeMemberPosition; an empty slot gives an empty position.
    replacement->PlayerPosId = *stored ? (*stored)->PlayerPosId : std::string();
    *stored = std::move(replacement);
}
