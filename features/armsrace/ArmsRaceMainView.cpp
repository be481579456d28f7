/*
 * Draws the arms-race page, its point level items and the progress panel of a scheduled event. The
 * page's SetData sends two commands, one for the ranking and one for the player's record, and
 * waits until both successes have been announced before handing the id to its model, which leads
 * to Refresh. Refresh combines the model, the stored ranking and the local user into the
 * countdown, lists, bar and rewards. A level item reads its state from the player's record, and a
 * tap sends a claim whose success event redraws the items and lets the page choose its panel
 * again. Listeners live from OnEnable to OnDisable.
 */
#include "features/armsrace/ArmsRaceMainView.h"

#include <cmath>

#include "features/armsrace/ArmsRaceCommands.h"
#include "features/armsrace/ArmsRaceRules.h"
#include "features/armsrace/RefreshArmsRaceCommand.h"
#include "features/ranking/LeaderBoardItemCardView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/events/BoardRewards.h"
#include "gamedata/records/events/GdsArmsRace.h"
#include "gamedata/records/events/GdsScheduledTask.h"
#include "gamedata/records/events/ScheduledTaskPrizeData.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;
using V = ViewRespondListener;

namespace {

// The id travels as a std::any holding a std::string, which is the exact type the arms-race popups
// cast for; any other type would leave them without an id.
void OpenScreen(const char* name, const std::string& id) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, std::any(id));
}

// Makes one level item per index under `parent` from `itemTemplate`, reusing the items made before.
void LayOutItems(std::vector<engine::Ref<ArmsRaceProcessItem>>& items, ArmsRaceProcessItem* itemTemplate,
                 engine::Node* parent, const std::string& id, size_t count) {
    // Without a template or a parent the list stays as it was.
    if (!itemTemplate || !parent) return;
    std::vector<int32_t> indices(count);
    // The index is the whole payload of an item: three levels give 0, 1 and 2, and each item looks
    // its own level up from the id and that number.
    for (size_t i = 0; i < count; ++i) indices[i] = static_cast<int32_t>(i);
    Utility::RefreshItemList<ArmsRaceProcessItem, int32_t>(
        items, &indices, itemTemplate,
        [&id](ArmsRaceProcessItem* item, const int32_t& index) { item->SetData(id, index); }, parent);
}

}  // namespace

// ---- a point reward level ----

void ArmsRaceProcessItem::SetData(const std::string& armsRaceId, int32_t index) {
    _armsRaceId = armsRaceId;
    _index = index;
    Refresh();
}

void ArmsRaceProcessItem::Refresh() {
    // The index is tested for being negative before the cast to size_t, since -1, the value before
    // SetData, would otherwise turn into a huge number. With no design or an index past the end,
    // the number and the reward keep what they showed.
    if (const GdsArmsRace* design = arms_race::Design(_armsRaceId);
        design && _index >= 0 && static_cast<size_t>(_index) < design->StarYield.size()) {
        // A slot in the level list may be null; the claim state below is still updated for it.
        if (const auto& level = design->StarYield[static_cast<size_t>(_index)]) {
            Utility::SetTextContent(NeedNumberText, level->StarCount);
            if (::UiYield* yield = UiYield.Get()) yield->InitJustFirst(level->StarReward);
        }
    }
    // The state comes from the player's record, not from the design, so a Refresh after a claim
    // shows the new state. Accepted is passed as claimable, Ended and Collected both as done, and
    // in any other state both flags are false.
    const ScheduledTaskStatus state = arms_race::LevelState(arms_race::PlayerRecord(_armsRaceId), _index);
    ShowClaimState(state == ScheduledTaskStatus::Accepted,
                   state == ScheduledTaskStatus::Ended || state == ScheduledTaskStatus::Collected);
}

void ArmsRaceProcessItem::ButtonClick() {
    // A tap does nothing while CanNotCollect is set, or before SetData has given the item an id.
    if (CanNotCollect || _armsRaceId.empty()) return;
    // The mask goes up before the command is sent, so it already covers the screen while the claim
    // is on its way.
    ViewHelper::ShowCommonMask(true);
    std::make_shared<ClaimArmsRaceRewardsCommand>(Foundation::Utility::GetServerTimeStamp(), UserDataUpdateManager::UserDataInstance, _armsRaceId, _index)
        ->Execute();
}

void ArmsRaceProcessItem::OnEnable() {
    // Dropping old listeners first keeps a second enable from claiming twice on one tap.
    Unbind();
    _click = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
    // The handler is given no level, so each enabled item redraws after a claim, whichever level
    // was claimed.
    _claimed = V::ClaimArmsRaceCommandSuccessEvent.Add([this] { Refresh(); });
}

void ArmsRaceProcessItem::OnDisable() { Unbind(); }

void ArmsRaceProcessItem::Unbind() {
    // This clears the button's whole listener list instead of removing by the _click token, so a
    // listener added to the same button from elsewhere goes too.
    if (engine::Button* button = Button.Get()) button->onClick.RemoveAllListeners();
    V::ClaimArmsRaceCommandSuccessEvent.Remove(_claimed);
    _click = _claimed = 0;
}

void ArmsRaceProcessItem::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Registering again is a no-op once the type name is known.
    if (registry.Find(TypeName)) return;
    AddPrizeStepFields(registry.Register<ArmsRaceProcessItem>(TypeName, engine::PhaseNone));
}

// ---- the page ----

void ArmsRaceMainView::SetData(const std::string& armsRaceId) {
    // The id is stored before the commands go out because BothArrived reads it back when the
    // replies are in. The model is not touched yet, so the page keeps its former content until
    // then.
    _armsRaceId = armsRaceId;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    std::make_shared<GetArmsRaceRankingInfoCommand>(Foundation::Utility::GetServerTimeStamp(), user, armsRaceId)->Execute();
    std::make_shared<RefreshArmsRaceCommand>(Foundation::Utility::GetServerTimeStamp(), user, armsRaceId)->Execute();
    // Hides the mask an earlier race may have left up; Refresh and TimeStep only ever show it.
    Utility::SetActive(ExpiredMask, false);
}

void ArmsRaceMainView::RankingArrived(const std::shared_ptr<ArmsRaceDataRanking>& ranking) {
    // The ranking is kept on the page, not in the model, and Refresh reads it from there.
    // Whichever of the two replies comes last triggers the redraw, so their order does not matter.
    _ranking = ranking;
    _rankingArrived = true;
    if (_recordArrived) BothArrived();
}

void ArmsRaceMainView::RecordArrived() {
    _recordArrived = true;
    if (_rankingArrived) BothArrived();
}

void ArmsRaceMainView::BothArrived() {
    // Both flags are cleared so that the next redraw by this path again needs one reply of each
    // kind.
    _rankingArrived = _recordArrived = false;
    // The model announces a change even when the id is the same, so asking again for the race
    // already shown still redraws it with the new data.
    ModelView().SetData(_armsRaceId);
}

void ArmsRaceMainView::Refresh() {
    const ArmsRaceMainModelView& model = ModelView();
    const int64_t now = Foundation::Utility::GetServerTimeStamp();

    // 1. The countdown of the race, or of its settling once the fighting is over.
    if (!model.HasWindow) {
        ShowExpired();
    } else if (::ShowTimeText* left = LeftTime.Get()) {
        // With a fight end of 1000 and a view end of 1600, a time of 900 counts down the 100 left
        // of the race, while a time of 1000 already counts as settling and counts down the 600 to
        // the view end.
        const bool settling = now >= model.FightEndTime;
        Utility::SetTextContent(EndTimeText, I18N::GetString(settling ? "gve_cd_processing" : "scheduled_task_end_cd"));
        // The countdown may outlast the page, so its callback holds a Ref and does nothing once
        // the page is gone.
        const engine::Ref<ArmsRaceMainView> self(this);
        left->SetTime((settling ? model.ViewEndTime : model.FightEndTime) - now, true,
                      [self] {
                          if (ArmsRaceMainView* page = self.Get()) page->TimeStep();
                      },
                      false);
    }

    // 2. The ranked players, ranked from 1 in the server's order.
    const size_t ranked = _ranking ? _ranking->PlayerRankList.size() : 0;
    // Rows are made on request and read the current _ranking at that moment, hence the null and
    // range checks inside the callback. Index 0 becomes rank 1.
    Utility::ListViewRefresh(
        RankingList,
        [this](engine::LoopListView& list, int index) -> engine::Node* {
            if (!_ranking || index < 0 || static_cast<size_t>(index) >= _ranking->PlayerRankList.size()) return nullptr;
            engine::Node* node = list.NewListViewItem(RowTemplate);
            if (!node) return nullptr;
            node->SetName(std::to_string(index));
            if (auto* card = node->GetComponent<LeaderBoardItemCardView>())
                card->SetArmsRacePlayerData(_ranking->PlayerRankList[static_cast<size_t>(index)], index + 1);
            return node;
        },
        static_cast<int32_t>(ranked));

    // 3-4. The score and its bar over the level thresholds.
    Utility::SetTextContent(CurrentScore, model.Score);
    // A null level counts as 0 instead of being skipped, so the thresholds stay in step with the
    // level items, one for one.
    std::vector<int32_t> thresholds;
    for (const auto& level : model.StarYield) thresholds.push_back(level ? level->StarCount : 0);
    // When ProgressValue yields nothing, the bar keeps its former position.
    if (engine::Slider* bar = CurrentScoreProcess.Get())
        if (std::optional<float> value = arms_race::ProgressValue(model.Score, thresholds)) bar->SetValue(*value);

    // 5. The player's own row.
    const int32_t ranking = _ranking ? _ranking->Ranking : -1;
    // Name, avatar and level come from the local user, while the score is the one in the ranking
    // reply and may differ from the model's score.
    if (LeaderBoardItemCardView* self = SelfLeaderBoardItemCardView.Get()) {
        LeaderBoardPlayerBriefInfo own;
        if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance) {
            own.PlayerId = user->Id;
            own.PlayerName = user->Nickname;
            own.PlayerAvatar = user->Avatar;
            own.PlayerLevel = user->Level;
        }
        own.Score = std::to_string(_ranking ? _ranking->Score : 0);
        self->SetArmsRacePlayerData(own, ranking + 1);
    }

    // 6-7. The level items and the panel they stand on.
    LayOutItems(_items, ArmsRaceProcessItem.Get(), StartRewardContent.Get(), _armsRaceId, model.StarYield.size());
    ChoosePanel();

    // 8. The reward of the own rank.
    Utility::SetTextContent(PointNum, static_cast<int64_t>(std::floor(model.Score)));
    // A Ranking of 0 gives rank 1 and shows the number; -1 gives 0 and shows the not-in-ranking
    // text. The reward lookup below takes the zero-based value, not this one.
    const int32_t rank = ranking + 1;
    Utility::SetTextContent(CurrentRanking,
                            rank < 1 ? I18N::GetString("arms_race_current_noun", {I18N::GetString("ui_not_in_ranking")})
                                     : I18N::GetString("arms_race_current_noun", {rank}));
    // Init is called even when no reward row fits, with an empty yield.
    if (::UiYield* rewards = RewardContent.Get()) {
        const ChallengeRankingReward* row = arms_race::RankingRewardRow(model.RewardList, ranking);
        rewards->Init(row && row->Rewards ? row->Rewards : std::make_shared<Yield>());
    }

    // 9. The empty-ranking mark.
    Utility::SetActive(NoRanking, ranked == 0);
}

void ArmsRaceMainView::ChoosePanel() {
    // The record is read afresh here instead of through the model, so the panel can change right
    // after a claim without a full Refresh. Once all levels are collected the ranking reward
    // replaces the level items.
    const bool allCollected =
        arms_race::AllCollected(arms_race::PlayerRecord(_armsRaceId), ModelView().StarYield.size());
    Utility::SetActive(ShowRankingReward, allCollected);
    Utility::SetActive(ShowProcessReward, !allCollected);
    Utility::SetActive(NotInRanking, !allCollected);
}

void ArmsRaceMainView::TimeStep() {
    const ArmsRaceMainModelView& model = ModelView();
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // The view end itself already counts as over. Called at the end of the fight, this starts the
    // second countdown; called at the end of that one, it shows the page as expired.
    if (!model.HasWindow || now >= model.ViewEndTime) {
        ShowExpired();
        return;
    }
    Utility::SetTextContent(EndTimeText, I18N::GetString("gve_cd_processing"));
    if (::ShowTimeText* left = LeftTime.Get()) {
        const engine::Ref<ArmsRaceMainView> self(this);
        left->SetTime(
            model.ViewEndTime - now, true,
            [self] {
                if (ArmsRaceMainView* page = self.Get()) page->TimeStep();
            },
            false);
    }
}

void ArmsRaceMainView::ShowExpired() { Utility::SetActive(ExpiredMask, true); }

void ArmsRaceMainView::DetailButtonClick() {
    // Points can be looked up only before the fight ends. A race without a window has a fight end
    // of 0 and so gets the tip.
    if (Foundation::Utility::GetServerTimeStamp() < ModelView().FightEndTime)
        OpenScreen("ArmsRacePointGetPopupView", _armsRaceId);
    else
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_armsrace_is_processing_tips"), false);
}

void ArmsRaceMainView::RankingRewardBtnClick() { OpenScreen("ArmsRaceRewardPopupView", _armsRaceId); }

void ArmsRaceMainView::OnEnable() {
    // Clears leftovers first, so that enabling twice cannot register the handlers twice.
    Unbind();
    ViewBase::OnEnable();
    _rankingToken = V::GetArmsRaceRankingInfoSuccessEvent.Add(
        [this](const std::shared_ptr<ArmsRaceDataRanking>& ranking) { RankingArrived(ranking); });
    _refreshToken = V::RefreshArmsRaceSuccessSuccessEvent.Add([this] { RecordArrived(); });
    _claimToken = V::ClaimArmsRaceCommandSuccessEvent.Add([this] {
        // A claim can succeed before this page's model has its id and records, and then there is
        // no panel to choose yet.
        if (ModelView().DataReady()) ChoosePanel();
    });
    _detailToken = Utility::AddButtonClickListener(DetailButton, [this] { DetailButtonClick(); });
    _rewardToken = Utility::AddButtonClickListener(RankingRewardBtn, [this] { RankingRewardBtnClick(); });
}

void ArmsRaceMainView::OnDisable() {
    // The page's own handlers, which capture this, are dropped before the base class is disabled.
    Unbind();
    ViewBase::OnDisable();
}

void ArmsRaceMainView::Unbind() {
    V::GetArmsRaceRankingInfoSuccessEvent.Remove(_rankingToken);
    V::RefreshArmsRaceSuccessSuccessEvent.Remove(_refreshToken);
    V::ClaimArmsRaceCommandSuccessEvent.Remove(_claimToken);
    // A token of 0 means no listener is held. Unlike the level item, the page removes just its own
    // click listeners and leaves others on the buttons alone.
    if (_detailToken) Utility::RemoveButtonClickListener(DetailButton, _detailToken);
    if (_rewardToken) Utility::RemoveButtonClickListener(RankingRewardBtn, _rewardToken);
    // Zeroing the tokens lets Unbind run again, as it does at the start of each OnEnable.
    _rankingToken = _refreshToken = _claimToken = _detailToken = _rewardToken = 0;
}

void ArmsRaceMainView::RegisterType() {
    using engine::AddField;
    using T = ArmsRaceMainView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call leaves the first registration and its fields as they are.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName);
    AddField(type, "EndTimeText", &T::EndTimeText);
    AddField(type, "LeftTime", &T::LeftTime);
    AddField(type, "RankingList", &T::RankingList);
    AddField(type, "CurrentScore", &T::CurrentScore);
    AddField(type, "CurrentScoreProcess", &T::CurrentScoreProcess);
    AddField(type, "SelfLeaderBoardItemCardView", &T::SelfLeaderBoardItemCardView);
    AddField(type, "ArmsRaceProcessItem", &T::ArmsRaceProcessItem);
    AddField(type, "StartRewardContent", &T::StartRewardContent);
    AddField(type, "ShowProcessReward", &T::ShowProcessReward);
    AddField(type, "ShowRankingReward", &T::ShowRankingReward);
    AddField(type, "NotInRanking", &T::NotInRanking);
    AddField(type, "PointNum", &T::PointNum);
    AddField(type, "CurrentRanking", &T::CurrentRanking);
    AddField(type, "RewardContent", &T::RewardContent);
    AddField(type, "NoRanking", &T::NoRanking);
    AddField(type, "ExpiredMask", &T::ExpiredMask);
    AddField(type, "DetailButton", &T::DetailButton);
    AddField(type, "RankingRewardBtn", &T::RankingRewardBtn);
}

// ---- a scheduled event's final reward levels ----

void ArmRaceMultipleTopPanel::SetData(const std::string& scheduledTaskId) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Both the user and the event table may be absent. The early return comes before the id is
    // stored, so an unknown id leaves the panel and its tip on the former event.
    const ScheduledTaskData* event = user && user->ScheduledTask ? user->ScheduledTask->get(scheduledTaskId) : nullptr;
    if (!event) return;
    _scheduledTaskId = scheduledTaskId;
    const GdsScheduledTask* design = OptionalRecord(GdsManager::IdScheduledTaskDict, scheduledTaskId);
    std::vector<int32_t> thresholds;
    // Without a design or final rewards the thresholds stay empty and no level items are asked
    // for. A null level adds 0, so the count used for the items below still matches the design's
    // list.
    if (design && design->MultipleFinalRewards)
        for (const auto& level : *design->MultipleFinalRewards) thresholds.push_back(level ? level->NeedNumber : 0);
    if (engine::Slider* bar = ProgressSlider.Get())
        if (std::optional<float> value =
                arms_race::ProgressValue(static_cast<float>(event->TaskPoint), thresholds, true))
            bar->SetValue(*value);
    Utility::SetTextContent(CurrentNumberText, event->TaskPoint);
    LayOutItems(_items, ArmsRaceProcessItem.Get(), Content.Get(), scheduledTaskId, thresholds.size());
}

void ArmRaceMultipleTopPanel::ShowTip(::FloatViewAlignmentType alignment, float disX, float disY) {
    const GdsScheduledTask* design = OptionalRecord(GdsManager::IdScheduledTaskDict, _scheduledTaskId);
    if (!design) return;
    const std::string name = I18N::GetString(design->DisplayName);
    const std::string desc = I18N::GetString(design->FloatInfo);
    // The target node is held by a NodeRef and the texts are copied into the callback, because the
    // float window may call back after this method has returned.
    const engine::NodeRef place(FloatTarget.Get() ? FloatTarget.Get()->GetNode() : nullptr);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view) view->NormalSetData(place.Get(), name, desc, alignment, disX, disY);
    });
}

void ArmRaceMultipleTopPanel::OnEnable() {
    // ClickDownEvent is a single slot: assigning it replaces any handler set before.
    if (::FloatTarget* target = FloatTarget.Get())
        target->ClickDownEvent = [this](::FloatViewAlignmentType alignment, float disX, float disY) {
            ShowTip(alignment, disX, disY);
        };
}

void ArmRaceMultipleTopPanel::OnDisable() {
    // The handler captures this, so it must not stay on the target while the panel is disabled.
    if (::FloatTarget* target = FloatTarget.Get()) target->ClickDownEvent = nullptr;
}

void ArmRaceMultipleTopPanel::RegisterType() {
    using engine::AddField;
    using T = ArmRaceMultipleTopPanel;
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes repeated calls harmless, as for the other two types.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    AddField(type, "CurrentNumberText", &T::CurrentNumberText);
    AddField(type, "ProgressSlider", &T::ProgressSlider);
    AddField(type, "Content", &T::Content);
    AddField(type, "FloatTarget", &T::FloatTarget);
    AddField(type, "ArmsRaceProcessItem", &T::ArmsRaceProcessItem);
}
