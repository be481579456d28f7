#include "battle/presentation/BattleHudWidgetTypes.h"

#include "battle/presentation/BattleBuffItemRenderer.h"
#include "battle/presentation/BattleRuleElementPopUpView.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleRulePopUpView.h"
#include "battle/presentation/BattleRuleLineItem.h"
#include "battle/presentation/BattleTalentEffect.h"
#include "battle/presentation/BattleUnitFloatView.h"
#include "battle/presentation/BattleUnitTalentInfoView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/EnemyPremierBuffItem.h"
#include "battle/presentation/HeroManaHpProgress.h"
#include "battle/presentation/HeroView.h"
#include "battle/presentation/ItemPropView.h"
#include "battle/presentation/ItemView.h"
#include "battle/presentation/LordSkillButton.h"
#include "battle/presentation/ManaHpProgress.h"
#include "battle/presentation/MinionAnimator.h"
#include "battle/presentation/MinionInfo.h"
#include "battle/presentation/MinionView.h"
#include "battle/presentation/MinionViewManager.h"
#include "battle/presentation/MonsterManaHpInfosView.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/MonsterWorldBossManaHpInfosView.h"
#include "battle/presentation/PawnChangeRulesDisplayPopupView.h"
#include "battle/presentation/PlayNormalAttackEffect.h"
#include "battle/presentation/PremierBuffIcon.h"
#include "battle/presentation/StageSkillButton.h"
#include "battle/presentation/StageSkillDescriptionView.h"
#include "battle/presentation/StatusEffectItem.h"
#include "battle/presentation/WaveBossInfoView.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterBattleHudWidgetTypes() {
    ManaHpProgress::RegisterType();
    HeroManaHpProgress::RegisterType();
    // The hero cards.
    HeroView::RegisterType();
    MonsterWorldBossManaHpInfosView::RegisterType();
    MonsterManaHpInfosView::RegisterType();
    BattleBuffItemRenderer::RegisterType();
    BattleSpecialRuleItem::RegisterType();
    BattleTalentEffect::RegisterType();
    WaveBossInfoView::RegisterType();
    BattleRuleElementPopUpView::RegisterType();
    BattleRuleLootPopUpView::RegisterType();
    BattleRulePopUpView::RegisterType();
    PawnChangeRulesDisplayPopupView::RegisterType();
    // The minion cards and the attack slash.
    MinionViewManager::RegisterType();
    MinionView::RegisterType();
    MinionAnimator::RegisterType();
    PlayNormalAttackEffect::RegisterType();
    PawnChangeRuleFirstIntroducePopupView::RegisterType();
    // The monster views and the tutorial's monster lookup.
    MonsterView::RegisterType();
    MonsterRootHandler::RegisterType();
    // The item slots, the lord and stage skill buttons with the skill pop-up, and the item card.
    ItemView::RegisterType();
    LordSkillButton::RegisterType();
    StageSkillButton::RegisterType();
    StageSkillDescriptionView::RegisterType();
    ItemPropView::RegisterType();
    // The battle HUD page.
    BattleUiView::RegisterType();
    // The unit information float and its rows, and the premier buff icon of the monster bars.
    BattleUnitFloatView::RegisterType();
    StatusEffectItem::RegisterType();
    EnemyPremierBuffItem::RegisterType();
    PremierBuffIcon::RegisterType();
    MinionInfo::RegisterType();
    BattleUnitTalentInfoView::RegisterType();
    // The battle scene's presentation queue, which plays the model's steps one at a time.
    engine::ComponentRegistry::Instance().Register<BattleViewEventListener>("BattleViewEventListener",
                                                                            engine::PhaseUpdate);
}
