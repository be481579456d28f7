#pragma once
// The combo banner over the board: the combo count and the pawn attack multiplier that the combo gives. It
// slides out and fades when the presentation of a chain ends. A scene singleton in the interface object
// "ComboAttackEffect".
//
// So far the hiding half; showing a combo (SetData) comes with the battle number effects.

#include <cstdint>

#include "foundation/SceneSingleton.h"
#include "platform/engine/Object.h"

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
    // Local x to which the multiplier slides out.
    int32_t AttackNumberTextEndX = 0;
    // Seconds of the multiplier's slides and of the fade-out.
    float AttackNumberMoveIntervalField = 0.3f;
    // The banner, shown and hidden as a whole.
    engine::Ref<engine::Node> Root;

    // Slides the multiplier out and fades both numbers; nothing while the banner is hidden.
    static void Hide();
    // The multiplier must slide in on the next show: true after creation and after every Hide.
    static bool NeedAppear() { return _needAppear; }

    // Soft reload: both canvas groups none, no slide-in owed.
    static void ResetStaticFields();

protected:
    void OnCreate() override { _needAppear = true; }
    void OnEnable() override;

private:
    // The canvas group on the text's node, looked up once.
    static engine::CanvasGroup* GetCanvasGroup(engine::Ref<engine::CanvasGroup>& cache, const ImageText* text);

    static inline bool _needAppear = false;
    static inline engine::Ref<engine::CanvasGroup> _comboCanvasGroup;
    static inline engine::Ref<engine::CanvasGroup> _attackCanvasGroup;
};
