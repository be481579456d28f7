/*
 * Adds the low-health and full-mana looks to a hero's bars. Each change of health or mana, and the
 * hero's death, leads to RefreshLook, which derives three flags from the bars and picks sprites,
 * border and animation from them. Blinking takes a detour: RefreshLook invokes an action, and the
 * subscribed bars answer by replaying their blink at the time held in BattleUiView, which keeps
 * them in step. The subscriptions last from OnEnable to OnDisable.
 */
#include "battle/presentation/HeroManaHpProgress.h"

#include <cmath>
#include <limits>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/HeroView.h"
#include "foundation/ui/ShowChangingProgress.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Material.h"

namespace {

// The tolerance is absolute, about 1.2e-7: the float just below 1 still counts as 1, while
// 0.999999 does not.
bool Near(float a, float b) { return std::fabs(a - b) < std::numeric_limits<float>::epsilon(); }

float TargetValue(const engine::Ref<ShowChangingProgress>& bar) {
    const ShowChangingProgress* progress = bar.Get();
    return progress ? progress->Value() : 0.0f;
}

void SetSprite(const engine::Ref<engine::Image>& image, const engine::AssetRef& sprite) {
    if (engine::Image* live = image.Get()) live->sprite = sprite;
}

}  // namespace

void HeroManaHpProgress::SetHp(int32_t hp) {
    // The base class updates the bar first, because RefreshLook reads the bar and not the number
    // passed in.
    ManaHpProgress::SetHp(hp);
    RefreshLook();
}

void HeroManaHpProgress::SetMana(int32_t mana) {
    ManaHpProgress::SetMana(mana);
    RefreshLook();
}

void HeroManaHpProgress::SetManaImageMaterial(std::shared_ptr<engine::Material> material) {
    // The flag must be taken before the move below, which leaves the pointer empty. Passing null
    // clears the flag and removes the material.
    isStopManaGeneration = material != nullptr;
    if (engine::Image* image = ManaImage.Get()) image->material = std::move(material);
}

void HeroManaHpProgress::OnHeroDie(const BattleUnitModelViewObject& unit) {
    // The death action reports any hero, so the Guid decides whether this bar is concerned.
    if (IsOwnUnit(unit.Guid)) RefreshLook();
}

void HeroManaHpProgress::RefreshLook() {
    const float hp = TargetValue(HpProgress);
    _dead = Near(hp, 0.0f);
    // The comparison is strict: with a DyingRate of 0.3, a bar at 0.2 is low and one at exactly
    // 0.3 is not.
    _hpLow = hp < DyingRate;
    // A bar with no unit bound counts as not silenced, so full mana alone decides.
    _manaFull = Near(TargetValue(ManaProgress), 1.0f) && !(BattleUnitMVO && BattleUnitMVO->IsSilence());
    SetSprite(HpImage, _hpLow ? HpDyingSpriteFg : HpNormalSpriteFg);
    SetSprite(HpBackImage, _hpLow ? HpDyingSpriteBg : HpNormalSpriteBg);
    SetSprite(ManaImage, _manaFull ? ManaFullSpriteFg : ManaNormalSpriteFg);
    SetSprite(ManaBackImage, _manaFull ? ManaFullSpriteBg : ManaNormalSpriteBg);
    if (engine::Image* border = LowHpBorder.Get()) border->GetNode()->SetActive(_hpLow);
    // Layer 0 of the animator carries health and layer 1 mana, so both can blink at once. A dead
    // hero keeps the low-health sprites and border but does not blink.
    if (_hpLow && !_dead)
        _hpBlinkAction.Invoke();
    else
        Play(NormalState, 0, 0);
    if (_manaFull && !_dead)
        _manaBlinkAction.Invoke();
    else
        Play(NormalState, 1, 0);
}

void HeroManaHpProgress::OnHpBlink() {
    // The call may stem from another hero's refresh, so this bar decides by its own flags, as its
    // last RefreshLook left them.
    if (_hpLow && !_dead)
        Play(HpBlinkState, 0, BattleUiView::ManaHpNormalizedTime);
    else
        Play(NormalState, 0, 0);
}

void HeroManaHpProgress::OnManaBlink() {
    // _manaFull already excludes a silenced unit.
    if (_manaFull && !_dead) {
        // Sent each time this bar answers the action while full and alive, not just when the mana
        // first fills up.
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::ManaFull);
        Play(ManaBlinkState, 1, BattleUiView::ManaHpNormalizedTime);
    } else {
        Play(NormalState, 1, 0);
    }
}

void HeroManaHpProgress::Play(const char* state, int32_t layer, float normalizedTime) {
    if (engine::Animator* animator = ManaHpInfoAnimator.Get()) animator->Play(state, layer, normalizedTime);
}

template <class S>
static std::shared_ptr<void> KeepHero(S subscription) {
    // The shared_ptr<void> remembers how to destroy the real subscription type, so one list can
    // hold subscriptions of different types and clearing it ends them all.
    return std::make_shared<S>(std::move(subscription));
}

void HeroManaHpProgress::OnEnable() {
    ManaHpProgress::OnEnable();
    // Cleared first, so that enabling again cannot leave a handler subscribed twice.
    _heroSubscriptions.clear();
    _heroSubscriptions.push_back(KeepHero(_hpBlinkAction.Subscribe([this] { OnHpBlink(); })));
    _heroSubscriptions.push_back(KeepHero(_manaBlinkAction.Subscribe([this] { OnManaBlink(); })));
    _heroSubscriptions.push_back(KeepHero(HeroView::HeroDieAction.Subscribe([this](const HeroView::MirrorPtr& unit) {
        if (unit) OnHeroDie(*unit);
    })));
}

void HeroManaHpProgress::OnDisable() {
    ManaHpProgress::OnDisable();
    _heroSubscriptions.clear();
}

void HeroManaHpProgress::ResetStaticFields() {
    _hpBlinkAction.Clear();
    _manaBlinkAction.Clear();
}

void HeroManaHpProgress::RegisterType() {
    auto& type =
        engine::ComponentRegistry::Instance().Register<HeroManaHpProgress>("HeroManaHpProgress", engine::PhaseNone);
    AddFields(type);
    engine::AddField(type, "HpImage", &HeroManaHpProgress::HpImage);
    engine::AddField(type, "HpBackImage", &HeroManaHpProgress::HpBackImage);
    engine::AddField(type, "HpNormalSpriteFg", &HeroManaHpProgress::HpNormalSpriteFg);
    engine::AddField(type, "HpNormalSpriteBg", &HeroManaHpProgress::HpNormalSpriteBg);
    engine::AddField(type, "HpDyingSpriteFg", &HeroManaHpProgress::HpDyingSpriteFg);
    engine::AddField(type, "HpDyingSpriteBg", &HeroManaHpProgress::HpDyingSpriteBg);
    engine::AddField(type, "ManaImage", &HeroManaHpProgress::ManaImage);
    engine::AddField(type, "ManaBackImage", &HeroManaHpProgress::ManaBackImage);
    engine::AddField(type, "ManaNormalSpriteFg", &HeroManaHpProgress::ManaNormalSpriteFg);
    engine::AddField(type, "ManaNormalSpriteBg", &HeroManaHpProgress::ManaNormalSpriteBg);
    engine::AddField(type, "ManaFullSpriteFg", &HeroManaHpProgress::ManaFullSpriteFg);
    engine::AddField(type, "ManaFullSpriteBg", &HeroManaHpProgress::ManaFullSpriteBg);
    engine::AddField(type, "DyingRate", &HeroManaHpProgress::DyingRate);
    engine::AddField(type, "LowHpBorder", &HeroManaHpProgress::LowHpBorder);
    engine::AddField(type, "ManaHpInfoAnimator", &HeroManaHpProgress::ManaHpInfoAnimator);
}
