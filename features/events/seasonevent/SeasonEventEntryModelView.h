#pragma once
// One season event's HUD entry: the phase of the event and the times of its current window.

#include <cstdint>
#include <memory>
#include <string>

#include "features/events/seasonevent/SeasonEventIdModelView.h"
#include "gamedata/rules/TimeSchedules.h"
#include "ui/params/ForcePopupParams.h"

class UserData;

class SeasonEventEntryModelView : public SeasonEventIdModelView {
public:
    // Which entry the view shows; set by the view without a notice.
    EventEntryEnum EventEnum = EventEntryEnum::Notice;
    EventStatus Status = EventStatus::NotBegin;
    int64_t FightTimeStart = 0;
    int64_t FightTimeEnd = 0;
    int64_t ViewTimeEnd = 0;

    // The logged-in player's data.
    std::shared_ptr<::UserData> UserData() const;

    void UpdateInternalData() override;
};
