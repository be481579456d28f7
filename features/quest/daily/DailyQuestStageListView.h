#pragma once
// The screen "DailyQuestStageListView": the stages of one daily province in order, each cleared, fightable,
// waiting for the stage before it or locked by the player's level. Opened by a province card with the
// province; opened without one after a daily fight, it goes on with the province entered last (playing the
// province's closing dialogue once a week when every stage is cleared), or closes when the day or the daily
// set has changed since.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/quest/daily/DailyQuestModelViews.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"

class GdsProvince;
class ShowTimeText;

class DailyQuestStageListView : public AbstractUiViewBase<DailyQuestStageListModelView> {
public:
    static constexpr const char* Name = "DailyQuestStageListView";
    static constexpr const char* DailyQuestListView = "DailyQuestListView";
    static constexpr const char* ItemPass = "ItemPass";
    static constexpr const char* ItemBattle = "ItemBattle";

    enum class Status : int32_t { Finished = 0, Battle = 1, NextBattle = 2, Locked = 3 };

    engine::Ref<engine::Text> title;
    engine::Ref<engine::LoopListView> listView;
    engine::Ref<ShowTimeText> timeText;
    // The province shown, or none; kept until the screen is set again.
    const ::GdsProvince* GdsProvince = nullptr;
    int32_t StageCount = 0;
    std::vector<Status> StageStatus;
    std::vector<bool> StageNew;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A `const GdsProvince*` to show; anything else continues with the province entered last.
    void SetData(const std::any& param) override;
    // The row of an index: none outside the stages.
    engine::Node* OnGetItemByIndex(engine::LoopListView& list, int index);

    static void Register();

protected:
    void Refresh() override;

private:
    // Whether the screen goes on with the province entered last; plays its closing dialogue when due.
    bool ContinueWithLastProvince();
    // Titles, countdown and the row states of the province shown; the first fightable row, 0 when none.
    int32_t ShowProvince();
    void RefreshList();
};
