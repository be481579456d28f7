// The player state's tasks.

#include "player/UserData.h"

// The task lists and their progress rules come with the tasks' own code; until then there is nothing to
// recompute.
void UserData::TaskProgressChange() {}
