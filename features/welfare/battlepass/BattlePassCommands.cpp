#include "features/welfare/battlepass/BattlePassCommands.h"

#include "features/welfare/battlepass/BattlePassRefreshNewDayCommand.h"
#include "features/welfare/battlepass/BattlePassSeasonCommands.h"
#include "features/welfare/battlepass/CreateBattlePassCommand.h"
#include "features/welfare/sign/CreateDailyBonusCommand.h"
#include "net/CommandCatalogue.h"

void RegisterBattlePassCommands() {
    // Stashed: the replay rebuilds it from the stashed request's "time" and "battle_pass_id".
    CommandCatalogue::Add({std::string(CreateBattlePassCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               if (!parameters.is_object()) return nullptr;
                               auto id = parameters.find("battle_pass_id");
                               if (id == parameters.end() || !id->is_string()) return nullptr;
                               return std::make_shared<CreateBattlePassCommand>(time, std::move(data),
                                                                                id->get<std::string>());
                           }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(CreateBattlePassCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string id) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<CreateBattlePassCommand>(time, std::move(data), std::move(id));
        });
    // The HUD asks for the running sign-ins the player lacks; sent, never stashed.
    CommandCatalogue::AddIssued<CreateDailyBonusCommand, std::string>(CreateDailyBonusCommand::WireName, false);
    // The player state's producer issues the new-day report with the day count; it is sent, never stashed.
    CommandCatalogue::AddIssued<BattlePassRefreshNewDayCommand, int32_t>(BattlePassRefreshNewDayCommand::WireName,
                                                                         false);
    // The season's commands the screens send; none is stashed.
    CommandCatalogue::AddIssued<RefreshBattlePassCommand, std::string>(RefreshBattlePassCommand::WireName, false);
    CommandCatalogue::AddIssued<RefreshBattlePassTaskCommand, std::string>(RefreshBattlePassTaskCommand::WireName,
                                                                           false);
    CommandCatalogue::AddIssued<BuyBattlePassLevelCommand, std::string, int32_t>(BuyBattlePassLevelCommand::WireName,
                                                                                 false);
    CommandCatalogue::AddIssued<ClaimBattlePassRewardCommand, ClaimBattlePassRewardEnum, std::string, std::string,
                                bool>(ClaimBattlePassRewardCommand::WireName, false);
    CommandCatalogue::AddIssued<ClaimBattlePassTaskRewardCommand, std::string, int32_t, int32_t, std::string, int32_t>(
        ClaimBattlePassTaskRewardCommand::WireName, false);
    // The server's task progress, built at the player's clock from the whole push object.
    CommandCatalogue::Add(
        {std::string(PushBattlePassTaskProgressCommand::WireName), CommandFamily::Player, false, true, true,
         [](int64_t time, std::shared_ptr<Data> data,
            const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
             return std::make_shared<PushBattlePassTaskProgressCommand>(time, std::move(data), parameters);
         },
         true});
}
