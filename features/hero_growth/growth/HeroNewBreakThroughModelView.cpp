/*
 * Works out how far one hero has climbed the star-growth ladder and what its next step costs and
 * brings. SetData stores the hero id and raises the change event; UpdateInternalData then rebuilds
 * the public fields from player data, the hero's design record and the grow-star rules. Position
 * on the ladder is found first, because the next step, the step counts, the bonuses and the costs
 * all derive from it. The fields are a snapshot and stay as they are until the next recompute.
 */
#include "features/hero_growth/growth/HeroNewBreakThroughModelView.h"

#include <algorithm>
#include <iterator>

#include "features/hero_growth/commands/GrowStarRules.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsGrowStar.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "player/HeroData.h"
#include "player/HeroHelper.h"
#include "player/UserData.h"
#include "ui/cards/HeroMVOBase.h"

namespace {

// Design stars that grow along the ladder.
bool Grows(int32_t star) { return star >= 3 && star <= 5; }

int32_t IndexOf(const std::array<int32_t, 10>& ladder, int32_t value) {
    auto at = std::ranges::find(ladder, value);
    return at == ladder.end() ? -1 : static_cast<int32_t>(std::distance(ladder.begin(), at));
}

// Bonus figures for one grow-star value, forced to exactly three entries. A missing table or value
// gives three zeros, so attack, defence and health can be read by position.
std::vector<int32_t> BonusAt(const GdsGrowStar::StepBonuses* bonuses, int32_t value) {
    const std::vector<int32_t>* list = bonuses ? bonuses->get(static_cast<StarEnum>(value)) : nullptr;
    std::vector<int32_t> result = list ? *list : std::vector<int32_t>{};
    result.resize(3, 0);
    return result;
}

}  // namespace

// An unset value on a 4-star hero reads as 40, while on a 2-star hero it stays 0, since that star
// does not grow.
int32_t HeroNewBreakThroughModelView::ReadGrowStar(int32_t raw, int32_t star) {
    return raw == 0 && Grows(star) ? star * 10 : raw;
}

void HeroNewBreakThroughModelView::SetData(const std::string& heroId) {
    _heroId = heroId;
    InvokeDataChangeEvent();
}

void HeroNewBreakThroughModelView::UpdateInternalData() {
    if (_heroId.empty()) return;
    AddAttr.clear();
    CurrentAttr.clear();
    // These two counters are incremented in the mark loop below, so without the reset each
    // recompute would add to the last one.
    StarHaveChangeTimes = 0;
    StarCanChangeTimes = 0;
    GetMaxGrowStar = false;
    if (!HeroMVO) HeroMVO = std::make_shared<HeroMVOBase>();
    HeroMVO->UpdateFrom(_heroId, true);
    CurrentAttr = {HeroMVO->BaseAttack(), HeroMVO->BaseDefence(), HeroMVO->BaseHealth()};

    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const HeroData* hero = user ? user->GetHeroDataByGuid(_heroId) : nullptr;
    const GdsHero* design = hero ? OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId) : nullptr;
    if (!hero || !design) {
        CanBreakThrough = false;
        ModelViewBase::UpdateInternalData();
        return;
    }
    const int32_t star = design->Star;
    // Only stars 3 to 5 grow; the rule refuses any other star as a caller error.
    CanBreakThrough = Grows(star) && HeroHelper::HeroCanNewBreakThrough(*user, _heroId);
    HeroRealStar = star;
    HeroName = design->DisplayName;
    Switch = hero->Switch;

    const GdsGrowStar* rules = OptionalRecord(GdsManager::IdGrowStarDictionary, GdsGrowStar::RecordId);
    // A default record supplies the ladder when the rules record is missing. It has to outlive the
    // ladder reference bound to it on the next line.
    const GdsGrowStar ladderOnly;
    const auto& ladder = (rules ? *rules : ladderOnly).GrowStarProcess;
    const int32_t base = star * 10;
    const int32_t raw = hero->GrowStar;
    const int32_t value = ReadGrowStar(raw, star);
    const StarEnum* ceilingEntry =
        rules ? rules->AscentCeilingDictionary.get(static_cast<RealStarEnum>(star)) : nullptr;
    // With no ceiling entry the current value becomes its own ceiling, so the hero counts as fully
    // grown.
    const int32_t ceiling = ceilingEntry ? static_cast<int32_t>(*ceilingEntry) : value;

    _currentIndex = IndexOf(ladder, value);
    if (value == ceiling || _currentIndex < 0 || _currentIndex + 1 >= static_cast<int32_t>(ladder.size())) {
        // A value off the ladder or at its end has no next step either.
        GetMaxGrowStar = true;
        _nextStar = value;
    } else {
        _nextStar = ladder[static_cast<size_t>(_currentIndex) + 1];
    }

    HeroGrowStarTimes = 0;
    HeroGrowStarMaxTimes = 0;
    _passedToWholeStar = 0;
    LastAddAttr = {0, 0, 0};
    if (Grows(star)) {
        const int32_t wholeStar = raw / 10 * 10;
        // Counts the steps up to the last whole star. On a ladder of, say, 30, 31, 32, 40, 41, 42,
        // 50, a 3-star hero at 41 has passed 31, 32 and 40, which is 3 steps.
        _passedToWholeStar = static_cast<int32_t>(
            std::ranges::count_if(ladder, [&](int32_t entry) { return entry > base && entry <= wholeStar; }));
        const int32_t baseIndex = IndexOf(ladder, base);
        HeroGrowStarTimes = _currentIndex - baseIndex;
        HeroGrowStarMaxTimes = std::max(IndexOf(ladder, ceiling), 0) - baseIndex;
        const GdsGrowStar::BonusTable* table = rules ? rules->BonusTableOfStar(star) : nullptr;
        const GdsGrowStar::StepBonuses* bonuses = table ? table->get(design->AscentAttrPrefer) : nullptr;
        // Both lists are totals for a ladder value, so the gain of one step is their difference.
        // With no next step both read the same value and the gain is 0.
        AddAttr = BonusAt(bonuses, _nextStar);
        LastAddAttr = BonusAt(bonuses, value);
    } else {
        AddAttr = {0, 0, 0};
    }
    // Below the ceiling the count restarts at each whole star: 41 in the example above is 4 steps
    // from the base, less 3, so 1. At the ceiling the full count is kept, which lights all earlier
    // marks on the page.
    if (HeroGrowStarTimes < HeroGrowStarMaxTimes) HeroGrowStarTimes -= _passedToWholeStar;
    HeroGrowStarMaxTimes -= _passedToWholeStar;
    NextStar = _nextStar;

    BreakThroughCostItems.clear();
    if (rules)
        if (const GdsGrowStar::StepCosts* costs = rules->AscentRulesDictionary.get(design->Element))
            if (const std::shared_ptr<Cost>* cost = costs->get(static_cast<StarEnum>(NextStar)); cost && *cost)
                BreakThroughCostItems = (*cost)->Items;

    IsStarChange = false;
    IsGrowStarLevel = user && GrowStarRules::Unlocked(*user);
    if (rules)
        for (const int32_t mark : rules->GrowStarMark) {
            if (mark == NextStar) IsStarChange = true;
            // Marks are counted above the design star's base, so that base itself is not a gained
            // star. An unset raw value of 0 has reached none.
            if (mark > base && mark <= ceiling) ++StarCanChangeTimes;
            if (mark > base && mark <= raw) ++StarHaveChangeTimes;
        }
    GrowStarIsStarChange = ceiling % 10 == 0;
    IsSpHero = design->IsSpHero;
    ModelViewBase::UpdateInternalData();
}
