/*
 * Shows a list of fight records in a grid, or an empty mark in its place. SetData passes the arena
 * key to the model, Refresh chooses between mark and grid, and the grid then calls
 * GetItemByRowColumn for its rows. Both read the records from the model, so the view keeps no copy
 * of its own.
 */
#include "features/arena/ranked/RankArenaRecordsPopupView.h"

#include "features/arena/match/ArenaRecordItem.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "player/PlayerEnums.h"

using PlinthUtils::Utility;

void RankArenaRecordsPopupView::SetData(const std::any& param) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, and it
    // needs an exact std::string, so a string literal is ignored too.
    if (const auto* key = std::any_cast<std::string>(&param)) ModelView().SetArenaId(*key);
}

void RankArenaRecordsPopupView::Refresh() {
    const auto& records = ModelView().ArenaRecords();
    Utility::SetActive(EmptyMark, !records);
    engine::LoopGridView* grid = RecordGrid.Get();
    if (!grid) return;
    grid->GetNode()->SetActive(records.has_value());
    if (!records) return;
    Utility::LoopGridRefresh(
        *grid,
        [this](engine::LoopGridView& g, int index, int row, int column) {
            return GetItemByRowColumn(g, index, row, column);
        },
        static_cast<int32_t>(records->size()), true);
}

engine::Node* RankArenaRecordsPopupView::GetItemByRowColumn(engine::LoopGridView& grid, int index, int, int) {
    const auto& records = ModelView().ArenaRecords();
    // The index comes from the grid, so it is checked against the current list; with 20 records, 0
    // to 19 are valid.
    if (!records || index < 0 || index >= static_cast<int>(records->size())) return nullptr;
    engine::Node* item = grid.NewListViewItem(ItemTemplate);
    if (!item) return nullptr;
    if (auto* row = item->GetComponent<ArenaRecordItem>())
        row->SetData((*records)[static_cast<size_t>(index)], GdsEnumArenaType::Senior);
    return item;
}

void RankArenaRecordsPopupView::Register() {
    using V = RankArenaRecordsPopupView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "RecordGrid", &V::RecordGrid);
    engine::AddField(type, "EmptyMark", &V::EmptyMark);
}
