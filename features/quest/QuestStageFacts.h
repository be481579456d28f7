#pragma once
// What the quest, special quest and daily stage items read of a stage record alike.

#include <cstdint>
#include <optional>
#include <string>

class GdsStage;
class GdsStageModesData;
class UserData;
enum class ElementEnum : int32_t;

namespace quest_stage {

// The world energy one fight costs: the first fight-cost list's; 0 without one.
int64_t WorldEnergyCost(const GdsStage& stage);
// The stage's first mode: its id, and its record (null without one or when the table lacks it).
std::optional<std::string> FirstModeId(const GdsStage& stage);
const GdsStageModesData* FirstMode(const GdsStage& stage);
// The player's quest team id; none without a player or a quest team.
std::optional<std::string> QuestTeamId(const UserData* user);
// The icon of the element a stage's enemies are immune to.
std::string ImmuneIconPath(ElementEnum element);

}  // namespace quest_stage
