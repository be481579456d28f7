/*
 * Keeps the editor's working copies of the teams, one slot per kind of team, and works out what a
 * fight started from the editor costs. SetData stores the opening values and raises the change
 * event; UpdateInternalData lists the team keys and, in battle modes, reads the cost and raid data
 * from the game tables. Teams finds the slot through CurrentSlot from the static mode fields and
 * fills it from the player state when it is empty, so panels that ask under the same mode edit the
 * same copy. While the object is active it listens for finished commands, and a team save makes it
 * drop every copy.
 */
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"

#include <algorithm>
#include <utility>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "features/hero_growth/commands/EditTeamCommand.h"
#include "features/hero_growth/commands/SetModeTeamsCommand.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "foundation/I18N.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "player/records/StageRecords.h"
#include "ui/params/EditTeamPageParam.h"

namespace {

using Mode = EditTeamPageModeEnum;

// The team saves whose outcome makes the working copies stale.
constexpr std::string_view kRefreshArenaDefence = "refresh_arena_defence";
constexpr std::string_view kEventTowerFightBegin = "event_tower_fight_begin";

bool IsTeamSave(std::string_view name) {
    return name == EditTeamCommand::WireName || name == SetSpecialTeamCommand::WireName || name == kRefreshArenaDefence;
}

// The value in the team's slot map at the key; none when the team, key or value is missing.
std::optional<std::string> SlotValue(const TeamData::SlotMap TeamData::*slots) {
    // The member pointer chooses heroes or troops, so both lookups share this path. Calling Teams
    // may make the working copy here, on first use.
    const Dict<TeamData>* teams = EditTeamPageModelView::Teams();
    const std::optional<std::string>& teamId = EditTeamPageModelView::CurrentSelectTeam();
    const std::string& pos = EditTeamPageModelView::CurrentSelectPos;
    if (!teams || !teamId || teamId->empty() || pos.empty()) return std::nullopt;
    auto team = teams->find(*teamId);
    if (team == teams->end()) return std::nullopt;
    const TeamData::SlotMap& map = team->second.*slots;
    auto slot = map.find(pos);
    if (slot == map.end() || slot->second.empty()) return std::nullopt;
    return slot->second;
}

}  // namespace

const std::optional<std::string>& EditTeamPageModelView::CurrentSelectTeam() {
    return TeamEditorState::CurrentSelectTeam();
}

void EditTeamPageModelView::SetCurrentSelectTeam(std::optional<std::string> teamId) {
    TeamEditorState::SetCurrentSelectTeam(std::move(teamId));
}

// This is not the same set as the modes with slots of their own in CurrentSlot: ArenaDefenceTeam
// has its own slots there but does not count as special here.
bool EditTeamPageModelView::IsSpecialTeam() {
    switch (EditTeamPageModeEnum) {
        case Mode::ChallengeEventTeam:
        case Mode::ChallengeBattleTeam:
        case Mode::RankArenaTeam:
        case Mode::GveTeam:
        case Mode::ToLTeam:
        case Mode::TournamentTeam:
        case Mode::GvgDefense:
        case Mode::GvgAttack:
        case Mode::EventTower:
            return true;
        default:
            return false;
    }
}

// UpdateInternalData works out cost and raid data for these modes only. A mode added here also
// needs a case in UpdateEnergyAndRaid, or its cost stays 0, and unless it is the event tower it is
// looked up by StageId in the stage table.
bool EditTeamPageModelView::BattleMode() {
    switch (EditTeamPageModeEnum) {
        case Mode::WorldTeam:
        case Mode::TitanTeam:
        case Mode::QuestTeam:
        case Mode::HistoryTeam:
        case Mode::ChallengeEventTeam:
        case Mode::WorldBossTeam:
        case Mode::ToLTeam:
        case Mode::EventTower:
        case Mode::SpQuest:
        case Mode::DailyQuest:
            return true;
        default:
            return false;
    }
}

// Returns the slot and not the teams in it, so that Teams can tell a mode without a copy (null)
// from a copy not made yet (an empty optional).
std::optional<Dict<TeamData>>* EditTeamPageModelView::CurrentSlot() {
    switch (EditTeamPageModeEnum) {
        case Mode::ArenaDefenceTeam:
            switch (ArenaType) {
                case GdsEnumArenaType::Junior:
                    return &_juniorArenaTeams;
                case GdsEnumArenaType::Senior:
                    return &_seniorArenaTeams;
                case GdsEnumArenaType::Top:
                    return &_topArenaTeams;
                case GdsEnumArenaType::Tournament:
                    return &_tournamentDefenseTeam;
                default:
                    return nullptr;
            }
        case Mode::ChallengeEventTeam:
            switch (ChallengeEventModesIndex) {
                case 0:
                    return &_challengeEventRareTeam;
                case 1:
                    return &_challengeEventEpicTeam;
                case 2:
                    return &_challengeEventLegendaryTeam;
                default:
                    return nullptr;
            }
        case Mode::ChallengeBattleTeam:
            return &_challengeBattleTeam;
        case Mode::RankArenaTeam:
            return &_rankArenaTeam;
        case Mode::GveTeam:
            return &_gveTeam;
        case Mode::ToLTeam:
            // The two ToL teams have separate copies, so switching QuestMode leaves the edits to
            // the other one in place.
            return QuestMode ? &_tolHardTeam : &_tolEasyTeam;
        case Mode::TournamentTeam:
            return &_tournamentAttackTeam;
        case Mode::GvgDefense:
            return &_gvgDefenseTeam;
        case Mode::GvgAttack:
            return &_gvgAttackTeam;
        case Mode::EventTower:
            return &_eventTowerTeam;
        default:
            // All remaining modes share one copy: an edit made under WorldTeam is still there
            // under TitanTeam until the copies are dropped.
            return &_normalTeams;
    }
}

// The pointer leads into the slot itself, so changes made through it are the unsaved edits. It
// must not be kept across ResetTeamData, which destroys what it points to.
Dict<TeamData>* EditTeamPageModelView::Teams() {
    std::optional<Dict<TeamData>>* slot = CurrentSlot();
    if (!slot) return nullptr;
    if (!*slot) {
        const std::shared_ptr<::UserData> user = UserData();
        if (!user) return nullptr;
        std::optional<std::string> towerId;
        if (!EventTowerId.empty()) towerId = EventTowerId;
        try {
            *slot = UserData::GetCloneTeamDataByTeamTypeAndOtherType(*user, EditTeamPageModeEnum, ArenaType,
                                                                     ChallengeEventModesIndex, QuestMode, towerId);
        } catch (const KeyNotFoundException& e) {
            // The opener names a special team the player does not hold: the editor shows no team and saves
            // nothing, as for a mode without a copy.
            engine::Log::Error(std::string("EditTeamPageModelView: no team copy for the mode: ") + e.what());
            // The assignment did not take place, so the slot stays empty and the next call tries
            // the clone again.
            return nullptr;
        }
    }
    return *slot ? &**slot : nullptr;
}

std::optional<std::string> EditTeamPageModelView::CurrentSelectHeroId() { return SlotValue(&TeamData::Heroes); }

std::optional<std::string> EditTeamPageModelView::CurrentSelectTroopId() { return SlotValue(&TeamData::Troops); }

::EditTeamPageModeEnum EditTeamPageModelView::GetEditTeamPageModeEnumByArenaType(GdsEnumArenaType arenaType) {
    switch (arenaType) {
        case GdsEnumArenaType::Senior:
            return Mode::RankArenaTeam;
        case GdsEnumArenaType::Tournament:
            return Mode::TournamentTeam;
        default:
            return Mode::ArenaTeam;
    }
}

std::string EditTeamPageModelView::GetTeamNameByEditTeamPageModeEnum(::EditTeamPageModeEnum mode,
                                                                     const std::string& teamName,
                                                                     const std::string& teamOrder) {
    switch (mode) {
        case Mode::ArenaDefenceTeam:
            return I18N::GetString("ui_defense_team");
        case Mode::ChallengeEventTeam:
            return I18N::GetString("ce_event_team_name");
        case Mode::ChallengeBattleTeam:
            return I18N::GetString("challenge_battle_team_name");
        case Mode::RankArenaTeam:
        case Mode::GveTeam:
        case Mode::TournamentTeam:
        case Mode::EventTower:
            return I18N::GetString("ui_team_attack");
        case Mode::ToLTeam:
            return I18N::GetString("tol_team_title");
        case Mode::GvgDefense:
            return I18N::GetString("gvg_defense_team");
        case Mode::GvgAttack:
            return I18N::GetString("gvg_attack_team");
        default:
            // A name counts as a default one when "ui_team" occurs anywhere in it. With the order
            // "2" the result is the localised text followed directly by 2. Any other name, an
            // empty one included, comes back unchanged.
            if (teamName.find("ui_team") != std::string::npos) return I18N::GetString("ui_team") + teamOrder;
            return teamName;
    }
}

void EditTeamPageModelView::ResetTeamData() {
    // A slot added to the class must join this list too, or its copy would survive a save and go
    // on showing the old teams.
    for (std::optional<Dict<TeamData>>* slot :
         {&_normalTeams, &_juniorArenaTeams, &_seniorArenaTeams, &_topArenaTeams, &_tournamentDefenseTeam,
          &_challengeEventRareTeam, &_challengeEventEpicTeam, &_challengeEventLegendaryTeam, &_challengeBattleTeam,
          &_rankArenaTeam, &_tournamentAttackTeam, &_gveTeam, &_tolEasyTeam, &_tolHardTeam, &_gvgDefenseTeam,
          &_gvgAttackTeam, &_eventTowerTeam}) {
        // The hero panel's sort may still point at these teams: it goes back to the player's own first.
        if (*slot && HeroCompareUtils::HeroSortTeam == &**slot) {
            const std::shared_ptr<::UserData> user = UserData();
            // The sort pointer has to move before the reset below destroys the teams it points to.
            // With no player, or a player without teams, it becomes null.
            HeroCompareUtils::HeroSortTeam = user && user->Teams ? &*user->Teams : nullptr;
        }
        slot->reset();
    }
}

std::shared_ptr<::UserData> EditTeamPageModelView::UserData() { return UserDataUpdateManager::UserDataInstance; }

std::shared_ptr<::AllianceData> EditTeamPageModelView::AllianceData() {
    return UserDataUpdateManager::AllianceInstance;
}

// Clears the static part only; an existing object keeps its stage, cost and raid values and its
// IsDataReady flag.
void EditTeamPageModelView::ResetStaticFields() {
    // The selected team with its change event, the mode and the event keys.
    TeamEditorState::ResetStaticFields();
    ResetTeamData();
    AutoSelectPos.reset();
    CurrentDefaultTeam.clear();
    CurrentSelectPos.clear();
    ArenaType = GdsEnumArenaType::None;
    ModesDataId.reset();
    ShowChangeFormation = false;
    QuestMode = false;
    SelectModesDataIndex = 0;
}

void EditTeamPageModelView::SetData(::EditTeamPageModeEnum mode, const std::optional<std::string>& stageId,
                                    const std::optional<std::string>& modesDataId, const std::string& teamId,
                                    GdsEnumArenaType arenaType, const std::optional<std::string>& challengeEventId,
                                    int32_t modeIndex, const std::optional<std::string>& gveId, bool autoSignUp,
                                    std::optional<int32_t> selectPos, const std::optional<std::string>& eventTowerId,
                                    bool showChangeFormation, const std::optional<std::string>& fightType,
                                    const std::optional<std::string>& spQuestSetId, int32_t spQuestModeIndex) {
    StageId = stageId;
    ModesDataId = modesDataId;
    // The mode is stored before the team is selected, so a handler of the selection event that
    // calls Teams already gets the slot lookup of the new mode.
    EditTeamPageModeEnum = mode;
    // Raises the selection event before the later values are stored.
    SetCurrentSelectTeam(teamId);
    ArenaType = arenaType;
    ChallengeEventId = challengeEventId.value_or("");
    ChallengeEventModesIndex = modeIndex;
    AutoSignUp = autoSignUp;
    GveId = gveId;
    AutoSelectPos = selectPos;
    EventTowerId = eventTowerId.value_or("");
    // The opened team decides which ToL copy is edited: QuestMode is true when its id is the
    // player's hard team, and false for another id or without a player. Other modes leave the flag
    // alone, and CurrentSlot reads it for ToLTeam only.
    if (mode == Mode::ToLTeam) {
        const std::shared_ptr<::UserData> user = UserData();
        QuestMode = user && teamId == user->HardToLTeamId;
    }
    // DataReady returns this flag, so it is set before the change event goes out.
    IsDataReady = true;
    ShowChangeFormation = showChangeFormation;
    FightType = fightType;
    SpQuestSetId = spQuestSetId;
    SpQuestModeIndex = spQuestModeIndex;
    InvokeDataChangeEvent();
}

void EditTeamPageModelView::SetData(const EditTeamPageParam& param) {
    SetData(param.Mode, param.StageId, param.ModesDataId, param.TeamId, param.ArenaType, param.ChallengeEventId,
            param.ChallengeEventModesIndex, param.GveId, param.AutoSignUp, param.SelectPos, param.EventTowerId,
            param.ShowChangeFormation, param.FightType, param.SpQuestSetId, param.SpQuestModeIndex);
}

// UpdateEnergyAndRaid fills in ChallengeBattleId, so for the event tower this can be empty until
// the first update.
std::string EditTeamPageModelView::StageOrChallengeBattleId() const {
    return IsEventTowerTeam() ? ChallengeBattleId : StageId.value_or("");
}

bool EditTeamPageModelView::InSeasonEvent() const {
    if (IsEventTowerTeam()) return false;
    const std::shared_ptr<::UserData> user = UserData();
    return user && user->GetEffectiveSeasonEventIdByStageId(StageId.value_or("")).has_value();
}

// The result is a factor on the cost: a reduce rate of 2000 gives 1 - 2000 / 10000 = 0.8, and 1
// means the full price.
float EditTeamPageModelView::SeasonEventReduceRate() const {
    const std::shared_ptr<::UserData> user = UserData();
    return user ? user->GetSeasonEventStageEnergyCostReduceRate(StageId.value_or("")) : 1.0f;
}

// These are the modes for which UpdateEnergyAndRaid reads a WorldEnergy cost. The two lists must
// stay in step, or the cost would be compared with the wrong balance.
bool EditTeamPageModelView::UsesWorldEnergy() {
    switch (EditTeamPageModeEnum) {
        case Mode::WorldTeam:
        case Mode::QuestTeam:
        case Mode::HistoryTeam:
        case Mode::ChallengeEventTeam:
        case Mode::ToLTeam:
        case Mode::SpQuest:
        case Mode::DailyQuest:
            return true;
        default:
            return false;
    }
}

// Compares against the stored EnergyCost, so the cost must be worked out first; UpdateInternalData
// calls the two in that order. Without a player the previous answer stays.
void EditTeamPageModelView::RefreshHasEnoughEnergy() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (UsesWorldEnergy()) {
        // An exact balance is enough: 10 energy covers a cost of 10.
        HasEnoughEnergy = user->WorldEnergy >= EnergyCost;
        return;
    }
    switch (EditTeamPageModeEnum) {
        case Mode::TitanTeam:
            HasEnoughEnergy = user->TitanEnergy >= EnergyCost;
            break;
        case Mode::WorldBossTeam:
            HasEnoughEnergy = user->WorldBossEnergy >= EnergyCost;
            break;
        // GveTeam and GvgAttack are not battle modes, so UpdateInternalData returns before
        // reaching this check for them and only a direct call gets here. Both need just one unit
        // left and ignore EnergyCost. GVE energy is looked up by id, so without an id the previous
        // answer stays.
        case Mode::GveTeam:
            if (GveId && !GveId->empty()) HasEnoughEnergy = user->GetGveEnergy(*GveId) > 0;
            break;
        case Mode::GvgAttack:
            HasEnoughEnergy = user->GvgEnergy > 0;
            break;
        case Mode::EventTower:
            // The event tower spends the trial-tower tickets.
            HasEnoughEnergy = user->TrainTowerTicket >= EnergyCost;
            break;
        // The remaining modes have no balance to compare here and count as having enough.
        default:
            HasEnoughEnergy = true;
            break;
    }
}

// The handlers capture this and stay subscribed until Deactivate. Failure and success both end in
// OnCommandSettled, since either outcome of a save leaves the copies out of date.
void EditTeamPageModelView::Activate() {
    ModelViewBase::Activate();
    failSubscription_ = AbstractCommand::ExecuteFailEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) { OnCommandSettled(command); });
    successSubscription_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            const std::optional<std::string> name = command.Name();
            // The reply to the tower's fight begin is stored for the page and goes no further.
            // Other kinds of the same command fall through to OnCommandSettled, which acts on team
            // saves only. A command without a name compares unequal here.
            if (kind == AbstractCommand::CommandExecuteEnum::Response && name == kEventTowerFightBegin) {
                EventTowerResponseData = info.As<CommonFightBeginResponseData>();
                return;
            }
            OnCommandSettled(command);
        });
}

// Hiding the page discards the unsaved edits of every mode and not just the current one, because
// ResetTeamData empties all slots.
void EditTeamPageModelView::Deactivate() {
    ModelViewBase::Deactivate();
    failSubscription_.Reset();
    successSubscription_.Reset();
    ResetTeamData();
}

// Called for commands of all kinds, so one that has no name or is not a team save is ignored. The
// copies are dropped before the event is raised: a listener that reads Teams then gets a fresh
// clone of the player state. After a failed save this also means that the edits are gone.
void EditTeamPageModelView::OnCommandSettled(const AbstractCommand& command) {
    const std::optional<std::string> name = command.Name();
    if (!name || !IsTeamSave(*name)) return;
    ResetTeamData();
    InvokeDataChangeEvent();
}

// Takes back readiness, so DataReady is false until the next SetData.
void EditTeamPageModelView::ClearData() {
    ModelViewBase::ClearData();
    IsDataReady = false;
}

void EditTeamPageModelView::UpdateInternalData() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    CurrentDefaultTeam = user->DefaultShowTeamId;

    TeamKeyList.clear();
    if (const Dict<TeamData>* teams = Teams())
        for (const auto& [key, team] : *teams) TeamKeyList.push_back(key);
    // The keys are text, and a plain sort would put "10" before "2"; comparing them as numbers
    // gives 2, 10. Keys that do not parse count as 0, and the stable sort keeps equal keys in the
    // order of the dictionary.
    std::stable_sort(TeamKeyList.begin(), TeamKeyList.end(), [](const std::string& a, const std::string& b) {
        return base::TryParseInt64(a).value_or(0) < base::TryParseInt64(b).value_or(0);
    });

    SelectModesDataIndex = 0;
    if (!BattleMode()) {
        // A page reused from a battle-mode visit must not keep showing that visit's cost or raid panel.
        EnergyCost = 0;
        CanRaid = false;
        RaidItemNumber = 0;
        EnergyItemId.reset();
        return;
    }
    UpdateEnergyAndRaid(*user);
    RefreshHasEnoughEnergy();
}

// Works in two steps: it first finds the cost list, from the tower record or from the stage and
// its mode, and then reads from that list the one resource the current mode spends.
void EditTeamPageModelView::UpdateEnergyAndRaid(const ::UserData& user) {
    // A lasting empty list to point at, so costs is never null: a tower without LoseCost or a
    // stage without a cost entry for the mode simply uses this one.
    static const GdsStage::CostItemList kNoCost;
    const GdsStage::CostItemList* costs = &kNoCost;
    std::string modeName;
    if (IsEventTowerTeam()) {
        const GdsEventTower& tower = RequiredRecord(GdsManager::IdEventTowerDictionary, EventTowerId);
        ChallengeBattleId = tower.InitBattle;
        if (tower.LoseCost) costs = &tower.LoseCost->Items;
    } else {
        const std::string stageId = StageId.value_or("");
        const GdsStage& stage = RequiredRecord(GdsManager::IdStageDictionary, stageId);
        int32_t index = 0;
        // FightCost runs parallel to ModesData, so the mode's place in one picks the entry in the
        // other: with modes "a", "b" and "c", "b" gives index 1 and FightCost[1]. Without a mode
        // id the index is 0 and modeName stays empty.
        if (ModesDataId && !ModesDataId->empty()) {
            auto at = std::find(stage.ModesData.begin(), stage.ModesData.end(), *ModesDataId);
            // An id the stage does not list ends the update instead of showing another mode's
            // price. The cost and raid fields have not been touched yet and keep their earlier
            // values.
            if (at == stage.ModesData.end())
                throw ArgumentException("The stage " + stageId + " has no mode " + *ModesDataId);
            index = static_cast<int32_t>(at - stage.ModesData.begin());
            const GdsStageModesData& modes = RequiredRecord(GdsManager::IdStageModesDataDictionary, *ModesDataId);
            modeName = Stage::ModeKey(modes.ModeName);
        }
        SelectModesDataIndex = index;
        // FightCost may be shorter than ModesData; the empty list then stays in place.
        if (static_cast<size_t>(index) < stage.FightCost.size()) costs = &stage.FightCost[static_cast<size_t>(index)];
    }

    // The lambda copies the pointer when it is created, so it has to come after the choice of the
    // list above.
    auto required = [costs](PlayerResourceEnum resource) {
        return static_cast<int32_t>(CostItem::GetRequireValueByPlayerResourceEnum(*costs, resource));
    };
    // Everything is cleared first because each case sets only what it uses: raid data comes from
    // WorldTeam and HistoryTeam alone, and WorldBossTeam and EventTower leave EnergyItemId empty,
    // so they name no item to offer on a shortage.
    EnergyCost = 0;
    RaidItemNumber = 0;
    CanRaid = false;
    EnergyItemId.reset();
    switch (EditTeamPageModeEnum) {
        case Mode::WorldTeam:
        case Mode::HistoryTeam: {
            // The same rounding as the stage fight begin's payment, so the editor shows what is charged.
            const int64_t amount = required(PlayerResourceEnum::WorldEnergy);
            EnergyCost = static_cast<int32_t>(user.GetSeasonEventStageEnergyCost(StageId.value_or(""), amount));
            RaidItemNumber = user.GetItemCountByItemId(RaidTicketItemId);
            CanRaid = UserData::CurrentStageFinishModes(user, StageId.value_or(""), modeName, IsHistoryTeam());
            EnergyItemId = WorldEnergyItemId;
            break;
        }
        case Mode::TitanTeam:
            EnergyCost = required(PlayerResourceEnum::TitanEnergy);
            EnergyItemId = TitanEnergyItemId;
            break;
        case Mode::QuestTeam:
        case Mode::ChallengeEventTeam:
        case Mode::ToLTeam:
        case Mode::SpQuest:
        case Mode::DailyQuest:
            EnergyCost = required(PlayerResourceEnum::WorldEnergy);
            EnergyItemId = WorldEnergyItemId;
            break;
        case Mode::WorldBossTeam:
            EnergyCost = required(PlayerResourceEnum::WorldBossEnergy);
            break;
        case Mode::EventTower:
            EnergyCost = required(PlayerResourceEnum::TrainTowerTicket);
            break;
        default:
            break;
    }
}
