/*
 * Turns a hero into the design that follows it, paying with other heroes the player holds.
 * GetResultCode only tests whether this is possible and stores nothing;
 * ServerClientCommonUpdateData looks everything up again, picks the heroes to be consumed, pays
 * and changes the hero. The chosen ids are kept in _consumeHeroIds, which RequestData sends, so
 * the request names them only if it is built after the local change.
 */
#include "features/hero_growth/commands/HeroBreakThroughCommand.h"

#include <algorithm>
#include <utility>

#include "features/hero_growth/HeroCommonConditionChecker.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/RulePlayer.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "player/HeroData.h"
#include "player/HeroHelper.h"
#include "player/UserData.h"

HeroBreakThroughCommand::HeroBreakThroughCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId)
    : AbstractUserCommand(time, std::move(data)), HeroId(std::move(heroId)) {}

// Predicts which heroes the break-through cost will take, without removing them. A missing hero,
// design or cost, or a cost that asks for no heroes, gives an empty list.
std::vector<std::string> HeroBreakThroughCommand::GetBreakThroughCostHeroIds(::UserData& userData,
                                                                            std::string_view heroId) {
    const HeroData* hero = userData.GetHeroDataByGuid(heroId);
    if (!hero) return {};
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId);
    if (!design || !design->BreakConsumeCost) return {};
    const UnifiedAttrHero* attr = nullptr;
    int64_t count = 0;
    for (const auto& item : design->BreakConsumeCost->Items) {
        // Only consume items with a hero attribute matter here; other cost items are passed over.
        // If several match, the last one decides both the hero design and the count.
        const auto* consume = dynamic_cast<const CostItemConsume*>(item.get());
        if (!consume) continue;
        if (const auto* heroAttr = dynamic_cast<const UnifiedAttrHero*>(consume->GetAttr().get())) {
            attr = heroAttr;
            count = consume->RequireValue;
        }
    }
    if (!attr || count <= 0) return {};
    // The hero being broken through is handed in as well, next to the design id the cost asks for.
    auto candidates = userData.GetConsumableHeroDataListByBaseId(attr->Id, heroId);
    if (!candidates) return {};
    // The order in which the hero cost item removes them, so the ids sent are the heroes taken.
    std::stable_sort(candidates->begin(), candidates->end(),
                     [](const RuleHero& a, const RuleHero& b) { return RulePlayer::BreakCostHeroSort(a, b) < 0; });
    std::vector<std::string> ids;
    for (const RuleHero& candidate : *candidates) {
        // Stops at the required count: with a count of 2 and three candidates, the first two in
        // sort order are sent. With fewer candidates than required the list is simply shorter.
        if (static_cast<int64_t>(ids.size()) == count) break;
        ids.push_back(candidate.Id);
    }
    return ids;
}

nlohmann::ordered_json HeroBreakThroughCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["hero_id"] = HeroId;
    parameters["consume_hero_ids"] = _consumeHeroIds;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t HeroBreakThroughCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !HeroCommonConditionChecker::HeroAvailable(*user, HeroId)) return HeroNotAvailable;
    // Follows HeroAvailable, which also covers the lookup further down that dereferences the hero
    // directly.
    if (!HeroHelper::HeroCanBreakThrough(*user, HeroId)) return CannotBreakThrough;
    // A hero must never become a design the tables do not hold.
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, user->GetHeroDataByGuid(HeroId)->BaseId);
    if (!design || !OptionalRecord(GdsManager::IdHeroDictionary, design->BreakAfter)) return CannotBreakThrough;
    return 0;
}

void HeroBreakThroughCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Reset first so that the early returns below report no change.
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    std::shared_ptr<HeroData> hero = user->GetSharedHeroDataByGuid(HeroId);
    if (!hero) return;
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId);
    if (!design) return;
    // Has to happen before the cost is consumed and before BaseId changes, because the choice
    // depends on the heroes still held and on the old design's cost.
    _consumeHeroIds = GetBreakThroughCostHeroIds(*user, HeroId);

    const int32_t ascension = AscensionAfterBreakThrough(hero->AscensionLevel);
    auto param = std::make_shared<HeroLevelUpOrAscendParam>();
    param->HeroId = HeroId;
    // Level, experience and skill level are the same before and after; a break-through changes
    // only the ascension, the design and what follows from them.
    param->StartLevel = param->EndLevel = hero->Level;
    param->StartExp = param->EndExp = hero->Exp;
    param->StartAscensionLevel = hero->AscensionLevel;
    // The ascension the hero really has afterwards: a hero at ascension 1 stays there.
    param->EndAscensionLevel = ascension;
    param->StartSkillLevel = param->EndSkillLevel = hero->SkillLevel;
    // The start stats are the hero's stored values, so they must be copied before the power
    // refresh below renews them.
    param->StartAttack = hero->Attack;
    param->StartDefence = hero->Defence;
    param->StartHealth = hero->Health;

    if (design->BreakConsumeCost) {
        // Passes the hero to the cost items under the name "Hero", while it still has its old
        // design and ascension.
        const RuleContext context{{"Hero", hero}};
        design->BreakConsumeCost->Consume(user.get(), &context, 0);
    }
    hero->AscensionLevel = ascension;
    // The local `design` pointer still refers to the old design after this line; from here on
    // hero->BaseId names the new one.
    hero->BaseId = design->BreakAfter;
    hero->RefreshGrowStar(hero->BaseId);
    user->RefreshHeroPowerWithEquipment(hero->Id);
    // Read only after the refresh, which brings the hero's stats in line with the new design and
    // ascension.
    param->EndAttack = hero->Attack;
    param->EndDefence = hero->Defence;
    param->EndHealth = hero->Health;
    changeInfo = CommandChangeInfo(param);
}
