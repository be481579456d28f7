#pragma once
// One pass the player holds (its id is the pass id) and its time window. While a pass runs its design record's
// bonus effects are applied to the owning player, and a daily reward can be collected once per reward
// interval. The once-a-second check sends the renew reminder inside the last ExpireReminderCd seconds of a
// period and the expired reminder after its end ("check_pass_hint"), one at a time.

#include <cstdint>
#include <string>

#include "foundation/BaseModelObject.h"

class GdsPass;
class PassSetting;
class UserData;

class PassData : public BaseModelObject {
public:
    PassData() = default;

    int64_t EndTime = 0;       // "end_time": 0 before the first purchase
    int64_t BeginTime = 0;     // "begin_time": 0 before the first purchase
    int64_t CollectTime = 0;   // "collect_time"
    int64_t RenewPopTime = 0;  // "renew_pop_time": when the renew reminder was last answered
    bool ExpiredHint = false;  // "expired_hint": the expired reminder of this period was answered

    // Not stored: the design record and the owner, set by Init; whether the bonus is applied; whether a
    // reminder is out without its reply.
    const GdsPass* GdsData = nullptr;
    UserData* _userData = nullptr;
    bool IsActive = false;
    bool IsWaitForReturn = false;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("update_time", r.UpdateTime);
        field("id", r.Id);
        field("end_time", r.EndTime);
        field("begin_time", r.BeginTime);
        field("collect_time", r.CollectTime);
        field("renew_pop_time", r.RenewPopTime);
        field("expired_hint", r.ExpiredHint);
    }

    // The pass settings of the channel settings record; null while there is none.
    static const ::PassSetting* PassSetting();
    // Seconds before the end from which the renew reminder may come; 0 without pass settings.
    static int32_t ExpireReminderCd();
    // Executes "check_pass_hint" for the pass at time: the renew reminder, or the expired one.
    static void PassExpire(int64_t time, UserData* userData, bool isRenew, const std::string& passId);

    // The queries read "now" from the server clock unless it is given.
    int64_t RemainTime() const;
    int64_t RemainTime(int64_t now) const;  // never below 0
    // The end of the current reward period [BeginTime + kI, BeginTime + (k+1)I), cut at EndTime; EndTime once
    // the pass has ended, and for an interval of 0 or below.
    int64_t GetNexDailyRewardTime() const;
    int64_t GetNexDailyRewardTime(int64_t now) const;
    // Nothing collected since the start of the current reward period.
    bool CheckDailyReward() const;
    bool CheckDailyReward(int64_t now) const;
    int64_t DailyRewardRemainTime() const;
    int64_t DailyRewardRemainTime(int64_t now) const;
    // The reward interval of the design record; 0 without one.
    int32_t RewardsInterval() const;

    // The tick's three steps at time: the expired reminder of a period that never got an end, the renew
    // reminder, and the end (the bonus goes, then "pass_change").
    void Check(int64_t time);
    // Binds the owner and the design record (a KeyNotFoundException without one); a running pass gets its
    // bonus unless it has it already.
    void Init(UserData* user);
    // Applies the bonus unless isActive says it is in place already; the pass is then active.
    void Active(bool isActive);
    // Removes the bonus and sends the expired reminder.
    void DeActive(int64_t time);
    // Extends the pass by duration seconds at now (the server clock unless given): a pass that has run out
    // starts a new period at now and gets its bonus. Then "pass_change" at the owner's clock.
    void AddTime(int32_t duration);
    void AddTime(int32_t duration, int64_t now);
    void SetCollectTime(int64_t time) { CollectTime = time; }

    // The renew reminder's condition at time with the reminder window cd: the period is longer than the
    // window, time lies inside its last cd seconds, and no renew reminder was answered in this period.
    bool RenewReminderDue(int64_t time, int32_t cd) const;
    // The expired reminder's condition at time: bought once, the period ended (or without an end), and the
    // expired reminder of this period not answered.
    bool ExpiredReminderDue(int64_t time) const;
};
