#pragma once
// The replay of the battle just fought, as the tower result screens start it from their replay button: the
// battle scene replays the held log (taken from the battle at the first press) and, when the replay is left,
// reopens the named result screen.

#include <any>
#include <functional>
#include <string>

#include "platform/engine/Routine.h"

namespace tower_battle_replay {

// Resets the battle flow, hands the battle scene the held log as JSON with a callback that opens
// `resultViewName` again (with `resultParam`), and waits under the common mask until the scene reports the replay's resources
// ready; then records the watched-replay analytics entry, lifts the mask and calls `close`.
engine::Routine Replay(std::string resultViewName, std::function<void()> close, std::any resultParam = {});

}  // namespace tower_battle_replay
