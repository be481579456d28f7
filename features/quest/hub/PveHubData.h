#pragma once
// What the PVE hub's models and red points read: the server clock, the player held by the update manager,
// the player's groups, and the settings records looked up without failing when design data is missing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ChallengeBattleStage;
class Cost;
class GdsChallengeBattleSetting;
class GdsHistorySetting;
class GdsSetting;
class GdsTrainTowerSetting;
class GdsWorldBoss;
class UserData;
struct ChallengeBattle;

namespace pve_hub {

int64_t Now();
// The held player; null before the login.
UserData* HeldPlayer();
// The keys of the player's group map, in its order.
std::vector<std::string> Groups(const UserData& user);
// Cost::Check against the player is 0; a missing cost passes.
bool Passes(const std::shared_ptr<Cost>& cost, UserData& user);
// The required value of the cost's first item (a range's bound); 0 without one.
int64_t FirstRequireValue(const std::shared_ptr<Cost>& cost);

const GdsSetting* Setting();
const GdsChallengeBattleSetting* ChallengeBattleSetting();
const GdsHistorySetting* HistorySetting();
// Record "0", the same for every group.
const GdsWorldBoss* WorldBossSetting();
// The records picked for the player's groups.
const GdsWorldBoss* WorldBossForGroups(const UserData& user);
const GdsTrainTowerSetting* TrainTowerForGroups(const UserData& user);

// The player's level reaches the quests' requirement (false without the settings record).
bool QuestsOpen(const UserData& user);
// The first stage, in record order, of the player's challenge battle that is InProgress; null without one.
const ChallengeBattleStage* FirstInProgressStage(const ChallengeBattle& battle);
// The stage level's fight cost passes. A level outside the cost list cannot be fought.
bool CanPayChallengeStage(int32_t stageLevel, UserData& user);

}  // namespace pve_hub
