#pragma once
// The response rows of the inbox and the pop-up mail, the missions and activity tasks, and the new-player
// guide tasks: the inbox rows tell the HUD and the inbox screens that the mail list changed, the task rows show
// the claimed rewards and refresh the task screens. The two activity-task claims block the screen with the
// common mask from their local check until their reply.

// Adds the rows; call once, before the first command event.
void RegisterMailTaskRoutes();
