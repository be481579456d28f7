/*
 * Applies three timed changes straight to the player's data: adding an event, moving one to
 * another phase, and restarting an item's limit. Each handler resets the change information, then
 * looks the player up through UserData() and changes nothing when there is none. The status change
 * works on the player's events and, at the end phase, on the server records too; the limit refresh
 * works on the server records alone.
 */
#include "features/events/seasonevent/SeasonEventAutoCommands.h"

#include "base/Wrapping.h"
#include "player/UserData.h"

AddSeasonEventAutoCommand::AddSeasonEventAutoCommand(int64_t time, std::shared_ptr<::Data> data,
                                                     ::SeasonEvent seasonEvent)
    : AbstractSeasonEventAutoCommand(time, std::move(data)), SeasonEvent(std::move(seasonEvent)) {}

void AddSeasonEventAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    // Inside the class the members UserData and SeasonEvent hide the types of the same names, so
    // the leading :: is what reaches the type.
    if (std::shared_ptr<::UserData> user = UserData()) user->AddSeasonEvent(SeasonEvent);
}

SeasonEventStatusChangeAutoCommand::SeasonEventStatusChangeAutoCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                       std::string id, EventStatus status,
                                                                       EventTimeSchedule schedule)
    : AbstractSeasonEventAutoCommand(time, std::move(data)), Id(std::move(id)), Status(status), Schedule(schedule) {}

void SeasonEventStatusChangeAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (::SeasonEvent* event = user->SeasonEvents.get(Id)) {
        event->Schedule = Schedule;
        event->Status = Status;
    }
    // Reached also when the player does not hold the event, so an End still clears a leftover
    // server record.
    if (Status != EventStatus::End) return;
    if (user->ServerSeasonEvents) user->ServerSeasonEvents->erase(Id);
    user->SeasonEvents.erase(Id);
}

SeasonEventItemLimitRefreshAutoCommand::SeasonEventItemLimitRefreshAutoCommand(
    int64_t time, std::shared_ptr<::Data> data, const ServerSeasonEvent& serverSeasonEvent, std::string itemId)
    : AbstractSeasonEventAutoCommand(time, std::move(data)),
      SeasonEventId(serverSeasonEvent.Id),
      ItemId(std::move(itemId)) {}

void SeasonEventItemLimitRefreshAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->ServerSeasonEvents) return;
    ServerSeasonEvent* event = user->ServerSeasonEvents->get(SeasonEventId);
    if (!event || !event->ItemNumRefreshInfo) return;
    ItemLimitAndRefreshTime* limit = event->ItemNumRefreshInfo->get(ItemId);
    if (!limit) return;
    limit->Num = 0;
    // Counts on from the old refresh time and not from the clock, so a late run keeps the rhythm:
    // Time 1000 with CD 300 gives 1300, even when the command runs at 1350.
    limit->Time = base::WrapAdd(limit->Time, int64_t{limit->CD});
}
