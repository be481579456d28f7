#pragma once
// The PVE hub's daily-quest entry: the current weekday's name and reward icons once the quests are open, the
// unlock text before. A tap opens the weekday screen or shows that text.

#include <vector>

#include "base/Event.h"
#include "features/quest/hub/PveListModelViews.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class PveDailyQuestView : public ViewBase<PveDailyQuestModelView> {
public:
    static constexpr const char* DailyQuestListView = "DailyQuestListView";

    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> lockedText;
    engine::Ref<engine::Button> itemButton;
    engine::NodeRef redPointObject;
    engine::NodeRef yieldImageRoot;
    // Copied under yieldImageRoot for each reward icon beyond those made so far.
    engine::Ref<engine::Image> yieldImageTemplate;

    void OnItemButtonClick();
    // The icon images made so far; grown on demand and reused, never shrunk.
    const std::vector<engine::Ref<engine::Image>>& YieldImages() const { return _yieldImages; }

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh() override;

private:
    void RefreshYields();

    std::vector<engine::Ref<engine::Image>> _yieldImages;
    EventToken buttonToken_ = 0;
};
