/*
 * Remembers commands sent through Execute by weak pointer and listens to the static command
 * events, so a failure hides the common mask only for a command on that list. Both events and
 * Execute work on the one Watch held by State.
 */
#include "features/equipment/bag/BagCommandMask.h"

#include <vector>

#include "net/AbstractCommand.h"
#include "ui/facade/ViewHelper.h"

namespace {

struct Watch {
    std::vector<std::weak_ptr<AbstractCommand>> pending;
    AbstractCommand::CommandExecuteFailEvent::Subscription failed;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription answered;
};

Watch& State() {
    static Watch watch;
    return watch;
}

// Forgets the command; true when it was one of ours.
bool Forget(const AbstractCommand& command) {
    auto& pending = State().pending;
    bool found = false;
    // Entries whose command is already destroyed go in the same pass, so the list does not fill
    // with dead ones.
    std::erase_if(pending, [&](const std::weak_ptr<AbstractCommand>& entry) {
        const std::shared_ptr<AbstractCommand> held = entry.lock();
        if (held.get() == &command) found = true;
        return !held || held.get() == &command;
    });
    return found;
}

// Subscribed again for every command: a soft reload may have cleared the command events meanwhile.
void Listen() {
    Watch& watch = State();
    watch.failed = AbstractCommand::ExecuteFailEvent.Subscribe(
        [](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) {
            if (Forget(command)) ViewHelper::ShowCommonMask(false);
        });
    watch.answered = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            // A success of another kind keeps the entry, so a failure after it is still matched.
            if (kind == AbstractCommand::CommandExecuteEnum::Response) Forget(command);
        });
}

}  // namespace

void BagCommandMask::Execute(const std::shared_ptr<AbstractCommand>& command) {
    if (!command) return;
    Listen();
    // Listed before Execute, because a failure raised inside that call must already find its
    // entry.
    State().pending.push_back(command);
    command->Execute();
}

void BagCommandMask::ResetStaticFields() {
    Watch& watch = State();
    watch.pending.clear();
    watch.failed.Reset();
    watch.answered.Reset();
}
