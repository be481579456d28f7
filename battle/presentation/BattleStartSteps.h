#pragma once
// The steps every screen that starts a fight itself shares: the download of the battle's assets with the board's
// resource load, and the wait for the battle to start with what follows it. The screen's own steps (its begin
// command, the scene's fight data) stand between them. Callers build each routine in a variable and await it
// moved: temporaries that own memory inside a co_await expression are destroyed twice by g++ 12.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

namespace battle_start {

// Downloads the battle map and the monsters' skeletons (a failure is logged under `who` and the routine goes
// on), then has the battle board load the resources of the monsters, the heroes and the stage and waits, frame by
// frame, until all have loaded. Without a battle board it logs and returns at once.
engine::Routine LoadResources(std::string map, std::vector<std::string> monsters, std::vector<std::string> heroes,
                              std::string stageId, std::string challengeBattleId, std::string who);

// Opens the battle page with the combo-attack effect.
void OpenBattlePage();

// Waits, frame by frame, until the battle has started; then runs `started`, lifts the common mask, starts the
// battle music and runs the shared step after the battle interface shows.
engine::Routine AwaitBattleStart(std::optional<std::string> musicId, std::function<void()> started = nullptr);

}  // namespace battle_start
