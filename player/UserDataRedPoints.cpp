// The counts and flags behind the entry badges. Every one only reads the player state.

#include <algorithm>
#include <string>

#include "base/Wrapping.h"
#include "gamedata/records/arena/GdsLeaderBoard.h"
#include "gamedata/records/campaign/GdsHandBook.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/records/events/GdsOnlineTreasure.h"
#include "gamedata/records/events/GdsSign.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/KingdomRewards.h"
#include "player/UserData.h"

namespace {

// The held entry of an optional map, or null.
template <class Map, class Key>
auto Held(const std::optional<Map>& map, const Key& key) -> decltype(map->get(key)) {
    // Folds a missing map and a missing key into one null, so callers need a single pointer test.
    // The pointer refers to the value inside the map, not to a copy.
    return map ? map->get(key) : nullptr;
}

// Values of the map equal to status; 0 for none.
template <class Map, class Status>
int32_t CountOf(const Map& map, Status status) {
    return static_cast<int32_t>(
        std::ranges::count_if(map, [status](const auto& entry) { return entry.second == status; }));
}
template <class Map, class Status>
int32_t CountOf(const std::optional<Map>& map, Status status) {
    // An absent map counts as 0, the same as a present map with no matching entry.
    return map ? CountOf(*map, status) : 0;
}

}  // namespace

int32_t UserData::GetInboxRedPoint(int64_t time) const {
    // Both conditions must hold: a mail that may not be shown at the given time adds nothing even
    // when it is unread.
    return static_cast<int32_t>(std::ranges::count_if(MailDictionary, [time](const auto& entry) {
        return IsTheMailEnableShow(time, entry.second) && !entry.second.IsRead;
    }));
}

// Counts the rewards that the player's entry holds with value 0 and that the board's
// KingdomRewardDic also lists. With player entries a=0, b=1, c=0 and a design listing only a and
// b, the result is 1: b has another value and c is not listed.
int32_t UserData::GetRankingRedNum(std::string_view id) const {
    const Dict<int32_t>* rewards = Held(RankingRewardIdsDictionary, id);
    const GdsLeaderBoard* board = OptionalRecord(GdsManager::IdLeaderBoardDictionary, id);
    if (!rewards || !board || !board->KingdomReward) return 0;
    const auto& listed = board->KingdomReward->KingdomRewardDic;
    return static_cast<int32_t>(std::ranges::count_if(
        *rewards, [&listed](const auto& entry) { return entry.second == 0 && listed.contains(entry.first); }));
}

int32_t UserData::GetRankAllRed() const {
    if (!GdsManager::IdLeaderBoardDictionary) return 0;
    int32_t count = 0;
    // Walks the designed boards rather than the player's own entries; a board the player has no
    // rewards for adds 0.
    for (const std::string& id : GdsManager::IdLeaderBoardDictionary->Keys())
        count = base::WrapAdd(count, GetRankingRedNum(id));
    return count;
}

size_t UserData::OnlineTreasureRewardCount(const GdsOnlineTreasure& design) {
    // Index i names a time in one list and a reward in the other, so the shorter list sets the
    // limit and keeps both lookups in range. Five times and four rewards give 4.
    return std::min(design.OnlineList.size(), design.RewardList.size());
}

int32_t UserData::GetOnlineTreasureRedNum(std::string_view id, int64_t currTime) const {
    const OnlineTreasureData* treasure = Held(OnlineTreasuresDic, id);
    const GdsOnlineTreasure* design = OptionalRecord(GdsManager::IdOnlineTreasureDictionary, id);
    if (!treasure || !design) return 0;
    // Seconds the server counted, plus those since the latest of login, creation and last claim.
    const int64_t since = std::max({LastLoginTime, treasure->CreatTime, treasure->ClaimTime});
    // With currTime 1060, Duration 100 and the latest of the three moments at 1000, this gives
    // 1060 + 100 - 1000 = 160.
    const int64_t online = base::WrapSub(base::WrapAdd(currTime, treasure->Duration), since);
    int32_t count = 0;
    // Only rewards the entry's button can claim count.
    const size_t rewards = OnlineTreasureRewardCount(*design);
    // With OnlineList 60, 120, 300 and 160 seconds online, nothing taken, an accumulated design
    // counts 2 and any other design counts 1.
    for (size_t i = 0; i < rewards; ++i) {
        // RewardDictionary is keyed by the list index written as decimal text. An index with no
        // entry counts as not taken.
        const bool* taken = Held(treasure->RewardDictionary, std::to_string(i));
        if (taken && *taken) continue;
        // Stopping at the first time not yet reached relies on OnlineList being in ascending
        // order; a smaller time further on would not be looked at.
        if (design->OnlineList[i] > online) break;
        ++count;
        // Without accumulation only the first untaken reward can count, so the result is 0 or 1.
        if (!design->IsAccumulated) break;
    }
    return count;
}

int32_t UserData::GetCanCollectActiveTaskMissionNum(std::string_view taskId) const {
    const ActiveTask* task = Held(ActiveTasks, taskId);
    return task ? CountOf(task->Tasks, ScheduledTaskStatus::Accepted) : 0;
}

int32_t UserData::GetActiveTaskRed(std::string_view id) const { return GetCanCollectActiveTaskMissionNum(id); }

int32_t UserData::GetActiveTaskMultiRed() const {
    // The multi-step rewards are read from one fixed task, the one under key "1".
    const ActiveTask* task = Held(ActiveTasks, std::string_view("1"));
    return task ? CountOf(task->MultiYields, ScheduledTaskStatus::Accepted) : 0;
}

int32_t UserData::GetBattlePassTaskRed(std::string_view battlePassId) const {
    const BattlePassData* pass = Held(BattlePassDataDic, battlePassId);
    if (!pass) return 0;
    // The daily tasks sit in one flat map, while BattlePassTaskStatus holds one status map per
    // group. The result is the sum over both.
    int32_t count = CountOf(pass->DailyBattlePassTaskStatus, BattlePassTaskStatus::Accepted);
    if (pass->BattlePassTaskStatus)
        for (const auto& [group, statuses] : *pass->BattlePassTaskStatus)
            count = base::WrapAdd(count, CountOf(statuses, BattlePassTaskStatus::Accepted));
    return count;
}

int32_t UserData::GetBattlePassRewardRed(std::string_view battlePassId) const {
    const BattlePassData* pass = Held(BattlePassDataDic, battlePassId);
    if (!pass) return 0;
    int32_t count = CountOf(pass->BattlePassFreeTaskStatus, BattlePassRewardStatus::Accepted);
    // The high-tier rewards count only once the pass is at HaveGain; before that, Accepted entries
    // there add nothing.
    if (pass->BattlePassGainStatus == BattlePassStatus::HaveGain)
        count = base::WrapAdd(count, CountOf(pass->BattlePassHighTaskStatus, BattlePassRewardStatus::Accepted));
    return count;
}

// Counts heroes whose ActivateHero value is 1, while GetPictorialBookReward works from those with
// value 2. A hero is in one of the two counts at most.
int32_t UserData::GetPictorialBookRedNum() const {
    const GdsHandBook* handBook = OptionalRecord(GdsManager::IdHandBookDictionary, GetHandBookId());
    if (!handBook || !ActivateHero) return 0;
    return static_cast<int32_t>(std::ranges::count_if(*ActivateHero, [&](const auto& entry) {
        if (entry.second != 1) return false;
        // A hero the hand book does not list, or lists with a null record, is left out, as is one
        // whose ShowTime is still later than UpdateTime.
        const std::shared_ptr<HeroHandBook>* listed = handBook->HeroHandBooks.get(entry.first);
        return listed && *listed && (*listed)->ShowTime <= UpdateTime;
    }));
}

// Counts missions whose target is met by the number of heroes at value 2 and whose reward state is
// not 2. With targets 3, 5, 10 and six such heroes, two missions qualify; a state of 2 for mission
// 0 leaves 1.
int32_t UserData::GetPictorialBookReward() const {
    const GdsHandBook* handBook = OptionalRecord(GdsManager::IdHandBookDictionary, GetHandBookId());
    if (!handBook) return 0;
    const int32_t activated = CountOf(ActivateHero, 2);
    int32_t count = 0;
    for (size_t i = 0; i < handBook->HandBookMissions.size(); ++i) {
        const auto& mission = handBook->HandBookMissions[i];
        if (!mission || mission->Target > activated) continue;
        // HandbookRewards is keyed by the mission's position in HandBookMissions, so reordering
        // that list would attach states to other missions. A missing state still counts.
        const int32_t* state = Held(HandbookRewards, static_cast<int32_t>(i));
        if (!state || *state != 2) ++count;
    }
    return count;
}

bool UserData::GetHopscotchRed(std::string_view id) const {
    const GdsHopscotch* design = OptionalRecord(GdsManager::IdHopscotchDictionary, id);
    if (!design) return false;
    // Holding either kind of dice is enough, even when the player has no board entry yet.
    if (GetItemCountByItemId(design->NormalDice) > 0 || GetItemCountByItemId(design->LuckyDice) > 0) return true;
    const HopscotchData* board = Held(HopscotchDictionary, id);
    return board && CountOf(board->MultiRewardDictionary, 2) > 0;
}

int32_t UserData::GetSignRewardRed(std::string_view signId) const {
    const SignData* sign = Held(SignDictionary, signId);
    const GdsSign* design = OptionalRecord(GdsManager::IdSignDictionary, signId);
    if (!sign || !design) return 0;
    const int64_t now = UpdateTime;
    // In this mode there is one reward at a time: the result is 1 when NextCollectTime has been
    // reached and the status is CanCollect, otherwise 0.
    if (design->IsReceiveReward) {
        if (now < sign->NextCollectTime) return 0;
        return sign->DailyBonusStatus == SignStatus::CanCollect ? 1 : 0;
    }
    const auto& steps = sign->DailyBonusRewardStatus;
    const int64_t stepCount = steps ? static_cast<int64_t>(steps->size()) : 0;
    // The fixed timetable counts from the sign-in's own start when it ends for everybody at once, else from the
    // moment it was created for the player.
    const bool fromStart = design->EndAltogether && design->Duration > 0;
    const int64_t elapsed = base::WrapSub(now, fromStart ? design->StartTime : sign->CreateTime);
    int32_t open = 0;
    for (int64_t i = 0; i < stepCount; ++i) {
        // Step i opens once i times RewardsDuration has passed, so step 0 opens at once. With
        // RewardsDuration 100 and 250 elapsed, steps 0, 1 and 2 are open; if one of them is
        // collected, the result is 2.
        if (elapsed < base::WrapMul(design->RewardsDuration, i)) continue;
        if (fromStart) {
            // Step statuses are keyed by the step index as text. Expired steps are dropped only on
            // the shared timetable; on a player's own timetable the status is not consulted here.
            const SignRewardStatus* status = Held(steps, std::to_string(i));
            if (status && *status == SignRewardStatus::Expire) continue;
        }
        ++open;
    }
    // The loop counts collected steps as open too, so they are taken off here. This gives the
    // open, uncollected steps as long as each collected step was itself counted as open.
    return open - CountOf(steps, SignRewardStatus::HaveCollected);
}

int32_t UserData::GetExchangeShopRedNum(int64_t currentTime, int64_t nextRefreshTime) {
    // The comparison is strict: at the exact refresh time the result is still 0.
    return nextRefreshTime < currentTime ? 1 : 0;
}
