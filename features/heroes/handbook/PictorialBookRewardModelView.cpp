/*
 * Works out the order of the handbook's reward steps and the state of a single step from the
 * handbook record and the player's data. Nothing is cached between updates, so a redraw after a
 * claim or an activation sees the current records. The list model and the item model share the
 * same test for a collected step.
 */
#include "features/heroes/handbook/PictorialBookRewardModelView.h"

#include <algorithm>

#include "features/heroes/commands/ActivateHeroCommand.h"
#include "gamedata/records/campaign/GdsHandBook.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace {

// A step counts as collected only if its entry holds the Activated value; a missing table, a
// missing entry or another value means not collected.
bool Collected(const UserData& user, int32_t index) {
    if (!user.HandbookRewards) return false;
    auto it = user.HandbookRewards->find(index);
    return it != user.HandbookRewards->end() && it->second == ActivateHeroCommand::Activated;
}

}  // namespace

const GdsHandBook* PlayerHandBook() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user ? OptionalRecord(GdsManager::IdHandBookDictionary, user->GetHandBookId()) : nullptr;
}

int32_t ActivatedHeroCount() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->ActivateHero) return 0;
    return static_cast<int32_t>(std::ranges::count_if(
        *user->ActivateHero, [](const auto& entry) { return entry.second == ActivateHeroCommand::Activated; }));
}

void PictorialBookRewardModelView::UpdateInternalData() {
    PictorialBookRewardItemIndex.clear();
    const GdsHandBook* book = OptionalRecord(GdsManager::IdHandBookDictionary, HandBookId);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!book || !user) return;
    const auto count = static_cast<int32_t>(book->HandBookMissions.size());
    for (int32_t i = 0; i < count; ++i) PictorialBookRewardItemIndex.push_back(i);
    // The partition must be stable to keep step order within both parts: with steps 0 to 3 and 0
    // and 2 collected, the list becomes 1, 3, 0, 2.
    std::ranges::stable_partition(PictorialBookRewardItemIndex, [&](int32_t i) { return !Collected(*user, i); });
}

void PictorialBookRewardItemModelView::UpdateInternalData() {
    const GdsHandBook* book = PlayerHandBook();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Rejects the initial -1 and any index past the last step before it is used to read the
    // missions.
    if (!book || !user || _index < 0 || static_cast<size_t>(_index) >= book->HandBookMissions.size()) {
        CurrentRewardStatus = RewardStatus::None;
        return;
    }
    const std::shared_ptr<HandBookMission>& step = book->HandBookMissions[static_cast<size_t>(_index)];
    Yield = step ? step->Reward : nullptr;
    NeedHeroCount = step ? step->Target : 0;
    CurrentHeroCount = ActivatedHeroCount();
    // The target is tested first. With a target of 10, 7 activated heroes give UnCollect; 10 give
    // HaveCollect or CanCollect, depending on the claim record.
    if (CurrentHeroCount < NeedHeroCount)
        CurrentRewardStatus = RewardStatus::UnCollect;
    else if (Collected(*user, _index))
        CurrentRewardStatus = RewardStatus::HaveCollect;
    else
        CurrentRewardStatus = RewardStatus::CanCollect;
}
