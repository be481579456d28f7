/*
 * Merges the decomposition yields of the picked heroes into one Yield and holds the list's sort
 * and filter choices. The two setters save the choice first and then raise the data change event,
 * so listeners already read the new value. The filter lives in HeroCompareUtils rather than in the
 * object, so every instance of this model shares it. GetItem raises no event: its caller reads
 * Yield afterwards.
 */
#include "features/hero_growth/decompose/HeroBreakDownListModelView.h"

#include "features/heroes/roster/HeroCompareUtils.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsGrowStar.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/HeroData.h"
#include "player/UserData.h"

HeroFilterColorType HeroBreakDownListModelView::FilterColorType() const {
    return HeroCompareUtils::HeroBreakDownViewColor;
}

// Looks up each yield by the hero's element and then by its grow star. A hero at 29 is passed over
// silently, while one at 30 without an entry is logged. With no ids, Yield still becomes a new
// object, so the previous preview is not kept.
void HeroBreakDownListModelView::GetItem(const std::vector<std::string>& heroIds) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const GdsGrowStar* rules = OptionalRecord(GdsManager::IdGrowStarDictionary, GdsGrowStar::RecordId);
    Yield::ItemList items;
    for (const std::string& id : heroIds) {
        const HeroData* hero = user ? user->GetHeroDataByGuid(id) : nullptr;
        if (!hero || hero->GrowStar < YieldGrowStar) continue;
        const GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, hero->BaseId);
        // Stays null when the element or step is missing. It may also point to an entry that is
        // itself null, so both are tested below.
        const std::shared_ptr<YieldResult>* yield = nullptr;
        if (rules)
            if (auto element = rules->DecompositionRulesDictionary.find(design.Element);
                element != rules->DecompositionRulesDictionary.end())
                if (auto step = element->second.find(static_cast<StarEnum>(hero->GrowStar));
                    step != element->second.end())
                    yield = &step->second;
        if (!yield || !*yield) {
            engine::Log::Error("The grow-star rules have no decomposition yield for element " +
                               std::to_string(static_cast<int32_t>(design.Element)) + " at grow star " +
                               std::to_string(hero->GrowStar) + ".");
            continue;
        }
        // Copies are collected, so the merge works on them and not on the items held by the design
        // data.
        for (const auto& item : (*yield)->Items)
            if (item) items.push_back(item->Copy());
    }
    // The leading :: is needed because the member named Yield hides the class. In
    // Yield::GetYieldMerge the name before :: is looked up among types, so the member doesn't get
    // in the way.
    Yield = std::make_shared<::Yield>();
    Yield->Items = Yield::GetYieldMerge(items);
}

void HeroBreakDownListModelView::SetSortMethod(HeroOrTroopSortMethod method) {
    SortMethodEnum = method;
    HeroCompareUtils::SortBreakDownHeroSaveSortType(method);
    InvokeDataChangeEvent();
}

void HeroBreakDownListModelView::SetSelectMethod(HeroFilterColorType color) {
    HeroCompareUtils::HeroBreakDownViewColor = color;
    InvokeDataChangeEvent();
}

void HeroBreakDownListModelView::Activate() {
    // Must come before the base call, or the first drawing would use the default sort, Power.
    SortMethodEnum = HeroCompareUtils::SortBreakDownHeroLoadSortType();
    ModelViewBase::Activate();
}
