#pragma once
// One of the five hero slots at the top of the team editor: the card of the hero at its position (a draggable
// top-slot card), or the add button of an empty position with its selection frame, and the hero's team cost.
// The slots talk to the hero panel through four static events; a card dragged onto another slot whose node
// is tagged "Slot" asks to move or swap the two positions.

#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class HeroCardView;
class HeroMVOBase;

class EditTeamTopHeroSlot : public engine::Component {
public:
    // Shared by all slots; each carries the slot's position.
    static inline Event<const std::string&> AddHeroBtnClickAction;
    static inline Event<const std::string&> HeroSlotClickAction;
    static inline Event<const std::string&> HeroSlotRemoveAction;
    // (from position, to position)
    static inline Event<const std::string&, const std::string&> SwitchHeroSlotAction;

    // The tag of a slot's node that takes dropped cards.
    static constexpr const char* DropTag = "Slot";

    // The slot's card, a HeroCardView. Held through its view base: the card's own Id (the hero's) hides the
    // engine object's id that a reference is made from.
    engine::Ref<ViewBaseComponent> HeroCard;
    engine::Ref<engine::Button> AddHeroBtn;
    engine::Ref<engine::Text> HeroTeamCostText;
    engine::NodeRef SelectImg;  // the selection frame of an empty slot

    // Shows the hero at the position of the team in the editor's working copy.
    void SetData(const std::string& teamId, const std::string& pos);
    const std::string& GetPos() const { return _pos; }
    // The display model of the slot's card; null while the slot is empty or the model is not built yet.
    const HeroMVOBase* GetHeroMVO() const;
    ::HeroCardView* Card() const;

    static void ResetStaticFields();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAddHeroBtnClick();
    void OnAnyAddHeroBtnClick(const std::string& pos);
    void OnHeroCardClick(::HeroCardView* card);
    void OnDragBegin(const engine::PointerEvent& e);
    void OnDrag(const engine::PointerEvent& e);
    void OnDragEnd(const engine::PointerEvent& e);
    // Writes the card's team cost once its display model exists.
    engine::Routine ShowTeamCostWhenReady();

    std::string _teamId;
    std::string _pos;
    engine::Vector3 _cardRestPosition;
    engine::NodeRef _cardParent;
    int _cardSiblingIndex = 0;
    // What the pointer was last over while dragging (the card lets it through).
    engine::NodeRef _dragOver;
    engine::RoutineHandle _costRoutine;

    EventToken _addToken = 0;
    std::vector<Event<const std::string&>::Subscription> _posSubscriptions;
    Event<::HeroCardView*>::Subscription _clickSubscription;
    Event<>::Subscription _removeSubscription;
    std::vector<Event<const engine::PointerEvent&>::Subscription> _dragSubscriptions;
};
