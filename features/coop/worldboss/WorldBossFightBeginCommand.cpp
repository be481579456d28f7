/*
 * Carries a fight start from request to battle through static fields. The constructor stores the
 * team and stage ids, RequestData sends them, and ResponseProcess reads them again to build the
 * enemy, pay the cost and copy the team. Since the ids are shared by all instances, a reply is
 * handled with those of the command constructed last.
 */
#include "features/coop/worldboss/WorldBossFightBeginCommand.h"

#include <limits>

#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/records/StageEnemyInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "player/UserData.h"

namespace {

// A reply object with members beyond the envelope's.
bool HasContent(const nlohmann::ordered_json* reply) {
    if (!reply || !reply->is_object()) return false;
    // One other key is enough, whatever its value: {"status":"0"} has no content,
    // {"status":"0","seed":5} has.
    for (auto it = reply->begin(); it != reply->end(); ++it)
        if (it.key() != "status" && it.key() != "sequence_id") return true;
    return false;
}

}  // namespace

WorldBossFightBeginCommand::WorldBossFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId,
                                                       std::string bossStageId)
    : AbstractUserCommand(time, std::move(data)) {
    TeamId = std::move(teamId);
    BossStageId = std::move(bossStageId);
    // Whoever waits for ResponseData must not pick up the result of an earlier fight.
    ResponseData = nullptr;
}

nlohmann::ordered_json WorldBossFightBeginCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["team_id"] = TeamId;
    parameters["boss_stage_id"] = BossStageId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void WorldBossFightBeginCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    if (!HasContent(reply)) {
        ResponseData = nullptr;
        EnemyInfo = nullptr;
        ExecuteFailEvent.Invoke(*this, CommandExecuteEnum::Response, WorldBossNotAvailable);
        return;
    }
    // The enemy first: a stage that cannot be fought fails the reply before anything is paid.
    auto enemy = std::make_shared<::StageEnemyInfo>(BossStageId, std::numeric_limits<int32_t>::max());
    const std::shared_ptr<::UserData> user = UserData();
    if (const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, BossStageId);
        stage && user && !stage->FightCost.empty())
        for (const auto& item : stage->FightCost.front())
            if (item) item->Consume(user.get(), nullptr, 0);
    EnemyInfo = std::move(enemy);
    const TeamData* team = user && user->Teams ? user->Teams->get(TeamId) : nullptr;
    // The battle gets its own copy of the team; an unknown team id clears the one left from
    // before.
    CommonData::InBattleTeam = team ? std::make_shared<TeamData>(*team) : nullptr;
    auto data = std::make_shared<WorldBossResponseData>();
    // A missing or mistyped member keeps its default: "seed":"7" is a string, so Seed stays 0.
    if (auto seed = reply->find("seed"); seed != reply->end() && seed->is_number_integer())
        data->Seed = seed->get<int32_t>();
    if (auto canFight = reply->find("can_fight"); canFight != reply->end() && canFight->is_boolean())
        data->CanFight = canFight->get<bool>();
    // Stored before the event, so listeners can already read the static.
    ResponseData = std::move(data);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, ResponseData);
}

std::string WorldBossFightBeginCommand::GetLocalResponseData() const {
    engine::Engine* engine = engine::Engine::Current();
    // The mask drops the sign bit: 0xFFFFFFFF becomes 2147483647.
    const int32_t seed = engine ? static_cast<int32_t>(engine->GetRandom().NextUInt() & 0x7fffffffu) : 0;
    // The seed makes this count as content in HasContent; can_fight is not sent, so CanFight stays
    // false.
    return nlohmann::ordered_json::array({std::string(WireName), {{"status", "0"}, {"seed", seed}}}).dump();
}

void WorldBossFightBeginCommand::ResetStaticFields() {
    TeamId.clear();
    BossStageId.clear();
    ResponseData = nullptr;
    EnemyInfo = nullptr;
}
