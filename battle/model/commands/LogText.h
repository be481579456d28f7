#pragma once
// Splitting and joining the pieces of log texts ('#' between commands, '@' between a name and parameters), and
// reading a battle log's set-up command without running it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LogText {

// Every piece, empty ones included; a text without the separator is one piece.
std::vector<std::string_view> Split(std::string_view text, char separator);

// What a log's set-up command ("G@<seed>@<stage>@<mode>@<fight type>@...") names.
struct Setup {
    int32_t seed = 0;
    std::string stageId;
    std::string modeId;
    int32_t fightType = 0;
};
// The set-up of a log text; none when the log does not begin with a set-up command or its seed or fight type
// is not a number.
std::optional<Setup> ReadSetup(std::string_view log);

// The player commands of a log text: those after the set-up, the closing "BattleOver" left out.
int32_t PlayerCommandCount(std::string_view log);

}  // namespace LogText
