/*
 * Runs a troop's level-up in three steps: the check remembers the target, the consumed troops and
 * the food price, the local change spends them, and the reply brings the finished troop. The local
 * change spends nothing unless the last check passed. Level and experience are not computed here,
 * so until the reply the target keeps its old values.
 */
#include "features/hero_growth/commands/TroopLevelUpCommand.h"

#include <algorithm>
#include <utility>

#include "features/hero_growth/HeroCommonConditionChecker.h"
#include "features/hero_growth/troop/TroopUtil.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsTroop.h"
#include "net/records/RecordJson.h"
#include "player/HeroHelper.h"
#include "player/TroopData.h"
#include "player/UserData.h"

namespace {

std::shared_ptr<TroopData> HeldTroop(::UserData& user, std::string_view id) {
    if (!user.TroopDictionary) return nullptr;
    auto it = user.TroopDictionary->find(id);
    return it == user.TroopDictionary->end() ? nullptr : it->second;
}

}  // namespace

TroopLevelUpCommand::TroopLevelUpCommand(int64_t time, std::shared_ptr<::Data> data, std::string targetId,
                                         std::vector<std::string> consumeIds)
    : AbstractUserCommand(time, std::move(data)), TargetId(std::move(targetId)), ConsumeIds(std::move(consumeIds)) {}

nlohmann::ordered_json TroopLevelUpCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["target_id"] = TargetId;
    parameters["consume_ids"] = ConsumeIds;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t TroopLevelUpCommand::GetResultCode() {
    // Cleared first and filled again only after the last test, so a refused check leaves nothing
    // from an earlier run for the local change to spend.
    _target.reset();
    _consumed.clear();
    _foodCost = 0;
    std::shared_ptr<::UserData> user = UserData();
    const Gds::Troop* settings = TroopUtil::Settings();
    if (!user || !settings) return TroopNotAvailable;
    // A negative limit is raised to 0 before the cast; cast directly, it would become a huge size
    // and let any list through.
    if (ConsumeIds.size() > static_cast<size_t>(std::max(settings->LevelupCostMaxTroop, 0))) return TooManyConsumed;
    // Has to come before the lookups below, whose troops are dereferenced directly.
    if (!HeroCommonConditionChecker::TroopAvailable(*user, TargetId)) return TroopNotAvailable;
    if (!HeroCommonConditionChecker::TroopAvailable(*user, ConsumeIds)) return TroopNotAvailable;
    // A troop listed twice would be paid for twice and removed once.
    for (auto it = ConsumeIds.begin(); it != ConsumeIds.end(); ++it)
        if (std::find(ConsumeIds.begin(), it, *it) != it) return TroopNotAvailable;
    std::shared_ptr<TroopData> target = HeldTroop(*user, TargetId);
    const GdsTroop* design = OptionalRecord(GdsManager::IdTroopDictionary, target->BaseId);
    if (!design) return TroopNotAvailable;
    if (TroopHelper::IsTroopMaxLevel(*target, *design)) return MaxLevel;
    // The price per consumed troop follows the target's star and level, not those of the consumed
    // troops: at 300 food each, 4 troops cost 1200. The product is taken in 64 bits, so it cannot
    // wrap before it is compared with the food held.
    const int64_t food =
        ConsumeIds.empty() ? 0
                           : int64_t{settings->GetFoodCost(design->Star, target->Level)} *
                                 static_cast<int64_t>(ConsumeIds.size());
    if (user->Food < food) return NotEnoughFood;
    std::vector<std::shared_ptr<TroopData>> consumed;
    for (const std::string& id : ConsumeIds) {
        if (id == TargetId) return TargetConsumed;
        if (TroopHelper::IsTroopInTeam(*user, id)) return ConsumedTroopInTeam;
        std::shared_ptr<TroopData> troop = HeldTroop(*user, id);
        const GdsTroop* other = OptionalRecord(GdsManager::IdTroopDictionary, troop->BaseId);
        if (!other || other->Element != design->Element) return OtherElement;
        consumed.push_back(std::move(troop));
    }
    _target = std::move(target);
    _consumed = std::move(consumed);
    // At most the food held, so it fits.
    _foodCost = static_cast<int32_t>(food);
    return 0;
}

void TroopLevelUpCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !_target) return;
    user->Food -= _foodCost;
    Param->LevelUpTroopId = TargetId;
    // Level and experience are noted before the step, because the success event in ResponseProcess
    // hands out this Param after the target has been replaced.
    Param->StartLevel = _target->Level;
    Param->StartExp = _target->Exp;
    // The list gets design ids, while removal goes by the troop's own id. _consumed shares
    // ownership, so the troops outlive their removal from the player.
    for (const auto& troop : _consumed) {
        Param->CostTroopIdList.push_back(troop->BaseId);
        user->RemoveTroop(troop->Id);
    }
}

void TroopLevelUpCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    const nlohmann::ordered_json* member = nullptr;
    if (reply)
        if (auto it = reply->find("troop"); it != reply->end()) member = &*it;
    if (!member || !member->is_object()) throw record_json::JsonReadError("troop", "a troop record is expected");
    // The whole record is read and its design looked up before anything changes.
    auto troop = std::make_shared<TroopData>();
    record_json::AtPath("troop", [&] { record_json::ReadChecked(*member, *troop); });
    // A record without an id is filed under TargetId, so it still replaces the target instead of
    // landing under an empty key.
    if (troop->Id.empty()) troop->Id = TargetId;
    if (!OptionalRecord(GdsManager::IdTroopDictionary, troop->BaseId))
        throw record_json::JsonReadError("troop", "no troop design \"" + troop->BaseId + "\"");
    troop->RefreshPower();
    if (std::shared_ptr<::UserData> user = UserData()) {
        if (!user->TroopDictionary) user->TroopDictionary.emplace();
        user->TroopDictionary->insert_or_assign(troop->Id, troop);
        user->TaskProgressChange();
    }
    // Raised after the dictionary holds the new troop, so listeners can already read it there.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(Param));
}
