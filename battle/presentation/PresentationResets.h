#pragma once

// Adds the resets of the battle presentation's classes that keep static state (unit mirrors, playbacks, views,
// presentation events and the queue), and of the board and scene statics the presentation events drive.
void RegisterBattlePresentationResets();
