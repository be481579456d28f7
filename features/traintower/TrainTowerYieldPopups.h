#pragma once
// The trial tower's idle yield: the collect pop-up (what has accumulated since the last collection, the hourly
// rate of the main reward and the reward the server offers) and the quick collect pop-up (a paid collection of a
// fixed length of idle time, a few times a day), with the floor screen's idle-time label.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class CostButton;
class CostItem;
class Cost;
class GdsTrainTowerSetting;
class ShowTimeText;
class UiYield;
class Yield;

class TrainTowerCollectYieldPopupModelView : public ModelViewBase {
public:
    std::string FloorTitle;
    int64_t OfflineTime = 0;
    int64_t MaxOfflineTime = 0;
    std::shared_ptr<Yield> OfflineRewardYield;
    bool IsDataReady = false;
    std::string EquipCoinProduce;
    int32_t FloorLevel = 0;

    void SetData(int32_t floorLevel);
    // Sends the normal (not quick) collect.
    void CollectReward();
    // Asks the server what a collection would pay now.
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

    // The hourly rate text of the displayed reward for the cleared floor; none when the settings give no rate
    // (no range, no display id, no rate with that id and a known item, or no positive divisor).
    static std::optional<std::string> HourlyRate(const GdsTrainTowerSetting& setting, int32_t clearedFloor);

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

class TrainTowerCollectYieldPopup : public AbstractUiViewBase<TrainTowerCollectYieldPopupModelView> {
public:
    static constexpr const char* Name = "TrainTowerCollectYieldPopup";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> RateText;
    engine::Ref<engine::Text> MaxTimeText;
    engine::Ref<ShowTimeText> OfflineTimeText;
    engine::NodeRef DefaultInfo;
    engine::Ref<UiYield> RewardList;
    engine::Ref<engine::Button> CollectButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A boxed 32-bit floor level; anything else is ignored.
    void SetData(const std::any& param) override;
    void OnCollectButtonClick();

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken collectToken_ = 0;
};

class TrainTowerQuickCollectPopupModelView : public ModelViewBase {
public:
    int32_t RemindCount = 0;
    int64_t ResetDuration = 0;
    std::shared_ptr<CostItem> CostGemItem;
    int64_t RewardDuration = 0;
    std::shared_ptr<Cost> CollectCost;
    // Asks the screen to close: the day's last quick collect has been made.
    Event<> ClosePopEvent;

    // Sends the quick collect.
    void CollectReward();
    // Seconds from now to the next `hour`:00:00 of the day in UTC+8; at or after that hour, the next day's.
    static int64_t GetTimeDelta(int32_t hour);
    static int64_t GetTimeDelta(int32_t hour, int64_t now);

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

class TrainTowerQuickCollectPopup : public AbstractUiViewBase<TrainTowerQuickCollectPopupModelView> {
public:
    static constexpr const char* Name = "TrainTowerQuickCollectPopup";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    engine::Ref<engine::Text> InfoText;
    engine::Ref<CostButton> CollectCostButton;
    engine::Ref<ShowTimeText> ResetTimeText;
    engine::Ref<engine::Text> RemindCountText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    void OnBuyButtonClick();

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken buyToken_ = 0;
    EventToken closeToken_ = 0;
};

namespace train_tower_idle {

// The floor screen's idle-time label: hidden (its parent node) below the collect floor or before a first
// collection; else the idle seconds up to the cap, "ui_full" once there (and the routine ends), re-read every
// half second of real time.
engine::Routine IdleTimeLabel(engine::Ref<engine::Text> label, std::function<int32_t()> stageLevel);

}  // namespace train_tower_idle
