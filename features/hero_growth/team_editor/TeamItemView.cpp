/*
 * Shows one team position as a hero card, a troop card and the equipment power, or as an empty
 * part. It is filled in two ways: SetData binds the model and Refresh reads the player's data,
 * while ShowView puts the given data straight on the cards and makes taps open detail pages. Card
 * taps arrive through static events, so each handler checks that the card is its own, then runs
 * the custom handler if one is set or else raises ClickEvent.
 */
#include "features/hero_growth/team_editor/TeamItemView.h"

#include <utility>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/cards/TroopCardView.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/CommonUtils.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/cards/CommonTeamItem.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/HeroParams.h"

using PlinthUtils::Utility;

namespace {

// The modes whose troop cards show no hint that a stronger troop of the element is free.
bool HidesStrongerTroopHint(EditTeamPageModeEnum mode) {
    // A mode not listed here, a newly added one included, keeps the hint.
    switch (mode) {
        case EditTeamPageModeEnum::ChallengeEventTeam:
        case EditTeamPageModeEnum::ChallengeBattleTeam:
        case EditTeamPageModeEnum::RankArenaTeam:
        case EditTeamPageModeEnum::ToLTeam:
        case EditTeamPageModeEnum::TournamentTeam:
            return true;
        default:
            return false;
    }
}

// Null pieces are skipped, so an empty equipment place adds nothing to the power.
template <class Pieces>
int32_t EquipmentPowerOf(const std::string& heroId, const Pieces& pieces) {
    std::vector<PowerEquipment> list;
    for (const auto& piece : pieces)
        if (piece) list.push_back(piece->ToPowerEquipment());
    return CommonUtils::GetEquipmentPower(heroId, list);
}

}  // namespace

void TeamItemView::SetData(const std::string& teamId, const std::string& position) {
    // Handlers left from an earlier ShowView would open the observed hero or troop instead of
    // raising ClickEvent.
    CustomHeroClick = nullptr;
    CustomTroopClick = nullptr;
    TeamItemModelView& model = ModelView();
    // Set before the position, because only the position announces the change, and listeners must
    // then find both values new.
    model.TeamId = teamId;
    model.SetPositionInTeam(position);
    if (engine::Node* empty = EmptyPart.Get()) empty->SetName("Empty" + position);
}

void TeamItemView::Select() {
    // The model may not have run yet when the group selects an item it has just set up.
    ModelView().UpdateInternalData();
    if (ModelView().HeroId.empty()) {
        EmptyBtnClick();
        return;
    }
    // A filled position goes through the card's own event instead of raising ClickEvent here.
    if (::HeroCardView* card = HeroCard()) card->AutoSelectThisCardEvent.Invoke();
}

void TeamItemView::ShowView(const std::string& lastViewName, std::shared_ptr<HeroData> heroData,
                            std::shared_ptr<TroopData> troopData,
                            std::vector<std::shared_ptr<EquipmentData>> equipments, bool equipmentLock) {
    _lastViewName = lastViewName;
    // Kept in members because the tap handlers capture only this and read the data when the tap
    // comes.
    _heroData = std::move(heroData);
    _troopData = std::move(troopData);
    _equipments = std::move(equipments);
    _equipmentLock = equipmentLock;
    CustomHeroClick = [this] { OpenObservedHero(); };
    CustomTroopClick = [this] { OpenObservedTroop(); };
    Utility::SetActive(EmptyPart, false);
    Utility::SetActive(ContentPart, true);
    if (::HeroCardView* card = HeroCard(); card && _heroData) card->ShowView(_heroData);
    if (::TroopCardView* card = TroopCard(); card && _troopData) card->ShowView(*_troopData);
    // Counts the pieces passed in, not those the player's heroes wear as Refresh does; without
    // hero data the power is 0.
    ShowEquipmentPower(_equipmentLock, _heroData ? EquipmentPowerOf(_heroData->Id, _equipments) : 0);
}

::HeroCardView* TeamItemView::HeroCard() const {
    engine::Node* node = HeroCardNode.Get();
    return node ? node->GetComponent<::HeroCardView>() : nullptr;
}

::TroopCardView* TeamItemView::TroopCard() const {
    engine::Node* node = TroopCardNode.Get();
    return node ? node->GetComponent<::TroopCardView>() : nullptr;
}

// Select also comes here for an empty position, so an automatic selection plays the sound and
// broadcasts the tutorial step like a real tap.
void TeamItemView::EmptyBtnClick() {
    if (StartupHooks::SoundManagerNormalButtonClick) StartupHooks::SoundManagerNormalButtonClick();
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::HeroEmptyBgSelected);
    ClickEvent.Invoke(this, true);
}

void TeamItemView::Refresh() {
    TeamItemModelView& model = ModelView();
    ::HeroCardView* heroCard = HeroCard();
    ::TroopCardView* troopCard = TroopCard();
    // The hero alone decides: a position with a troop but no hero shows as empty.
    if (model.HeroId.empty()) {
        Utility::SetActive(EmptyPart, true);
        Utility::SetActive(ContentPart, false);
        // The cards are only hidden, so their element and hero are reset, or code that reads them
        // would still find the previous hero's.
        if (troopCard) troopCard->Nature = ElementEnum::None;
        if (heroCard) heroCard->ModelView().HeroMVO.reset();
        return;
    }
    Utility::SetActive(EmptyPart, false);
    Utility::SetActive(ContentPart, true);
    const bool mini = model.TeamItemType == TeamItemType::Mini;
    if (heroCard) {
        heroCard->SetData(model.HeroId, mini ? HeroCardType::InPlayerInfo : HeroCardType::InTeamItemView);
        heroCard->ShowDetailBtn(true);
    }
    // The troop card takes the hero's element.
    HeroMVOBase hero;
    hero.UpdateFrom(model.HeroId, false);
    const EditTeamPageModeEnum mode = EditTeamPageModelView::EditTeamPageMode();
    if (troopCard)
        troopCard->SetData(model.TroopId, mini ? TroopCardType::InPlayerInfo : TroopCardType::InTeamItemView,
                           hero.HeroNature, nullptr, HidesStrongerTroopHint(mode) ? -1 : 0, model.TeamId, mode);
    const bool locked = CommonTeamItem::EquipmentLocked();
    // Stays 0 when there is no user data or no equipment record for the hero; while equipment is
    // locked the lookup is skipped.
    int32_t power = 0;
    if (!locked)
        if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
            if (const std::optional<WornEquipments> worn = user->GetHeroEquippedEquipments(model.HeroId)) {
                std::vector<std::shared_ptr<EquipmentData>> pieces;
                for (const auto& [part, piece] : *worn) pieces.push_back(piece);
                power = EquipmentPowerOf(model.HeroId, pieces);
            }
    ShowEquipmentPower(locked, power);
}

// Exactly one of the two parts is active, and the number is written only for the unlocked one.
void TeamItemView::ShowEquipmentPower(bool locked, int32_t power) {
    Utility::SetActive(EquipmentLock, locked);
    Utility::SetActive(EquipmentUnlock, !locked);
    if (!locked) Utility::SetTextContent(EquipmentPowerText, power);
}

void TeamItemView::OnEnable() {
    ViewBase::OnEnable();
    heroClickSubscription_ =
        ::HeroCardView::ClickEvent.Subscribe([this](::HeroCardView* card) { OnHeroCardClick(card); });
    troopClickSubscription_ =
        ::TroopCardView::ClickEvent.Subscribe([this](::TroopCardView* card) { OnTroopCardClick(card); });
    // A non-zero token means the listener is already there, so enabling twice does not double the
    // click.
    if (emptyClickToken_ == 0)
        emptyClickToken_ = Utility::AddButtonClickListener(EmptyBtn, [this] { EmptyBtnClick(); });
}

void TeamItemView::OnDisable() {
    // Teardown runs in the reverse order of OnEnable: the item's own listeners go first, the base
    // class last.
    heroClickSubscription_.Reset();
    troopClickSubscription_.Reset();
    Utility::RemoveButtonClickListener(EmptyBtn, emptyClickToken_);
    emptyClickToken_ = 0;
    ViewBase::OnDisable();
}

void TeamItemView::OnHeroCardClick(::HeroCardView* card) {
    // All enabled items hear a tap on any hero card; comparing pointers lets only the owner
    // answer.
    if (!card || card != HeroCard()) return;
    if (CustomHeroClick)
        CustomHeroClick();
    else
        ClickEvent.Invoke(this, true);
}

void TeamItemView::OnTroopCardClick(::TroopCardView* card) {
    // The same ownership test as for the hero card; the false raised below tells listeners that
    // the troop was tapped.
    if (!card || card != TroopCard()) return;
    if (CustomTroopClick)
        CustomTroopClick();
    else
        ClickEvent.Invoke(this, false);
}

void TeamItemView::OpenObservedHero() {
    // ShowView accepts null hero data but still sets the handler, so the test belongs here.
    if (!_heroData) return;
    auto param = std::make_shared<HeroDetailPageViewIps>(HeroDetailShowType::ObserveMode, _lastViewName, false);
    param->ShowObserveMode(_heroData, _equipments, _equipmentLock);
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("HeroDetailPage", std::shared_ptr<UiViewParam>(std::move(param)));
}

void TeamItemView::OpenObservedTroop() {
    // Null troop data is accepted by ShowView as well, and BaseId is read from it next.
    if (!_troopData) return;
    ViewHelper::OpenTroopDetailPage(_troopData->BaseId, false, true, false, false, _troopData);
}

// As the names are strings, a node or text reference added to the class stays unregistered until
// it gets its own line here.
void TeamItemView::RegisterType() {
    using engine::AddField;
    using V = TeamItemView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("TeamItemView", engine::PhaseEndOfFrame);
    AddField(type, "HeroCardNode", &V::HeroCardNode);
    AddField(type, "TroopCardNode", &V::TroopCardNode);
    AddField(type, "EmptyPart", &V::EmptyPart);
    AddField(type, "ContentPart", &V::ContentPart);
    AddField(type, "EmptyBtn", &V::EmptyBtn);
    AddField(type, "EquipmentLock", &V::EquipmentLock);
    AddField(type, "EquipmentUnlock", &V::EquipmentUnlock);
    AddField(type, "EquipmentPowerText", &V::EquipmentPowerText);
}
