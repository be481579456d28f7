/*
 * Computes the preview that HeroBreakThroughView draws next to the current hero. It runs from
 * HeroCommonModelView::UpdateInternalData once HeroMVO has been filled, reads the current values
 * from there, and takes the later ones from the design record named by BreakAfter.
 */
#include "features/hero_growth/growth/HeroBreakThroughModelView.h"

#include <string>

#include "features/hero_growth/commands/HeroBreakThroughCommand.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "player/HeroHelper.h"
#include "player/UserData.h"
#include "ui/cards/HeroMVOBase.h"

void HeroBreakThroughModelView::UpdateInternalDataAfterHeroMVO() {
    // These are cleared before the early return, so a hero without data keeps no costs, skill or
    // permission from an earlier update. The After numbers are not cleared, but the page draws
    // nothing in that case because it tests for the same missing parts.
    BreakThroughCostItems.clear();
    AfterSkill = nullptr;
    CanBreakThrough = false;
    const HeroMVOBase& mvo = *HeroMVO;
    if (!mvo.GdsHero || !mvo.HeroData) return;
    const GdsHero& design = *mvo.GdsHero;
    if (design.BreakConsumeCost) BreakThroughCostItems = design.BreakConsumeCost->Items;
    AfterAscension = HeroBreakThroughCommand::AscensionAfterBreakThrough(mvo.Ascend);
    AfterLevel = mvo.CurrentLevel;
    AfterSkillLevel = mvo.SkillLevel;
    const GdsHero* after =
        design.BreakAfter.empty() ? nullptr : OptionalRecord(GdsManager::IdHeroDictionary, design.BreakAfter);
    // Without a later form the After values copy the current ones, including the ascension already
    // lowered above, so the stat differences come out as 0. CanBreakThrough stays false, while the
    // cost items remain filled.
    if (!after) {
        AfterAscension = mvo.Ascend;
        AfterMaxAscension = mvo.MaxAscend;
        AfterAttack = mvo.BaseAttack();
        AfterDefense = mvo.BaseDefence();
        AfterHealth = mvo.BaseHealth();
        AfterSkill = mvo.GdsSkill;
        AfterTeamCost = mvo.TeamCost;
        AfterHeroElement = mvo.HeroNature;
        return;
    }
    // The later form's stats are taken at the lowered ascension, so AfterAscension and AfterLevel
    // must be set before these calls.
    AfterAttack = after->GetAttack(AfterAscension, AfterLevel, mvo.GrowStar);
    AfterDefense = after->GetDefence(AfterAscension, AfterLevel, mvo.GrowStar);
    AfterHealth = after->GetHealth(AfterAscension, AfterLevel, mvo.GrowStar);
    AfterMaxAscension = after->GetMaxAscend();
    AfterSkill =
        after->ActiveSkill.empty() ? nullptr : OptionalRecord(GdsManager::IdSkillDictionary, after->ActiveSkill);
    AfterTeamCost = after->GetTeamCost(AfterAscension, std::to_string(mvo.GrowStar));
    AfterHeroElement = after->Element;
    // Without player data the answer stays false.
    if (UserData) CanBreakThrough = HeroHelper::HeroCanBreakThrough(*UserData, Id);
}
