#pragma once
// The season events' automatic commands, never sent, each with no change information: "add_season_event" adds
// an event that has opened for the player, "season_event_status_change" moves one to the phase of its current
// window, and "season_event_item_limit_refres" (the wire name is cut to 30 characters) starts the next period
// of one item's drop limit.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gamedata/rules/TimeSchedules.h"
#include "net/AbstractUserCommand.h"
#include "player/records/QuestRecords.h"

class AbstractSeasonEventAutoCommand : public AbstractUserCommand {
public:
    using AbstractUserCommand::AbstractUserCommand;

    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
};

class AddSeasonEventAutoCommand : public AbstractSeasonEventAutoCommand {
public:
    static constexpr std::string_view Command = "add_season_event";

    AddSeasonEventAutoCommand(int64_t time, std::shared_ptr<::Data> data, SeasonEvent seasonEvent);

    std::optional<std::string> Name() const override { return std::string(Command); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const ::SeasonEvent SeasonEvent;
};

class SeasonEventStatusChangeAutoCommand : public AbstractSeasonEventAutoCommand {
public:
    static constexpr std::string_view Command = "season_event_status_change";

    SeasonEventStatusChangeAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::string id, EventStatus status,
                                       EventTimeSchedule schedule);

    std::optional<std::string> Name() const override { return std::string(Command); }
    // Stores the window and the phase on the event; the phase End removes the event and its server record.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string Id;
    const EventStatus Status;
    const EventTimeSchedule Schedule;
};

class SeasonEventItemLimitRefreshAutoCommand : public AbstractSeasonEventAutoCommand {
public:
    static constexpr std::string_view Command = "season_event_item_limit_refres";

    // The player's server record of the event, named by its id, and the limited item.
    SeasonEventItemLimitRefreshAutoCommand(int64_t time, std::shared_ptr<::Data> data,
                                           const ServerSeasonEvent& serverSeasonEvent, std::string itemId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    // The count starts again at 0 and the refresh time moves on by one period from the old one. Nothing when
    // the player no longer holds the record or its entry.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string SeasonEventId;
    const std::string ItemId;
};
