#pragma once
// The confirmation pop-up of a member change: a kick (-1), a leadership transfer (0) or a new position. The
// confirm sends "appoint_member" and waits; the reply closes the player card and the pop-up.

#include <any>
#include <cstdint>
#include <string>
#include <tuple>

#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class AllianceChangeJurisdictionConfirmPopupModelView : public ModelViewBase {};

class AllianceChangeJurisdictionConfirmPopupView
    : public AbstractUiViewBase<AllianceChangeJurisdictionConfirmPopupModelView> {
public:
    static constexpr const char* Name = "AllianceChangeJurisdictionConfirmPopupView";
    static constexpr const char* PlayerCardName = "PlayerInfoPopupView";
    static constexpr int32_t Kick = -1;
    static constexpr int32_t Transfer = 0;
    // The member position whose name a transfer text shows.
    static constexpr const char* MemberPosition = "7";
    // (player id, player name, change value)
    using Param = std::tuple<std::string, std::string, int32_t>;

    engine::Ref<engine::Text> InfoText;
    engine::Ref<engine::Button> ConfirmButton;
    engine::NodeRef WaitNode;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    void SetData(const std::any& param) override;

    void Confirm();
    const std::string& PlayerId() const { return _playerId; }
    int32_t ChangeValue() const { return _value; }

    static void RegisterType();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void SetWaiting(bool waiting);
    void Appointed();

    std::string _playerId;
    int32_t _value = 0;
    bool _waiting = false;
    EventToken _confirmToken = 0;
    AbstractCommand::CommandExecuteFailEvent::Subscription _refused;
};
