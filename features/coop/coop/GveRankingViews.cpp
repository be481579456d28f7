/*
 * Runs the co-op ranking list, the score milestones, the score badge and the preview of a
 * milestone's rewards. Ranking rows are built from the shared alliance data, while a milestone
 * reads its claim status from the player's record whenever it draws or is tapped. A tap either
 * sends the claim command under the common mask, which the success event lifts again, or opens the
 * preview with the status found at that moment. The milestone and the preview share one check of
 * whether the player has fought on the map.
 */
#include "features/coop/coop/GveRankingViews.h"

#include "features/alliance/model/AllianceData.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "features/coop/coop/GveUserCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/alliance/GdsGveSeason.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/UiYield.h"

namespace {

using PlinthUtils::Utility;

// The player has a score entry on the alliance's map: he has fought there in this window.
bool PlayerHaveFight(const std::string& gveId) {
    // Missing player data, alliance or map all count as not having fought, so callers need no
    // checks of their own.
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const GveData* map = alliance ? alliance->FindGve(gveId) : nullptr;
    return user && map && map->CheckPlayerHaveFight(user->Id);
}

}  // namespace

// ---- The ranking ----

void GveRankItem::SetData(const GveRankInfo& info) {
    // Kept for TouchButtonClick, which needs the member after this call has returned.
    _info = info;
    Utility::SetTextContent(RankText, info.Rank);
    Utility::SetTextContent(PlayerContributionText, info.Contribution);
    const ::MemberData* member = info.MemberData.get();
    // Rank and contribution are set before this test, so a ranked player who is not in the member
    // list still gets a row with both numbers.
    if (!member) return;
    if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get())
        avatar->SetPlayerAvatarData(member->PlayerAvatar, member->PlayerLevel);
    Utility::SetTextContent(PlayerLevelText, member->PlayerLevel);
    Utility::SetTextContent(PlayerNameText, member->PlayerName);
}

void GveRankItem::TouchButtonClick() {
    // A row without member data has no player to show, so its tap does nothing.
    if (!_info.MemberData) return;
    ViewHelper::ShowPlayerPopInfoView(_info.MemberData->PlayerId, _info.MemberData->PlayerName, std::string(),
                                      GdsEnumSpecialTeamType::None, std::string());
}

void GveRankItem::OnEnable() {
    // The token guards against a second listener, which would open the player window twice for one
    // tap; OnDisable zeroes it so that the next enable can add the listener again.
    if (!touchToken_) touchToken_ = Utility::AddButtonClickListener(TouchButton, [this] { TouchButtonClick(); });
}

void GveRankItem::OnDisable() {
    Utility::RemoveButtonClickListener(TouchButton, touchToken_);
    touchToken_ = 0;
}

void GveRankItem::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GveRankItem")) return;
    using T = GveRankItem;
    auto& type = registry.Register<T>("GveRankItem", engine::PhaseNone);
    engine::AddField(type, "RankText", &T::RankText);
    engine::AddField(type, "PlayerAvatarUi", &T::PlayerAvatarUi);
    engine::AddField(type, "PlayerLevelText", &T::PlayerLevelText);
    engine::AddField(type, "PlayerNameText", &T::PlayerNameText);
    engine::AddField(type, "PlayerContributionText", &T::PlayerContributionText);
    engine::AddField(type, "TouchButton", &T::TouchButton);
}

// The parameter is ignored: which map to rank comes from RankedGveId, and the rows from the
// alliance data.
void GveRankingView::SetData(const std::any&) { Refresh(); }

void GveRankingView::CloseMethod() {
    // Closing this view through here is what allows the map camera to move again, so a new way of
    // closing it has to go through this override too.
    GveMapViewManager::SetCameraCanMove(true);
    AbstractUiViewBase<ModelViewBase>::CloseMethod();
}

std::string GveRankingView::RankedGveId() {
    // An id that is set but empty is treated like no id and falls through to the player's own.
    if (GveMapViewManager::GveId && !GveMapViewManager::GveId->empty()) return *GveMapViewManager::GveId;
    // Opened from the alliance hall before the map scene set its map, or after a soft reload: the hall's map.
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    return user ? user->NormalGveId : std::string();
}

void GveRankingView::Refresh() {
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const std::string gveId = RankedGveId();
    std::vector<GveRankInfo> rows;
    if (alliance) {
        const std::vector<std::string> ids = alliance->GetGveRankList(gveId);
        // The order of the id list is the ranking itself: the rank is the position plus one, so
        // the ids at 0 and 1 become ranks 1 and 2. Scores are fetched for display and do not
        // reorder the rows.
        for (size_t i = 0; i < ids.size(); ++i) {
            auto member = alliance->AllianceMemberData.find(ids[i]);
            // An id missing from the member list keeps its row with a null member; dropping it
            // would leave a gap in the ranks shown.
            rows.push_back({member != alliance->AllianceMemberData.end() ? member->second : nullptr,
                            static_cast<int32_t>(i + 1), alliance->GetMemberScore(gveId, ids[i])});
        }
    }
    // With no alliance the rows stay empty as well, so the same notice covers a missing alliance
    // and an empty ranking.
    Utility::SetActive(NoRank, rows.empty());
    Utility::SetActive(Content, true);
    // The rows are a local vector passed by pointer, so they are valid for this call only; each
    // item keeps its own copy in SetData.
    if (GveRankItem* row = GveRankItemTemplate.Get())
        Utility::RefreshItemList<GveRankItem, GveRankInfo>(_items, &rows, row, &GveRankItem::ProcessItemCard,
                                                           Content.Get());
}

void GveRankingView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(Name)) return;
    using V = GveRankingView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "GveRankItemTemplate", &V::GveRankItemTemplate);
    engine::AddField(type, "NoRank", &V::NoRank);
    engine::AddField(type, "Content", &V::Content);
}

// ---- The score milestones ----

GveScoreItem::~GveScoreItem() {
    // The success callback captures this, so it is also removed here in case the item is destroyed
    // while still subscribed.
    if (rewardToken_) ModelViewRespondListener::GetScoreRewardSuccess.Remove(rewardToken_);
}

void GveScoreItem::SetData(const GveScoreReward& milestone) {
    // Stored before drawing, because Status, Redraw and ButtonClick all work from this copy, as
    // does the redraw after a claim.
    _milestone = milestone;
    Redraw();
}

// Looked up afresh at each call and not cached, so a tap acts on the record as it is now, not as
// last drawn. No player data or no record for the map counts as Unaccepted.
ScheduledTaskStatus GveScoreItem::Status() const {
    UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const GvePlayerData* record = user ? user->GetGvePlayerData(_milestone.GveId) : nullptr;
    return record ? record->GetGveScoreRewardsStatus(_milestone.Index) : ScheduledTaskStatus::Unaccepted;
}

void GveScoreItem::Redraw() {
    engine::Node* node = GetNode();
    // The item's width is its share of the parent's: a proportion of 0.5 under a parent 400 wide
    // gives 200. It is computed from the parent's width at this moment, so a later resize of the
    // parent shows only after another Redraw. Without a parent the width is left alone.
    if (const engine::Node* parent = node->Parent())
        node->Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                               _milestone.Proportion * parent->Rect().GetRect().width);
    Utility::SetTextContent(NeedScoreText, _milestone.ScoreNeed);
    const ScheduledTaskStatus status = Status();
    // Each panel is set on or off by its own comparison, so one redraw moves the item from any
    // state to any other, with at most one panel on.
    Utility::SetActive(Unaccepted, status == ScheduledTaskStatus::Unaccepted);
    Utility::SetActive(Accepted, status == ScheduledTaskStatus::Accepted);
    Utility::SetActive(Ended, status == ScheduledTaskStatus::Ended);
    Utility::SetActive(Collected, status == ScheduledTaskStatus::Collected);
}

void GveScoreItem::ButtonClick() {
    const ScheduledTaskStatus status = Status();
    // Only a claimable milestone of a player who has fought is claimed directly. A claimable one
    // without a fight falls through to the preview, which explains why it cannot be collected.
    if (status == ScheduledTaskStatus::Accepted && PlayerHaveFight(_milestone.GveId)) {
        // The mask goes up before the command is sent and is taken down in GetScoreRewardSuccess.
        ViewHelper::ShowCommonMask(true);
        std::make_shared<GetIntegralRewardCommand>(Foundation::Utility::GetServerTimeStamp(),
                                                   UserDataUpdateManager::UserDataInstance, _milestone.GveId,
                                                   _milestone.Index)
            ->Execute();
        return;
    }
    // Passes on the status read at the start of the tap, so the preview shows the same state that
    // led to this branch.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(PopupName, std::make_shared<GveScoreRewardIps>(_milestone.GveId, _milestone.SeasonId,
                                                                       _milestone.Index, _milestone.ScoreNeed, status));
}

// The event is shared, so each subscribed milestone runs this, not just the one claimed. That is
// harmless, as each redraws from its own status.
void GveScoreItem::GetScoreRewardSuccess() {
    ViewHelper::ShowCommonMask(false);
    Redraw();
}

void GveScoreItem::OnEnable() {
    if (!buttonToken_) buttonToken_ = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
    if (!rewardToken_)
        rewardToken_ = ModelViewRespondListener::GetScoreRewardSuccess.Add(
            [this](const std::shared_ptr<Yield>&) { GetScoreRewardSuccess(); });
}

void GveScoreItem::OnDisable() {
    Utility::RemoveButtonClickListener(Button, buttonToken_);
    // After this a disabled item no longer reacts to a claim, and the zeroed tokens let OnEnable
    // subscribe both listeners again.
    if (rewardToken_) ModelViewRespondListener::GetScoreRewardSuccess.Remove(rewardToken_);
    buttonToken_ = rewardToken_ = 0;
}

void GveScoreItem::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GveScoreItem")) return;
    using T = GveScoreItem;
    auto& type = registry.Register<T>("GveScoreItem", engine::PhaseNone);
    engine::AddField(type, "NeedScoreText", &T::NeedScoreText);
    engine::AddField(type, "Unaccepted", &T::Unaccepted);
    engine::AddField(type, "Accepted", &T::Accepted);
    engine::AddField(type, "Ended", &T::Ended);
    engine::AddField(type, "Collected", &T::Collected);
    engine::AddField(type, "Button", &T::Button);
}

// ---- The score badge ----

void GveScoreRewardItem::SetData(int32_t number) {
    // The number appears at once and does not wait for the icon, which is loaded asynchronously.
    // An item with no icon path keeps the image it has.
    Utility::SetTextContent(ScoreNumber, number);
    if (IconPath.empty()) return;
    // The callback holds this reference instead of a raw pointer and tests it on arrival, since
    // the item may be gone by the time the sprite is loaded.
    engine::Ref<GveScoreRewardItem> self(this);
    GetSpriteUtil::GetSpriteAsync(
        IconPath,
        [self](const engine::AssetRef& sprite, engine::Object*) {
            if (GveScoreRewardItem* item = self.Get()) Utility::SetImageSprite(item->ScoreIconImage, sprite);
        },
        this);
}

void GveScoreRewardItem::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GveScoreRewardItem")) return;
    using T = GveScoreRewardItem;
    auto& type = registry.Register<T>("GveScoreRewardItem", engine::PhaseNone);
    engine::AddField(type, "IconPath", &T::IconPath);
    engine::AddField(type, "ScoreIconImage", &T::ScoreIconImage);
    engine::AddField(type, "ScoreNumber", &T::ScoreNumber);
}

// ---- The score reward preview ----

void GveScoreRewardPopupView::SetData(const std::any& param) {
    std::shared_ptr<GveScoreRewardIps> ips = UiViewParam::ParamAs<GveScoreRewardIps>(param);
    if (!ips) return;
    _ips = ips;
    const GdsGveSeason* season = OptionalRecord(GdsManager::IdGveSeasonDictionary, ips->SeasonId);
    std::shared_ptr<Yield> rewards;
    // Guards the index against the season's list: with 3 entries, 0 to 2 are accepted. Any other
    // index, a null entry or an unknown season leaves the rewards null, and the list is still
    // initialised with that.
    if (season && ips->Index >= 0 && static_cast<size_t>(ips->Index) < season->Rewards.size() &&
        season->Rewards[ips->Index])
        rewards = season->Rewards[ips->Index]->Rewards;
    if (::UiYield* list = UiYield.Get()) list->Init(rewards, false, nullptr, true);

    // The status is the one handed over in the parameter and is not read again from the player's
    // record, so the texts match the moment of the tap.
    switch (ips->Status) {
        case ScheduledTaskStatus::Unaccepted:
            Utility::SetTextContent(TipText, I18N::GetString("ui_gve_rewards_score_info", {ips->NeedScore}));
            Utility::SetTextContent(ButtonText, I18N::GetString("ui_incomplete"));
            break;
        case ScheduledTaskStatus::Accepted:
            // A member who has fought claims from the milestone itself; the texts stay as they are.
            if (PlayerHaveFight(ips->GveId)) break;
            Utility::SetTextContent(TipText, I18N::GetString("gve_collect_error_not_fight"));
            Utility::SetTextContent(ButtonText, I18N::GetString("ui_incomplete"));
            break;
        case ScheduledTaskStatus::Ended:
            Utility::SetTextContent(TipText, I18N::GetString("gve_collect_error_late"));
            Utility::SetTextContent(ButtonText, I18N::GetString("ce_ended"));
            break;
        case ScheduledTaskStatus::Collected:
            // The tip is cleared explicitly, since a text left from an earlier state would
            // otherwise stay beside the collected label.
            Utility::SetTextContent(TipText, std::string_view());
            Utility::SetTextContent(ButtonText, I18N::GetString("ui_collected"));
            break;
    }
}

void GveScoreRewardPopupView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call returns here, so the screen type and its fields are registered once.
    if (registry.Find(Name)) return;
    using V = GveScoreRewardPopupView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "UiYield", &V::UiYield);
    engine::AddField(type, "TipText", &V::TipText);
    engine::AddField(type, "ButtonText", &V::ButtonText);
}
