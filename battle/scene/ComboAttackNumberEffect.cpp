#include "battle/scene/ComboAttackNumberEffect.h"

#include "foundation/ui/ImageText.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"

void ComboAttackNumberEffect::OnEnable() {
    if (engine::Node* root = Root.Get()) root->SetActive(false);
}

engine::CanvasGroup* ComboAttackNumberEffect::GetCanvasGroup(engine::Ref<engine::CanvasGroup>& cache,
                                                             const ImageText* text) {
    if (engine::CanvasGroup* group = cache.Get()) return group;
    engine::CanvasGroup* group = text ? text->GetNode()->GetComponent<engine::CanvasGroup>() : nullptr;
    cache = group;
    return group;
}

void ComboAttackNumberEffect::Hide() {
    ComboAttackNumberEffect* effect = Instance();
    if (!effect) return;
    engine::Node* root = effect->Root.Get();
    if (!root || !root->ActiveInHierarchy()) return;
    _needAppear = true;
    root->SetActive(false);
    root->SetActive(true);
    float interval = effect->AttackNumberMoveIntervalField;
    ImageText* attack = effect->AttackNumberTextField.Get();
    if (attack) engine::TweenLocalMoveX(*attack->GetNode(), static_cast<float>(effect->AttackNumberTextEndX), interval);
    if (engine::CanvasGroup* group = GetCanvasGroup(_comboCanvasGroup, effect->ComboNumberTextField.Get()))
        engine::TweenFade(*group, 0, interval);
    if (engine::CanvasGroup* group = GetCanvasGroup(_attackCanvasGroup, attack)) engine::TweenFade(*group, 0, interval);
}

void ComboAttackNumberEffect::ResetStaticFields() {
    _needAppear = false;
    _comboCanvasGroup = nullptr;
    _attackCanvasGroup = nullptr;
}
