/*
 * Runs a pass through its life: Init binds it to its owner and design, AddTime opens or extends
 * the period, and Check, given the time, sends reminders and ends it. IsActive records whether the
 * bonus is applied, so that applying and removing stay paired. Init has to come before the others
 * for the bonus and the commands to reach a player. The time arithmetic goes through the wrapping
 * helpers, which avoids undefined signed overflow.
 */
#include "player/PassData.h"

#include <algorithm>
#include <memory>

#include "base/Wrapping.h"
#include "foundation/Utility.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/settings/GdsClientSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "player/OfferRules.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

namespace {

// Raised so that the pass listeners refresh; it changes nothing itself.
void PassChange(UserData* owner, int64_t time) {
    // The command takes shared ownership of the player, so an owner that no shared_ptr holds sends
    // nothing.
    if (!owner) return;
    if (std::shared_ptr<UserData> self = owner->weak_from_this().lock())
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>>("pass_change", time, self);
}

}  // namespace

const ::PassSetting* PassData::PassSetting() {
    const GdsChannelSetting* channel = offer_rules::OptionalSetting(&GdsManager::GdsChannelSetting);
    return channel ? channel->PassSetting.get() : nullptr;
}

int32_t PassData::ExpireReminderCd() {
    const ::PassSetting* setting = PassSetting();
    return setting ? setting->ExpireReminderCd : 0;
}

void PassData::PassExpire(int64_t time, UserData* userData, bool isRenew, const std::string& passId) {
    if (!userData) return;
    if (std::shared_ptr<UserData> self = userData->weak_from_this().lock())
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, bool, std::string>("check_pass_hint", time, self, isRenew,
                                                                                passId);
}

int64_t PassData::RemainTime() const { return RemainTime(Foundation::Utility::GetServerTimeStamp()); }

// An EndTime of 0, as before the first purchase, also gives 0 here.
int64_t PassData::RemainTime(int64_t now) const { return std::max<int64_t>(0, base::WrapSub(EndTime, now)); }

int32_t PassData::RewardsInterval() const { return GdsData ? GdsData->RewardsInterval : 0; }

int64_t PassData::GetNexDailyRewardTime() const { return GetNexDailyRewardTime(Foundation::Utility::GetServerTimeStamp()); }

int64_t PassData::GetNexDailyRewardTime(int64_t now) const {
    const int64_t interval = RewardsInterval();
    // Without a positive interval there are no periods to step through: the next reward time is the end.
    if (now >= EndTime || interval <= 0) return EndTime;
    // The first BeginTime + k x interval (k >= 1) that lies after now.
    const int64_t periods = now < BeginTime ? 1 : base::WrapSub(now, BeginTime) / interval + 1;
    // With begin 1000, interval 100 and end 1250, now 1130 gives period 2 and 1200. Now 1210 gives
    // period 3 and 1300, which is cut to 1250.
    return std::min(base::WrapAdd(BeginTime, base::WrapMul(periods, interval)), EndTime);
}

bool PassData::CheckDailyReward() const { return CheckDailyReward(Foundation::Utility::GetServerTimeStamp()); }

// Stepping back one interval from the next reward time gives the period's start. If the next is
// 1200 and the interval 100, a collection at 1090 leaves the reward open and one at 1100 does not.
bool PassData::CheckDailyReward(int64_t now) const {
    return CollectTime < base::WrapSub(GetNexDailyRewardTime(now), static_cast<int64_t>(RewardsInterval()));
}

int64_t PassData::DailyRewardRemainTime() const { return DailyRewardRemainTime(Foundation::Utility::GetServerTimeStamp()); }

int64_t PassData::DailyRewardRemainTime(int64_t now) const { return base::WrapSub(GetNexDailyRewardTime(now), now); }

// With begin 1000, end 5000 and cd 600 the reminder is due from 4400 to 4999, provided the last
// answer came before 1000.
bool PassData::RenewReminderDue(int64_t time, int32_t cd) const {
    return BeginTime < EndTime && base::WrapSub(EndTime, BeginTime) > cd && time < EndTime &&
           base::WrapSub(EndTime, time) <= cd && RenewPopTime < BeginTime;
}

bool PassData::ExpiredReminderDue(int64_t time) const {
    return BeginTime != 0 && (EndTime == 0 || base::WrapSub(EndTime, time) < 1) && !ExpiredHint;
}

void PassData::Check(int64_t time) {
    if (BeginTime != 0 && EndTime == 0 && !ExpiredHint && !IsWaitForReturn) {
        // Set before the command goes out, so later ticks do not send another reminder while this
        // one waits.
        IsWaitForReturn = true;
        PassExpire(time, _userData, false, Id);
    }
    if (!IsWaitForReturn && RenewReminderDue(time, ExpireReminderCd())) {
        IsWaitForReturn = true;
        PassExpire(time, _userData, true, Id);
    }
    // The end does not depend on IsWaitForReturn: the bonus is removed on time even with a
    // reminder still out.
    if (IsActive && base::WrapSub(EndTime, time) <= 0) {
        DeActive(time);
        PassChange(_userData, time);
    }
}

// The owner and design are set before Active runs, because applying the bonus uses both.
void PassData::Init(UserData* user) {
    _userData = user;
    GdsData = &RequiredRecord(GdsManager::IdPassDictionary, Id);
    if (RemainTime() > 0 && !IsActive) Active(false);
}

// The argument tells whether the bonus is already in place; passing true only sets the flag.
void PassData::Active(bool isActive) {
    if (!isActive && GdsData) BuffEffect::ApplyBuffEffects(&GdsData->Bonus, _userData, 0, nullptr);
    IsActive = true;
}

void PassData::DeActive(int64_t time) {
    IsActive = false;
    if (GdsData) BuffEffect::RemoveBuffEffects(&GdsData->Bonus, _userData, 0, nullptr);
    PassExpire(time, _userData, false, Id);
}

void PassData::AddTime(int32_t duration) { AddTime(duration, Foundation::Utility::GetServerTimeStamp()); }

void PassData::AddTime(int32_t duration, int64_t now) {
    if (RemainTime(now) < 1) {
        BeginTime = now;
        EndTime = base::WrapAdd(now, static_cast<int64_t>(duration));
        ExpiredHint = false;
        // A period that ended since the last tick still has its bonus applied; it is not applied twice.
        Active(IsActive);
    } else {
        // A running pass keeps its BeginTime, so the reward periods stay aligned and the remaining
        // time is kept: end 5000 plus 1000 gives 6000.
        EndTime = base::WrapAdd(EndTime, static_cast<int64_t>(duration));
    }
    ExpiredHint = false;
    if (_userData) PassChange(_userData, _userData->UpdateTime);
}
