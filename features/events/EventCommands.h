#pragma once
// Adds the event hub's scheduled-event and season-event commands to the command catalogue, and registers the
// special quest set's banner component.

void RegisterEventCommands();
