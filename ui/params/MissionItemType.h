#pragma once
// The mission screen's page, the parameter of "MissionTabView".

#include <cstdint>

enum class MissionItemType : int32_t { Null = 0, MainTask = 1, ActivityTask = 2, BattlePassShow = 3 };
