/*
 * Runs the screen on which a player edits teams and, in battle modes, starts a fight with the
 * selected one. Enabling wires the panels and events; Refresh then draws the energy, the buttons
 * and the table of teams, and a tap on a team swaps the list for the hero, troop or item panel.
 * Edits go to the working teams of the model and are noted in dirty flags and in _changedTeam,
 * from which SaveData builds the command for the current mode. Closing passes through
 * CloseRequest, which asks about unsaved edits first. A fight saves, loads assets, sends the begin
 * command, waits for its reply and then enters the battle scene, and the steps depend on that
 * order.
 */
#include "features/hero_growth/team_editor/EditTeamPageView.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/CompositeFormat.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "battle/board/GateView.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/flow/TitanFightBeginCommand.h"
#include "battle/model/fight/FightType.h"
#include "battle/presentation/BattleStartSteps.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/scene/BattleSceneView.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliancewar/commands/AllianceWarPlayerApplyCommand.h"
#include "features/analytics/DataLogUtility.h"
#include "features/arena/DefenderFormationSettingMainView.h"
#include "features/arena/RefreshArenaTeamCommand.h"
#include "features/coop/worldboss/WorldBossFightBeginCommand.h"
#include "features/eventtower/EventTowerFightBeginCommand.h"
#include "features/hero_growth/commands/EditTeamCommand.h"
#include "features/hero_growth/commands/SetDefaultTeamCommand.h"
#include "features/hero_growth/commands/SetModeTeamsCommand.h"
#include "features/hero_growth/team_editor/EditTeamHeroPanelView.h"
#include "features/hero_growth/team_editor/EditTeamItemPanelView.h"
#include "features/hero_growth/team_editor/EditTeamTroopPanelView.h"
#include "features/hero_growth/team_editor/TeamGroupView.h"
#include "features/hud/EnergyView.h"
#include "features/history/HistoryStageItemModelView.h"
#include "features/quest/QuestSelections.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "foundation/PlinthUtils.h"
#include "foundation/RoutineUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/arena/GdsDefenderFormationSetting.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "gamedata/rules/StageEnemy.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Canvas.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "player/records/EventRecords.h"
#include "player/records/ModeRecords.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "startup/reload/NewArpManager.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ArenaParams.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/params/HeroParams.h"
#include "ui/params/ItemDetailsViewParam.h"
#include "ui/params/StageResultParams.h"
#include "ui/widgets/TableView.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;
using E = EditTeamPageModelView;
using Mode = EditTeamPageModeEnum;

namespace {

constexpr const char* kRemindTip = "RemindTipPopupView";
constexpr const char* kTeamShare = "TeamShareView";

void Tip(const std::string& text) { CommonNoticeTip::ShowNoticeTipAction.Invoke(text, false); }

// Arena defence covers several arena types, so the mode alone does not tell a tournament; the type
// has to be checked as well.
bool IsTournamentDefence() { return E::IsArenaDefenseTeam() && E::ArenaType == GdsEnumArenaType::Tournament; }

// A slot can exist with an empty hero id, which means nobody stands there, so the size of the map
// is no measure. Slots holding "a", "" and "b" count as 2.
size_t HeroCount(const TeamData& team) {
    return static_cast<size_t>(
        std::ranges::count_if(team.Heroes, [](const auto& slot) { return !slot.second.empty(); }));
}

}  // namespace

// ---- Screen.

std::string EditTeamPageView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum EditTeamPageView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Normal); }

// A parameter of another type yields null here and leaves the model as it was.
void EditTeamPageView::SetData(const std::any& param) {
    if (const std::shared_ptr<EditTeamPageParam> p = UiViewParam::ParamAs<EditTeamPageParam>(param))
        ModelView().SetData(*p);
}

// Looks in the group cached for row 0, whatever team is selected; the index and key are resolved
// inside that group. Until OnCreateCell has cached that row, or for a negative index, the result
// is null.
engine::Node* EditTeamPageView::GetNodeByIndex(int32_t index, const std::string& listKey) {
    if (index < 0) return nullptr;
    auto row = _teamGroupViewCache.find(0);
    TeamGroupView* group = row == _teamGroupViewCache.end() ? nullptr : row->second.Get();
    return group ? group->GetNodeByIndex(index, listKey) : nullptr;
}

// Hands the panels callbacks into this page, so that they can report an edit without knowing how
// it is saved. Assigning replaces the earlier callback, so running this on each enable does not
// stack them up.
void EditTeamPageView::WirePanels() {
    if (HeroPanel) HeroPanel->ChangeHeroAction = [this] { MarkTeamChanged(); };
    if (TroopPanel) {
        TroopPanel->ChangeTroopAction = [this] { MarkTeamChanged(); };
        TroopPanel->AddTroopAction = [this](const std::string& pos) { OnAddTroop(pos); };
    }
    if (ItemPanel)
        ItemPanel->ChangeItemAction = [this] {
            // Arena defence and challenge battle teams carry no item edits, so a change reported
            // in those modes must not make the page ask for a save. OnTeamGroupItemClick keeps the
            // item panel shut for the same two modes.
            if (!E::IsArenaDefenseTeam() && !E::IsChallengeBattleTeam()) MarkTeamChanged();
        };
}

// Puts the page back to its opening state, since the same object can be enabled again after a
// close. It opens on the team list, and _isFirstRefresh arms the tutorial step that OnCreateCell
// sends once.
void EditTeamPageView::BeforeBaseOnEnable() {
    WirePanels();
    _isClose = false;
    _isShareTeam = false;
    _defaultTeamChanged = false;
    _isFirstRefresh = true;
    _editTeamType = EditTeamTypeEnum::EditGroup;
    Subscribe();
}

void EditTeamPageView::AfterBaseOnDisable() { Unsubscribe(); }

// Pairs with Unsubscribe: whatever is added here has to be released there, because the callbacks
// hold a bare this. Several events are static and shared between screens, so the handlers check
// for themselves whether a call concerns this page.
void EditTeamPageView::Subscribe() {
    _cellSubscription = TableView::CreateCellEvent.Subscribe(
        [this](TableView* table, int row, engine::Node* cell) { OnCreateCell(table, row, cell); });
    // The focus event belongs to this page's own table rather than to the class, so without a
    // table there is nothing to subscribe to.
    if (TableView* table = TeamGroupTableView.Get())
        _focusSubscription = table->FocusIndexChangeEvent.Subscribe([this](int row) { OnFocusIndexChange(row); });
    _heroOrTroopSubscription = TeamGroupView::TeamGroupHeroOrTroopClickEvent.Subscribe(
        [this](const std::string& teamId, bool hero, const std::string& pos) {
            OnTeamGroupHeroOrTroopClick(teamId, hero, pos);
        });
    _defaultSubscription = TeamGroupView::TeamGroupDefaultButtonClickEvent.Subscribe(
        [this](const std::string& teamId) { OnTeamGroupDefaultButtonClick(teamId); });
    _itemSubscription = TeamGroupView::TeamGroupItemClickEvent.Subscribe(
        [this](const std::string& teamId) { OnTeamGroupItemClick(teamId); });
    _nameSubscription = TeamGroupView::ChangeTeamName.Subscribe(
        [this](bool changed, const std::string& name, const std::string& teamId) {
            OnChangeTeamName(changed, name, teamId);
        });
    _shareSubscription =
        TeamGroupView::TeamShareClickEvent.Subscribe([this](const std::string& teamId) { OnTeamShareClick(teamId); });
    _formationSubscription = DefenderFormationSettingMainView::ChangeDefenderId.Subscribe(
        [this](const std::string& formationId) { OnChangeDefenderId(formationId); });
    // Energy can change while the page is open, for instance after a refill, so the colour of the
    // cost is worked out again on both events.
    _worldEnergySubscription = UserData::WorldEnergyChangeEvent.Subscribe([this] { RefreshEnergyColor(); });
    _titanEnergySubscription = UserData::TitanEnergyChangeEvent.Subscribe([this] { RefreshEnergyColor(); });
    // The order of these tokens is a contract with the button array in Unsubscribe, which pairs
    // them by position: fight, apply, raid, formation. A button added here needs the same place
    // there.
    _buttonTokens = {
        Utility::AddButtonClickListener(FightButton, [this] { FightButtonClick(); }),
        Utility::AddButtonClickListener(ApplyButton, [this] { ApplyButtonClick(); }),
        Utility::AddButtonClickListener(RaidOpenButton,
                                        [] {
                                            if (UiManager* manager = UiManager::Instance())
                                                manager->ShowUi("RaidPopupView", E::SelectModesDataIndex);
                                        }),
        Utility::AddButtonClickListener(ChangeFormationButton, [] { TryOpenDefenderFormationSettingMainView(); })};
}

void EditTeamPageView::Unsubscribe() {
    _cellSubscription.Reset();
    _focusSubscription.Reset();
    _heroOrTroopSubscription.Reset();
    _defaultSubscription.Reset();
    _itemSubscription.Reset();
    _nameSubscription.Reset();
    _shareSubscription.Reset();
    _formationSubscription.Reset();
    _worldEnergySubscription.Reset();
    _titanEnergySubscription.Reset();
    // Set by StartFightRoutine rather than by Subscribe, but its callback holds this as well, so
    // it must go when the page is disabled.
    _beginFailSubscription.Reset();
    const engine::Ref<engine::Button>* buttons[] = {&FightButton, &ApplyButton, &RaidOpenButton,
                                                    &ChangeFormationButton};
    // Both bounds are checked because the token list is empty if Subscribe has not run or the
    // tokens were already cleared; the loop then does nothing.
    for (size_t i = 0; i < _buttonTokens.size() && i < std::size(buttons); ++i)
        Utility::RemoveButtonClickListener(*buttons[i], _buttonTokens[i]);
    _buttonTokens.clear();
}

// The two units are read back by position, so the order of the AddPreloadTemplate calls decides
// which resource each pointer gets. Swapping the calls without the indices would exchange the two
// templates.
void EditTeamPageView::PreparePreLoadResources() {
    AddPreloadTemplate(TeamItemViewPath);
    AddPreloadTemplate(TeamGroupItemSlotPath);
    TeamItemViewResource = PreloadResourceUnits[0];
    TeamGroupItemSlotResource = PreloadResourceUnits[1];
}

// The shared pointers are dropped before the base class clears the preloaded units, so they do not
// outlast what they refer to.
void EditTeamPageView::ClearPreloadResources() {
    TeamItemViewResource = nullptr;
    TeamGroupItemSlotResource = nullptr;
    AbstractUiViewBase<EditTeamPageModelView>::ClearPreloadResources();
}

// Hides what depends on the mode until Refresh knows whether a raid or an energy display applies.
void EditTeamPageView::ShowDefaultData() {
    Utility::SetActive(RaidPanel, false);
    // The member EnergyView hides the class of the same name inside this class, hence the leading
    // :: on the type.
    if (::EnergyView* energy = EnergyView.Get()) energy->GetNode()->SetActive(false);
}

// ---- Refresh.

void EditTeamPageView::Refresh() {
    EditTeamPageModelView& model = ModelView();
    Utility::SetTextContent(EnergyCostText, model.EnergyCost);
    // While a hero, troop or item panel is open, the battle buttons stay hidden and the table is
    // not rebuilt, so a refresh from outside does not disturb the edit in progress.
    const bool groups = _editTeamType == EditTeamTypeEnum::EditGroup;
    ShowBattleButtons(E::BattleMode() && groups);
    if (::EnergyView* energy = EnergyView.Get()) energy->GetNode()->SetActive(E::BattleMode());
    Utility::SetActive(RaidPanel, model.CanRaid);
    // The text is emptied when no raid is possible or no tickets remain, so a count from an
    // earlier stage cannot linger.
    Utility::SetTextContent(RaidTicketText, model.CanRaid && model.RaidItemNumber > 0
                                                ? I18N::GetString("cfg_loot_ticket_left", {model.RaidItemNumber})
                                                : std::string());
    RefreshEnergyColor();
    const bool inSeason = model.InSeasonEvent();
    for (const engine::NodeRef& mark : InSeasonEventMarks) Utility::SetActive(mark, inSeason);
    // The marks tell of a cost reduction: a factor below 1.
    const bool reduced = model.SeasonEventReduceRate() < 1.0f - std::numeric_limits<float>::epsilon();
    // The epsilon keeps rounding noise from counting as a discount: a rate of 0.8 shows the marks,
    // while 1.0 or the float just below it does not.
    for (const engine::NodeRef& mark : CostReducedMarks) Utility::SetActive(mark, reduced);
    Utility::SetActive(ChangeFormationButton ? ChangeFormationButton->GetNode() : nullptr, E::ShowChangeFormation);
    RefreshByMode();
    if (groups) RefreshTable();
}

// Asks the model to compare afresh before colouring, since the energy events arrive without a full
// Refresh. Green means the cost can be paid, red that it cannot.
void EditTeamPageView::RefreshEnergyColor() {
    EditTeamPageModelView& model = ModelView();
    model.RefreshHasEnoughEnergy();
    if (engine::Text* text = EnergyCostText.Get())
        text->color = model.HasEnoughEnergy ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
}

// Chooses the energy display and the icon on the fight button for the mode. Modes without an entry
// leave both optional values empty, so the display and the sprite keep what they had.
void EditTeamPageView::RefreshByMode() {
    std::optional<EnergyEnum> kind;
    std::string background;
    // A mode that spends world energy is folded into the WorldTeam case, so it needs no case of
    // its own. ShowShortageDialogue folds the modes in the same way, and the two must agree or the
    // icon and the shortage text would name different energies.
    switch (E::UsesWorldEnergy() ? Mode::WorldTeam : E::EditTeamPageMode()) {
        case Mode::WorldTeam:
            kind = EnergyEnum::World;
            background = "Common/Sprites/CommonIconWorldEnergy";
            break;
        case Mode::TitanTeam:
            kind = EnergyEnum::Titan;
            background = "Common/Sprites/CommonIconTitanEnergy";
            break;
        case Mode::WorldBossTeam:
            kind = EnergyEnum::WorldBoss;
            background = "Common/Sprites/CommonIconWorldBossEnergy";
            break;
        case Mode::GveTeam: {
            // The kind of this energy lies in the setting record, not in the mode: ActiveType "0"
            // is the normal one and "1" the activity one. A missing record or another value sets
            // neither.
            const GdsGveSetting* gve =
                OptionalRecord(GdsManager::IdGveSettingDictionary, ModelView().GveId.value_or(""));
            if (gve && gve->ActiveType == "0") {
                kind = EnergyEnum::NormalGve;
                background = "Common/Sprites/CommonIconNormalGveEnergy";
            } else if (gve && gve->ActiveType == "1") {
                kind = EnergyEnum::ActivityGve;
                background = "Common/Sprites/CommonIconActivityGveEnergy";
            }
            break;
        }
        case Mode::GvgDefense:
        case Mode::GvgAttack:
            kind = EnergyEnum::Gvg;
            background = "Common/Sprites/CommonIconNormalGveEnergy";
            break;
        case Mode::EventTower:
            kind = EnergyEnum::TrainTowerTicket;
            background = "Common/Sprites/CommonIconTrainTowerTicketEnergy";
            break;
        default:
            break;
    }
    if (kind)
        if (::EnergyView* energy = EnergyView.Get()) energy->SetData(*kind);
    // The sprite arrives later, so the callback holds its own copy of the image reference instead
    // of going through the page.
    if (!background.empty() && FightButtonBackground)
        GetSpriteUtil::GetSpriteAsync(
            background,
            [image = FightButtonBackground](const engine::AssetRef& sprite, engine::Object*) {
                Utility::SetImageSprite(image, sprite);
            },
            FightButtonBackground.Get());
    // Tells the quest list that the player is in the team editor; StartFightRoutine moves the same
    // state on to Battle.
    if (E::IsQuestTeam()) QuestListView::CurQuestState = QuestState::EditTeam;
}

// Arena defence teams of all types share one numbering, but the table shows the team of one type
// from row 0. The offset turns one into the other: a tournament team with key "3" stands in row 3
// - 3 = 0, and focusing row 0 gives key 0 + 3 = "3" again.
int32_t EditTeamPageView::RowOffset() {
    if (!E::IsArenaDefenseTeam()) return 0;
    switch (E::ArenaType) {
        case GdsEnumArenaType::Senior:
            return 1;
        case GdsEnumArenaType::Top:
            return 2;
        case GdsEnumArenaType::Tournament:
            return 3;
        default:
            return 0;
    }
}

// Rebuilds the list with the selected team in focus, then brings the fight button and the panels
// into line with that selection.
void EditTeamPageView::RefreshTable() {
    const std::optional<std::string>& selected = E::CurrentSelectTeam();
    int32_t row = 0;
    // Special teams are not addressed by number here, so they open at row 0. For the others the
    // key is the number: a Senior defence team "1" gives row 1 - 1 = 0, an ordinary team "2" gives
    // row 2.
    if (!E::IsSpecialTeam()) row = base::TryParseInt32(selected.value_or("")).value_or(0) - RowOffset();
    if (TableView* table = TeamGroupTableView.Get())
        table->CreateTable(static_cast<int>(ModelView().TeamKeyList.size()), true, row);
    // False leaves the tap state alone: a table rebuilt while a fight is starting must not switch
    // the button back on.
    RefreshFightButton(false);
    SetPanelGroups();
}

// An unknown team or absent team data counts as a team without heroes, so callers need no null
// checks of their own.
bool EditTeamPageView::TeamHasHero(const Dict<TeamData>* teams, const std::string& teamId) {
    const TeamData* team = teams ? teams->get(teamId) : nullptr;
    return team && HeroCount(*team) > 0;
}

bool EditTeamPageView::SelectedTeamHasHero() const {
    return TeamHasHero(E::Teams(), E::CurrentSelectTeam().value_or(""));
}

// Grey and interactable are set apart on purpose. The grey follows the team, while the tap state
// is raised only on request and is not lowered here; FightButtonClick lowers it while a fight
// starts.
void EditTeamPageView::RefreshFightButton(bool enableForHero) {
    const bool hasHero = SelectedTeamHasHero();
    if (engine::Button* button = FightButton.Get()) {
        // Greyed only: a tap on an empty team must still reach the empty-team tip.
        UiEffectHelper::SetContentGray(!hasHero, button->GetNode());
        if (enableForHero && hasHero) button->interactable = true;
    }
}

// Makes the visible part of the screen match _editTeamType, which must therefore be set before the
// call. The four canvas groups are exclusive, because each compares its own type with that one
// value.
void EditTeamPageView::SetPanelGroups() {
    const std::pair<engine::CanvasGroup*, EditTeamTypeEnum> groups[] = {
        {TeamGroupsPanel.Get(), EditTeamTypeEnum::EditGroup},
        {HeroPanelGroup.Get(), EditTeamTypeEnum::EditHero},
        {TroopPanelGroup.Get(), EditTeamTypeEnum::EditTroop},
        {ItemPanelGroup.Get(), EditTeamTypeEnum::EditItem}};
    for (const auto& [group, type] : groups) {
        if (!group) continue;
        const bool shown = type == _editTeamType;
        // Alpha alone would leave an invisible panel catching taps meant for the one below, so
        // interaction and raycasts are switched along with it.
        group->alpha = shown ? 1.0f : 0.0f;
        group->interactable = shown;
        group->blocksRaycasts = shown;
    }
    // A panel listens and edits only while it is shown; hiding the item panel closes up its positions.
    const std::pair<engine::Component*, EditTeamTypeEnum> panels[] = {{HeroPanel.Get(), EditTeamTypeEnum::EditHero},
                                                                      {TroopPanel.Get(), EditTeamTypeEnum::EditTroop},
                                                                      {ItemPanel.Get(), EditTeamTypeEnum::EditItem}};
    // The team list is left out of this second pass: it is faded but its node stays active, so its
    // cells remain when an edit panel closes.
    for (const auto& [panel, type] : panels)
        if (panel) panel->GetNode()->SetActive(type == _editTeamType);
}

// The two containers exclude each other: either the fight button's set is shown or the apply
// button's.
void EditTeamPageView::ShowBattleButtons(bool battle) {
    Utility::SetActive(BattleButtonContainer, battle);
    Utility::SetActive(NormalButtonContainer, !battle);
}

// ---- Events.

void EditTeamPageView::OnCreateCell(TableView* table, int row, engine::Node* cell) {
    // CreateCellEvent is static and fires for tables elsewhere too, so cells of a foreign table
    // are turned away first.
    if (!table || table != TeamGroupTableView.Get() || !cell) return;
    const std::vector<std::string>& keys = ModelView().TeamKeyList;
    if (row < 0 || static_cast<size_t>(row) >= keys.size()) return;
    TeamGroupView* group = cell->GetComponent<TeamGroupView>();
    // The group view may sit on the cell itself or below it; the flag lets the search include
    // inactive children.
    if (!group) group = cell->GetComponentInChildren<TeamGroupView>(true);
    if (!group) return;
    const std::string& key = keys[static_cast<size_t>(row)];
    // A name typed but not yet saved is passed along, so a cell that is created again shows it
    // rather than the stored one.
    const std::string* edited = _changTeamName.get(key);
    group->SetData(key, E::EditTeamPageMode(), edited ? std::optional<std::string>(*edited) : std::nullopt,
                   E::ChallengeEventId, E::ChallengeEventModesIndex);
    // A row can be created more than once, so the newest view replaces the cached one.
    _teamGroupViewCache.insert_or_assign(row, engine::Ref<TeamGroupView>(group));
    // Sent with the first filled cell after enabling, and after the cache entry, so that a
    // listener asking for a node can find the group.
    if (_isFirstRefresh) {
        _isFirstRefresh = false;
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::EditTeamOpen);
    }
}

// Follows the scrolling of the list: the team in focus becomes the selected one, which is the team
// that fights. The row is turned into a key with RowOffset, the reverse of the step in
// RefreshTable.
void EditTeamPageView::OnFocusIndexChange(int row) {
    if (row < 0 || static_cast<size_t>(row) >= ModelView().TeamKeyList.size()) return;
    const std::string key = std::to_string(row + RowOffset());
    const Dict<TeamData>* teams = E::Teams();
    // Tables whose keys are not plain numbers find no match here and keep the selection they had.
    if (!teams || !teams->contains(key)) return;
    E::SetCurrentSelectTeam(key);
    RefreshFightButton(true);
}

// Opens the hero or troop panel for the tapped slot. The selected team and position are stored
// before the panel gets its data, as both are shared state outside this page, and SetPanelGroups
// activates the panel before SetData fills it.
void EditTeamPageView::OnTeamGroupHeroOrTroopClick(const std::string& teamId, bool hero, const std::string& pos) {
    _editTeamType = hero ? EditTeamTypeEnum::EditHero : EditTeamTypeEnum::EditTroop;
    E::SetCurrentSelectTeam(teamId);
    E::CurrentSelectPos = pos;
    SetPanelGroups();
    if (hero) {
        if (EditTeamHeroPanelView* panel = HeroPanel.Get()) panel->SetData(teamId);
    } else if (EditTeamTroopPanelView* panel = TroopPanel.Get()) {
        panel->SetData(teamId);
    }
    ShowBattleButtons(false);
}

// The troop panel's request for a troop leads to the hero panel of the same team. The position is
// not used here; the one stored by the earlier tap stays in CurrentSelectPos.
void EditTeamPageView::OnAddTroop(const std::string&) {
    _editTeamType = EditTeamTypeEnum::EditHero;
    SetPanelGroups();
    if (EditTeamHeroPanelView* panel = HeroPanel.Get()) panel->SetData(E::CurrentSelectTeam().value_or(""));
}

void EditTeamPageView::OnTeamGroupItemClick(const std::string& teamId) {
    // Both modes have no item edits, so the tap is ignored before any state changes.
    if (E::IsArenaDefenseTeam() || E::IsChallengeBattleTeam()) return;
    _editTeamType = EditTeamTypeEnum::EditItem;
    E::SetCurrentSelectTeam(teamId);
    SetPanelGroups();
    if (EditTeamItemPanelView* panel = ItemPanel.Get()) panel->SetData(teamId);
    ShowBattleButtons(false);
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::EditItemPageOpen);
}

// Records the selected team as edited after a panel has changed it. The copy mainly marks which
// team is concerned, since SaveData takes the contents again from the working teams. A team that
// cannot be found leaves the flags untouched.
void EditTeamPageView::MarkTeamChanged() {
    const std::string teamId = E::CurrentSelectTeam().value_or("");
    Dict<TeamData>* teams = E::Teams();
    const TeamData* team = teams ? teams->get(teamId) : nullptr;
    if (!team) return;
    _dataChanged = true;
    _changedTeam.insert_or_assign(teamId, *team);
}

// The default team exists for the ordinary teams; arena defence and special modes have none, so
// the tap is ignored there. Two flags are set because SaveData sends the default choice as a
// command of its own.
void EditTeamPageView::OnTeamGroupDefaultButtonClick(const std::string& teamId) {
    if (E::IsArenaDefenseTeam() || E::IsSpecialTeam()) return;
    E::CurrentDefaultTeam = teamId;
    _defaultTeamChanged = true;
    _dataChanged = true;
}

// Keeps the raw text per team. Cleaning it and replacing an empty name is left to SaveData, so the
// player sees exactly what was typed until then.
void EditTeamPageView::OnChangeTeamName(bool changed, const std::string& name, const std::string& teamId) {
    _dataTeamNameChanged = changed;
    _dataChanged = changed;
    _changTeamName.insert_or_assign(teamId, name);
}

// Changes the formation of the selected defence team in the working data and marks the team for
// saving.
void EditTeamPageView::OnChangeDefenderId(const std::string& formationId) {
    if (!E::IsArenaDefenseTeam()) return;
    const std::string teamId = E::CurrentSelectTeam().value_or("");
    Dict<TeamData>* teams = E::Teams();
    TeamData* team = teams ? teams->get(teamId) : nullptr;
    if (!team) return;
    _dataChanged = true;
    // The first formation is kept and later picks do not overwrite it. Going from "A" to "B" and
    // back to "A" therefore compares "A" with "A" in SaveData and does not count as a formation
    // change.
    if (!_changeFormationId.contains(teamId)) _changeFormationId.insert_or_assign(teamId, team->Formation);
    team->Formation = formationId;
    // The copy is taken after the formation is set, so it holds the new value.
    _changedTeam.insert_or_assign(teamId, *team);
}

// Unsaved edits have to be settled before sharing. The flag set here survives the reminder, and
// SaveOption reads it to open the share view instead of closing the page.
void EditTeamPageView::OnTeamShareClick(const std::string&) {
    _isShareTeam = true;
    if (_dataChanged || _dataTeamNameChanged || _defaultTeamChanged) {
        if (UiManager* manager = UiManager::Instance())
            manager->ShowUi(kRemindTip, engine::Ref<engine::Component>(this));
        return;
    }
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(kTeamShare, std::make_shared<TeamShareData>(E::CurrentSelectTeam().value_or("")));
}

// One button with two meanings: on the team list it saves, in an edit panel it returns to the list
// and keeps the edits pending. CloseRequest relies on the second meaning to step back one level.
void EditTeamPageView::ApplyButtonClick() {
    if (_editTeamType == EditTeamTypeEnum::EditGroup) {
        SaveOption();
        return;
    }
    // The check must come before the type is reset below, or the item step would not be
    // recognised.
    if (_editTeamType == EditTeamTypeEnum::EditItem)
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::EditItemConfirm);
    _editTeamType = EditTeamTypeEnum::EditGroup;
    const int32_t row = base::TryParseInt32(E::CurrentSelectTeam().value_or("")).value_or(0);
    // The key may not be a number, or may lie beyond the cells of the table, so the row is checked
    // against the cell count first.
    if (TableView* table = TeamGroupTableView.Get(); table && row >= 0 && row < table->TotalCellCount)
        table->CalCellIndex(true, row, false);
    SetPanelGroups();
    ShowBattleButtons(E::BattleMode());
    RefreshFightButton(true);
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::EditTeamConfirm);
}

// ---- Save.

void EditTeamPageView::RecordTeamSaveLog(const char* action) {
    if (IsTournamentDefence()) DataLogUtility::UpdateJoinActivityLog({"Tournament", action});
    if (E::IsGvgDefenseTeam()) DataLogUtility::UpdateJoinActivityLog({"GVG", action});
}

// Checks the edits, builds the command of the current mode and executes it. True means the caller
// may go on, which includes the case of nothing to save; false means a dialogue or tip has told
// the player why not. SaveOption and StartFightRoutine both stop on false.
bool EditTeamPageView::SaveData() {
    const int64_t time = UserDataUpdateManager::Time;
    const std::shared_ptr<UserData> user = E::UserData();
    Dict<TeamData>* teams = E::Teams();
    // The edited teams as the working copy holds them now (the item panel closes up its positions on hiding).
    if (teams)
        for (auto& [teamId, team] : _changedTeam)
            if (const TeamData* current = teams->get(teamId)) team = *current;
    // Names are settled before the checks so that they travel inside the team data. A team that
    // was only renamed is added to _changedTeam here.
    if (_dataTeamNameChanged && teams) {
        for (const auto& [teamId, typed] : _changTeamName) {
            std::string name = typed;
            std::erase(name, ' ');
            // Spaces are removed first, so a name of blanks counts as empty and gets the default
            // for its number: team "0" becomes "ui_team_1". An id that is no number is treated as
            // 0.
            if (name.empty())
                name = "ui_team_" + std::to_string(base::WrapAdd(base::TryParseInt32(teamId).value_or(0), 1));
            TeamData* team = teams->get(teamId);
            if (!team) continue;
            team->TeamName = name;
            if (TeamData* changed = _changedTeam.get(teamId))
                changed->TeamName = name;
            else
                _changedTeam.insert_or_assign(teamId, *team);
        }
    }
    if (_dataChanged && user) {
        // These modes demand a full team of five. Only edited teams are checked, so an untouched
        // one does not block the save.
        const bool fiveHeroes = (E::IsArenaDefenseTeam() && (E::ArenaType == GdsEnumArenaType::Senior ||
                                                             E::ArenaType == GdsEnumArenaType::Tournament)) ||
                                E::IsRankArenaTeam() || E::IsGvgDefenseTeam() || E::IsTournamentTeam();
        if (fiveHeroes)
            for (const auto& [teamId, team] : _changedTeam)
                if (HeroCount(team) != 5) {
                    ViewHelper::ShowCommonDialogue(I18N::GetString("common_dialogue_title"),
                                                   I18N::GetString("ui_team_must_has_five_heroes"),
                                                   I18N::GetString("ui_ok"), std::nullopt, true);
                    // Returning here leaves the flags and _changedTeam as they are, so the player
                    // can complete the team and save again.
                    return false;
                }
        bool emptyTeam = false;
        // For arena defence and special teams no edited team may be empty. Among the ordinary
        // teams only the default one must have a hero, so a player may clear team "2" while "0" is
        // the default and still holds someone.
        if (E::IsArenaDefenseTeam() || E::IsSpecialTeam()) {
            for (const auto& [teamId, team] : _changedTeam) emptyTeam = emptyTeam || HeroCount(team) == 0;
        } else {
            emptyTeam = !TeamHasHero(teams, E::CurrentDefaultTeam);
        }
        if (emptyTeam) {
            ViewHelper::ShowCommonDialogue(I18N::GetString("ui_defense_team_empty_title"),
                                           I18N::GetString("ui_defense_team_empty_content"), I18N::GetString("ui_ok"),
                                           std::nullopt, true);
            return false;
        }
        if (_defaultTeamChanged) std::make_shared<SetDefaultTeamCommand>(time, user, E::CurrentDefaultTeam)->Execute();

        std::shared_ptr<AbstractCommand> command;
        // Shares the arguments common to the special team modes and stores the result in command.
        // The modes differ in the type and in which id goes along: event, setting or tower.
        auto special = [&](GdsEnumSpecialTeamType type, std::optional<std::string> eventId, int32_t modeIndex,
                           const std::optional<std::string>& gveId, std::optional<std::string> towerId) {
            command = std::make_shared<SetSpecialTeamCommand>(time, user, type, _changedTeam, std::move(eventId),
                                                              modeIndex, true, gveId, std::move(towerId));
        };
        EditTeamPageModelView& model = ModelView();
        switch (E::EditTeamPageMode()) {
            case Mode::ArenaDefenceTeam: {
                // Compares the current formation of each touched team with the first one kept by
                // OnChangeDefenderId, so a choice that was undone does not count.
                bool formationChanged = false;
                for (const auto& [teamId, before] : _changeFormationId)
                    if (const TeamData* team = teams ? teams->get(teamId) : nullptr; team && team->Formation != before)
                        formationChanged = true;
                command = std::make_shared<RefreshArenaTeamCommand>(time, user, _changedTeam, true, formationChanged);
                break;
            }
            case Mode::ChallengeEventTeam:
                special(GdsEnumSpecialTeamType::ChallengeEvent, E::ChallengeEventId, E::ChallengeEventModesIndex,
                        std::nullopt, std::nullopt);
                break;
            case Mode::ChallengeBattleTeam:
                special(GdsEnumSpecialTeamType::ChallengeBattle, std::nullopt, 0, std::nullopt, std::nullopt);
                break;
            case Mode::RankArenaTeam:
                special(GdsEnumSpecialTeamType::RankArena, std::nullopt, 0, std::nullopt, std::nullopt);
                break;
            case Mode::GveTeam:
                special(GdsEnumSpecialTeamType::Gve, std::nullopt, 0, model.GveId, std::nullopt);
                break;
            case Mode::ToLTeam:
                special(GdsEnumSpecialTeamType::ToL, std::nullopt, 0, std::nullopt, std::nullopt);
                break;
            case Mode::TournamentTeam:
                special(GdsEnumSpecialTeamType::Tournament, std::nullopt, 0, std::nullopt, std::nullopt);
                break;
            case Mode::GvgDefense:
            case Mode::GvgAttack:
                special(GdsEnumSpecialTeamType::AllianceWar, std::nullopt, 0, std::nullopt, std::nullopt);
                break;
            case Mode::EventTower:
                special(GdsEnumSpecialTeamType::EventTower, std::nullopt, 0, std::nullopt, E::EventTowerId);
                break;
            default:
                command = std::make_shared<EditTeamCommand>(time, user, _changedTeam);
                break;
        }
        // Asked before Execute: 0 lets the command run, any other code refuses it. The pointer is
        // set by then, because the default case builds a command for the modes not listed.
        if (const int32_t code = command->GetResultCode()) {
            // The flags have to be cleared before CloseRequest below. While one is set,
            // CloseRequest may open the reminder about unsaved edits instead of closing the page.
            _dataChanged = _dataTeamNameChanged = _defaultTeamChanged = false;
            _changedTeam.clear();
            switch (code) {
                case SetSpecialTeamCommand::FiveHeroesNeeded:
                    Tip(I18N::GetString("ui_team_must_has_five_heroes"));
                    break;
                case RefreshArenaTeamCommand::TournamentFightStarted:
                    Tip(I18N::GetString("ui_ce_ended_info"));
                    break;
                case 1600:
                case 1602:
                case 1752:
                    Tip(I18N::GetString("ui_ce_ended_info"));
                    if (UiManager* manager = UiManager::Instance()) {
                        // The event is over, so the two views that belong to it are removed as
                        // well, rather than leaving the player on them when this page closes.
                        manager->PopUi("ChallengeBattleMainView", UiLayerEnum::Normal);
                        manager->PopUi("ChallengeBattleDetailView", UiLayerEnum::Normal);
                    }
                    break;
                // A refusal without a message of its own is still told, before the page closes.
                default:
                    Tip(I18N::GetString("error_" + std::to_string(code)));
                    break;
            }
            RecordTeamSaveLog("CancelSaveTeam");
            CloseRequest();
            return false;
        }
        command->Execute();
        RecordTeamSaveLog("SaveTeam");
        // Saving a war defence team can also sign the player up. It follows the save, so the
        // application is made with the new team already applied.
        if (E::IsGvgDefenseTeam() && model.AutoSignUp) {
            // Without an alliance there is no war to sign up for.
            if (const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance)
                std::make_shared<AllianceWarPlayerApplyCommand>(time, alliance, true)->Execute();
            else
                engine::Log::Error("EditTeamPageView: no alliance to sign up for the war");
        }
    }
    // Reached after a save and also when nothing was pending. The typed names are not cleared
    // here; SaveOption does that.
    _dataChanged = _dataTeamNameChanged = _defaultTeamChanged = false;
    _changeFormationId.clear();
    _changedTeam.clear();
    if (UiManager* manager = UiManager::Instance()) manager->PopUi(kRemindTip, UiLayerEnum::Popup);
    return true;
}

// The player's "do not save" answer. ResetTeamData drops the edits in the working teams, and
// ResetEditing clears the flags, so that CloseRequest does not ask again.
void EditTeamPageView::DiscardOption() {
    if (IsTournamentDefence()) DataLogUtility::UpdateJoinActivityLog({"Tournament", "CancelSaveTeam"});
    if (E::IsGvgDefenseTeam()) DataLogUtility::UpdateJoinActivityLog({"GVG", "CancelSaveTeam"});
    E::ResetTeamData();
    ResetEditing();
    if (UiManager* manager = UiManager::Instance()) manager->PopUi(kRemindTip, UiLayerEnum::Popup);
    CloseRequest();
}

// The player's "save" answer, and also the apply button on the list. After a save it either closes
// the page or, if the save was needed for sharing, opens the share view and leaves the page open.
void EditTeamPageView::SaveOption() {
    if (!SaveData()) return;
    _changTeamName.clear();
    if (!_isShareTeam) {
        CloseRequest();
        return;
    }
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(kTeamShare, std::make_shared<TeamShareData>(E::CurrentSelectTeam().value_or("")));
}

// Forgets what was marked as edited; it does not touch the working teams themselves, which
// DiscardOption resets separately.
void EditTeamPageView::ResetEditing() {
    _dataChanged = _dataTeamNameChanged = _defaultTeamChanged = false;
    _changTeamName.clear();
    _changedTeam.clear();
}

// ---- Close.

void EditTeamPageView::CloseMethod() { CloseRequest(); }

// Clears the share wish, so that saving from this reminder closes the page instead of opening the
// share view. With isClose true, the next CloseRequest goes through without asking.
void EditTeamPageView::OpenRemindPopup(bool isClose) {
    _isShareTeam = false;
    _isClose = isClose;
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(kRemindTip, engine::Ref<engine::Component>(this));
}

// The common way out. In an edit panel it only steps back to the list; on the list it asks about
// pending edits once, and the second call, with _isClose set by OpenRemindPopup, closes for good.
void EditTeamPageView::CloseRequest() {
    if (_editTeamType != EditTeamTypeEnum::EditGroup) {
        ApplyButtonClick();
        return;
    }
    if (_isClose) {
        if (UiManager* manager = UiManager::Instance()) manager->PopUi(kRemindTip, UiLayerEnum::Popup);
        ResetEditing();
        _isClose = false;
    } else if (_dataChanged || _defaultTeamChanged || _dataTeamNameChanged) {
        OpenRemindPopup(true);
        return;
    }
    // A fight that is still being prepared must not resume once the page is gone. Since
    // EndFightRun is then not reached, the escape key and the fight button are restored here.
    _fightRoutine.Stop();
    _beginFailSubscription.Reset();
    SetCanBeClosedByEscapeBtn(true);
    if (engine::Button* button = FightButton.Get()) button->interactable = true;
    ModelView().IsDataReady = false;
    // The base version is named outright: a plain CloseMethod call would reach this class's own
    // override, which calls CloseRequest again without end.
    UiViewComponent::CloseMethod();
    // Arena defence leads back to its arena screen. The Junior and Senior types reopen one, the
    // other types just close.
    if (!E::IsArenaDefenseTeam()) return;
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    if (E::ArenaType == GdsEnumArenaType::Junior)
        manager->ShowUi("ArenaView", std::make_shared<ArenaViewParam>(GdsEnumArenaType::Junior, false));
    else if (E::ArenaType == GdsEnumArenaType::Senior)
        manager->ShowUi("RankArenaView", false);
}

// Opens the choice of defence formations for the player's arena and season. Without an arena, a
// valid season or any formations on offer it does nothing; too low a level gets a tip.
void EditTeamPageView::TryOpenDefenderFormationSettingMainView() {
    const std::shared_ptr<UserData> user = E::UserData();
    if (!user || !user->RankArenaId || user->RankArenaId->empty()) return;
    const auto& table = GdsManager::IdDefenderFormationSettingDictionary;
    // The first record stands for the whole table when it comes to the unlock level. If it asks
    // for level 30, a player of level 29 gets the tip and one of level 30 goes on.
    const GdsDefenderFormationSetting* setting =
        table && table->Count() > 0 ? table->Item(table->Keys().front()) : nullptr;
    if (setting && setting->UnLockCost && setting->UnLockCost->MinPlayerLevel > user->Level) {
        Tip(I18N::GetString("ui_defender_formation_unlock_tips", {setting->UnLockCost->MinPlayerLevel}));
        return;
    }
    const GdsRankingArena* arena = OptionalRecord(GdsManager::IdRankingArenaDictionary, *user->RankArenaId);
    const int32_t season = user->RankArenaSeasonIndex;
    // The season index comes from the player data and the schedules from the game data, so the two
    // need not match and the range is checked before use.
    if (!arena || season < 0 || static_cast<size_t>(season) >= arena->Schedules.size()) return;
    const std::shared_ptr<RankingArenaTimeSchedule>& schedule = arena->Schedules[static_cast<size_t>(season)];
    if (!schedule || schedule->FormationSetting.empty()) return;
    const Dict<TeamData>* teams = E::Teams();
    const TeamData* team = teams ? teams->get(E::CurrentSelectTeam().value_or("")) : nullptr;
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(DefenderFormationSettingMainView::Name,
                        std::make_pair(schedule->FormationSetting, team ? team->Formation : std::string()));
}

// These members are static and outlive the page, so they are cleared explicitly.
void EditTeamPageView::ResetStaticFields() {
    SelectedHeroRemovedAction = nullptr;
    TeamItemViewResource = nullptr;
    TeamGroupItemSlotResource = nullptr;
}

// Makes the screen and its fields known by name to the component registry. A new field needs its
// line here to be reachable that way.
void EditTeamPageView::RegisterType() {
    using engine::AddField;
    using T = EditTeamPageView;
    // Registering is skipped if the name is already known, so the method may be called more than
    // once.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<T>(Name);
    AddField(type, "BattleButtonContainer", &T::BattleButtonContainer);
    AddField(type, "FightButton", &T::FightButton);
    AddField(type, "FightButtonBackground", &T::FightButtonBackground);
    AddField(type, "NormalButtonContainer", &T::NormalButtonContainer);
    AddField(type, "ApplyButton", &T::ApplyButton);
    AddField(type, "EnergyCostText", &T::EnergyCostText);
    AddField(type, "TeamGroupsPanel", &T::TeamGroupsPanel);
    AddField(type, "HeroPanelGroup", &T::HeroPanelGroup);
    AddField(type, "TroopPanelGroup", &T::TroopPanelGroup);
    AddField(type, "ItemPanelGroup", &T::ItemPanelGroup);
    AddField(type, "HeroPanel", &T::HeroPanel);
    AddField(type, "TroopPanel", &T::TroopPanel);
    AddField(type, "ItemPanel", &T::ItemPanel);
    AddField(type, "EnergyView", &T::EnergyView);
    AddField(type, "TeamGroupTableView", &T::TeamGroupTableView);
    AddField(type, "InSeasonEventMarks", &T::InSeasonEventMarks);
    AddField(type, "CostReducedMarks", &T::CostReducedMarks);
    AddField(type, "ChangeFormationButton", &T::ChangeFormationButton);
    AddField(type, "RaidPanel", &T::RaidPanel);
    AddField(type, "RaidTicketText", &T::RaidTicketText);
    AddField(type, "RaidOpenButton", &T::RaidOpenButton);
}

// ---- The fight start.

namespace {

// The begin reply a mode waits for has arrived.
bool BeginReplyArrived(Mode mode, const EditTeamPageModelView& model) {
    // Three modes have a begin command with a reply place of its own. The rest share
    // PveFightCommand; modes without a command do not get this far, as StartFightRoutine ends on a
    // null command.
    if (mode == Mode::TitanTeam) return TitanFightBeginCommand::ResponseData != nullptr;
    if (mode == Mode::EventTower) return model.EventTowerResponseData != nullptr;
    if (mode == Mode::WorldBossTeam) return WorldBossFightBeginCommand::ResponseData != nullptr;
    return PveFightCommand::RealYieldResult != nullptr;
}

// Translates the editor's mode into the type the battle works with. Several modes may share one
// type, as QuestTeam and ToLTeam do, and a mode without an entry, such as WorldTeam, fights as
// Pve.
FightType FightTypeOf(Mode mode) {
    switch (mode) {
        case Mode::TitanTeam:
            return FightType::Titan;
        case Mode::QuestTeam:
        case Mode::ToLTeam:
            return FightType::Quest;
        case Mode::HistoryTeam:
            return FightType::Romance;
        case Mode::ChallengeEventTeam:
            return FightType::ChallengeEvent;
        case Mode::WorldBossTeam:
            return FightType::WorldBoss;
        case Mode::EventTower:
            return FightType::EventTower;
        case Mode::SpQuest:
            return FightType::SpQuest;
        case Mode::DailyQuest:
            return FightType::DailyQuest;
        default:
            return FightType::Pve;
    }
}

// Chooses the page shown after a win, grouped differently from FightTypeOf: DailyQuest has a fight
// type of its own but shares the quest page.
StageWinPageEnum WinPageOf(Mode mode) {
    switch (mode) {
        case Mode::QuestTeam:
        case Mode::ToLTeam:
        case Mode::DailyQuest:
            return StageWinPageEnum::QuestStage;
        case Mode::SpQuest:
            return StageWinPageEnum::SpQuestStage;
        default:
            return StageWinPageEnum::SeasonStage;
    }
}

// The fighting team as the player state holds it (the save has applied the edits locally).
const TeamData* SavedTeam(const UserData& user, Mode mode, const std::string& teamId) {
    // Three modes keep their teams apart from the ordinary ones; the others look in Teams. The
    // same id can occur in more than one set, so the mode must be the one that was saved. Null if
    // the team is unknown.
    switch (mode) {
        case Mode::ChallengeEventTeam:
            return user.ChallengeEventTeams().get(teamId);
        case Mode::ToLTeam:
            return user.ToLTeams().get(teamId);
        case Mode::EventTower:
            return user.EventTowerTeams().get(teamId);
        default:
            return user.Teams ? user.Teams->get(teamId) : nullptr;
    }
}

}  // namespace

// Checks what can stop a fight before anything is loaded: energy, an empty team, a titan already
// beaten and full hero storage. Each failure tells the player and leaves the button usable; the
// order decides which message wins when several apply.
void EditTeamPageView::FightButtonClick() {
    EditTeamPageModelView& model = ModelView();
    // The stored answer may be out of date, so it is worked out again at the moment of the tap.
    model.RefreshHasEnoughEnergy();
    if (!model.HasEnoughEnergy) {
        ShowShortageDialogue();
        return;
    }
    if (!SelectedTeamHasHero()) {
        Tip(I18N::GetString("ui_defense_team_empty_title"));
        return;
    }
    if (E::IsTitanTeam()) {
        const std::shared_ptr<::AllianceData> alliance = E::AllianceData();
        const std::shared_ptr<::Titan> titan = alliance ? alliance->Titan : nullptr;
        // Nothing lies between zero and denorm_min, so the comparison means a health of zero or
        // less. A titan with health left is still refused when its state is not Available.
        if (!titan || titan->Hp < std::numeric_limits<float>::denorm_min() || titan->State != TitanState::Available) {
            ShowTitanOverDialogue();
            return;
        }
    }
    const std::shared_ptr<UserData> user = E::UserData();
    const Mode mode = E::EditTeamPageMode();
    // Full hero storage is asked about in these four modes only; the others start regardless.
    const bool storageMode =
        mode == Mode::WorldTeam || mode == Mode::QuestTeam || mode == Mode::DailyQuest || mode == Mode::HistoryTeam;
    // A full storage counts too: 100 heroes with room for 100 brings up the question. It is
    // skipped when the player's "popup" setting is off.
    if (user && storageMode && user->GetPlayerSetting("popup") && user->HeroCount() >= user->MaxHeroHolding()) {
        auto param = std::make_shared<HeroFullPopupViewParam>();
        param->Type = HeroFullPopupType::Fight;
        // The popup may outlive this page, so the action holds an engine reference and checks it,
        // rather than a bare this.
        param->ContinueAction = [page = engine::Ref<EditTeamPageView>(this)] {
            if (EditTeamPageView* view = page.Get()) view->StartFight();
        };
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi("HeroFullPopUpView", param);
        return;
    }
    // Blocks a second tap during the long preparation. EndFightRun, CloseRequest or the successful
    // path of the routine switches the button on again.
    if (engine::Button* button = FightButton.Get()) button->interactable = false;
    StartFight();
}

// Ends a run still in progress and its failure listener first, so two runs cannot wait for replies
// at the same time.
void EditTeamPageView::StartFight() {
    _fightRoutine.Stop();
    _beginFailSubscription.Reset();
    StartupHooks::PlayNormalButtonClick();
    _fightRoutine = StartRoutine(StartFightRoutine());
}

// Offers a way out of the shortage that fits the mode. World and titan energy first try an item
// the player already holds; modes without an entry show nothing.
void EditTeamPageView::ShowShortageDialogue() {
    const EditTeamPageModelView& model = ModelView();
    const std::shared_ptr<UserData> user = E::UserData();
    // Returns true when it has opened the view for using an item, and the caller then stops. That
    // takes a known item id and at least one piece in stock.
    auto useGoods = [&]() {
        if (!model.EnergyItemId || !user || user->GetItemCountByItemId(*model.EnergyItemId) < 1) return false;
        ViewHelper::ShowUseEnergyGoodsView(*model.EnergyItemId);
        return true;
    };
    // The common mask is taken down first, so that it cannot cover the dialogue.
    auto dialogue = [](const char* text, const char* button) {
        ViewHelper::ShowCommonMask(false);
        ViewHelper::ShowCommonDialogue(I18N::GetString("ui_loot_energy_not_enough"), I18N::GetString(text),
                                       I18N::GetString(button), std::nullopt, true);
    };
    switch (E::UsesWorldEnergy() ? Mode::WorldTeam : E::EditTeamPageMode()) {
        case Mode::WorldTeam:
            if (useGoods()) return;
            // With no refill in stock, confirming leads to the details page of the item instead of
            // using one.
            ViewHelper::ShowCommonDialogue(
                I18N::GetString("ui_loot_energy_not_enough"), I18N::GetString("ui_out_of_world_energy_info"),
                I18N::GetString("ui_use_refill"), I18N::GetString("ui_cancel"), true, [] {
                    if (UiManager* manager = UiManager::Instance())
                        manager->ShowUi("NormalItemDetailsView",
                                        std::make_shared<ItemDetailsViewParam>(ShopItemType::Resources, "301"));
                });
            return;
        case Mode::TitanTeam:
            if (useGoods()) return;
            dialogue("ui_out_of_titan_energy_info", "ui_confirm");
            return;
        case Mode::WorldBossTeam:
            dialogue("", "");
            return;
        case Mode::GvgAttack:
            dialogue("ui_out_of_gvg_energy_info", "ui_confirm");
            return;
        case Mode::EventTower:
            dialogue("", "ui_confirm");
            return;
        default:
            return;
    }
}

void EditTeamPageView::ShowTitanOverDialogue() {
    ViewHelper::ShowCommonMask(false);
    ViewHelper::ShowCommonDialogue(I18N::GetString("titan_over_title"), I18N::GetString("titan_over_desc"),
                                   I18N::GetString("titan_over_button"), std::nullopt, true,
                                   [page = engine::Ref<EditTeamPageView>(this)] {
                                       // The dialogue can be answered after the page is gone,
                                       // hence the check. Closing goes through CloseRequest, so
                                       // pending edits are still asked about.
                                       if (EditTeamPageView* view = page.Get()) view->CloseRequest();
                                   });
}

// Builds the begin command for the mode without sending it. Null means the mode has no fight or
// its data is missing, and StartFightRoutine then ends the run. A new battle mode needs a case
// here and, if its reply arrives elsewhere, one in BeginReplyArrived.
std::shared_ptr<AbstractCommand> EditTeamPageView::GetFightCommand() {
    const std::shared_ptr<UserData> user = E::UserData();
    if (!user) return nullptr;
    EditTeamPageModelView& model = ModelView();
    const int64_t time = UserDataUpdateManager::Time;
    const std::string team = E::CurrentSelectTeam().value_or("");
    const std::string stage = model.StageId.value_or("");
    switch (E::EditTeamPageMode()) {
        case Mode::WorldTeam:
            return std::make_shared<PveFightCommand>(time, user, team, stage, E::SelectModesDataIndex);
        case Mode::TitanTeam: {
            const std::shared_ptr<::AllianceData> alliance = E::AllianceData();
            // The check is stored in a static member and runs later, so it holds the alliance by
            // shared pointer to keep it alive. Without an alliance it answers false.
            TitanFightBeginCommand::AllianceTitanInfoCheckMethod = [alliance] {
                return alliance && alliance->CheckTitanAvailable();
            };
            const std::string modes = alliance && alliance->Titan ? alliance->Titan->ModesDataId : std::string();
            return std::make_shared<TitanFightBeginCommand>(time, user, stage, modes, team);
        }
        case Mode::QuestTeam:
        case Mode::ToLTeam:
            // The modes on PveFightCommand differ in the arguments after the stage, which say
            // where that stage was chosen; here they come from the selection in the quest lists.
            return std::make_shared<PveFightCommand>(
                time, user, team, stage, QuestStageItemModelView::SelectedQuestSetId,
                QuestStageItemModelView::SelectedQuestIndex, QuestSetItemModelView::FocusQuestProvinceEnum);
        case Mode::HistoryTeam:
            return std::make_shared<PveFightCommand>(time, user, team, stage, E::SelectModesDataIndex,
                                                     HistoryStageItemModelView::SelectRomanceId,
                                                     HistoryStageItemModelView::SelectProvinceIndex);
        case Mode::ChallengeEventTeam:
            return std::make_shared<PveFightCommand>(time, user, team, stage, std::string(E::ChallengeEventId));
        case Mode::SpQuest:
            return std::make_shared<PveFightCommand>(time, user, team, stage, model.FightType.value_or(""),
                                                     model.SpQuestSetId.value_or(""), model.SpQuestModeIndex);
        case Mode::DailyQuest:
            return std::make_shared<PveFightCommand>(
                time, user, team, stage, model.FightType.value_or(""),
                user->CurrPlayerQuestSetDaily ? user->CurrPlayerQuestSetDaily->Id : std::string());
        case Mode::EventTower: {
            // The tower supplies both its id and its win level, so an unknown tower id gives no
            // command.
            const EventTowerData* tower =
                user->EventTowerDataDict ? user->EventTowerDataDict->get(E::EventTowerId) : nullptr;
            if (!tower) return nullptr;
            return std::make_shared<EventTowerFightBeginCommand>(time, user, tower->Id, tower->WinLevel);
        }
        case Mode::WorldBossTeam: {
            // The boss of the held standings; no command without them or without its stage record.
            if (!user->WorldBossData) return nullptr;
            const GdsWorldBossStage* boss =
                OptionalRecord(GdsManager::IdWorldBossStageDictionary, user->WorldBossData->BossStageId);
            if (!boss) return nullptr;
            return std::make_shared<WorldBossFightBeginCommand>(time, user, team, boss->StageId);
        }
        default:
            return nullptr;
    }
}

// The common end of a run that does not reach the battle. It undoes what the start has locked: the
// failure listener, the mask, the fight button and the escape key. An early exit from
// StartFightRoutine that skipped it would leave the player behind the mask.
void EditTeamPageView::EndFightRun() {
    _beginFailSubscription.Reset();
    ViewHelper::ShowCommonMask(false);
    if (engine::Button* button = FightButton.Get()) button->interactable = true;
    SetCanBeClosedByEscapeBtn(true);
}

// Takes the fight from the tap to the battle scene, pausing for the assets, the server's reply,
// the battle page and the battle start. Each early exit calls EndFightRun first.
engine::Routine EditTeamPageView::StartFightRoutine() {
    ViewHelper::ShowCommonMask(true, I18N::GetString("ui_download_assets"));
    AssetBundleManager::UnloadNotUsedBundles();
    // Saving comes before everything else, because SavedTeam below reads the heroes from the
    // player state and the begin command names the team only by its id.
    if (!SaveData()) {
        EndFightRun();
        co_return;
    }
    // From here on the escape key must not close the page in the middle of the run; EndFightRun or
    // the last line allows it again.
    SetCanBeClosedByEscapeBtn(false);
    _time = UserDataUpdateManager::Time;
    EditTeamPageModelView& model = ModelView();
    const std::shared_ptr<UserData> user = E::UserData();
    const Mode mode = E::EditTeamPageMode();

    std::optional<std::string> musicId;
    // The layout comes from the tower's current stage in EventTower mode and from the stage record
    // otherwise. It supplies the enemies and the background to load and, at the end, the id handed
    // to the battle scene.
    const GdsBattleView* layout = nullptr;
    if (mode == Mode::EventTower) {
        const EventTowerData* tower =
            user && user->EventTowerDataDict ? user->EventTowerDataDict->get(E::EventTowerId) : nullptr;
        if (tower && tower->Stage)
            layout = OptionalRecord(GdsManager::IdBattleViewDictionary, tower->Stage->BattleViewId);
    } else if (const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, model.StageId.value_or(""))) {
        if (!stage->AssignedBgm.empty()) musicId = stage->AssignedBgm;
        layout = OptionalRecord(GdsManager::IdBattleViewDictionary, stage->BattleView);
    }
    GateView* gate = GateView::Instance();
    // All three are needed further on, so a gap is reported here, before any asset is loaded or a
    // begin command is sent.
    if (!user || !layout || !gate) {
        engine::Log::Error("EditTeamPageView: the fight has no stage layout or battle board");
        EndFightRun();
        co_return;
    }
    std::vector<std::string> enemies;
    for (const std::shared_ptr<StageEnemy>& enemy : layout->Enemies)
        if (enemy && !enemy->Monster.empty()) enemies.push_back(enemy->Monster);
    for (const std::string& boss : layout->BossId)
        if (!boss.empty()) enemies.push_back(boss);
    // The team stores the ids of the player's own heroes, while the loader gets the base ids.
    // Empty slots and unknown ids find no hero and are left out.
    std::vector<std::string> heroes;
    if (const TeamData* team = SavedTeam(*user, mode, E::CurrentSelectTeam().value_or("")))
        for (const auto& [pos, heroId] : team->Heroes)
            if (const HeroData* hero = user->GetHeroDataByGuid(heroId)) heroes.push_back(hero->BaseId);

    engine::Routine load = battle_start::LoadResources(layout->BgTop, enemies, heroes, model.StageId.value_or(""),
                                                       model.ChallengeBattleId, "EditTeamPageView");
    co_await std::move(load);

    // A run never starts on the reply of an earlier one.
    PveFightCommand::RealYieldResult = nullptr;
    // All four places are cleared after the load and before Execute. Later would risk wiping the
    // new reply, and a reply left over would satisfy BeginReplyArrived at once.
    TitanFightBeginCommand::ResponseData = nullptr;
    WorldBossFightBeginCommand::ResponseData = nullptr;
    model.EventTowerResponseData = nullptr;
    const std::shared_ptr<AbstractCommand> command = GetFightCommand();
    if (!command) {
        EndFightRun();
        co_return;
    }
    // A begin refused by its check or by the server ends the wait.
    _fightBeginFailed = false;
    // The failure event is shared by all commands, so the name is kept to tell this one's refusal
    // from that of another command running meanwhile.
    const std::optional<std::string> beginName = command->Name();
    // Subscribed before Execute, so that a refusal raised during the call itself is not missed.
    _beginFailSubscription = AbstractCommand::ExecuteFailEvent.Subscribe(
        [this, beginName](AbstractCommand& failed, AbstractCommand::CommandExecuteEnum, int32_t) {
            if (failed.Name() == beginName) _fightBeginFailed = true;
        });
    command->Execute();
    // Ends on whichever comes first, failure or reply. Without the failure flag a refused begin
    // would leave the page waiting behind the mask.
    co_await engine::WaitUntil([this, mode, &model] { return _fightBeginFailed || BeginReplyArrived(mode, model); });
    _beginFailSubscription.Reset();
    if (_fightBeginFailed) {
        EndFightRun();
        co_return;
    }

    CommonMask::HideReloadBtnEvent.Invoke();
    // A successful run does not pass through EndFightRun, so the button is restored here and the
    // escape key on the last line.
    if (engine::Button* button = FightButton.Get()) button->interactable = true;
    const FightType fightType = FightTypeOf(mode);
    // Set ahead of the battle, so the page for a win is already decided when the fight ends.
    GateView::StageWinPageEnum = WinPageOf(mode);
    if (mode == Mode::QuestTeam || mode == Mode::ToLTeam || mode == Mode::DailyQuest)
        QuestListView::CurQuestState = QuestState::Battle;

    UiManager* manager = UiManager::Instance();
    if (!manager) {
        EndFightRun();
        co_return;
    }
    battle_start::OpenBattlePage();
    // Result pages of an earlier fight are taken off the stack, so they do not come up over the
    // new battle.
    manager->PopUi("StageWinPage", UiLayerEnum::Normal);
    manager->PopUi("TitanAttackResultView", UiLayerEnum::Normal);
    // The scene is switched only once the battle page is on the stack. A vanished manager also
    // ends the wait, which could otherwise last for good.
    co_await engine::WaitUntil([] {
        UiManager* current = UiManager::Instance();
        return !current || current->CheckUiExistInStack("BattleUiPage");
    });

    SceneController::SwitchToScene(SceneEnum::Battle);
    // Stays at its default for all modes but the event tower, since the reply pointer was cleared
    // above and only that mode waits for it.
    CommandChangeInfo towerReply;
    if (model.EventTowerResponseData) towerReply = CommandChangeInfo(model.EventTowerResponseData);
    // Handed over after the switch to the battle scene and before the wait for the start, which
    // needs the fight's data in place.
    BattleSceneView::SetFightDataAction.Invoke(model.StageOrChallengeBattleId(), fightType, towerReply, layout->Id);
    // The music id is empty when the stage assigns none, and in EventTower mode, where it is not
    // looked up. The callback sends the tutorial step "battle1" only if something is listening for
    // it.
    engine::Routine start = battle_start::AwaitBattleStart(musicId, [] {
        if (Messenger::ListenerCount(TutorialGuideEvent) > 0)
            Messenger::Broadcast<std::string, TutorialGuideCondition>(TutorialGuideEvent, "battle1", nullptr);
    });
    co_await std::move(start);
    SetCanBeClosedByEscapeBtn(true);
}
