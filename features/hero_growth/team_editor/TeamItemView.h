#pragma once
// One position of a team group: the hero card with the troop card of that position, or the empty part that
// invites a hero, and the hero's equipment power behind the equipment system's unlock. Clicks are raised as
// ClickEvent for the team group; the observe mode shows another player's team member instead, its clicks
// opening the hero and troop detail pages.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/hero_growth/team_editor/TeamItemModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class EquipmentData;
class HeroCardView;
class HeroData;
class TroopCardView;
class TroopData;

class TeamItemView : public ViewBase<TeamItemModelView> {
public:
    // (item, true for the hero card or the empty part, false for the troop card).
    static inline Event<TeamItemView*, bool> ClickEvent;

    // The card nodes; the cards are read through HeroCard and TroopCard.
    engine::NodeRef HeroCardNode;
    engine::NodeRef TroopCardNode;
    engine::NodeRef EmptyPart;
    engine::NodeRef ContentPart;
    engine::Ref<engine::Button> EmptyBtn;
    engine::NodeRef EquipmentLock;
    engine::NodeRef EquipmentUnlock;
    engine::Ref<engine::Text> EquipmentPowerText;

    // Replace the normal handling of a click on the hero or troop card when set.
    std::function<void()> CustomHeroClick;
    std::function<void()> CustomTroopClick;

    // Clears the custom clicks and binds the item to a position; the empty part's node is named "Empty" and the
    // position, so that the tutorial and the tests find it.
    void SetData(const std::string& teamId, const std::string& position);
    // With no hero at the position a press on the empty part, else the hero card's automatic selection.
    void Select();
    // The observe mode: another player's hero and troop, their equipment and the lock flag; the detail pages
    // opened by the clicks return to the named screen.
    void ShowView(const std::string& lastViewName, std::shared_ptr<HeroData> heroData,
                  std::shared_ptr<TroopData> troopData, std::vector<std::shared_ptr<EquipmentData>> equipments,
                  bool equipmentLock);

    void EmptyBtnClick();
    ::HeroCardView* HeroCard() const;
    ::TroopCardView* TroopCard() const;

    static void ResetStaticFields() { ClickEvent.Clear(); }
    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHeroCardClick(::HeroCardView* card);
    void OnTroopCardClick(::TroopCardView* card);
    void OpenObservedHero();
    void OpenObservedTroop();
    void ShowEquipmentPower(bool locked, int32_t power);

    std::string _lastViewName;
    std::shared_ptr<HeroData> _heroData;
    std::shared_ptr<TroopData> _troopData;
    std::vector<std::shared_ptr<EquipmentData>> _equipments;
    bool _equipmentLock = false;

    Event<::HeroCardView*>::Subscription heroClickSubscription_;
    Event<::TroopCardView*>::Subscription troopClickSubscription_;
    EventToken emptyClickToken_ = 0;
};
