/*
 * Rebuilds the battle flow's commands from stored request parameters and registers them under
 * their wire names. The builders in the unnamed namespace take a time, the player data and the
 * request's JSON, and give a new command, or null when the request lacks what that command needs.
 * RegisterBattleFlowCommands hands them to CommandCatalogue, next to rows made by helpers or by
 * the commands' own FromRequest. It also gives StaticResetRegistry the reset functions of commands
 * with static fields, and fills the slot through which a deep link asks for a campaign plot's
 * state.
 */
#include "battle/flow/BattleFlowCommands.h"

#include "battle/flow/ArenaFightCommands.h"
#include "battle/flow/ChallengeBattleFightCommands.h"
#include "battle/flow/ConfirmFightBeginCommand.h"
#include "battle/flow/EnergyGenerateCommand.h"
#include "battle/flow/FightCommand.h"
#include "battle/flow/FightFailedCommand.h"
#include "battle/flow/GveFightCommands.h"
#include "battle/flow/GvgFightCommands.h"
#include "battle/flow/MaxComboNumCommand.h"
#include "battle/flow/PveConsumeItemCommand.h"
#include "battle/flow/PveDropCommand.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/flow/PvePassLatestStageCommand.h"
#include "battle/flow/PveReviveConsumeGemCommand.h"
#include "battle/flow/StageModes.h"
#include "battle/flow/TitanFightBeginCommand.h"
#include "battle/flow/TitanFightEndCommand.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/records/BattleLog.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
// Deep links.
#include "ui/facade/JumpTargets.h"

namespace {

using Json = nlohmann::ordered_json;

// A missing key and a value that ReadChecked refuses both come back as false, so a builder can
// chain its reads with || and stop at the first failure. Exceptions other than JsonReadError pass
// through. Use out only after a true result.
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
    // The stage must exist in the design data and have at least one mode, because an unknown mode
    // name falls back to the first one.
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, stageId);
    if (!stage || stage->ModesData.empty()) return nullptr;
    // stageId is given away only here, after the lookup that needed it. The mode index depends on
    // the stage record and modeName alone, so the unspecified order in which the arguments are
    // evaluated does no harm.
    return std::make_shared<PveFightCommand>(time, std::move(data), std::move(teamId), std::move(stageId),
                                             StageModeIndexByName(*stage, modeName));
}

// The confirmation from "fight_type" (number) and "response_data" (kept as it came).
std::shared_ptr<AbstractCommand> BuildConfirm(int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
    int32_t fightType = 0;
    if (!parameters.is_object() || !ReadKey(parameters, "fight_type", fightType)) return nullptr;
    auto response = parameters.find("response_data");
    // A missing "response_data" becomes a JSON null and does not stop the rebuild. The command
    // looks at the data for a titan fight only, so that check is left to its GetResultCode.
    return std::make_shared<ConfirmFightBeginCommand>(time, std::move(data), static_cast<FightType>(fightType),
                                                      response == parameters.end() ? Json() : *response);
}

// The failed fight from its stashed log. No log means null at once. The constructor can still
// refuse a log with an ArgumentException, which becomes an error line and a null here, so that a
// bad stash entry is not thrown at whoever asked for the rebuild.
std::shared_ptr<AbstractCommand> BuildFightFailed(int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
    std::shared_ptr<BattleLog> log = FightEndCommand::StashedLog(parameters);
    if (!log) return nullptr;
    try {
        return std::make_shared<FightFailedCommand>(time, std::move(data), std::move(log));
    } catch (const ArgumentException& e) {
        engine::Log::Error(std::string("A stashed \"fight_failed\" is refused: ") + e.what());
        return nullptr;
    }
}

// The item use from "item_id"; the team it names goes back in battle first, as it was when the use was sent.
std::shared_ptr<AbstractCommand> BuildConsumeItem(int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
    std::string itemId;
    std::shared_ptr<TeamData> team;
    if (!parameters.is_object() || !ReadKey(parameters, "item_id", itemId) ||
        !ReadKey(parameters, "in_battle_team", team))
        return nullptr;
    // InBattleTeam is static, so this rebuild changes shared state as well as making a command. It
    // is set only after both reads have succeeded; a request that lacks either key leaves the
    // present team alone.
    CommonData::InBattleTeam = std::move(team);
    return std::make_shared<PveConsumeItemCommand>(time, std::move(data), std::move(itemId));
}

// The combo record from "highest_num". The starting 0 never stands in for a missing number, since
// a failed read returns null first.
std::shared_ptr<AbstractCommand> BuildHighestCombo(int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
    int32_t highest = 0;
    if (!parameters.is_object() || !ReadKey(parameters, "highest_num", highest)) return nullptr;
    return std::make_shared<MaxComboNumCommand>(time, std::move(data), highest);
}

// The titan begin from "stage_id", "modes_data_id" and "team_id".
std::shared_ptr<AbstractCommand> BuildTitanFight(int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
    std::string stageId, modesDataId, teamId;
    // The three ids are only read, not looked up in the design data as BuildPveFight does with its
    // stage. The mode is passed on by its id, where the campaign request carries a mode name to be
    // turned into an index.
    if (!parameters.is_object() || !ReadKey(parameters, "stage_id", stageId) ||
        !ReadKey(parameters, "modes_data_id", modesDataId) || !ReadKey(parameters, "team_id", teamId))
        return nullptr;
    return std::make_shared<TitanFightBeginCommand>(time, std::move(data), std::move(stageId), std::move(modesDataId),
                                                    std::move(teamId));
}

}  // namespace

// A row written out here holds the wire name, the command family, three flags and the builder. The
// first flag says whether the request is stashed until answered: false for the campaign and titan
// begins, true for the other written-out rows. A new row needs a builder that accepts exactly the
// keys its command puts in the request.
void RegisterBattleFlowCommands() {
    // Built by the player state's automatic-command producer with its kind; never sent, stashed or pushed.
    CommandCatalogue::AddIssued<EnergyGenerateCommand, EnergyEnum>(EnergyGenerateCommand::WireName, true);
    // The stage fights: the begin is not stashed; its row rebuilds the campaign kind only.
    CommandCatalogue::Add(
        {std::string(PveFightCommand::WireName), CommandFamily::Player, false, false, false, BuildPveFight});
    // The stashed request carries the whole "response_data", so a rebuilt confirmation can check
    // and pay a titan fight from the stash alone.
    CommandCatalogue::Add(
        {std::string(ConfirmFightBeginCommand::WireName), CommandFamily::Player, true, false, false, BuildConfirm});
    CommandCatalogue::Add(
        {std::string(PveDropCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             return PveDropCommand::FromRequest(time, std::move(data), parameters);
         }});
    CommandCatalogue::AddIssued<PvePassLatestStageCommand>(PvePassLatestStageCommand::WireName, true);
    // The stage side commands: each stashed until answered and rebuilt from its request.
    CommandCatalogue::Add(
        {std::string(PveReviveConsumeGemCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json&) -> std::shared_ptr<AbstractCommand> {
             // The request's parameters are ignored: the revive is fully described by its time and
             // the player data, so this builder has no null case.
             return std::make_shared<PveReviveConsumeGemCommand>(time, std::move(data));
         }});
    CommandCatalogue::Add(
        {std::string(FightFailedCommand::WireName), CommandFamily::Player, true, false, false, BuildFightFailed});
    CommandCatalogue::Add(
        {std::string(MaxComboNumCommand::WireName), CommandFamily::Player, true, false, false, BuildHighestCombo});
    CommandCatalogue::Add(
        {std::string(PveConsumeItemCommand::WireName), CommandFamily::Player, true, false, false, BuildConsumeItem});
    // The challenge battle: the end is stashed and rebuilt from its "time" and "log".
    CommandCatalogue::Add(
        FightEndCommand::LogRow<ChallengeBattleFightEndCommand>(ChallengeBattleFightEndCommand::WireName));

    // Static fields outlive the command that set them, so they need a reset of their own. The
    // registry receives plain function pointers, and no command object has to exist when one of
    // them is called.
    StaticResetRegistry::Add("PveFightCommand", &PveFightCommand::ResetStaticFields);
    StaticResetRegistry::Add("PveDropCommand", &PveDropCommand::ResetStaticFields);
    // ConfirmFightBeginCommand also writes this class's static ResponseData, so the state can be
    // set without a titan begin having been answered.
    StaticResetRegistry::Add("TitanFightBeginCommand", &TitanFightBeginCommand::ResetStaticFields);
    StaticResetRegistry::Add("PveReviveConsumeGemCommand", &PveReviveConsumeGemCommand::ResetStaticFields);
    StaticResetRegistry::Add("ChallengeBattleFightEndCommand", &ChallengeBattleFightEndCommand::ResetStaticFields);

    // The fight ends of the arenas and the alliance modes, rebuilt from the requests they stashed.
    CommandCatalogue::Add({std::string(ArenaFightEndCommand::WireName), CommandFamily::Player, true, false, false,
                           ArenaFightEndCommand::FromRequest});
    // LogRow builds the whole row for an end that its "time" and "log" are enough to rebuild. The
    // arena and Gvg ends bring their own FromRequest instead.
    CommandCatalogue::Add(FightEndCommand::LogRow<RankArenaFightEndCommand>(RankArenaFightEndCommand::WireName));
    CommandCatalogue::Add(FightEndCommand::LogRow<TournamentFightEndCommand>(TournamentFightEndCommand::WireName));
    StaticResetRegistry::Add("ArenaFightEndCommand", &ArenaFightEndCommand::ResetStaticFields);
    StaticResetRegistry::Add("RankArenaFightEndCommand", &RankArenaFightEndCommand::ResetStaticFields);
    StaticResetRegistry::Add("TournamentFightEndCommand", &TournamentFightEndCommand::ResetStaticFields);
    // Not stashed, like the campaign begin. What is kept for a titan fight is the confirmation,
    // which holds the begin's reply.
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

    // Deep links: the stage jump reads the campaign's plot states.
    JumpTargets::PvePlotOpenState = [](::UserData* user, int32_t season, int32_t province, std::optional<int32_t> stage,
                                       GdsEnumStageMode mode) {
        // The test is for the presence of a stage, not its value, so stage 0 still picks the
        // overload for one stage. Without a stage the overload for the province answers.
        return stage ? PveFightCommand::GetPvePlotOpenEnum(user, season, province, *stage, mode)
                     : PveFightCommand::GetPvePlotOpenEnum(user, season, province, mode);
    };
}
