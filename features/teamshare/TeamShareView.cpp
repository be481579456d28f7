/*
 * Takes a team record, draws it and, for an own team, posts it to a chat. SetData hands the record
 * to the model, and Refresh copies the model's results into the texts and into slots made from the
 * preloaded template. The share button and the channel panel's events end in Share, which starts a
 * routine that waits, frame by frame, until OnCommandExecuteSuccess sets _getResponse. The
 * subscription made in AfterBaseOnEnable must therefore be live before a share starts, and
 * BeforeBaseOnDisable takes it back.
 */
#include "features/teamshare/TeamShareView.h"

#include <utility>

#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/TeamItemView.h"
#include "features/teamshare/ShareTeamInfoCommand.h"
#include "features/teamshare/TeamShareChannelSelectPanel.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ArenaParams.h"

using PlinthUtils::Utility;

namespace {

// The own template's copy of the slot; null while it is not loaded.
TeamItemView* NewSlot(engine::Node* parent) {
    // Both the unit and its loaded resource are checked, because the unit exists from
    // PreparePreLoadResources on while its resource can still be empty.
    const auto& resource = TeamShareView::TeamItemResource;
    if (!resource || !resource->Resource || !parent) return nullptr;
    engine::Node* copy = parent->GetEngine()->Instantiate(*resource->Resource, parent);
    return copy ? copy->GetComponent<TeamItemView>() : nullptr;
}

}  // namespace

void TeamShareView::SetData(const std::any& param) {
    if (std::shared_ptr<TeamShareData> data = UiViewParam::ParamAs<TeamShareData>(param))
        ModelView().SetTeamShareData(std::move(data));
}

void TeamShareView::Refresh() {
    const TeamShareModelView& model = ModelView();
    // An empty team id marks a received team, which cannot be shared on.
    if (engine::Button* share = ShareButton.Get()) share->GetNode()->SetActive(!model.TeamId().empty());
    Utility::SetTextContent(TitleText, model.TeamName);
    Utility::SetTextContent(TeamPowerText, model.TeamPower);
    Utility::SetTextContent(TeamCostText, model.TeamCost);
    Utility::SetTextContent(EquipmentAttrText, model.EquipmentPower);

    // The texts above are already set when the template is missing; only the slots are then left
    // as they were.
    engine::Node* parent = HeroAndTroopPanel.Get();
    if (!TeamItemResource || !TeamItemResource->Resource) {
        engine::Log::Error("TeamShareView: the slot template is not loaded");
        return;
    }
    RefreshItemList<TeamItemView, std::string>(
        _teamItemViews, &_teamItemPos, nullptr,
        [this](TeamItemView* card, const std::string& position) {
            // Named by position, so that a slot is found by path.
            card->GetNode()->SetName(position);
            ProcessItem(card, position);
        },
        parent, [parent] { return NewSlot(parent); });
    // A slot shows exactly when its position holds a hero.
    for (size_t i = 0; i < _teamItemViews.size() && i < _teamItemPos.size(); ++i)
        if (TeamItemView* card = _teamItemViews[i].Get())
            card->GetNode()->SetActive(model.HeroSortInfoDic.contains(_teamItemPos[i]));
}

void TeamShareView::ProcessItem(TeamItemView* card, const std::string& position) {
    // Without a hero id at the position the card keeps its old content, which does no harm because
    // Refresh hides that slot. An id that is missing from HeroDataDic still reaches ShowView, with
    // a null hero; the same holds for the troop.
    const TeamShareModelView& model = ModelView();
    const std::string* heroId = model.HeroSortInfoDic.get(position);
    if (!card || !heroId) return;
    std::shared_ptr<HeroData> hero;
    if (const auto* found = heroId->empty() ? nullptr : model.HeroDataDic.get(*heroId)) hero = *found;
    std::shared_ptr<TroopData> troop;
    if (const std::string* troopId = model.TroopSortInfoDic.get(position); troopId && !troopId->empty())
        if (const auto* found = model.TroopDataDic.get(*troopId)) troop = *found;
    card->ShowView(Name, hero, troop, model.EquipmentDataList, false);
}

void TeamShareView::OnSharedButtonClick() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // The alliance is checked before anything is sent, so a player without one gets the notice and
    // no mask or request.
    if (!user || user->AllianceId.empty()) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(NoAllianceText), false);
        return;
    }
    Share(GdsEnumChatChannel::Alliance);
}

void TeamShareView::OnAllianceEvent() { Share(GdsEnumChatChannel::Alliance); }

void TeamShareView::OnStationEvent() { Share(GdsEnumChatChannel::Kingdom); }

void TeamShareView::Share(GdsEnumChatChannel channel) {
    // The arena kind and the special team kind are read from the team editor's static state at the
    // moment of the press, not when the pop-up was opened.
    auto command = std::make_shared<ShareTeamInfoCommand>(
        Foundation::Utility::GetServerTimeStamp(), UserDataUpdateManager::UserDataInstance, channel,
        ModelView().TeamId(), EditTeamPageModelView::ArenaType, TeamShareModelView::GetSpecialTeamType());
    // Set before the routine starts, which reads it once the answer has come.
    _curChatChannel = channel;
    StartRoutine(WaitShareSuccessCor(std::move(command)));
}

engine::Routine TeamShareView::WaitShareSuccessCor(std::shared_ptr<ShareTeamInfoCommand> command) {
    ViewHelper::ShowCommonMask(true, std::string());
    SetCanBeClosedByEscapeBtn(false);
    // Cleared before Execute: an answer to an earlier share must not end this wait, and clearing
    // it afterwards could lose an answer that came during Execute.
    _getResponse = false;
    command->Execute();
    while (!_getResponse) co_await engine::NextFrame();
    SetCanBeClosedByEscapeBtn(true);
    ViewHelper::ShowCommonMask(false);
    // Read into a local before the close, so that the steps after it do not depend on the pop-up's
    // member. The user's channel is stored before the chat opens on it.
    const GdsEnumChatChannel channel = _curChatChannel;
    CloseMethod();
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance) user->ChatChannelType = channel;
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(ChatViewName, channel);
}

void TeamShareView::OnCommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind) {
    // The event is shared by the other commands and also reports other stages, so both the stage
    // and the command's name must match before the wait ends.
    if (kind == AbstractCommand::CommandExecuteEnum::Response &&
        command.Name() == std::string(ShareTeamInfoCommand::Command))
        _getResponse = true;
}

void TeamShareView::PreparePreLoadResources() {
    AddPreloadTemplate(TeamItemSharePath);
    // Must follow the add directly, since the newest unit is taken from the end of the list.
    TeamItemResource = PreloadResourceUnits.back();
}

void TeamShareView::ClearPreloadResources() {
    // The static reference goes first; held any longer, it would keep the unit alive after the
    // base class lets go of its own.
    TeamItemResource = nullptr;
    AbstractUiViewBase<TeamShareModelView>::ClearPreloadResources();
}

void TeamShareView::AfterBaseOnEnable() {
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            OnCommandExecuteSuccess(command, kind);
        });
    if (TeamShareChannelSelectPanel* panel = ChannelSelectPanel.Get()) {
        allianceToken_ = panel->AllianceButtonEvent.Add([this] { OnAllianceEvent(); });
        stationToken_ = panel->StationButtonEvent.Add([this] { OnStationEvent(); });
    }
    // A token of 0 means no listener is attached. The test keeps a repeated enable from adding a
    // second one, which would send two shares for one press.
    if (shareToken_ == 0) shareToken_ = Utility::AddButtonClickListener(ShareButton, [this] { OnSharedButtonClick(); });
}

void TeamShareView::BeforeBaseOnDisable() {
    success_.Reset();
    if (TeamShareChannelSelectPanel* panel = ChannelSelectPanel.Get()) {
        panel->AllianceButtonEvent.Remove(allianceToken_);
        panel->StationButtonEvent.Remove(stationToken_);
    }
    allianceToken_ = 0;
    stationToken_ = 0;
    Utility::RemoveButtonClickListener(ShareButton, shareToken_);
    // Back to 0, or the next enable would skip attaching the button's listener.
    shareToken_ = 0;
    // A share ended by the error handling's clearing must not leave the pop-up deaf to the back key.
    SetCanBeClosedByEscapeBtn(true);
}

void TeamShareView::AfterBaseOnDisable() {
    // Hidden with the pop-up, so that the next opening does not start with the channel panel
    // showing.
    if (TeamShareChannelSelectPanel* panel = ChannelSelectPanel.Get()) panel->Hide();
}

void TeamShareView::Register() {
    using engine::AddField;
    using V = TeamShareView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "TeamPowerText", &V::TeamPowerText);
    AddField(type, "TeamCostText", &V::TeamCostText);
    AddField(type, "EquipmentAttrText", &V::EquipmentAttrText);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "HeroAndTroopPanel", &V::HeroAndTroopPanel);
    AddField(type, "ShareButton", &V::ShareButton);
    AddField(type, "ChannelSelectPanel", &V::ChannelSelectPanel);
}
