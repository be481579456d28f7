/*
 * Carries the start of a tower fight from check to reply. GetResultCode tests the player's state
 * without changing it, RequestData builds the message, and the local update copies the team into
 * the shared battle state. The cost waits for ResponseProcess, so a start that gets no usable
 * reply costs nothing.
 */
#include "features/eventtower/EventTowerFightBeginCommand.h"

#include "features/events/ReplyMember.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/ScheduleTime.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"

EventTowerFightBeginCommand::EventTowerFightBeginCommand(int64_t time, std::shared_ptr<::Data> data,
                                                         std::string eventTowerId, int32_t stageIndex)
    : AbstractUserCommand(time, std::move(data)), EventTowerId(std::move(eventTowerId)), StageIndex(stageIndex) {}

nlohmann::ordered_json EventTowerFightBeginCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["base_id"] = EventTowerId;
    parameters["level"] = StageIndex;
    // The request is a pair of name and parameters: ["event_tower_fight_begin", {common keys,
    // "base_id", "level"}].
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

// Returns the code of the first test that fails, or 0 when the fight may start. A missing player
// gives the same code as an unknown tower.
int32_t EventTowerFightBeginCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    const GdsEventTower* tower = OptionalRecord(GdsManager::IdEventTowerDictionary, EventTowerId);
    if (!user || !tower) return EventTowerIdNotFound;
    EventTowerData* record = user->EventTowerDataDict ? user->EventTowerDataDict->get(EventTowerId) : nullptr;
    if (!record) return EventTowerIdNotFound;
    // A record whose windows no longer hold the time counts as a tower that is gone.
    const std::shared_ptr<const ScheduleTime> window = record->GetScheduleTime(user->UpdateTime);
    if (!window) return EventTowerIdNotFound;
    // The window was chosen by the player's UpdateTime, but its fight span is compared with the
    // command's own Time. For a span of 100 to 200, 99 gives 3502, 100 and 200 pass, and 201 gives
    // 3503.
    if (Time < window->FightStartTime) return EventTowerFightNotBegin;
    if (Time > window->FightEndTime) return EventTowerFightEnded;
    // Requirements come before the cost, so their code wins when both fail. A tower without either
    // passes that test.
    if (tower->PlayerRequirements)
        if (const int32_t code = tower->PlayerRequirements->Check(user.get(), nullptr)) return code;
    return tower->LoseCost ? tower->LoseCost->Check(user.get(), nullptr) : 0;
}

void EventTowerFightBeginCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    const TeamData* team = user->EventTowerTeams().get(EventTowerId);
    // A copy, so later edits to the player's stored team do not reach the one in battle. Without a
    // stored team this is null, yet the battle still counts as begun.
    CommonData::InBattleTeam = team ? std::make_shared<TeamData>(*team) : nullptr;
    CommonData::InBattle = true;
}

void EventTowerFightBeginCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Read ahead of the payment, so an unreadable reply stops here with the cost untouched.
    const auto seed = ReadReplyMember<int32_t>(reply, "seed");
    // If the player or the tower's design is gone, or it has no cost, payment is skipped and the
    // event below is still raised.
    if (const std::shared_ptr<::UserData> user = UserData())
        if (const GdsEventTower* tower = OptionalRecord(GdsManager::IdEventTowerDictionary, EventTowerId);
            tower && tower->LoseCost)
            tower->LoseCost->Consume(user.get(), nullptr, 0);
    auto response = std::make_shared<CommonFightBeginResponseData>();
    response->Seed = seed;
    response->SomeId = EventTowerId;
    // Raised last, so listeners see the player after the cost has been paid.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, response);
}
