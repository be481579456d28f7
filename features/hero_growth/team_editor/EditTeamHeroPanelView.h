#pragma once
// The team editor's hero panel: five top slots with the selected team's heroes and, below, a recycling grid
// of the player's heroes under a colour filter and a sort. A tap on a listed hero places it at the selected
// position together with a troop of its element chosen for it (or takes it out when it is in the team
// already); slots remove, select and swap. Every change edits the editor's working copy only.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/hero_growth/team_editor/EditTeamHeroPanelModelView.h"
#include "features/heroes/roster/HeroOrTroopSortPanel.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/IGuideHandlerTableView.h"
#include "ui/framework/ViewBase.h"

class BattleSpecialRuleItem;
class EditTeamTopHeroSlot;
class HeroCardView;
class HeroListPageFilter;
class TeamData;
enum class ElementEnum : int32_t;
enum class TutorialStepEventEnum : int32_t;

class EditTeamHeroPanelView : public ViewBase<EditTeamHeroPanelModelView>, public IGuideHandlerTableView {
public:
    // The grid's cell template.
    static constexpr const char* CellTemplate = "HeroCardV2HeroBig";

    engine::Ref<engine::Text> TeamPosText;
    engine::Ref<engine::Text> TeamNameText;
    engine::Ref<engine::Text> TeamPowerText;
    engine::Ref<engine::Text> TeamCostText;
    std::vector<engine::Ref<EditTeamTopHeroSlot>> HeroSlots;  // by position
    engine::Ref<engine::Animator> TeamPowerAni;
    engine::Ref<engine::Button> SortButton;
    engine::Ref<HeroOrTroopSortPanel> SortPanel;
    engine::Ref<engine::LoopGridView> HeroLoopGrid;
    engine::Ref<engine::Text> SpecialRuleText;
    engine::Ref<BattleSpecialRuleItem> SpecialElement;
    engine::Ref<BattleSpecialRuleItem> SpecialRealm;
    engine::NodeRef SpecialRuleContent;
    engine::Ref<HeroListPageFilter> HeroFilter;

    // Raised after every change of the team's heroes; set by the page.
    std::function<void()> ChangeHeroAction;

    // Shows the team (the page sets the editor's selected team and position first).
    void SetData(const std::string& teamId);
    // The hero ids of the grid, in display order.
    const std::vector<std::string>& HeroIdList() const { return _heroIdList; }
    // Scrolls the grid to the row and answers the cell shown there (none past the list); the key is not read.
    engine::Node* GetNodeByRowAndCol(int32_t row, int32_t col, const std::string& listKey) override;

    // The player's heroes as the grid lists them: the colour filter, one entry per switchable hero (its shown
    // form) and the sort.
    void RefreshHeroList();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Node* GetGridItem(engine::LoopGridView& grid, int32_t index);
    void RefreshHeroSlot();
    void RefreshShownCells();
    // The team shown, in the working copy; null when the copy lacks it.
    TeamData* CurrentTeam() const;
    void OnHeroCardClick(HeroCardView* card);
    // By value: the position may come from the map it is erased from.
    void RemoveHero(std::string pos);
    // What follows a placement, a removal or a special-hero switch: slots, shown cells, power and cost, the
    // page's callback and the tutorial step.
    void AfterHeroesChanged(TutorialStepEventEnum step);
    void SelectPos(const std::string& pos);
    void SwitchHeroSlot(const std::string& from, const std::string& to);
    void OnSwitchSpHero(const std::pair<std::string, std::string>& ids);
    void OnSortButtonClick();
    void OnSortMethodChanged(HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel);
    // The troop that goes with a hero of the element placed in the team.
    std::string ChooseTroop(ElementEnum element, const TeamData& team) const;
    // After a placement, a move or a switch: the next free position from the selected one on, or none.
    static void UpdateSelectPos(const TeamData& team);
    // Counts the power from its old figure to the new one and shows the new cost.
    void RefreshPowerAndCost();
    void ShowCost();

    bool _firstCellPending = false;
    engine::SequencePtr _sequence;
    HeroOrTroopSortMethod _sortMethodWhenOpened = HeroOrTroopSortMethod::None;
    std::vector<std::string> _heroIdList;

    EventToken _sortButtonToken = 0;
    std::vector<Event<const std::string&>::Subscription> _slotSubscriptions;
    Event<const std::string&, const std::string&>::Subscription _switchSlotSubscription;
    Event<HeroCardView*>::Subscription _cardClickSubscription;
    HeroOrTroopSortPanel::SortEvent::Subscription _sortSubscription;
    Event<const std::pair<std::string, std::string>&>::Subscription _spSwitchSubscription;
};
