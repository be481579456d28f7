/*
 * Turns the claim of a reward goal into a request and applies the answer to the player's data. The
 * goal id, step index and take-all flag go out in the request under three keys, and the catalogue
 * row at the end rebuilds the command from those same keys, so a renamed key must change in both
 * places. The reply is worked through in a fixed order: grant the rewards, mark the steps, then
 * tell the listeners.
 */
#include "features/shop/package/ClaimAccrueRewardCommand.h"

#include <utility>

#include "gamedata/records/shop/GdsAccrueReward.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommandCatalogue.h"
#include "platform/engine/Log.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

ClaimAccrueRewardCommand::ClaimAccrueRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string id,
                                                   int32_t index, bool isAll)
    : AbstractUserCommand(time, std::move(data)), Id(std::move(id)), Index(index), IsAll(isAll) {}

nlohmann::ordered_json ClaimAccrueRewardCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["id"] = Id;
    parameters["index"] = Index;
    parameters["is_all"] = IsAll;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void ClaimAccrueRewardCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Without a body nothing is granted or marked, and the success event does not fire either.
    if (!reply || reply->is_null()) return;
    const CommonRewardsGain rewards(*reply);
    std::shared_ptr<::UserData> user = UserData();
    if (user) {
        rewards.GainRewards(*user, ChannelType::Free);
        if (user->AccrueCharges) {
            const auto goal = user->AccrueCharges->find(Id);
            // Looked up with find, so a goal the player does not have is not created by the claim.
            if (goal != user->AccrueCharges->end() && goal->second.TaskStatusDict) {
                auto& steps = *goal->second.TaskStatusDict;
                const GdsAccrueReward* design = OptionalRecord(GdsManager::IdAccrueRewardDictionary, Id);
                // With the flag set, the entries already in the dictionary are all marked and
                // Index plays no part. Otherwise the key is the step's point count as text, not
                // its position: with a list of 100, 300, 500 an Index of 1 marks "300", while 3 or
                // -1 ends in the warning.
                if (IsAll) {
                    for (auto& [key, status] : steps) status = ScheduledTaskStatus::Collected;
                } else if (design && design->GemPointCountList && Index >= 0 &&
                           static_cast<size_t>(Index) < design->GemPointCountList->size()) {
                    steps[std::to_string((*design->GemPointCountList)[static_cast<size_t>(Index)])] =
                        ScheduledTaskStatus::Collected;
                } else {
                    // The server granted the step all the same; only its mark waits for the next load.
                    engine::Log::Warning("claim_accrue_reward " + Id + ": step " + std::to_string(Index) +
                                         (design ? " is past the goal's steps" : " of a goal without design row") +
                                         "; no step is marked");
                }
            }
        }
    }
    // Stands outside the user check, so listeners hear of the reward even with no user, and after
    // the marking, so they find the steps already collected.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(rewards.GetFullYield()));
}

void RegisterAccrueRewardCommands() {
    CommandCatalogue::Add({std::string(ClaimAccrueRewardCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               const auto id = parameters.find("id");
                               const auto index = parameters.find("index");
                               const auto all = parameters.find("is_all");
                               // Each iterator is compared with end() before it is read. A missing
                               // key or a wrong type, such as an index of "2" or 2.0, yields null
                               // instead of a JSON exception.
                               if (id == parameters.end() || !id->is_string() || index == parameters.end() ||
                                   !index->is_number_integer() || all == parameters.end() || !all->is_boolean())
                                   return nullptr;
                               return std::make_shared<ClaimAccrueRewardCommand>(
                                   time, std::move(data), id->get<std::string>(), index->get<int32_t>(),
                                   all->get<bool>());
                           }});
}
