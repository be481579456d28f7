#pragma once
// One weekday card of the daily quest screen: the weekday's name over a title background of the first
// province's element, the countdown to the daily refresh on the current weekday, and the weekday's two
// province cards.

#include <string>

#include "features/quest/daily/DailyQuestModelViews.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class DailyQuestSetItemViewChild;
class ShowTimeText;

class DailyQuestSetItemView : public ViewBase<DailyQuestSetItemModelView> {
public:
    engine::NodeRef endTimeRoot;
    engine::Ref<ShowTimeText> endTimeText;
    engine::Ref<engine::Text> weekName;
    engine::Ref<engine::Text> weekNameCenter;
    engine::Ref<engine::Image> weekTitleBg;
    engine::Ref<engine::Image> weekTitleDeco;
    engine::Ref<DailyQuestSetItemViewChild> child1;
    engine::Ref<DailyQuestSetItemViewChild> child2;
    // Followed by the element number; a template may set others.
    std::string QuestWeekTitleBgPath = "Quest/DailyQuest/DailyQuestWeekBg";
    std::string QuestWeekTitleDecoPath = "Quest/DailyQuest/DailyQuestWeekDeco";

    void SetData(WeekEnum weekType) { ModelView().SetData(weekType); }

    static void Register();

protected:
    void Refresh() override;
};
