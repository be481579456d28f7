/*
 * Clears the new marker of the listed quest sets in the player data and builds the request that
 * reports the same ids. Both steps read the one constant list, so neither needs the other to have
 * run first.
 */
#include "features/quest/ChangePlayerQuestFlagCommand.h"

#include "player/UserData.h"

ChangePlayerQuestFlagCommand::ChangePlayerQuestFlagCommand(int64_t time, std::shared_ptr<::Data> data,
                                                           std::vector<std::string> questSetIds)
    : AbstractUserCommand(time, std::move(data)), QuestSetIds(std::move(questSetIds)) {}

void ChangePlayerQuestFlagCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    // Without player data or a quest-set map nothing changes locally, though RequestData still
    // carries the ids.
    if (!user || !user->QuestSets) return;
    for (const std::string& id : QuestSetIds) {
        auto it = user->QuestSets->find(id);
        if (it != user->QuestSets->end()) it->second.IsNew = false;
    }
}

nlohmann::ordered_json ChangePlayerQuestFlagCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["player_quest_ids"] = QuestSetIds;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}
