#include "battle/model/BattleData.h"

#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Enemy.h"
#include "foundation/CloneContext.h"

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

std::shared_ptr<BattleData> BattleData::DeepCopy() const {
    auto copy = std::make_shared<BattleData>(*this);
    Foundation::CloneContext context;
    copy->CloneMembers(context);
    copy->ProcessAfterClone(*this);
    return copy;
}

void BattleData::CloneMembers(Foundation::CloneContext& context) {
    context.Deep(CommandsRecorder);
    context.Deep(IdConsumeItemDic);
    // The fight's units first: the lists below refer to them.
    context.Deep(FightData);
    if (ThisTurnTargetEnemies) {
        for (auto& enemy : *ThisTurnTargetEnemies)
            enemy = std::static_pointer_cast<Enemy>(context.Share(std::static_pointer_cast<BattleUnit>(enemy)));
    }
    if (BeAttackedBattleUnitDictionary) {
        OrderedMap<const BattleUnit*, int32_t> copies;
        for (const auto& [unit, hits] : *BeAttackedBattleUnitDictionary)
            copies.emplace(
                unit ? context.Share(std::const_pointer_cast<BattleUnit>(unit->shared_from_this())).get() : nullptr,
                hits);
        BeAttackedBattleUnitDictionary = std::move(copies);
    }
}

void BattleData::ProcessAfterClone(const BattleData& source) {
    // The turn's targets are enemies of the waves, which the fight repairs.
    FightData.ProcessAfterClone(source.FightData);
}
