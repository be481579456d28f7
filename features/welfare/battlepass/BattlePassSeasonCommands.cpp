/*
 * Builds the requests of the season commands and writes the replies into the season's record in
 * the player state. Handlers read the members they need before they touch that record. A refresh
 * replaces the whole record and can create it, while a level purchase, a claim or a push only
 * updates one that already exists. The claims raise ExecuteSuccessEvent themselves to attach what
 * was gained; the refreshes and the level purchase end with the base response step.
 */
#include "features/welfare/battlepass/BattlePassSeasonCommands.h"

#include <utility>

#include "base/Exceptions.h"
#include "features/events/ReplyMember.h"
#include "gamedata/rules/RulePlayer.h"
#include "gamedata/rules/Yield.h"
#include "net/RewardReply.h"
#include "net/records/RecordJson.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// Finds the stored record without ever creating one, and returns null when it is absent. Writes
// through the pointer change the player state directly.
BattlePassData* Season(::UserData* user, const std::string& id) {
    if (!user || !user->BattlePassDataDic) return nullptr;
    auto it = user->BattlePassDataDic->find(id);
    return it == user->BattlePassDataDic->end() ? nullptr : &it->second;
}

// Reads a member that may be absent; false leaves the value as it was.
template <class T>
bool ReadOptional(const Json& object, const char* key, T& value) {
    const auto it = object.find(key);
    // A JSON null counts as absent too, so a push cannot empty a map by sending null.
    if (it == object.end() || it->is_null()) return false;
    record_json::AtPath(key, [&] { record_json::ReadChecked(*it, value); });
    return true;
}

}  // namespace

void StoreBattlePassReply(::UserData* user, const std::string& battlePassId, const Json* reply) {
    // Read before the player check and before the dictionary is touched, so a reply that fails to
    // read leaves no half-made entry.
    auto pass = ReadReplyMember<BattlePassData>(reply, "battle_pass");
    if (!user) return;
    if (!user->BattlePassDataDic) user->BattlePassDataDic.emplace();
    // Replaces the whole record; nothing of the old one is merged in.
    user->BattlePassDataDic->insert_or_assign(battlePassId, std::move(pass));
}

Json BattlePassSeasonCommand::Request(std::string_view wireName) const {
    Json parameters = GetCommonRequestParam();
    parameters["battle_pass_id"] = BattlePassId;
    // The wire name comes first and the parameters second, the same shape the claim commands build
    // for themselves.
    return Json::array({std::string(wireName), std::move(parameters)});
}

void RefreshBattlePassCommand::ResponseProcess(const Json* reply) {
    // Stored before the base step, so whatever that step triggers already reads the new season
    // data.
    StoreBattlePassReply(UserData().get(), BattlePassId, reply);
    AbstractCommand::ResponseProcess(reply);
}

void RefreshBattlePassTaskCommand::ResponseProcess(const Json* reply) {
    StoreBattlePassReply(UserData().get(), BattlePassId, reply);
    AbstractCommand::ResponseProcess(reply);
}

int32_t BuyBattlePassLevelCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    // A negative price is refused with the same code as a shortage, since it would pass the
    // balance test. With 8 gems a price of 8 passes and a price of 9 does not.
    if (!user || GemPrice < 0 || user->GetGem() < GemPrice) return NotEnoughGems;
    return 0;
}

void BuyBattlePassLevelCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    // The gems are taken in this step, while the new level comes only with the reply;
    // ResponseProcess therefore leaves the gems alone.
    if (std::shared_ptr<::UserData> user = UserData()) user->ConsumeGem(GemPrice, PlatformType::Android);
}

void BuyBattlePassLevelCommand::ResponseProcess(const Json* reply) {
    // Read in full before anything changes, so a broken reply leaves the record as it was.
    const auto level = ReadReplyMember<int32_t>(reply, "current_battle_pass_level");
    const auto point = ReadReplyMember<int32_t>(reply, "current_battle_pass_point");
    auto free = ReadReplyMember<Dict<BattlePassRewardStatus>>(reply, "free_reward_status");
    auto paid = ReadReplyMember<Dict<BattlePassRewardStatus>>(reply, "payed_reward_status");
    // If the season is no longer held, its values are dropped but the base step still runs.
    if (BattlePassData* pass = Season(UserData().get(), BattlePassId)) {
        pass->BattlePassLevel = level;
        pass->BattlePassPoint = point;
        pass->BattlePassFreeTaskStatus = std::move(free);
        pass->BattlePassHighTaskStatus = std::move(paid);
    }
    AbstractCommand::ResponseProcess(reply);
}

Json ClaimBattlePassRewardCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    // Sent as the enum's number, so renumbering the enum would change the request.
    parameters["type"] = static_cast<int32_t>(Type);
    parameters["reward_index"] = RewardIndex;
    parameters["battle_pass_id"] = BattlePassId;
    parameters["quick_collect"] = QuickCollect;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void ClaimBattlePassRewardCommand::ResponseProcess(const Json* reply) {
    // Both maps are read before the rewards are added, so a broken map stops the claim without
    // granting anything.
    auto free = ReadReplyMember<Dict<BattlePassRewardStatus>>(reply, "free_reward_status");
    auto paid = ReadReplyMember<Dict<BattlePassRewardStatus>>(reply, "payed_reward_status");
    std::shared_ptr<::UserData> user = UserData();
    // Other handlers skip a missing player state, but here the rewards need a player to be added
    // to.
    if (!user) throw InvalidOperationException("The battle pass claim has no player state.");
    // The new units are added and shown in the result; their reward items grant nothing, so the grant that
    // follows does not add them again.
    RewardReply gained = RewardReply::Gain(*user, reply, RewardReply::Order::A, true);
    if (BattlePassData* pass = Season(user.get(), BattlePassId)) {
        pass->BattlePassFreeTaskStatus = std::move(free);
        pass->BattlePassHighTaskStatus = std::move(paid);
    }
    // Raised here instead of calling the base step, so that listeners receive the gained rewards.
    // It is raised even when the season's record is absent.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(gained.Result));
}

Json ClaimBattlePassTaskRewardCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["battle_pass_id"] = BattlePassId;
    parameters["task_index"] = TaskIndex;
    parameters["task_collection_index"] = TaskCollectionIndex;
    parameters["task_type"] = TaskType;
    parameters["task_id"] = TaskId;
    // The task is described by its two indexes, its type and its id together; none of them is
    // checked here.
    return Json::array({std::string(WireName), std::move(parameters)});
}

void ClaimBattlePassTaskRewardCommand::ResponseProcess(const Json* reply) {
    const auto level = ReadReplyMember<int32_t>(reply, "current_battle_pass_level");
    const auto point = ReadReplyMember<int32_t>(reply, "current_battle_pass_point");
    auto taskStatus = ReadReplyMember<Dict<Dict<BattlePassTaskStatus>>>(reply, "battle_pass_task_status");
    auto taskProgress = ReadReplyMember<Dict<Dict<int32_t>>>(reply, "task_progress");
    auto dailyProgress = ReadReplyMember<Dict<int32_t>>(reply, "daily_task_progress");
    auto dailyStatus = ReadReplyMember<Dict<BattlePassTaskStatus>>(reply, "daily_task_status");
    // Goes only into the success event. The level and points in the reply are current totals and
    // are assigned, so adding this amount would count it twice: a reply with point 40 and a gain
    // of 120 stores 40 and reports 120.
    const auto gained = ReadReplyMember<int32_t>(reply, "gained_battle_pass_point");
    if (BattlePassData* pass = Season(UserData().get(), BattlePassId)) {
        pass->BattlePassLevel = level;
        pass->BattlePassPoint = point;
        pass->BattlePassTaskStatus = std::move(taskStatus);
        pass->BattlePassTaskProcess = std::move(taskProgress);
        pass->DailyBattlePassTaskProcess = std::move(dailyProgress);
        pass->DailyBattlePassTaskStatus = std::move(dailyStatus);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               CommandChangeInfo(std::make_shared<int32_t>(gained)));
}

void PushBattlePassTaskProgressCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    // A push that is not an object, has no text id or names a season the player does not hold is
    // ignored.
    if (!PushObject.is_object()) return;
    const auto id = PushObject.find("battle_pass_id");
    if (id == PushObject.end() || !id->is_string()) return;
    BattlePassData* pass = Season(UserData().get(), id->get<std::string>());
    if (!pass) return;
    // Read in full first: a broken member leaves the season as it was.
    BattlePassData read = *pass;
    // Each member is optional and is read over a copy of the record. A push with only
    // daily_task_progress therefore writes the other three maps back unchanged.
    ReadOptional(PushObject, "task_progress", read.BattlePassTaskProcess);
    ReadOptional(PushObject, "task_reward_status", read.BattlePassTaskStatus);
    ReadOptional(PushObject, "daily_task_progress", read.DailyBattlePassTaskProcess);
    ReadOptional(PushObject, "daily_task_reward_status", read.DailyBattlePassTaskStatus);
    // Only the four task maps are copied back; a push leaves the level, points and reward states
    // alone.
    pass->BattlePassTaskProcess = std::move(read.BattlePassTaskProcess);
    pass->BattlePassTaskStatus = std::move(read.BattlePassTaskStatus);
    pass->DailyBattlePassTaskProcess = std::move(read.DailyBattlePassTaskProcess);
    pass->DailyBattlePassTaskStatus = std::move(read.DailyBattlePassTaskStatus);
}
