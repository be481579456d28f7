#pragma once
// The higher-layer services that start-up and ui call, one slot each. Every slot has a harmless default; the
// owning subsystem installs its service from its registration function and tests put recording fakes in.
// The soft reload leaves the slots alone. Services that a lower layer already hooks (the transport's
// performance-mode query in net/) are not hooked here again.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/RoutineUtils.h"

namespace engine {
class Component;
class Node;
class PlaylistController;
}  // namespace engine

class TeamData;

// The analytics record of an alliance-war fight started without a full team (record kind 21): the player's
// war attack team, the team that went into the fight and the backup team; null for a team that is missing.
struct GvgTeamEmptyDataLog {
    static constexpr int32_t Kind = 21;
    std::shared_ptr<const TeamData> UserTeam;
    std::shared_ptr<const TeamData> InBattleTeam;
    std::shared_ptr<const TeamData> BackUpTeam;
};

// The analytics record of a flight from a busy battle board (record kind 26): the fight type's name and the
// battle's state at that moment.
struct BattleLogBlock {
    static constexpr int32_t Kind = 26;
    std::string StageType;
    std::string BattleLog;
};

// The kinds of log entry that the analytics error hook takes.
enum class LogKind : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct StartupHooks {
    using ErrorHandler = std::function<void(const std::string& logString, const std::string& stackTrace, LogKind)>;

    // BuildingModelView::UnSelectAll: clears the city's selected building. Default: nothing.
    static inline std::function<void()> BuildingModelViewUnSelectAll;
    // DataLogUtility::Handler: the analytics error hook. Default: the text goes to the error log.
    static inline ErrorHandler DataLogUtilityHandler;
    // DataLogUtility::UploadLaunchNotificationId: records the launching notification's id. Default: nothing.
    static inline std::function<void(const std::string& id)> DataLogUtilityUploadLaunchNotificationId;
    // DataLogUtility::ViewDataLog: the view-open analytics entry (operation "1" open or "0" close, the screen,
    // the parameter's text when it has one, seconds open). Default: nothing.
    static inline std::function<void(const std::string& operation, const std::string& viewName,
                                     const std::optional<std::string>& viewData, double showTime)>
        DataLogUtilityViewDataLog;
    // DataLogManager::SetAddress: the analytics upload address and the client's address as the server sees it.
    // Default: nothing.
    static inline std::function<void(const std::string& address, const std::string& ip)> DataLogManagerSetAddress;
    // SoundManager::PlayCloseViewSoundEvent: plays the screen-close sound. Default: nothing.
    static inline std::function<void()> SoundManagerPlayCloseViewSoundEvent;
    // UseItemConfirmationPopupView::SetData: fills the use-item panel on that node for an item. Default: nothing.
    static inline std::function<void(engine::Node& node, const std::string& itemId)>
        UseItemConfirmationPopupViewSetData;
    // SoundManager::NormalButtonClick: the common button-click sound. Default: nothing (the sound manager does
    // not exist during the first loading steps).
    static inline std::function<void()> SoundManagerNormalButtonClick;
    // SoundManager::CostButtonClick and ErrorButtonClick: the sounds of a paid press and of a refused one.
    // Default: the base sound of that name.
    static inline std::function<void()> SoundManagerCostButtonClick;
    static inline std::function<void()> SoundManagerErrorButtonClick;
    // SoundManager::PlayBattleSceneBgm: the battle music by id, none for the sound settings' default battle
    // music. Default: nothing.
    static inline std::function<void(const std::optional<std::string>& musicId)> SoundManagerPlayBattleSceneBgm;
    // SoundManager::PlayHeroCv: the voice line of a hero design ("hero_cv_" + design id). Default: nothing.
    static inline std::function<void(const std::string& heroBaseId)> SoundManagerPlayHeroCv;
    // SoundManager::StopHeroCv: stops the hero voice. Default: nothing.
    static inline std::function<void()> SoundManagerStopHeroCv;
    // DataLogUtility::UploadReloadDataLog: the reload analytics entry (the waiting text shown, the names of the
    // top screens). Default: nothing.
    static inline std::function<void(const std::string& info, const std::vector<std::string>& viewNames)>
        DataLogUtilityUploadReloadDataLog;
    // ReloadManager::Reload: the soft reload. Default: nothing.
    static inline std::function<void()> ReloadManagerReload;
    // ViewHelper::ShowPreloadCommonDialogue: opens "PreloadCommonDialogue" from the built-in resources with
    // the texts (keys as given), the button labels (no second label: one button) and their actions. Answers
    // whether the dialogue was asked for. Default: nothing shown (false).
    static inline std::function<bool(const std::string& title, const std::string& contents,
                                     const std::string& button0Contents,
                                     const std::optional<std::string>& button1Contents, bool showCloseBtn,
                                     std::function<void()> button0CallBack, std::function<void()> button1CallBack)>
        ViewHelperShowPreloadCommonDialogue;
    // UiManager::PopUi: closes the named screen on a layer (UiLayerEnum's number). Default: nothing.
    static inline std::function<void(const std::string& viewName, int32_t layer)> UiManagerPopUi;
    // BattleUiView::IsAutoFighting: the battle screen's auto-fight is on. Default: false.
    static inline std::function<bool()> BattleUiViewIsAutoFighting;
    // ViewHelper::ShowPreloadErrorDialogue: the start-up error box on the Error layer from the built-in
    // resources, with its texts (already localised), button labels (no second label: one button) and actions.
    // Default: nothing shown (an error line).
    static inline std::function<void(
        const std::string& title, const std::string& contents, const std::string& button0Contents,
        const std::optional<std::string>& button1Contents, bool showCloseBtn, std::function<void()> button0CallBack,
        std::function<void()> button1CallBack, bool showFAQBtn)>
        ViewHelperShowPreloadErrorDialogue;
    // ViewHelper::ShowConfirmDialogT2: the two-button confirmation (confirm first, cancel second). Default:
    // nothing shown (an error line).
    static inline std::function<void(const std::string& title, const std::string& info,
                                     std::function<void()> confirmCall, std::function<void()> cancelCall,
                                     bool showCloseBtn, const std::string& confirmBtnText,
                                     const std::optional<std::string>& cancelBtnText)>
        ViewHelperShowConfirmDialogT2;
    // ViewHelper::CallHelpShift: the customer-support service (HelpShiftType's number, FAQ id, text). Default:
    // the request is logged.
    static inline std::function<void(int32_t helpShiftType, const std::string& aqId, const std::string& contentText)>
        ViewHelperCallHelpShift;
    // DataLogUtility::ClientErrorCodeLog: the error-code analytics entry (name, the command kind's name, code,
    // message). Default: the login manager's error-code hook with the kind Response and no message; an error
    // line while that is unset too.
    static inline std::function<void(const std::string& name, const std::string& kind, const std::string& code,
                                     const std::string& message)>
        DataLogUtilityClientErrorCodeLog;

    // SoundManager::Init and SoundManager::LoadCvResource on the sound manager instance. Default: nothing.
    static inline std::function<void()> SoundManagerInit;
    static inline std::function<void()> SoundManagerLoadCvResource;
    // Fills the sound manager's music and split playlist controller slots. Default: nothing.
    static inline std::function<void(engine::PlaylistController* bgm, engine::PlaylistController* split)>
        SoundManagerSetPlaylistControllers;
    // SoundManager::SplitEnd: the end of a song of the split playlist. Default: nothing.
    static inline std::function<void(const std::string& songName)> SoundManagerSplitEnd;
    // SoundManager::PlayBaseSound (a one-shot effect by key) and SoundManager::PlayMultipleSound. Default:
    // nothing.
    static inline std::function<void(const std::string& soundKey)> SoundManagerPlayBaseSound;
    static inline std::function<void()> SoundManagerPlayMultipleSound;
    // SoundManager::PlaySplitSound (a split playlist by id, the music lowered) and
    // SoundManager::StopSplitPlaylist. Default: nothing.
    static inline std::function<void(const std::string& splitSoundId)> SoundManagerPlaySplitSound;
    static inline std::function<void()> SoundManagerStopSplitPlaylist;
    // SoundManager::PlayComboSound: the sound of a combo count. Default: nothing.
    static inline std::function<void(int32_t combo)> SoundManagerPlayComboSound;
    // TutorialManager::LoadTutorialResourcesRoutine: loads the tutorial scripts and templates, bound to the
    // owner. Default: ends at once.
    static inline std::function<IteratorRoutine(engine::Component* owner)> TutorialManagerLoadTutorialResourcesRoutine;
    // TutorialManager::ForceGuideEndFlag: the stored-setting key of the forced tutorials' done mark. Default:
    // none, so no mark is read.
    static inline std::function<std::string()> TutorialManagerForceGuideEndFlag;
    // UiManager::ShowUi: opens a screen by name with a parameter (none: an empty one). Default: nothing (an
    // error line).
    static inline std::function<void(const std::string& viewName, std::any param)> UiManagerShowUi;
    // DataLogUtility::TosPpLog: the terms and privacy analytics step. Default: nothing.
    static inline std::function<void(const std::string& step, bool agree)> DataLogUtilityTosPpLog;
    // The view helper's scene component, owner of the loads kept for the whole run. Default: none.
    static inline std::function<engine::Component*()> ViewHelperInstance;
    // ViewHelper::LoadNoneDestroyedRoutine: loads the views kept for the whole run. Default: ends at once.
    static inline std::function<IteratorRoutine()> ViewHelperLoadNoneDestroyedRoutine;
    // DataLogUtility::CustomEventDataLog: the custom button-click analytics entry (event name, event value, none
    // for an entry without a value). Default: nothing.
    static inline std::function<void(const std::string& eventName, const std::optional<std::string>& eventValue)>
        DataLogUtilityCustomEventDataLog;
    // UiManager::NormalLayerViewCount: the screens open on the Normal layer. Default: 0.
    static inline std::function<int32_t()> UiManagerNormalLayerViewCount;
    // SoundManager::AdaptionBgmVolume: re-applies the music volume of the current scene. Default: nothing.
    static inline std::function<void()> SoundManagerAdaptionBgmVolume;
    // DataLogUtility::UpdateGvgEmptyTeamLog: records the empty-team analytics record. Default: nothing.
    static inline std::function<void(const GvgTeamEmptyDataLog& log)> DataLogUtilityUpdateGvgEmptyTeamLog;
    // DataLogUtility::UploadTutorialLog: the tutorial progress analytics entry (guide id, talk id, skip flag,
    // the talk ids and step ids skipped when given, duration). Default: nothing.
    static inline std::function<void(const std::string& guideId, const std::string& talkId, bool isSkip,
                                     const std::optional<std::vector<std::string>>& skipTalks,
                                     const std::optional<std::vector<std::string>>& skipSteps, double duration)>
        DataLogUtilityUploadTutorialLog;
    // ---- The battle page's analytics.
    // DataLogUtility::UploadOpenPassAdPopViewLog: records the speed-up pass offer (record kind 13) with the
    // fight's stage id. Default: nothing.
    static inline std::function<void(const std::string& stageId)> DataLogUtilityUploadOpenPassAdPopViewLog;
    // DataLogManager::RecordData with a BattleLogBlock. Default: nothing.
    static inline std::function<void(const BattleLogBlock& record)> DataLogManagerRecordBattleLogBlock;

    // Callers go through these, so an empty slot means its default.
    static void UnSelectAllBuildings();
    static void ReportError(const std::string& logString, const std::string& stackTrace, LogKind kind);
    static void UploadLaunchNotificationId(const std::string& id);
    static void ViewDataLog(const std::string& operation, const std::string& viewName,
                            const std::optional<std::string>& viewData, double showTime);
    static void PlayCloseViewSound();
    static void SetDataLogAddress(const std::string& address, const std::string& ip);
    static void SetUseItemConfirmationData(engine::Node& node, const std::string& itemId);
    static void PlayNormalButtonClick();
    static void PlayCostButtonClick();
    static void PlayErrorButtonClick();
    static void UploadReloadDataLog(const std::string& info, const std::vector<std::string>& viewNames);
    static void Reload();
    static bool ShowPreloadCommonDialogue(const std::string& title, const std::string& contents,
                                          const std::string& button0Contents,
                                          const std::optional<std::string>& button1Contents, bool showCloseBtn,
                                          std::function<void()> button0CallBack, std::function<void()> button1CallBack);
    static void PopUi(const std::string& viewName, int32_t layer);
    static bool IsAutoFighting();
    static void ShowPreloadErrorDialogue(const std::string& title, const std::string& contents,
                                         const std::string& button0Contents,
                                         const std::optional<std::string>& button1Contents, bool showCloseBtn,
                                         std::function<void()> button0CallBack, std::function<void()> button1CallBack,
                                         bool showFAQBtn);
    static void ShowConfirmDialogT2(const std::string& title, const std::string& info,
                                    std::function<void()> confirmCall, std::function<void()> cancelCall,
                                    bool showCloseBtn, const std::string& confirmBtnText,
                                    const std::optional<std::string>& cancelBtnText);
    static void CallHelpShift(int32_t helpShiftType, const std::string& aqId, const std::string& contentText);
    static void ClientErrorCodeLog(const std::string& name, const std::string& kind, const std::string& code,
                                   const std::string& message);
    static void InitSoundManager();
    static void LoadCvResource();
    static void SetPlaylistControllers(engine::PlaylistController* bgm, engine::PlaylistController* split);
    static void SplitEnd(const std::string& songName);
    static void PlayBaseSound(const std::string& soundKey);
    static void PlayMultipleSound();
    static void PlaySplitSound(const std::string& splitSoundId);
    static void StopSplitPlaylist();
    static void PlayComboSound(int32_t combo);
    static IteratorRoutine LoadTutorialResourcesRoutine(engine::Component* owner);
    static std::optional<std::string> ForceGuideEndFlag();
    static void ShowUi(const std::string& viewName, std::any param = {});
    static void TosPpLog(const std::string& step, bool agree);
    static engine::Component* ViewHelperComponent();
    static IteratorRoutine LoadNoneDestroyedRoutine();
    static void CustomEventDataLog(const std::string& eventName, const std::optional<std::string>& eventValue);
    static int32_t NormalLayerViewCount();
    static void AdaptionBgmVolume();
    static void UpdateGvgEmptyTeamLog(const GvgTeamEmptyDataLog& log);
    static void UploadTutorialLog(const std::string& guideId, const std::string& talkId, bool isSkip,
                                  const std::optional<std::vector<std::string>>& skipTalks,
                                  const std::optional<std::vector<std::string>>& skipSteps, double duration);
    static void UploadOpenPassAdPopViewLog(const std::string& stageId);
    static void RecordBattleLogBlock(const BattleLogBlock& record);

    // UiLayerEnum's numbers that start-up code names.
    static constexpr int32_t PopupLayer = 2;
    // HelpShiftType::Conversation.
    static constexpr int32_t HelpShiftConversation = 0;

    // Empties every slot (the defaults apply again); test fixtures call it.
    static void Clear();
};
