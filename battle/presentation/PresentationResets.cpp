/*
 * Hands the static reset functions of the battle's views, events and widgets to the
 * StaticResetRegistry. Calling this resets nothing by itself: only names and function addresses
 * are passed on. A class in this area that gains static state needs an entry too, or its values
 * outlive a reset.
 */
#include "battle/presentation/PresentationResets.h"

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleBuffItemRenderer.h"
#include "battle/presentation/BattleUiModelView.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/HeroManaHpProgress.h"
#include "battle/presentation/HeroView.h"
#include "battle/presentation/ManaHpProgress.h"
#include "battle/presentation/MonsterModelView.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/RestraintHarmEffect.h"
#include "battle/presentation/RoundSettlementBattleViewEvent.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "battle/presentation/StageSkillButton.h"
#include "battle/scene/BattleSceneView.h"
#include "battle/scene/ChallengeEventGiveUpView.h"
#include "battle/scene/ComboAttackNumberEffect.h"
#include "battle/scene/PlayerLevelUpPopupView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterBattlePresentationResets() {
    // The name given is the class's own name written as a string, so renaming a class means
    // changing both.
    StaticResetRegistry::Add("BattleUnitModelViewObject", &BattleUnitModelViewObject::ResetStaticFields);
    StaticResetRegistry::Add("MonsterView", &MonsterView::ResetStaticFields);
    StaticResetRegistry::Add("MonsterModelView", &MonsterModelView::ResetStaticFields);
    // Among this view's statics is IsAutoFighting, which the idle-reload hook reads without going
    // through a page instance.
    StaticResetRegistry::Add("BattleUiView", &BattleUiView::ResetStaticFields);
    StaticResetRegistry::Add("SkillPlayProgress", &SkillPlayProgress::ResetStaticFields);
    // The view and its model view are separate classes with a reset function each, so the entry
    // for BattleUiView does not cover this one.
    StaticResetRegistry::Add("BattleUiModelView", &BattleUiModelView::ResetStaticFields);
    StaticResetRegistry::Add("BattleViewEventListener", &BattleViewEventListener::ResetStaticFields);
    // The battle scene's replay flags, which the presentation reads, reset with the battle views.
    StaticResetRegistry::Add("BattleSceneView", &BattleSceneView::ResetStaticFields);
    // The pawn events share this base's statics, such as the queue component behind Instance() and
    // the dictionary of attacked units. They declare no static state of their own beyond
    // constants, so they have no entries here.
    StaticResetRegistry::Add("AbstractBattleViewEvent", &AbstractBattleViewEvent::ResetStaticFields);
    // The settlement's trace of the battle on screen.
    StaticResetRegistry::Add("RoundSettlementBattleViewEvent", &RoundSettlementBattleViewEvent::ResetStaticFields);
    // The board and scene statics the presentation events drive.
    StaticResetRegistry::Add("GateView", &GateView::ResetStaticFields);
    StaticResetRegistry::Add("PawnView", &PawnView::ResetStaticFields);
    // The trigger and elimination events pass the combo number to this class through a static
    // SetData, not through an instance.
    StaticResetRegistry::Add("ComboAttackNumberEffect", &ComboAttackNumberEffect::ResetStaticFields);
    StaticResetRegistry::Add("ChallengeEventGiveUpView", &ChallengeEventGiveUpView::ResetStaticFields);
    // The mana orbs look up a hero card's position through a static function of this class, so its
    // statics are used from outside the view as well.
    StaticResetRegistry::Add("HeroView", &HeroView::ResetStaticFields);
    // The level-up pop-up's card templates.
    StaticResetRegistry::Add("PlayerLevelUpAttrItemCard", &PlayerLevelUpAttrItemCard::ResetStaticFields);
    // Each of the two card classes has its own reset function, so one entry cannot stand for both.
    StaticResetRegistry::Add("PlayerLevelUpRewardsItemCard", &PlayerLevelUpRewardsItemCard::ResetStaticFields);
    // The bar blocks and HUD widgets.
    StaticResetRegistry::Add("ManaHpProgress", &ManaHpProgress::ResetStaticFields);
    StaticResetRegistry::Add("HeroManaHpProgress", &HeroManaHpProgress::ResetStaticFields);
    StaticResetRegistry::Add("BattleBuffItemRenderer", &BattleBuffItemRenderer::ResetStaticFields);
    // The hit texts.
    StaticResetRegistry::Add("RestraintHarmEffect", &RestraintHarmEffect::ResetStaticFields);
    // The stage skill button's cached template.
    StaticResetRegistry::Add("StageSkillButton", &StageSkillButton::ResetStaticFields);
}
