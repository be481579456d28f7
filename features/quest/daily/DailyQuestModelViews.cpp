/*
 * Copies what the daily quest views show out of the update manager's current player. Each model
 * takes the player anew on every update, and its views read the results.
 */
#include "features/quest/daily/DailyQuestModelViews.h"

#include "features/quest/daily/DailyQuestViewHelper.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

void DailyQuestListModelView::UpdateInternalData() {
    UserData = UserDataUpdateManager::UserDataInstance;
    // Without a player the weekday keeps its previous value, Monday at first.
    if (UserData) CurrWeekType = UserData->CurrWeekEnum;
}

void DailyQuestSetItemModelView::UpdateInternalData() {
    UserData = UserDataUpdateManager::UserDataInstance;
    WeekdayName = DailyQuestViewHelper::GetWeekEnumViewKey(WeekType);
    IsOpening = UserData && UserData->CurrWeekEnum == WeekType;
    // With the next refresh at 1600 and a server time of 1000, 600 remain. The value goes negative
    // once the refresh time has passed.
    LeftTime = UserData && UserData->CurrPlayerQuestSetDaily
                   ? UserData->CurrPlayerQuestSetDaily->NextRefreshTime - UserDataUpdateManager::Time
                   : 0;
}

void DailyQuestStageListModelView::UpdateInternalData() { UserData = UserDataUpdateManager::UserDataInstance; }
