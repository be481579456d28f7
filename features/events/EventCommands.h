#pragma once
// Adds the event hub's scheduled-event and season-event commands to the command catalogue.

void RegisterEventCommands();
