/*
 * Copies the work state of one building from its model to the slider, the time text and the
 * builder badge. SetData hands the model its position, and Refresh then fills whichever widgets
 * are present. At most one slider tween is held, so a new refresh or a disable kills the running
 * one first.
 */
#include "features/buildings/city/BuildingWorkProgressView.h"

#include <limits>
#include <span>

#include "net/UserDataUpdateManager.h"
#include "platform/engine/tween/Tweens.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "ui/widgets/ShowTimeText.h"

void BuildingWorkProgressView::OnCreate() {
    ViewBase::OnCreate();
    // The kinds come from a registered field, which has to be filled before this call.
    ModelView().SetListenToUserDataCommandTypeEnumHashSet(
        std::span<const UserDataChangeTypeEnum>(UserDataCommandTypeEnums.data(), UserDataCommandTypeEnums.size()));
}

void BuildingWorkProgressView::OnDisable() {
    ViewBase::OnDisable();
    if (sliderTween_) sliderTween_->Kill();
    sliderTween_ = nullptr;
}

void BuildingWorkProgressView::SetData(const std::string& position) {
    ModelView().SetData(position, UserDataUpdateManager::Time);
}

void BuildingWorkProgressView::Refresh() {
    BuildingModelViewBase& model = ModelView();
    const float progress = model.WorkProgress.value_or(0.0f);
    if (engine::Slider* slider = WorkProgress.Get()) {
        if (sliderTween_) sliderTween_->Kill();
        sliderTween_ = nullptr;
        // True only for exact zero. A reset or a drop is shown at once and only growth glides: 0.8
        // to 0.2 jumps, 0.2 to 0.5 is tweened.
        const bool zero = std::abs(progress) < std::numeric_limits<float>::denorm_min();
        if (zero || progress < slider->Value()) {
            slider->SetValue(progress);
        } else {
            // The callbacks check a reference because the slider can be destroyed while the tween
            // runs.
            engine::Ref<engine::Slider> ref(slider);
            sliderTween_ = engine::Tweens::To<float>([ref] { return ref ? ref->Value() : 0.0f; },
                                                     [ref](const float& value) {
                                                         if (engine::Slider* s = ref.Get()) s->SetValue(value);
                                                     },
                                                     progress, SliderTweenTime);
            sliderTween_->SetEase(engine::Ease::Linear).SetTarget(slider);
        }
    }
    if (::ShowTimeText* time = ShowTimeText.Get()) time->SetTime(model.WorkLeftTime, false, nullptr, false);
    const std::shared_ptr<UserData> user = model.UserData();
    const bool upgrading = model.BuildingData && model.BuildingData->BuildingState() == GdsEnumBuildingState::Upgrading;
    if (engine::Node* builder = Builder.Get()) builder->SetActive(user && user->ExtraBuildSlot >= 1 && upgrading);
    // With one extra slot the limit is 2, so one running upgrade gives 1/2 and two give 2/2.
    if (engine::Text* number = BuilderNum.Get())
        number->text = user && user->UpgradingBuildingCount < user->ExtraBuildSlot + 1 ? "1/2" : "2/2";
}
