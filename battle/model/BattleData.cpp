#include "battle/model/BattleData.h"

#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"

BattleData::BattleData() : IdConsumeItemDic(std::make_shared<OrderedMap<std::string, int32_t>>()) {}

BattleData::BattleData(int32_t seed, std::shared_ptr<const ::StageEnemyInfo> stageEnemyInfo) : BattleData() {
    Random.emplace(seed);
    FightData.StageEnemyInfo = std::move(stageEnemyInfo);
}

CommandsRecorder& BattleData::EnsureCommandsRecorder() {
    if (!CommandsRecorder)
        CommandsRecorder = std::make_shared<::CommandsRecorder>(BattleState::GetCommandFromStringFunc);
    return *CommandsRecorder;
}
