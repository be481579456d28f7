#pragma once
// Adds the trial tower's screens and components to the component registry and their static state to the
// static reset list.

void RegisterTrainTowerScreens();
