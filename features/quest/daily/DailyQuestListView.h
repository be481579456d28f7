#pragma once
// The screen "DailyQuestListView": the six weekday cards (Monday to Friday and the weekend) in a recycling
// grid scrolled to the current weekday. Closing it goes back to the PVE hub unless the hub is already open.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "features/quest/daily/DailyQuestModelViews.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"

class DailyQuestListView : public AbstractUiViewBase<DailyQuestListModelView> {
public:
    static constexpr const char* Name = "DailyQuestListView";
    static constexpr const char* PveListView = "PveListView";
    static constexpr const char* ItemTemplate = "QuestSetItemDaily";
    // One card per WeekEnum value before Count.
    static constexpr int32_t WeekCount = 6;

    engine::Ref<engine::LoopGridView> questLoopView;
    engine::Ref<engine::Button> closeButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }

    // The card of a weekday index; none outside 0 to 5.
    engine::Node* OnGetItemByIndex(engine::LoopGridView& gridView, int index, int row, int column);
    void OnCloseClick();

    static void Register();

protected:
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void Refresh() override;

private:
    EventToken closeToken_ = 0;
};
