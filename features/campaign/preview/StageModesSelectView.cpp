/*
 * Draws a difficulty button from its model and routes its input. SetData feeds the model, and
 * Refresh copies the derived values into the widgets. While the view is enabled, a tap on the
 * button goes out through the static ClickAction, and presses on the two float targets open the
 * lock tip or the reward item's tip. CanChoose splits the input: OnClick works only when it is
 * true, ShowLockTip only when it is false.
 */
#include "features/campaign/preview/StageModesSelectView.h"

#include "base/CompositeFormat.h"
#include "base/EnumNames.h"
#include "features/campaign/preview/CachedTemplate.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;

void StageModesSelectView::StageModesSelectViewTemplateAsync(std::function<void(const engine::Template*)> callback) {
    campaign_preview::CachedTemplateAsync(_template, Path, std::move(callback));
}

void StageModesSelectView::SetData(const StageModesSelectParam& param, const std::string& romanceId) {
    ModelView().SetData(param, romanceId);
    // A null record leaves the node with the name it had.
    if (param.GdsStageModesData)
        GetNode()->SetName(std::string(NodeNamePrefix) +
                           std::string(base::EnumName(param.GdsStageModesData->ModeName)));
}

void StageModesSelectView::OnEnable() {
    ViewBase::OnEnable();
    // The token identifies this listener, so that OnDisable can remove it again.
    clickToken_ = Utility::AddButtonClickListener(ClickBtn, [this] { OnClick(); });
    // The global qualifier is needed because the member FloatTarget hides the type of the same
    // name inside this class.
    if (::FloatTarget* target = FloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { ShowLockTip(a, x, y); };
    if (::FloatTarget* target = FirstAwardTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { ShowRewardTip(a, x, y); };
}

void StageModesSelectView::OnDisable() {
    Utility::RemoveButtonClickListener(ClickBtn, clickToken_);
    clickToken_ = 0;
    // Both handlers capture this, so they must not stay on the targets once the view is disabled.
    for (const auto* target : {&FloatTarget, &FirstAwardTarget})
        if (::FloatTarget* t = target->Get()) t->ClickDownEvent = nullptr;
    ViewBase::OnDisable();
}

void StageModesSelectView::OnClick() {
    const StageModesSelectModelView& model = ModelView();
    if (!model.CanChoose || !model.GdsStageModesData) return;
    // Listeners receive a reference to this local copy, which stays valid for the whole call
    // whatever they do to the model.
    const std::string id = model.GdsStageModesData->Id;
    ClickAction.Invoke(id);
}

void StageModesSelectView::ShowLockTip(FloatViewAlignmentType alignment, float disX, float disY) {
    if (ModelView().CanChoose) return;
    // The callback captures the node reference, alignment and offsets by value and not the view,
    // so it does not matter when the window is delivered or whether the button still exists then.
    const engine::NodeRef place(FloatTarget.Get() ? FloatTarget.Get()->GetNode() : nullptr);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view)
            view->NormalSetData(place.Get(), I18N::GetString("ui_stage_modes_lock_title"),
                                I18N::GetString("ui_stage_modes_lock_desc"), alignment, disX, disY);
    });
}

void StageModesSelectView::ShowRewardTip(FloatViewAlignmentType alignment, float disX, float disY) {
    const std::string id = ModelView().RewardId;
    // The id is empty when there is no reward or its first item did not resolve to an item record;
    // no tip opens then.
    if (id.empty()) return;
    const engine::NodeRef place(FirstAwardTarget.Get() ? FirstAwardTarget.Get()->GetNode() : nullptr);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Item, [=](FloatView* view) {
        if (view) view->ItemSetData(place.Get(), id, false, alignment, disX, disY);
    });
}

void StageModesSelectView::Refresh() {
    const StageModesSelectModelView& model = ModelView();
    UiEffectHelper::SetContentGray(!model.CanChoose, GetNode());
    Utility::SetTextContent(DisplayName, model.DisplayName);
    Utility::SetActive(Select, model.IsSelected);
    Utility::SetActive(FirstFinishReward, model.HaveFirstFinishReward);
    // The count is not written for a mode without a reward, as its reward node has just been
    // hidden.
    if (!model.HaveFirstFinishReward) return;
    if (!model.RewardIcon.empty())
        GetSpriteUtil::GetSpriteAsync(
            model.RewardIcon,
            [image = RewardIcon](const engine::AssetRef& sprite, engine::Object*) {
                // The reference is resolved only when the sprite arrives, so an image destroyed in
                // the meantime is skipped.
                if (engine::Image* target = image.Get()) target->sprite = sprite;
            },
            this);
    // A reward of 50 reads 0/50 before the first finish and 50/50 after it.
    Utility::SetTextContent(RewardStatus, base::Format("{0}/{1}", model.ReceivedRewardCount, model.TotalRewardCount));
}

void StageModesSelectView::ResetStaticFields() {
    // Drops the listeners together with the template pointer, since both are static and outlive
    // the single buttons.
    ClickAction.Clear();
    _template = nullptr;
}

void StageModesSelectView::Register() {
    using engine::AddField;
    using V = StageModesSelectView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("StageModesSelectView", engine::PhaseEndOfFrame);
    AddField(type, "DisplayName", &V::DisplayName);
    AddField(type, "Select", &V::Select);
    AddField(type, "ClickBtn", &V::ClickBtn);
    AddField(type, "FirstFinishReward", &V::FirstFinishReward);
    AddField(type, "RewardIcon", &V::RewardIcon);
    AddField(type, "RewardStatus", &V::RewardStatus);
    AddField(type, "FloatTarget", &V::FloatTarget);
    AddField(type, "FirstAwardTarget", &V::FirstAwardTarget);
}
