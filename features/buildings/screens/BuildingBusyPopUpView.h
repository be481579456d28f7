#pragma once
// The answer when every builder is busy: it offers to finish a running upgrade at once for gems (the skip
// continues the interrupted upgrade or construction as soon as it goes out) and to become VIP by buying a
// pass that brings an extra builder.

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "features/buildings/BuildingConfirmCostGemView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/widgets/CostButton.h"

class AbstractCommand;
class UserData;

// The running upgrade the busy pop-up offers to finish, and whether the player has the extra builder.
struct BusyBuilderOffer {
    std::string BuildingId;
    bool IsVip = false;
};

class BuildingBusyPopUpView : public AbstractUiViewBase<BuildingConfirmCostGemModelView> {
public:
    static constexpr const char* Name = "BuildingBusyPopUpView";
    // The pass whose product the become-VIP button buys.
    static constexpr const char* VipPassId = "pass_i_basic_5";

    engine::Ref<::CostButton> SkipBtn;
    engine::Ref<engine::Button> BecomeVipBtn;
    // Shown only to a player without the extra builder.
    engine::NodeRef NotVipBlock;
    engine::NodeRef FreeMarker;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // Nothing unless the parameter is a BuildingBusyPopViewParam.
    void SetData(const std::any& param) override;

    void CostButtonClick(CostResult result, int32_t costNumber, PlayerResourceEnum costResource);
    void SkipSuccessEvent(AbstractCommand& command);
    void BecomeVipButtonClick();

    // None while a builder is free (the upgrading buildings are fewer than the first builder plus the extra
    // slots, as the begin-task check counts). Otherwise the first upgrading building; with an extra builder the
    // last one instead when finishing it now costs strictly fewer gems.
    static std::optional<BusyBuilderOffer> EveryBuilderBusyOffer(const UserData& user);

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnUpdate() override;

private:
    std::function<void(const std::any&)> _afterSkipAction;
    std::any _needData;
    bool _isVip = false;
    EventToken _skipToken = 0;
    EventToken _vipToken = 0;
    EventToken _sendOutToken = 0;
};
