#pragma once
// What the battle reads of the features above it: the campaign's result-page backgrounds and the tutorial's
// statics. The features fill the slots in their registration functions; the defaults apply until then (and
// in tests that set none). The soft reload leaves the slots alone.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "battle/flow/TutorialStepEventEnum.h"
#include "gamedata/records/campaign/SeasonProvinceStageInfo.h"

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

    // Tells the tutorial of a step on "tutorial_step_event"; nothing while no one listens (the message
    // table treats a broadcast without listeners as an error).
    static void BroadcastTutorialStep(TutorialStepEventEnum step);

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
    // SoundManager::AdaptionBgmVolume: re-applies the scene's music volume. Default: nothing.
    static inline std::function<void()> AdaptionBgmVolume;

    // Fight-end commands that belong to features, built through the command catalogue by these names. The
    // trial tower's builder takes (time, player data, battle log, the current stage's level); the event
    // tower's (time, player data, battle log), as the world boss's does.
    static constexpr std::string_view TrainTowerFightEndName = "train_tower_fight_end";
    static constexpr std::string_view EventTowerFightEndName = "event_tower_fight_end";

    static void SetPlayerOldLevel(int32_t level);
    static void SetStageProvinceUnlock(bool unlock);
    static void ReapplyBgmVolume();
    static bool CanShowChallengeEventDrama(const std::string& challengeEventId, const std::string& stageId);
    static bool CanShowSpQuestDrama(const std::string& questSetId, const std::string& stageId, int32_t spMode,
                                    std::string& dramaId);
};
