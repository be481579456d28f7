/*
 * Moves a hero one step along the grow-star progression. The constructor looks up the step's cost,
 * GetResultCode accepts nothing but the direct successor of the current value, and
 * ServerClientCommonUpdateData pays and stores the new value. All three share _stepCost. The
 * update repeats neither the star nor the cost checks, so it relies on a check that returned 0
 * just before.
 */
#include "features/hero_growth/commands/HeroGrowStarCommand.h"

#include <utility>

#include "features/hero_growth/commands/GrowStarRules.h"
#include "gamedata/rules/RulePlayer.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsGrowStar.h"
#include "gamedata/units/GdsHero.h"
#include "player/HeroData.h"
#include "player/UserData.h"

namespace {

// Ordinary heroes of this star and above grow stars.
constexpr int32_t GrowStarMinStar = 3;

// An unset grow star reads as ten times the design star.
int32_t EffectiveGrowStar(const HeroData& hero, const GdsHero& design) {
    // A design of 3 stars with nothing stored reads as 3 * 10 = 30; a stored 40 is returned as it
    // is.
    return hero.GrowStar != 0 ? hero.GrowStar : design.Star * 10;
}

}  // namespace

HeroGrowStarCommand::HeroGrowStarCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId,
                                         int32_t nextStar)
    : AbstractUserCommand(time, std::move(data)), HeroId(std::move(heroId)), NextStar(nextStar) {
    std::shared_ptr<::UserData> user = UserData();
    const HeroData* hero = user ? user->GetHeroDataByGuid(HeroId) : nullptr;
    const GdsHero* design = hero ? OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId) : nullptr;
    const GdsGrowStar* rules = OptionalRecord(GdsManager::IdGrowStarDictionary, GdsGrowStar::RecordId);
    // The cost is found by the design's element and then by the star asked for. A miss at either
    // stage leaves _stepCost null, which GetResultCode answers with CostNotMet.
    if (!design || !rules) return;
    auto element = rules->AscentRulesDictionary.find(design->Element);
    if (element == rules->AscentRulesDictionary.end()) return;
    auto step = element->second.find(static_cast<StarEnum>(NextStar));
    if (step != element->second.end()) _stepCost = step->second;
}

nlohmann::ordered_json HeroGrowStarCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["hero_id"] = HeroId;
    parameters["next_star"] = NextStar;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t HeroGrowStarCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return HeroNotAvailable;
    if (!GrowStarRules::Unlocked(*user)) return GrowStarLocked;
    std::shared_ptr<HeroData> hero = user->GetSharedHeroDataByGuid(HeroId);
    if (!hero) return HeroNotAvailable;
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId);
    if (!design || design->Star < GrowStarMinStar || design->HeroType != "0") return NotGrowable;
    const int32_t growStar = EffectiveGrowStar(*hero, *design);
    const GdsGrowStar* rules = OptionalRecord(GdsManager::IdGrowStarDictionary, GdsGrowStar::RecordId);
    if (rules) {
        // The ceiling is keyed by the design's star, not by the value the hero has grown to. A
        // design without an entry skips this test and is limited by the successor test alone.
        auto ceiling = rules->AscentCeilingDictionary.find(static_cast<RealStarEnum>(design->Star));
        if (ceiling != rules->AscentCeilingDictionary.end() && growStar == static_cast<int32_t>(ceiling->second))
            return AtCeiling;
    }
    // Only the successor may be asked for, so the cost checked is the cost paid.
    if (NextStar != GrowStarRules::Successor(growStar) || !_stepCost) return CostNotMet;
    const RuleContext context{{"HeroAttr", hero}};
    // Whatever nonzero code the cost reports, the caller sees CostNotMet.
    return _stepCost->Check(user.get(), &context) != 0 ? CostNotMet : 0;
}

void HeroGrowStarCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    HeroData* hero = user->GetHeroDataByGuid(HeroId);
    if (!hero) return;
    if (_stepCost)
        for (const auto& item : _stepCost->Items)
            if (item) item->Consume(user.get(), nullptr, 0);
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId);
    // Worked out from the hero's present value and not from NextStar; after a passed check the two
    // are equal. It must be read before GrowStar is overwritten.
    const int32_t successor = GrowStarRules::Successor(design ? EffectiveGrowStar(*hero, *design) : hero->GrowStar);
    // A successor of 0 means there is no further step, and the hero keeps its value.
    if (successor != 0) hero->GrowStar = successor;
    hero->RefreshGrowStar(hero->BaseId);
    // Reaching 50 sets the lock and lower values leave it untouched, so a hero the player locked
    // earlier stays locked. A locked hero is also refused by HeroDecomposeCommand.
    if (hero->GrowStar >= LockingGrowStar) hero->IsLock = true;
    // Comes after the new star is stored, so the power is refreshed from the grown hero.
    user->RefreshHeroPowerWithEquipment(hero->Id);
}
