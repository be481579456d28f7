/*
 * Checks, pays for and opens a titan fight in three steps that depend on their order.
 * GetResultCode finds the cost of the mode and keeps it in the command, BeginLocalChange clears
 * what an earlier fight left in the statics, and ApplyReply judges the reply, consumes the kept
 * cost and publishes the titan and the team. A refused reply leaves the user unpaid and the two
 * result statics empty.
 */
#include "battle/flow/TitanFightBeginCommand.h"

#include <algorithm>
#include <cmath>

#include "base/Conversions.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/records/StageEnemyInfo.h"
#include "net/records/TeamData.h"
#include "player/UserData.h"

std::shared_ptr<TitanFightBeginResponseData> TitanFightBeginCommand::ResponseData;
std::shared_ptr<StageEnemyInfo> TitanFightBeginCommand::StageEnemies;
TitanFightBeginCommand::AllianceTitanInfoCheckEvent TitanFightBeginCommand::AllianceTitanInfoCheckMethod;

namespace {
// Below this the titan counts as beaten.
constexpr double MinimumTitanHp = 0.01;
}  // namespace

TitanFightBeginCommand::TitanFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, std::string stageId,
                                               std::string modesDataId, std::string teamId)
    : FightBeginCommand(time, std::move(data), WireName),
      _stageId(std::move(stageId)),
      _modesDataId(std::move(modesDataId)),
      _teamId(std::move(teamId)) {}

// The stored check goes too, so GetResultCode refuses with 1100 until a new one is set.
void TitanFightBeginCommand::ResetStaticFields() {
    ResponseData.reset();
    StageEnemies.reset();
    AllianceTitanInfoCheckMethod = nullptr;
}

std::optional<std::vector<std::shared_ptr<CostItem>>> TitanFightBeginCommand::ModeFightCost(
    const GdsStage& stage, std::string_view modesDataId) {
    auto mode = std::find(stage.ModesData.begin(), stage.ModesData.end(), modesDataId);
    const auto index = static_cast<size_t>(mode - stage.ModesData.begin());
    // Both tests are needed: an unknown mode yields the size of ModesData as its index, which a
    // longer FightCost would still cover. With two modes and one cost list, the second mode has
    // index 1 and yields none.
    if (mode == stage.ModesData.end() || index >= stage.FightCost.size()) return std::nullopt;
    std::vector<std::shared_ptr<CostItem>> cost;
    for (const auto& item : stage.FightCost[index])
        if (item) cost.push_back(item);
    return cost;
}

int32_t TitanFightBeginCommand::GetResultCode() {
    if (!AllianceTitanInfoCheckMethod || !AllianceTitanInfoCheckMethod()) return TitanUnavailableCode;
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, _stageId);
    if (!stage) return TitanUnavailableCode;
    auto cost = ModeFightCost(*stage, _modesDataId);
    if (!cost) return TitanUnavailableCode;
    // ApplyReply consumes exactly these items, so the cost paid is the cost checked.
    _fightCost = std::move(*cost);
    const std::shared_ptr<::UserData> user = UserData();
    // An empty cost skips the loop and passes; a missing user fails at the first item.
    for (const auto& item : _fightCost)
        if (!user || !item->Check(user.get(), nullptr)) return CostNotMetCode;
    return 0;
}

void TitanFightBeginCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    parameters["stage_id"] = _stageId;
    parameters["modes_data_id"] = _modesDataId;
    parameters["team_id"] = _teamId;
}

void TitanFightBeginCommand::BeginLocalChange(::UserData&) {
    ResponseData.reset();
    StageEnemies.reset();
    CommonData::InBattle = true;
}

int32_t TitanFightBeginCommand::ApplyReply(::UserData& user, const nlohmann::ordered_json& reply,
                                           CommandChangeInfo& result) {
    auto record = std::make_shared<TitanFightBeginResponseData>();
    record_json::ReadChecked(reply, *record);
    // The limit itself still passes: 0.005 is refused, 0.01 goes on. HP is rounded up afterwards,
    // so 0.01 becomes 1 and 500.2 becomes 501, and a standing titan does not enter the battle with
    // 0.
    if (record->Hp < MinimumTitanHp || record->State != 0) return TitanGoneCode;
    // A stage whose layout has no boss wave is refused here, before anything is paid.
    auto enemies = std::make_shared<StageEnemyInfo>(_stageId, base::SaturateToInt32(std::ceil(record->Hp)));
    ResponseData = record;
    for (const auto& item : _fightCost) item->Consume(&user, nullptr, 0);
    if (!user.TeamTypeDictionary) user.TeamTypeDictionary.emplace();
    user.TeamTypeDictionary->insert_or_assign(GdsEnumTeamType::TitanTeam, _teamId);
    // Null when the user holds no teams at all.
    CommonData::InBattleTeam = user.Teams ? TeamCopy(*user.Teams, _teamId) : nullptr;
    StageEnemies = std::move(enemies);
    result.Set(record);
    return 0;
}
