/*
 * Fills one reward entry and animates it frame by frame. SetData stores the targets, the start
 * values and the per-frame speeds, draws the first state and sets the full mark; OnUpdate then
 * moves the shown number and the bar towards their targets until both arrive and _showProgress
 * drops. The wait before the first step runs from OnEnable, not from SetData. A press on the entry
 * goes through the FloatTarget callback to DetailsButtonClick, which maps the drop kind to a
 * player resource for the float window.
 */
#include "features/campaign/result/DropItemView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "features/campaign/preview/CachedTemplate.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"

namespace {

void SetShown(const engine::NodeRef& node, bool shown) {
    if (engine::Node* target = node.Get()) target->SetActive(shown);
}

}  // namespace

// Missing user data or player settings count as below the top level, so experience is then judged
// by its stock and capacity alone.
bool DropItemView::AtMaxLevel() {
    const auto user = UserDataUpdateManager::UserDataInstance;
    const GdsSetting* setting = GdsManager::GdsSetting();
    return user && setting && setting->Player && user->Level >= setting->Player->PlayerMaxLevel;
}

void DropItemView::OnEnable() { _timeZero = static_cast<float>(GetEngine()->Time()); }

void DropItemView::SetData(DropItemEnum dropItemEnum, int32_t number, bool showProgress, int32_t userNumber,
                           int32_t maxNumber, bool isNotShowSlider) {
    _isNotShowSlider = isNotShowSlider;
    // The callback holds a Ref instead of a bare pointer, so a press that arrives after the view
    // is gone does nothing.
    if (FloatTarget* target = GetNode()->GetComponent<FloatTarget>())
        target->ClickDownEvent = [self = engine::Ref<DropItemView>(this)](FloatViewAlignmentType a, float x, float y) {
            if (DropItemView* view = self.Get()) view->DetailsButtonClick(a, x, y);
        };
    // Must be set before the speeds are worked out below, since FinishTime reads it to choose the
    // duration.
    _dropItemEnum = dropItemEnum;
    GetSpriteUtil::GetDropItemSpriteAsync(
        dropItemEnum,
        [icon = IconImage](const engine::AssetRef& sprite, engine::Object*) {
            if (engine::Image* image = icon.Get()) image->sprite = sprite;
        },
        this);
    if (engine::Slider* slider = ProgressSlider.Get()) slider->GetNode()->SetActive(showProgress);
    const bool maxLevelExp = dropItemEnum == DropItemEnum::Exp && AtMaxLevel();
    // A stock of 0 against a capacity of 0 also counts as full, which agrees with the full bar
    // SetBar draws for that capacity.
    CheckFull(userNumber >= maxNumber || maxLevelExp);
    if (!showProgress) {
        _showProgress = false;
        ShowNumber(static_cast<float>(number));
        return;
    }
    _number = static_cast<float>(number);
    _showProgress = true;
    _userNumber = static_cast<float>(userNumber);
    _maxNumber = static_cast<float>(maxNumber);
    _textShowNumber = 0;
    // In this mode the gain is written at once. OnUpdate returns before its counting part, so the
    // 0 left in _textShowNumber does not overwrite the text.
    if (isNotShowSlider) {
        _sliderShowNumber = _userNumber;
        ShowNumber(_number);
    } else {
        // userNumber already includes the gain: with 500 held, 100 gained and a capacity of 1000,
        // the bar runs from 0.4 to 0.5. A full storage starts at its target, so just the text
        // counts.
        _sliderShowNumber = userNumber >= maxNumber ? _userNumber : _userNumber - _number;
        // A gain of 100 over 2 seconds gives 100 / 2 * 0.02 = 1 per frame, so about 100 frames;
        // for Recruits the step is about 3.
        _sliderSpeed = _number / FinishTime() * FixedTimeStep;
        _addNumSpeed = _number / FinishTime() * FixedTimeStep;
        ShowNumber(0);
    }
    if (maxLevelExp) {
        if (engine::Slider* slider = ProgressSlider.Get()) slider->SetValueWithoutNotify(1);
    } else {
        SetBar();
    }
    if (userNumber >= maxNumber) CheckFull(true);
}

// Besides the marks this pushes the bar to one end, which is why SetData calls SetBar after it to
// restore the real ratio.
void DropItemView::CheckFull(bool isFull) {
    SetShown(BlackCoverNode, isFull);
    SetShown(FullTextNode, isFull);
    if (engine::Image* fill = FillImage.Get()) fill->sprite = isFull ? FullSprite : NotFullSprite;
    if (engine::Slider* slider = ProgressSlider.Get()) slider->SetValueWithoutNotify(isFull ? 1.0f : 0.0f);
}

void DropItemView::OnUpdate() {
    if (static_cast<float>(GetEngine()->Time()) - _timeZero < TIME_START_INCREASE) return;
    if (_isNotShowSlider) {
        SetBar();
        return;
    }
    if (!_showProgress) return;
    // The clamp makes the last step land exactly on the target: 99.5 plus a step of 1 becomes 100,
    // not 100.5.
    if (_textShowNumber < _number) _textShowNumber = std::min(_textShowNumber + _addNumSpeed, _number);
    if (_sliderShowNumber < _userNumber) _sliderShowNumber = std::min(_sliderShowNumber + _sliderSpeed, _userNumber);
    // The flag drops before the drawing below, so this frame still shows the final values and the
    // next one returns early.
    if (_textShowNumber >= _number && _sliderShowNumber >= _userNumber) _showProgress = false;
    ShowNumber(_textShowNumber);
    SetBar();
}

void DropItemView::ShowNumber(float value) {
    if (engine::Text* text = NumberText.Get()) text->text = "x" + std::to_string(std::lround(value));
}

void DropItemView::SetBar() {
    engine::Slider* slider = ProgressSlider.Get();
    if (!slider) return;
    slider->SetValueWithoutNotify(_maxNumber > 0 ? _sliderShowNumber / _maxNumber : 1.0f);
}

PlayerResourceEnum DropItemView::ResourceOf(DropItemEnum kind) {
    switch (kind) {
        case DropItemEnum::Exp: return PlayerResourceEnum::Exp;
        case DropItemEnum::Gem: return PlayerResourceEnum::Gem;
        case DropItemEnum::Recruits: return PlayerResourceEnum::Recruits;
        case DropItemEnum::Iron: return PlayerResourceEnum::Iron;
        case DropItemEnum::ToadCoin: return PlayerResourceEnum::ToadCoin;
        default: return PlayerResourceEnum::Food;
    }
}

void DropItemView::DetailsButtonClick(FloatViewAlignmentType alignment, float disX, float disY) {
    const engine::NodeRef self(GetNode());
    const PlayerResourceEnum resource = ResourceOf(_dropItemEnum);
    // The lambda copies the node reference and the resource and uses no member, so it does not
    // depend on this view still existing when the window calls back.
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Resource, [=](FloatView* view) {
        if (view) view->ResourceSetData(self.Get(), resource, alignment, disX, disY);
    });
}

void DropItemView::DropItemViewTemplateFieldAsync(std::function<void(const engine::Template*)> callback) {
    campaign_preview::CachedTemplateAsync(_dropItemView, Path, std::move(callback));
}

void DropItemView::Register() {
    using engine::AddField;
    auto& type = engine::ComponentRegistry::Instance().Register<DropItemView>("DropItemView");
    AddField(type, "IconImage", &DropItemView::IconImage);
    AddField(type, "NumberText", &DropItemView::NumberText);
    AddField(type, "FillImage", &DropItemView::FillImage);
    AddField(type, "ProgressSlider", &DropItemView::ProgressSlider);
    AddField(type, "FullTextNode", &DropItemView::FullTextNode);
    AddField(type, "FullSprite", &DropItemView::FullSprite);
    AddField(type, "NotFullSprite", &DropItemView::NotFullSprite);
    AddField(type, "BlackCoverNode", &DropItemView::BlackCoverNode);
}
