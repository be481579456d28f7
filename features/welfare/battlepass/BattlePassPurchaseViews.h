#pragma once
// The battle pass's purchase pop-ups: the paid-track chooser ("GetHighBattlePassView"), which starts the store
// purchase of the low or the high tier; the upgrade pop-up ("BattlePassUpgradePopupView") shown once such a
// purchase is settled; and the buy-one-level pop-up ("GainBattlePassLevelView"), which prices the next level in
// gems and sends the level purchase after the common gem confirmation.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class UiYield;
class Yield;

class GetHighBattlePassModelView : public ModelViewBase {
public:
    std::string BattlePassId;
    std::string _lowSkuId;
    std::string _highSkuId;
    std::string LowPrice;
    std::string HighPrice;
    std::shared_ptr<Yield> LowYield;
    std::shared_ptr<Yield> HighYield;
    int32_t GainPoint = 0;
    int32_t CanArriveLevel = 0;

    void SetBattlePassId(const std::string& id) { SetValue(BattlePassId, id); }
    bool DataReady() const override { return !BattlePassId.empty(); }
    void UpdateInternalData() override;
    // Start the store purchase of the tier's product, with no offer id.
    void GetLow() const;
    void GetHigh() const;
};

class GetHighBattlePassView : public AbstractUiViewBase<GetHighBattlePassModelView> {
public:
    static constexpr const char* Name = "GetHighBattlePassView";

    engine::Ref<engine::Button> GainLowButton;
    engine::Ref<engine::Button> GainHighButton;
    engine::Ref<engine::Text> LowPriceText;
    engine::Ref<engine::Text> HighPriceText;
    engine::Ref<UiYield> LowUiYield;
    engine::Ref<UiYield> HighUiYield;
    engine::Ref<engine::Text> GainPointText;
    engine::Ref<engine::Text> CanArriveLevelText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Takes the season id as text; anything else is ignored.
    void SetData(const std::any& param) override;

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void OnTier(bool high);

    bool _isHigh = false;
    int32_t _point = 0;
    int32_t _level = 0;
    EventToken lowToken_ = 0;
    EventToken highToken_ = 0;
    EventToken successToken_ = 0;
};

class BattlePassUpgradePopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "BattlePassUpgradePopupView";
    // (high tier bought, level reached, points granted, bought rewards)
    using Param = std::tuple<bool, int32_t, int32_t, std::shared_ptr<Yield>>;

    // Raised when the pop-up closes; the reward track then asks for the season's new record.
    static inline Event<> BattlePassGetHigh;

    engine::NodeRef LowNode;
    engine::NodeRef HighNode;
    engine::Ref<engine::Text> GainLevel;
    engine::Ref<engine::Text> GainPoint;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void SetData(const std::any& param) override;
    // The common close, then the reward pop-up when the rewards hold an item, then BattlePassGetHigh.
    void CloseMethod() override;

    static void ResetStaticFields() { BattlePassGetHigh.Clear(); }
    static void RegisterType();

protected:
    void Refresh() override {}

private:
    std::shared_ptr<Yield> _rewards;
};

class GainBattlePassLevelModelView : public ModelViewBase {
public:
    std::string _battlePassId;
    int32_t CurrentLevel = 0;
    int32_t NeedPoint = 0;
    int32_t CurrentNeedGemNum = 0;
    int32_t NeedGem = 0;

    // The season and the number of levels to buy (always one).
    void SetData(const std::string& battlePassId, int32_t levels);
    bool DataReady() const override { return !_battlePassId.empty(); }
    void UpdateInternalData() override;
};

class GainBattlePassLevelView : public AbstractUiViewBase<GainBattlePassLevelModelView> {
public:
    static constexpr const char* Name = "GainBattlePassLevelView";

    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Text> CurrendNeedGem;
    engine::Ref<engine::Text> DescText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Takes the season id as text; anything else is ignored.
    void SetData(const std::any& param) override;

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void OnConfirm();
    void OnConfirmed();

    std::string _battlePassId;
    int32_t _levels = 1;
    EventToken confirmToken_ = 0;
    EventToken confirmedToken_ = 0;
};
