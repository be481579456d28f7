/*
 * Shows one position of a team as a troop card or an add button and reports clicks on either
 * through static events. SetData looks up the troop id in the editor's team data and hands the
 * card its element, selection list and hint setting. A click on an add button comes back to the
 * subscribed slots through AddTroopBtnClickAction, and a card click reaches them through the
 * static TroopCardView::ClickEvent, so the slots agree on one selection without knowing each
 * other.
 */
#include "features/hero_growth/team_editor/EditTeamTopTroopSlot.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/heroes/cards/TroopCardView.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/TroopData.h"
#include "player/UserData.h"

using PlinthUtils::Utility;
using E = EditTeamPageModelView;

void EditTeamTopTroopSlot::ShowAddButton(bool show) {
    if (engine::Button* button = AddTroopBtn.Get()) button->GetNode()->SetActive(show);
}

// Also used by the troop panel for its list cells, so slots and list follow the same modes.
bool EditTeamTopTroopSlot::HidesStrongerTroopHint(EditTeamPageModeEnum mode) {
    using M = EditTeamPageModeEnum;
    return mode == M::ChallengeEventTeam || mode == M::ChallengeBattleTeam || mode == M::RankArenaTeam ||
           mode == M::ToLTeam || mode == M::TournamentTeam;
}

void EditTeamTopTroopSlot::SetData(const std::string& teamId, const std::string& pos) {
    _teamId = teamId;
    _pos = pos;
    ::TroopCardView* card = Card();
    // Without a card the add button and the frame are left alone too; just the stored ids change.
    if (!card) return;
    const Dict<TeamData>* teams = E::Teams();
    const TeamData* team = teams ? teams->get(teamId) : nullptr;
    const std::string* troopId = team ? team->Troops.get(pos) : nullptr;
    const bool selected = pos == E::CurrentSelectPos;
    const EditTeamPageModeEnum mode = E::EditTeamPageMode();

    // A missing user team, a missing position and an empty id all end here. The card gets the
    // empty id as well as being hidden, which makes GetTroopMVO return null.
    if (!troopId || troopId->empty()) {
        card->SetData("", TroopCardType::InEditTeamTopTroopSlot);
        card->GetNode()->SetActive(false);
        ShowAddButton(true);
        Utility::SetActive(SelectImg, selected);
        return;
    }
    Utility::SetActive(SelectImg, false);
    // Stays None when the player data, the troop or its design record is missing.
    ElementEnum element = ElementEnum::None;
    if (const std::shared_ptr<UserData> user = E::UserData())
        if (const TroopData* troop = user->GetTroopDataById(*troopId))
            if (const GdsTroop* design = OptionalRecord(GdsManager::IdTroopDictionary, troop->BaseId))
                element = design->Element;
    // The selection list keeps the effect through the card's later refreshes.
    auto selection = std::make_shared<std::vector<std::string>>();
    // The list stays empty unless this position is the selected one.
    if (selected) selection->push_back(*troopId);
    // The power argument is -1 in the modes that hide the hint and 0 in the others.
    card->SetData(*troopId, TroopCardType::InEditTeamTopTroopSlot, element, std::move(selection),
                  HidesStrongerTroopHint(mode) ? -1 : 0, teamId, mode);
    // Shown before the selection: a card that becomes active hides its selection effect.
    card->GetNode()->SetActive(true);
    ShowAddButton(false);
    card->SetSelect(selected);
}

::TroopCardView* EditTeamTopTroopSlot::Card() const {
    engine::Node* node = TroopCard.Get();
    return node ? node->GetComponent<::TroopCardView>() : nullptr;
}

TroopMVOBase* EditTeamTopTroopSlot::GetTroopMVO() const {
    ::TroopCardView* card = Card();
    // The id is checked first, so a model left on a card that was set to no troop is not handed
    // out.
    if (!card || card->Id().empty()) return nullptr;
    return card->TroopMVO();
}

void EditTeamTopTroopSlot::OnEnable() {
    // The position is read at the click and not captured here, so a later SetData is respected.
    _addToken = Utility::AddButtonClickListener(AddTroopBtn, [this] { AddTroopBtnClickAction.Invoke(_pos); });
    _clickSubscription =
        ::TroopCardView::ClickEvent.Subscribe([this](::TroopCardView* card) { OnTroopCardClick(card); });
    _addSubscription = AddTroopBtnClickAction.Subscribe([this](const std::string& pos) { OnAnyAddTroopBtnClick(pos); });
}

void EditTeamTopTroopSlot::OnDisable() {
    Utility::RemoveButtonClickListener(AddTroopBtn, _addToken);
    _addToken = 0;
    _clickSubscription.Reset();
    _addSubscription.Reset();
}

// A click at "1" turns the frame on in slot "1" and off in the others, and clears the card
// selection in each of them, the clicked one included.
void EditTeamTopTroopSlot::OnAnyAddTroopBtnClick(const std::string& pos) {
    if (::TroopCardView* card = Card()) card->SetSelect(false);
    Utility::SetActive(SelectImg, pos == _pos);
}

// The frame and the card selection are updated before TroopSlotClickAction goes out, and just the
// slot that owns the card raises it. Cards of other kinds, such as those in the panel's list, are
// ignored.
void EditTeamTopTroopSlot::OnTroopCardClick(::TroopCardView* card) {
    if (!card || card->CardType() != TroopCardType::InEditTeamTopTroopSlot) return;
    const bool own = card == Card();
    Utility::SetActive(SelectImg, false);
    if (::TroopCardView* mine = Card()) mine->SetSelect(own);
    if (own) TroopSlotClickAction.Invoke(_pos);
}

void EditTeamTopTroopSlot::RegisterType() {
    using engine::AddField;
    using T = EditTeamTopTroopSlot;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("EditTeamTopTroopSlot")) return;
    auto& slot = registry.Register<T>("EditTeamTopTroopSlot", engine::PhaseNone);
    AddField(slot, "TroopCard", &T::TroopCard);
    AddField(slot, "AddTroopBtn", &T::AddTroopBtn);
    AddField(slot, "SelectImg", &T::SelectImg);
}
