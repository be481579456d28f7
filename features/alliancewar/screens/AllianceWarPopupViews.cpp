/*
 * Drives two alliance war pop-ups: the members signed up for the war, and the super match with its
 * ranking and reward chest. In both, a model view sends a server command, takes the answer as an
 * event and derives display values from the shared UserDataUpdateManager::AllianceInstance. The
 * view's Refresh then moves those values into widgets. Event handles are taken in Activate and
 * dropped in Deactivate, so a command counts on an active model view to receive its answer.
 */
#include "features/alliancewar/screens/AllianceWarPopupViews.h"

#include <algorithm>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/model/MemberData.h"
#include "features/alliance/screens/AllianceMembersItem.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/alliancewar/commands/AllianceWarServerCommands.h"
#include "features/alliancewar/commands/AllianceWarUserCommands.h"
#include "features/ranking/LeaderBoardItemCardView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/rules/Yield.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ModelViewRespondListener.h"

using AllianceSettingsText::Hold;
using AllianceSettingsText::HoldClick;
using PlinthUtils::Utility;
using L = ModelViewRespondListener;

// The event marks the data as arrived, which lets the view swap its wait mask for the content.
// Clearing _hasSendCommand re-arms the request for the next time GetAllianceInfoData is dropped.
void AllianceWarSignUpListPopupModelView::Activate() {
    ModelViewBase::Activate();
    _subscriptions.push_back(Hold(L::GetGvgInfoEvent, [this] {
        GetAllianceInfoData = true;
        _hasSendCommand = false;
        InvokeDataChangeEvent();
    }));
}

// Once a request has been answered, dropping GetAllianceInfoData makes the next update ask the
// server again, so a reopened list does not settle for the data of the last visit.
void AllianceWarSignUpListPopupModelView::Deactivate() {
    _subscriptions.clear();
    GetAllianceInfoData = false;
    ModelViewBase::Deactivate();
}

// The first update sends the request and returns without touching the list. Updates made while the
// answer is pending build the list from what the alliance record already holds, but the view keeps
// it hidden until the event arrives.
void AllianceWarSignUpListPopupModelView::UpdateInternalData() {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (!alliance) return;
    // The latch is set before Execute so that repeated updates during the wait send no second
    // command.
    if (!GetAllianceInfoData && !_hasSendCommand) {
        _hasSendCommand = true;
        std::make_shared<GetAllianceWarInfoCommand>(Foundation::Utility::GetServerTimeStamp(), alliance)->Execute();
        return;
    }
    std::vector<std::shared_ptr<MemberData>> members;
    // Counts the whole alliance, not the sign-ups: 3 signed up out of 40 members gives the text
    // the pair 3 and 40.
    AllianceMemberCount = static_cast<int32_t>(alliance->AllianceMemberData.size());
    // An id without a member record is skipped, so the list can be shorter than SignUpPlayerIds:
    // five ids with one unknown give four rows.
    if (alliance->AllianceWarInfo && alliance->AllianceWarInfo->SignUpPlayerIds)
        for (const std::string& id : *alliance->AllianceWarInfo->SignUpPlayerIds)
            if (const std::shared_ptr<MemberData>* member = alliance->AllianceMemberData.get(id); member && *member)
                members.push_back(*member);
    // The stable sort keeps members with equal positions in sign-up order, so rows do not swap
    // places between refreshes.
    std::stable_sort(members.begin(), members.end(),
                     [](const std::shared_ptr<MemberData>& a, const std::shared_ptr<MemberData>& b) {
                         return a->PlayerPosId < b->PlayerPosId;
                     });
    // The pointers are shared with the alliance's member map, so these writes change its records
    // and are seen by their other users. Ranks follow the sorted order from 1: three members get
    // 1, 2 and 3.
    for (size_t i = 0; i < members.size(); ++i) {
        members[i]->IsMyself = false;
        members[i]->RankInAlliance = static_cast<int32_t>(i + 1);
    }
    MembersList = std::move(members);
}

void AllianceWarSignUpListPopupView::Refresh() {
    const AllianceWarSignUpListPopupModelView& m = ModelView();
    Utility::SetActive(WaitMask, !m.GetAllianceInfoData);
    Utility::SetActive(Content, m.GetAllianceInfoData);
    // Before the answer there is nothing worth showing, so the text and rows stay as they were
    // under the wait mask.
    if (!m.GetAllianceInfoData) return;
    Utility::SetTextContent(SignUpNumberText,
                            I18N::GetString("gvg_player_register_amount",
                                            {static_cast<int32_t>(m.MembersList.size()), m.AllianceMemberCount}));
    // The load may finish after the pop-up is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    Utility::GetTemplateFieldAsync<engine::Template>(
        AllianceMembersItem::TemplateField, AllianceMembersItem::Path,
        [self = engine::Ref<AllianceWarSignUpListPopupView>(this)](const engine::Template* loaded) {
            // The template goes into a static field even if this view has gone, so a later opening
            // can use it. A failed load keeps the earlier template, and FillRows still runs with
            // it.
            if (loaded) AllianceMembersItem::TemplateField = loaded;
            if (AllianceWarSignUpListPopupView* view = self.Get()) view->FillRows();
        });
}

// Reads MembersList when the load completes, not when it was requested, so the rows show the
// newest list. With no container or no template the existing rows are left alone.
void AllianceWarSignUpListPopupView::FillRows() {
    engine::Node* parent = MembersContent.Get();
    const engine::Template* row = AllianceMembersItem::TemplateField;
    if (!parent || !row) return;
    RefreshItemList<AllianceMembersItem, std::shared_ptr<MemberData>>(
        _membersItemList, &ModelView().MembersList, nullptr,
        [](AllianceMembersItem* item, const std::shared_ptr<MemberData>& member) { item->SetData(member); }, parent,
        [parent, row]() -> AllianceMembersItem* {
            engine::Node* copy = parent->GetEngine()->Instantiate(*row, parent);
            return copy ? copy->GetComponent<AllianceMembersItem>() : nullptr;
        });
}

// The strings are the names the fields are registered under; renaming a member does not change its
// string.
void AllianceWarSignUpListPopupView::RegisterType() {
    using engine::AddField;
    using V = AllianceWarSignUpListPopupView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "SignUpNumberText", &V::SignUpNumberText);
    AddField(type, "Content", &V::Content);
    AddField(type, "MembersContent", &V::MembersContent);
    AddField(type, "WaitMask", &V::WaitMask);
}

bool AllianceWarSuperMatchPopupModelView::DataReady() const {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    return alliance && alliance->GetData;
}

// Both handlers share one name, and the argument type picks the overload: a YieldResult updates
// the chest state, a ranking vector replaces the ranking.
void AllianceWarSuperMatchPopupModelView::Activate() {
    ModelViewBase::Activate();
    _subscriptions.push_back(Hold(L::ClaimAllianceWarSuperRewardEvent, [this](const std::shared_ptr<YieldResult>& r) {
        ClaimAllianceWarSuperRewardSuccess(r);
    }));
    _subscriptions.push_back(Hold(L::GetSuperAllianceRankingSuccessEvent,
                                  [this](const std::vector<LeaderBoardAllianceBriefInfo>& ranking) {
                                      ClaimAllianceWarSuperRewardSuccess(ranking);
                                  }));
}

void AllianceWarSuperMatchPopupModelView::Deactivate() {
    _subscriptions.clear();
    ModelViewBase::Deactivate();
}

void AllianceWarSuperMatchPopupModelView::SetData() {
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<GetSuperAllianceInfoCommand>(Foundation::Utility::GetServerTimeStamp(), user)->Execute();
}

// The yield itself is ignored; the new chest state is read from the alliance record, which must
// therefore be updated before the event is raised. Without war info the old values stay, but the
// change event still goes out.
void AllianceWarSuperMatchPopupModelView::ClaimAllianceWarSuperRewardSuccess(const std::shared_ptr<YieldResult>&) {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (const std::shared_ptr<::AllianceWarInfo> info = alliance ? alliance->AllianceWarInfo : nullptr) {
        HaveCollectSuperReward = info->SuperTreasureIsClaim;
        CanCollectSuperReward = info->SuperTreasureCanClaim;
        CurrentSpChestPoints = info->SuperTreasureScore;
    }
    InvokeDataChangeEvent();
}

// Unlike the reward overload, missing war info here resets the flag: IsSuperAlliance becomes
// false.
void AllianceWarSuperMatchPopupModelView::ClaimAllianceWarSuperRewardSuccess(
    const std::vector<LeaderBoardAllianceBriefInfo>& ranking) {
    LeaderBoardAllianceBriefInfos = ranking;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    IsSuperAlliance = alliance && alliance->AllianceWarInfo && alliance->AllianceWarInfo->IsSuper;
    InvokeDataChangeEvent();
}

void AllianceWarSuperMatchPopupModelView::UpdateInternalData() {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    const std::shared_ptr<::AllianceWarInfo> info = alliance ? alliance->AllianceWarInfo : nullptr;
    if (!info) return;
    IsSuperAlliance = info->IsSuper;
    HaveCollectSuperReward = info->SuperTreasureIsClaim;
    CanCollectSuperReward = info->SuperTreasureCanClaim;
    SpChestPoints = info->SpChestPoints;
    CurrentSpChestPoints = info->SuperTreasureScore;
    // Once the score reaches the chest cost, the cost is taken off once for display. With a cost
    // of 100, a score of 70 shows 70, 100 shows 0 and 130 shows 30.
    CurrentSpChestShowPoints =
        info->SuperTreasureScore >= info->SpChestPoints ? info->SuperTreasureScore - info->SpChestPoints
                                                        : info->SuperTreasureScore;
}

// Compares the raw score, not the displayed one: at 130 points with a cost of 100 the bar reads
// 30, yet the chest is ready.
bool AllianceWarSuperMatchPopupModelView::ChestReady() const {
    return CanCollectSuperReward && CurrentSpChestPoints >= SpChestPoints && !HaveCollectSuperReward;
}

// The pointer form of any_cast yields null on a mismatch instead of throwing. The type must be
// std::string exactly, so a bare literal does not match, and the text itself is not used.
void AllianceWarSuperMatchPopupView::SetData(const std::any& param) {
    if (std::any_cast<std::string>(&param)) ModelView().SetData();
}

void AllianceWarSuperMatchPopupView::Refresh() {
    const AllianceWarSuperMatchPopupModelView& m = ModelView();
    Utility::SetActive(InSuperAlliance, m.IsSuperAlliance);
    Utility::SetActive(NotInSuperAlliance, !m.IsSuperAlliance);
    // A super chest without a positive cost counts as full rather than dividing by it.
    const float bar = m.SpChestPoints <= 0 ? 1.0f
                                           : static_cast<float>(m.CurrentSpChestShowPoints) /
                                                 static_cast<float>(m.SpChestPoints);
    Utility::SetSlider(ProcessSlider, bar);
    Utility::SetTextContent(ProcessText,
                            std::to_string(m.CurrentSpChestShowPoints) + "/" + std::to_string(m.SpChestPoints));
    // An empty ranking skips the refresh and leaves the list widget as it is.
    if (!m.LeaderBoardAllianceBriefInfos.empty())
        Utility::ListViewRefresh(
            RankingList,
            [self = engine::Ref<AllianceWarSuperMatchPopupView>(this)](engine::LoopListView& list,
                                                                      int index) -> engine::Node* {
                AllianceWarSuperMatchPopupView* view = self.Get();
                return view ? view->OnGetAllianceGridItem(list, index) : nullptr;
            },
            static_cast<int32_t>(m.LeaderBoardAllianceBriefInfos.size()));
    // Picks the index of the one chest node to show. A super alliance with 130 of 100 points and a
    // claimable chest gets 0; once it is claimed, the index becomes 1.
    const int32_t chest = !m.IsSuperAlliance ? 2 : (m.ChestReady() ? 0 : 1);
    Utility::ShowOneNode(&RewardChest, chest);
}

// The list asks for rows by zero-based index, while the card is given the rank from 1. An index
// outside the ranking gets no row, and a row without a card component is returned unfilled.
engine::Node* AllianceWarSuperMatchPopupView::OnGetAllianceGridItem(engine::LoopListView& list, int index) {
    const std::vector<LeaderBoardAllianceBriefInfo>& ranking = ModelView().LeaderBoardAllianceBriefInfos;
    if (index < 0 || static_cast<size_t>(index) >= ranking.size()) return nullptr;
    engine::Node* item = list.NewListViewItem(RowTemplate);
    if (LeaderBoardItemCardView* card = item ? item->GetComponent<LeaderBoardItemCardView>() : nullptr)
        card->SetAllianceMissionAllianceData(ranking[static_cast<size_t>(index)], index + 1);
    return item;
}

// The readiness test is repeated on the click itself, so pressing a chest that cannot be claimed
// opens nothing.
void AllianceWarSuperMatchPopupView::RewardChestBtnClick() {
    if (!ModelView().ChestReady()) return;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(ChestViewName, alliance ? alliance->Id : std::string());
}

// The click handle lives from enable to disable; BeforeBaseOnDisable releases it because the
// handler captures this.
void AllianceWarSuperMatchPopupView::AfterBaseOnEnable() {
    if (RewardChestBtn.Get()) _chestClick = HoldClick(RewardChestBtn, [this] { RewardChestBtnClick(); });
}

void AllianceWarSuperMatchPopupView::BeforeBaseOnDisable() { _chestClick.reset(); }

void AllianceWarSuperMatchPopupView::RegisterType() {
    using engine::AddField;
    using V = AllianceWarSuperMatchPopupView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "InSuperAlliance", &V::InSuperAlliance);
    AddField(type, "NotInSuperAlliance", &V::NotInSuperAlliance);
    AddField(type, "RankingList", &V::RankingList);
    AddField(type, "ProcessSlider", &V::ProcessSlider);
    AddField(type, "ProcessText", &V::ProcessText);
    AddField(type, "RewardChest", &V::RewardChest);
    AddField(type, "RewardChestBtn", &V::RewardChestBtn);
}
