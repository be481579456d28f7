/*
 * Works out what the ascension page shows for the hero in Id: its state now, its stats after one
 * more ascension, and the level and cost the step needs. While active it listens to the global
 * data change event, and a hero change can switch Id before the change is announced. Activate and
 * Deactivate frame that subscription, and the token records whether it is held.
 */
#include "features/hero_growth/growth/AscensionPageModelView.h"

#include "features/hero_growth/commands/HeroAscendCommand.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/units/GdsHero.h"
#include "net/CommandChangeInfo.h"
#include "player/UserData.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/params/HeroGrowthParams.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

// The listener captures this, so it must be gone before the object is, even if Deactivate was not
// called.
AscensionPageModelView::~AscensionPageModelView() { Unsubscribe(); }

void AscensionPageModelView::UpdateInternalData() {
    // Cleared first, so that the early return for a missing hero leaves no cost or
    // highest-ascension flag from the hero before.
    RequireCostAndDependent = nullptr;
    IsMaxAscension = false;
    const std::shared_ptr<UserData> user = HeroMVOBase::UserData();
    FoodNumber = user ? static_cast<int32_t>(user->GetResourceCountByResourceType(PlayerResourceEnum::Food)) : 0;
    if (!HeroMVO) HeroMVO = std::make_shared<HeroMVOBase>();
    HeroMVO->UpdateFrom(Id, true);
    const HeroMVOBase& mvo = *HeroMVO;
    if (!mvo.HeroData || !mvo.GdsHero) return;
    const GdsHero& design = *mvo.GdsHero;
    const int32_t star = mvo.Star;
    const int32_t ascension = mvo.Ascend;
    const int32_t growStar = mvo.GrowStar;
    RequireLevel = GdsHero::Hero().GetMaxLevel(star, ascension);
    // This is the skill's level, not the hero's; RequireLevel is compared with the hero's level.
    CurrLevel = mvo.SkillLevel;
    // At the highest ascension there is no next step to read: the page shows the hero as it is and no cost.
    IsMaxAscension = ascension >= mvo.MaxAscend;
    if (IsMaxAscension) {
        NewAttack = mvo.BaseAttack();
        NewDefence = mvo.BaseDefence();
        NewHealth = mvo.BaseHealth();
        NewTeamCost = mvo.TeamCost;
        NextLevel = CurrLevel;
        return;
    }
    // Stats after the step are read at level 1, where the hero starts again.
    NewAttack = design.GetAttack(ascension + 1, 1, growStar);
    NewDefence = design.GetDefence(ascension + 1, 1, growStar);
    NewHealth = design.GetHealth(ascension + 1, 1, growStar);
    NewTeamCost = design.GetTeamCost(ascension + 1, std::to_string(growStar));
    // A cost list shorter than the ascension asks nothing.
    if (ascension >= 0 && static_cast<size_t>(ascension) < design._ascensionLevelUpCost.size())
        RequireCostAndDependent = design.GetAscensionLevelUpCostData(ascension);
    NextLevel = HeroAscendCommand::SkillLevelAfterAscension(star, CurrLevel, mvo.GdsSkill ? mvo.GdsSkill->MaxLevel : 0);
}

void AscensionPageModelView::HeroChangeEvent(UserDataChangeTypeEnum kind, const CommandChangeInfo& info) {
    if (kind != UserDataChangeTypeEnum::HeroChange) return;
    // Id is set directly, not through SetId, which would announce a change of its own before the
    // call below.
    if (const auto param = info.As<HeroLevelUpOrAscendParam>()) Id = param->HeroId;
    InvokeDataChangeEvent();
}

void AscensionPageModelView::Activate() {
    ModelViewBase::Activate();
    // Dropping any earlier subscription keeps it to one listener when Activate runs twice.
    Unsubscribe();
    dataChangeToken_ = AnyDataChangeListener::AnyDataChangeEvent.Add(
        [this](UserDataChangeTypeEnum kind, const CommandChangeInfo& info) { HeroChangeEvent(kind, info); });
}

void AscensionPageModelView::Deactivate() {
    ModelViewBase::Deactivate();
    Unsubscribe();
}

void AscensionPageModelView::Unsubscribe() {
    if (dataChangeToken_) AnyDataChangeListener::AnyDataChangeEvent.Remove(dataChangeToken_);
    dataChangeToken_ = 0;
}
