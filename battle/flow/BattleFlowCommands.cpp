#include "battle/flow/BattleFlowCommands.h"

#include "battle/flow/ArenaFightCommands.h"
#include "battle/flow/ConfirmFightBeginCommand.h"
#include "battle/flow/EnergyGenerateCommand.h"
#include "battle/flow/GveFightCommands.h"
#include "battle/flow/GvgFightCommands.h"
#include "battle/flow/PveDropCommand.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/flow/PvePassLatestStageCommand.h"
#include "battle/flow/StageModes.h"
#include "battle/flow/TitanFightBeginCommand.h"
#include "battle/flow/TitanFightEndCommand.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommandCatalogue.h"
#include "net/records/RecordJson.h"

namespace {

using Json = nlohmann::ordered_json;

template <class T>
bool ReadKey(const Json& parameters, const char* key, T& out) {
    auto it = parameters.find(key);
    if (it == parameters.end()) return false;
    try {
        record_json::ReadChecked(*it, out);
    } catch (const record_json::JsonReadError&) {
        return false;
    }
    return true;
}

// The campaign begin from "stage_id", "team_id" and "stage_mode" (the first mode of that name, else the first).
std::shared_ptr<AbstractCommand> BuildPveFight(int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
    std::string stageId, teamId, modeName;
    if (!parameters.is_object() || !ReadKey(parameters, "stage_id", stageId) ||
        !ReadKey(parameters, "team_id", teamId) || !ReadKey(parameters, "stage_mode", modeName))
        return nullptr;
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, stageId);
    if (!stage || stage->ModesData.empty()) return nullptr;
    return std::make_shared<PveFightCommand>(time, std::move(data), std::move(teamId), std::move(stageId),
                                             StageModeIndexByName(*stage, modeName));
}

// The confirmation from "fight_type" (number) and "response_data" (kept as it came).
std::shared_ptr<AbstractCommand> BuildConfirm(int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
    int32_t fightType = 0;
    if (!parameters.is_object() || !ReadKey(parameters, "fight_type", fightType)) return nullptr;
    auto response = parameters.find("response_data");
    return std::make_shared<ConfirmFightBeginCommand>(time, std::move(data), static_cast<FightType>(fightType),
                                                      response == parameters.end() ? Json() : *response);
}

// The titan begin from "stage_id", "modes_data_id" and "team_id".
std::shared_ptr<AbstractCommand> BuildTitanFight(int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
    std::string stageId, modesDataId, teamId;
    if (!parameters.is_object() || !ReadKey(parameters, "stage_id", stageId) ||
        !ReadKey(parameters, "modes_data_id", modesDataId) || !ReadKey(parameters, "team_id", teamId))
        return nullptr;
    return std::make_shared<TitanFightBeginCommand>(time, std::move(data), std::move(stageId), std::move(modesDataId),
                                                    std::move(teamId));
}

}  // namespace

void RegisterBattleFlowCommands() {
    // Built by the player state's automatic-command producer with its kind; never sent, stashed or pushed.
    CommandCatalogue::AddIssued<EnergyGenerateCommand, EnergyEnum>(EnergyGenerateCommand::WireName, true);
    // The stage fights: the begin is not stashed; its row rebuilds the campaign kind only.
    CommandCatalogue::Add(
        {std::string(PveFightCommand::WireName), CommandFamily::Player, false, false, false, BuildPveFight});
    CommandCatalogue::Add(
        {std::string(ConfirmFightBeginCommand::WireName), CommandFamily::Player, true, false, false, BuildConfirm});
    CommandCatalogue::Add(
        {std::string(PveDropCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             return PveDropCommand::FromRequest(time, std::move(data), parameters);
         }});
    CommandCatalogue::AddIssued<PvePassLatestStageCommand>(PvePassLatestStageCommand::WireName, true);

    StaticResetRegistry::Add("PveFightCommand", &PveFightCommand::ResetStaticFields);
    StaticResetRegistry::Add("PveDropCommand", &PveDropCommand::ResetStaticFields);
    StaticResetRegistry::Add("TitanFightBeginCommand", &TitanFightBeginCommand::ResetStaticFields);

    // The fight ends of the arenas and the alliance modes, rebuilt from the requests they stashed.
    CommandCatalogue::Add({std::string(ArenaFightEndCommand::WireName), CommandFamily::Player, true, false, false,
                           ArenaFightEndCommand::FromRequest});
    CommandCatalogue::Add(FightEndCommand::LogRow<RankArenaFightEndCommand>(RankArenaFightEndCommand::WireName));
    CommandCatalogue::Add(FightEndCommand::LogRow<TournamentFightEndCommand>(TournamentFightEndCommand::WireName));
    StaticResetRegistry::Add("ArenaFightEndCommand", &ArenaFightEndCommand::ResetStaticFields);
    StaticResetRegistry::Add("RankArenaFightEndCommand", &RankArenaFightEndCommand::ResetStaticFields);
    StaticResetRegistry::Add("TournamentFightEndCommand", &TournamentFightEndCommand::ResetStaticFields);
    CommandCatalogue::Add(
        {std::string(TitanFightBeginCommand::WireName), CommandFamily::Player, false, false, false, BuildTitanFight});
    CommandCatalogue::Add(FightEndCommand::LogRow<TitanFightEndCommand>(TitanFightEndCommand::WireName));
    CommandCatalogue::Add(FightEndCommand::LogRow<GveFightEndCommand>(GveFightEndCommand::WireName));
    CommandCatalogue::Add({std::string(GvgFightEndCommand::WireName), CommandFamily::Player, true, false, false,
                           GvgFightEndCommand::FromRequest});
    StaticResetRegistry::Add("TitanFightEndCommand", &TitanFightEndCommand::ResetStaticFields);
    StaticResetRegistry::Add("GveFightEndCommand", &GveFightEndCommand::ResetStaticFields);
    StaticResetRegistry::Add("GvgFightBeginCommand", &GvgFightBeginCommand::ResetStaticFields);
    StaticResetRegistry::Add("GvgFightEndCommand", &GvgFightEndCommand::ResetStaticFields);
}
