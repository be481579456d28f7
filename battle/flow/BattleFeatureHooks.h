#pragma once
// What the battle reads of the features above it: the campaign's result-page backgrounds, the team editor's
// stage mode, the world boss's begin statics and the tutorial's statics. The features fill the slots in their
// registration functions; the defaults apply until then (and in tests that set none). The soft reload leaves the slots
// alone.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "battle/flow/TutorialStepEventEnum.h"
#include "gamedata/records/campaign/SeasonProvinceStageInfo.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "player/PlayerEnums.h"

class StageEnemyInfo;

struct BattleFeatureHooks {
    // StageResourceConfig::StageWinBgPath and StageDefeatBgPath: addresses of the win and defeat page
    // backgrounds. Default: empty (no background).
    static inline std::function<std::string()> StageWinBgPath;
    static inline std::function<std::string()> StageDefeatBgPath;
    // TutorialManager::IsTutorialBattle: the running battle is the tutorial's scripted battle. Default: false.
    static inline std::function<bool()> IsTutorialBattle;

    static std::string WinBgPath() { return StageWinBgPath ? StageWinBgPath() : std::string(); }
    static std::string DefeatBgPath() { return StageDefeatBgPath ? StageDefeatBgPath() : std::string(); }
    static bool TutorialBattle() { return IsTutorialBattle && IsTutorialBattle(); }

    // TutorialManager::IsTutorialBattle = value; the battle scene clears it when it is disabled. Default:
    // nothing.
    static inline std::function<void(bool value)> SetIsTutorialBattle;
    // EditTeamPageModelView::ModesDataId: the stage mode chosen in the team editor. Default: empty.
    static inline std::function<std::string()> EditTeamPageModesDataId;
    // TutorialManager::DefaultBoard: the scripted board of the current tutorial step, read and written.
    // Defaults: empty, and writing does nothing.
    static inline std::function<std::string()> TutorialDefaultBoard;
    static inline std::function<void(const std::string& board)> SetTutorialDefaultBoard;
    // TutorialManager's CurTutorial id and TutorialStageId: the running tutorial and the stage of its battle.
    // Default: empty.
    static inline std::function<std::string()> CurrentTutorialId;
    static inline std::function<std::string()> TutorialStageId;
    // WorldBossFightBeginCommand's statics: the seed of ResponseData (none while no begin reply is kept) and
    // EnemyInfo. Defaults: none and null.
    static inline std::function<std::optional<int32_t>()> WorldBossBeginSeed;
    static inline std::function<std::shared_ptr<StageEnemyInfo>()> WorldBossEnemyInfo;

    static void TutorialBattle(bool value) {
        if (SetIsTutorialBattle) SetIsTutorialBattle(value);
    }
    static std::string ModesDataId() { return EditTeamPageModesDataId ? EditTeamPageModesDataId() : std::string(); }
    static std::string DefaultBoard() { return TutorialDefaultBoard ? TutorialDefaultBoard() : std::string(); }
    static void DefaultBoard(const std::string& board) {
        if (SetTutorialDefaultBoard) SetTutorialDefaultBoard(board);
    }
    static std::string TutorialId() { return CurrentTutorialId ? CurrentTutorialId() : std::string(); }
    static std::string TutorialStage() { return TutorialStageId ? TutorialStageId() : std::string(); }
    static std::optional<int32_t> WorldBossSeed() {
        return WorldBossBeginSeed ? WorldBossBeginSeed() : std::optional<int32_t>();
    }
    static std::shared_ptr<StageEnemyInfo> WorldBossEnemies() {
        return WorldBossEnemyInfo ? WorldBossEnemyInfo() : nullptr;
    }

    // Tells the tutorial of a step on "tutorial_step_event"; nothing while no one listens (the message
    // table treats a broadcast without listeners as an error).
    static void BroadcastTutorialStep(TutorialStepEventEnum step);

    // TutorialManager::CurTutorial is running and forced. Default: false.
    static inline std::function<bool()> CurTutorialIsForced;
    static bool ForcedTutorialRunning() { return CurTutorialIsForced && CurTutorialIsForced(); }

    // ---- The end of a battle.
    // StageWinPageView::PlayerOldLevel and ChallengeEventStageResultView::PlayerOldLevel: the player's level
    // before the fight, for the result pages. Default: nothing.
    static inline std::function<void(int32_t level)> SetStageWinPlayerOldLevel;
    static inline std::function<void(int32_t level)> SetChallengeEventResultPlayerOldLevel;
    // StageWinPageModelView::ProvinceUnlock: the won fight was the first clear of a province's last stage.
    // Default: nothing.
    static inline std::function<void(bool unlock)> SetProvinceUnlock;
    // PlotModelView's selected season, province and stage of the campaign map (all from 1). Default: none,
    // and the fought stage's campaign position serves.
    static inline std::function<std::optional<SeasonProvinceStageInfo>()> CampaignMapSelection;
    // HistoryStageItemModelView's selected season, province index and stage index (the two indices from 0).
    // Default: none, and the stage-end story is skipped.
    static inline std::function<std::optional<SeasonProvinceStageInfo>()> HistoryBookSelection;
    // ChallengeEventStageResultModelView::CanShowDrama for the event's current mode and the fought stage.
    // Default: false.
    static inline std::function<bool(const std::string& challengeEventId, const std::string& stageId)>
        ChallengeEventCanShowDrama;
    // SpQuestStageListBoardModelView::CanShowDrama: true with the story id in dramaId. Default: false.
    static inline std::function<bool(const std::string& questSetId, const std::string& stageId, int32_t spMode,
                                     std::string& dramaId)>
        SpQuestCanShowDrama;

    // Fight-end commands that belong to features, built through the command catalogue by these names. The
    // trial tower's builder takes (time, player data, battle log, the current stage's level); the event
    // tower's (time, player data, battle log), as the world boss's does.
    static constexpr std::string_view TrainTowerFightEndName = "train_tower_fight_end";
    static constexpr std::string_view EventTowerFightEndName = "event_tower_fight_end";

    // ---- The pop-ups around a fight.
    // EditTeamPageModelView's mode: the team editor's current mode. Default: none (not in the team editor).
    static inline std::function<std::optional<EditTeamPageModeEnum>()> EditTeamPageMode;
    // StageWinPageModelView::IsNotShowSlider = value. Default: nothing.
    static inline std::function<void(bool value)> SetStageWinIsNotShowSlider;

    static std::optional<EditTeamPageModeEnum> TeamEditorMode() {
        return EditTeamPageMode ? EditTeamPageMode() : std::nullopt;
    }
    static void StageWinIsNotShowSlider(bool value) {
        if (SetStageWinIsNotShowSlider) SetStageWinIsNotShowSlider(value);
    }

    static void SetPlayerOldLevel(int32_t level);
    static void SetStageProvinceUnlock(bool unlock);
    static bool CanShowChallengeEventDrama(const std::string& challengeEventId, const std::string& stageId);
    static bool CanShowSpQuestDrama(const std::string& questSetId, const std::string& stageId, int32_t spMode,
                                    std::string& dramaId);

    // ---- Leaving a fled or failed fight.
    // HudView::SwitchToCityOrMap on the UI object "Hud" when it exists. Default: nothing.
    static inline std::function<void(SceneEnum scene)> HudSwitchToCityOrMap;
    // The parameter of "SpQuestStageListBoardView": SpQuestStageItemModelView's selected quest set, season and
    // page type. Default: none, and the screen opens without a parameter.
    static inline std::function<std::any()> SpQuestStageListBoardParam;
};
