#pragma once

// The mission hub with its pages and rows, the world ranking and the mission pop-up.
void RegisterAllianceMissionScreens();
