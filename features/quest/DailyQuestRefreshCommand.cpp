/*
 * Fetches the daily quest set anew: the id in force is taken once at construction, sent by
 * RequestData, and the record in the reply is handed to the player state.
 */
#include "features/quest/DailyQuestRefreshCommand.h"

#include "features/events/ReplyMember.h"
#include "player/UserData.h"

namespace {

std::string CurrentDailyId(const std::shared_ptr<::Data>& data) {
    const auto user = std::dynamic_pointer_cast<::UserData>(data);
    return user && user->CurrPlayerQuestSetDaily ? user->CurrPlayerQuestSetDaily->Id : std::string();
}

}  // namespace

// The base gets a copy of the pointer, not a move, because CurrentDailyId reads the same parameter
// right after it.
DailyQuestRefreshCommand::DailyQuestRefreshCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, data), DailyQuestSetId(CurrentDailyId(data)) {}

nlohmann::ordered_json DailyQuestRefreshCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["id"] = DailyQuestSetId;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

void DailyQuestRefreshCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto daily = ReadReplyMember<PlayerQuestSetDaily>(reply, "daily_quest_set");
    if (std::shared_ptr<::UserData> user = UserData()) user->RefreshQuestSetDailyData(daily);
}
