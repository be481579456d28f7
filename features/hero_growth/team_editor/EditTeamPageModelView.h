#pragma once
// The team editor's model view. Its static part outlives the page and is read by the panels, the hero and
// troop cards and several mode screens: the mode with its arena type, stage mode and event keys, the selected
// team and slot, the default team, and one working copy of teams per mode, deep-copied from the player state
// on first use and dropped when the page is hidden or a team save succeeds or fails. The per-object part
// holds what the page was opened with and, for the modes that start a fight, the energy cost, its
// sufficiency, the energy item offered on shortage and the raid data.
//
// The selected team, the mode and the event keys are kept in ui/cards' TeamEditorState, which the team
// widgets and troop cards below this layer share; the members here are references to it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/AbstractCommand.h"
#include "net/records/TeamData.h"
#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"
#include "ui/cards/TeamEditorState.h"
#include "ui/framework/ModelViewBase.h"

class AllianceData;
class UserData;
struct EditTeamPageParam;

class EditTeamPageModelView : public ModelViewBase {
public:
    // Energy items offered on a shortage, and the raid ticket.
    static constexpr const char* WorldEnergyItemId = "1072";
    static constexpr const char* TitanEnergyItemId = "1075";
    static constexpr const char* RaidTicketItemId = "1073";

    // ---- Static state.
    static const std::optional<std::string>& CurrentSelectTeam();
    // Every assignment raises CurrentSelectTeamChangedAction, the same value included.
    static void SetCurrentSelectTeam(std::optional<std::string> teamId);
    static inline auto& CurrentSelectTeamChangedAction = TeamEditorState::SelectedTeamChangedEvent;

    static inline std::optional<int32_t> AutoSelectPos;
    static inline std::string CurrentDefaultTeam;  // may differ from the player's until saved
    static inline std::string CurrentSelectPos;    // "0" to "4"; empty for none
    static inline GdsEnumArenaType& ArenaType = TeamEditorState::ArenaType;
    static inline std::optional<std::string> ModesDataId;
    static inline ::EditTeamPageModeEnum& EditTeamPageModeEnum = TeamEditorState::Mode;
    static inline std::string& ChallengeEventId = TeamEditorState::ChallengeEventId;  // empty for none
    static inline int32_t& ChallengeEventModesIndex = TeamEditorState::ChallengeEventModesIndex;
    static inline std::string& EventTowerId = TeamEditorState::EventTowerId;  // empty for none
    static inline bool ShowChangeFormation = false;
    static inline bool QuestMode = false;  // the ToL editor edits the hard team
    static inline int32_t SelectModesDataIndex = 0;

    static ::EditTeamPageModeEnum EditTeamPageMode() { return EditTeamPageModeEnum; }

    // ---- Mode queries.
    static bool IsWorldTeam() { return Is(::EditTeamPageModeEnum::WorldTeam); }
    static bool IsTitanTeam() { return Is(::EditTeamPageModeEnum::TitanTeam); }
    static bool IsQuestTeam() {
        return Is(::EditTeamPageModeEnum::QuestTeam) || Is(::EditTeamPageModeEnum::DailyQuest);
    }
    static bool IsHistoryTeam() { return Is(::EditTeamPageModeEnum::HistoryTeam); }
    static bool IsArenaDefenseTeam() { return Is(::EditTeamPageModeEnum::ArenaDefenceTeam); }
    static bool IsChallengeEventTeam() { return Is(::EditTeamPageModeEnum::ChallengeEventTeam); }
    static bool IsChallengeBattleTeam() { return Is(::EditTeamPageModeEnum::ChallengeBattleTeam); }
    static bool IsRankArenaTeam() { return Is(::EditTeamPageModeEnum::RankArenaTeam); }
    static bool IsWorldBossTeam() { return Is(::EditTeamPageModeEnum::WorldBossTeam); }
    static bool IsGveTeam() { return Is(::EditTeamPageModeEnum::GveTeam); }
    static bool IsToLTeam() { return Is(::EditTeamPageModeEnum::ToLTeam); }
    static bool IsTournamentTeam() { return Is(::EditTeamPageModeEnum::TournamentTeam); }
    static bool IsGvgDefenseTeam() { return Is(::EditTeamPageModeEnum::GvgDefense); }
    static bool IsGvgAttackTeam() { return Is(::EditTeamPageModeEnum::GvgAttack); }
    static bool IsEventTowerTeam() { return Is(::EditTeamPageModeEnum::EventTower); }
    static bool IsSpQuestTeam() { return Is(::EditTeamPageModeEnum::SpQuest); }
    // The modes that edit special teams rather than the normal or arena teams.
    static bool IsSpecialTeam();
    // The modes whose editor starts a fight.
    static bool BattleMode();
    // The battle modes whose fight costs world energy: campaign, quest, history, challenge event, ToL, SP and
    // daily quest.
    static bool UsesWorldEnergy();

    // ---- Static operations.
    // The working copy of the current mode's teams, made on first use; null when the mode has none (an arena
    // type or challenge-event index outside its range, no player, or a special team the player lacks).
    static Dict<TeamData>* Teams();
    // The hero or troop at CurrentSelectPos of the team CurrentSelectTeam in Teams; none when any of them is
    // missing or the slot is empty.
    static std::optional<std::string> CurrentSelectHeroId();
    static std::optional<std::string> CurrentSelectTroopId();
    // The attack editor's mode for an arena: Senior the ranked arena, Tournament the tournament, else the
    // junior arena.
    static ::EditTeamPageModeEnum GetEditTeamPageModeEnumByArenaType(GdsEnumArenaType arenaType);
    // The display name of a team in a mode: the mode's own title for the special and defence modes, else the
    // localised "ui_team" and the order text for a default name, or the stored name.
    static std::string GetTeamNameByEditTeamPageModeEnum(::EditTeamPageModeEnum mode, const std::string& teamName,
                                                         const std::string& teamOrder);
    // Drops every working copy; the next read of Teams copies the player state afresh.
    static void ResetTeamData();
    static std::shared_ptr<::UserData> UserData();
    static std::shared_ptr<::AllianceData> AllianceData();
    static void ResetStaticFields();

    // ---- Per-object state.
    std::optional<std::string> StageId;
    std::optional<std::string> GveId;
    bool AutoSignUp = false;
    std::optional<std::string> FightType;
    std::optional<std::string> SpQuestSetId;
    int32_t SpQuestModeIndex = 0;
    bool IsDataReady = false;
    std::vector<std::string> TeamKeyList;  // the keys of Teams in numeric order
    std::string ChallengeBattleId;         // the event tower's initial battle
    int32_t EnergyCost = 0;
    bool HasEnoughEnergy = false;
    std::optional<std::string> EnergyItemId;
    int32_t RaidItemNumber = 0;
    bool CanRaid = false;
    std::shared_ptr<CommonFightBeginResponseData> EventTowerResponseData;

    // Stores the opening values in a fixed order: the selected team is assigned (and its event raised) before
    // the arena type and the later values are stored.
    void SetData(::EditTeamPageModeEnum mode, const std::optional<std::string>& stageId,
                 const std::optional<std::string>& modesDataId, const std::string& teamId, GdsEnumArenaType arenaType,
                 const std::optional<std::string>& challengeEventId, int32_t modeIndex,
                 const std::optional<std::string>& gveId, bool autoSignUp, std::optional<int32_t> selectPos,
                 const std::optional<std::string>& eventTowerId, bool showChangeFormation,
                 const std::optional<std::string>& fightType, const std::optional<std::string>& spQuestSetId,
                 int32_t spQuestModeIndex);
    void SetData(const EditTeamPageParam& param);

    // The stage the battle scene is given: the event tower's battle, else StageId.
    std::string StageOrChallengeBattleId() const;
    // Whether a running season event covers StageId; never for the event tower.
    bool InSeasonEvent() const;
    // 1 - the covering season event's reduce rate / 10000; 1 without one.
    float SeasonEventReduceRate() const;
    void RefreshHasEnoughEnergy();

    bool DataReady() const override { return IsDataReady; }
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;
    void ClearData() override;

private:
    static bool Is(::EditTeamPageModeEnum mode) { return EditTeamPageModeEnum == mode; }
    // The static slot that holds the current mode's copy; null for a mode with no copy.
    static std::optional<Dict<TeamData>>* CurrentSlot();
    void UpdateEnergyAndRaid(const ::UserData& user);
    void OnCommandSettled(const AbstractCommand& command);

    static inline std::optional<Dict<TeamData>> _normalTeams;
    static inline std::optional<Dict<TeamData>> _juniorArenaTeams;
    static inline std::optional<Dict<TeamData>> _seniorArenaTeams;
    static inline std::optional<Dict<TeamData>> _topArenaTeams;
    static inline std::optional<Dict<TeamData>> _tournamentDefenseTeam;
    static inline std::optional<Dict<TeamData>> _challengeEventRareTeam;
    static inline std::optional<Dict<TeamData>> _challengeEventEpicTeam;
    static inline std::optional<Dict<TeamData>> _challengeEventLegendaryTeam;
    static inline std::optional<Dict<TeamData>> _challengeBattleTeam;
    static inline std::optional<Dict<TeamData>> _rankArenaTeam;
    static inline std::optional<Dict<TeamData>> _tournamentAttackTeam;
    static inline std::optional<Dict<TeamData>> _gveTeam;
    static inline std::optional<Dict<TeamData>> _tolEasyTeam;
    static inline std::optional<Dict<TeamData>> _tolHardTeam;
    static inline std::optional<Dict<TeamData>> _gvgDefenseTeam;
    static inline std::optional<Dict<TeamData>> _gvgAttackTeam;
    static inline std::optional<Dict<TeamData>> _eventTowerTeam;

    AbstractCommand::CommandExecuteSuccessEvent::Subscription successSubscription_;
    AbstractCommand::CommandExecuteFailEvent::Subscription failSubscription_;
};
