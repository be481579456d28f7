/*
 * Fills one team cell from its model and turns clicks on its parts into static events that carry
 * the team id. SetData stores the mode and its keys before it binds the id; Refresh then derives
 * from the mode which parts are visible and fills the item and slot lists from the page's
 * preloaded templates. The click events of items and slots are static and reach every enabled
 * group, so the handlers first check that the sender belongs to this one. What OnEnable registers,
 * OnDisable removes.
 */
#include "features/hero_growth/team_editor/TeamGroupView.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "base/CompositeFormat.h"
#include "base/NumberParse.h"
#include "features/challengebattle/ChallengeBattleRules.h"
#include "battle/presentation/BattleRuleLineItem.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamPageView.h"
#include "features/hero_growth/team_editor/TeamConstraintCard.h"
#include "features/hero_growth/team_editor/TeamGroupItemSlot.h"
#include "features/hero_growth/team_editor/TeamItemView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/ModeBattleRule.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "ui/cards/CommonTeamItem.h"

using PlinthUtils::Utility;

namespace {

// The sign is tested first, so the cast to size_t sees only non-negative values. With five
// entries, 0 to 4 pass while -1 and 5 fail; an empty list accepts no index.
template <class List>
bool InRange(int32_t index, const List& list) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

// A copy of the page's preloaded template under the parent; null while the template is not loaded.
template <class T>
T* InstantiateFrom(const std::shared_ptr<EditTeamPageView::TemplateUnit>& resource, engine::Node* parent) {
    // The parent is tested as well, because the engine that makes the copy is reached through it.
    if (!resource || !resource->Resource || !parent) return nullptr;
    engine::Node* copy = parent->GetEngine()->Instantiate(*resource->Resource, parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace

void TeamGroupView::SetData(const std::string& teamId, EditTeamPageModeEnum mode,
                            std::optional<std::string> editedTeamName, const std::string& challengeEventId,
                            int32_t challengeEventModesIndex) {
    _editedTeamName = std::move(editedTeamName);
    _mode = mode;
    _challengeEventId = challengeEventId;
    _challengeEventModesIndex = challengeEventModesIndex;
    // Comes last because it announces a change even for an equal id: a refresh set off by it must
    // find the new mode, edited name and event keys, not those of the previous binding.
    ModelView().SetTeamId(teamId);
}

// Both lists are empty until a refresh has filled them, so every index gives null before that. An
// unknown key, an index out of range and a reference that no longer resolves give null too.
engine::Node* TeamGroupView::GetNodeByIndex(int32_t index, const std::string& listKey) {
    if (listKey == "teamGroup") {
        if (!InRange(index, _teamItemViews)) return nullptr;
        TeamItemView* item = _teamItemViews[index].Get();
        return item ? item->HeroCardNode.Get() : nullptr;
    }
    if (listKey == "itemList") {
        if (!InRange(index, _itemSlots)) return nullptr;
        TeamGroupItemSlot* slot = _itemSlots[index].Get();
        return slot ? slot->GetNode() : nullptr;
    }
    return nullptr;
}

// Rank-arena and tournament teams belong both to this set and to IsSpecialTeam; plain arena and
// arena-defence teams belong to this one only.
bool TeamGroupView::IsArenaRelatedTeam() const {
    return IsArenaTeam() || IsArenaDefenceTeam() || IsRankArenaTeam() || IsTournamentTeam();
}

// Arena defence and the training tower are not in this set, so callers that mean them too must
// name them beside it, as Refresh does.
bool TeamGroupView::IsSpecialTeam() const {
    return IsChallengeEventTeam() || IsChallengeBattleTeam() || IsRankArenaTeam() || IsGveTeam() ||
           IsTournamentTeam() || IsGvgTeam() || IsTolTeam() || IsEventTowerTeam();
}

// With nothing selected the optional is empty and the answer is false. The selection belongs to
// the page, so the answer can change while this group's own model stays the same.
bool TeamGroupView::IsCurrentTeam() {
    const std::optional<std::string>& current = EditTeamPageModelView::CurrentSelectTeam();
    return current && *current == ModelView().TeamId();
}

void TeamGroupView::Refresh() {
    const TeamGroupModelView& model = ModelView();
    // Without a team the cell keeps what it showed before. The code below, RefreshItemSlots
    // included, uses TeamData without a further test and relies on this return.
    if (!model.TeamData) return;
    // A plain arena team keeps an editable name, an arena-defence team does not. TeamNameChanged
    // tests the same condition, and the two must stay in step, or the field would accept text that
    // is then dropped.
    const bool fixedName = IsArenaDefenceTeam() || IsSpecialTeam();
    Utility::SetActive(ChangeFormationButton ? ChangeFormationButton->GetNode() : nullptr,
                       EditTeamPageModelView::ShowChangeFormation);
    Utility::SetActive(ShareButton ? ShareButton->GetNode() : nullptr, _mode == EditTeamPageModeEnum::Default);
    Utility::SetTextContent(TeamNumberText, model.TeamOrder);
    // A name edited in this visit wins over the model's, even when it is an empty string; only an
    // absent one falls back to TeamName.
    if (engine::InputField* input = TeamNameInput.Get()) {
        // Without a notice: the name input reports only what the player types.
        input->SetTextWithoutNotify(_editedTeamName.value_or(model.TeamName));
        input->interactable = !fixedName;
    }
    Utility::SetActive(EditMark, !fixedName);
    Utility::SetTextContent(PowerText, model.TeamPower);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // A cost of 12 under a limit of 20 reads "12/20"; without user data the limit reads 0.
    Utility::SetTextContent(CostText, base::Format("{0}/{1}", model.TeamCost, user ? user->MaxTeamCost : 0));
    RefreshCurrentTeamMark();
    Utility::SetActive(DefaultTeamMark, EditTeamPageModelView::CurrentDefaultTeam == model.TeamId());
    RefreshTeamItems();
    // The item row and the tip take turns: the tip appears in just the modes listed here, where
    // the row is hidden.
    const bool noBattleItems = IsArenaRelatedTeam() || IsChallengeBattleTeam() || IsTrainTowerTeam() || IsGveTeam() ||
                               IsGvgTeam() || IsEventTowerTeam();
    Utility::SetActive(BattleItemRow, !noBattleItems);
    Utility::SetActive(ArenaItemTip, noBattleItems);
    // The training tower is named on its own because neither set holds it. Challenge-event and ToL
    // teams show the battle-item row but not this button.
    Utility::SetActive(SetDefaultButton ? SetDefaultButton->GetNode() : nullptr,
                       !(IsArenaRelatedTeam() || IsSpecialTeam() || IsTrainTowerTeam()));
    // A shorter list than noBattleItems: for IsGveTeam, IsGvgTeam and IsEventTowerTeam the slots
    // are still filled, though their row is hidden.
    if (!(IsArenaRelatedTeam() || IsChallengeBattleTeam() || IsTrainTowerTeam())) RefreshItemSlots();
    RefreshConstraints();
    // While equipment is locked the whole block is hidden, so its text need not be written.
    const bool equipmentUnlocked = !CommonTeamItem::EquipmentLocked();
    Utility::SetActive(EquipmentPowerBlock, equipmentUnlocked);
    if (equipmentUnlocked) Utility::SetTextContent(EquipmentPowerText, model.EquipmentPower);
}

void TeamGroupView::RefreshTeamItems() {
    // Static, so the strings are built once and shared by all groups; RefreshItemList takes the
    // keys as a pointer to a vector.
    static const std::vector<std::string> positions(std::begin(Positions), std::end(Positions));
    engine::Node* parent = TeamItemContent.Get();
    // Tested before the list is refreshed, since the factory passed below returns null for each
    // item while the template is missing.
    if (!EditTeamPageView::TeamItemViewResource || !EditTeamPageView::TeamItemViewResource->Resource) {
        engine::Log::Error("TeamGroupView: the team item template is not loaded");
        return;
    }
    // The id is copied and the current flag taken once, so that all five items are bound with the
    // same values, even though selecting one of them raises a click in between.
    const std::string teamId = ModelView().TeamId();
    const bool current = IsCurrentTeam();
    RefreshItemList<TeamItemView, std::string>(
        _teamItemViews, &positions, nullptr,
        [teamId, current](TeamItemView* item, const std::string& position) {
            // Named by position, so that the tutorial and the tests find each item by path.
            item->GetNode()->SetName("TeamItem" + position);
            item->SetData(teamId, position);
            // A one-time request that only the current team's group may take. It is cleared before
            // Select, so a refresh set off by that click does not select again. With 2 pending,
            // the item of position "2" is selected, and items "3" and "4" find nothing left to do.
            std::optional<int32_t>& pending = EditTeamPageModelView::AutoSelectPos;
            if (current && pending && *pending == base::TryParseInt32(position).value_or(-1)) {
                pending.reset();
                item->Select();
            }
        },
        parent, [parent] { return InstantiateFrom<TeamItemView>(EditTeamPageView::TeamItemViewResource, parent); });
}

void TeamGroupView::RefreshItemSlots() {
    static const std::vector<std::string> slots(std::begin(ItemSlots), std::end(ItemSlots));
    if (!EditTeamPageView::TeamGroupItemSlotResource || !EditTeamPageView::TeamGroupItemSlotResource->Resource) {
        engine::Log::Error("TeamGroupView: the item slot template is not loaded");
        return;
    }
    // Not null, because Refresh calls this method only after its own test of TeamData.
    const TeamData* team = ModelView().TeamData;
    engine::Node* parent = ItemSlotContent.Get();
    RefreshItemList<TeamGroupItemSlot, std::string>(
        _itemSlots, &slots, nullptr,
        [team](TeamGroupItemSlot* slot, const std::string& key) {
            const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
            std::string itemId;
            int32_t count = 0;
            // A slot key the team lacks leaves the id empty and the count 0, and SetData then
            // shows neither icon nor count frame.
            if (const auto item = team->Items.find(key); item != team->Items.end()) itemId = item->second;
            if (const auto number = team->ItemNum.find(key); number != team->ItemNum.end()) count = number->second;
            // The team may be set to carry more than the player still holds: 5 set with 3 held
            // shows 3. Without user data the held count is taken as 0.
            if (!itemId.empty()) count = std::min(count, user ? user->GetItemCountByItemId(itemId) : 0);
            slot->SetData(itemId, count);
        },
        parent,
        [parent] { return InstantiateFrom<TeamGroupItemSlot>(EditTeamPageView::TeamGroupItemSlotResource, parent); });
}

void TeamGroupView::RefreshConstraints() {
    TeamConstraintCard* eventCard = ChallengeEventConstraintCard.Get();
    TeamConstraintCard* tournamentCard = TournamentConstraintCard.Get();
    // Both cards are hidden first, because SetData can bind the same cell to another mode, whose
    // refresh would otherwise leave the earlier mode's card visible.
    if (eventCard) eventCard->GetNode()->SetActive(false);
    if (tournamentCard) tournamentCard->GetNode()->SetActive(false);
    if (IsChallengeEventTeam() && eventCard) {
        eventCard->GetNode()->SetActive(true);
        if (const GdsChallengeEvent* record = OptionalRecord(GdsManager::IdChallengeEventDictionary, _challengeEventId))
            eventCard->SetData(*record, _challengeEventModesIndex);
    }
    // Called in every mode, not only for challenge battles: the false flag is what hides the block
    // for the others.
    RefreshChallengeBattleRelatedInfo(IsChallengeBattleTeam(), SpecialRuleBlock, SpecialRuleText, SpecialElement,
                                      SpecialRealm);
    // The ArenaDefenceTeam mode alone does not tell which arena the team defends, so the page's
    // arena type decides whether the tournament rule applies.
    const bool tournament = IsTournamentTeam() ||
                            (IsArenaDefenceTeam() && EditTeamPageModelView::ArenaType == GdsEnumArenaType::Tournament);
    if (tournament && tournamentCard) {
        tournamentCard->GetNode()->SetActive(true);
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        // The rule's id comes from the player's data, so the card is filled only when both the
        // user and the record exist.
        if (user)
            if (const GdsSpecialRule* rule =
                    OptionalRecord(GdsManager::IdSpecialRuleDictionary, user->TournamentSpecialRuleId))
                tournamentCard->SetData(*rule);
    }
    // Event-tower teams borrow the tournament card. The mode cannot be EventTower and also one
    // that makes tournament true, so at most one of the two branches fills the card in a refresh.
    if (IsEventTowerTeam() && tournamentCard) {
        tournamentCard->GetNode()->SetActive(true);
        const GdsEventTower* tower =
            OptionalRecord(GdsManager::IdEventTowerDictionary, EditTeamPageModelView::EventTowerId);
        // The hero constraint is optional in the record, so it is tested before it is
        // dereferenced.
        if (tower && tower->HeroConstraint) tournamentCard->SetData(*tower->HeroConstraint);
    }
}

// Static and free of cell state: it works on the nodes passed in and the player's data, so another
// view can call it with its own block and lines.
void TeamGroupView::RefreshChallengeBattleRelatedInfo(bool isChallengeBattleTeam, const engine::NodeRef& block,
                                                      const engine::Ref<engine::Text>& ruleText,
                                                      const engine::Ref<BattleSpecialRuleItem>& elementLine,
                                                      const engine::Ref<BattleSpecialRuleItem>& realmLine) {
    // Done before the lookups, so the block is hidden or shown even when one of them returns
    // early. The flag controls only this; the lines below are filled whatever its value.
    Utility::SetActive(block, isChallengeBattleTeam);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const ChallengeBattle* battle = user ? user->ChallengeBattle.get() : nullptr;
    if (!battle) return;
    const GdsChallengeBattle* record =
        OptionalRecord(GdsManager::IdChallengeBattleDictionary, battle->ChallengeBattleId);
    if (!record) return;
    // An index outside the record's lists leaves its line empty.
    const ChallengeBattleSeasonRules rules = ChallengeBattleRules::SeasonRules(*battle, *record);
    // The text key is the attribute's name after "special_rule_". Without a boosted attribute an
    // empty string is written, which removes a rule shown earlier.
    Utility::SetTextContent(ruleText, rules.BoostedAttribute
                                          ? I18N::GetString("special_rule_" + rules.BoostedAttributeName())
                                          : std::string());
    if (BattleSpecialRuleItem* element = elementLine.Get(); element && rules.Element)
        element->SetData(*rules.Element, rules.ElementValue);
    if (BattleSpecialRuleItem* realm = realmLine.Get(); realm && rules.Realm)
        realm->SetData(*rules.Realm, rules.RealmValue);
}

// Kept apart from Refresh so that a change of selection can update the mark alone. The mark is
// limited to the modes whose team name can be edited.
void TeamGroupView::RefreshCurrentTeamMark() {
    Utility::SetActive(CurrentTeamMark, IsCurrentTeam() && !IsArenaDefenceTeam() && !IsSpecialTeam());
}

void TeamGroupView::SetDefaultButtonClick() {
    const std::string& teamId = ModelView().TeamId();
    // Tapping the button of the team that is already the default raises nothing.
    if (EditTeamPageModelView::CurrentDefaultTeam == teamId) return;
    // Enabled groups listen to this event as well and compare the id with their own, so the old
    // default loses its mark and the new one gains it without a full refresh.
    TeamGroupDefaultButtonClickEvent.Invoke(teamId);
}

void TeamGroupView::ShareButtonClick() { TeamShareClickEvent.Invoke(ModelView().TeamId()); }

void TeamGroupView::TeamNameChanged(const std::string& text) {
    // The input is not interactable in these modes, but the method is public, so it tests them
    // itself.
    if (IsArenaDefenceTeam() || IsSpecialTeam()) return;
    if (text == ModelView().TeamName) return;
    ChangeTeamName.Invoke(true, text, ModelView().TeamId());
}

void TeamGroupView::OnTeamItemClick(TeamItemView* item, bool hero) {
    // The item's event reaches all enabled groups, and the team id picks the one that answers. The
    // match is by id, not by membership in _teamItemViews.
    if (!item || item->ModelView().TeamId != ModelView().TeamId()) return;
    TeamGroupHeroOrTroopClickEvent.Invoke(ModelView().TeamId(), hero, item->ModelView().PositionInTeam());
}

void TeamGroupView::OnItemSlotClick(TeamGroupItemSlot* slot) {
    // The click brings only the slot, which has no team id, so the owner is found by comparing
    // pointers. A slot of another group matches nothing and is ignored. The event raised tells the
    // team but not which slot was tapped.
    for (const auto& own : _itemSlots)
        if (own.Get() == slot) {
            TeamGroupItemClickEvent.Invoke(ModelView().TeamId());
            return;
        }
}

void TeamGroupView::OnEnable() {
    if (engine::InputField* input = TeamNameInput.Get())
        nameSubscription_ = input->onValueChanged.Subscribe([this](const std::string& text) { TeamNameChanged(text); });
    // A token of 0 stands for no listener. The test keeps a repeated enable from adding a second
    // one, which would raise the event twice for each tap.
    if (defaultToken_ == 0)
        defaultToken_ = Utility::AddButtonClickListener(SetDefaultButton, [this] { SetDefaultButtonClick(); });
    if (shareToken_ == 0) shareToken_ = Utility::AddButtonClickListener(ShareButton, [this] { ShareButtonClick(); });
    // Unlike the default and share buttons, this one raises no event of the group: it calls the
    // page's static function and needs no team id.
    if (formationToken_ == 0)
        formationToken_ = Utility::AddButtonClickListener(
            ChangeFormationButton, [] { EditTeamPageView::TryOpenDefenderFormationSettingMainView(); });
    defaultSubscription_ = TeamGroupDefaultButtonClickEvent.Subscribe(
        [this](const std::string& teamId) { Utility::SetActive(DefaultTeamMark, teamId == ModelView().TeamId()); });
    itemClickSubscription_ =
        TeamItemView::ClickEvent.Subscribe([this](TeamItemView* item, bool hero) { OnTeamItemClick(item, hero); });
    // A new selection changes no team data, so each group updates only its mark: the one left
    // behind hides it and the one chosen shows it.
    selectedTeamSubscription_ = EditTeamPageModelView::CurrentSelectTeamChangedAction.Subscribe(
        [this](const std::optional<std::string>&) { RefreshCurrentTeamMark(); });
    slotClickSubscription_ =
        TeamGroupItemSlot::ClickAction.Subscribe([this](TeamGroupItemSlot* slot) { OnItemSlotClick(slot); });
    // Last: the first refresh runs at once and may select an item, whose click the group must hear.
    ViewBase::OnEnable();
}

void TeamGroupView::OnDisable() {
    // The handlers capture this, so they must not stay registered once the cell is disabled; a
    // later event could otherwise call into a destroyed group.
    nameSubscription_.Reset();
    Utility::RemoveButtonClickListener(SetDefaultButton, defaultToken_);
    Utility::RemoveButtonClickListener(ShareButton, shareToken_);
    Utility::RemoveButtonClickListener(ChangeFormationButton, formationToken_);
    // Back to 0, so that the next OnEnable adds the button listeners again.
    defaultToken_ = shareToken_ = formationToken_ = 0;
    defaultSubscription_.Reset();
    itemClickSubscription_.Reset();
    selectedTeamSubscription_.Reset();
    slotClickSubscription_.Reset();
    ViewBase::OnDisable();
}

// The events are static and outlive any single cell, so OnDisable removes only the cell's own
// subscriptions and this drops the listeners of everyone. A new static event of the class has to
// be added here too.
void TeamGroupView::ResetStaticFields() {
    TeamGroupDefaultButtonClickEvent.Clear();
    TeamGroupHeroOrTroopClickEvent.Clear();
    TeamGroupItemClickEvent.Clear();
    ChangeTeamName.Clear();
    TeamShareClickEvent.Clear();
}

// The names are plain strings that the compiler cannot check against the members, so a reference
// added to the header must be added here by hand. _teamItemViews and _itemSlots are left out
// because the refreshes fill them at run time.
void TeamGroupView::RegisterType() {
    using engine::AddField;
    using G = TeamGroupView;
    auto& type = engine::ComponentRegistry::Instance().Register<G>("TeamGroupView", engine::PhaseEndOfFrame);
    AddField(type, "ChangeFormationButton", &G::ChangeFormationButton);
    AddField(type, "ShareButton", &G::ShareButton);
    AddField(type, "SetDefaultButton", &G::SetDefaultButton);
    AddField(type, "TeamNumberText", &G::TeamNumberText);
    AddField(type, "TeamNameInput", &G::TeamNameInput);
    AddField(type, "EditMark", &G::EditMark);
    AddField(type, "PowerText", &G::PowerText);
    AddField(type, "CostText", &G::CostText);
    AddField(type, "CurrentTeamMark", &G::CurrentTeamMark);
    AddField(type, "DefaultTeamMark", &G::DefaultTeamMark);
    AddField(type, "TeamItemContent", &G::TeamItemContent);
    AddField(type, "BattleItemRow", &G::BattleItemRow);
    AddField(type, "ItemSlotContent", &G::ItemSlotContent);
    AddField(type, "ArenaItemTip", &G::ArenaItemTip);
    AddField(type, "ChallengeEventConstraintCard", &G::ChallengeEventConstraintCard);
    AddField(type, "TournamentConstraintCard", &G::TournamentConstraintCard);
    AddField(type, "SpecialRuleBlock", &G::SpecialRuleBlock);
    AddField(type, "SpecialRuleText", &G::SpecialRuleText);
    AddField(type, "SpecialElement", &G::SpecialElement);
    AddField(type, "SpecialRealm", &G::SpecialRealm);
    AddField(type, "EquipmentPowerBlock", &G::EquipmentPowerBlock);
    AddField(type, "EquipmentPowerText", &G::EquipmentPowerText);
}
