#include "features/events/EventCommands.h"

#include "features/events/seasonevent/SeasonEventAutoCommands.h"
#include "features/events/scheduled/ScheduledTaskCommands.h"
#include "features/events/spseason/SpQuestSetView.h"
#include "net/CommandCatalogue.h"

void RegisterEventCommands() {
    // Built by the player state's checks with the event id.
    CommandCatalogue::AddIssued<ScheduledTaskCreateCommand, std::string>(ScheduledTaskCreateCommand::WireName, false);
    CommandCatalogue::AddIssued<ScheduledTaskUnregisterCommand, std::string>(ScheduledTaskUnregisterCommand::WireName,
                                                                             false);
    CommandCatalogue::AddIssued<ScheduledTaskClearCommand, std::string>(ScheduledTaskClearCommand::WireName, false);
    // Sent by the event page and its reward panels: the event id, with the mission id or the step's index.
    CommandCatalogue::AddIssued<ScheduledTaskRefreshCommand, std::string>(ScheduledTaskRefreshCommand::WireName, false);
    CommandCatalogue::AddIssued<ScheduledTaskGetMissionRewardCommand, std::string, std::string>(
        ScheduledTaskGetMissionRewardCommand::WireName, false);
    CommandCatalogue::AddIssued<ScheduledTaskGetActiveRewardCommand, std::string, int32_t>(
        ScheduledTaskGetActiveRewardCommand::WireName, false);
    CommandCatalogue::AddIssued<ScheduledTaskGetFinalRewardCommand, std::string>(
        ScheduledTaskGetFinalRewardCommand::WireName, false);
    // The cumulative-recharge refresh is stashed, so its row rebuilds it from the common keys.
    CommandCatalogue::Add({std::string(ScheduledTaskGetAccrueRewardCommand::WireName), CommandFamily::Player, true,
                           false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               if (!parameters.is_object()) return nullptr;
                               return std::make_shared<ScheduledTaskGetAccrueRewardCommand>(time, std::move(data));
                           }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>>(
        std::string(ScheduledTaskGetAccrueRewardCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<ScheduledTaskGetAccrueRewardCommand>(time, std::move(data));
        });
    // The server's progress push, automatic and built at the player's clock.
    CommandRow push;
    push.Name = std::string(PushScheduledTaskCommand::WireName);
    push.Automatic = true;
    push.Pushable = true;
    push.Build = &PushScheduledTaskCommand::FromPush;
    push.Clock = true;
    CommandCatalogue::Add(std::move(push));
    // The season events' automatic commands, built by the player state's producers.
    CommandCatalogue::AddIssued<AddSeasonEventAutoCommand, SeasonEvent>(AddSeasonEventAutoCommand::Command, true);
    CommandCatalogue::AddIssued<SeasonEventStatusChangeAutoCommand, std::string, EventStatus, EventTimeSchedule>(
        SeasonEventStatusChangeAutoCommand::Command, true);
    CommandCatalogue::AddIssued<SeasonEventItemLimitRefreshAutoCommand, ServerSeasonEvent, std::string>(
        SeasonEventItemLimitRefreshAutoCommand::Command, true);
    // The special quest set's banner, placed by the PVE hub.
    SpQuestSetView::Register();
}
