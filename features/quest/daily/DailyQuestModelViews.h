#pragma once
// The models behind the daily quest screens: the weekday screen (the current weekday), one weekday card (its
// weekday, whether it is today, its text key and the time left of the daily set) and the daily stage list.
// They hold the update manager's player and do not listen to its changes.

#include <cstdint>
#include <memory>
#include <string>

#include "gamedata/records/campaign/GdsQuestSet.h"
#include "ui/framework/ModelViewBase.h"

class UserData;

class DailyQuestListModelView : public ModelViewBase {
public:
    std::shared_ptr<::UserData> UserData;
    WeekEnum CurrWeekType = WeekEnum::Monday;

    void UpdateInternalData() override;
};

class DailyQuestSetItemModelView : public ModelViewBase {
public:
    WeekEnum WeekType = WeekEnum::Monday;
    std::shared_ptr<::UserData> UserData;
    bool IsOpening = false;
    std::string WeekdayName;
    // Next refresh of the current daily set minus the server time, in seconds; 0 without a set.
    int64_t LeftTime = 0;

    // Announces a change every time, also for the weekday already held.
    void SetData(WeekEnum weekType) {
        WeekType = weekType;
        InvokeDataChangeEvent();
    }
    void UpdateInternalData() override;
};

class DailyQuestStageListModelView : public ModelViewBase {
public:
    std::shared_ptr<::UserData> UserData;

    void UpdateInternalData() override;
};
