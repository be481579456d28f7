/*
 * Keeps the ids chosen for decomposing and derives the grid's ticks, the reward preview and the
 * button state from them. Clicks on the screen's own cards arrive by direct call, toggles in the
 * pop-up through a static event, and both end in the same selection step. Decomposing sends a
 * command with a copy of the ids, empties the selection and redraws; the success reply later
 * forces another data change. Listeners live from enable to disable, and disabling also drops the
 * selection.
 */
#include "features/equipment/decompose/EquipmentDecomposeListView.h"

#include <algorithm>
#include <memory>

#include "base/ListSort.h"
#include "features/equipment/commands/EquipmentDecomposeCommand.h"
#include "features/equipment/decompose/EquipmentDecomposeItemCard.h"
#include "features/equipment/decompose/QuickSelectEquipmentPopupView.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/rules/Yield.h"
#include "net/UserDataUpdateManager.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/HeroGrowthParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace {

// Quick select takes pieces of at most this star and level.
constexpr int32_t QuickSelectMaxStar = 2;
constexpr int32_t QuickSelectMaxLevel = 1;
// From this star on a selection goes through the shared decompose confirmation.
constexpr int32_t ConfirmStar = 3;

void SetText(const engine::Ref<engine::Text>& text, const std::string& contents) {
    Utility::SetTextContent(text, contents);
}

// A label that is not set matches no text, so the result is false for it.
bool ReadsText(const engine::Ref<engine::Text>& text, const std::string& contents) {
    const engine::Text* label = text.Get();
    return label && label->text == contents;
}

}  // namespace

bool EquipmentDecomposeListView::IsSelected(const std::string& id) const {
    return std::ranges::find(_equipmentDecomposeIds, id) != _equipmentDecomposeIds.end();
}

void EquipmentDecomposeListView::Refresh() {
    // The id list has to be rebuilt first: the grid takes its count from it and the cell callback
    // indexes into it.
    RefreshEquipmentCardData();
    if (engine::LoopGridView* grid = EquipmentLoopGrid.Get())
        Utility::LoopGridRefresh(
            *grid, [this](engine::LoopGridView& view, int index, int, int) { return LoopGridGetItem(view, index); },
            static_cast<int32_t>(_equipmentCardIdList.size()));
    RefreshPreviewDecompose();
    RefreshDecomposeButton();
}

void EquipmentDecomposeListView::RefreshEquipmentCardData() {
    _equipmentCardIdList.clear();
    _canSelectEquipmentIdList.clear();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (user) _equipmentCardIdList = user->GetAllEquipmentIds();
    // Without a user the list is still empty, so the loop body never runs and user is not
    // dereferenced.
    for (const std::string& id : _equipmentCardIdList) {
        std::shared_ptr<EquipmentData> piece = user->GetEquipment(id);
        // With the limits of 2 stars and level 1, a free, unlocked piece of 2 stars at level 1
        // qualifies; 2 stars at level 2 or 3 stars at level 1 do not.
        if (piece && !piece->IsWear() && !piece->LockStatus && piece->Gds().Star <= QuickSelectMaxStar &&
            piece->Level <= QuickSelectMaxLevel)
            _canSelectEquipmentIdList.push_back(id);
    }
    // The worn pieces sort by their wearers' teams: the player's own, not those a screen sorted by last (the team
    // editor's, gone with it).
    HeroCompareUtils::CommonHeroSortSetData();
    // Sorting comes after the candidates were gathered, so they keep the order of
    // GetAllEquipmentIds while the grid shows the sorted one.
    base::SortByComparison(_equipmentCardIdList, [](const std::string& a, const std::string& b) {
        return HeroCompareUtils::EquipmentsCompareMethod(a, b, false, EquipmentSortEnum::Star);
    });
    if (engine::Button* quick = QuickSelectButton.Get())
        quick->GetNode()->SetActive(!_canSelectEquipmentIdList.empty());
    // Only the cancel label is turned back; a label with other text is left as it is.
    if (ReadsText(QuickSelectText, I18N::GetString("ui_cancel_quick_select")))
        SetText(QuickSelectText, I18N::GetString("ui_quick_select"));
}

engine::Node* EquipmentDecomposeListView::LoopGridGetItem(engine::LoopGridView& grid, int32_t index) {
    // With 10 pieces the indexes 0 to 9 pass; -1 and 10 return null before the list is read.
    if (index < 0 || static_cast<size_t>(index) >= _equipmentCardIdList.size()) return nullptr;
    const std::string& id = _equipmentCardIdList[static_cast<size_t>(index)];
    engine::Node* item = grid.NewListViewItem(CardTemplate);
    EquipmentDecomposeItemCard* card = item ? item->GetComponentInChildren<EquipmentDecomposeItemCard>(true) : nullptr;
    if (!card) return item;
    // The screen's cards report their clicks to it.
    card->EquipmentDecomposeListView = this;
    card->SetData(id);
    // SetData has just cleared the pick flag, so the tick is restored after it; in the other order
    // a selected piece would lose its tick whenever its cell is filled again.
    if (IsSelected(id)) card->SetSelect(true);
    return item;
}

void EquipmentDecomposeListView::RefreshPreviewDecompose() {
    Utility::SetActive(NoSelectPanel, _equipmentDecomposeIds.empty());
    ::UiYield* rewards = UiYield.Get();
    // Dropped before the early return, so an empty selection leaves no preview of an earlier one
    // behind.
    _preview.reset();
    if (_equipmentDecomposeIds.empty()) {
        if (rewards) rewards->ClearList();
        return;
    }
    // The items of all chosen pieces are collected first and merged once: two pieces returning
    // three items each hand six entries to GetYieldMerge. A piece that is no longer found, or that
    // has no yield, adds nothing.
    Yield::ItemList items;
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
        for (const std::string& id : _equipmentDecomposeIds)
            if (std::shared_ptr<EquipmentData> piece = user->GetEquipment(id))
                if (std::shared_ptr<Yield> yield = piece->GetDecomposeYield())
                    items.insert(items.end(), yield->Items.begin(), yield->Items.end());
    auto merged = std::make_shared<Yield>();
    merged->Items = Yield::GetYieldMerge(items);
    _preview = merged;
    if (rewards) rewards->Init(merged, false, nullptr, true);
}

void EquipmentDecomposeListView::RefreshDecomposeButton() {
    Utility::SetInteractable(DecomposeButton, !_equipmentDecomposeIds.empty());
}

// Selecting twice or dropping an id that is not selected changes nothing in the list. Order
// follows the picks: from A, B, C, dropping B and picking it again gives A, C, B. The cards are
// not told here, since a clicked card paints its own tick.
void EquipmentDecomposeListView::SelectDecomposeItem(const std::string& equipmentId, bool selected) {
    if (selected) {
        if (!IsSelected(equipmentId)) _equipmentDecomposeIds.push_back(equipmentId);
    } else {
        std::erase(_equipmentDecomposeIds, equipmentId);
    }
    RefreshDecomposeButton();
    RefreshPreviewDecompose();
}

void EquipmentDecomposeListView::QuickSelectDecomposeItem(const std::string& equipmentId, bool selected) {
    // Cards match by id, so the grid's card and the pop-up's card of this piece both take the
    // value. They assign it without raising ChangeSelectHero, so the call does not come back here.
    QuickCardChange.Invoke(equipmentId, selected);
    SelectDecomposeItem(equipmentId, selected);
}

void EquipmentDecomposeListView::OneTimesSelectAll() {
    // The label is the only record of whether a quick selection is active; the refreshes below run at once so
    // that the label set after them stays.
    if (ReadsText(QuickSelectText, I18N::GetString("ui_quick_select"))) {
        // Pieces picked by hand stay and keep their place in front: with X picked and A and B as
        // candidates the selection becomes X, A, B. The pop-up is given all three.
        for (const std::string& id : _canSelectEquipmentIdList)
            if (!IsSelected(id)) _equipmentDecomposeIds.push_back(id);
        Refresh();
        // The any holds a copy of the vector, and its exact type matters: the pop-up casts to a
        // vector of strings and ignores anything else.
        if (UiManager* manager = UiManager::Instance())
            manager->ShowUi(QuickSelectEquipmentPopupView::Name, std::any(_equipmentDecomposeIds));
        SetText(QuickSelectText, I18N::GetString("ui_cancel_quick_select"));
    } else {
        _equipmentDecomposeIds.clear();
        Refresh();
        SetText(QuickSelectText, I18N::GetString("ui_quick_select"));
    }
    RefreshDecomposeButton();
}

void EquipmentDecomposeListView::DecomposeButtonClick() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // One piece of 3 stars is enough to ask: stars 1, 2, 3 need the confirmation, 1 and 2 do not.
    // Quick-select candidates end at 2 stars, so only a piece picked by hand can bring it up after
    // a quick selection. Without a user the answer is no.
    const bool confirm = user && std::ranges::any_of(_equipmentDecomposeIds, [&](const std::string& id) {
                             std::shared_ptr<EquipmentData> piece = user->GetEquipment(id);
                             return piece && piece->Gds().Star >= ConfirmStar;
                         });
    if (!confirm) {
        // Passed by value, because EquipmentDecompose empties this member while it works.
        EquipmentDecompose(_equipmentDecomposeIds);
        return;
    }
    // The confirmation may outlive the screen: the callback sends the pieces chosen now.
    ViewHelper::DecomposeSomeThings(
        DecomposeType::Equipment, _equipmentDecomposeIds,
        [self = engine::Ref<EquipmentDecomposeListView>(this), ids = _equipmentDecomposeIds]() mutable {
            // Get() gives null once the screen is gone; then there is no selection to clear or
            // grid to redraw, and the command is sent alone. The ids are moved out in either
            // branch, so the callback holds them for one call only.
            if (EquipmentDecomposeListView* view = self.Get())
                view->EquipmentDecompose(std::move(ids));
            else
                std::make_shared<EquipmentDecomposeCommand>(UserDataUpdateManager::Time,
                                                            UserDataUpdateManager::UserDataInstance, std::move(ids))
                    ->Execute();
        });
}

void EquipmentDecomposeListView::EquipmentDecompose(std::vector<std::string> ids) {
    std::make_shared<EquipmentDecomposeCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                                std::move(ids))
        ->Execute();
    _equipmentDecomposeIds.clear();
    // The cards' ticks, the preview and the button follow the emptied selection, also when the command is
    // refused and no refresh follows.
    Refresh();
}

// The model view holds no data whose change could be noticed, so the event is forced to make the
// screen read the player state again.
void EquipmentDecomposeListView::EquipmentDecomposeSuccess() { ModelView().ForceInvokeDataChangeEvent(); }

void EquipmentDecomposeListView::AfterBaseOnEnable() {
    _decomposeToken = Utility::AddButtonClickListener(DecomposeButton, [this] { DecomposeButtonClick(); });
    _decomposeSuccessSubscription =
        ViewRespondListener::EquipmentDecomposeSuccess.Subscribe([this] { EquipmentDecomposeSuccess(); });
    // The selection was emptied when the screen was last disabled, so the label starts in the
    // matching state.
    SetText(QuickSelectText, I18N::GetString("ui_quick_select"));
    _quickSelectToken = Utility::AddButtonClickListener(QuickSelectButton, [this] { OneTimesSelectAll(); });
    // Confirming in the pop-up takes the same path as the screen's button, including the check for
    // 3 stars.
    _confirmSubscription = QuickSelectEquipmentPopupView::ConfirmLevel.Subscribe([this] { DecomposeButtonClick(); });
    _changeSelectSubscription = EquipmentDecomposeItemCard::ChangeSelectHero.Subscribe(
        [this](const std::string& id, bool selected) { QuickSelectDecomposeItem(id, selected); });
    // Only the success reply hides the waiting mask on its own: a refused or failed decompose hides it here.
    _failSubscription = AbstractCommand::ExecuteFailEvent.Subscribe(
        [](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) {
            // The event reports failures of commands in general; the name test keeps another
            // command's failure from hiding the mask.
            if (command.Name() == EquipmentDecomposeCommand::WireName) ViewHelper::ShowCommonMask(false);
        });
}

void EquipmentDecomposeListView::AfterBaseOnDisable() {
    _equipmentDecomposeIds.clear();
    // This removes every listener of the button, not just the screen's, so the token only has to
    // be zeroed.
    if (engine::Button* button = DecomposeButton.Get()) button->onClick.RemoveAllListeners();
    _decomposeToken = 0;
    Utility::RemoveButtonClickListener(QuickSelectButton, _quickSelectToken);
    _quickSelectToken = 0;
    // These events are static and most handlers capture this; left subscribed, they would keep
    // calling a disabled screen.
    _decomposeSuccessSubscription.Reset();
    _confirmSubscription.Reset();
    _changeSelectSubscription.Reset();
    _failSubscription.Reset();
}
