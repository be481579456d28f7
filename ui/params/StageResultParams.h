#pragma once
// The kind of a won stage fight, which the result pages open with.

#include <cstdint>

enum class StageWinPageEnum : int32_t { AutoWin = 0, SeasonStage = 1, QuestStage = 2, SpQuestStage = 3 };
