/*
 * Shows one position of a team as a hero card or an add button, and turns clicks and drags on it
 * into static events that carry the position. SetData reads the team through the editor's page
 * model and picks one of the two looks; the cost text follows in a routine, because the card's
 * display model can come later. OnEnable hooks up the button, card and drag events and notes the
 * card's home, which OnDragEnd needs to put it back. The slot changes no team data itself: a drop
 * is announced through SwitchHeroSlotAction.
 */
#include "features/hero_growth/team_editor/EditTeamTopHeroSlot.h"

#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/heroes/cards/HeroCardView.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTag.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "ui/facade/ViewHelper.h"

using PlinthUtils::Utility;

namespace {

// The slot that the node lies in, when that slot's node is tagged as a drop target.
EditTeamTopHeroSlot* DropSlotOf(engine::Node* node) {
    // The nearest slot going up from the node decides. If its node lacks the tag, the result is
    // null and no slot further up is tried.
    for (engine::Node* n = node; n; n = n->Parent())
        if (auto* slot = n->GetComponent<EditTeamTopHeroSlot>())
            return engine::CompareTag(*n, EditTeamTopHeroSlot::DropTag) ? slot : nullptr;
    return nullptr;
}

}  // namespace

// The four events are static and outlive any one slot, so they are cleared here; OnDisable gives
// up just this slot's own subscriptions.
void EditTeamTopHeroSlot::ResetStaticFields() {
    AddHeroBtnClickAction.Clear();
    HeroSlotClickAction.Clear();
    HeroSlotRemoveAction.Clear();
    SwitchHeroSlotAction.Clear();
}

::HeroCardView* EditTeamTopHeroSlot::Card() const { return dynamic_cast<::HeroCardView*>(HeroCard.Get()); }

const HeroMVOBase* EditTeamTopHeroSlot::GetHeroMVO() const {
    ::HeroCardView* card = Card();
    // A card set to no hero keeps its last model until it is bound again.
    return card && !card->Id().empty() ? card->HeroMVO() : nullptr;
}

// The team id and position are stored before the lookup, so GetPos and the click events follow the
// new position even when the team is missing. The visuals then stay as they were.
void EditTeamTopHeroSlot::SetData(const std::string& teamId, const std::string& pos) {
    _teamId = teamId;
    _pos = pos;
    const Dict<TeamData>* teams = EditTeamPageModelView::Teams();
    const TeamData* team = teams ? teams->get(teamId) : nullptr;
    if (!team) return;
    ::HeroCardView* card = Card();
    const std::string* heroId = team->Heroes.get(pos);
    const bool selected = pos == EditTeamPageModelView::CurrentSelectPos;
    // A wait started for the former hero would otherwise go on beside the new one and write the
    // cost text as well.
    _costRoutine.Stop();
    if (!heroId || heroId->empty()) {
        if (card) {
            card->SetData("", HeroCardType::InEditTeamTopHeroSlot);
            card->GetNode()->SetActive(false);
        }
        if (engine::Button* add = AddHeroBtn.Get()) add->GetNode()->SetActive(true);
        Utility::SetTextContent(HeroTeamCostText, "0");
        Utility::SetActive(SelectImg, selected);
        return;
    }
    // A filled slot marks its selection on the card, so the frame goes off even when this position
    // is the selected one.
    Utility::SetActive(SelectImg, false);
    if (card) {
        card->SetData(*heroId, HeroCardType::InEditTeamTopHeroSlot);
        card->SetSelect(selected);
        card->RefreshHeroMVO();
        card->GetNode()->SetActive(true);
    }
    if (engine::Button* add = AddHeroBtn.Get()) add->GetNode()->SetActive(false);
    _costRoutine = StartRoutine(ShowTeamCostWhenReady());
}

engine::Routine EditTeamTopHeroSlot::ShowTeamCostWhenReady() {
    while (!GetHeroMVO()) co_await engine::NextFrame();
    Utility::SetTextContent(HeroTeamCostText, GetHeroMVO()->TeamCost);
}

void EditTeamTopHeroSlot::OnEnable() {
    _addToken = Utility::AddButtonClickListener(AddHeroBtn, [this] { OnAddHeroBtnClick(); });
    _posSubscriptions.clear();
    _posSubscriptions.push_back(
        AddHeroBtnClickAction.Subscribe([this](const std::string& pos) { OnAnyAddHeroBtnClick(pos); }));
    // ClickEvent is static, so this slot also hears clicks on other cards; OnHeroCardClick sorts
    // them out.
    _clickSubscription = ::HeroCardView::ClickEvent.Subscribe([this](::HeroCardView* card) { OnHeroCardClick(card); });
    _dragSubscriptions.clear();
    if (::HeroCardView* card = Card()) {
        _removeSubscription = card->RemoveBtnClickEvent.Subscribe([this] { HeroSlotRemoveAction.Invoke(_pos); });
        _dragSubscriptions.push_back(
            card->DragBeginEvent.Subscribe([this](const engine::PointerEvent& e) { OnDragBegin(e); }));
        _dragSubscriptions.push_back(card->DragEvent.Subscribe([this](const engine::PointerEvent& e) { OnDrag(e); }));
        _dragSubscriptions.push_back(
            card->DragEndEvent.Subscribe([this](const engine::PointerEvent& e) { OnDragEnd(e); }));
        // A drag moves the card and can change its parent, so position, parent and sibling index
        // are noted here for OnDragEnd.
        _cardRestPosition = card->GetNode()->Rect().LocalPosition();
        _cardParent = card->GetNode()->Parent();
        _cardSiblingIndex = card->GetNode()->SiblingIndex();
    }
}

void EditTeamTopHeroSlot::OnDisable() {
    Utility::RemoveButtonClickListener(AddHeroBtn, _addToken);
    _addToken = 0;
    _posSubscriptions.clear();
    _clickSubscription.Reset();
    _removeSubscription.Reset();
    _dragSubscriptions.clear();
}

void EditTeamTopHeroSlot::OnAddHeroBtnClick() { AddHeroBtnClickAction.Invoke(_pos); }

// Runs in each subscribed slot, whichever add button was clicked. For a click at "2", slot "2"
// turns its frame on and slot "0" turns its frame off.
void EditTeamTopHeroSlot::OnAnyAddHeroBtnClick(const std::string& pos) {
    if (::HeroCardView* card = Card()) card->SetSelect(false);
    Utility::SetActive(SelectImg, pos == _pos);
}

// Clicks on cards of other kinds are ignored. A click on another slot's card still clears this
// slot's frame and card selection, but HeroSlotClickAction is raised just by the slot that owns
// the card.
void EditTeamTopHeroSlot::OnHeroCardClick(::HeroCardView* card) {
    if (!card || card->CardType != HeroCardType::InEditTeamTopHeroSlot) return;
    ::HeroCardView* own = Card();
    Utility::SetActive(SelectImg, false);
    if (own) own->SetSelect(own == card);
    if (own == card) HeroSlotClickAction.Invoke(_pos);
}

void EditTeamTopHeroSlot::OnDragBegin(const engine::PointerEvent& e) {
    ::HeroCardView* card = Card();
    if (!card) return;
    // Drops the target of an earlier drag; the OnDrag call at the end sets it for the current
    // pointer, so a drag that ends without moving has a target too.
    _dragOver = engine::NodeRef();
    // Above every screen while dragged, so that it is drawn over the other slots.
    if (engine::Node* top = ViewHelper::TopWorldNodeUiRoot()) card->GetNode()->SetParent(top);
    if (engine::Button* add = AddHeroBtn.Get()) add->GetNode()->SetActive(true);
    OnDrag(e);
}

void EditTeamTopHeroSlot::OnDrag(const engine::PointerEvent& e) {
    ::HeroCardView* card = Card();
    if (!card) return;
    engine::Node* node = card->GetNode();
    // The pointer is converted into the space of the current parent, whether that is the top root
    // or still the slot. If the conversion fails, the card stays put, but the drop target is still
    // updated.
    if (engine::Node* parent = node->Parent()) {
        engine::Vector2 local;
        if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent->Rect(), e.position,
                                                                             ViewHelper::UiCamera(), local))
            node->Rect().SetLocalPosition({local.x, local.y, 0});
    }
    // The card lets the pointer through while dragged, so this is what lies below it.
    if (engine::Engine* engine = GetEngine()) _dragOver = engine::NodeRef(engine->GetInput().Raycast(e.position).node);
}

void EditTeamTopHeroSlot::OnDragEnd(const engine::PointerEvent&) {
    ::HeroCardView* card = Card();
    if (!card) return;
    engine::Node* node = card->GetNode();
    // Skipped when the card never left its parent. The sibling index counts among the parent's
    // children, so it is set after the parent.
    if (engine::Node* parent = _cardParent.Get(); parent && node->Parent() != parent) {
        node->SetParent(parent);
        node->SetSiblingIndex(_cardSiblingIndex);
    }
    node->Rect().SetLocalPosition(_cardRestPosition);
    if (engine::Button* add = AddHeroBtn.Get()) add->GetNode()->SetActive(false);
    // Raised once the card is home and the add button hidden, so a handler that calls SetData on
    // this slot has the last word on both. A drop outside a tagged slot raises nothing; one on the
    // card's own tagged slot gives two equal positions.
    if (EditTeamTopHeroSlot* target = DropSlotOf(_dragOver.Get())) SwitchHeroSlotAction.Invoke(_pos, target->_pos);
    _dragOver = engine::NodeRef();
}
