/*
 * Turns the fund record and the player's state into what the fund screens draw. FundModelView
 * copies the record's texts and sorts its quests in UpdateInternalData, and GetFundTaskInfo then
 * regroups that list by collection state. Each resulting pair goes to a card's
 * FundQuestItemModelView, which derives the one state the card shows. Neither model changes the
 * player: GetTaskReward only sends a command.
 */
#include "features/shop/fund/FundModelView.h"

#include <algorithm>

#include "base/Wrapping.h"
#include "features/shop/fund/FundCommands.h"
#include "foundation/I18N.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace {

bool Reached(const UserData& user, const FundQuest& quest) {
    return quest.EndCost && user.GetEndCostProgress(*quest.EndCost) >= quest.EndCost->Min;
}

}  // namespace

void FundModelView::UpdateInternalData() {
    if (_fundId.empty()) return;
    // The lookup comes before the first assignment, so an id without a record leaves the former
    // values in place.
    const GdsFund& fund = RequiredRecord(GdsManager::IdFundDictionary, _fundId);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    Sku = fund.Sku.value_or("");
    FundDisplayName = I18N::GetString(fund.DisplayName);
    FundStatus = user ? user->GetFundStatus(UserDataUpdateManager::Time, _fundId) : ::FundStatus::Invisible;
    FundTaskDataList.clear();
    // Null quests are dropped here, which lets the sort and the loops below dereference entries
    // unchecked.
    for (const auto& [id, quest] : fund.FundQuests)
        if (quest) FundTaskDataList.push_back(quest);
    // Quests with equal Order keep the record's own sequence because the sort is stable.
    std::ranges::stable_sort(FundTaskDataList, {}, [](const auto& quest) { return quest->Order; });
    FundType = ParseFundType(_fundId);
    FundRewardPercentage = fund.GemRewardPercentage.value_or("");
    AllGemNumber = fund.AllGemNumber;
    CanGetGemNumber = 0;
    // Counts what the player's progress has reached, whether or not the fund is bought or the
    // quest collected. With quests of 100, 200 and 300 gems and the first two reached, the result
    // is 300.
    if (user)
        for (const auto& quest : FundTaskDataList)
            if (Reached(*user, *quest)) CanGetGemNumber = base::WrapAdd(CanGetGemNumber, quest->GemNumber);
}

std::vector<FundModelView::QuestInfo> FundModelView::GetFundTaskInfo() const {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // A fund the player does not hold gives null here. Every weight then stays 0 and the quests
    // keep their Order.
    const FundTaskData* held = user && user->PlayerFunds ? user->PlayerFunds->get(_fundId) : nullptr;
    const int64_t count = static_cast<int64_t>(FundTaskDataList.size());
    std::vector<std::pair<int64_t, QuestInfo>> keyed;
    for (int64_t i = 0; i < count; ++i) {
        const auto& quest = FundTaskDataList[static_cast<size_t>(i)];
        int64_t weight = 0;
        const TaskState* state = held && held->FundQuests ? held->FundQuests->get(quest->Id) : nullptr;
        // The weight of twice the count keeps the groups apart. With 3 quests, ready ones get keys
        // -6 to -4, the others 0 to 2 and collected ones 6 to 8, so a ready quest at index 2 (key
        // -4) comes before an unfinished one at index 0.
        if (state && held->IsCanCollect && *state == TaskState::Unclaimed)
            weight = 2 * count;
        else if (state && *state == TaskState::Claimed)
            weight = -2 * count;
        keyed.push_back({i - weight, {_fundId, quest}});
    }
    std::ranges::stable_sort(keyed, {}, &std::pair<int64_t, QuestInfo>::first);
    std::vector<QuestInfo> result;
    for (auto& [key, info] : keyed) result.push_back(std::move(info));
    return result;
}

std::optional<std::string> FundModelView::GetPopupPath() const {
    if (_fundId.empty()) return std::nullopt;
    const GdsFund* fund = OptionalRecord(GdsManager::IdFundDictionary, _fundId);
    if (!fund) return std::nullopt;
    return fund->PopupPath;
}

void FundQuestItemModelView::SetData(const std::string& fundId, std::shared_ptr<const FundQuest> quest) {
    _fundId = fundId;
    _quest = std::move(quest);
    Yield = _quest ? _quest->YieldResult : nullptr;
    CurrentProgressNumber = MaxProgressNumber = 0;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    FundStatus = user ? user->GetFundStatus(UserDataUpdateManager::Time, _fundId) : ::FundStatus::Invisible;
    // Fills the two progress numbers as a side effect of the test. Branches that do not call it
    // leave both at 0.
    auto progress = [&] {
        if (!user || !_quest || !_quest->EndCost) return false;
        CurrentProgressNumber = user->GetEndCostProgress(*_quest->EndCost);
        MaxProgressNumber = _quest->EndCost->Min;
        return CurrentProgressNumber >= MaxProgressNumber;
    };
    switch (FundStatus) {
        case ::FundStatus::PurchasedCanCollect: {
            // The player needs no null check in this branch, since a missing player gives the
            // status Invisible and goes to the default.
            const FundTaskData* held = user->PlayerFunds ? user->PlayerFunds->get(_fundId) : nullptr;
            const ::TaskState* state = held && held->FundQuests && _quest ? held->FundQuests->get(_quest->Id) : nullptr;
            TaskState = state ? *state : ::TaskState::Unlocked;
            // The stored state can lag behind the live progress. A stored Incomplete at 10 of 10
            // therefore shows as Unclaimed.
            if (TaskState == ::TaskState::Incomplete && progress()) TaskState = ::TaskState::Unclaimed;
            break;
        }
        case ::FundStatus::PurchasedCollectAll:
            TaskState = ::TaskState::Claimed;
            break;
        case ::FundStatus::VisibleCanBuy:
            // Before the purchase a reached quest also shows as Unclaimed, which gives its card a
            // button. FundQuestItemCard::GetAwardClick checks the fund's status and starts a
            // purchase in that case.
            TaskState = progress() ? ::TaskState::Unclaimed : ::TaskState::Unlocked;
            break;
        default:
            TaskState = ::TaskState::Unlocked;
            break;
    }
    // The notice comes last so that listeners read the finished state.
    InvokeDataChangeEvent();
}

void FundQuestItemModelView::GetTaskReward() {
    if (!_quest) return;
    std::make_shared<CollectFundTaskCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                             _fundId, _quest->Id)
        ->Execute();
}
