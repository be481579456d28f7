/*
 * Connects the hook slots of the lower layers to the analytics feature. RegisterAnalyticsTypes
 * makes the uploader component known and lists its static reset; InstallAnalyticsHooks fills the
 * slots of StartupHooks, LoginManager, NetworkManager and PlatformAsync. Where a function's
 * signature fits the slot, its address is stored; elsewhere a small lambda adapts the call, for
 * example by narrowing a double, turning empty text into unset text, or building a record for
 * DataLogManager::RecordData. The lambdas capture nothing, so they hold no state of their own.
 */
#include "features/analytics/AnalyticsRegistration.h"

#include "features/analytics/DataLogManager.h"
#include "features/analytics/DataLogUtility.h"
#include "foundation/StaticResetRegistry.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/PlatformAsync.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "startup/boot/StartupHooks.h"

namespace {

// Callers hand an empty text where the record has none.
OptText NullIfEmpty(const std::string& text) { return text.empty() ? OptText() : OptText(text); }

// Gives the text for an execute kind. The return after the switch serves a value outside the three
// cases, so callers get a valid C string and never null; a new enumerator needs its own case or it
// comes out as empty text.
const char* ExecuteName(AbstractCommand::CommandExecuteEnum kind) {
    switch (kind) {
        case AbstractCommand::CommandExecuteEnum::LocalCheckSuccess:
            return "LocalCheckSuccess";
        case AbstractCommand::CommandExecuteEnum::Response:
            return "Response";
        case AbstractCommand::CommandExecuteEnum::Server:
            return "Server";
    }
    return "";
}

}  // namespace

void RegisterAnalyticsTypes() {
    engine::ComponentRegistry::Instance().Register<DataLogUtility>("DataLogUtility", engine::PhaseNone);
    StaticResetRegistry::Add("DataLogUtility", &DataLogUtility::ResetStaticFields);
}

void InstallAnalyticsHooks() {
    StartupHooks::DataLogUtilityHandler = [](const std::string& logString, const std::string& stackTrace,
                                             LogKind kind) {
        // The instance is looked up on each call because the component may not exist yet, or no
        // longer. Without it the line still reaches the engine's error log.
        if (DataLogUtility* utility = DataLogUtility::Instance.Get()) {
            utility->Handler(logString, stackTrace, kind);
            return;
        }
        // The trace goes on its own line only when there is one: "boom" with an empty trace is
        // logged as "boom", without a trailing newline.
        engine::Log::Error(stackTrace.empty() ? logString : logString + "\n" + stackTrace);
    };
    StartupHooks::DataLogUtilityUploadLaunchNotificationId = &DataLogUtility::UploadLaunchNotificationId;
    StartupHooks::DataLogUtilityViewDataLog = [](const std::string& operation, const std::string& viewName,
                                                 const std::optional<std::string>& viewData, double showTime) {
        DataLogUtility::ViewDataLog(operation, viewName, viewData, static_cast<float>(showTime));
    };
    StartupHooks::DataLogManagerSetAddress = &DataLogManager::SetAddress;
    StartupHooks::DataLogUtilityUploadReloadDataLog = &DataLogUtility::UploadReloadDataLog;
    StartupHooks::DataLogUtilityClientErrorCodeLog = [](const std::string& name, const std::string& kind,
                                                        const std::string& code, const std::string& message) {
        DataLogUtility::ClientErrorCodeLog(name, kind, code, NullIfEmpty(message));
    };
    StartupHooks::DataLogUtilityTosPpLog = &DataLogUtility::TosPpLog;
    StartupHooks::DataLogUtilityCustomEventDataLog = &DataLogUtility::CustomEventDataLog;
    StartupHooks::DataLogUtilityUpdateGvgEmptyTeamLog = &DataLogUtility::UpdateGvgEmptyTeamLog;
    StartupHooks::DataLogUtilityUploadTutorialLog =
        [](const std::string& guideId, const std::string& talkId, bool isSkip,
           const std::optional<std::vector<std::string>>& skipTalks,
           const std::optional<std::vector<std::string>>& skipSteps, double duration) {
            DataLogUtility::UploadTutorialLog(guideId, NullIfEmpty(talkId), isSkip, skipTalks, skipSteps,
                                              static_cast<float>(duration));
        };
    StartupHooks::DataLogUtilityUploadOpenPassAdPopViewLog = &DataLogUtility::UploadOpenPassAdPopViewLog;
    StartupHooks::DataLogManagerRecordBattleLogBlock = [](const BattleLogBlock& record) {
        // The slot delivers a plain BattleLogBlock, so a copy is wrapped in a record; the store
        // keeps a pointer to it after this call returns.
        DataLogManager::RecordData(std::make_shared<BattleLogBlockRecord>(record));
    };

    using Login = LoginManager::Hooks;
    Login::RecordLogin = [](LoginManager::LoginType type, bool registration) {
        auto record = std::make_shared<LoginDataLog>();
        record->LoginType = static_cast<int32_t>(type);
        record->IsRegister = registration ? 1 : 0;
        DataLogManager::RecordData(record);
    };
    Login::ClientErrorCodeLog = [](const std::string& name, AbstractCommand::CommandExecuteEnum kind,
                                   const std::string& status) {
        // This hook carries no message, so it is passed as unset rather than as empty text.
        DataLogUtility::ClientErrorCodeLog(name, ExecuteName(kind), status, std::nullopt);
    };
    Login::RecordTimeCorrect = [](int32_t deltaTime) {
        auto record = std::make_shared<TimeCorrectDataLog>();
        record->DeltaTime = deltaTime;
        DataLogManager::RecordData(record);
    };
    Login::UploadLaunchNotificationId = &DataLogUtility::UploadLaunchNotificationId;
    // The lambda returns the id by value. Whichever comes first, login or a record, creates it,
    // and both then use the same one.
    Login::LoadingId = [] { return DataLogManager::Guid(); };
    NetworkManager::Hooks::UploadNetworkDataLog = &DataLogUtility::UploadNetworkDataLog;
    PlatformAsync::Hooks::AnalyticsTrackEvent = [](const std::string& eventName, const std::string& data) {
        DataLogUtility::TrackEventLog(eventName, data);
    };
}
