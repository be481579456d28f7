#pragma once
// The ad tower pop-up "AdsTowerPopupView" (Popup layer, no parameter): the views left and the countdown to the
// next view or to the refill, the watch button (covered while no advertisement is loaded), the chest with its
// progress, reward list and claim, the remind-me check box and the info tip. The watch asks the game server's
// token first; the prize arrives with the server's push.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/shop/ads/AdsTowerPopupModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class ShowTimeText;
class UiYield;
class Yield;

class AdsTowerPopupView : public AbstractUiViewBase<AdsTowerPopupModelView> {
public:
    static constexpr const char* Name = "AdsTowerPopupView";
    static constexpr const char* WaitingTipKey = "ads_waiting_tip";
    static constexpr const char* ShowFailedKey = "ad_show_failed";
    static constexpr const char* BoxInfoKey = "adstower_popup_info1";
    static constexpr const char* InfoTitleKey = "adstower_popup_title";
    static constexpr const char* InfoDescKey = "adstower_tip_desc";
    static constexpr const char* ChestTitleKey = "adstower_popup_chest_tip_title";
    static constexpr const char* ChestDescKey = "adstower_popup_chest_tip_desc";

    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Slider> RewardedBoxProgress;
    engine::Ref<engine::Text> RewardedBoxProgressText;
    engine::Ref<engine::Button> RemindMeCheckBox;
    engine::NodeRef RemindMeSelectedFlag;
    engine::Ref<engine::Button> RewardBoxButton;
    engine::NodeRef RewardBoxCanOpenState;
    engine::Ref<::UiYield> DisplayRewards;
    engine::Ref<engine::Text> BoxInfoText;
    engine::Ref<engine::Button> AdInfoButton;
    engine::NodeRef DisableImage;
    engine::NodeRef WaitingObject;
    // Its parent node is the countdown's panel, shown with it.
    engine::Ref<::ShowTimeText> CountdownText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Logs the window's close, then closes as every screen does.
    void CloseMethod() override;

    void OnConfirmClick();
    void OnInfoClick();
    void OnRewardBoxClick();
    void OnRemindMeClick();

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // One window log of kind with the loaded advertisement's description and the ad tower's views left.
    static void LogWindow(const char* kind);
    void OnAdShowFailed();
    void OnAdClosed();
    void OnBoxReward(const std::shared_ptr<Yield>& reward);
    engine::Node* CountdownPanel() const;

    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttonTokens;
    EventToken _boxToken = 0;
    EventToken _showFailedToken = 0;
    EventToken _closedToken = 0;
};
