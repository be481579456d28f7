/*
 * Shows a quick selection for review and keeps two lists: the pieces on display, which stay fixed,
 * and those still picked. A toggled card raises a static event that this view and the decompose
 * screen both hear, each updating its own list. Confirming raises an event without ids, so the
 * screen acts on its own selection.
 */
#include "features/equipment/decompose/QuickSelectEquipmentPopupView.h"

#include <algorithm>

#include "features/equipment/decompose/EquipmentDecomposeItemCard.h"
#include "features/equipment/decompose/EquipmentDecomposeListView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"

using PlinthUtils::Utility;

void QuickSelectEquipmentPopupModelView::SetData(const std::vector<std::string>& ids) {
    // Ids from earlier calls stay until Deactivate: holding A, B and given B, C the list becomes
    // A, B, C.
    for (const std::string& id : ids)
        if (std::ranges::find(_heroIdList, id) == _heroIdList.end()) _heroIdList.push_back(id);
    InvokeDataChangeEvent();
}

void QuickSelectEquipmentPopupModelView::Deactivate() {
    _heroIdList.clear();
    ModelViewBase::Deactivate();
}

void QuickSelectEquipmentPopupView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for another type instead of throwing.
    const auto* ids = std::any_cast<std::vector<std::string>>(&param);
    if (!ids) return;
    _equipmentIdList = *ids;
    _selectEquipmentList = *ids;
    // Comes last because it announces the change, and a redraw reads both lists. They start equal,
    // so every card begins ticked.
    ModelView().SetData(*ids);
}

void QuickSelectEquipmentPopupView::ShowCount() {
    // With 7 pieces shown and 2 dropped the numbers are 5 and 7.
    Utility::SetTextContent(SelectHeroNum, I18N::GetString("ui_decompose_equipment_confirm",
                                                           {static_cast<int64_t>(_selectEquipmentList.size()),
                                                            static_cast<int64_t>(_equipmentIdList.size())}));
    Utility::SetInteractable(ConfirmButton, !_selectEquipmentList.empty());
}

void QuickSelectEquipmentPopupView::Refresh() {
    ShowCount();
    // The count comes from the displayed list, so a dropped piece keeps its card and can be picked
    // again.
    if (engine::LoopGridView* grid = EquipLoopGrid.Get())
        Utility::LoopGridRefresh(
            *grid, [this](engine::LoopGridView& view, int index, int, int) { return GetItemByRowColumn(view, index); },
            static_cast<int32_t>(_equipmentIdList.size()));
}

engine::Node* QuickSelectEquipmentPopupView::GetItemByRowColumn(engine::LoopGridView& grid, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= _equipmentIdList.size()) return nullptr;
    engine::Node* item = grid.NewListViewItem(EquipmentDecomposeListView::CardTemplate);
    EquipmentDecomposeItemCard* card = item ? item->GetComponentInChildren<EquipmentDecomposeItemCard>(true) : nullptr;
    if (!card) return item;
    // The pop-up's cards have no screen: their clicks go out through ChangeSelectHero.
    card->EquipmentDecomposeListView = nullptr;
    card->SetDataQuick(_equipmentIdList[static_cast<size_t>(index)], _selectEquipmentList);
    return item;
}

void QuickSelectEquipmentPopupView::SelectDecomposeItem(const std::string& equipmentId, bool selected) {
    if (selected) {
        if (std::ranges::find(_selectEquipmentList, equipmentId) == _selectEquipmentList.end())
            _selectEquipmentList.push_back(equipmentId);
    } else {
        std::erase(_selectEquipmentList, equipmentId);
    }
    // Only the count and the button need updating; the clicked card paints its own tick.
    ShowCount();
}

void QuickSelectEquipmentPopupView::ConfirmButtonClick() {
    // Read before closing, which may clear the view's state. The event after it is static, so that
    // line depends on no member.
    const bool picked = !_selectEquipmentList.empty();
    CloseMethod();
    if (picked) ConfirmLevel.Invoke();
}

void QuickSelectEquipmentPopupView::BeforeBaseOnEnable() {
    _changeSelectSubscription = EquipmentDecomposeItemCard::ChangeSelectHero.Subscribe(
        [this](const std::string& id, bool selected) { SelectDecomposeItem(id, selected); });
    _confirmToken = Utility::AddButtonClickListener(ConfirmButton, [this] { ConfirmButtonClick(); });
}

void QuickSelectEquipmentPopupView::BeforeBaseOnDisable() {
    // Ends the calls into this view, which the handler captures.
    _changeSelectSubscription.Reset();
    Utility::RemoveButtonClickListener(ConfirmButton, _confirmToken);
    _confirmToken = 0;
}
