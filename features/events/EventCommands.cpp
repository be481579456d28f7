#include "features/events/EventCommands.h"

#include "features/events/ScheduledTaskCommands.h"
#include "net/CommandCatalogue.h"

namespace {

// Built by the player state's checks with the event id; sent but never stashed or pushed.
template <class Command>
void AddScheduledTaskCommand() {
    const std::string name(Command::WireName);
    CommandCatalogue::Add({name, CommandFamily::Player, false, false, false, nullptr});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        name, [](int64_t time, std::shared_ptr<Data> data, std::string id) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<Command>(time, std::move(data), std::move(id));
        });
}

}  // namespace

void RegisterEventCommands() {
    AddScheduledTaskCommand<ScheduledTaskCreateCommand>();
    AddScheduledTaskCommand<ScheduledTaskUnregisterCommand>();
    AddScheduledTaskCommand<ScheduledTaskClearCommand>();
}
