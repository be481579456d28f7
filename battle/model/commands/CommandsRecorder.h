#pragma once
// The battle log of one battle: the texts of the accepted player commands in order, joined by '#'. Commands
// are parsed anew from their text on every request; the recorder keeps no command objects.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AbstractBattleCommand;

class CommandsRecorder {
public:
    using CommandParser = std::function<std::unique_ptr<AbstractBattleCommand>(std::string_view)>;

    // Separates two commands of the log.
    static constexpr char SeparateChar = '#';

    explicit CommandsRecorder(CommandParser getCommandFromStringFunc);

    void Reset() { _commandStringList.clear(); }
    void AddUserCommands(const AbstractBattleCommand& abstractCommand);
    // Parses the text at the index; an index outside the log raises an out-of-range argument error.
    std::unique_ptr<AbstractBattleCommand> GetCommand(int index) const;
    // Replaces the log by the texts of commandString, empty pieces included.
    void FromString(std::string_view commandString);
    std::string ToString() const;
    int CommandCount() const { return static_cast<int>(_commandStringList.size()); }
    const std::vector<std::string>& CommandStrings() const { return _commandStringList; }

private:
    CommandParser _getCommandFromStringFunc;
    std::vector<std::string> _commandStringList;
};
