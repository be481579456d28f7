#pragma once
// The element rules pop-up: pages turned by the left and right buttons or by a horizontal swipe inside the
// page area, a lit indicator for the current page, and a hint pulse on each button that can still turn. The
// page survives a reopening from the view cache.

#include <cstdint>
#include <vector>

#include "battle/presentation/BattleRulePopUpView.h"
#include "battle/scene/PageShow.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "ui/framework/AbstractUiViewBase.h"

class BattleRuleElementPopUpView : public AbstractUiViewBase<BattleRulePopUpModelView> {
public:
    static constexpr const char* Name = "BattleRuleElementPopUp";
    // Alpha of a button that cannot turn further.
    static constexpr float DimmedAlpha = 0.6f;
    // A swipe turns a page once it is longer than this fraction of the screen width.
    static constexpr float SwipeWidth = 0.2f;

    engine::Ref<engine::Button> LeftButton;
    engine::Ref<engine::Button> RightButton;
    std::vector<PageShow> PageShows;
    std::vector<engine::NodeRef> Pages;
    // The page shown; kept while the pop-up waits in the view cache.
    int32_t nowPage = 0;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;

    // One page back or forward; nothing at either end. A pending swipe is consumed.
    void OnClickLeft();
    void OnClickRight();
    bool IsLeftHintRunning() const { return _leftHintSequence != nullptr; }
    bool IsRightHintRunning() const { return _rightHintSequence != nullptr; }

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ShowPage();
    void TurnTo(int32_t page);
    // The touch position lies in the swipe area (fractions of the screen).
    bool InRange(engine::Vector2 position) const;
    static void StartHint(engine::TweenPtr& sequence, engine::Image* image);
    static void StopHint(engine::TweenPtr& sequence, engine::Image* image);
    engine::Image* ButtonImage(const engine::Ref<engine::Button>& button) const;

    engine::Color col;
    engine::Color cor;
    engine::Vector2 _rangeX{0, 1};
    engine::Vector2 _rangeY{0.2f, 0.85f};
    float _endPosX = 0;
    float _startPosX = 0;
    bool _clickAreaClick = false;
    engine::TweenPtr _rightHintSequence;
    engine::TweenPtr _leftHintSequence;
    EventToken _leftToken = 0;
    EventToken _rightToken = 0;
};
