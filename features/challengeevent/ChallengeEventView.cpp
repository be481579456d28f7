/*
 * Runs the main challenge event screen: the player's rank and score, three mode toggles, the stage
 * list, the finish reward and a banner loaded on demand. Opening the screen, switching mode or the
 * end of the banner's countdown hands an event id and mode to the model; Refresh holds the mask
 * until a reply is there and then draws from the model. Stage rows do not know the screen but
 * report clicks through a static event, to which it subscribes while enabled. Clicks check the
 * event's time windows again, because the event can end while the screen is open. The closing
 * function registers the whole feature.
 */
#include "features/challengeevent/ChallengeEventView.h"

#include <memory>
#include <utility>

#include "base/EnumNames.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "features/challengeevent/ChallengeEventEntryView.h"
#include "features/challengeevent/ChallengeEventPopups.h"
#include "features/challengeevent/ChallengeEventResultViews.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "foundation/ui/ColorUtil.h"
#include "foundation/ui/QelToggleButton.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;
using StageStatus = ChallengeEventStageInfo::StageStatus;

namespace {

void ShowChallengeEventTip(const char* key) {
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false);
}

// Without a UiManager the request is dropped silently.
void OpenChallengeEventScreen(const std::string& name, const std::any& param) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

}  // namespace

// ---- Stage row -------------------------------------------------------------------------------------------------

void ChallengeEventStageItem::SetData(const ChallengeEventStageInfo& row) {
    // The copy serves the click handler, which reads the status and index from it later.
    _row = row;
    // The three statuses are exclusive, so one group is shown at a time; CanFight also switches on
    // its label. Every node is set on each call, since a reused item still carries the state of
    // its previous row.
    Utility::SetNodeShow(LockedGroup, row.Status == StageStatus::Locked);
    Utility::SetNodeShow(CanChallengeGroup, row.Status == StageStatus::CanFight);
    Utility::SetNodeShow(CanFightLabel, row.Status == StageStatus::CanFight);
    Utility::SetNodeShow(ChallengedGroup, row.Status == StageStatus::FightOver);

    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    Utility::SetTextContent(IndexText, row.Index + 1);
    // A stage without a fight cost shows no price and counts as not payable.
    if (row.CostItem)
        Utility::SetTextContent(PriceText, row.CostItem->GetRequireValue(user.get()));
    else
        Utility::SetTextContent(PriceText, std::string_view());
    // A score of 0 hides the text altogether. The zero case is handled by the node's active flag,
    // so the old text may stay in it unseen.
    if (engine::Text* score = ScoreText.Get()) {
        score->GetNode()->SetActive(row.StageScore > 0);
        if (row.StageScore > 0) Utility::SetTextContent(ScoreText, row.StageScore);
    }
    if (AsynchronousLoadSpriteComponent* icon = ElementIcon.Get())
        icon->LoadSpriteByPath(std::string(ElementIconPath) + base::EnumToString(row.ReflectElement));
    // 1 marks a stage fought without being cleared.
    if (engine::Animator* animator = Animator.Get())
        animator->SetInteger("Status", row.StageScore > 0 && row.Status == StageStatus::CanFight ? 1 : 0);
    // The price counts as payable when the stage has a cost, a user is present and the cost check
    // passes. This decides the colour alone: neither the button nor OnStageClick refuses a stage
    // the player can't pay for.
    const bool payable = row.CostItem && user && row.CostItem->Check(user.get(), nullptr);
    if (engine::Text* price = PriceText.Get())
        if (auto colour = ColorUtil::TryParseHtmlString(payable ? PayableColour : NotPayableColour))
            price->color = *colour;
}

// A click sends the row's index through an event shared by all stage rows, and the screen decides
// what to do with it. Locked rows stay silent; rows already cleared still report. The token test
// keeps a repeated enable from adding a second listener.
void ChallengeEventStageItem::OnEnable() {
    if (fightToken_ == 0)
        fightToken_ = Utility::AddButtonClickListener(FightButton, [this] {
            if (_row.Status == StageStatus::Locked) return;
            ChallengeEventStageItemClickEvent.Invoke(_row.Index);
        });
}

void ChallengeEventStageItem::OnDisable() {
    Utility::RemoveButtonClickListener(FightButton, fightToken_);
    fightToken_ = 0;
}

void ChallengeEventStageItem::RegisterType() {
    using engine::AddField;
    using V = ChallengeEventStageItem;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("ChallengeEventStageItem")) return;
    auto& type = registry.Register<V>("ChallengeEventStageItem");
    AddField(type, "LockedGroup", &V::LockedGroup);
    AddField(type, "CanChallengeGroup", &V::CanChallengeGroup);
    AddField(type, "CanFightLabel", &V::CanFightLabel);
    AddField(type, "ChallengedGroup", &V::ChallengedGroup);
    AddField(type, "IndexText", &V::IndexText);
    AddField(type, "PriceText", &V::PriceText);
    AddField(type, "ScoreText", &V::ScoreText);
    AddField(type, "ElementIcon", &V::ElementIcon);
    AddField(type, "Animator", &V::Animator);
    AddField(type, "FightButton", &V::FightButton);
}

// ---- Screen ------------------------------------------------------------------------------------------------------

void ChallengeEventView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for another type instead of throwing. The match is
    // exact: a parameter holding a const char* is ignored, so callers have to pass a std::string.
    // The mode is taken from CommonData, which opens the screen in the mode last kept there.
    const auto* id = std::any_cast<std::string>(&param);
    if (!id) return;
    ModelView().SetData(*id, CommonData::CurrentChallengeEventModes);
}

// Can run many times while the screen is open, so each step either sets its widget anew or guards
// itself: the province reward is emptied when shown, and the banner has its own flag.
void ChallengeEventView::Refresh() {
    const ChallengeEventModelView& model = ModelView();
    if (!model.ResponseData) {
        ViewHelper::ShowCommonMask(true);
        return;
    }
    // Comes before the check for a missing record, so that a reward kept from the last fight is
    // shown even when the screen closes right away.
    ChallengeEventStageResultView::ShowProvinceYield();
    ViewHelper::ShowCommonMask(false);
    // The mask is lifted before this exit. Closing first would leave the mask lying over whatever
    // screen comes next.
    if (model.RecordMissing) {
        CloseAsEnded();
        return;
    }
    Utility::SetTextContent(MyRankText, ChallengeEventRankText(model.MyRank));
    Utility::SetTextContent(MyScoreText, ChallengeEventScoreText(model.MyScore));
    // Selection follows the model's mode and not the click, so at most one toggle is selected:
    // mode 1 gives off, on, off.
    if (QelToggleButton* toggle = RareToggle.Get()) toggle->SetSelected(model.ModesIndex == 0);
    if (QelToggleButton* toggle = EpicToggle.Get()) toggle->SetSelected(model.ModesIndex == 1);
    if (QelToggleButton* toggle = LegendToggle.Get()) toggle->SetSelected(model.ModesIndex == 2);
    if (UiYield* rewards = FinishRewardList.Get()) rewards->Init(model.CurrentFinishYield, false, nullptr, true);

    // Not begun wins over ended when the text is chosen. While the event is running the panel is
    // hidden and its old text is left alone.
    const bool notBegun = model.EventFightNotBegin();
    const bool ended = model.EventEnd();
    Utility::SetNodeShow(EndPanel, ended || notBegun);
    if (notBegun)
        Utility::SetTextContent(EndStatusText, I18N::GetString(PreviewKey));
    else if (ended)
        Utility::SetTextContent(EndStatusText, I18N::GetString(EndedKey));

    Utility::ListViewRefresh(
        StageList,
        [this](engine::LoopListView& list, int index) -> engine::Node* {
            // Reads the rows from the model on each call, since the list may ask for items later,
            // when a mode switch has already replaced them.
            const auto& rows = ModelView().StageInfos;
            if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
            engine::Node* node = list.NewListViewItem(StageItemName);
            if (!node) return nullptr;
            // Named by position, so that a row is found by path.
            node->SetName(std::to_string(index));
            if (ChallengeEventStageItem* item = node->GetComponent<ChallengeEventStageItem>())
                item->SetData(rows[static_cast<size_t>(index)]);
            return node;
        },
        static_cast<int32_t>(model.StageInfos.size()));

    // One stage that is not FightOver is enough to make this false; two cleared stages and one
    // open one give false. An empty list leaves it true. The result drives both the mark and the
    // choice of title.
    bool collected = true;
    for (const ChallengeEventStageInfo& row : model.StageInfos)
        collected = collected && row.Status == StageStatus::FightOver;
    Utility::SetNodeShow(CollectedMark, collected);
    Utility::SetTextContent(RewardTitleText,
                            I18N::GetString(collected ? "ce_level_rewards_title_collected" : "ce_level_rewards_title"));
    if (!bannerLoaded_) LoadBanner();
}

// Starts the banner load at most once per enable. An empty path returns before the flag is set, so
// a later Refresh tries again. The flag is set before the request, because another Refresh may run
// while the load is still under way.
void ChallengeEventView::LoadBanner() {
    const std::string& path = ModelView().BannerTemplatePath;
    if (path.empty()) return;
    bannerLoaded_ = true;
    engine::Ref<ChallengeEventView> self(this);
    AssetBundleManager::LoadAsync<engine::Template>(
        path,
        [self](const std::string&, AssetBundleManager::AssetPtr<engine::Template> asset) {
            // Two things can have happened before the asset arrives: the view may be gone, which
            // the Ref shows, or it may have been disabled, which clears bannerLoaded_. In both
            // cases nothing is placed.
            ChallengeEventView* view = self.Get();
            if (view && asset && view->bannerLoaded_) view->PlaceBanner(*asset);
        },
        this);
}

// Creates the banner and checks it before attaching it, so an asset without the banner component
// never appears in the area. A banner already recorded for the same event id is despawned first,
// which keeps a repeated load from stacking two of them.
void ChallengeEventView::PlaceBanner(const engine::Template& banner) {
    engine::Node* area = BannerArea.Get();
    if (!area) return;
    engine::Node* node = ViewHelper::InstantiateTemplate(banner);
    if (!node) return;
    auto* view = node->GetComponent<ChallengeEventTopBannerView>();
    if (!view) {
        ViewHelper::Despawn(node);
        return;
    }
    const std::string& id = ModelView().ChallengeEventId;
    auto earlier = _bannerDic.find(id);
    if (earlier != _bannerDic.end())
        if (ChallengeEventTopBannerView* old = earlier->second.Get()) ViewHelper::Despawn(old->GetNode());
    // Parent and active state are settled before SetData hands over the event id. Index 0 makes
    // the banner the first child of the area.
    Utility::SetParentAndInitialize(*node, area, {});
    node->SetActive(true);
    node->SetSiblingIndex(0);
    view->SetData(id);
    // The record is what lets BeforeBaseOnDisable find and despawn the banner later.
    _bannerDic[id] = engine::Ref<ChallengeEventTopBannerView>(view);
}

// A countdown has run out, so the event may have changed its phase. The same event and mode are
// requested again under the mask, and the Refresh that follows a reply sets the end panel anew.
void ChallengeEventView::OnBannerTimeEnd() {
    ChallengeEventModelView& model = ModelView();
    ViewHelper::ShowCommonMask(true);
    model.SetData(model.ChallengeEventId, model.ModesIndex);
}

// Drops the references without despawning the nodes; that is done in BeforeBaseOnDisable.
void ChallengeEventView::ResetStaticFields() { _bannerDic.clear(); }

// Checks in the order ended, not begun, index, locked. The first two show a tip, the last two
// return quietly. The fight window is tested against the server time at the click, not against
// what was drawn, and a missing user counts as ended.
void ChallengeEventView::OnStageClick(int32_t index) {
    const ChallengeEventModelView& model = ModelView();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    if (!user || user->ChallengeEventFightHasFinished(now, model.ChallengeEventId)) {
        ShowChallengeEventTip(EndedKey);
        return;
    }
    if (model.EventFightNotBegin()) {
        ShowChallengeEventTip(PreviewKey);
        return;
    }
    // The index comes through a shared event and may refer to rows drawn before the model changed,
    // so it is checked against the current list.
    if (index < 0 || static_cast<size_t>(index) >= model.StageInfos.size()) return;
    const ChallengeEventStageInfo& row = model.StageInfos[static_cast<size_t>(index)];
    if (row.Status == StageStatus::Locked) return;
    // An unknown stage id gives no record, and a stage may have no ModesData; both lead to an
    // empty optional, and the team editor still opens. Otherwise the first entry is passed on.
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, row.StageId);
    std::optional<std::string> modesData;
    if (stage && !stage->ModesData.empty()) modesData = stage->ModesData.front();
    auto param =
        std::make_shared<EditTeamPageParam>(EditTeamPageModeEnum::ChallengeEventTeam, row.StageId, modesData,
                                            std::to_string(model.ModesIndex), model.ChallengeEventId, model.ModesIndex);
    OpenChallengeEventScreen("EditTeamPage", param);
}

// Clicking the current mode does nothing, which avoids a needless request. For another mode the
// view window is checked first; if it has passed, the screen closes with the notice. Otherwise the
// mask goes up and the model is asked for the same event in the new mode.
void ChallengeEventView::OnModeClick(int32_t modesIndex) {
    ChallengeEventModelView& model = ModelView();
    if (modesIndex == model.ModesIndex) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user ||
        user->ChallengeEventViewHasFinished(Foundation::Utility::GetServerTimeStamp(), model.ChallengeEventId)) {
        CloseAsEnded();
        return;
    }
    ViewHelper::ShowCommonMask(true);
    model.SetData(model.ChallengeEventId, modesIndex);
}

void ChallengeEventView::OnRankClick() {
    const ChallengeEventModelView& model = ModelView();
    // The command is built just to run its local check and is not sent from here. A result other
    // than 0 means that the player doesn't hold the event or that the time lies outside its view
    // window, so the pop-up would have nothing to ask for.
    GetChallengeEventLeaderBoardCommand check(Foundation::Utility::GetServerTimeStamp(),
                                              UserDataUpdateManager::UserDataInstance, model.ChallengeEventId,
                                              model.ModesIndex);
    if (check.GetResultCode() != 0) {
        CloseAsEnded();
        return;
    }
    auto param = std::make_shared<ChallengeEventModeParam>();
    param->Id = model.ChallengeEventId;
    param->Index = model.ModesIndex;
    OpenChallengeEventScreen("ChallengeEventRankingPopupView", param);
}

// Opens without the check made for the ranking; the parameter has the same form, an event id and a
// mode.
void ChallengeEventView::OnRewardClick() {
    auto param = std::make_shared<ChallengeEventModeParam>();
    param->Id = ModelView().ChallengeEventId;
    param->Index = ModelView().ModesIndex;
    OpenChallengeEventScreen("ChallengeEventRewardsPopupView", param);
}

void ChallengeEventView::CloseAsEnded() {
    CloseMethod();
    ShowChallengeEventTip(EndedKey);
}

// After the common close, the PVE list is opened unless it or the battle page is already in the
// stack. This gives the player a screen to land on when the event was opened directly, for
// instance from a fight result, without putting a second list on top of an existing one.
void ChallengeEventView::CloseMethod() {
    UiViewComponent::CloseMethod();
    UiManager* manager = UiManager::Instance();
    if (manager && !manager->CheckUiExistInStack("PveListView") && !manager->CheckUiExistInStack("BattleUiPage"))
        manager->ShowUi("PveListView");
}

// Each toggle has a single handler slot, so assigning again simply replaces it. Buttons and static
// events collect listeners, so they are guarded by tokens, where 0 means not subscribed.
void ChallengeEventView::AfterBaseOnEnable() {
    if (QelToggleButton* toggle = RareToggle.Get()) toggle->ToggleClickEvent = [this] { OnModeClick(0); };
    if (QelToggleButton* toggle = EpicToggle.Get()) toggle->ToggleClickEvent = [this] { OnModeClick(1); };
    if (QelToggleButton* toggle = LegendToggle.Get()) toggle->ToggleClickEvent = [this] { OnModeClick(2); };
    if (rankToken_ == 0) rankToken_ = Utility::AddButtonClickListener(RankButton, [this] { OnRankClick(); });
    if (rewardToken_ == 0) rewardToken_ = Utility::AddButtonClickListener(RewardButton, [this] { OnRewardClick(); });
    if (stageClickToken_ == 0)
        stageClickToken_ = ChallengeEventStageItem::ChallengeEventStageItemClickEvent.Add(
            [this](int32_t index) { OnStageClick(index); });
    if (timeEndToken_ == 0)
        timeEndToken_ = ChallengeEventTopBannerView::TimeEndCallBack.Add([this] { OnBannerTimeEnd(); });
}

// Undoes AfterBaseOnEnable. The two static events outlive this screen and their handlers capture
// it, so a handler left in place would be called on a disabled or destroyed view.
void ChallengeEventView::BeforeBaseOnDisable() {
    for (const auto* toggle : {&RareToggle, &EpicToggle, &LegendToggle})
        if (QelToggleButton* button = toggle->Get()) button->ToggleClickEvent = nullptr;
    Utility::RemoveButtonClickListener(RankButton, rankToken_);
    Utility::RemoveButtonClickListener(RewardButton, rewardToken_);
    ChallengeEventStageItem::ChallengeEventStageItemClickEvent.Remove(stageClickToken_);
    ChallengeEventTopBannerView::TimeEndCallBack.Remove(timeEndToken_);
    rankToken_ = rewardToken_ = stageClickToken_ = timeEndToken_ = 0;
    // The recorded banners are despawned before the map is cleared, since the map holds the
    // references needed to find them. Resetting bannerLoaded_ lets the next enable load the banner
    // again and makes a load that is still pending come to nothing.
    for (auto& [id, banner] : _bannerDic)
        if (ChallengeEventTopBannerView* shown = banner.Get()) ViewHelper::Despawn(shown->GetNode());
    _bannerDic.clear();
    bannerLoaded_ = false;
}

void ChallengeEventView::Register() {
    using engine::AddField;
    using V = ChallengeEventView;
    // The row type and its static reset are handled before the early return, so they don't depend
    // on whether the screen type is already known.
    ChallengeEventStageItem::RegisterType();
    StaticResetRegistry::Add("ChallengeEventStageItem", &ChallengeEventStageItem::ResetStaticFields);
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "MyRankText", &V::MyRankText);
    AddField(type, "MyScoreText", &V::MyScoreText);
    AddField(type, "RareToggle", &V::RareToggle);
    AddField(type, "EpicToggle", &V::EpicToggle);
    AddField(type, "LegendToggle", &V::LegendToggle);
    AddField(type, "FinishRewardList", &V::FinishRewardList);
    AddField(type, "EndPanel", &V::EndPanel);
    AddField(type, "EndStatusText", &V::EndStatusText);
    AddField(type, "StageList", &V::StageList);
    AddField(type, "CollectedMark", &V::CollectedMark);
    AddField(type, "RewardTitleText", &V::RewardTitleText);
    AddField(type, "RankButton", &V::RankButton);
    AddField(type, "RewardButton", &V::RewardButton);
    AddField(type, "BannerArea", &V::BannerArea);
}

// The entry point for the feature's registration: the screens, their pop-ups, the result views and
// the entry view, together with the static resets and the hook for the battle side.
void RegisterChallengeEventScreens() {
    ChallengeEventView::Register();
    StaticResetRegistry::Add("ChallengeEventView", &ChallengeEventView::ResetStaticFields);
    RegisterChallengeEventPopups();
    RegisterChallengeEventResultViews();
    ChallengeEventEntryView::Register();
    // The battle passes the event and stage ids, while the mode is read from CommonData when the
    // hook is called, not when it is installed. The answer therefore follows the mode being played
    // at that time.
    BattleFeatureHooks::ChallengeEventCanShowDrama = [](const std::string& challengeEventId,
                                                        const std::string& stageId) {
        return ChallengeEventStageResultModelView::CanShowDrama(challengeEventId,
                                                                CommonData::CurrentChallengeEventModes, stageId);
    };
    StaticResetRegistry::Add("ChallengeEventStageResultModelView",
                             &ChallengeEventStageResultModelView::ResetStaticFields);
}
