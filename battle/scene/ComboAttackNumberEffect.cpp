/*
 * Drives the combo banner through static methods that reach the scene objects by way of the
 * instance. SetData is the way in for a new count: ResetState ends older tweens and writes the
 * texts, then one sequence slides the multiplier and another pops the count. Hide plays the way
 * out and sets the flag that makes the next show slide in again. Nodes and canvas groups are
 * cached in static references, which ResetState fills, so it has to run before Appear and
 * StayCenter.
 */
#include "battle/scene/ComboAttackNumberEffect.h"

#include "base/CompositeFormat.h"
#include "battle/model/units/Troop.h"
#include "battle/presentation/RestraintHarmEffect.h"
#include "foundation/ui/ImageText.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/I18NLoadingItem.h"

void ComboAttackNumberEffect::OnCreate() {
    _needAppear = true;
    NoteTransform(_comboNumberTextTransform, ComboNumberTextField.Get());
    NoteTransform(_attackNumberTransform, AttackNumberTextField.Get());
}

void ComboAttackNumberEffect::OnEnable() {
    // The banner starts hidden at each enable; Root stays off until ResetState switches it on for
    // a combo.
    if (engine::Node* root = Root.Get()) root->SetActive(false);
}

engine::CanvasGroup* ComboAttackNumberEffect::GetCanvasGroup(engine::Ref<engine::CanvasGroup>& cache,
                                                             const ImageText* text) {
    if (engine::CanvasGroup* group = cache.Get()) return group;
    // Reached whenever the cache yields nothing, so a failed lookup is not final: the next call
    // tries again with the text it is given.
    engine::CanvasGroup* group = text ? text->GetNode()->GetComponent<engine::CanvasGroup>() : nullptr;
    cache = group;
    return group;
}

engine::Node* ComboAttackNumberEffect::NoteTransform(engine::NodeRef& cache, const ImageText* text) {
    // While the cached node exists it wins over the text passed in; only an empty cache takes its
    // node from the text.
    if (engine::Node* node = cache.Get()) return node;
    engine::Node* node = text ? text->GetNode() : nullptr;
    cache = node;
    return node;
}

ImageText* ComboAttackNumberEffect::ComboNumberText() {
    ComboAttackNumberEffect* effect = Instance();
    return effect ? effect->ComboNumberTextField.Get() : nullptr;
}

ImageText* ComboAttackNumberEffect::AttackNumberText() {
    ComboAttackNumberEffect* effect = Instance();
    return effect ? effect->AttackNumberTextField.Get() : nullptr;
}

engine::CanvasGroup* ComboAttackNumberEffect::ComboCanvasGroup() {
    return GetCanvasGroup(_comboCanvasGroup, ComboNumberText());
}

engine::CanvasGroup* ComboAttackNumberEffect::AttackCanvasGroup() {
    return GetCanvasGroup(_attackCanvasGroup, AttackNumberText());
}

float ComboAttackNumberEffect::AttackNumberMoveInterval() {
    ComboAttackNumberEffect* effect = Instance();
    return effect ? effect->AttackNumberMoveIntervalField : 0.0f;
}

void ComboAttackNumberEffect::KillTweens() {
    // The sequences are tied to the two nodes by SetData, while the fades started by Hide run on
    // the two canvas groups, so all four targets are needed to end everything.
    for (engine::Object* target :
         {static_cast<engine::Object*>(_comboNumberTextTransform.Get()),
          static_cast<engine::Object*>(_attackNumberTransform.Get()), static_cast<engine::Object*>(ComboCanvasGroup()),
          static_cast<engine::Object*>(AttackCanvasGroup())})
        // Completed, not just stopped: a multiplier still sliding in lands at its end instead of freezing.
        engine::Tweens::Kill(target, true);
}

void ComboAttackNumberEffect::SetData(int32_t comboNumber) {
    // Played before the checks, so the sound does not depend on a banner being present.
    StartupHooks::PlayComboSound(comboNumber);
    if (comboNumber <= 1) return;
    ComboAttackNumberEffect* effect = Instance();
    if (!effect) return;
    ResetState(comboNumber, Fight::Troop::GetAttackComboMultiplier(comboNumber));
    engine::SequencePtr attackSequence = engine::Tweens::NewSequence();
    engine::SequencePtr comboSequence = engine::Tweens::NewSequence();
    // The target is what lets KillTweens find this sequence at the next combo. The reference was
    // filled by ResetState just above.
    attackSequence->SetTarget(_attackNumberTransform.Get());
    comboSequence->SetTarget(_comboNumberTextTransform.Get());
    // Within a running chain this is skipped: the attack sequence stays empty and the multiplier
    // rests at local x 0, where its slide-in ended.
    if (_needAppear) Appear(attackSequence);
    StayCenter(comboSequence);
}

void ComboAttackNumberEffect::ResetState(int32_t comboNumber, double multiplier) {
    ComboAttackNumberEffect* effect = Instance();
    if (!effect) return;
    NoteTransform(_comboNumberTextTransform, effect->ComboNumberTextField.Get());
    NoteTransform(_attackNumberTransform, effect->AttackNumberTextField.Get());
    KillTweens();
    if (engine::Node* root = effect->Root.Get()) root->SetActive(true);
    // Must follow KillTweens: completing a fade-out that still runs leaves the alpha at 0, and the
    // new numbers would be invisible.
    if (engine::CanvasGroup* group = ComboCanvasGroup()) group->alpha = 1;
    if (engine::CanvasGroup* group = AttackCanvasGroup()) group->alpha = 1;
    // Formatting has two layers: the digits of a count such as 12 are wrapped one by one, then the
    // joined result fills the combo text.
    const std::string combo =
        base::Format(effect->ComboNumberFormatString,
                     RestraintHarmEffect::FormatNumber(comboNumber, effect->ComboSingleNumberFormatString));
    const std::string attack = base::Format(
        effect->AttackNumberFormatString,
        RestraintHarmEffect::FormatNumber(static_cast<float>(multiplier), effect->AttackSingleNumberFormatString,
                                          effect->MaxDecimalDigitNumber, effect->DotString));
    const int32_t language = I18NLoadingItem::SystemLanguage();
    if (ImageText* text = effect->ComboNumberTextField.Get()) text->SetContent(combo, language, {});
    if (ImageText* text = effect->AttackNumberTextField.Get()) text->SetContent(attack, language, {});
}

void ComboAttackNumberEffect::Appear(const engine::SequencePtr& sequence) {
    // Cleared so that later combos of the chain leave the multiplier in place until Hide sets the
    // flag again.
    _needAppear = false;
    ComboAttackNumberEffect* effect = Instance();
    engine::Node* attack = _attackNumberTransform.Get();
    if (!effect || !attack) return;
    engine::Vector3 position = attack->Rect().LocalPosition();
    // Only x moves to the start; y and z keep their scene values, and the slide ends at local x 0.
    position.x = static_cast<float>(effect->AttackNumberTextStartX);
    attack->Rect().SetLocalPosition(position);
    sequence->Append(engine::TweenLocalMoveX(*attack, 0, AttackNumberMoveInterval()));
}

void ComboAttackNumberEffect::StayCenter(const engine::SequencePtr& sequence) {
    ComboAttackNumberEffect* effect = Instance();
    if (!effect) return;
    engine::Node* combo = _comboNumberTextTransform.Get();
    if (engine::Node* attack = _attackNumberTransform.Get()) attack->Rect().localScale = {1, 1, 1};
    if (!combo) return;
    combo->Rect().localScale = {1, 1, 1};
    const float maxScale = effect->ComboNumberMaxScale;
    engine::NodeRef comboRef = combo;
    // The pop is a jump, not a growth. With the default settings the count stays at scale 1 for
    // 1/60 second, jumps to 1.2 in the callback, then shrinks back to 1 over one second.
    sequence->AppendInterval(effect->ComboNumberScaleUpInterval);
    // The callback runs after the pause, when the node may be gone, so it holds a reference and
    // checks it.
    sequence->AppendCallback([comboRef, maxScale] {
        if (engine::Node* node = comboRef.Get()) node->Rect().localScale = {maxScale, maxScale, maxScale};
    });
    sequence->Append(engine::TweenScale(*combo, 1.0f, effect->ComboNumberScaleDownInterval));
}

void ComboAttackNumberEffect::Hide() {
    ComboAttackNumberEffect* effect = Instance();
    if (!effect) return;
    engine::Node* root = effect->Root.Get();
    if (!root || !root->ActiveInHierarchy()) return;
    _needAppear = true;
    root->SetActive(false);
    // Root ends up switched on, since the slide and fades below must be seen; it is the alpha
    // reaching 0 that takes the numbers out of sight.
    root->SetActive(true);
    float interval = AttackNumberMoveInterval();
    if (engine::Node* attack = NoteTransform(_attackNumberTransform, effect->AttackNumberTextField.Get()))
        engine::TweenLocalMoveX(*attack, static_cast<float>(effect->AttackNumberTextEndX), interval);
    if (engine::CanvasGroup* group = ComboCanvasGroup()) engine::TweenFade(*group, 0, interval);
    if (engine::CanvasGroup* group = AttackCanvasGroup()) engine::TweenFade(*group, 0, interval);
}

void ComboAttackNumberEffect::ResetStaticFields() {
    _comboNumberTextTransform = nullptr;
    _attackNumberTransform = nullptr;
    // OnCreate sets this to true again, so a new instance still slides its multiplier in on the
    // first show.
    _needAppear = false;
    _comboCanvasGroup = nullptr;
    _attackCanvasGroup = nullptr;
}
