#pragma once
// Adds the event hub's scheduled-event commands to the command catalogue.

void RegisterEventCommands();
