#pragma once
// The team editor's item panel: four top item slots of the selected team and, below, a table of the player's
// battle items in rows of four cards. A tap on a card equips the item at the first free position, a slot's
// remove button takes it off; every change edits the editor's working copy only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/hero_growth/team_editor/EditTeamItemPanelModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/IGuideHandlerTableView.h"
#include "ui/framework/ViewBase.h"

class EditTeamTopItemSlot;
class ItemCardRow;
class ItemCardView;
class TableView;

class EditTeamItemPanelView : public ViewBase<EditTeamItemPanelModelView>, public IGuideHandlerTableView {
public:
    static constexpr size_t CardsPerRow = 4;

    engine::Ref<engine::Text> TeamPosText;
    engine::Ref<engine::Text> TeamNameText;
    engine::Ref<engine::Text> TeamPowerText;
    engine::Ref<engine::Text> TeamCostText;
    std::vector<engine::Ref<EditTeamTopItemSlot>> ItemSlots;  // by position
    engine::Ref<TableView> ItemListTableView;

    // Set by the page: raised after an item was equipped or removed.
    std::function<void()> ChangeItemAction;

    // Shows the team (the page sets the editor's selected team first).
    void SetData(const std::string& teamId);
    const std::vector<std::vector<std::optional<ItemNumberGroup>>>& Rows() const { return _rows; }
    // The card node at the column of a built row; null outside the rows or for a row not built.
    engine::Node* GetNodeByRowAndCol(int32_t row, int32_t col, const std::string& listKey) override;

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ShowsSelectedTeam();
    void RefreshItemSlot();
    void OnCreateCell(TableView* table, int row, engine::Node* cell);
    void OnItemSlotRemove(const std::string& pos);
    void OnItemCardClick(ItemCardView* card);

    std::vector<std::vector<std::optional<ItemNumberGroup>>> _rows;
    std::map<int, engine::Ref<ItemCardRow>> _rowCache;

    Event<TableView*, int, engine::Node*>::Subscription _cellSubscription;
    Event<const std::string&>::Subscription _removeSubscription;
    Event<ItemCardView*>::Subscription _cardSubscription;
};
