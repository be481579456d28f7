#pragma once
// The province reward chest on the co-op map (its state by the player's record, the tap that opens the
// pop-up) and the pop-up that collects the province's rewards: the first collection free, the repeats for
// gems up to the map's limit, and only for a player who has fought in this map.

#include <any>
#include <cstdint>
#include <string>

#include "base/Event.h"
#include "features/coop/coop/GveMapModelViews.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IView.h"

class Clickable;
class CostButton;
class FloatTarget;
class UiYield;
enum class CostResult : int32_t;
enum class FloatViewAlignmentType : int32_t;

// The province reward pop-up's parameter.
struct GveRegionBoxIps : UiViewParam {
    std::string GveId;
    std::string SeasonId;
    std::string ProvinceId;

    GveRegionBoxIps() = default;
    GveRegionBoxIps(std::string gveId, std::string seasonId, std::string provinceId)
        : GveId(std::move(gveId)), SeasonId(std::move(seasonId)), ProvinceId(std::move(provinceId)) {}
    std::string ToViewDataLog() override { return GveId + "-" + SeasonId + "-" + ProvinceId; }
};

class GveProvinceRewardView : public engine::Component {
public:
    static constexpr const char* PopupName = "GveProvinceRewardPopupView";

    std::string SeasonId;
    std::string ProvinceId;
    engine::NodeRef Unaccepted;
    engine::NodeRef Accepted;
    engine::NodeRef Ended;
    engine::NodeRef Collected;

    // The panel of the province's state in the player's record of the map shown.
    void SetData();
    void Click(::Clickable* clickable);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<::Clickable> _clickable;
    bool _clickableLooked = false;
    Event<::Clickable*>::Subscription clickSubscription_;
    EventToken rewardToken_ = 0;
};

class GveProvinceRewardPopupView : public AbstractUiViewBase<GveProvinceRewardModelView> {
public:
    static constexpr const char* Name = "GveProvinceRewardPopupView";

    engine::Ref<::UiYield> UiYield;
    engine::NodeRef CanCollectPanel;
    engine::NodeRef FightTip;
    engine::NodeRef LockPanel;
    engine::NodeRef EndPanel;
    engine::Ref<engine::Text> RemainText;
    engine::Ref<::CostButton> BuyButton;
    engine::Ref<engine::Button> FreeButton;
    engine::Ref<::FloatTarget> FloatTarget;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A GveRegionBoxIps goes to the model view; anything else is ignored.
    void SetData(const std::any& param) override;

    void FreeButtonClick();
    void BuyButtonClick(CostResult result, int32_t number, PlayerResourceEnum resource);
    void ShowRate(FloatViewAlignmentType alignment, float disX, float disY);

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken costToken_ = 0;
    EventToken freeToken_ = 0;
};
