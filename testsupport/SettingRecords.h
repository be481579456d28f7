#pragma once
// The global settings record in its binary form with only the battle settings section filled, for tests of
// the battle that read the battle constants through GdsManager.

#include <cstdint>
#include <vector>

class BattleSetting;

namespace testsupport {

// Record "1" of the table "Setting": the given battle settings, every other section empty.
std::vector<uint8_t> SettingRecordWithBattleSetting(const BattleSetting& battleSetting);

// Battle constants a battle needs to run: unit damage coefficients, the random spread, caps and revive cost.
void SetBasicBattleSettings(BattleSetting& settings);

}  // namespace testsupport
