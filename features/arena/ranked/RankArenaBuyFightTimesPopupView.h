#pragma once
// The fight purchase pop-up "RankArenaBuyFightTimesPopupView" (parameter: the energy kind): confirms buying the
// day's next purchase for gems, of the ranked arena's fights (RankArena) or of the trial tower's tickets
// (TrainTowerTicket), showing what one purchase gives, its price and the purchases left.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/ui/ButtonBindings.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class AbstractCommand;

class RankArenaBuyFightTimesPopupModelView : public ModelViewBase {
public:
    EnergyEnum EnergyType = EnergyEnum::RankArena;
    int32_t BuyTimes = 0;
    int32_t MaxBuyTimes = 0;
    int32_t SingleBuyGiveFightTimes = 0;
    // The first item of the next purchase's price; 0 once no purchase is left.
    int32_t CostGemNum = 0;
    std::string Desc;
    std::string LeftTimesDesc;

    void SetData(EnergyEnum energyType);
    bool DataReady() const override { return _dataReady; }
    void UpdateInternalData() override;
    void ClearData() override { _dataReady = false; }

private:
    bool _dataReady = false;
};

class RankArenaBuyFightTimesPopupView : public AbstractUiViewBase<RankArenaBuyFightTimesPopupModelView> {
public:
    static constexpr const char* Name = "RankArenaBuyFightTimesPopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    engine::Ref<engine::Text> Desc;
    engine::Ref<engine::Text> LeftTimes;
    engine::Ref<engine::Button> ConfirmButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // An EnergyEnum; anything else is ignored.
    void SetData(const std::any& param) override;
    void ConfirmBuy();

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    ButtonBindings _buttons;
};
