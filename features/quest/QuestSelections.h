#pragma once
// The quest hub's static selections that outlive its screens: where the quest list stands, the quest set and
// the index of the quest stage chosen last, and the province mode the quest sets focus. The fight start of the
// team editor reads the choice and writes the list's state.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "features/quest/QuestListModelView.h"
#include "features/quest/QuestSetItemModelView.h"
#include "features/quest/QuestStageItemModelView.h"
#include "net/CommandChangeInfo.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/records/QuestRecords.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/params/QuestState.h"

// The screen "QuestListView": the running quest sets as a recycling list, one item template per province
// template name. Closing it goes back to the PVE hub unless the hub is already open.
class QuestListView : public AbstractUiViewBase<QuestListModelView> {
public:
    static constexpr const char* Name = "QuestListView";
    static constexpr const char* PveListView = "PveListView";

    engine::Ref<engine::LoopListView> QuestLoopView;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Button> BottomBackButton;
    engine::Ref<engine::Button> AdsPveButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    std::function<void()> BeClosedByEscapeBtnEvent() override;
    void OnCloseClick();
    // The row of an index: none outside the list or without the province's record.
    engine::Node* OnGetItemByIndex(engine::LoopListView& listView, int index);

    static void Register();

    static inline QuestState CurQuestState = QuestState::Map;
    // Prefixes of the stored flags that mark a quest's opening and closing dialogues as played.
    static constexpr std::string_view QuestBegin = "quest_begin_";
    static constexpr std::string_view QuestComplete = "quest_complete_";

    // The key of the current quest of a set: player id, set id, current index in decimal and the province at that
    // index of the easy list, unseparated. Empty for an empty id or a set the player does not hold; an index
    // outside the easy list (or a set without design) adds no province.
    static std::string GetSavedQuestKey(std::string_view questSetId);
    static void ResetStaticFields() { CurQuestState = QuestState::Map; }

protected:
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void Refresh() override;

private:
    EventToken closeToken_ = 0;
    EventToken backToken_ = 0;
    Event<const CommandChangeInfo&>::Subscription pushSubscription_;
    Event<const CommandChangeInfo&>::Subscription completeSubscription_;
};
