/*
 * Runs the ranking pop-up, whose leaderboard and reward panels share one screen and are switched
 * by two toggles. SetData hides both panels and sends the query; the reply fills the model, and
 * Refresh builds both lists and shows the chosen panel. The reward cards need a delayed layout
 * pass, so _layoutRebuilt links two routines: LayoutRoutine sets it and RevealRoutine waits for
 * it. The panels are hidden through their canvas groups and their nodes stay active.
 */
#include "features/eventtower/EventTowerRankViews.h"

#include <utility>

#include "features/eventtower/EventTowerQueryCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/QelToggleButton.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/PlayerEnums.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/EventTowerPopupIps.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/RankingRewardsCardView.h"

using PlinthUtils::Utility;

namespace {

// A shown panel is opaque and takes input; a hidden one is transparent and lets input through.
void SetPanel(const engine::Ref<engine::CanvasGroup>& panel, bool shown) {
    engine::CanvasGroup* group = panel.Get();
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

}  // namespace

// ---- Model -------------------------------------------------------------------------------------------------------

void EventTowerRankPopupModelView::SetEventTowerId(const std::string& id) {
    // Marks the list as not yet answered; the success handler sets it again when the reply comes.
    CommandCallBack = false;
    EventTowerId = id;
    auto command = std::make_shared<GetAllEventTowerRankInfoCommand>(Foundation::Utility::GetServerTimeStamp(),
                                                                     UserDataUpdateManager::UserDataInstance, id);
    command->Execute();
}

void EventTowerRankPopupModelView::Activate() {
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            // Replies to other commands, including the player's own rank query, pass through the
            // same event and are dropped here.
            if (kind != AbstractCommand::CommandExecuteEnum::Response ||
                command.Name() != std::string(GetAllEventTowerRankInfoCommand::WireName))
                return;
            CommandCallBack = true;
            const auto rows = info.As<std::vector<CommonRankData>>();
            // The rows are copied into the model. A reply without a usable list empties it, so
            // rows from an earlier tower do not remain.
            RankList = rows ? *rows : std::vector<CommonRankData>();
            InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void EventTowerRankPopupModelView::Deactivate() {
    success_.Reset();
    ModelViewBase::Deactivate();
}

void EventTowerRankPopupModelView::UpdateInternalData() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // If the tower is not held, MyRank and MyScore keep their previous values.
    if (const EventTowerData* tower =
            user && user->EventTowerDataDict ? user->EventTowerDataDict->get(EventTowerId) : nullptr) {
        // Shifts the 0-based rank to a 1-based one: a stored 0 becomes 1, and a stored -1 becomes
        // 0, which Refresh shows as "-".
        MyRank = tower->MyRankNumber + 1;
        MyScore = tower->MyScore;
    }
    const GdsEventTower* record = OptionalRecord(GdsManager::IdEventTowerDictionary, EventTowerId);
    RankingRewards = record ? record->RankRewards : std::vector<std::shared_ptr<ChallengeRankingReward>>();
}

// ---- Leaderboard row -------------------------------------------------------------------------------------------

void EventTowerRankItem::SetData(const CommonRankData& data, const std::string& eventTowerId) {
    // Both values are kept because the click handler needs them after this call has returned.
    _data = data;
    _eventTowerId = eventTowerId;
    // Ranks 1 to 3 get an icon, later ones a number. A Rank of 2 gives n = 3 and loads the icon
    // path ending in 3; a Rank of 3 gives n = 4 and shows the text. Both parts are switched each
    // time, since a list row may have shown another rank before.
    const int32_t n = data.Rank + 1;
    Utility::SetNodeShow(PlainRankNode, n > 3);
    if (AsynchronousLoadSpriteComponent* top = TopRankImage.Get()) {
        top->GetNode()->SetActive(n <= 3);
        if (n <= 3) top->LoadSpriteByPath(std::string(RankIconPath) + std::to_string(n));
    }
    if (n > 3) Utility::SetTextContent(RankText, n);
    if (PlayerAvatarUi* avatar = Avatar.Get()) avatar->SetPlayerAvatarData(data.PlayerAvatar, data.PlayerLevel);
    Utility::SetTextContent(NameText, data.PlayerName);
    Utility::SetTextContent(ScoreText, data.Score);
    Utility::SetTextContent(FloorText, I18N::GetString(FloorKey, {data.StageId}));
}

void EventTowerRankItem::OnPlayerButtonClick() {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    ViewHelper::ShowPlayerPopInfoView(_data.PlayerId, _data.PlayerName, std::string(),
                                      GdsEnumSpecialTeamType::EventTower, _eventTowerId);
}

void EventTowerRankItem::OnEnable() {
    // A token of 0 means not attached, so enabling twice does not make one click open the player's
    // info twice.
    if (playerToken_ == 0)
        playerToken_ = Utility::AddButtonClickListener(PlayerButton, [this] { OnPlayerButtonClick(); });
}

void EventTowerRankItem::OnDisable() {
    Utility::RemoveButtonClickListener(PlayerButton, playerToken_);
    playerToken_ = 0;
}

void EventTowerRankItem::RegisterType() {
    using engine::AddField;
    using V = EventTowerRankItem;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("EventTowerRankItem")) return;
    auto& type = registry.Register<V>("EventTowerRankItem");
    AddField(type, "Avatar", &V::Avatar);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "ScoreText", &V::ScoreText);
    AddField(type, "RankText", &V::RankText);
    AddField(type, "PlainRankNode", &V::PlainRankNode);
    AddField(type, "TopRankImage", &V::TopRankImage);
    AddField(type, "FloorText", &V::FloorText);
    AddField(type, "PlayerButton", &V::PlayerButton);
}

// ---- Pop-up ------------------------------------------------------------------------------------------------------

void EventTowerRankPopupView::SetData(const std::any& param) {
    std::shared_ptr<EventTowerRankPopupViewIps> ips = UiViewParam::ParamAs<EventTowerRankPopupViewIps>(param);
    if (!ips) return;
    // Makes ShowRewardPanel wait for a new layout pass, as the cards of this opening have not been
    // built yet.
    _layoutRebuilt = false;
    _showRank = ips->ShowRank;
    Utility::SetNodeShow(WaitingIcon, true);
    SetPanel(RankPanel, false);
    SetPanel(RewardPanel, false);
    // Sent last, so the waiting icon and hidden panels are in place before a reply can trigger
    // Refresh.
    ModelView().SetEventTowerId(ips->EventTowerId);
}

void EventTowerRankPopupView::Refresh() {
    const EventTowerRankPopupModelView& model = ModelView();
    Utility::SetNodeShow(WaitingIcon, false);
    Utility::SetTextContent(MyScoreText, model.MyScore);
    if (model.MyRank == 0)
        Utility::SetTextContent(MyRankText, std::string_view("-"));
    else
        Utility::SetTextContent(MyRankText, model.MyRank);
    // Exactly one toggle is selected, following _showRank, which holds the caller's choice until
    // the player clicks a toggle.
    if (QelToggleButton* toggle = RankToggle.Get()) toggle->SetSelected(_showRank);
    if (QelToggleButton* toggle = RewardToggle.Get()) toggle->SetSelected(!_showRank);

    Utility::ListViewRefresh(
        RankList,
        [this](engine::LoopListView& list, int index) -> engine::Node* {
            // Read from the model on each call and not captured, because the list view may ask for
            // rows after Refresh has returned. An index outside the current list yields no row.
            const auto& rows = ModelView().RankList;
            if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
            engine::Node* node = list.NewListViewItem(RankItemName);
            if (!node) return nullptr;
            // Named by position, so that a row is found by path.
            node->SetName(std::to_string(index));
            if (EventTowerRankItem* item = node->GetComponent<EventTowerRankItem>())
                item->SetData(rows[static_cast<size_t>(index)], ModelView().EventTowerId);
            return node;
        },
        static_cast<int32_t>(model.RankList.size()));

    // A reference to the model's own list, not to a local copy. A card receives the whole list
    // along with its own band.
    const auto& bands = model.RankingRewards;
    RefreshItemList<RankingRewardsCardView, std::shared_ptr<ChallengeRankingReward>>(
        _rewardCards, &bands, RewardCardTemplate.Get(),
        [&bands](RankingRewardsCardView* card, const std::shared_ptr<ChallengeRankingReward>& band) {
            card->SetData(band, bands);
        },
        RewardContent.Get());

    // A pass still pending from an earlier refresh is stopped, so two do not overlap, and a new
    // one covers the cards just built.
    _layoutRoutine.Stop();
    _layoutRoutine = StartRoutine(LayoutRoutine());
    if (_showRank)
        ShowRankPanel();
    else
        ShowRewardPanel();
}

engine::Routine EventTowerRankPopupView::LayoutRoutine() {
    // The delay comes before the rebuild, and the flag is raised only after it, so a waiting
    // reveal does not show cards that are not laid out.
    co_await engine::WaitForSeconds(LayoutDelay);
    RebuildLayout();
    _layoutRebuilt = true;
}

engine::Routine EventTowerRankPopupView::RevealRoutine() {
    while (!_layoutRebuilt) co_await engine::NextFrame();
    if (engine::CanvasGroup* group = RewardPanel.Get()) {
        // An older fade is ended first; two running at once would both write the panel's alpha.
        if (_fade) _fade->Kill();
        _fade = engine::TweenFade(*group, 1.0f, FadeDuration);
        // Input is enabled as the fade starts, so the cards respond before they are fully opaque.
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

void EventTowerRankPopupView::ShowRankPanel() {
    // The waiting reveal and any running fade must end before the panels are set. Otherwise a
    // player who switches back quickly would see the reward panel appear on top of the
    // leaderboard.
    _revealRoutine.Stop();
    if (_fade) _fade->Kill();
    _fade = nullptr;
    SetPanel(RankPanel, true);
    SetPanel(RewardPanel, false);
    if (QelToggleButton* toggle = RewardToggle.Get()) toggle->SetSelected(false);
}

void EventTowerRankPopupView::ShowRewardPanel() {
    SetPanel(RankPanel, false);
    if (QelToggleButton* toggle = RankToggle.Get()) toggle->SetSelected(false);
    // Once the layout has been built, switching is immediate; the wait and fade serve only a panel
    // opened before that.
    if (_layoutRebuilt) {
        SetPanel(RewardPanel, true);
        return;
    }
    // Restarted and not added, so repeated clicks during the wait leave a single reveal pending.
    _revealRoutine.Stop();
    _revealRoutine = StartRoutine(RevealRoutine());
}

void EventTowerRankPopupView::AfterBaseOnEnable() {
    if (QelToggleButton* toggle = RankToggle.Get())
        toggle->ToggleClickEvent = [this] {
            // The choice is stored as well as shown, so a later Refresh returns to the panel the
            // player picked.
            _showRank = true;
            ShowRankPanel();
        };
    if (QelToggleButton* toggle = RewardToggle.Get())
        toggle->ToggleClickEvent = [this] {
            _showRank = false;
            ShowRewardPanel();
        };
}

void EventTowerRankPopupView::BeforeBaseOnDisable() {
    // The callbacks capture this, so they are removed with the routines and the fade. None of them
    // may touch the panels after the screen is disabled.
    if (QelToggleButton* toggle = RankToggle.Get()) toggle->ToggleClickEvent = nullptr;
    if (QelToggleButton* toggle = RewardToggle.Get()) toggle->ToggleClickEvent = nullptr;
    _layoutRoutine.Stop();
    _revealRoutine.Stop();
    if (_fade) _fade->Kill();
    _fade = nullptr;
}

void EventTowerRankPopupView::Register() {
    using engine::AddField;
    using V = EventTowerRankPopupView;
    auto& type = RegisterScreenType<V>("EventTowerRankPopupView");
    AddField(type, "WaitingIcon", &V::WaitingIcon);
    AddField(type, "MyScoreText", &V::MyScoreText);
    AddField(type, "MyRankText", &V::MyRankText);
    AddField(type, "RankToggle", &V::RankToggle);
    AddField(type, "RewardToggle", &V::RewardToggle);
    AddField(type, "RankList", &V::RankList);
    AddField(type, "RankPanel", &V::RankPanel);
    AddField(type, "RewardPanel", &V::RewardPanel);
    AddField(type, "RewardContent", &V::RewardContent);
    AddField(type, "RewardCardTemplate", &V::RewardCardTemplate);
}
