/*
 * Answers questions about the season, its stages and their costs from the server's season record,
 * the design records and the player's data. The cost checks all go through FightCost, so the
 * energy figure and the full payment test judge the same cost. SeasonRules turns the indexes of
 * the season record into values, which HeroMultiplier and BoostedAttributeName then read. Nothing
 * is kept between calls, so an answer holds only until the records change.
 */
#include "features/challengebattle/ChallengeBattleRules.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "battle/flow/ChallengeBattleFightCommands.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/records/towers/GdsChallengeBattleSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

// With three entries, index 2 gives the last one, while 3 and -1 give null. The pointer leads into
// the list itself, so use it before the list changes.
template <class T>
const T* At(const std::vector<T>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

std::string ChallengeBattleSeasonRules::BoostedAttributeName() const {
    return BoostedAttribute && BoostedAttribute->AttrName ? *BoostedAttribute->AttrName : std::string();
}

// The two boosts multiply: with ElementValue 2 and RealmValue 3, a hero that matches both gets 6,
// one that matches only the realm gets 3, and one that matches neither gets 1.
int32_t ChallengeBattleSeasonRules::HeroMultiplier(ElementEnum element, RealmEnum realm) const {
    const int32_t elementBoost = Element && *Element == element ? ElementValue : 1;
    const int32_t realmBoost = Realm && *Realm == realm ? RealmValue : 1;
    return elementBoost * realmBoost;
}

ChallengeBattleSeasonPhase ChallengeBattleRules::SeasonPhase(const ChallengeBattle* battle, int64_t time) {
    if (!battle) return {};
    // Both windows leave out their end, so the phases meet without gap or overlap. With times 100,
    // 200 and 250, time 199 gives {1, 1}, time 200 gives {2, 50} and time 250 gives phase 0.
    if (battle->FightBeginTime <= time && time < battle->FightEndTime) return {1, battle->FightEndTime - time};
    if (battle->FightEndTime <= time && time < battle->ViewEndTime) return {2, battle->ViewEndTime - time};
    return {};
}

bool ChallengeBattleRules::IsFinalStage(const ChallengeBattle& battle, const ChallengeBattleStage& stage) {
    const size_t stages = battle.Stages ? battle.Stages->size() : 0;
    // The test for a positive level keeps level 0 from matching a missing or empty ladder, whose
    // count is 0.
    return stage.StageLevel > 0 && static_cast<size_t>(stage.StageLevel) == stages;
}

StageTypeEnum ChallengeBattleRules::StageType(int32_t stageLevel) {
    const GdsChallengeBattleSetting* setting = GdsManager::GdsChallengeBattleSetting();
    if (!setting) return StageTypeEnum::Normal;
    // Levels count from 1 and the settings' positions from 0, so level 5 is looked up as 4.
    const int32_t position = stageLevel - 1;
    if (Contains(setting->BossStageIndex, position)) return StageTypeEnum::Boss;
    if (Contains(setting->EliteStageIndex, position)) return StageTypeEnum::Elite;
    return StageTypeEnum::Normal;
}

std::shared_ptr<Cost> ChallengeBattleRules::FightCost(int32_t stageLevel) {
    return ChallengeBattleFightBeginCommand::FightCostOfLevel(stageLevel);
}

int32_t ChallengeBattleRules::EnergyCost(int32_t stageLevel) {
    const std::shared_ptr<Cost> cost = FightCost(stageLevel);
    if (!cost) return 0;
    const int64_t value =
        CostItem::GetRequireValueByPlayerResourceEnum(cost->Items, PlayerResourceEnum::ChallengeBattleEnergy);
    // Clamp before narrowing: a 64-bit value of 2147483648 cast directly would turn negative, and
    // EnergyIsEnough would then pass for a player with no energy.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

bool ChallengeBattleRules::EnergyIsEnough(const UserData& user, int32_t stageLevel) {
    // A level without a cost asks 0 and passes here, while CanPayFightCost refuses it, so the two
    // are not interchangeable.
    return user.ChallengeBattleEnergy >= EnergyCost(stageLevel);
}

bool ChallengeBattleRules::CanPayFightCost(UserData& user, int32_t stageLevel) {
    const std::shared_ptr<Cost> cost = FightCost(stageLevel);
    return cost && cost->Check(&user, nullptr) == 0;
}

ChallengeBattleSeasonRules ChallengeBattleRules::SeasonRules(const ChallengeBattle* battle) {
    if (!battle) return {};
    const GdsChallengeBattle* record =
        OptionalRecord(GdsManager::IdChallengeBattleDictionary, battle->ChallengeBattleId);
    return record ? SeasonRules(*battle, *record) : ChallengeBattleSeasonRules();
}

ChallengeBattleSeasonRules ChallengeBattleRules::SeasonRules(const ChallengeBattle& battle,
                                                             const GdsChallengeBattle& record) {
    // Each part is filled on its own: an element index outside its list leaves Element empty and
    // ElementValue at 1, yet the realm and the rule are still read.
    ChallengeBattleSeasonRules rules;
    if (const ElementEnum* element = At(record.SpecialElement, battle.ElementIndex)) {
        rules.Element = *element;
        rules.ElementValue = battle.ElementValue;
    }
    if (const RealmEnum* realm = At(record.SpecialRealm, battle.RealmIndex)) {
        rules.Realm = *realm;
        rules.RealmValue = battle.RealmValue;
    }
    // The entry may itself be a null pointer, hence the second test.
    if (const std::shared_ptr<ChallengeRule>* rule = At(record.SpecialRules, battle.RuleIndex); rule && *rule) {
        // Stored before the parse, so the text stays available when Create throws and
        // BoostedAttribute remains null.
        rules.SpecialRule = (*rule)->SpecialRule;
        try {
            rules.BoostedAttribute = UnifiedAttr::Create((*rule)->SpecialRule);
        } catch (const std::exception& e) {
            // A rule text that does not name an attribute boosts nothing.
            engine::Log::Error(std::string("The challenge battle's special rule: ") + e.what());
        }
    }
    return rules;
}
