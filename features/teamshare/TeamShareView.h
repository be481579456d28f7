#pragma once
// The pop-up "TeamShareView": a team's title, power, cost and equipment power and its five hero-and-troop
// slots, for an own team from the team editor (with the share button) or a team received in chat (read-only).
// Sharing posts the team into the alliance chat (or, from the channel panel, the kingdom chat), waits for the
// server's answer behind the common mask, then closes and opens the chat on that channel.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/teamshare/TeamShareModelView.h"
#include "gamedata/settings/SettingSections.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class ShareTeamInfoCommand;
class TeamItemView;
class TeamShareChannelSelectPanel;

class TeamShareView : public AbstractUiViewBase<TeamShareModelView> {
public:
    static constexpr const char* Name = "TeamShareView";
    static constexpr const char* Path = "TeamShare/Templates/TeamSharePanel";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    static constexpr const char* TeamItemSharePath = "Hero/New/Castings/TeamItemShareV2";
    static constexpr const char* ChatViewName = "ChatView";
    static constexpr const char* NoAllianceText = "not_join_alliance";

    engine::Ref<engine::Text> TeamPowerText;
    engine::Ref<engine::Text> TeamCostText;
    engine::Ref<engine::Text> EquipmentAttrText;
    engine::Ref<engine::AdvancedText> TitleText;
    engine::NodeRef HeroAndTroopPanel;
    engine::Ref<engine::Button> ShareButton;
    engine::Ref<TeamShareChannelSelectPanel> ChannelSelectPanel;

    // The slot template, preloaded with the screen and released with it.
    static inline std::shared_ptr<TemplateUnit> TeamItemResource;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A TeamShareData (shared) becomes the model's record; anything else is ignored.
    void SetData(const std::any& param) override;

    void OnSharedButtonClick();
    void OnAllianceEvent();
    void OnStationEvent();
    void ProcessItem(TeamItemView* card, const std::string& position);

    const std::vector<engine::Ref<TeamItemView>>& TeamItemViews() const { return _teamItemViews; }

    static void ResetStaticFields() { TeamItemResource = nullptr; }
    static void Register();

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void AfterBaseOnDisable() override;

private:
    void Share(GdsEnumChatChannel channel);
    engine::Routine WaitShareSuccessCor(std::shared_ptr<ShareTeamInfoCommand> command);
    void OnCommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind);

    std::vector<engine::Ref<TeamItemView>> _teamItemViews;
    const std::vector<std::string> _teamItemPos{"0", "1", "2", "3", "4"};
    GdsEnumChatChannel _curChatChannel = GdsEnumChatChannel::Null;
    bool _getResponse = false;

    EventToken shareToken_ = 0;
    EventToken allianceToken_ = 0;
    EventToken stationToken_ = 0;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};
