/*
 * Records an unlocked achievement in the player's map and builds the server request for it. The
 * two hooks tie the message handler to the current player: one asks whether an id is held, the
 * other executes the command. The rule, the local change and the first hook all use the same map,
 * so an id recorded once is then seen as held.
 */
#include "net/SaveAchievementCommand.h"

#include "foundation/messenger/NewMessengerManager.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

SaveAchievementCommand::SaveAchievementCommand(int64_t time, std::shared_ptr<::Data> data, std::string achievementId)
    : AbstractUserCommand(time, std::move(data)), AchievementId(std::move(achievementId)) {}

nlohmann::ordered_json SaveAchievementCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["achievement_id"] = AchievementId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t SaveAchievementCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    // A missing player or map counts as not recorded and gives 0.
    if (user && user->Achievemets && user->Achievemets->contains(AchievementId)) return AlreadyRecorded;
    return 0;
}

void SaveAchievementCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // The map is optional and must exist before the insertion below.
    if (!user->Achievemets) user->Achievemets.emplace();
    user->Achievemets->insert_or_assign(AchievementId, "1");
}

void InstallAchievementHooks() {
    NewMessengerManager::Hooks::AchievementHeld = [](const std::string& id) {
        const std::shared_ptr<::UserData> user = UserDataUpdateManager::UserDataInstance;
        // Without a player the id is reported as held, which matches the save hook below doing
        // nothing then.
        return !user || (user->Achievemets && user->Achievemets->contains(id));
    };
    NewMessengerManager::Hooks::SaveAchievement = [](const std::string& id) {
        if (const std::shared_ptr<::UserData> user = UserDataUpdateManager::UserDataInstance)
            std::make_shared<SaveAchievementCommand>(user->UpdateTime, user, id)->Execute();
    };
}
