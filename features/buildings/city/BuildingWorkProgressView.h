#pragma once
// The work progress bar over a working building: the share of the work done (moved over a second when it
// grows), the time left, and whether the second builder is in use.

#include <string>
#include <vector>

#include "features/buildings/model/BuildingModelViewBase.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "ui/framework/ViewBase.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class ShowTimeText;

class BuildingWorkProgressView : public ViewBase<BuildingModelViewBase> {
public:
    static constexpr double SliderTweenTime = 1.0;

    engine::Ref<engine::Slider> WorkProgress;
    engine::Ref<::ShowTimeText> ShowTimeText;
    std::vector<UserDataChangeTypeEnum> UserDataCommandTypeEnums;
    engine::NodeRef Builder;
    engine::Ref<engine::Text> BuilderNum;

    void SetData(const std::string& position);

protected:
    void OnCreate() override;
    void OnDisable() override;
    void Refresh() override;

private:
    engine::TweenPtr sliderTween_;
};
