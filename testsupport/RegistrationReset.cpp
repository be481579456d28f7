/*
 * Empties the hook slots through which the lower layers call features, after running the
 * registered static resets. The work is one straight pass over process-wide state: the registry's
 * resets, then the two hook groups that have a Clear of their own, then single slots set to null.
 * Nothing is saved or returned, so a caller that still needs a hook has to install it again
 * afterwards. The slots are written without a lock, so no other thread should be using them during
 * the call.
 */
#include "testsupport/RegistrationReset.h"

#include "battle/flow/BattleFeatureHooks.h"
#include "foundation/StaticResetRegistry.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/PlatformAsync.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserDataLoading.h"
#include "startup/boot/StartupHooks.h"
#include "ui/respond/RespondFeatureHooks.h"

namespace testsupport {

// Outside the two groups with a Clear, slots are named one by one. A registration that starts
// filling another slot needs its own line here, or its callable stays installed for the next test
// of the process.
void UndoModuleRegistrations() {
    // The resets run while the hooks are still filled, so a reset that calls through a slot still
    // finds it.
    StaticResetRegistry::ResetAll();
    StartupHooks::Clear();
    UserDataLoading::Hooks::Clear();
    // The lower layers' slots the list filled, which other tests fill as they need.
    BattleFeatureHooks::StageWinBgPath = nullptr;
    BattleFeatureHooks::StageDefeatBgPath = nullptr;
    // IsTutorialBattle and SetIsTutorialBattle are emptied together, so that neither is left
    // installed alone.
    BattleFeatureHooks::IsTutorialBattle = nullptr;
    BattleFeatureHooks::SetIsTutorialBattle = nullptr;
    BattleFeatureHooks::EditTeamPageModesDataId = nullptr;
    BattleFeatureHooks::TutorialDefaultBoard = nullptr;
    BattleFeatureHooks::SetTutorialDefaultBoard = nullptr;
    BattleFeatureHooks::CurrentTutorialId = nullptr;
    BattleFeatureHooks::TutorialStageId = nullptr;
    BattleFeatureHooks::WorldBossBeginSeed = nullptr;
    BattleFeatureHooks::WorldBossEnemyInfo = nullptr;
    BattleFeatureHooks::CurTutorialIsForced = nullptr;
    BattleFeatureHooks::SetStageWinPlayerOldLevel = nullptr;
    BattleFeatureHooks::SetChallengeEventResultPlayerOldLevel = nullptr;
    BattleFeatureHooks::SetProvinceUnlock = nullptr;
    BattleFeatureHooks::CampaignMapSelection = nullptr;
    BattleFeatureHooks::HistoryBookSelection = nullptr;
    BattleFeatureHooks::ChallengeEventCanShowDrama = nullptr;
    BattleFeatureHooks::SpQuestCanShowDrama = nullptr;
    BattleFeatureHooks::EditTeamPageMode = nullptr;
    BattleFeatureHooks::SetStageWinIsNotShowSlider = nullptr;
    BattleFeatureHooks::HudSwitchToCityOrMap = nullptr;
    BattleFeatureHooks::SpQuestStageListBoardParam = nullptr;
    LoginManager::Hooks::RecordLogin = nullptr;
    LoginManager::Hooks::ClientErrorCodeLog = nullptr;
    LoginManager::Hooks::RecordTimeCorrect = nullptr;
    LoginManager::Hooks::UploadLaunchNotificationId = nullptr;
    LoginManager::Hooks::LoadingId = nullptr;
    // ChatInit, AllianceInit and WorldBossInit exist here and again in UserDataLoading::Hooks.
    // They are separate slots, so emptying these does not empty the others.
    LoginManager::Hooks::ChatInit = nullptr;
    LoginManager::Hooks::AllianceInit = nullptr;
    LoginManager::Hooks::WorldBossInit = nullptr;
    LoginManager::Hooks::SendFightFailedCommand = nullptr;
    LoginManager::Hooks::CreateChargeManager = nullptr;
    LoginManager::Hooks::LoginStarting = nullptr;
    LoginManager::Hooks::LoginFinished = nullptr;
    NetworkManager::Hooks::GameEntered = nullptr;
    NetworkManager::Hooks::GameLanguage = nullptr;
    NetworkManager::Hooks::LoginToken = nullptr;
    NetworkManager::Hooks::UploadNetworkDataLog = nullptr;
    PlatformAsync::Hooks::AnalyticsTrackEvent = nullptr;
    TutorialGuideHook::IsGuiding = nullptr;
    // A slot of its own, apart from the one of the same name in BattleFeatureHooks; both have to
    // be emptied.
    TutorialGuideHook::CurrentTutorialId = nullptr;
    UserDataUpdateManager::Hooks::Tick = nullptr;
    UserDataUpdateManager::Hooks::UpdateAlliance = nullptr;
    UserDataUpdateManager::Hooks::CheckGveEnd = nullptr;
    UserDataUpdateManager::Hooks::CheckAllianceWar = nullptr;
    // Emptying a Subscribe slot only affects later calls through it; the assignment does not
    // itself withdraw a subscription already made.
    UserDataUpdateManager::Hooks::SubscribeLanguageChanged = nullptr;
    UserDataUpdateManager::Hooks::ForcePostDataChange = nullptr;
    UserDataUpdateManager::Hooks::SubscribeAnyDataChange = nullptr;
    UserDataUpdateManager::Hooks::LastAlliancePostTime = nullptr;
    UserDataUpdateManager::Hooks::AllianceName = nullptr;
    UserDataLoading::Hooks::SetCurrentPlayer = nullptr;
    UserDataLoading::Hooks::SetClock = nullptr;
    UserDataLoading::Hooks::Now = nullptr;
    UserDataLoading::Hooks::ReadHolderLists = nullptr;
    UserDataLoading::Hooks::ChatInit = nullptr;
    UserDataLoading::Hooks::AllianceInit = nullptr;
    UserDataLoading::Hooks::WorldBossInit = nullptr;
    // The response routing's feature slots, which the routing tests fill themselves.
    RespondFeatureHooks::HudChangeSceneEvent = nullptr;
    RespondFeatureHooks::StartCheckExtraDifficultyUnlock = nullptr;
    RespondFeatureHooks::FirstProvinceViewSeason = nullptr;
    RespondFeatureHooks::UpdateHistoryRedPointStatus = nullptr;
    RespondFeatureHooks::FocusedQuestSetId = nullptr;
    RespondFeatureHooks::CurQuestState = nullptr;
    RespondFeatureHooks::SetCurQuestState = nullptr;
    RespondFeatureHooks::UpdateQuestRedPointStatus = nullptr;
    RespondFeatureHooks::UpdateWorldBossRedPointStatus = nullptr;
    RespondFeatureHooks::OtpChargeCheckPackageId = nullptr;
    RespondFeatureHooks::NewAllianceData = nullptr;
    RespondFeatureHooks::LeaveAlliance = nullptr;
    RespondFeatureHooks::TakeChangeStatement = nullptr;
    RespondFeatureHooks::ClearChatMessages = nullptr;
    RespondFeatureHooks::InitChat = nullptr;
}

}  // namespace testsupport
