/*
 * Keeps two id lists for the pop-up: _heroList, the fixed content of the grid, and _selectList,
 * the picks that presses change. SetData fills both from one parameter, and Refresh draws the
 * count and the grid. A press on a card arrives through the static HeroCardClick event and touches
 * only the picks and the count. Confirming closes the pop-up first and then raises ConfirmLevel.
 */
#include "features/hero_growth/quick/QuickSelectHeroPopupView.h"

#include <algorithm>

#include "features/hero_growth/quick/QuickSelectHeroCardView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

using PlinthUtils::Utility;

void QuickSelectHeroPopupModelView::SetData(const std::vector<std::string>& heroIdList) {
    HeroIdList.insert(HeroIdList.end(), heroIdList.begin(), heroIdList.end());
    InvokeDataChangeEvent();
}

void QuickSelectHeroPopupView::SetData(const std::any& param) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so a wrong
    // or empty parameter leaves both lists as they were.
    const auto* ids = std::any_cast<std::vector<std::string>>(&param);
    if (!ids) return;
    _heroList = *ids;
    _selectList = *ids;
    ModelView().SetData(*ids);
}

void QuickSelectHeroPopupView::RefreshCount() {
    Utility::SetTextContent(SelectHeroNum,
                            I18N::GetString("ui_quick_levelup_confirm", {static_cast<int64_t>(_selectList.size()),
                                                                         static_cast<int64_t>(_heroList.size())}));
    Utility::SetInteractable(ConfirmButton, !_selectList.empty());
}

void QuickSelectHeroPopupView::Refresh() {
    RefreshCount();
    if (engine::LoopGridView* grid = HeroLoopGrid.Get())
        Utility::LoopGridRefresh(
            *grid, [this](engine::LoopGridView& view, int index, int, int) { return GridItem(view, index); },
            static_cast<int32_t>(_heroList.size()), false);
}

engine::Node* QuickSelectHeroPopupView::GridItem(engine::LoopGridView& grid, int32_t index) {
    // An index outside the list gives null before _heroList is read.
    if (index < 0 || static_cast<size_t>(index) >= _heroList.size()) return nullptr;
    engine::Node* item = grid.NewListViewItem(CardTemplate);
    // The card gets the current picks, not the original list, so an item bound after some presses
    // starts with the right mark.
    if (QuickSelectHeroCardView* card = item ? item->GetComponentInChildren<QuickSelectHeroCardView>(true) : nullptr)
        card->SetData(_heroList[static_cast<size_t>(index)], _selectList);
    return item;
}

void QuickSelectHeroPopupView::SelectExpHeroCard(const std::string& heroId) {
    // Toggles the id. A restored id goes to the end, so {a, b, c} becomes {b, c, a} after two
    // presses on a.
    if (auto at = std::ranges::find(_selectList, heroId); at != _selectList.end())
        _selectList.erase(at);
    else
        _selectList.push_back(heroId);
    RefreshCount();
}

void QuickSelectHeroPopupView::ConfirmButtonClick() {
    // Read before closing, so the answer does not depend on what closing does to the view.
    const bool selected = !_selectList.empty();
    CloseMethod();
    if (selected) ConfirmLevel.Invoke();
}

void QuickSelectHeroPopupView::BeforeBaseOnEnable() {
    // The event is static and the callback holds this, so BeforeBaseOnDisable has to drop the
    // subscription.
    _cardClick =
        QuickSelectHeroCardView::HeroCardClick.Subscribe([this](const std::string& id) { SelectExpHeroCard(id); });
    confirmToken_ = Utility::AddButtonClickListener(ConfirmButton, [this] { ConfirmButtonClick(); });
}

void QuickSelectHeroPopupView::BeforeBaseOnDisable() {
    _cardClick.Reset();
    Utility::RemoveButtonClickListener(ConfirmButton, confirmToken_);
    confirmToken_ = 0;
    // The model view's SetData appends, so the next opening needs an empty list.
    ModelView().HeroIdList.clear();
}

void QuickSelectHeroPopupView::Register() {
    using V = QuickSelectHeroPopupView;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "ConfirmButton", &V::ConfirmButton);
    engine::AddField(type, "SelectHeroNum", &V::SelectHeroNum);
    engine::AddField(type, "HeroLoopGrid", &V::HeroLoopGrid);
}
