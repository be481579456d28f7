/*
 * Shows the pages of a pop-up one at a time, turned by two arrow buttons or by a swipe. Both
 * inputs end in OnClickLeft or OnClickRight, which stop at the first and last page, and ShowPage
 * then redraws everything from nowPage. Refresh has to read the arrows' colours before ShowPage
 * runs, because ShowPage rebuilds the tints from them. The swipe is the distance between
 * _startPosX and _endPosX, and setting the two equal cancels it.
 */
#include "battle/presentation/BattleRuleElementPopUpView.h"

#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"

namespace {

// The hint pulse: a 3-second pause, then two beats up to 1.15 and back, each way 0.25 s; endless.
constexpr double kHintPause = 3.0;
constexpr double kHintBeat = 0.25;
constexpr float kHintScale = 1.15f;

}  // namespace

std::string BattleRuleElementPopUpView::ViewPath() const { return RegisteredViewPath(ViewName()); }
UiLayerEnum BattleRuleElementPopUpView::ViewLayer() const {
    return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup);
}

// Null when the button is gone or its node carries no image; callers must check.
engine::Image* BattleRuleElementPopUpView::ButtonImage(const engine::Ref<engine::Button>& button) const {
    const engine::Button* live = button.Get();
    return live ? live->GetNode()->GetComponent<engine::Image>() : nullptr;
}

void BattleRuleElementPopUpView::Refresh() {
    // Only r, g and b of the stored colours are used later, so reading an arrow that is already
    // dimmed does no harm.
    if (engine::Image* left = ButtonImage(LeftButton)) col = left->color;
    if (engine::Image* right = ButtonImage(RightButton)) cor = right->color;
    ShowPage();
}

void BattleRuleElementPopUpView::ShowPage() {
    // Pages and their markers are matched by index but looped separately, so the lists may differ
    // in length.
    for (size_t i = 0; i < Pages.size(); ++i)
        if (engine::Node* page = Pages[i].Get()) page->SetActive(static_cast<int32_t>(i) == nowPage);
    for (size_t i = 0; i < PageShows.size(); ++i)
        if (engine::Node* grow = PageShows[i].PageGrow.Get()) grow->SetActive(static_cast<int32_t>(i) == nowPage);
    // Cast before subtracting, so an empty list gives -1 instead of wrapping. With three pages
    // last is 2: page 0 dims the left arrow, page 1 neither, page 2 the right one.
    const auto last = static_cast<int32_t>(Pages.size()) - 1;
    if (engine::Image* left = ButtonImage(LeftButton)) {
        const bool first = nowPage <= 0;
        left->color = {col.r, col.g, col.b, first ? DimmedAlpha : 1.0f};
        if (first)
            StopHint(_leftHintSequence, left);
        else
            StartHint(_leftHintSequence, left);
    }
    if (engine::Image* right = ButtonImage(RightButton)) {
        const bool atEnd = nowPage >= last;
        right->color = {cor.r, cor.g, cor.b, atEnd ? DimmedAlpha : 1.0f};
        if (atEnd)
            StopHint(_rightHintSequence, right);
        else
            StartHint(_rightHintSequence, right);
    }
}

void BattleRuleElementPopUpView::StartHint(engine::TweenPtr& sequence, engine::Image* image) {
    // Two sequences must not scale the same node. Since ShowPage comes through here, each page
    // turn also starts the pause afresh.
    if (sequence) sequence->Kill();
    engine::Node& node = *image->GetNode();
    auto hint = engine::Tweens::NewSequence();
    hint->AppendInterval(kHintPause);
    hint->Append(engine::TweenScale(node, kHintScale, kHintBeat));
    hint->Append(engine::TweenScale(node, 1.0f, kHintBeat));
    hint->Append(engine::TweenScale(node, kHintScale, kHintBeat));
    hint->Append(engine::TweenScale(node, 1.0f, kHintBeat));
    // One round lasts 3 + 4 × 0.25 = 4 seconds.
    hint->SetLoops(-1);
    sequence = hint;
}

void BattleRuleElementPopUpView::StopHint(engine::TweenPtr& sequence, engine::Image* image) {
    if (sequence) sequence->Kill();
    sequence = nullptr;
    // The pulse can be cut off in mid-beat, so the arrow is put back to its normal size by hand.
    if (image) image->GetNode()->Rect().localScale = {1, 1, 1};
}

void BattleRuleElementPopUpView::TurnTo(int32_t page) {
    nowPage = page;
    ShowPage();
}

void BattleRuleElementPopUpView::OnClickLeft() {
    // Drops any swipe distance still pending, so a click cannot be followed by a second turn from
    // OnUpdate.
    _startPosX = _endPosX;
    if (nowPage > 0) TurnTo(nowPage - 1);
}

void BattleRuleElementPopUpView::OnClickRight() {
    _startPosX = _endPosX;
    if (nowPage < static_cast<int32_t>(Pages.size()) - 1) TurnTo(nowPage + 1);
}

bool BattleRuleElementPopUpView::InRange(engine::Vector2 position) const {
    const engine::Application& app = GetEngine()->GetApplication();
    const auto width = static_cast<float>(app.ScreenWidth());
    const auto height = static_cast<float>(app.ScreenHeight());
    // The ranges are fractions of the screen, x the lower and y the upper bound, both inclusive. A
    // _rangeX of (0.1, 0.9) on a screen 1000 wide would accept 100 to 900.
    return position.x >= _rangeX.x * width && position.x <= _rangeX.y * width && position.y >= _rangeY.x * height &&
           position.y <= _rangeY.y * height;
}

void BattleRuleElementPopUpView::OnUpdate() {
    engine::Engine* engine = GetEngine();
    if (!engine) return;
    const engine::Input& input = engine->GetInput();
    const engine::Vector2 position = input.PointerPosition();
    if (input.PointerDown()) {
        // A press outside the area clears the flag, so its release is ignored even if it lands
        // inside.
        _clickAreaClick = InRange(position);
        if (_clickAreaClick) _startPosX = _endPosX = position.x;
    }
    // The end moves only on release, so a page turns when the pointer lifts, not during the drag.
    // A release outside the area leaves the distance at 0.
    if (_clickAreaClick && input.PointerUp() && InRange(position)) _endPosX = position.x;
    const float width = static_cast<float>(engine->GetApplication().ScreenWidth());
    // The threshold is a share of the screen width. A press at 800 released at 300 gives 500; if
    // that exceeds the threshold, toRight is false and the next page opens.
    if (std::fabs(_endPosX - _startPosX) > SwipeWidth * width) {
        const bool toRight = _endPosX > _startPosX;
        // Consumed, so that one swipe turns one page.
        _startPosX = _endPosX;
        // Moving to the right pulls in the previous page, hence the left handler.
        if (toRight)
            OnClickLeft();
        else
            OnClickRight();
    }
}

void BattleRuleElementPopUpView::BeforeBaseOnEnable() {
    // A token of 0 means not subscribed; the check keeps a repeated enable from adding a second
    // listener.
    if (engine::Button* left = LeftButton.Get(); left && !_leftToken)
        _leftToken = left->onClick.AddListener([this] { OnClickLeft(); });
    if (engine::Button* right = RightButton.Get(); right && !_rightToken)
        _rightToken = right->onClick.AddListener([this] { OnClickRight(); });
}

void BattleRuleElementPopUpView::BeforeBaseOnDisable() {
    if (engine::Button* left = LeftButton.Get(); left && _leftToken) left->onClick.RemoveListener(_leftToken);
    if (engine::Button* right = RightButton.Get(); right && _rightToken) right->onClick.RemoveListener(_rightToken);
    // Reset even when a button is gone, so the next enable can subscribe again.
    _leftToken = _rightToken = 0;
    StopHint(_leftHintSequence, ButtonImage(LeftButton));
    StopHint(_rightHintSequence, ButtonImage(RightButton));
}

void BattleRuleElementPopUpView::OnDestroy() {
    // Kills the sequences directly, without StopHint, so the arrows' nodes are not touched during
    // destruction.
    if (_leftHintSequence) _leftHintSequence->Kill();
    if (_rightHintSequence) _rightHintSequence->Kill();
    _leftHintSequence = _rightHintSequence = nullptr;
    AbstractUiViewBase<BattleRulePopUpModelView>::OnDestroy();
}

void BattleRuleElementPopUpView::RegisterType() {
    // Bound by reference, so that the phase and fields added below reach the registered type and
    // not a copy.
    auto& type = RegisterScreenType<BattleRuleElementPopUpView>(Name);
    // The swipe is read every frame.
    type.phases |= engine::PhaseUpdate;
    engine::AddField(type, "LeftButton", &BattleRuleElementPopUpView::LeftButton);
    engine::AddField(type, "RightButton", &BattleRuleElementPopUpView::RightButton);
    engine::AddField(type, "PageShows", &BattleRuleElementPopUpView::PageShows);
    engine::AddField(type, "Pages", &BattleRuleElementPopUpView::Pages);
}
