/*
 * Fills a recycling grid with one card per weekday and scrolls it to the current one. The grid
 * calls back into OnGetItemByIndex for each card it needs, and that method hands the weekday to
 * the card, which draws itself from its own model.
 */
#include "features/quest/daily/DailyQuestListView.h"

#include <string>

#include "features/quest/daily/DailyQuestSetItemView.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "ui/framework/UiManager.h"

// The token kept here is what BeforeBaseOnDisable needs to remove exactly this listener, so the
// two calls must stay paired.
void DailyQuestListView::BeforeBaseOnEnable() {
    closeToken_ = PlinthUtils::Utility::AddButtonClickListener(closeButton, [this] { OnCloseClick(); });
}

void DailyQuestListView::BeforeBaseOnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(closeButton, closeToken_);
    closeToken_ = 0;
}

void DailyQuestListView::Refresh() {
    engine::LoopGridView* grid = questLoopView.Get();
    if (!grid) return;
    // The grid takes its item callback once, at the first drawing; later refreshes only pass the
    // count again.
    if (grid->ListViewInited()) {
        grid->SetListItemCount(WeekCount, false);
    } else {
        grid->InitGridView(WeekCount, [this](engine::LoopGridView& view, int index, int row, int column) {
            return OnGetItemByIndex(view, index, row, column);
        });
    }
    // The weekday's number serves as the row, with column 0, which relies on the grid having one
    // card per row.
    grid->MovePanelToItemByRowColumn(static_cast<int>(ModelView().CurrWeekType), 0, 0);
}

engine::Node* DailyQuestListView::OnGetItemByIndex(engine::LoopGridView& gridView, int index, int /*row*/,
                                                   int /*column*/) {
    // Indexes such as -1 or 6 get no card, which also keeps the cast to WeekEnum within the
    // weekdays.
    if (index < 0 || index >= WeekCount) return nullptr;
    engine::Node* item = gridView.NewListViewItem(ItemTemplate);
    if (!item) return nullptr;
    // Named by weekday, so that each card has its own node path.
    item->SetName(ItemTemplate + std::to_string(index));
    if (DailyQuestSetItemView* view = item->GetComponent<DailyQuestSetItemView>())
        view->SetData(static_cast<WeekEnum>(index));
    return item;
}

void DailyQuestListView::OnCloseClick() {
    if (UiManager* manager = UiManager::Instance())
        if (!manager->CheckUiExistInStack(PveListView)) manager->ShowUi(PveListView);
    CloseMethod();
}

void DailyQuestListView::Register() {
    using engine::AddField;
    using V = DailyQuestListView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "questLoopView", &V::questLoopView);
    AddField(type, "closeButton", &V::closeButton);
}
