#pragma once
// Registers the hero growth screens (level-up page, growth result, skill pop-up) with their widgets and statics.

void RegisterHeroGrowthScreens();
