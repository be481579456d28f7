/*
 * Builds the raid request and turns its reply into payments, rewards and a settlement event. The
 * reward statics of PveFightCommand are the shared state: the constructor empties them and
 * ResponseProcess refills them from the parsed reply. The reply is parsed in full first; then the
 * statics are set, tickets and fight cost are paid, the season event and rewards are applied, and
 * the success event goes out last.
 */
#include "battle/flow/PveRaidCommand.h"

#include <vector>

#include "battle/flow/FightSettlement.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/flow/StageModes.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "platform/engine/Log.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

PveRaidCommand::PveRaidCommand(int64_t time, std::shared_ptr<::Data> data, std::string stageId,
                               GdsEnumStageMode stageMode, int32_t times)
    : AbstractUserCommand(time, std::move(data)), Times(times), _stageId(std::move(stageId)), _stageMode(stageMode) {
    PveFightCommand::RealYieldResult.reset();
    PveFightCommand::Heroes.clear();
    PveFightCommand::Troops.clear();
    PveFightCommand::Equipments.clear();
}

nlohmann::ordered_json PveRaidCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["stage_id"] = _stageId;
    // The mode travels as its text key, while PayFightCost uses the same enum's number as a list
    // position.
    parameters["stage_mode"] = std::string(Stage::ModeKey(_stageMode));
    parameters["times"] = Times;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void PveRaidCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    CommonData::LastChallengeStageId = _stageId;
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, _stageId);
    if (!stage) return;
    // The last mode record of the raid's mode; several records may share a mode.
    for (const std::string& id : stage->ModesData) {
        const GdsStageModesData* mode = OptionalRecord(GdsManager::IdStageModesDataDictionary, id);
        // There is no break, so a later match overwrites an earlier one: if the first and third of
        // three ids match, the third stays.
        if (mode && mode->ModeName == _stageMode) CommonData::LastChallengeModesDataId = id;
    }
}

void PveRaidCommand::PayFightCost(::UserData& user) const {
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, _stageId);
    const auto position = static_cast<int32_t>(_stageMode);
    // The cost is worked out once, before the loop, so each sweep pays the same amount. An unknown
    // stage ends in the same empty result as a missing cost entry.
    const auto cost = stage ? ReducedStageFightCost(user, *stage, position) : std::nullopt;
    if (!cost) {
        engine::Log::Error("The raid of the stage " + _stageId + " finds no fight cost at the position " +
                           std::to_string(position) + "; none is paid.");
        return;
    }
    // With Times 3 and a single item costing 6, Consume runs three times and 18 are spent. Times 0
    // pays nothing.
    for (int32_t sweep = 0; sweep < Times; ++sweep)
        for (const auto& item : *cost) item->Consume(&user, nullptr, 0);
}

void PveRaidCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    // A null reply reads as an empty object. The object is static, so the reference stays valid.
    const nlohmann::ordered_json& body = reply ? *reply : empty;
    const std::shared_ptr<::UserData> user = UserData();
    // Everything is read before anything changes: a member that does not read throws, and the base reports it.
    const CommonRewardsGain rewards(body);
    std::optional<ServerSeasonEvent> seasonEvent = ReadSeasonEvent(body);
    const std::string wanteds = MemberText(body, "wanteds");
    // Without a user the statics stay cleared and no event is raised, though a malformed reply has
    // already thrown above.
    if (!user) return;
    if (!wanteds.empty()) user->UpdateWantedReplace(wanteds);

    PveFightCommand::RealYieldResult = rewards.YieldResult;
    // A map absent from the rewards becomes an empty one, so no entries of an earlier reply
    // survive.
    PveFightCommand::Heroes = rewards.Heroes.value_or(PveFightCommand::Instances{});
    PveFightCommand::Troops = rewards.Troops.value_or(PveFightCommand::Instances{});
    PveFightCommand::Equipments = rewards.Equipments.value_or(PveFightCommand::Instances{});

    auto settlement = std::make_shared<StageFightSettlement>();
    settlement->IsWin = true;
    settlement->IsFirst = false;
    // The level must be taken before GainRewards, which may raise it.
    settlement->OldLevel = user->Level;
    settlement->SetStageMode(_stageMode);
    settlement->StageId = _stageId;

    user->CostItem(RaidTicketItemId, Times);
    PayFightCost(*user);
    // This follows PayFightCost because the reduction depends on the user's season event; applied
    // earlier, the new event could change this raid's price.
    if (seasonEvent) ApplySeasonEvent(*user, std::move(*seasonEvent));
    rewards.GainRewards(*user, ChannelType::Free);
    // Raised last, so listeners find the costs paid, the rewards granted and the statics filled.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               CommandChangeInfo(std::shared_ptr<FightSettlement>(settlement)));
}
