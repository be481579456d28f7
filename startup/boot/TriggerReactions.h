#pragma once
// The trigger-event bus's reactions reach the player state, its commands and the native bridge through the
// slots that this fills; the login runs the listeners' set-up (tracking events as it starts; one-time packages
// and achievements once it has finished).

void InstallTriggerReactionHooks();
