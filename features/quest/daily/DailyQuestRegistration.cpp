/*
 * Registers the four daily quest components with the engine once, however often it is called.
 */
#include "features/quest/daily/DailyQuestRegistration.h"

#include "features/quest/daily/DailyQuestListView.h"
#include "features/quest/daily/DailyQuestSetItemView.h"
#include "features/quest/daily/DailyQuestSetItemViewChild.h"
#include "features/quest/daily/DailyQuestStageListView.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterDailyQuestViews() {
    // The weekday screen's entry stands for all four, so these registrations must stay together in
    // this function.
    if (engine::ComponentRegistry::Instance().Find(DailyQuestListView::Name)) return;
    DailyQuestSetItemViewChild::Register();
    DailyQuestSetItemView::Register();
    DailyQuestListView::Register();
    DailyQuestStageListView::Register();
}
