#pragma once
// What a breakthrough makes of a hero: the stats, ascension, level, team cost and skill of its breakthrough
// form afterwards, what it consumes, and whether the player can break through now.

#include <cstdint>
#include <memory>
#include <vector>

#include "features/hero_growth/growth/HeroCommonModelView.h"
#include "gamedata/store/GdsSharedEnums.h"

class CostItem;
class GdsSkill;

class HeroBreakThroughModelView : public HeroCommonModelView {
public:
    std::vector<std::shared_ptr<CostItem>> BreakThroughCostItems;
    int32_t AfterAscension = 0;
    int32_t AfterMaxAscension = 0;
    int32_t AfterLevel = 0;
    int32_t AfterAttack = 0;
    int32_t AfterDefense = 0;
    int32_t AfterHealth = 0;
    const GdsSkill* AfterSkill = nullptr;
    int32_t AfterSkillLevel = 0;
    int32_t AfterTeamCost = 0;
    ElementEnum AfterHeroElement = ElementEnum::None;
    bool CanBreakThrough = false;

    // The preview as the breakthrough command makes it: one ascension less, never below 1. A hero without
    // a breakthrough form in the tables previews itself unchanged and cannot break through.
    void UpdateInternalDataAfterHeroMVO() override;
};
