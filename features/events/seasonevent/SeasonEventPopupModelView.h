#pragma once
// The frame of a season event's announcement: which body template it loads, the event's phase and the
// features the event links. While active it recomputes whenever an event is added or changes phase.

#include <optional>
#include <string>

#include "base/Event.h"
#include "features/events/seasonevent/SeasonEventIdModelView.h"
#include "gamedata/rules/TimeSchedules.h"
#include "net/CommandChangeInfo.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class SeasonEventPopupModelView : public SeasonEventIdModelView {
public:
    // Which announcement of the event to show; set by the view without a notice.
    EventEntryEnum EventEnum = EventEntryEnum::Notice;
    std::string PopupItemPath;
    EventStatus Status = EventStatus::NotBegin;
    std::string ExchangeShopId;
    std::optional<std::string> Summon;
    std::string EventDrawId;
    std::string HopscotchId;
    std::string SeasonEventId;

    void UpdateInternalData() override;
    void Activate() override;
    // Forgets the id without a notice and unsubscribes.
    void Deactivate() override;

private:
    Event<UserDataChangeTypeEnum, const CommandChangeInfo&>::Subscription _dataChange;
};
