#pragma once
// The junior arena's rewards pop-up "ArenaRewardsPopup": what the player's rank earns at the daily settlement
// and at the season's end, with a countdown to the next daily settlement.

#include <any>
#include <cstdint>
#include <memory>

#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/params/ParamRecord.h"

class ShowTimeText;
class UiYield;
class Yield;

class ArenaRewardsPopModelView : public ModelViewBase {
public:
    int64_t EndTime = 0;
    // The 0-based rank the bands are tested with.
    int32_t Rank = 0;
    // The rewards of the first band holding Rank; kept from the previous parameter when no band holds it.
    std::shared_ptr<Yield> SeasonYield;
    std::shared_ptr<Yield> DailyYield;

    void SetData(int64_t endTime, int32_t rank);
    bool DataReady() const override { return _dataSet; }
    void UpdateInternalData() override;
    void ClearData() override { _dataSet = false; }

private:
    bool _dataSet = false;
};

class ArenaRewardsPopView : public AbstractUiViewBase<ArenaRewardsPopModelView> {
public:
    static constexpr const char* Name = "ArenaRewardsPopup";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    struct ViewParam : ParamRecord {
        int32_t Rank = 0;
        int64_t Time = 0;
        ViewParam(int32_t rank, int64_t time) : Rank(rank), Time(time) {}
    };

    engine::Ref<::ShowTimeText> DailyCountDownTime;
    engine::Ref<engine::Text> CurrentRank;
    engine::Ref<::UiYield> DailyYield;
    engine::Ref<::UiYield> SeasonYield;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    // A ViewParam (shared) sets the model's time and rank; anything else is ignored.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;
};
