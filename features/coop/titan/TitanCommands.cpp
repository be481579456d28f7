/*
 * Asks the alliance server for the titan's damage list, raises the player's best damage locally
 * and swaps the mirror's titan record for a pushed one. The best is written while its command is
 * being constructed, whereas a pushed titan is only parsed there and waits for
 * ServerClientCommonUpdateData. JSON is read checked in both directions of use, so a JsonReadError
 * ends in the log and does not reach the caller.
 */
#include "features/coop/titan/TitanCommands.h"

#include <utility>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/model/MemberData.h"
#include "features/coop/titan/Titan.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// The list under key, read checked; empty (and logged) when it is missing or does not read.
template <class T>
std::vector<T> ReplyList(const Json* reply, std::string_view key) {
    std::vector<T> values;
    // No reply, or one that is not an object, gives an empty list without a log entry; only a
    // missing or null key is logged.
    if (!reply || !reply->is_object()) return values;
    auto it = reply->find(key);
    if (it == reply->end() || it->is_null()) {
        engine::Log::Error("GetTitanDamageListCommand: the reply holds no \"" + std::string(key) + "\"");
        return values;
    }
    try {
        record_json::AtPath(key, [&] { record_json::ReadChecked(*it, values); });
    } catch (const record_json::JsonReadError& e) {
        engine::Log::Error(std::string("GetTitanDamageListCommand: ") + e.what());
        // The read may have stored some entries before it threw, and half a list must not pass for
        // a whole one.
        values.clear();
    }
    return values;
}

}  // namespace

GetTitanDamageListCommand::GetTitanDamageListCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData,
                                                     std::string userId, bool isOld)
    : AllianceMirrorCommand(time, std::move(allianceData), std::move(userId)), IsOld(isOld) {}

Json GetTitanDamageListCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["is_old"] = IsOld;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void GetTitanDamageListCommand::ResponseProcess(const Json* reply) {
    // The three lists are read independently, so one can be empty while the others are filled:
    // code that pairs summaries with damages by index has to check both sizes. All are set before
    // the event, because its listeners get this command and read them from it.
    PlayerSummaries = ReplyList<std::shared_ptr<MemberData>>(reply, "player_summaries");
    PlayerDamages = ReplyList<int32_t>(reply, "damages");
    ExtraPrizePlayers = ReplyList<std::string>(reply, "extra_prize_players");
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

UpdateMaxTitanDamageCommand::UpdateMaxTitanDamageCommand(int64_t time, std::shared_ptr<::Data> data, int64_t damage)
    : AbstractUserCommand(time, std::move(data)), Damage(damage) {
    // With a best of 900, a damage of 1200 raises it to 1200, while 900 or less leaves it alone.
    if (const std::shared_ptr<::UserData> user = UserData(); user && Damage > user->MaxTitanDamage)
        user->MaxTitanDamage = Damage;
}

std::shared_ptr<UpdateMaxTitanDamageCommand> UpdateMaxTitanDamageCommand::ForFight(int64_t time,
                                                                                   const std::shared_ptr<::Data>& data,
                                                                                   int64_t damage) {
    const auto* user = dynamic_cast<const ::UserData*>(data.get());
    // Tested before the command is made, since making it already writes the record. Equalling the
    // best does not count as beating it.
    if (!user || damage <= user->MaxTitanDamage) return nullptr;
    return std::make_shared<UpdateMaxTitanDamageCommand>(time, data, damage);
}

PushTitanCommand::PushTitanCommand(int64_t time, std::shared_ptr<::Data> data, std::string userId,
                                   const Json& pushObject)
    : AllianceMirrorCommand(time, std::dynamic_pointer_cast<::AllianceData>(data), std::move(userId)) {
    // The cast gave no mirror, so the root is kept as plain data; the cast only copied the
    // pointer, which is why data can still be moved here.
    if (!Alliance) Data = std::move(data);
    auto it = pushObject.is_object() ? pushObject.find("titan") : pushObject.end();
    // A missing "titan" counts the same as null: _titan stays empty and _readable stays true, so
    // executing removes the alliance's titan.
    if (it == pushObject.end() || it->is_null()) return;
    try {
        auto titan = std::make_shared<::Titan>();
        record_json::AtPath("titan", [&] { record_json::ReadChecked(*it, *titan); });
        // Handed over only after the whole record has been read, so a throw never leaves a
        // half-filled titan in _titan.
        _titan = std::move(titan);
    } catch (const record_json::JsonReadError& e) {
        engine::Log::Error(std::string("PushTitanCommand: the titan does not read; the record stays: ") + e.what());
        _readable = false;
    }
}

void PushTitanCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    // The pointer is replaced and the old record is not edited, so a pointer taken earlier still
    // shows the previous titan.
    if (Alliance && _readable) Alliance->Titan = _titan;
}
