#pragma once
// The battle log of one battle: the texts of the accepted player commands in order, joined by '#'. Commands
// are parsed anew from their text on every request; the recorder keeps no command objects.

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

    void Reset() { _commandStringList.clear(); }
    void AddUserCommands(const AbstractBattleCommand& abstractCommand);
    // Parses the text at the index; an index outside the log raises an out-of-range argument error.
    std::unique_ptr<AbstractBattleCommand> GetCommand(int index) const;
    // Replaces the log by the texts of commandString, empty pieces included.
    void FromString(std::string_view commandString);
    std::string ToString() const;
    int CommandCount() const { return static_cast<int>(_commandStringList.size()); }
    const std::vector<std::string>& CommandStrings() const { return _commandStringList; }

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
    // The room a log is given on its first command.
    static constexpr size_t ExpectedCommands = 64;

    CommandParser _getCommandFromStringFunc;
    std::vector<std::string> _commandStringList;
};
