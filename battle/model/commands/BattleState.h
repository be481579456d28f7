#pragma once
// The battle driver: applies one battle command and then every automatic command the state calls for, until
// the board is stable and the turn is settled; and the parser of command texts.

#include <memory>
#include <string_view>

#include "battle/model/commands/BattleEventResponseEnum.h"

class AbstractBattleCommand;
class CommandsRecorder;

class BattleState {
public:
    BattleState() = delete;

    // Runs the command (which may be absent) and its automatic follow-ups on the current battle; returns the
    // command's code. The follow-ups run whether the command was accepted or refused.
    static BattleEventResponseEnum UpdateState(AbstractBattleCommand* command);
    // The next automatic command, or none when the battle is stable.
    static std::unique_ptr<AbstractBattleCommand> GetAutoEvent();
    // Builds the command of one log text. An unknown name (the empty one included) raises an out-of-range
    // argument error, too few parameters an index error, a bad number a format or overflow error.
    static std::unique_ptr<AbstractBattleCommand> GetCommandFromStringFunc(std::string_view commandString);
    // A new recorder with this parser, holding the texts of a log.
    static std::shared_ptr<CommandsRecorder> GetBattleUserCommands(std::string_view commandString);
};
