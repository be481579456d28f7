/*
 * Shows the selected team's texts, item slots and card table, and turns taps into edits of the
 * working copy. Refresh cuts the model's flat item list into rows; the table asks for its cells
 * through a shared event, and OnCreateCell fills each cell from those rows and remembers it, so
 * that GetNodeByRowAndCol can find its cards. Equipping and removing go through the model view and
 * then raise ChangeItemAction. The event subscriptions last from OnEnable to OnDisable.
 */
#include "features/hero_growth/team_editor/EditTeamItemPanelView.h"

#include "base/CompositeFormat.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamTopItemSlot.h"
#include "features/hero_growth/team_editor/ItemCardView.h"
#include "features/hero_growth/team_editor/TeamPowerDisplay.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "net/records/TeamData.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/widgets/TableView.h"

using PlinthUtils::Utility;
using E = EditTeamPageModelView;

namespace {

void ItemPanelTip(const char* key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

}  // namespace

void EditTeamItemPanelView::SetData(const std::string& teamId) { ModelView().SetTeamId(teamId); }

// The editor's selection is shared static state and can move to another team while this panel
// still holds its own id, so the two must agree before the panel draws or equips. An empty id
// never matches.
bool EditTeamItemPanelView::ShowsSelectedTeam() {
    const std::string& teamId = ModelView().TeamId();
    const std::optional<std::string>& selected = E::CurrentSelectTeam();
    return !teamId.empty() && selected && *selected == teamId;
}

void EditTeamItemPanelView::OnEnable() {
    ViewBaseComponent::OnEnable();
    // The event is shared by all tables, which is why OnCreateCell compares the table it is given
    // with its own.
    _cellSubscription = TableView::CreateCellEvent.Subscribe(
        [this](TableView* table, int row, engine::Node* cell) { OnCreateCell(table, row, cell); });
    _removeSubscription =
        EditTeamTopItemSlot::ItemSlotRemoveAction.Subscribe([this](const std::string& pos) { OnItemSlotRemove(pos); });
    _cardSubscription = ItemCardView::ClickEvent.Subscribe([this](ItemCardView* card) { OnItemCardClick(card); });
}

// The handlers capture this, so they must be gone once the view is disabled.
void EditTeamItemPanelView::OnDisable() {
    _cellSubscription.Reset();
    _removeSubscription.Reset();
    _cardSubscription.Reset();
    ViewBaseComponent::OnDisable();
}

void EditTeamItemPanelView::Refresh() {
    if (!ShowsSelectedTeam()) return;
    EditTeamItemPanelModelView& model = ModelView();
    Utility::SetTextContent(TeamPosText, model.TeamOrder);
    Utility::SetTextContent(TeamNameText, model.TeamName);
    Utility::SetTextContent(TeamPowerText, model.TeamPower);
    team_power_display::ShowCost(TeamCostText, model.TeamCost);

    // The rows must be complete before CreateTable runs, because OnCreateCell reads them by index.
    _rows.clear();
    _rowCache.clear();
    for (size_t i = 0; i < model.BattleItems.size(); ++i) {
        // Nine items give rows of 4, 4 and 1 cards; no items give no rows.
        if (i % CardsPerRow == 0) _rows.emplace_back();
        _rows.back().emplace_back(model.BattleItems[i]);
    }
    RefreshItemSlot();
    if (TableView* table = ItemListTableView.Get()) table->CreateTable(static_cast<int>(_rows.size()), true, -1, false);
}

// The index in ItemSlots becomes the position key, so the third entry shows position "2". Unset
// entries are skipped.
void EditTeamItemPanelView::RefreshItemSlot() {
    const std::string teamId = ModelView().TeamId();
    for (size_t i = 0; i < ItemSlots.size(); ++i)
        if (EditTeamTopItemSlot* slot = ItemSlots[i].Get()) slot->SetData(teamId, std::to_string(i));
}

void EditTeamItemPanelView::OnCreateCell(TableView* table, int row, engine::Node* cell) {
    if (!table || table != ItemListTableView.Get() || !cell) return;
    if (row < 0 || static_cast<size_t>(row) >= _rows.size()) return;
    ItemCardRow* cardRow = cell->GetComponent<ItemCardRow>();
    if (!cardRow) return;
    cardRow->SetData(_rows[static_cast<size_t>(row)], ItemCardType::ItemCardInSelectList);
    // A row that is created again replaces its earlier entry, so the cache names the cell filled
    // last.
    _rowCache.insert_or_assign(row, engine::Ref<ItemCardRow>(cardRow));
}

engine::Node* EditTeamItemPanelView::GetNodeByRowAndCol(int32_t row, int32_t col, const std::string&) {
    if (row < 0 || static_cast<size_t>(row) >= _rows.size()) return nullptr;
    auto cached = _rowCache.find(row);
    if (cached == _rowCache.end() || !cached->second.Get()) return nullptr;
    return cached->second->GetNodeByIndex(col);
}

void EditTeamItemPanelView::OnItemSlotRemove(const std::string& pos) {
    ModelView().RemoveEquippedItem(pos);
    if (ChangeItemAction) ChangeItemAction();
}

void EditTeamItemPanelView::OnItemCardClick(ItemCardView* card) {
    TeamData* team = ModelView().Team();
    if (!card || !team || !ShowsSelectedTeam()) return;
    const std::string itemId = card->Id();
    // EquipItem refuses a held item or a full team too, but only with false; these checks choose
    // the tip that tells the player why.
    for (const auto& [pos, id] : team->Items)
        if (id == itemId) return ItemPanelTip("ui_item_equipped_tip");
    size_t equipped = 0;
    // A position with an empty id is free, so the ids "a", "" and "b" count as 2.
    for (const auto& [pos, id] : team->Items)
        if (!id.empty()) ++equipped;
    if (equipped >= std::size(EditTeamItemPanelModelView::Positions)) return ItemPanelTip("ui_item_equipped_full");
    if (card->CardType() != ItemCardType::ItemCardInSelectList) return;
    if (!ModelView().EquipItem(itemId)) return;
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::EditItemEquipped);
    if (ChangeItemAction) ChangeItemAction();
}

void EditTeamItemPanelView::RegisterType() {
    using engine::AddField;
    using T = EditTeamItemPanelView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call stops here, so the fields are added once.
    if (registry.Find("EditTeamItemPanelView")) return;
    auto& panel = registry.Register<T>("EditTeamItemPanelView", engine::PhaseEndOfFrame);
    AddField(panel, "TeamPosText", &T::TeamPosText);
    AddField(panel, "TeamNameText", &T::TeamNameText);
    AddField(panel, "TeamPowerText", &T::TeamPowerText);
    AddField(panel, "TeamCostText", &T::TeamCostText);
    AddField(panel, "ItemSlots", &T::ItemSlots);
    AddField(panel, "ItemListTableView", &T::ItemListTableView);
}
