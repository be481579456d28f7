#pragma once
// Registers the daily quest screen and its cards with the component registry.

void RegisterDailyQuestViews();
