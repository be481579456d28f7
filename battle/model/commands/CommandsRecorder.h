#pragma once
// The battle log of one battle: the texts of the accepted player commands in order, joined by '#'. The log is
// kept as that one text, with where each command's text ends; a short command text is written straight into
// the room after it. Commands are parsed anew from their text on every request; the recorder keeps no command
// objects.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AbstractBattleCommand;
class BattleLog;
class BattleRandom;
class EnemyInfo;
class HeroInfo;
class TroopInfo;

class CommandsRecorder {
public:
    using CommandParser = std::function<std::unique_ptr<AbstractBattleCommand>(std::string_view)>;

    // Separates two commands of the log.
    static constexpr char SeparateChar = '#';

    explicit CommandsRecorder(CommandParser getCommandFromStringFunc);

    void Reset() {
        _length = 0;
        _ends.clear();
    }
    void AddUserCommands(const AbstractBattleCommand& abstractCommand);
    // Parses the text at the index; an index outside the log raises an out-of-range argument error.
    std::unique_ptr<AbstractBattleCommand> GetCommand(int index) const;
    // Replaces the log by the texts of commandString, empty pieces included.
    void FromString(std::string_view commandString);
    std::string ToString() const { return std::string(_text.data(), _length); }
    int CommandCount() const { return static_cast<int>(_ends.size()); }
    // The text of the command at the index, which must lie inside the log.
    std::string_view CommandString(size_t index) const;
    std::vector<std::string> CommandStrings() const;

    // Stored logs (BattleLogLoading.cpp). The recorder of a log, after preparing the current battle data for
    // its set-up text: the revive budget and the enemies by fight type. An unsupported fight type raises an
    // out-of-range argument error.
    static std::shared_ptr<CommandsRecorder> InitBattle(const BattleLog& battleLog);
    // The enemy waves of a stage as compact JSON: [formation id, monster ids, levels] per wave, the normal
    // waves first and the boss wave last. Draws from a generator of its own, never the battle's.
    static std::string GenerateEnemiesInfo(std::string_view stageId, int32_t selectModesIndex);
    // The same from a given generator.
    static std::string GenerateEnemiesInfo(std::string_view stageId, int32_t selectModesIndex, BattleRandom& rng);
    // The same from a generator of the seed that also makes the weighted picks of the wave formations, so that
    // one seed always gives the same waves (the server's draw for a fight it opens).
    static std::string GenerateSeededEnemiesInfo(std::string_view stageId, int32_t selectModesIndex, int32_t seed);
    // Whether every command of the log is accepted when run through the driver; the battle data is left where
    // the replay stopped. The log's used items are credited to the item map first. A set-up whose text does
    // not parse (a seed that is no whole number) is refused too, and reason then holds the parser's message.
    static bool BattleLogCanReplay(const BattleLog& battleLog);
    static bool BattleLogCanReplay(const BattleLog& battleLog, std::string& reason);
    // The player's team of a log for reports: its heroes (with the health the log says they had left and a new
    // id each) and, in troopInfos, its troops; none when the log does not begin with a set-up.
    static std::optional<std::vector<std::shared_ptr<HeroInfo>>> GetAttackerTeamInfoByBattleLog(
        const BattleLog& battleLog, std::optional<std::vector<std::shared_ptr<TroopInfo>>>& troopInfos);
    // The first wave of a log's enemies, set up by running its set-up, with the health left; none when the log
    // does not begin with a set-up.
    static std::optional<std::vector<std::shared_ptr<EnemyInfo>>> GetDefenderTeamInfoByBattleLog(
        const BattleLog& battleLog);

private:
    // The room a log is given on its first command: a battle's set-up text runs to a few hundred characters, and
    // a few dozen short commands follow it.
    static constexpr size_t ExpectedCommands = 64;
    static constexpr size_t ExpectedChars = 1024;

    // Room for at least chars more characters after the log's text.
    void Reserve(size_t chars);

    CommandParser _getCommandFromStringFunc;
    // The commands' texts, joined by '#', are its first _length characters; the rest is room for the next ones.
    std::string _text;
    size_t _length = 0;
    // Where each command's text ends.
    std::vector<size_t> _ends;
};
