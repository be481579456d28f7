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

namespace {

// A copy of source in kept when nothing else holds kept, else in a new object; none for none.
template <typename T>
std::shared_ptr<T> CopyInPlace(const std::shared_ptr<T>& source, std::shared_ptr<T> kept) {
    if (!source) return nullptr;
    if (!kept || kept.use_count() != 1) return std::make_shared<T>(*source);
    *kept = *source;
    return kept;
}

}  // namespace

void BattleData::CopyTo(BattleData& copy) const {
    if (&copy == this) return;
    // Taken aside before the member-wise assignment, which would share this battle's log and item map.
    std::shared_ptr<::CommandsRecorder> recorder = std::move(copy.CommandsRecorder);
    std::shared_ptr<OrderedMap<std::string, int32_t>> items = std::move(copy.IdConsumeItemDic);
    copy = *this;
    // Neither is shared with any other member of the battle, so each is copied on its own.
    copy.CommandsRecorder = CopyInPlace(CommandsRecorder, std::move(recorder));
    copy.IdConsumeItemDic = CopyInPlace(IdConsumeItemDic, std::move(items));
    Foundation::CloneContext context;
    copy.CloneBattleMembers(context);
    copy.ProcessAfterClone(*this);
}

void BattleData::CloneMembers(Foundation::CloneContext& context) {
    context.Deep(CommandsRecorder);
    context.Deep(IdConsumeItemDic);
    CloneBattleMembers(context);
}

void BattleData::CloneBattleMembers(Foundation::CloneContext& context) {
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
