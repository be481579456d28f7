/*
 * Passes calls from start-up and ui code to whatever service sits in the matching static slot. A
 * wrapper tests its slot at the moment of the call, because calling an empty std::function throws
 * std::bad_function_call; that test lets callers run before the owning module has installed
 * anything. With an empty slot the outcome is silence, a log line, a neutral answer such as false,
 * 0 or null, or a second route such as the base sound or the login manager's hook.
 */
#include "startup/boot/StartupHooks.h"

#include "net/LoginManager.h"
#include "platform/engine/Log.h"

void StartupHooks::UnSelectAllBuildings() {
    if (BuildingModelViewUnSelectAll) BuildingModelViewUnSelectAll();
}

// An installed handler gets all three parts and nothing is logged here. Without one the kind is
// dropped, so a LogKind::Warning also comes out as an error line.
void StartupHooks::ReportError(const std::string& logString, const std::string& stackTrace, LogKind kind) {
    if (DataLogUtilityHandler) {
        DataLogUtilityHandler(logString, stackTrace, kind);
        return;
    }
    // The newline is added only when there is a trace: "Boom" with "f()" gives two lines, while
    // "Boom" with an empty trace stays a single line.
    engine::Log::Error(stackTrace.empty() ? logString : logString + "\n" + stackTrace);
}

void StartupHooks::UploadLaunchNotificationId(const std::string& id) {
    if (DataLogUtilityUploadLaunchNotificationId) DataLogUtilityUploadLaunchNotificationId(id);
}

void StartupHooks::ViewDataLog(const std::string& operation, const std::string& viewName,
                               const std::optional<std::string>& viewData, double showTime) {
    if (DataLogUtilityViewDataLog) DataLogUtilityViewDataLog(operation, viewName, viewData, showTime);
}

void StartupHooks::PlayCloseViewSound() {
    if (SoundManagerPlayCloseViewSoundEvent) SoundManagerPlayCloseViewSoundEvent();
}

void StartupHooks::SetDataLogAddress(const std::string& address, const std::string& ip) {
    if (DataLogManagerSetAddress) DataLogManagerSetAddress(address, ip);
}

void StartupHooks::SetUseItemConfirmationData(engine::Node& node, const std::string& itemId) {
    if (UseItemConfirmationPopupViewSetData) UseItemConfirmationPopupViewSetData(node, itemId);
}

void StartupHooks::PlayNormalButtonClick() {
    if (SoundManagerNormalButtonClick) SoundManagerNormalButtonClick();
}

// Two slots are tried in turn, this one and then the base sound's through PlayBaseSound. The press
// is silent only when both are empty.
void StartupHooks::PlayCostButtonClick() {
    if (SoundManagerCostButtonClick)
        SoundManagerCostButtonClick();
    else
        PlayBaseSound("CostButtonClick");
}

void StartupHooks::PlayErrorButtonClick() {
    if (SoundManagerErrorButtonClick)
        SoundManagerErrorButtonClick();
    else
        PlayBaseSound("ErrorButtonClick");
}

void StartupHooks::UploadReloadDataLog(const std::string& info, const std::vector<std::string>& viewNames) {
    if (DataLogUtilityUploadReloadDataLog) DataLogUtilityUploadReloadDataLog(info, viewNames);
}

void StartupHooks::Reload() {
    if (ReloadManagerReload) ReloadManagerReload();
}

bool StartupHooks::ShowPreloadCommonDialogue(const std::string& title, const std::string& contents,
                                             const std::string& button0Contents,
                                             const std::optional<std::string>& button1Contents, bool showCloseBtn,
                                             std::function<void()> button0CallBack,
                                             std::function<void()> button1CallBack) {
    // The callbacks are dropped without being run, so a caller that waits for a button press has
    // to look at the result.
    if (!ViewHelperShowPreloadCommonDialogue) return false;
    // The callbacks are this function's own copies and this is their last use, so they are moved
    // on.
    return ViewHelperShowPreloadCommonDialogue(title, contents, button0Contents, button1Contents, showCloseBtn,
                                               std::move(button0CallBack), std::move(button1CallBack));
}

void StartupHooks::PopUi(const std::string& viewName, int32_t layer) {
    if (UiManagerPopUi) UiManagerPopUi(viewName, layer);
}

int32_t StartupHooks::NormalLayerViewCount() {
    // A caller cannot tell this 0 from an installed service that counts no open screens.
    return UiManagerNormalLayerViewCount ? UiManagerNormalLayerViewCount() : 0;
}

// The record holds its teams by shared_ptr, so a service that copies it keeps the teams alive
// without copying their data.
void StartupHooks::UpdateGvgEmptyTeamLog(const GvgTeamEmptyDataLog& log) {
    if (DataLogUtilityUpdateGvgEmptyTeamLog) DataLogUtilityUpdateGvgEmptyTeamLog(log);
}

// The slot is tested first, so an empty one answers false without being called.
bool StartupHooks::IsAutoFighting() { return BattleUiViewIsAutoFighting && BattleUiViewIsAutoFighting(); }

void StartupHooks::ShowPreloadErrorDialogue(const std::string& title, const std::string& contents,
                                            const std::string& button0Contents,
                                            const std::optional<std::string>& button1Contents, bool showCloseBtn,
                                            std::function<void()> button0CallBack,
                                            std::function<void()> button1CallBack, bool showFAQBtn) {
    if (!ViewHelperShowPreloadErrorDialogue) {
        // The function returns nothing, so this line is the only sign that the player saw no box
        // and that neither button action will follow.
        engine::Log::Error("PreloadErrorDialogue: nothing installed to show \"" + contents + "\"");
        return;
    }
    ViewHelperShowPreloadErrorDialogue(title, contents, button0Contents, button1Contents, showCloseBtn,
                                       std::move(button0CallBack), std::move(button1CallBack), showFAQBtn);
}

void StartupHooks::ShowConfirmDialogT2(const std::string& title, const std::string& info,
                                       std::function<void()> confirmCall, std::function<void()> cancelCall,
                                       bool showCloseBtn, const std::string& confirmBtnText,
                                       const std::optional<std::string>& cancelBtnText) {
    // With nothing to show, neither confirmCall nor cancelCall runs: a question that was not asked
    // counts as neither answer.
    if (!ViewHelperShowConfirmDialogT2) {
        engine::Log::Error("ConfirmDialogT2: nothing installed to show \"" + info + "\"");
        return;
    }
    // Confirm precedes cancel in the callbacks and in the labels. The two callbacks have the same
    // type, so swapping them would still compile.
    ViewHelperShowConfirmDialogT2(title, info, std::move(confirmCall), std::move(cancelCall), showCloseBtn,
                                  confirmBtnText, cancelBtnText);
}

void StartupHooks::CallHelpShift(int32_t helpShiftType, const std::string& aqId, const std::string& contentText) {
    if (!ViewHelperCallHelpShift) {
        // Only the type number is kept; the FAQ id and the text are not logged.
        // HelpShiftConversation gives a line ending in "(type 0)".
        engine::Log::Info("CallHelpShift: customer support asked for (type " + std::to_string(helpShiftType) + ")");
        return;
    }
    ViewHelperCallHelpShift(helpShiftType, aqId, contentText);
}

// Three routes are tried in order and the first one available ends the call, so one error code is
// not reported twice.
void StartupHooks::ClientErrorCodeLog(const std::string& name, const std::string& kind, const std::string& code,
                                      const std::string& message) {
    if (DataLogUtilityClientErrorCodeLog) {
        DataLogUtilityClientErrorCodeLog(name, kind, code, message);
        return;
    }
    // The analytics module installs the login manager's hook only; that record has no message.
    if (LoginManager::Hooks::ClientErrorCodeLog) {
        // The kind arrives here as text but this hook takes an enum value, so the text is not used
        // on this route.
        LoginManager::Hooks::ClientErrorCodeLog(name, AbstractCommand::CommandExecuteEnum::Response, code);
        return;
    }
    // The last resort keeps all four values in one line.
    engine::Log::Error("ClientErrorCode " + name + " " + kind + " " + code + " " + message);
}

void StartupHooks::InitSoundManager() {
    if (SoundManagerInit) SoundManagerInit();
}

void StartupHooks::LoadCvResource() {
    if (SoundManagerLoadCvResource) SoundManagerLoadCvResource();
}

// Both parameters have the same type, so the order matters: music first, split second.
void StartupHooks::SetPlaylistControllers(engine::PlaylistController* bgm, engine::PlaylistController* split) {
    if (SoundManagerSetPlaylistControllers) SoundManagerSetPlaylistControllers(bgm, split);
}

void StartupHooks::SplitEnd(const std::string& songName) {
    if (SoundManagerSplitEnd) SoundManagerSplitEnd(songName);
}

void StartupHooks::PlaySplitSound(const std::string& splitSoundId) {
    if (SoundManagerPlaySplitSound) SoundManagerPlaySplitSound(splitSoundId);
}

void StartupHooks::StopSplitPlaylist() {
    if (SoundManagerStopSplitPlaylist) SoundManagerStopSplitPlaylist();
}

// The cost and error clicks also end here when their own slots are empty, so filling this slot
// alone lets those presses reach the sound service.
void StartupHooks::PlayBaseSound(const std::string& soundKey) {
    if (SoundManagerPlayBaseSound) SoundManagerPlayBaseSound(soundKey);
}

void StartupHooks::PlayMultipleSound() {
    if (SoundManagerPlayMultipleSound) SoundManagerPlayMultipleSound();
}

void StartupHooks::PlayComboSound(int32_t combo) {
    if (SoundManagerPlayComboSound) SoundManagerPlayComboSound(combo);
}

namespace {
// The co_return makes this a coroutine that finishes without yielding. Callers thus get a real
// routine to run and need no special case for an absent service.
IteratorRoutine NoWork() { co_return; }
}  // namespace

// This is a plain function, not a coroutine: the slot is read when it is called, not when the
// returned routine is first stepped. Installing the service in between has no effect on a routine
// already handed out.
IteratorRoutine StartupHooks::LoadTutorialResourcesRoutine(engine::Component* owner) {
    if (TutorialManagerLoadTutorialResourcesRoutine) return TutorialManagerLoadTutorialResourcesRoutine(owner);
    return NoWork();
}

std::optional<std::string> StartupHooks::ForceGuideEndFlag() {
    if (TutorialManagerForceGuideEndFlag) return TutorialManagerForceGuideEndFlag();
    // No value means that no service is installed, which differs from an installed service that
    // returns an empty key.
    return std::nullopt;
}

void StartupHooks::ShowUi(const std::string& viewName, std::any param) {
    if (!UiManagerShowUi) {
        engine::Log::Error("ShowUi: nothing installed to open \"" + viewName + "\"");
        return;
    }
    // The parameter may hold a large object, and this is its last use, so it is moved rather than
    // copied.
    UiManagerShowUi(viewName, std::move(param));
}

void StartupHooks::TosPpLog(const std::string& step, bool agree) {
    if (DataLogUtilityTosPpLog) DataLogUtilityTosPpLog(step, agree);
}

// Callers must be ready for null, both from an empty slot and from a service that has no component
// to give.
engine::Component* StartupHooks::ViewHelperComponent() { return ViewHelperInstance ? ViewHelperInstance() : nullptr; }

IteratorRoutine StartupHooks::LoadNoneDestroyedRoutine() {
    // As with the tutorial resources, the choice is made at the call and not at the first step.
    if (ViewHelperLoadNoneDestroyedRoutine) return ViewHelperLoadNoneDestroyedRoutine();
    return NoWork();
}

// A missing value is passed on as missing and is not turned into an empty string, so the service
// can tell the two apart.
void StartupHooks::CustomEventDataLog(const std::string& eventName, const std::optional<std::string>& eventValue) {
    if (DataLogUtilityCustomEventDataLog) DataLogUtilityCustomEventDataLog(eventName, eventValue);
}

void StartupHooks::Clear() {
    // Assigning nullptr empties a std::function and destroys the callable in it, along with
    // anything it captured. The login manager's own hook is not touched here, so
    // ClientErrorCodeLog can still take that route afterwards.
    UiManagerNormalLayerViewCount = nullptr;
    DataLogManagerSetAddress = nullptr;
    BuildingModelViewUnSelectAll = nullptr;
    DataLogUtilityHandler = nullptr;
    DataLogUtilityUploadLaunchNotificationId = nullptr;
    DataLogUtilityViewDataLog = nullptr;
    SoundManagerPlayCloseViewSoundEvent = nullptr;
    UseItemConfirmationPopupViewSetData = nullptr;
    SoundManagerNormalButtonClick = nullptr;
    SoundManagerCostButtonClick = nullptr;
    SoundManagerErrorButtonClick = nullptr;
    SoundManagerPlayHeroCv = nullptr;
    SoundManagerStopHeroCv = nullptr;
    DataLogUtilityUploadReloadDataLog = nullptr;
    ReloadManagerReload = nullptr;
    ViewHelperShowPreloadCommonDialogue = nullptr;
    UiManagerPopUi = nullptr;
    BattleUiViewIsAutoFighting = nullptr;
    ViewHelperShowPreloadErrorDialogue = nullptr;
    ViewHelperShowConfirmDialogT2 = nullptr;
    UiManagerShowUi = nullptr;
    ViewHelperCallHelpShift = nullptr;
    DataLogUtilityClientErrorCodeLog = nullptr;
    SoundManagerInit = nullptr;
    SoundManagerLoadCvResource = nullptr;
    SoundManagerSetPlaylistControllers = nullptr;
    SoundManagerSplitEnd = nullptr;
    SoundManagerPlayBaseSound = nullptr;
    SoundManagerPlayMultipleSound = nullptr;
    SoundManagerPlaySplitSound = nullptr;
    SoundManagerStopSplitPlaylist = nullptr;
    SoundManagerPlayComboSound = nullptr;
    TutorialManagerLoadTutorialResourcesRoutine = nullptr;
    TutorialManagerForceGuideEndFlag = nullptr;
    DataLogUtilityTosPpLog = nullptr;
    ViewHelperInstance = nullptr;
    ViewHelperLoadNoneDestroyedRoutine = nullptr;
    DataLogUtilityCustomEventDataLog = nullptr;
    SoundManagerAdaptionBgmVolume = nullptr;
    DataLogUtilityUpdateGvgEmptyTeamLog = nullptr;
    DataLogUtilityUploadTutorialLog = nullptr;
    DataLogUtilityUploadOpenPassAdPopViewLog = nullptr;
    DataLogManagerRecordBattleLogBlock = nullptr;
}

void StartupHooks::AdaptionBgmVolume() {
    if (SoundManagerAdaptionBgmVolume) SoundManagerAdaptionBgmVolume();
}

// The two skip lists are forwarded as they come, so a list that was not given stays distinct from
// one that is empty.
void StartupHooks::UploadTutorialLog(const std::string& guideId, const std::string& talkId, bool isSkip,
                                     const std::optional<std::vector<std::string>>& skipTalks,
                                     const std::optional<std::vector<std::string>>& skipSteps, double duration) {
    if (DataLogUtilityUploadTutorialLog)
        DataLogUtilityUploadTutorialLog(guideId, talkId, isSkip, skipTalks, skipSteps, duration);
}

void StartupHooks::UploadOpenPassAdPopViewLog(const std::string& stageId) {
    if (DataLogUtilityUploadOpenPassAdPopViewLog) DataLogUtilityUploadOpenPassAdPopViewLog(stageId);
}

// The record is lent by reference for the length of the call; a service that stores it for later
// needs its own copy.
void StartupHooks::RecordBattleLogBlock(const BattleLogBlock& record) {
    if (DataLogManagerRecordBattleLogBlock) DataLogManagerRecordBattleLogBlock(record);
}
