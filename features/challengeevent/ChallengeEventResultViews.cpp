/*
 * Fills and closes three challenge event screens and registers their component types by name. The
 * stage result waits under the common mask until its model has received data, then shows the
 * scores and builds pooled drop rows; its buttons lead on to the event screen, the team editor or,
 * once the event is over, the PVE hub. The leaderboard and rewards pop-ups hand an event id and
 * mode to their model in SetData and draw from that model in Refresh. Static state links the
 * screens to the battle: the level before the fight arrives through a hook, and the kept province
 * reward is shown once.
 */
#include "features/challengeevent/ChallengeEventResultViews.h"

#include <memory>
#include <utility>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/campaign/result/DropItemView.h"
#include "features/campaign/result/StageWinPageView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/Yield.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/PlayerEnums.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/RankingRewardsCardView.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace {

// {event id, mode} of a pop-up's parameter; none for another parameter.
std::shared_ptr<ChallengeEventModeParam> ModeParamOf(const std::any& param) {
    return UiViewParam::ParamAs<ChallengeEventModeParam>(param);
}

}  // namespace

// Returns one of the caller's own pointers and copies nothing, so the keys have to outlive the use
// of the result; the callers here pass string literals. With the ranking keys, mode 1 gives
// "ce_epic_ranking" and mode 3 gives null, which makes the callers leave the title text as it is.
const char* ChallengeEventModeTitleKey(const char* rare, const char* epic, const char* legend, int32_t modesIndex) {
    switch (modesIndex) {
        case 0:
            return rare;
        case 1:
            return epic;
        case 2:
            return legend;
        default:
            return nullptr;
    }
}

// ---- Stage result ----------------------------------------------------------------------------------------------

void ChallengeEventStageResultView::SetData(const std::any&) { ModelView().ReceiveData = false; }

// Draws nothing but the mask until the model's ReceiveData is true. SetData sets that flag to
// false on opening, so scores left in the model from an earlier fight are not shown while the new
// ones are awaited. A later pass with the flag set lifts the mask and fills the whole panel.
void ChallengeEventStageResultView::Refresh() {
    const ChallengeEventStageResultModelView& model = ModelView();
    if (!model.ReceiveData) {
        ViewHelper::ShowCommonMask(true);
        Utility::SetActive(ScorePanel, false);
        return;
    }
    Utility::SetActive(ScorePanel, true);
    ViewHelper::ShowCommonMask(false);
    Utility::SetTextContent(EventNameText, model.EventName);
    Utility::SetTextContent(StageNameText, model.StageName);
    Utility::SetTextContent(TotalScoreText, model.TotalScore);
    Utility::SetTextContent(EnemyScoreText, model.EnemyScore);
    Utility::SetTextContent(RareEnemyBonusScoreText, model.RareEnemyBonusScore);
    Utility::SetTextContent(TimeScoreText, model.TimeScore);
    Utility::SetTextContent(MatchScoreText, model.MatchScore);
    Utility::SetTextContent(HealthScoreText, model.HealthScore);
    Utility::SetTextContent(RevivePunishmentScoreText, model.RevivePunishmentScore);

    // The drop template is delivered through a callback, and the screen may be gone by then. The
    // callback therefore holds a Ref and looks the view up again instead of capturing the raw
    // pointer. FillDrops reads the drops from the model at that moment, not from a copy taken
    // here.
    engine::Ref<ChallengeEventStageResultView> self(this);
    DropItemView::DropItemViewTemplateFieldAsync([self](const engine::Template* dropTemplate) {
        ChallengeEventStageResultView* view = self.Get();
        if (view && dropTemplate) view->FillDrops(*dropTemplate);
    });
    if (UiYield* rewards = RewardList.Get()) rewards->Init(model.YieldResult, false, nullptr, true);
    if (AsynchronousLoadSpriteComponent* banner = TopBannerImage.Get())
        if (!model.TopBannerImagePath.empty()) banner->LoadSpriteByPath(model.TopBannerImagePath);
}

// Grows the pool of rows up to the number of drops and reuses the rows on later passes. With 2
// rows and 4 drops it adds "Drop2" and "Drop3"; if the next pass has 3 drops, the fourth row stays
// in the list but is hidden. The list is emptied in CloseMethod.
void ChallengeEventStageResultView::FillDrops(const engine::Template& dropTemplate) {
    engine::Node* area = DropsArea.Get();
    if (!area) return;
    const auto& drops = ModelView().ExpFoodIronRecruitsList;
    while (dropViews_.size() < drops.size()) {
        engine::Node* node = ViewHelper::InstantiateTemplate(dropTemplate, area);
        DropItemView* view = node ? node->GetComponent<DropItemView>() : nullptr;
        // An instance without the DropItemView component is given back at once, and the pass ends.
        // Going on would repeat the loop without end, because dropViews_ would not grow.
        if (!view) {
            ViewHelper::Despawn(node);
            return;
        }
        node->SetName("Drop" + std::to_string(dropViews_.size()));
        dropViews_.emplace_back(view);
    }
    for (size_t i = 0; i < dropViews_.size(); ++i) {
        DropItemView* view = dropViews_[i].Get();
        // A row whose component no longer exists is skipped but keeps its place, so row i still
        // belongs to drop i.
        if (!view) continue;
        view->GetNode()->SetActive(i < drops.size());
        if (i < drops.size()) StageWinPageView::ProcessExpFoodIronRecruits(view, drops[i]);
    }
}

// Leaves the result for the event screen as long as the event can still be viewed. The test uses
// the view window, not the fight window that FightAgainClick uses, so a player can still return to
// an event whose fights have ended. A missing user is treated like an ended event.
void ChallengeEventStageResultView::ContinueClick() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::string id = CommonData::CurrentChallengeEventId;
    if (!user || user->ChallengeEventViewHasFinished(Foundation::Utility::GetServerTimeStamp(), id)) {
        BackToPveHub();
        return;
    }
    // The battle UI is closed and the city scene requested before the next screen is shown. This
    // view closes itself from the callback given to ShowUi, so its level-up pop-up is asked for in
    // that callback and not before the event screen is requested.
    ViewHelper::CloseBattleUiView();
    SceneController::SwitchToScene(SceneEnum::City);
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    engine::Ref<ChallengeEventStageResultView> self(this);
    manager->ShowUi("ChallengeEventView", id, true, false, nullptr, [self](IView*) {
        if (ChallengeEventStageResultView* view = self.Get()) view->CloseMethod();
    });
}

// Goes straight to the team editor for the same stage, provided the event's fight window is still
// open; otherwise it takes the same way out as an ended event. The event id and mode come from
// CommonData, the stage from the result model.
void ChallengeEventStageResultView::FightAgainClick() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::string id = CommonData::CurrentChallengeEventId;
    if (!user || user->ChallengeEventFightHasFinished(Foundation::Utility::GetServerTimeStamp(), id)) {
        BackToPveHub();
        return;
    }
    const ChallengeEventStageResultModelView& model = ModelView();
    // The editor receives the first entry of the stage's ModesData, or no value when the stage
    // record is absent or its list is empty. Calling front() on an empty list would be undefined,
    // hence the test before it.
    std::optional<std::string> modesData;
    if (model.GdsStage && !model.GdsStage->ModesData.empty()) modesData = model.GdsStage->ModesData.front();
    const int32_t mode = CommonData::CurrentChallengeEventModes;
    // The mode is passed twice, as text and as a number: mode 2 goes in as "2" and 2. OnStageClick
    // of the event screen builds its parameter in the same way, so a change to one belongs in the
    // other too.
    auto param = std::make_shared<EditTeamPageParam>(EditTeamPageModeEnum::ChallengeEventTeam, model.StageId, modesData,
                                                     std::to_string(mode), id, mode);
    ViewHelper::CloseBattleUiView();
    SceneController::SwitchToScene(SceneEnum::City);
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("EditTeamPage", param);
}

void ChallengeEventStageResultView::BackToPveHub() {
    ViewHelper::CloseBattleUiView();
    SceneController::SwitchToScene(SceneEnum::City);
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    engine::Ref<ChallengeEventStageResultView> self(this);
    // Closing depends on this view still existing, while the province reward and the notice are
    // static calls and run even if it has gone. The order matters: CloseMethod may ask for the
    // level-up pop-up first, then comes the reward, then the notice that the event has ended.
    manager->ShowUi("PveListView", {}, true, false, nullptr, [self](IView*) {
        if (ChallengeEventStageResultView* view = self.Get()) view->CloseMethod();
        ShowProvinceYield();
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(EndedKey), false);
    });
}

// The returned function may be kept longer than the view, so it holds a Ref and does nothing once
// the view is gone.
std::function<void()> ChallengeEventStageResultView::BeClosedByEscapeBtnEvent() {
    return [self = engine::Ref<ChallengeEventStageResultView>(this)] {
        if (ChallengeEventStageResultView* view = self.Get()) view->ContinueClick();
    };
}

// Runs the common close first, then despawns the drop rows and forgets them, so that the next
// opening starts from an empty pool. The level is compared last: with PlayerOldLevel 11 and a user
// now at 12, the pop-up is opened with 11, unless the tutorial holds it back.
void ChallengeEventStageResultView::CloseMethod() {
    UiViewComponent::CloseMethod();
    for (const engine::Ref<DropItemView>& drop : dropViews_) ViewHelper::Despawn(drop);
    dropViews_.clear();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (user && PlayerOldLevel != user->Level && TutorialManager::CanShowUpgrade())
        ViewHelper::ShowPlayerLevelUpPopupView(PlayerOldLevel);
}

// The reward lives in a static of the model so that it outlasts the result screen. Both
// BackToPveHub and the event screen's Refresh call this, and whichever comes first takes it. The
// static is emptied before the pop-up is requested, so a repeated or nested call finds nothing to
// show.
void ChallengeEventStageResultView::ShowProvinceYield() {
    std::shared_ptr<YieldResult>& kept = ChallengeEventStageResultModelView::ProvinceYield;
    if (!kept || kept->IsEmpty()) return;
    std::shared_ptr<Yield> reward = std::move(kept);
    kept.reset();
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("CommonReceivePopupView", reward);
}

// A token of 0 means that no listener is registered. Testing it first keeps a second enable
// without a disable in between from adding a second listener, which would run the click twice.
void ChallengeEventStageResultView::AfterBaseOnEnable() {
    if (continueToken_ == 0)
        continueToken_ = Utility::AddButtonClickListener(ContinueButton, [this] { ContinueClick(); });
    if (fightAgainToken_ == 0)
        fightAgainToken_ = Utility::AddButtonClickListener(FightAgainButton, [this] { FightAgainClick(); });
}

// The listeners capture this view, so they are taken off while it is disabled. Setting the tokens
// back to 0 is what lets AfterBaseOnEnable add them again.
void ChallengeEventStageResultView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(ContinueButton, continueToken_);
    Utility::RemoveButtonClickListener(FightAgainButton, fightAgainToken_);
    continueToken_ = fightAgainToken_ = 0;
}

// Binds each widget member to a field name in the component registry. The names have to match
// those used by the screen's asset, so renaming a member does not call for a new string, and a
// changed string breaks the link. A second call returns early because the type is already found.
void ChallengeEventStageResultView::Register() {
    using engine::AddField;
    using V = ChallengeEventStageResultView;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "ScorePanel", &V::ScorePanel);
    AddField(type, "EventNameText", &V::EventNameText);
    AddField(type, "StageNameText", &V::StageNameText);
    AddField(type, "TotalScoreText", &V::TotalScoreText);
    AddField(type, "EnemyScoreText", &V::EnemyScoreText);
    AddField(type, "RareEnemyBonusScoreText", &V::RareEnemyBonusScoreText);
    AddField(type, "TimeScoreText", &V::TimeScoreText);
    AddField(type, "MatchScoreText", &V::MatchScoreText);
    AddField(type, "HealthScoreText", &V::HealthScoreText);
    AddField(type, "RevivePunishmentScoreText", &V::RevivePunishmentScoreText);
    AddField(type, "DropsArea", &V::DropsArea);
    AddField(type, "RewardList", &V::RewardList);
    AddField(type, "TopBannerImage", &V::TopBannerImage);
    AddField(type, "ContinueButton", &V::ContinueButton);
    AddField(type, "FightAgainButton", &V::FightAgainButton);
}

// ---- Ranking -------------------------------------------------------------------------------------------------------

void ChallengeEventRankingItem::SetData(const ChallengeEventPlayerBriefInfo& row, int32_t modesIndex) {
    // Keeps a copy of the row and the mode, since the info button needs them long after this call
    // has returned.
    _row = row;
    _modesIndex = modesIndex;
    // Ranks count from 0. Rank 0 loads the icon path ending in 1 and rank 2 the one ending in 3,
    // while rank 3 hides the icon and shows the number 4. A negative rank must not reach the icon
    // branch, hence the lower bound.
    const bool topThree = row.Rank >= 0 && row.Rank <= 2;
    if (AsynchronousLoadSpriteComponent* image = TopThreeImage.Get()) {
        image->GetNode()->SetActive(topThree);
        if (topThree) image->LoadSpriteByPath(RankIconPath + std::to_string(row.Rank + 1));
    }
    Utility::SetActive(NormalRankGroup, !topThree);
    if (!topThree) Utility::SetTextContent(RankText, row.Rank + 1);
    if (PlayerAvatarUi* avatar = Avatar.Get()) avatar->SetPlayerAvatarData(row.Avatar, row.Level);
    Utility::SetTextContent(NameText, row.Name);
    Utility::SetTextContent(ScoreText, row.Score);
}

// The handler reads _row and _modesIndex at the moment of the click. When the list gives this item
// another player through SetData, the button follows without being registered again.
void ChallengeEventRankingItem::OnEnable() {
    infoToken_ = Utility::AddButtonClickListener(InfoButton, [this] {
        ViewHelper::ShowPlayerPopInfoView(_row.PlayerId, _row.Name, std::string(),
                                          GdsEnumSpecialTeamType::ChallengeEvent, std::to_string(_modesIndex));
    });
}

void ChallengeEventRankingItem::OnDisable() {
    Utility::RemoveButtonClickListener(InfoButton, infoToken_);
    infoToken_ = 0;
}

void ChallengeEventRankingItem::RegisterType() {
    using engine::AddField;
    using V = ChallengeEventRankingItem;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("ChallengeEventRankingItem")) return;
    auto& type = registry.Register<V>("ChallengeEventRankingItem");
    AddField(type, "TopThreeImage", &V::TopThreeImage);
    AddField(type, "NormalRankGroup", &V::NormalRankGroup);
    AddField(type, "RankText", &V::RankText);
    AddField(type, "Avatar", &V::Avatar);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "ScoreText", &V::ScoreText);
    AddField(type, "InfoButton", &V::InfoButton);
}

void ChallengeEventRankingPopupView::SetData(const std::any& param) {
    if (const auto mode = ModeParamOf(param)) ModelView().SetData(mode->Id, mode->Index);
}

// Keeps the mask up until the model holds a reply, then fills the player's own line, the list and
// the title. Without a user the name is blank and the avatar is left untouched, but the rest is
// still drawn.
void ChallengeEventRankingPopupView::Refresh() {
    const ChallengeEventRankingPopupModelView& model = ModelView();
    if (!model.ResponseData) {
        ViewHelper::ShowCommonMask(true);
        return;
    }
    ViewHelper::ShowCommonMask(false);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    Utility::SetTextContent(MyNameText, user ? user->Nickname : std::string());
    Utility::SetTextContent(MyScoreText, ChallengeEventScoreText(model.MyScore));
    Utility::SetTextContent(MyRankText, ChallengeEventRankText(model.MyRank));
    if (PlayerAvatarUi* avatar = MyAvatar.Get(); avatar && user) avatar->SetPlayerAvatarData(user->Avatar, user->Level);

    Utility::ListViewRefresh(
        RankingList,
        [this](engine::LoopListView& list, int index) -> engine::Node* {
            // The rows are fetched from the model on each call instead of being captured, because
            // the list may ask for items after Refresh has returned. An index outside the current
            // rows yields no item.
            const auto& rows = ModelView().PlayerList;
            if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
            engine::Node* node = list.NewListViewItem(RowName);
            if (!node) return nullptr;
            node->SetName(std::to_string(index));
            if (auto* item = node->GetComponent<ChallengeEventRankingItem>())
                item->SetData(rows[static_cast<size_t>(index)], ModelView().ModesIndex);
            return node;
        },
        static_cast<int32_t>(model.PlayerList.size()), true);

    if (const char* title =
            ChallengeEventModeTitleKey("ce_rare_ranking", "ce_epic_ranking", "ce_legend_ranking", model.ModesIndex))
        Utility::SetTextContent(TitleText, I18N::GetString(title));
}

void ChallengeEventRankingPopupView::Register() {
    using engine::AddField;
    using V = ChallengeEventRankingPopupView;
    // The row type has its own guard and is registered ahead of the early return, so it is present
    // even if the screen type already was. Refresh depends on it to find the row component on a
    // list item.
    ChallengeEventRankingItem::RegisterType();
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "MyNameText", &V::MyNameText);
    AddField(type, "MyScoreText", &V::MyScoreText);
    AddField(type, "MyRankText", &V::MyRankText);
    AddField(type, "MyAvatar", &V::MyAvatar);
    AddField(type, "RankingList", &V::RankingList);
}

// ---- Rewards -------------------------------------------------------------------------------------------------------

void ChallengeEventRewardsPopupView::SetData(const std::any& param) {
    if (const auto mode = ModeParamOf(param)) ModelView().SetData(mode->Id, mode->Index);
}

// Draws nothing, neither cards nor title, while the first-finish reward is missing or empty. The
// cards come later through a callback, which looks the view up again because it may have closed
// meanwhile.
void ChallengeEventRewardsPopupView::Refresh() {
    const ChallengeEventRewardsPopupModelView& model = ModelView();
    if (!model.FinishYield || model.FinishYield->IsEmpty()) return;
    if (UiYield* rewards = FinishRewardList.Get()) rewards->Init(model.FinishYield, false, nullptr, true);
    engine::Ref<ChallengeEventRewardsPopupView> self(this);
    RankingRewardsCardView::TemplateAsync([self](const engine::Template* cardTemplate) {
        ChallengeEventRewardsPopupView* view = self.Get();
        if (view && cardTemplate) view->FillCards(*cardTemplate);
    });
    if (const char* title =
            ChallengeEventModeTitleKey("ce_rare_rewards", "ce_epic_rewards", "ce_legend_rewards", model.ModesIndex))
        Utility::SetTextContent(TitleText, I18N::GetString(title));
}

// Works like FillDrops: cards are added until there is one for each rank band, and surplus ones
// are hidden. With 5 cards and 3 bands, cards 3 and 4 are switched off. Each shown card gets its
// own band and also the full list of bands.
void ChallengeEventRewardsPopupView::FillCards(const engine::Template& cardTemplate) {
    engine::Node* area = RewardsArea.Get();
    if (!area) return;
    const auto& bands = ModelView().RankingRewards;
    while (cards_.size() < bands.size()) {
        engine::Node* node = ViewHelper::InstantiateTemplate(cardTemplate, area);
        auto* card = node ? node->GetComponent<RankingRewardsCardView>() : nullptr;
        if (!card) {
            ViewHelper::Despawn(node);
            return;
        }
        node->SetName("Card" + std::to_string(cards_.size()));
        cards_.emplace_back(card);
    }
    for (size_t i = 0; i < cards_.size(); ++i) {
        RankingRewardsCardView* card = cards_[i].Get();
        if (!card) continue;
        card->GetNode()->SetActive(i < bands.size());
        if (i < bands.size()) card->SetData(bands[i], bands);
    }
}

// Cards go back as soon as the pop-up is disabled, unlike the drops of the stage result, which
// wait for CloseMethod. Clearing the list makes the next FillCards build new cards instead of
// using despawned ones.
void ChallengeEventRewardsPopupView::BeforeBaseOnDisable() {
    for (const engine::Ref<RankingRewardsCardView>& card : cards_) ViewHelper::Despawn(card);
    cards_.clear();
}

void ChallengeEventRewardsPopupView::Register() {
    using engine::AddField;
    using V = ChallengeEventRewardsPopupView;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "FinishRewardList", &V::FinishRewardList);
    AddField(type, "RewardsArea", &V::RewardsArea);
}

// Besides the types, this sets up the path for the level: the battle side calls the hook with a
// number, the hook writes PlayerOldLevel, and CloseMethod compares it with the user's level. The
// static reset puts it back to 0.
void RegisterChallengeEventResultViews() {
    ChallengeEventStageResultView::Register();
    ChallengeEventRankingPopupView::Register();
    ChallengeEventRewardsPopupView::Register();
    StaticResetRegistry::Add("ChallengeEventStageResultView", &ChallengeEventStageResultView::ResetStaticFields);
    BattleFeatureHooks::SetChallengeEventResultPlayerOldLevel = [](int32_t level) {
        ChallengeEventStageResultView::PlayerOldLevel = level;
    };
}
