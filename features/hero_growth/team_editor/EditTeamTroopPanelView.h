#pragma once
// The team editor's troop panel: the top troop slots of the selected team and, below, a recycling grid of the
// player's bag troops of the element of the troop at the selected position, so a hero's troop is only ever
// replaced by one of the same element. A tap on a listed troop puts it at the selected position, or asks
// whether to swap when another hero of the team holds it; every change edits the editor's working copy only.
// An empty position is filled through the hero panel, which the add button hands over to.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/hero_growth/team_editor/EditTeamTroopPanelModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/ViewBase.h"

class BattleSpecialRuleItem;
class EditTeamTopTroopSlot;
class TeamData;
class TroopCardView;
class TroopData;
class UserData;

class EditTeamTroopPanelView : public ViewBase<EditTeamTroopPanelModelView> {
public:
    // The grid's cell template.
    static constexpr const char* CellTemplate = "HeroCardV2TroopBig";
    // The team code of a troop in no saved team: listed after every teamed troop.
    static constexpr int64_t NoTeamCode = 1000;

    engine::Ref<engine::Text> TeamPosText;
    engine::Ref<engine::Text> TeamNameText;
    engine::Ref<engine::Text> TeamPowerText;
    engine::Ref<engine::Text> TeamCostText;
    std::vector<engine::Ref<EditTeamTopTroopSlot>> TroopSlots;  // by position
    engine::Ref<engine::Animator> TeamPowerAni;
    engine::NodeRef NoTroop;  // the empty-list notice
    engine::Ref<engine::LoopGridView> TroopLoopGrid;
    engine::Ref<engine::Text> SpecialRuleText;
    engine::Ref<BattleSpecialRuleItem> SpecialElement;
    engine::Ref<BattleSpecialRuleItem> SpecialRealm;
    engine::NodeRef SpecialRuleContent;

    // Set by the page: after every change of the team's troops, and with the position of an empty troop slot
    // whose add button was pressed.
    std::function<void()> ChangeTroopAction;
    std::function<void(const std::string&)> AddTroopAction;

    // Shows the team (the page sets the editor's selected team and position first).
    void SetData(const std::string& teamId);
    // The troop ids of the grid, in display order.
    const std::vector<std::string>& TroopIdList() const { return _troopIdList; }
    // The power of the troop at the selected position; -1 without one.
    int32_t CurrentSelectTroopPower() const;

    // Sorts the troops in place: the lowest team code over the player's saved normal, arena and special teams
    // first (NoTeamCode for none), then the stronger, then the lower base id as a number. Each troop's keys are
    // computed once.
    static void SortTroops(std::vector<std::shared_ptr<TroopData>>& troops, const UserData& user);
    // The ids of the sorted troops whose element is that of the player's troop selectedTroopId, in order;
    // empty when the player has no such troop.
    static std::vector<std::string> TroopsOfSelectedElement(const std::vector<std::shared_ptr<TroopData>>& troops,
                                                            const UserData& user,
                                                            const std::optional<std::string>& selectedTroopId);
    // Rebuilds the grid's ids from the player's visible troops, fetched once per showing.
    void RefreshTroopList();
    // The swap question agreed: the troops of the selected position and of the first position of the hero
    // are exchanged.
    void OnSwapAgreed(const std::string& heroId);

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Node* GetGridItem(engine::LoopGridView& grid, int32_t index);
    void RebuildGrid(bool resetPos);
    void RefreshTroopSlot();
    void RefreshShownCells();
    bool ShowsSelectedTeam();
    // The selected team in the working copy; null unless the panel shows it.
    TeamData* CurrentTeam();
    void OnTroopCardClick(TroopCardView* card);
    void OnAddTroopBtnClick(const std::string& pos);
    void OnTroopSlotClick(const std::string& pos);
    // After a change: the slots, the shown cells, the power and cost, and the change callback.
    void AfterTroopChange();
    // Counts the power from its old figure to the new one and shows the new cost.
    void RefreshPowerAndCost();
    void ShowCost();

    std::vector<std::shared_ptr<TroopData>> _visibleTroops;
    bool _visibleTroopsFetched = false;
    std::vector<std::string> _troopIdList;
    engine::SequencePtr _sequence;

    Event<TroopCardView*>::Subscription _cardClickSubscription;
    Event<const std::string&>::Subscription _addSubscription;
    Event<const std::string&>::Subscription _slotSubscription;
    Event<const std::string&>::Subscription _swapSubscription;
};
