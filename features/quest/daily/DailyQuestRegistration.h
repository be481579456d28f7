#pragma once
// Registers the daily quest screens (the weekday screen with its cards, the stage list with its rows).

void RegisterDailyQuestViews();
