#pragma once
// The combo banner over the board: the combo count and the pawn attack multiplier that the combo gives. A new
// combo of a chain updates both numbers and pops the count; the multiplier slides in on the first show after
// a hide. It slides out and fades when the presentation of a chain ends. A scene singleton in the interface
// object "ComboAttackEffect".

#include <cstdint>
#include <string>

#include "foundation/SceneSingleton.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine
class ImageText;

class ComboAttackNumberEffect : public SceneSingleton<ComboAttackNumberEffect> {
public:
    // ---- Scene settings.
    engine::Ref<ImageText> ComboNumberTextField;
    engine::Ref<ImageText> AttackNumberTextField;
    // Local x from which the multiplier slides in, and to which it slides out.
    int32_t AttackNumberTextStartX = 0;
    int32_t AttackNumberTextEndX = 0;
    // Pause before the count pops up: one frame at 60 frames per second.
    float ComboNumberScaleUpInterval = 1.0f / 60.0f;
    // Time for the count to shrink back from its pop.
    float ComboNumberScaleDownInterval = 1.0f;
    // Seconds of the multiplier's slides and of the fade-out.
    float AttackNumberMoveIntervalField = 0.3f;
    // Scale of the count at the top of its pop.
    float ComboNumberMaxScale = 1.2f;
    // The banner, shown and hidden as a whole.
    engine::Ref<engine::Node> Root;
    // The combo text ({0}: the count's digits) and the text of one digit ({0}: the digit).
    std::string ComboNumberFormatString;
    std::string ComboSingleNumberFormatString;
    // The multiplier text ({0}: its digits), one digit of it, its decimal places and decimal point.
    std::string AttackNumberFormatString;
    std::string AttackSingleNumberFormatString;
    int32_t MaxDecimalDigitNumber = 0;
    std::string DotString;

    // Shows the banner for the combo count of a chain; a count of 1 only plays its sound.
    static void SetData(int32_t comboNumber);
    // Slides the multiplier out and fades both numbers; nothing while the banner is hidden.
    static void Hide();

    // The instance's texts, their canvas groups (looked up once) and the move interval; none (0) without an
    // instance.
    static ImageText* ComboNumberText();
    static ImageText* AttackNumberText();
    static engine::CanvasGroup* ComboCanvasGroup();
    static engine::CanvasGroup* AttackCanvasGroup();
    static float AttackNumberMoveInterval();

    // The steps of showing: both numbers written and shown at full alpha; the multiplier's slide-in;
    // the count's pop.
    static void ResetState(int32_t comboNumber, double multiplier);
    static void Appear(const engine::SequencePtr& sequence);
    static void StayCenter(const engine::SequencePtr& sequence);

    // The multiplier must slide in on the next show: true after creation and after every Hide.
    static bool NeedAppear() { return _needAppear; }

    // Soft reload: both transforms and both canvas groups none, no slide-in owed.
    static void ResetStaticFields();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    // The canvas group on the text's node, looked up once.
    static engine::CanvasGroup* GetCanvasGroup(engine::Ref<engine::CanvasGroup>& cache, const ImageText* text);
    // The text's node, noted once it is known.
    static engine::Node* NoteTransform(engine::NodeRef& cache, const ImageText* text);
    // Ends the banner's running slides, pops and fades, so that a new show is not undone by an old tween.
    static void KillTweens();

    static inline engine::NodeRef _comboNumberTextTransform;
    static inline engine::NodeRef _attackNumberTransform;
    static inline bool _needAppear = false;
    static inline engine::Ref<engine::CanvasGroup> _comboCanvasGroup;
    static inline engine::Ref<engine::CanvasGroup> _attackCanvasGroup;
};
