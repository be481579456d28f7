#pragma once
// The team editor screen ("EditTeamPage"): the teams of the editor's mode as a table of team groups, the hero,
// troop and item panels of one team, the set of edited teams and their save by the mode's command, and in the
// battle modes the energy cost, the raid entry and the fight start. It stays active under screens opened above
// it, so that its fight-start routine runs on while the battle screen opens. Closing with unsaved edits asks
// through the remind pop-up, which calls DiscardOption or SaveOption back.
//
// Its statics outlive the screen: the action the hero cards raise when the selected slot's hero is removed and
// the templates the team groups instantiate (one team item per position, one item slot per battle-item slot).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "battle/scene/RemindTipPopupView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "foundation/ResourceUnit.h"
#include "net/AbstractCommand.h"
#include "net/records/TeamData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "player/records/RecordMaps.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IGuideHandler.h"
#include "ui/framework/IView.h"

class EditTeamHeroPanelView;
class EditTeamItemPanelView;
class EditTeamTroopPanelView;
class EnergyView;
class TableView;
class TeamGroupView;

namespace engine {
class CanvasGroup;
}

// Which panel of the editor is shown.
enum class EditTeamTypeEnum : int32_t { EditGroup = 1, EditHero = 2, EditTroop = 3, EditItem = 4 };

class EditTeamPageView : public AbstractUiViewBase<EditTeamPageModelView>,
                         public IGuideHandler,
                         public IForbiddenHidden,
                         public TeamEditorOptions {
public:
    using TemplateUnit = ResourceUnit<engine::Template>;
    static constexpr const char* Name = "EditTeamPage";
    // The templates the page preloads for its team groups.
    static constexpr const char* TeamItemViewPath = "Hero/New/Templates/TeamItemView";
    static constexpr const char* TeamGroupItemSlotPath = "Hero/New/Templates/TeamGroupItemSlot";

    // Raised when the hero of the selected slot is removed.
    static inline std::function<void()> SelectedHeroRemovedAction;
    // Null until the page has loaded them; a team group makes no team items or slots without them.
    static inline std::shared_ptr<TemplateUnit> TeamItemViewResource;
    static inline std::shared_ptr<TemplateUnit> TeamGroupItemSlotResource;

    // ---- Parts of the screen (template fields).
    engine::NodeRef BattleButtonContainer;
    engine::Ref<engine::Button> FightButton;
    engine::Ref<engine::Image> FightButtonBackground;
    engine::NodeRef NormalButtonContainer;
    engine::Ref<engine::Button> ApplyButton;
    engine::Ref<engine::Text> EnergyCostText;
    engine::Ref<engine::CanvasGroup> TeamGroupsPanel;
    engine::Ref<engine::CanvasGroup> HeroPanelGroup;
    engine::Ref<engine::CanvasGroup> TroopPanelGroup;
    engine::Ref<engine::CanvasGroup> ItemPanelGroup;
    engine::Ref<EditTeamHeroPanelView> HeroPanel;
    engine::Ref<EditTeamTroopPanelView> TroopPanel;
    engine::Ref<EditTeamItemPanelView> ItemPanel;
    engine::Ref<::EnergyView> EnergyView;
    engine::Ref<::TableView> TeamGroupTableView;
    std::vector<engine::NodeRef> InSeasonEventMarks;
    std::vector<engine::NodeRef> CostReducedMarks;
    engine::Ref<engine::Button> ChangeFormationButton;
    engine::NodeRef RaidPanel;
    engine::Ref<engine::Text> RaidTicketText;
    engine::Ref<engine::Button> RaidOpenButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // An EditTeamPageParam is handed to the model view; any other parameter is ignored.
    void SetData(const std::any& param) override;
    bool IsForbiddenHidden() override { return true; }
    // For the tutorial: the node that the team group of row 0 gives; none for a negative index.
    engine::Node* GetNodeByIndex(int32_t index, const std::string& listKey) override;
    // The close request: back to the team groups from a panel, the remind pop-up for unsaved edits, else the
    // page closes (and an arena-defence editor returns to its arena).
    void CloseMethod() override;

    // Saves the edits with the mode's command; false when a rule of the page or the command's check refused.
    bool SaveData();
    void DiscardOption() override;
    void SaveOption() override;
    static void TryOpenDefenderFormationSettingMainView();

    // ---- The fight start.
    void FightButtonClick();
    // Stops a running fight-start routine and starts a new one.
    void StartFight();
    // The mode's fight-begin command; null when the mode has none or its records are missing.
    std::shared_ptr<AbstractCommand> GetFightCommand();
    bool FightRoutineRunning() const { return _fightRoutine.IsRunning(); }

    // ---- Editing state, read by the tests of the page.
    EditTeamTypeEnum EditTeamType() const { return _editTeamType; }
    bool DataChanged() const { return _dataChanged; }
    const Dict<TeamData>& ChangedTeams() const { return _changedTeam; }

    static void ResetStaticFields();
    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void AfterBaseOnDisable() override;
    void PreparePreLoadResources() override;
    void ShowDefaultData() override;
    void ClearPreloadResources() override;

private:
    // The page's callbacks on its panels, set at every showing.
    void WirePanels();
    void Subscribe();
    void Unsubscribe();
    void RefreshEnergyColor();
    void RefreshByMode();
    void RefreshTable();
    void SetPanelGroups();
    void ShowBattleButtons(bool battle);
    // Greys the fight button for a selected team without heroes; with enableForHero a team with heroes also
    // enables it.
    void RefreshFightButton(bool enableForHero);
    bool SelectedTeamHasHero() const;
    void ResetEditing();
    void ApplyButtonClick();
    void CloseRequest();
    void OpenRemindPopup(bool isClose);
    void MarkTeamChanged();
    // Whether the copy's team under the key holds a hero.
    static bool TeamHasHero(const Dict<TeamData>* teams, const std::string& teamId);
    // The table row of a team key and back, by the arena type of an arena-defence editor.
    static int32_t RowOffset();
    void ShowShortageDialogue();
    void ShowTitanOverDialogue();
    void EndFightRun();
    engine::Routine StartFightRoutine();
    void RecordTeamSaveLog(const char* action);

    // Event handlers.
    void OnCreateCell(TableView* table, int row, engine::Node* cell);
    void OnFocusIndexChange(int row);
    void OnTeamGroupHeroOrTroopClick(const std::string& teamId, bool hero, const std::string& pos);
    void OnTeamGroupDefaultButtonClick(const std::string& teamId);
    void OnTeamGroupItemClick(const std::string& teamId);
    void OnChangeTeamName(bool changed, const std::string& name, const std::string& teamId);
    void OnTeamShareClick(const std::string& teamId);
    void OnChangeDefenderId(const std::string& formationId);
    void OnAddTroop(const std::string& pos);

    EditTeamTypeEnum _editTeamType = EditTeamTypeEnum::EditGroup;
    bool _dataChanged = false;
    bool _dataTeamNameChanged = false;
    bool _defaultTeamChanged = false;
    Dict<TeamData> _changedTeam;
    Dict<std::string> _changTeamName;
    Dict<std::string> _changeFormationId;
    std::map<int, engine::Ref<TeamGroupView>> _teamGroupViewCache;
    bool _isFirstRefresh = true;
    bool _isClose = false;
    bool _isShareTeam = false;
    int64_t _time = 0;
    engine::RoutineHandle _fightRoutine;
    // Set by the fail event of the begin command the running routine waits for.
    bool _fightBeginFailed = false;

    std::vector<EventToken> _buttonTokens;
    Event<TableView*, int, engine::Node*>::Subscription _cellSubscription;
    Event<int>::Subscription _focusSubscription;
    Event<const std::string&, bool, const std::string&>::Subscription _heroOrTroopSubscription;
    Event<const std::string&>::Subscription _defaultSubscription;
    Event<const std::string&>::Subscription _itemSubscription;
    Event<bool, const std::string&, const std::string&>::Subscription _nameSubscription;
    Event<const std::string&>::Subscription _shareSubscription;
    Event<const std::string&>::Subscription _formationSubscription;
    Event<>::Subscription _worldEnergySubscription;
    Event<>::Subscription _titanEnergySubscription;
    AbstractCommand::CommandExecuteFailEvent::Subscription _beginFailSubscription;
};
