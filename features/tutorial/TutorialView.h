#pragma once
// The tutorial overlay "Guide": one step at a time, a shade over the screen with a hole around the step's
// target, the step's text bar (with a character picture), a finger or arrow on the target and the skip button.
// Touches inside the hole become the action the step asks for (a tap on a button, toggle or scene clickable, a
// tap or swap of a battle pawn); a shade tap completes a step without a touchable target once its touch delay
// passed. Either way the step is complete and the manager is asked for the next one. In wait mode the overlay
// only blocks the screen while the step executor prepares the step.

#include <any>
#include <memory>
#include <string>

#include "base/Event.h"
#include "features/tutorial/GestureUtil.h"
#include "features/tutorial/TutorialModelView.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

namespace engine {
class Animator;
}
class AsynchronousLoadSpriteComponent;
class TutorialInstruction;
class UiMaskHole;
enum class TargetObjectEnum : int32_t;

class TutorialView : public AbstractUiViewBase<TutorialModelView> {
public:
    static constexpr const char* Name = "Guide";

    engine::Ref<::UiMaskHole> UiMaskHole;
    engine::Ref<engine::Text> TextUp;
    engine::Ref<engine::Text> TextDown;
    engine::Ref<engine::Text> AutoArrangeText;
    engine::NodeRef WorldBarUp;
    engine::NodeRef WorldBarDown;
    engine::NodeRef WorldBarButtonObject;
    engine::NodeRef AutoArrangeObject;
    engine::NodeRef ArrowObject;
    engine::NodeRef FingerObject;
    engine::Ref<engine::Animator> RootAnimator;
    engine::Ref<engine::Image> BackgroundImage;
    float WorldBarOffset = 0;
    engine::Ref<engine::Button> SkipButton;
    engine::Ref<AsynchronousLoadSpriteComponent> NpcAutoBar;
    engine::Ref<AsynchronousLoadSpriteComponent> NpcUpBar;
    engine::Ref<AsynchronousLoadSpriteComponent> NpcDownBar;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // Nothing unless the parameter is a TutorialViewParam.
    void SetData(const std::any& param) override;

    // A forced tutorial keeps the overlay open and emptied, a non-forced one closes it; then the manager hears
    // that the step is done.
    void NextInstruction();
    void OnBackgroundClick();
    void OnTouchInHole();
    void OnDragInHole(DragDirection direction, engine::Vector2 startPosition);
    void OnSkipButtonClick();
    // After every forced tutorial was skipped: the guide line's screen, once per player and device.
    void TutorialSkip();

    // What the overlay is pointing at; null when nothing.
    engine::Node* Target() const { return _target.Get(); }
    bool IsTouchable() const { return _isTouchable; }

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnUpdate() override;

private:
    // Blocks the screen without content: no fade-in, no pointers, no skip button, the background opaque only
    // for a drama step.
    void SwitchViewShowState();
    void RefreshTutorialView(const ::TutorialInstruction& step);
    // Records the step's progress and marks it complete.
    static void CompleteStep();
    void DispatchTouchEvent(TargetObjectEnum kind, DragDirection direction, engine::Vector2 start, bool tap);
    void PawnAction(DragDirection direction, engine::Vector2 start, bool tap);
    void PlaceAutoArrangeBar();
    void HideContent();

    engine::NodeRef _target;
    bool _isTouchable = false;
    bool _isExecute = false;
    bool _isFadeIn = false;
    double _setTime = 0;
    bool _fingerShown = false;
    bool _arrowShown = false;
    Event<>::Subscription _clickSubscription;
    Event<DragDirection, engine::Vector2>::Subscription _dragSubscription;
    Event<>::Subscription _skipSubscription;
    Event<>::Subscription _completeSubscription;
    EventToken _skipButtonToken = 0;
};
