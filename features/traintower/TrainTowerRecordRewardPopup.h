#pragma once
// The trial tower's floor-reward list "TrainTowerRecordRewardPopup": one row per open floor up to the last
// floor with a clear reward, each with its reward and a collected mark for the floors behind the player. It
// opens with the given floor half a viewport from the top.

#include <any>
#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class GdsTrainTowerSetting;
class UiYield;

class TrainTowerRecordRewardModelView : public ModelViewBase {
public:
    int32_t FloorLevel = 0;
    int32_t TotalRewardCount = 0;
    std::string CurProgress;
    const GdsTrainTowerSetting* TrainTowerSetting = nullptr;

    // A change notice only for a new level.
    void SetFloorLevel(int32_t level) { SetValue(FloorLevel, level); }
    void UpdateInternalData() override;
};

// One floor's row (template "TrainTowerRecordPopupItem").
class TrainTowerRecordPopupItem : public engine::Component {
public:
    engine::Ref<engine::Text> TitleText;
    engine::Ref<UiYield> RewardList;
    engine::NodeRef CollectedMark;

    // The floor of the 0-based index.
    void SetData(int32_t index);

    static void RegisterType();
};

class TrainTowerRecordRewardPopup : public AbstractUiViewBase<TrainTowerRecordRewardModelView> {
public:
    static constexpr const char* Name = "TrainTowerRecordRewardPopup";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    static constexpr const char* ItemTemplate = "TrainTowerRecordPopupItem";

    engine::Ref<engine::LoopListView> FloorList;
    engine::Ref<engine::Text> ProgressText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A boxed 32-bit floor level; anything else is ignored.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;
};
