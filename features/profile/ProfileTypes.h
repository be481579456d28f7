#pragma once
// Registers the screen and card types of the profile, settings and account screens.

void RegisterProfileTypes();
