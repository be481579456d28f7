/*
 * Cuts log texts into views and reads facts from them without building or running a command.
 * ReadSetup and PlayerCommandCount both split the log into commands first; ReadSetup then splits
 * the first command into its fields.
 */
#include "battle/model/commands/LogText.h"

#include "base/NumberParse.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/GateInitCommand.h"

namespace LogText {

// The pieces point into text, whose characters must outlive them. With '#', "a##b" gives "a", an
// empty piece and "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        // After a closing separator start equals the text's size, where find fails and substr
        // yields one last empty piece.
        start = end + 1;
    }
}

std::optional<Setup> ReadSetup(std::string_view log) {
    const std::vector<std::string_view> commands = Split(log, CommandsRecorder::SeparateChar);
    // Split returns at least one piece even for an empty log, so front() is valid.
    const std::vector<std::string_view> fields = Split(commands.front(), AbstractBattleCommand::ParamSeparateChar);
    if (fields.size() < 5 || fields[0] != GateInitCommand::Command) return std::nullopt;
    const std::optional<int32_t> seed = base::TryParseInt32(fields[1]);
    const std::optional<int32_t> fightType = base::TryParseInt32(fields[4]);
    if (!seed || !fightType) return std::nullopt;
    return Setup{*seed, std::string(fields[2]), std::string(fields[3]), *fightType};
}

int32_t PlayerCommandCount(std::string_view log) {
    const std::vector<std::string_view> commands = Split(log, CommandsRecorder::SeparateChar);
    int32_t count = 0;
    // Index 0 is the set-up. A command without parameters has no separator, so its whole text is
    // compared.
    for (size_t i = 1; i < commands.size(); ++i)
        if (commands[i].substr(0, commands[i].find(AbstractBattleCommand::ParamSeparateChar)) !=
            BattleOverCommand::Command)
            ++count;
    return count;
}

}  // namespace LogText
