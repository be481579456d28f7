/*
 * Runs the inbox screen with its mail list, battle report list and report detail. Tab, filter and
 * report clicks do not draw anything themselves: they call SetData on the model view with a new
 * state, and Refresh paints the panel that matches OpenType. Two flows span several frames and
 * keep state in members: pulling the report list to load more, tracked by _tipStatus, and sharing
 * a report, tracked by _shareRunning and _shareSuccess. OnEndOfFrame moves both forward. A replay
 * runs as a coroutine that leaves for the battle scene and reopens the inbox in its earlier state.
 */
#include "features/mail/inbox/InboxView.h"

#include "battle/board/GateView.h"
#include "battle/model/fight/FightType.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/scene/BattleSceneView.h"
#include "features/analytics/DataLogTypes.h"
#include "features/analytics/DataLogUtility.h"
#include "features/battlelog/BattleLogCommands.h"
#include "features/battlelog/BriefBattleLogItem.h"
#include "features/mail/InboxGainCommand.h"
#include "features/mail/inbox/InboxSocialItemView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/QelToggleButton.h"
#include "net/MarkCommands.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "ui/cards/CommonTeamItemMiddleCard.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/RefreshMarkItem.h"

namespace {

using LogType = InboxModelView::BattleLogTypeEnum;
using Kind = AbstractCommand::CommandExecuteEnum;

void Toast(const std::string& key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

// Two overloads let callers pass either a node or a component; the second switches the component's
// node and skips an unset reference.
void Show(const engine::NodeRef& node, bool show) { PlinthUtils::Utility::SetNodeShow(node, show); }

template <class T>
void Show(const engine::Ref<T>& component, bool show) {
    if (T* c = component.Get()) c->GetNode()->SetActive(show);
}

void Select(const engine::Ref<QelToggleButton>& toggle, bool selected) {
    if (QelToggleButton* t = toggle.Get()) t->SetSelected(selected);
}

}  // namespace

// Absent parts leave an empty place between the dashes, so the number of separators stays the
// same. Tab 0 with all reports, no last id, no selected report and not from chat gives
// 0-All---False.
std::string InboxView::ViewParam::ToViewDataLog() {
    return std::to_string(OpenTabType) + "-" + (LogTypeEnum == LogType::Collected ? "Collected" : "All") + "-" +
           LastLogId.value_or("") + "-" + (SelectLog ? SelectLog->Id : std::string()) + "-" +
           (ComeFromChat ? "True" : "False");
}

std::string InboxView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum InboxView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Normal); }

void InboxView::SetData(const std::any& param) {
    // A parameter of another type leaves the screen and its model untouched.
    const std::shared_ptr<ViewParam> open = UiViewParam::ParamAs<ViewParam>(param);
    if (!open) return;
    // The waiting block covers the time until the panel refresh, and the three panels are hidden
    // so that content from an earlier opening does not show through.
    Show(WaitingBlock, true);
    Show(MailBlock, false);
    Show(BattleLogBlock, false);
    Show(BattleLogDetailBlock, false);
    ModelView().SetData(open->OpenTabType, open->LogTypeEnum, open->LastLogId, open->SelectLog, open->ComeFromChat);
}

void InboxView::PreparePreLoadResources() {
    AbstractUiViewBase::PreparePreLoadResources();
    AddPreloadTemplate(MailItemTemplate);
    // Relies on AddPreloadTemplate having just appended its unit at the back. Another preload
    // added between these two lines would make the rows use the wrong template.
    _mailItemTemplate = PreloadResourceUnits.back();
}

void InboxView::ClearPreloadResources() {
    AbstractUiViewBase::ClearPreloadResources();
    // Drops this view's own share of the template along with the base class's list;
    // RefreshMailPanel then builds no rows.
    _mailItemTemplate.reset();
}

// Connects the screen to buttons, toggles and static events. BeforeBaseOnDisable must undo each
// connection made here, because the static events and the shared command events outlive this view.
void InboxView::BeforeBaseOnEnable() {
    // Keeps each token next to its button, so that disabling can remove the listeners in one loop.
    // Buttons missing from the layout are skipped.
    const auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (button.Get())
            _buttonTokens.emplace_back(button, PlinthUtils::Utility::AddButtonClickListener(button, std::move(action)));
    };
    bind(DeleteAllButton, [this] { DeleteAllClick(); });
    bind(GainAllButton, [this] { GainAllClick(); });
    bind(ReadAllButton, [this] { ReadAllClick(); });
    bind(BackButton, [this] { BackClick(); });
    bind(CollectButton, [this] { CollectClick(); });
    bind(ReplayButton, [this] { ReplayClick(); });
    bind(ShareButton, [this] { Show(SharePanel, true); });
    bind(SharePanelCloseButton, [this] { Show(SharePanel, false); });
    bind(ShareAllianceButton, [this] { ShareToChannel(true); });
    bind(ShareKingdomButton, [this] { ShareToChannel(false); });
    bind(OwnerAvatarButton, [this] { AvatarClick(true); });
    bind(EnemyAvatarButton, [this] { AvatarClick(false); });
    // Toggles have one assignable handler instead of tokens, so disabling sets it to null.
    if (QelToggleButton* t = MailToggle.Get()) t->ToggleClickEvent = [this] { MailToggleClick(); };
    if (QelToggleButton* t = BattleLogToggle.Get()) t->ToggleClickEvent = [this] { BattleLogToggleClick(); };
    if (QelToggleButton* t = AllLogToggle.Get()) t->ToggleClickEvent = [this] { LogTypeToggleClick(LogType::All); };
    if (QelToggleButton* t = CollectedLogToggle.Get())
        t->ToggleClickEvent = [this] { LogTypeToggleClick(LogType::Collected); };
    // The click event is static and raised by the report rows, so one handler covers the whole
    // list. The token check prevents a second registration.
    if (!_logClickToken)
        _logClickToken =
            BriefBattleLogItem::ClickEvent.Add([this](const BattleReplayLog& log) { BattleLogClick(log); });
    // These two events report commands of different kinds, not just those sent from here, so the
    // handlers filter by command name.
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, Kind kind, const CommandChangeInfo&) {
            CommandExecuteSuccess(command, kind);
        });
    _failSubscription = AbstractCommand::ExecuteFailEvent.Subscribe(
        [this](AbstractCommand& command, Kind, int32_t) { CommandExecuteFail(command); });
}

void InboxView::BeforeBaseOnDisable() {
    // A share still waiting when the screen goes (the common error handling of a refused share may hide it before
    // the refusal reaches this screen) ends here, so the back key and the mask are not left locked.
    if (_shareRunning) EndShareRoutine(false);
    for (auto& [button, token] : _buttonTokens) PlinthUtils::Utility::RemoveButtonClickListener(button, token);
    // Emptied so that the next enable starts a new list and old tokens are not removed twice.
    _buttonTokens.clear();
    for (const auto* toggle : {&MailToggle, &BattleLogToggle, &AllLogToggle, &CollectedLogToggle})
        if (QelToggleButton* t = toggle->Get()) t->ToggleClickEvent = nullptr;
    if (_logClickToken) BriefBattleLogItem::ClickEvent.Remove(_logClickToken);
    _logClickToken = 0;
    _successSubscription.Reset();
    _failSubscription.Reset();
}

// Both red points are refreshed whichever tab is open, since the toggles stay visible beside the
// panels. Without user data they are off. An OpenType outside the four cases leaves the panels as
// they are.
void InboxView::Refresh() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (QelToggleButton* t = BattleLogToggle.Get()) t->SetRedPoint(user && user->UnreadBattleLogNum > 0 ? 1 : 0, false);
    if (QelToggleButton* t = MailToggle.Get()) t->SetRedPoint(user && user->GetInboxRedPoint(Foundation::Utility::GetServerTimeStamp()) > 0 ? 1 : 0, false);
    switch (ModelView().OpenType) {
        case InboxModelView::MailTab:
            RefreshMailPanel();
            break;
        case InboxModelView::LogTab:
            RefreshBattleLogPanel();
            break;
        case InboxModelView::LogDetailTeamTab:
            RefreshBattleLogDetailTeamPanel();
            break;
        case InboxModelView::LogDetailDataTab:
            RefreshDataDetailPanel();
            break;
        default:
            break;
    }
}

// Compares node pointers, so the argument must be one of the three panels; anything else that is
// set hides them all. The waiting block is not covered and is handled by the callers.
void InboxView::ShowOnly(const engine::NodeRef& block) {
    for (const engine::NodeRef* each : {&MailBlock, &BattleLogBlock, &BattleLogDetailBlock})
        Show(*each, each->Get() == block.Get());
}

void InboxView::RefreshMailPanel() {
    Select(MailToggle, true);
    Select(BattleLogToggle, false);
    Show(WaitingBlock, false);
    ShowOnly(MailBlock);
    const std::vector<std::string>& ids = ModelView().EnableShowIds;
    // Null until the template is preloaded. Rows are then not built, but the empty notice below is
    // still set from the ids.
    const engine::Template* source = _mailItemTemplate ? _mailItemTemplate->Resource : nullptr;
    engine::Node* parent = MailItemParent.Get();
    const engine::NodeRef scroll = MailScrollView;
    if (source && parent) {
        // Existing rows in _mailItems are handed over along with the ids; the last callback makes
        // a new row from the template and returns null if the row component is absent.
        RefreshItemList<InboxSocialItemView, std::string>(
            _mailItems, &ids, nullptr,
            [scroll](InboxSocialItemView* row, const std::string& id) { row->SetData(id, scroll); }, parent,
            [source, parent]() -> InboxSocialItemView* {
                engine::Node* made = ViewHelper::InstantiateTemplate(*source, parent);
                return made ? made->GetComponent<InboxSocialItemView>() : nullptr;
            });
    }
    Show(NoMailPanel, ids.empty());
}

int32_t InboxView::ReportCount() const {
    // The cast only gets at the model view from a const method; nothing is changed. A missing list
    // counts as zero, so callers that see a count above zero may dereference BattleReplayLogs.
    const auto& logs = const_cast<InboxView*>(this)->ModelView().BattleReplayLogs;
    return logs ? static_cast<int32_t>(logs->size()) : 0;
}

// Paints the report list in one of three states: fetching, empty or filled.
void InboxView::RefreshBattleLogPanel() {
    InboxModelView& model = ModelView();
    Select(MailToggle, false);
    Select(BattleLogToggle, true);
    Select(AllLogToggle, model.LogTypeEnum == LogType::All);
    Select(CollectedLogToggle, model.LogTypeEnum == LogType::Collected);
    ShowOnly(BattleLogBlock);
    // WaitLoad means the player pulled for more reports. The list stays on the screen and is
    // extended, instead of being swapped for the waiting block as in a first load.
    if (_tipStatus == LoadingTipStatus::WaitLoad) {
        FetchDataFinish();
        return;
    }
    engine::LoopListView* list = BattleLogList.Get();
    Show(WaitingBlock, model.DataFetching);
    if (list) list->GetNode()->SetActive(!model.DataFetching);
    if (model.DataFetching) return;
    const bool empty = ReportCount() == 0;
    Show(EmptyLogBlock, empty);
    Show(ReadAllButton, !empty);
    if (list) list->GetNode()->SetActive(!empty);
    // One item more than there are reports is requested, for the loading mark at the end. With 20
    // reports the list has 21 items, and index 20 is the mark.
    if (!empty && list)
        PlinthUtils::Utility::LoopListRefresh(
            *list, [this](engine::LoopListView& view, int index) { return OnGetItemByIndex(view, index); },
            ReportCount() + 1, false);
}

// Ends a pull for more. If the list is absent or hidden, the status stays WaitLoad, so a later
// refresh of the panel can finish the job.
void InboxView::FetchDataFinish() {
    engine::LoopListView* list = BattleLogList.Get();
    if (!list || !list->GetNode()->ActiveInHierarchy()) return;
    // Reset before the rows are redrawn, because the mark row takes its text and height from the
    // status.
    _tipStatus = LoadingTipStatus::None;
    list->SetListItemCount(ReportCount() + 1, false);
    list->RefreshAllShownItem();
}

// Supplies the row for an index. With 20 reports, 0 to 19 are reports, 20 is the loading mark, and
// a negative index or one above 20 gives null.
engine::Node* InboxView::OnGetItemByIndex(engine::LoopListView& list, int index) {
    if (index < 0) return nullptr;
    const int32_t count = ReportCount();
    if (index == count) {
        // This name and the one for report rows must match the item templates set up in the list.
        engine::Node* mark = list.NewListViewItem("RefreshMark");
        UpdateLoadingTip(mark);
        return mark;
    }
    if (index > count) return nullptr;
    engine::Node* row = list.NewListViewItem("BriefBattleLogItem");
    if (!row) return nullptr;
    if (BriefBattleLogItem* item = row->GetComponent<BriefBattleLogItem>())
        item->SetData((*ModelView().BattleReplayLogs)[static_cast<size_t>(index)], ModelView().LogTypeEnum);
    return row;
}

// Accepts null, since the list may fail to supply a mark row. WaitRelease shows the hint to let
// go, and the other visible states show the loading text.
void InboxView::UpdateLoadingTip(engine::Node* item) {
    RefreshMarkItem* mark = item ? item->GetComponent<RefreshMarkItem>() : nullptr;
    if (!mark) return;
    const bool shown = _tipStatus != LoadingTipStatus::None;
    if (engine::Node* root = mark->GetRoot()) root->SetActive(shown);
    if (shown)
        mark->SetTip(
            I18N::GetString(_tipStatus == LoadingTipStatus::WaitRelease ? "ui_scroll_to_refresh" : "ui_chat_loading"));
    // A hidden mark gets height zero, so it leaves no gap under the last report.
    item->Rect().sizeDelta.y = shown ? static_cast<float>(LoadingTipItemHeight) : 0.0f;
}

// Paints the selected report from values the model view has already worked out. The owner's side
// is always drawn, the enemy's side only for known fight types.
void InboxView::RefreshBattleLogDetailTeamPanel() {
    InboxModelView& model = ModelView();
    Select(MailToggle, false);
    Select(BattleLogToggle, true);
    Show(CollectButton, !model.BattleLogCollected);
    Show(WaitingBlock, false);
    ShowOnly(BattleLogDetailBlock);
    // Each repaint closes the share panel, so it does not stay open over another report.
    Show(SharePanel, false);
    // A report opened from chat offers neither the way back to the list nor sharing.
    Show(BackButton, !model.ComeFromChat);
    Show(ShareButton, !model.ComeFromChat);
    if (PlayerAvatarUi* avatar = OwnerAvatarUi.Get()) avatar->SetPlayerAvatarData(model.OwnerAvatar, model.OwnerLevel);
    PlinthUtils::Utility::SetTextContent(OwnerName, model.OwnerName);
    PlinthUtils::Utility::SetTextContent(OwnerAllianceName, model.OwnerAllianceName);
    Show(OwnerAttackFlag, model.OwnerAttack);
    Show(OwnerDefenceFlag, !model.OwnerAttack);
    PlinthUtils::Utility::SetTextContent(OwnerTeamPower, model.OwnerTeamPower);
    Show(WinMark, model.OwnerWin);
    Show(LoseMark, !model.OwnerWin);
    // The flag picks the team list: an attacking owner gets the attacker list, a defending owner
    // the defender list. The enemy cards below are filled with the opposite flag.
    FillTeamCards(OwnerTeamCards, model.OwnerAttack, model.OwnerEquipmentSlotLock);
    // A report without battle data gives 0, which is in neither group below.
    const int32_t fight = model.SelectLog && model.SelectLog->BattleLog ? model.SelectLog->BattleLog->FightType : 0;
    // Fight types 3, 10, 13 and 14 use the player block, 7 and 15 the environment block. For other
    // values the enemy side is not touched and keeps what it showed, so a new fight type has to be
    // added to one of the groups.
    const bool player = fight == 3 || fight == 10 || fight == 13 || fight == 14;
    const bool environment = fight == 7 || fight == 15;
    if (player || environment) {
        Show(PlayerEnemyBlock, player);
        Show(EnvironmentEnemyBlock, environment);
        Show(EnemyAttackFlag, !model.OwnerAttack);
        Show(EnemyDefenceFlag, model.OwnerAttack);
        if (player) {
            if (PlayerAvatarUi* avatar = EnemyAvatarUi.Get())
                avatar->SetPlayerAvatarData(model.EnemyAvatar, model.EnemyLevel);
            PlinthUtils::Utility::SetTextContent(EnemyName, model.EnemyName);
            PlinthUtils::Utility::SetTextContent(EnemyAllianceName, model.EnemyAllianceName);
            PlinthUtils::Utility::SetTextContent(EnemyTeamPower, model.EnemyTeamPower);
        } else {
            // An environment enemy gets just a name and a power value; avatar, level and alliance
            // are drawn only for players.
            PlinthUtils::Utility::SetTextContent(EnvironmentEnemyName, model.EnemyName);
            PlinthUtils::Utility::SetTextContent(EnvironmentEnemyTeamPower, model.EnemyTeamPower);
        }
        FillTeamCards(EnemyTeamCards, !model.OwnerAttack, model.EnemyEquipmentSlotLock);
    }
    PlinthUtils::Utility::SetTextContent(HappenTimeText,
                                         Foundation::Utility::TimestampDurationConversion(Foundation::Utility::GetServerTimeStamp(), model.LogHappenTime));
}

// Fills every card slot, including those beyond the team's size. With five cards and three heroes,
// slots 3 and 4 receive a null pointer, so a hero from an earlier report does not remain there.
void InboxView::FillTeamCards(const std::vector<engine::Ref<CommonTeamItemMiddleCard>>& cards, bool attackers,
                              bool equipmentLock) {
    const InboxModelView& model = ModelView();
    for (size_t i = 0; i < cards.size(); ++i) {
        CommonTeamItemMiddleCard* card = cards[i].Get();
        if (!card) continue;
        if (attackers) {
            const auto& heroes = model.AttackerTeamHeroInfos;
            // The empty pointer is typed because attackers are HeroInfo and defenders EnemyInfo,
            // and both branches of the conditional need the same type.
            card->SetData(i < heroes.size() ? heroes[i] : std::shared_ptr<HeroInfo>(), equipmentLock);
        } else {
            const auto& enemies = model.DefenderTeamInfos;
            card->SetData(i < enemies.size() ? enemies[i] : std::shared_ptr<EnemyInfo>(), equipmentLock);
        }
    }
}

// Shows the player details of either side of the selected report; id and name must come from the
// same side.
void InboxView::AvatarClick(bool owner) {
    const InboxModelView& model = ModelView();
    if (!model.SelectLog) return;
    ViewHelper::ShowPlayerPopInfoView(owner ? model.SelectLog->OwnerPlayerId : model.SelectLog->EnemyPlayerId,
                                      owner ? model.OwnerName : model.EnemyName, std::string(),
                                      GdsEnumSpecialTeamType::None, std::string());
}

void InboxView::RefreshDataDetailPanel() {
    Show(PlayerEnemyBlock, false);
    Show(EnvironmentEnemyBlock, true);
}

// Deletes nothing itself. One mail with an unclaimed reward is enough to refuse the whole action,
// and otherwise the player is asked first, provided there are mails at all.
void InboxView::DeleteAllClick() {
    StartupHooks::PlayNormalButtonClick();
    InboxModelView& model = ModelView();
    if (!model.GetEnableGainMailIds().empty()) {
        Toast("ui_mail_not_receive");
    } else if (!model.GetEnableShowMailIds().empty()) {
        ViewHelper::ShowCommonDialogue(I18N::GetString("ui_delete"), I18N::GetString("ui_delete_mail_desc"),
                                       I18N::GetString("ui_confirm"), std::nullopt, true, [this] { DeleteAll(); });
    } else {
        Toast("ui_no_mails_now");
    }
}

// The ids are collected when the player confirms, not when the dialogue opens, so changes in
// between are taken into account. One timestamp serves both the selection and the command, and an
// empty selection sends nothing.
void InboxView::DeleteAll() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    std::vector<std::string> ids = user->GetEnableRemoveMailIds(now);
    if (!ids.empty()) user->ExecuteDeleteCommand(now, std::move(ids));
}

// Claims every eligible mail with one command. Missing user data is answered with the same notice
// as an empty list.
void InboxView::GainAllClick() {
    StartupHooks::PlayNormalButtonClick();
    std::vector<std::string> ids = ModelView().GetEnableGainMailIds();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (ids.empty() || !user) {
        Toast("ui_no_reward_mail");
        return;
    }
    // Raised only after the early return above, so the notice for no rewards never leaves the mask
    // up.
    ViewHelper::ShowCommonMask(true);
    std::make_shared<InboxGainCommand>(Foundation::Utility::GetServerTimeStamp(), user, std::move(ids), PlatformAsync::GetAppVersionCode())->Execute();
}

// Passes the filter and selected report along unchanged, which lets BattleLogToggleClick return to
// the same report later.
void InboxView::MailToggleClick() {
    InboxModelView& model = ModelView();
    if (model.OpenType == InboxModelView::MailTab) return;
    model.SetData(InboxModelView::MailTab, model.LogTypeEnum, model.GetLastLogId(model.LogTypeEnum), model.SelectLog,
                  model.ComeFromChat);
}

// Acts only when coming from the mail tab and returns to the report page that was open last. If
// that was the team detail, it opens again; a value outside the report pages falls back to the
// list. The range test needs the report pages to stay contiguous in the enum, from LogTab to
// LogDetailDataTab.
void InboxView::BattleLogToggleClick() {
    InboxModelView& model = ModelView();
    if (model.OpenType != InboxModelView::MailTab) return;
    const int32_t last = model.LastOpenType;
    const int32_t type =
        last >= InboxModelView::LogTab && last <= InboxModelView::LogDetailDataTab ? last : InboxModelView::LogTab;
    model.SetData(type, model.LogTypeEnum, model.GetLastLogId(model.LogTypeEnum), model.SelectLog, model.ComeFromChat);
}

// The last report id is looked up for the new filter, since each filter has its own. Tapping the
// current filter does nothing.
void InboxView::LogTypeToggleClick(LogType type) {
    InboxModelView& model = ModelView();
    if (model.LogTypeEnum == type) return;
    model.SetData(model.OpenType, type, model.GetLastLogId(type), model.SelectLog, model.ComeFromChat);
}

// The report is copied into its own shared pointer, so the detail page does not depend on the row
// whose reference was passed in.
void InboxView::BattleLogClick(const BattleReplayLog& log) {
    InboxModelView& model = ModelView();
    model.SetData(InboxModelView::LogDetailTeamTab, model.LogTypeEnum, model.GetLastLogId(model.LogTypeEnum),
                  std::make_shared<BattleReplayLog>(log), model.ComeFromChat);
}

// Returns to the list and drops the selected report, so a later switch between tabs finds none
// selected.
void InboxView::BackClick() {
    InboxModelView& model = ModelView();
    model.SetData(InboxModelView::LogTab, model.LogTypeEnum, model.GetLastLogId(model.LogTypeEnum), nullptr,
                  model.ComeFromChat);
}

// Adds the selected report to the collected ones, after asking the command whether that is
// allowed.
void InboxView::CollectClick() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<BattleReplayLog> log = ModelView().SelectLog;
    if (!user || !log) return;
    auto command = std::make_shared<CollectBattleLogCommand>(Foundation::Utility::GetServerTimeStamp(), user, log->Id, true, log);
    // Asked before Execute, so a refused command is never run. The code becomes part of the text
    // key: 7 gives error_7.
    if (const int32_t code = command->GetResultCode(); code != 0) {
        Toast("error_" + std::to_string(code));
        return;
    }
    command->Execute();
    Toast(CollectBattleLogCommand::CollectSuccessText);
}

// Marks the reports as read with a single command that carries an empty id list. Without unread
// reports or user data, a notice is shown and nothing is sent.
void InboxView::ReadAllClick() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || user->UnreadBattleLogNum == 0) {
        Toast(NoUnreadBattleLogText);
        return;
    }
    std::make_shared<ChangeFlagCommand>(Foundation::Utility::GetServerTimeStamp(), user, std::vector<std::string>{}, BagRedPointTypeEnum::BattleReplayLog,
                                        1, true)
        ->Execute();
}

// Starts a share and returns; the end comes through the command events and OnEndOfFrame. While one
// share runs, further taps are ignored, so a single pair of flags is enough. Sharing to the
// alliance requires an alliance id.
void InboxView::ShareToChannel(bool alliance) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<BattleReplayLog> log = ModelView().SelectLog;
    if (!user || !log || _shareRunning) return;
    if (alliance && user->AllianceId.empty()) {
        Toast("not_join_alliance");
        return;
    }
    auto command = std::make_shared<ShareBattleLogCommand>(
        Foundation::Utility::GetServerTimeStamp(), user, log->Id, alliance ? GdsEnumChatChannel::Alliance : GdsEnumChatChannel::Kingdom);
    ViewHelper::ShowCommonMask(true);
    SetCanBeClosedByEscapeBtn(false);
    // The flags are set before Execute, because the event handlers ignore a share result while
    // _shareRunning is false. Setting them afterwards could lose an answer raised during Execute.
    _shareSuccess = false;
    _shareRunning = true;
    command->Execute();
}

// Only a success of kind Response counts, so other success notices for the same command do not end
// the share. The result is just noted here, and OnEndOfFrame does the closing outside the event.
// Converting to std::string compares the text, not the pointers.
void InboxView::CommandExecuteSuccess(AbstractCommand& command, Kind kind) {
    if (_shareRunning && kind == Kind::Response && command.Name() == std::string(ShareBattleLogCommand::Command))
        _shareSuccess = true;
}

void InboxView::CommandExecuteFail(AbstractCommand& command) {
    // A refused share ends the routine at once: the back key works again and the chat is not opened.
    if (_shareRunning && command.Name() == std::string(ShareBattleLogCommand::Command)) EndShareRoutine(false);
}

void InboxView::OnEndOfFrame() {
    AbstractUiViewBase::OnEndOfFrame();
    if (_shareRunning && _shareSuccess) EndShareRoutine(true);
    // The list's drag notices: each frame of a drag, then its end.
    engine::LoopListView* list = BattleLogList.Get();
    engine::ScrollRect* scroll = list ? list->GetNode()->GetComponent<engine::ScrollRect>() : nullptr;
    // The list must also be active, so a list hidden in the middle of a drag counts as the end of
    // that drag.
    const bool dragging = scroll && scroll->Dragging() && list->GetNode()->ActiveInHierarchy();
    if (dragging)
        OnDraging();
    else if (_listDragging)
        OnEndDrag();
    // Updated last, because the branch above needs the previous frame's value to notice the end of
    // a drag and call OnEndDrag once.
    _listDragging = dragging;
}

// Arms or disarms loading more while the finger is down. It works only when both the mark and the
// last report are on the screen, and it stays out of the way once a load is under way.
void InboxView::OnDraging() {
    engine::LoopListView* list = BattleLogList.Get();
    const int32_t count = ReportCount();
    if (!list || count == 0 || list->ShownItems().empty()) return;
    if (_tipStatus != LoadingTipStatus::None && _tipStatus != LoadingTipStatus::WaitRelease) return;
    engine::Node* mark = list->ShownItemByIndex(count);
    engine::Node* last = list->ShownItemByIndex(count - 1);
    if (!mark || !last) return;
    engine::ScrollRect* scroll = list->GetNode()->GetComponent<engine::ScrollRect>();
    engine::Node* view = scroll ? scroll->ViewNode() : list->GetNode();
    // How far the last report's bottom stands above the viewport's bottom.
    const engine::Vector3 corner = view->Rect().InverseTransformPoint(last->Rect().GetWorldCorners()[0]);
    // Both values are in the viewport's local space. With the viewport's bottom at -300 and the
    // report's bottom at -200, d is 100; a tip height of 80 then arms the release. Dragging back
    // to -250 gives 50 and disarms it.
    const float d = corner.y - view->Rect().GetRect().yMin();
    const LoadingTipStatus before = _tipStatus;
    if (d >= static_cast<float>(LoadingTipItemHeight)) {
        if (_tipStatus == LoadingTipStatus::None) _tipStatus = LoadingTipStatus::WaitRelease;
    } else if (_tipStatus == LoadingTipStatus::WaitRelease) {
        _tipStatus = LoadingTipStatus::None;
    }
    // This runs each frame of a drag, so the mark is redrawn only when the status has changed.
    if (_tipStatus != before) UpdateLoadingTip(mark);
}

// Letting go while armed starts the fetch; otherwise the list is just laid out again. A load
// already under way is left alone.
void InboxView::OnEndDrag() {
    engine::LoopListView* list = BattleLogList.Get();
    const int32_t count = ReportCount();
    if (!list || count == 0) return;
    if (_tipStatus != LoadingTipStatus::None && _tipStatus != LoadingTipStatus::WaitRelease) return;
    engine::Node* mark = list->ShownItemByIndex(count);
    if (!mark) return;
    if (_tipStatus == LoadingTipStatus::WaitRelease) {
        // Set before the fetch, so a panel refresh it causes already takes the FetchDataFinish
        // path.
        _tipStatus = LoadingTipStatus::WaitLoad;
        UpdateLoadingTip(mark);
        InboxModelView& model = ModelView();
        // The last report's id tells the fetch where to continue: with 20 reports it is the one at
        // index 19. The zero check above keeps this index valid.
        model.FetchMoreBattleLog(model.LogTypeEnum, (*model.BattleReplayLogs)[static_cast<size_t>(count - 1)].Id);
    }
    // The mark's height changed: the list lays its rows out again.
    list->RefreshAllShownItem();
}

// The common end for a successful share, a refused one and a screen hidden while waiting. It gives
// back the back key and lowers the mask that ShareToChannel raised, so each way out of a share has
// to come through here.
void InboxView::EndShareRoutine(bool openChat) {
    _shareRunning = false;
    _shareSuccess = false;
    SetCanBeClosedByEscapeBtn(true);
    ViewHelper::ShowCommonMask(false);
    Show(SharePanel, false);
    // Only a confirmed share leads on to the chat.
    if (openChat)
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi("ChatView");
}

// The routine starts only for a report that has battle data to replay.
void InboxView::ReplayClick() {
    const std::shared_ptr<BattleReplayLog> log = ModelView().SelectLog;
    if (!log || !log->BattleLog) return;
    StartRoutine(WaitForBattleReplayRoutine());
}

engine::Routine InboxView::WaitForBattleReplayRoutine() {
    InboxModelView& model = ModelView();
    // Held by the coroutine itself, so the report being replayed stays the same and alive across
    // the waits, even if the selection changes.
    const std::shared_ptr<BattleReplayLog> log = model.SelectLog;
    // The back key stays locked until the battle has started, so the player cannot close the
    // screen halfway through the change of scene.
    SetCanBeClosedByEscapeBtn(false);
    UiManager* manager = UiManager::Instance();
    if (manager) manager->ShowUi("BattleUiPage");
    ViewHelper::ShowComboAttackEffect();
    // The scene changes only once the battle page is on the stack. A missing UI manager also ends
    // the wait, which could otherwise never finish.
    co_await engine::WaitUntil([] {
        UiManager* ui = UiManager::Instance();
        return !ui || ui->CheckUiExistInStack("BattleUiPage");
    });
    SceneController::SwitchToScene(SceneEnum::Battle);
    if (!GateView::BattleResetEvent.Empty()) GateView::BattleResetEvent.Invoke();
    // The state the inbox comes back to.
    auto back = std::make_shared<ViewParam>(model.OpenType, model.LogTypeEnum, model.GetLastLogId(model.LogTypeEnum),
                                            model.SelectLog, model.ComeFromChat);
    // The report travels to the battle scene as JSON text. The closing callback captures the saved
    // state rather than this view, so it can reopen the inbox after the view is gone.
    if (!BattleSceneView::ReplayBattleEvent.Empty()) {
        nlohmann::ordered_json json = nullptr;
        if (log && log->BattleLog) json = *log->BattleLog;
        BattleSceneView::ReplayBattleEvent.Invoke(json.dump(), [back] {
            ViewHelper::CloseBattleUiView();
            SceneController::SwitchToScene(SceneEnum::City);
            if (UiManager* ui = UiManager::Instance()) ui->ShowUi(Name, back);
        });
    }
    // Covers the screen while resources load. The two waits run in order, first for the resources
    // and then for the battle to start, and only after both are the mask and the back key
    // released.
    ViewHelper::ShowCommonMask(true);
    co_await engine::WaitUntil([] { return BattleSceneView::BattleReplayResourceReady; });
    co_await engine::WaitUntil([] { return BattleViewEventListener::BattleHasStart; });
    ViewHelper::ShowCommonMask(false);
    SetCanBeClosedByEscapeBtn(true);
    // Logged after the start, so a replay that never began is not counted as watched.
    DataLogUtility::UpdateWatchBattleReplayLog(
        WatchBattleReplayLog(log && log->BattleLog ? log->BattleLog->FightType : 0));
    ViewHelper::AfterShowBattleUiView();
}

// Ties string keys to members, as in the pop-up screens. The preloaded template, tokens and status
// flags are left out, since they are run-time state.
void InboxView::RegisterType() {
    using engine::AddField;
    using V = InboxView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "MailToggle", &V::MailToggle);
    AddField(type, "BattleLogToggle", &V::BattleLogToggle);
    AddField(type, "WaitingBlock", &V::WaitingBlock);
    AddField(type, "MailBlock", &V::MailBlock);
    AddField(type, "MailScrollView", &V::MailScrollView);
    AddField(type, "MailItemParent", &V::MailItemParent);
    AddField(type, "DeleteAllButton", &V::DeleteAllButton);
    AddField(type, "GainAllButton", &V::GainAllButton);
    AddField(type, "NoMailPanel", &V::NoMailPanel);
    AddField(type, "BattleLogBlock", &V::BattleLogBlock);
    AddField(type, "AllLogToggle", &V::AllLogToggle);
    AddField(type, "CollectedLogToggle", &V::CollectedLogToggle);
    AddField(type, "ReadAllButton", &V::ReadAllButton);
    AddField(type, "BattleLogList", &V::BattleLogList);
    AddField(type, "EmptyLogBlock", &V::EmptyLogBlock);
    // A plain number among the references. It is both the height of the visible loading mark and
    // the distance the list must be pulled to arm a fetch, so changing it alters both.
    AddField(type, "LoadingTipItemHeight", &V::LoadingTipItemHeight);
    AddField(type, "BattleLogDetailBlock", &V::BattleLogDetailBlock);
    AddField(type, "OwnerAvatarUi", &V::OwnerAvatarUi);
    AddField(type, "OwnerAvatarButton", &V::OwnerAvatarButton);
    // A list of cards whose order matters: FillTeamCards puts the team member at index i into the
    // card at index i.
    AddField(type, "OwnerTeamCards", &V::OwnerTeamCards);
    AddField(type, "EnemyAvatarUi", &V::EnemyAvatarUi);
    AddField(type, "EnemyAvatarButton", &V::EnemyAvatarButton);
    AddField(type, "EnemyTeamCards", &V::EnemyTeamCards);
    AddField(type, "OwnerName", &V::OwnerName);
    AddField(type, "OwnerAllianceName", &V::OwnerAllianceName);
    AddField(type, "OwnerAttackFlag", &V::OwnerAttackFlag);
    AddField(type, "OwnerDefenceFlag", &V::OwnerDefenceFlag);
    AddField(type, "OwnerTeamPower", &V::OwnerTeamPower);
    AddField(type, "WinMark", &V::WinMark);
    AddField(type, "LoseMark", &V::LoseMark);
    AddField(type, "PlayerEnemyBlock", &V::PlayerEnemyBlock);
    AddField(type, "EnemyName", &V::EnemyName);
    AddField(type, "EnemyAllianceName", &V::EnemyAllianceName);
    AddField(type, "EnemyAttackFlag", &V::EnemyAttackFlag);
    AddField(type, "EnemyDefenceFlag", &V::EnemyDefenceFlag);
    AddField(type, "EnemyTeamPower", &V::EnemyTeamPower);
    AddField(type, "EnvironmentEnemyBlock", &V::EnvironmentEnemyBlock);
    AddField(type, "EnvironmentEnemyName", &V::EnvironmentEnemyName);
    AddField(type, "EnvironmentEnemyTeamPower", &V::EnvironmentEnemyTeamPower);
    AddField(type, "ReplayButton", &V::ReplayButton);
    AddField(type, "ShareButton", &V::ShareButton);
    AddField(type, "CollectButton", &V::CollectButton);
    AddField(type, "BackButton", &V::BackButton);
    AddField(type, "HappenTimeText", &V::HappenTimeText);
    AddField(type, "SharePanel", &V::SharePanel);
    AddField(type, "SharePanelCloseButton", &V::SharePanelCloseButton);
    AddField(type, "ShareAllianceButton", &V::ShareAllianceButton);
    AddField(type, "ShareKingdomButton", &V::ShareKingdomButton);
}
