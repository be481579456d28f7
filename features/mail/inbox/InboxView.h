#pragma once
// The inbox screen: the mail tab with its rows and the delete-all and claim-all buttons, and the battle-report
// tab with its all/collected lists, the detail of one report, its collect and its shares to the chat.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/alliance/chat/LoadingTipStatus.h"
#include "features/mail/inbox/InboxModelView.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IView.h"

class CommonTeamItemMiddleCard;
class InboxSocialItemView;
class PlayerAvatarUi;
class QelToggleButton;
class RefreshMarkItem;
namespace engine {
class LoopListView;
}

class InboxView : public AbstractUiViewBase<InboxModelView> {
public:
    static constexpr const char* Name = "InboxView";
    static constexpr const char* MailItemTemplate = "Inbox/Templates/InboxSocialItem";
    static constexpr const char* NoUnreadBattleLogText = "ui_no_unread_battle_log";

    class ViewParam : public UiViewParam {
    public:
        ViewParam() = default;
        ViewParam(int32_t openTabType, InboxModelView::BattleLogTypeEnum logTypeEnum,
                  std::optional<std::string> lastLogId, std::shared_ptr<BattleReplayLog> selectLog, bool comeFromChat)
            : OpenTabType(openTabType),
              LogTypeEnum(logTypeEnum),
              LastLogId(std::move(lastLogId)),
              SelectLog(std::move(selectLog)),
              ComeFromChat(comeFromChat) {}
        int32_t OpenTabType = InboxModelView::MailTab;
        InboxModelView::BattleLogTypeEnum LogTypeEnum = InboxModelView::BattleLogTypeEnum::All;
        std::optional<std::string> LastLogId;
        std::shared_ptr<BattleReplayLog> SelectLog;
        bool ComeFromChat = false;
        std::string ToViewDataLog() override;
    };

    engine::Ref<QelToggleButton> MailToggle;
    engine::Ref<QelToggleButton> BattleLogToggle;
    engine::NodeRef WaitingBlock;
    // Mail tab.
    engine::NodeRef MailBlock;
    engine::NodeRef MailScrollView;
    engine::NodeRef MailItemParent;
    engine::Ref<engine::Button> DeleteAllButton;
    engine::Ref<engine::Button> GainAllButton;
    engine::NodeRef NoMailPanel;
    // Report list.
    engine::NodeRef BattleLogBlock;
    engine::Ref<QelToggleButton> AllLogToggle;
    engine::Ref<QelToggleButton> CollectedLogToggle;
    engine::Ref<engine::Button> ReadAllButton;
    engine::Ref<engine::LoopListView> BattleLogList;
    engine::NodeRef EmptyLogBlock;
    int32_t LoadingTipItemHeight = 0;
    // Report detail.
    engine::NodeRef BattleLogDetailBlock;
    engine::Ref<PlayerAvatarUi> OwnerAvatarUi;
    engine::Ref<engine::Button> OwnerAvatarButton;
    engine::Ref<engine::Text> OwnerName;
    engine::Ref<engine::Text> OwnerAllianceName;
    engine::NodeRef OwnerAttackFlag;
    engine::NodeRef OwnerDefenceFlag;
    engine::Ref<engine::Text> OwnerTeamPower;
    std::vector<engine::Ref<CommonTeamItemMiddleCard>> OwnerTeamCards;
    engine::NodeRef WinMark;
    engine::NodeRef LoseMark;
    engine::NodeRef PlayerEnemyBlock;
    engine::Ref<PlayerAvatarUi> EnemyAvatarUi;
    engine::Ref<engine::Button> EnemyAvatarButton;
    engine::Ref<engine::Text> EnemyName;
    engine::Ref<engine::Text> EnemyAllianceName;
    engine::NodeRef EnemyAttackFlag;
    engine::NodeRef EnemyDefenceFlag;
    engine::Ref<engine::Text> EnemyTeamPower;
    // Filled for player and tower opponents alike.
    std::vector<engine::Ref<CommonTeamItemMiddleCard>> EnemyTeamCards;
    engine::NodeRef EnvironmentEnemyBlock;
    engine::Ref<engine::Text> EnvironmentEnemyName;
    engine::Ref<engine::Text> EnvironmentEnemyTeamPower;
    engine::Ref<engine::Button> ReplayButton;
    engine::Ref<engine::Button> ShareButton;
    engine::Ref<engine::Button> CollectButton;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Text> HappenTimeText;
    engine::NodeRef SharePanel;
    engine::Ref<engine::Button> SharePanelCloseButton;
    engine::Ref<engine::Button> ShareAllianceButton;
    engine::Ref<engine::Button> ShareKingdomButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // A ViewParam; anything else is ignored.
    void SetData(const std::any& param) override;

    void DeleteAllClick();
    void DeleteAll();
    void GainAllClick();
    void MailToggleClick();
    void BattleLogToggleClick();
    void LogTypeToggleClick(InboxModelView::BattleLogTypeEnum type);
    void BattleLogClick(const BattleReplayLog& log);
    void BackClick();
    void CollectClick();
    void ReadAllClick();
    // The player pop-up of the report's owner or of its opponent.
    void AvatarClick(bool owner);
    void ShareToChannel(bool alliance);
    // The replay of the shown report in the battle scene; leaving it reopens the inbox as it was.
    void ReplayClick();

    // Pull to load the next page: while the list is dragged, past LoadingTipItemHeight the tip asks to let go;
    // letting go there asks for the page after the last listed report.
    void OnDraging();
    void OnEndDrag();

    LoadingTipStatus TipStatus() const { return _tipStatus; }
    bool ShareRoutineRunning() const { return _shareRunning; }

    static void RegisterType();

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnEndOfFrame() override;

private:
    void RefreshMailPanel();
    void RefreshBattleLogPanel();
    void FetchDataFinish();
    void RefreshBattleLogDetailTeamPanel();
    void RefreshDataDetailPanel();
    // Each card slot gets the side's entry of that slot, the attackers' or the defenders', or nothing past the end.
    void FillTeamCards(const std::vector<engine::Ref<CommonTeamItemMiddleCard>>& cards, bool attackers,
                       bool equipmentLock);
    void ShowOnly(const engine::NodeRef& block);
    engine::Node* OnGetItemByIndex(engine::LoopListView& list, int index);
    void UpdateLoadingTip(engine::Node* item);
    void CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum executeEnum);
    void CommandExecuteFail(AbstractCommand& command);
    void EndShareRoutine(bool openChat);
    engine::Routine WaitForBattleReplayRoutine();
    int32_t ReportCount() const;

    LoadingTipStatus _tipStatus = LoadingTipStatus::None;
    bool _shareSuccess = false;
    bool _shareRunning = false;
    // The list's drag as seen at the last end of frame.
    bool _listDragging = false;
    std::vector<engine::Ref<InboxSocialItemView>> _mailItems;
    std::shared_ptr<TemplateUnit> _mailItemTemplate;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttonTokens;
    EventToken _logClickToken = 0;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
    AbstractCommand::CommandExecuteFailEvent::Subscription _failSubscription;
};
