#pragma once
// JSON rows of the stage records that battle tests build their own small tables from.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

// A stage of the given battle view with the one mode "mode0" and no costs, rewards or board rules.
nlohmann::ordered_json StageRow(const std::string& id, const std::string& battleView);
// A battle view of maxWave waves (the boss wave included) with its enemy pool, weighted wave formations and
// boss wave formation; no bosses or backgrounds.
nlohmann::ordered_json BattleViewRow(const std::string& id, int32_t maxWave, nlohmann::ordered_json enemies,
                                     nlohmann::ordered_json formations, nlohmann::ordered_json bossWaveFormation);
// A challenge battle with no groups, special rules or stage lists, whose battle skills are the given list.
nlohmann::ordered_json ChallengeBattleRow(const std::string& id, nlohmann::ordered_json battleSkills);

}  // namespace testsupport
