#pragma once
// The hero decomposition list "HeroBreakDownPage": the player's ordinary heroes that may be decomposed, with a
// colour filter and a sort order. Picks preview their merged yield; the decompose button asks according to the
// rarity and growth of the picks and sends "hero_decompose". The reply's rewards are shown and the list is
// rebuilt without the decomposed heroes.

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/hero_growth/decompose/HeroBreakDownListModelView.h"
#include "features/heroes/roster/HeroOrTroopSortPanel.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ScreenRegistry.h"

class HeroCardView;
class HeroListPageFilter;
class UiYield;

class HeroBreakDownListView : public AbstractUiViewBase<HeroBreakDownListModelView> {
public:
    static constexpr const char* Name = "HeroBreakDownPage";
    static constexpr const char* HeroItemTemplate = "HeroCardV2HeroBig";

    engine::Ref<engine::LoopGridView> HeroLoopGrid;
    engine::Ref<engine::Button> BreakDownButton;
    engine::Ref<::UiYield> UiYield;
    engine::Ref<HeroOrTroopSortPanel> ChangeSortPanel;
    engine::Ref<engine::Button> ChangeSortBtn;
    engine::NodeRef NotChoose, NoHeroCanChoose;
    engine::Ref<HeroListPageFilter> HeroFilter;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }

    void SelectHeroCard(HeroCardView* card);
    void BreakDownButtonClick();
    // Shows the mask and sends the decomposition of the picks.
    void ConfirmBreakDown();

    const std::vector<std::string>& List() const { return _list; }
    const std::vector<std::string>& Picks() const { return _picks; }
    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void BuildList();
    void RefillGrid();
    engine::Node* LoopGridGetItem(engine::LoopGridView& grid, int32_t index);
    void ChangeSortMethod(HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel);
    void ShowPreview();

    std::vector<std::string> _list;
    std::vector<std::string> _picks;
    HeroOrTroopSortMethod _builtSort = HeroOrTroopSortMethod::Power;
    bool _sortChange = false;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
    Event<HeroCardView*>::Subscription _cardClick;
    Event<const std::string&>::Subscription _detailClick;
    HeroOrTroopSortPanel::SortEvent::Subscription _sortEvent;
    Event<const std::shared_ptr<Yield>&>::Subscription _breakDown;
};
