/*
 * Three user commands handle saved battle logs: one fetches a page, one adds a log to or drops it
 * from the collection, one shares a log to a chat channel. Each turns its fields into a JSON
 * request, and they share the state held in the user data: two cached log lists, a map of
 * collected ids and the current chat channel. Fetching changes the lists only when the reply is
 * processed, while collecting and sharing change local state in their common update step.
 * Collecting should go through ExecuteWithTip, because the update itself does not repeat the
 * checks on duplicates and the limit.
 */
#include "features/battlelog/BattleLogCommands.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/I18N.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"

using Json = nlohmann::ordered_json;

namespace {

// Linear scan by id. The fetch calls it again after each append, so it also catches an id repeated
// within one reply.
bool Holds(const std::vector<BattleReplayLog>& logs, const std::string& id) {
    return std::any_of(logs.begin(), logs.end(), [&](const BattleReplayLog& log) { return log.Id == id; });
}

void Tip(const std::string& key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

}  // namespace

GetBattleLogsCommand::GetBattleLogsCommand(int64_t time, std::shared_ptr<::Data> data, std::string logId,
                                           bool collected)
    : AbstractUserCommand(time, std::move(data)), LogId(std::move(logId)), IsCollected(collected) {}

Json GetBattleLogsCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["log_id"] = LogId;
    parameters["is_collected"] = IsCollected;
    return Json::array({std::string(Command), std::move(parameters)});
}

// A null reply, or one whose "logs" is absent or null, counts as an empty page: nothing is
// appended, but the lists are still created and the success event still fires. A throw skips both.
void GetBattleLogsCommand::ResponseProcess(const Json* reply) {
    // Read whole before anything changes, so a malformed page leaves both lists as they were.
    std::vector<BattleReplayLog> received;
    if (reply)
        if (auto logs = reply->find("logs"); logs != reply->end() && !logs->is_null()) {
            // The log reader takes anything as a log; a page must be an array of log objects.
            if (!logs->is_array()) throw std::runtime_error("get_battle_logs: \"logs\" is not an array");
            for (const Json& log : *logs) {
                if (!log.is_object()) throw std::runtime_error("get_battle_logs: a log is not an object");
                received.push_back(log.get<BattleReplayLog>());
            }
        }
    if (std::shared_ptr<::UserData> user = UserData()) {
        // Both lists are created whichever one was requested, so after a processed reply neither
        // optional is empty.
        if (!user->CachedBattleLogs) user->CachedBattleLogs.emplace();
        if (!user->CachedCollectedBattleLogs) user->CachedCollectedBattleLogs.emplace();
        std::vector<BattleReplayLog>& target = IsCollected ? *user->CachedCollectedBattleLogs : *user->CachedBattleLogs;
        // With a, b in the list and b, c, c in the reply, the result is a, b, c. An entry already
        // present is kept, not refreshed.
        for (BattleReplayLog& log : received)
            if (!Holds(target, log.Id)) target.push_back(std::move(log));
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

CollectBattleLogCommand::CollectBattleLogCommand(int64_t time, std::shared_ptr<::Data> data, std::string logId,
                                                 bool collect, std::shared_ptr<BattleReplayLog> log)
    : AbstractUserCommand(time, std::move(data)), LogId(std::move(logId)), Collect(collect), Log(std::move(log)) {}

Json CollectBattleLogCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["log_id"] = LogId;
    parameters["collect"] = Collect;
    // An explicit null is sent when dropping, or when collecting without a record, so the key is
    // present in every request.
    parameters["log_data"] = Collect && Log ? Json(*Log) : Json();
    return Json::array({std::string(Command), std::move(parameters)});
}

// The order decides the code: with 50 of 50 kept, collecting a held id gives 3600, not 3602.
// Without user data the count and limit are both 0, so collecting gives 3602 and dropping gives
// 3601.
int32_t CollectBattleLogCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    const bool held = user && user->CollectedBattleLogIds && user->CollectedBattleLogIds->contains(LogId);
    const size_t count = user && user->CollectedBattleLogIds ? user->CollectedBattleLogIds->size() : 0;
    if (Collect && held) return AlreadyCollected;
    // At or above the limit: the server may lower it below the number already kept, and a collection let
    // through then would show as kept locally while the server refuses it.
    const int32_t limit = user ? user->BattleReplayLogMaxCollectNum : 0;
    // Both sides are widened to a signed type; compared as unsigned, a negative limit would turn
    // into a huge one and let everything through.
    if (Collect && static_cast<int64_t>(count) >= static_cast<int64_t>(limit)) return CollectionFull;
    if (!Collect && !held) return NotCollected;
    return 0;
}

void CollectBattleLogCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (!user->CachedCollectedBattleLogs) user->CachedCollectedBattleLogs.emplace();
    if (!user->CollectedBattleLogIds) user->CollectedBattleLogIds.emplace();
    std::vector<BattleReplayLog>& collection = *user->CachedCollectedBattleLogs;
    if (Collect) {
        // The map serves as a set, with the id as both key and value. Its size is what the limit
        // check counts, not the length of the cached list.
        user->CollectedBattleLogIds->insert_or_assign(LogId, LogId);
        // The record is copied because Log is shared and RequestData still serializes it; moving
        // from it would damage "log_data".
        if (Log) collection.insert(collection.begin(), *Log);
        return;
    }
    user->CollectedBattleLogIds->erase(LogId);
    auto first =
        std::find_if(collection.begin(), collection.end(), [&](const BattleReplayLog& log) { return log.Id == LogId; });
    // The log may be missing here although its id was held, since the list is fetched by pages.
    if (first != collection.end()) collection.erase(first);
}

int32_t CollectBattleLogCommand::ExecuteWithTip(const std::shared_ptr<CollectBattleLogCommand>& command) {
    // A null command returns 0, the same as success, but shows no tip.
    if (!command) return 0;
    // The check has to come before Execute: once the update has added the id, the same check would
    // answer 3600.
    if (const int32_t code = command->GetResultCode()) {
        Tip("error_" + std::to_string(code));
        return code;
    }
    command->Execute();
    Tip(command->Collect ? CollectSuccessText : CancelCollectSuccessText);
    return 0;
}

ShareBattleLogCommand::ShareBattleLogCommand(int64_t time, std::shared_ptr<::Data> data, std::string logId,
                                             GdsEnumChatChannel channel)
    : AbstractUserCommand(time, std::move(data)), LogId(std::move(logId)), Channel(channel) {}

Json ShareBattleLogCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["battle_log_id"] = LogId;
    // The channel travels as its numeric enum value, so renumbering the enum would change the
    // request.
    parameters["channel_type"] = static_cast<int32_t>(Channel);
    return Json::array({std::string(Command), std::move(parameters)});
}

void ShareBattleLogCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    if (const std::shared_ptr<::UserData> user = UserData()) user->ChatChannelType = Channel;
}
