/*
 * Tells the engine's component registry which battle scene classes exist and which of their
 * members templates may set. Each class is registered under a string name, and the returned record
 * then collects pairs of field name and member pointer. The names are the contract with the scene
 * and template data, so renaming a string cuts off the data that uses it. The level-up pop-up
 * brings its own registration function, called last.
 */
#include "battle/scene/BattleSceneTypes.h"

#include "battle/scene/BattleMapTop.h"
#include "battle/scene/BattleSceneView.h"
#include "battle/scene/ComboAttackNumberEffect.h"
#include "battle/scene/DoubleManaNumberEffect.h"
#include "battle/scene/PlayerLevelUpPopupView.h"
#include "foundation/ui/Clickable.h"
#include "foundation/ui/ImageText.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Renderers.h"

void RegisterBattleSceneTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Held by reference, so the AddField calls below extend the registered record itself and not a
    // copy.
    auto& scene = registry.Register<BattleSceneView>("BattleSceneView", engine::PhaseNone);
    // A scene setting added to the class also needs a line here, or templates cannot fill it and
    // copies do not keep it.
    engine::AddField(scene, "Top", &BattleSceneView::Top);
    engine::AddField(scene, "AttackEffectLayer", &BattleSceneView::AttackEffectLayer);
    engine::AddField(scene, "BottomRenderer", &BattleSceneView::BottomRenderer);
    engine::AddField(scene, "PawnBoardSpriteRenderer", &BattleSceneView::PawnBoardSpriteRenderer);
    // The view compares clicked objects with this one to tell a click on the monsters' background
    // from other clicks.
    engine::AddField(scene, "MonsterClickable", &BattleSceneView::MonsterClickable);
    // The order of this list matters: an enemy's index selects the circle made under the anchor of
    // the same index.
    engine::AddField(scene, "ArenaDeadEnemyCircleContents", &BattleSceneView::ArenaDeadEnemyCircleContents);
    engine::AddField(scene, "CameraAnimator", &BattleSceneView::CameraAnimator);
    auto& top = registry.Register<BattleMapTop>("BattleMapTop", engine::PhaseNone);
    // Just the two scene references are listed; the view pointer and flags of the map top are
    // run-time state that SetData sets anew.
    engine::AddField(top, "SpriteRenderer", &BattleMapTop::SpriteRenderer);
    engine::AddField(top, "BattleEffectTransform", &BattleMapTop::BattleEffectTransform);
    auto& combo = registry.Register<ComboAttackNumberEffect>("ComboAttackNumberEffect", engine::PhaseNone);
    engine::AddField(combo, "ComboNumberTextField", &ComboAttackNumberEffect::ComboNumberTextField);
    engine::AddField(combo, "AttackNumberTextField", &ComboAttackNumberEffect::AttackNumberTextField);
    engine::AddField(combo, "AttackNumberTextStartX", &ComboAttackNumberEffect::AttackNumberTextStartX);
    engine::AddField(combo, "AttackNumberTextEndX", &ComboAttackNumberEffect::AttackNumberTextEndX);
    engine::AddField(combo, "ComboNumberScaleUpInterval", &ComboAttackNumberEffect::ComboNumberScaleUpInterval);
    engine::AddField(combo, "ComboNumberScaleDownInterval", &ComboAttackNumberEffect::ComboNumberScaleDownInterval);
    engine::AddField(combo, "AttackNumberMoveIntervalField", &ComboAttackNumberEffect::AttackNumberMoveIntervalField);
    engine::AddField(combo, "ComboNumberMaxScale", &ComboAttackNumberEffect::ComboNumberMaxScale);
    engine::AddField(combo, "Root", &ComboAttackNumberEffect::Root);
    engine::AddField(combo, "ComboNumberFormatString", &ComboAttackNumberEffect::ComboNumberFormatString);
    engine::AddField(combo, "ComboSingleNumberFormatString", &ComboAttackNumberEffect::ComboSingleNumberFormatString);
    engine::AddField(combo, "AttackNumberFormatString", &ComboAttackNumberEffect::AttackNumberFormatString);
    engine::AddField(combo, "AttackSingleNumberFormatString",
                     &ComboAttackNumberEffect::AttackSingleNumberFormatString);
    engine::AddField(combo, "MaxDecimalDigitNumber", &ComboAttackNumberEffect::MaxDecimalDigitNumber);
    engine::AddField(combo, "DotString", &ComboAttackNumberEffect::DotString);
    auto& mana = registry.Register<DoubleManaNumberEffect>("DoubleManaNumberEffect", engine::PhaseNone);
    // These names begin in lower case like the members they bind, unlike the other components
    // here; the template data has to spell them the same way.
    engine::AddField(mana, "doubleManaTransform", &DoubleManaNumberEffect::doubleManaTransform);
    engine::AddField(mana, "doubleManaFormatString", &DoubleManaNumberEffect::doubleManaFormatString);
    engine::AddField(mana, "doubleManaScaleInTime", &DoubleManaNumberEffect::doubleManaScaleInTime);
    engine::AddField(mana, "doubleManaScaleOutTime", &DoubleManaNumberEffect::doubleManaScaleOutTime);
    engine::AddField(mana, "doubleManaScaler", &DoubleManaNumberEffect::doubleManaScaler);
    engine::AddField(mana, "doubleManaFadeTime", &DoubleManaNumberEffect::doubleManaFadeTime);
    engine::AddField(mana, "doubleManaFadeEase", &DoubleManaNumberEffect::doubleManaFadeEase);
    // The level-up pop-up and its two cards.
    PlayerLevelUpPopupView::RegisterType();
}
