#pragma once
// The arena standings pop-up "RankArenaRankPopupView" (parameter: the arena kind, Senior or Tournament): the
// global or local standings with the player's own line, the band name and icon for the ranked arena. Each
// switch between global and local asks again; the tournament's pop-up closes when its season ends.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/arena/JuniorArenaCommands.h"
#include "features/arena/TournamentCommands.h"
#include "net/AbstractCommand.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/PlayerEnums.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class PlayerAvatarUi;
class QelToggleButton;

class RankArenaRankPopupModelView : public ModelViewBase {
public:
    GdsEnumArenaType ArenaType = GdsEnumArenaType::Senior;
    bool Global = true;
    int32_t MyScore = 0;
    int32_t MyRank = -1;
    std::string MyRankIconPath;
    std::string MyRankName;
    std::string ArenaIdValue;
    // Null while the reply is awaited.
    std::optional<std::vector<ArenaPlayerBriefInfo>> RankList;
    Event<> TournamentEndEvent;

    // Drops the list and the stored replies, asks for the standings and raises the data change.
    void SetData(bool global, GdsEnumArenaType arenaType);
    void UpdateInternalData() override;
    void Activate() override;
    void Deactivate() override;

private:
    std::optional<GetArenaRankListCommand::ResponseData> _arenaReply;
    std::optional<GetTournamentRankListCommand::ResponseData> _tournamentReply;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};

class RankArenaRankPopupView : public AbstractUiViewBase<RankArenaRankPopupModelView> {
public:
    static constexpr const char* Name = "RankArenaRankPopupView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    static constexpr const char* ItemTemplate = "RankArenaRankItem";

    engine::Ref<::QelToggleButton> GlobalButton;
    engine::Ref<::QelToggleButton> LocalButton;
    engine::Ref<engine::LoopGridView> GridView;
    engine::NodeRef WaitContent;
    engine::NodeRef InfoContent;
    engine::Ref<engine::Text> MyRank;
    engine::Ref<engine::Text> MyScore;
    engine::Ref<::PlayerAvatarUi> MyAvatar;
    engine::Ref<engine::Image> MyRankIcon;
    engine::Ref<engine::Text> MyNameText;
    engine::Ref<engine::Text> MyRankNameText;
    engine::NodeRef EmptyContent;
    engine::Ref<engine::Text> RankArenaTopTenText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A GdsEnumArenaType; anything else is ignored.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    engine::Node* GetItemByRowColumn(engine::LoopGridView& grid, int index, int row, int column);

    Event<>::Subscription _tournamentEndSubscription;
};
