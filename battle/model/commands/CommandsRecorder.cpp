#include "battle/model/commands/CommandsRecorder.h"

#include "base/Exceptions.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/LogText.h"

CommandsRecorder::CommandsRecorder(CommandParser getCommandFromStringFunc)
    : _getCommandFromStringFunc(std::move(getCommandFromStringFunc)) {}

void CommandsRecorder::AddUserCommands(const AbstractBattleCommand& abstractCommand) {
    // A battle logs a few dozen commands: room for them at once rather than growing the list step by step.
    if (_commandStringList.capacity() == 0) _commandStringList.reserve(ExpectedCommands);
    _commandStringList.push_back(abstractCommand.ToString());
}

std::unique_ptr<AbstractBattleCommand> CommandsRecorder::GetCommand(int index) const {
    if (index < 0 || index >= CommandCount()) {
        throw ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of "
            "the collection.",
            "index");
    }
    return _getCommandFromStringFunc(_commandStringList[static_cast<size_t>(index)]);
}

void CommandsRecorder::FromString(std::string_view commandString) {
    // Every piece is kept, so a text without '#' (the empty text too) is one entry.
    _commandStringList.clear();
    for (std::string_view piece : LogText::Split(commandString, SeparateChar)) _commandStringList.emplace_back(piece);
}

std::string CommandsRecorder::ToString() const {
    std::string text;
    for (size_t i = 0; i < _commandStringList.size(); ++i) {
        if (i > 0) text += SeparateChar;
        text += _commandStringList[i];
    }
    return text;
}
