#pragma once
// Turns successful commands into data-change notices for model views, and keeps the game-entered flag. Each
// success of a command whose wire name has a row in the table of its result kind raises AnyDataChangeEvent
// once per kind of the row, in the row's order, at once inside the success event.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "base/StringHash.h"
#include "net/AbstractCommand.h"
#include "net/CommandChangeInfo.h"
#include "platform/engine/Component.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class AnyDataChangeListener : public engine::Component {
public:
    using Kind = AbstractCommand::CommandExecuteEnum;
    // Wire name -> the kinds its success raises, in order.
    using Table = StringMap<std::vector<UserDataChangeTypeEnum>>;

    // True from the game-entered notice until the listener is activated again or the soft reload.
    static inline bool EnterGameBefore = false;
    // (kind, change information), raised on the main thread when a successful command changed the player.
    static inline Event<UserDataChangeTypeEnum, const CommandChangeInfo&> AnyDataChangeEvent;

    // The mapping of the local check (44 names) and of the reply (51 names).
    static const Table& LocalCheckTable();
    static const Table& ResponseTable();
    // The kinds that a success of the wire name and result kind raises; empty without a row.
    static std::span<const UserDataChangeTypeEnum> KindsOf(std::string_view wireName, Kind kind);

    // The game-entered notice of the last loading step.
    static void OnAllItemsLoadingCompleteEvent();
    // The handler of every command's success event: the mapping, once the game has been entered.
    static void CommandExecuteSuccess(AbstractCommand& command, Kind kind, const CommandChangeInfo& changeInfo);

    static void ResetStaticFields();
    // Fills the player-state holder's slot for the notices: its handler hears the chat channel of a notice whose
    // information is one, and none for any other notice.
    static void InstallHolderHook();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Scoped, so a listener destroyed without being disabled leaves no handler behind.
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
    Event<>::Subscription enterGame_;
};
