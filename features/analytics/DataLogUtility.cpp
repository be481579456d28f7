#include "features/analytics/DataLogUtility.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "features/analytics/DataLogManager.h"
#include "foundation/Utility.h"
#include "net/LoginManager.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/LogListener.h"
#include "platform/engine/Web.h"
#include "player/UserData.h"
#include "startup/loading/AssetCatalogueInitLoadingItem.h"
#include "startup/loading/LoadingItemBase.h"

namespace {

template <class T>
void Record(std::shared_ptr<T> record) {
    DataLogManager::RecordData(std::move(record));
}

int32_t PlayerAge() {
    const auto& user = UserDataUpdateManager::UserDataInstance;
    return user ? user->Age : 0;
}

float RealTime() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? static_cast<float>(engine->RealtimeSinceStartup()) : 0.0f;
}

std::filesystem::path Joined(const std::string& path, const std::string& name) {
    return std::filesystem::path(path) / name;
}

LogKind KindOf(engine::LogType type) { return static_cast<LogKind>(static_cast<int32_t>(type)); }

// The main thread: the one that enabled the component. Lines logged on other threads are not recorded.
std::thread::id mainThread;

}  // namespace

// ---- The component.

void DataLogUtility::OnCreate() { Instance = engine::Ref<DataLogUtility>(this); }

void DataLogUtility::OnEnable() {
    mainThread = std::this_thread::get_id();
    _logListener = engine::LogListeners::Add(
        [this](engine::LogLevel, std::string_view text, std::string_view stack, engine::LogType type) {
            if (std::this_thread::get_id() != mainThread) return;
            Handler(std::string(text), std::string(stack), KindOf(type));
        });
    _loadingErrors.push_back(LoadingItemBase::LoadingItemErrorAction.Subscribe(
        [this](const std::string& name, const std::string& error) { LoadingErrorLog(name, error); }));
    _loadingSteps.push_back(
        LoadingItemBase::BeginEvent.Subscribe([this](LoadingItemBase* item) { LoadingBegin(item); }));
    _loadingSteps.push_back(
        LoadingItemBase::CompleteEvent.Subscribe([this](LoadingItemBase* item) { LoadingComplete(item); }));
    _allComplete.push_back(LoadingItemBase::AllCompleteEvent.Subscribe([this] { LoadingComplete(); }));
    _cdnSelected.push_back(AssetCatalogueInitLoadingItem::CdnAddressSelectedEvent.Subscribe(
        [this](const std::string& address, float costTime) { CdnSelected(address, costTime); }));
    PlatformAsync::RegisterNativeCallback(NotificationCallbackName,
                                          [this](const std::string& data) { BackToGameByNotification(data); });
    _nativeRegistered = true;
}

void DataLogUtility::OnDisable() { Leave(); }

void DataLogUtility::Leave() {
    if (_logListener) engine::LogListeners::Remove(_logListener);
    _logListener = 0;
    _loadingErrors.clear();
    _loadingSteps.clear();
    _allComplete.clear();
    _cdnSelected.clear();
    if (_nativeRegistered) PlatformAsync::UnregisterNativeCallback(NotificationCallbackName);
    _nativeRegistered = false;
}

void DataLogUtility::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

void DataLogUtility::ResetStaticFields() {
    Instance = {};
    RecordModelItemStartTime.clear();
    _isReloaded = true;
    _isFirst = false;
    ErrorOccurEvent.Clear();
}

// ---- The upload.

void DataLogUtility::PostLog(const std::string& address, const std::string& log, double delayTime) {
    StartRoutine(PostRoutine(address, log, delayTime));
}

std::vector<uint8_t> DataLogUtility::Compress(const std::vector<uint8_t>& bytes) {
    return Foundation::Utility::Compress(bytes);
}

engine::Routine DataLogUtility::PostRoutine(std::string address, std::string log, double delayTime) {
    co_await engine::WaitForSecondsRealtime(delayTime);
    std::optional<std::vector<uint8_t>> body;
    try {
        body = ConnectWebSocket::Encryption(Compress(std::vector<uint8_t>(log.begin(), log.end())),
                                            ConnectWebSocket::Key());
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("DataLogUtility: the pack cannot be scrambled: ") + error.what());
    }
    engine::Engine* engine = engine::Engine::Current();
    if (!body || !engine) {
        DataLogManager::LogPostFail();
        co_return;
    }
    // The outcome comes to the store in the web layer's completion phase; the reply body is not read.
    engine->GetWeb().PostBytes(address, std::move(*body), PostTimeout, [](const engine::HttpOperation& operation) {
        const engine::HttpResult& result = operation.Result();
        if (!result.Succeeded() || result.status >= 400)
            DataLogManager::LogPostFail();
        else
            DataLogManager::LogPostSuccess();
    });
}

// ---- Plain line files.

void DataLogUtility::CreateFile(const std::string& path, const std::string& name,
                                const std::vector<std::string>& infoStrings, bool append) {
    const auto file = Joined(path, name);
    if (append && engine::Files::Exists(file)) {
        std::string text;
        for (const auto& line : infoStrings) text += line + "\n";
        engine::Files::WriteText(file, text, true);
        return;
    }
    engine::Files::WriteLines(file, infoStrings);
}

std::optional<std::vector<std::string>> DataLogUtility::LoadFile(const std::string& path, const std::string& name) {
    const auto file = Joined(path, name);
    if (!engine::Files::Exists(file)) return std::nullopt;
    return engine::Files::ReadLines(file);
}

void DataLogUtility::DeleteFile(const std::string& path, const std::string& name) {
    const auto file = Joined(path, name);
    if (engine::Files::Exists(file)) engine::Files::Delete(file);
}

void DataLogUtility::DeleteAllStashBattleLog() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine) engine::Files::DeleteBySuffix(engine->GetFiles().DataPath(), LoginManager::BattleLogStashFileName);
}

// ---- Hooks.

std::string DataLogUtility::ErrorText(const std::string& logString, const std::string& stackTrace) {
    std::string shortened;
    size_t start = 0;
    while (start <= stackTrace.size()) {
        size_t end = stackTrace.find('\n', start);
        if (end == std::string::npos) end = stackTrace.size();
        std::string line = stackTrace.substr(start, end - start);
        // "(" becomes "*" and the part before the first "*" stays: the call without its argument list.
        line = line.substr(0, line.find_first_of("(*"));
        if (line.size() > DataLimitLength) line.resize(DataLimitLength);
        if (line.size() >= 2) shortened += line + "\n";
        start = end + 1;
    }
    return "[exception message]:\n" + logString + "\n[stack trace]:\n" + shortened;
}

void DataLogUtility::Handler(const std::string& logString, const std::string& stackTrace, LogKind type) {
    if (type != LogKind::Error && type != LogKind::Exception) return;
    // An error line from inside the store (or below it) is not recorded again.
    if (DataLogManager::IsRecording()) return;
    std::string text = ErrorText(logString, stackTrace);
    if (std::find(_errorLog.begin(), _errorLog.end(), text) != _errorLog.end()) return;
    _errorLog.push_back(text);
    auto record = std::make_shared<ClientErrorDataLog>();
    record->StackTrace = text;
    Record(record);
    ErrorOccurEvent.Invoke(text);
}

void DataLogUtility::LoadingErrorLog(const std::string& loadingItemName, const std::string& errorInfo) {
    Handler(errorInfo, loadingItemName, LogKind::Error);
}

void DataLogUtility::CdnSelected(const std::string& address, float costTime) { CdnAddressSelectLog(address, costTime); }

void DataLogUtility::LoadingBegin(LoadingItemBase* item) {
    if (!_isFirst) {
        _isFirst = true;
        LoadingStart(LoadingAllName);
    }
    if (item) LoadingStart(item->ItemName());
}

void DataLogUtility::LoadingComplete(LoadingItemBase* item) {
    if (item) LoadingLog(item->ItemName(), false);
}

void DataLogUtility::LoadingComplete() { LoadingLog(LoadingAllName, false); }

void DataLogUtility::BackToGameByNotification(const std::string& param) {
    if (param.empty()) return;
    auto json = nlohmann::json::parse(param, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return;
    auto id = json.find("notification_id");
    if (id == json.end() || !id->is_string() || id->get<std::string>().empty()) return;
    auto record = std::make_shared<NotificationOperationDataLog>();
    record->NotificationId = id->get<std::string>();
    record->Operation = 0;
    Record(record);
}

// ---- Entry points.

void DataLogUtility::LoadingLog(const std::string& loadingStepName, bool isStart) {
    auto record = std::make_shared<LoadingDataLog>();
    record->StepName = loadingStepName;
    record->IsStart = isStart ? 1 : 0;
    const float now = RealTime();
    if (isStart) {
        RecordModelItemStartTime.insert_or_assign(loadingStepName, now);
    } else if (auto start = RecordModelItemStartTime.find(loadingStepName); start != RecordModelItemStartTime.end()) {
        record->Duration = now - start->second;
        RecordModelItemStartTime.erase(start);
    }
    Record(record);
}

void DataLogUtility::CdnAddressSelectLog(const std::string& address, float costTime) {
    auto record = std::make_shared<CdnSelectDataLog>();
    record->Address = address;
    record->CostTime = costTime;
    Record(record);
}

void DataLogUtility::ClientErrorCodeLog(const std::string& commandName, const std::string& executeEnum,
                                        const std::string& changeInfo, const OptText& errorMessage) {
    std::string stack;
    for (const auto& frame : engine::CallStack::Current()) {
        if (frame.file.empty()) continue;
        const size_t slash = frame.file.rfind('/');
        stack += "[stack trace]:" + (slash == std::string::npos ? frame.file : frame.file.substr(slash + 1)) + ":" +
                 frame.method + "\n";
    }
    auto record = std::make_shared<ErrorCodeDataLog>();
    record->CommandName = commandName;
    record->CommandExecute = executeEnum;
    record->StackTrace = stack;
    record->ErrorCode = changeInfo;
    record->ErrorMessage = errorMessage;
    Record(record);
    engine::Log::Error("有错误码:" + changeInfo + ",协议名:" + commandName);
}

void DataLogUtility::ClientErrorCodeLog(const std::string& commandName, const std::string& executeEnum,
                                        int32_t changeInfo, const OptText& errorMessage) {
    ClientErrorCodeLog(commandName, executeEnum, std::to_string(changeInfo), errorMessage);
}

void DataLogUtility::UploadTutorialLog(const std::string& guideId, const OptText& talkId, bool isSkip,
                                       const std::optional<std::vector<std::string>>& skipTalks,
                                       const std::optional<std::vector<std::string>>& skipSteps, float duration) {
    auto record = std::make_shared<TutorialDataLog>();
    record->GuideId = guideId;
    record->TalkId = talkId;
    record->IsSkip = isSkip ? 1 : 0;
    record->SkipTalks = skipTalks.value_or(std::vector<std::string>{});
    record->SkipSteps = skipSteps.value_or(std::vector<std::string>{});
    record->Duration = duration;
    record->PlayerAge = PlayerAge();
    const auto& user = UserDataUpdateManager::UserDataInstance;
    record->RegisterTime = user ? user->RegisterTime : 0;
    Record(record);
}

void DataLogUtility::NotificationSettingLog(int32_t openState) {
    auto record = std::make_shared<NotificationSettingDataLog>();
    record->OpenState = openState;
    Record(record);
}

void DataLogUtility::TosPpLog(const std::string& step, bool agree) {
    auto record = std::make_shared<TosDataLog>();
    record->StepName = step;
    record->IsAgree = agree ? 1 : 0;
    Record(record);
}

void DataLogUtility::ChargeRequestLog(const OptText& skuId, const OptText& chargeType, const OptText& itemId) {
    auto record = std::make_shared<ChargeRequestDataLog>();
    record->SkuId = skuId;
    record->ChargeType = chargeType;
    record->ItemId = itemId;
    Record(record);
}

void DataLogUtility::ChargeLog(const OptText& channel, const OptText& skuId, const OptText& status,
                               const OptText& chargeStatus, const OptText& info) {
    auto record = std::make_shared<ChargeOperationDataLog>();
    record->SkuId = skuId;
    record->Channel = channel;
    record->Status = status;
    record->ChargeStatus = chargeStatus;
    record->ChargeInfo = info;
    Record(record);
}

void DataLogUtility::RateLog(int32_t step) {
    auto record = std::make_shared<RateUsStepDataLog>();
    record->Step = step;
    Record(record);
}

void DataLogUtility::TrackEventLog(const std::string& eventName, const OptText& data) {
    auto record = std::make_shared<TrackEventDataLog>();
    record->EventName = eventName;
    record->Data = data;
    Record(record);
}

void DataLogUtility::CustomEventDataLog(const std::string& key, const OptText& eventValue) {
    auto record = std::make_shared<CustomButtonClickDataLog>();
    record->Key = key;
    record->EventValue = eventValue;
    Record(record);
}

void DataLogUtility::UploadLaunchNotificationId(const std::string& notificationId) {
    if (notificationId.empty() || _isReloaded) return;
    auto record = std::make_shared<NotificationOperationDataLog>();
    record->NotificationId = notificationId;
    record->Operation = 1;
    Record(record);
}

void DataLogUtility::UploadOpenPassAdPopViewLog(const std::string& stageId) {
    auto record = std::make_shared<BattleSpeedDataLog>();
    record->StageId = stageId;
    Record(record);
}

void DataLogUtility::UploadNetworkDataLog(int32_t status) {
    auto record = std::make_shared<NetworkDataLog>();
    record->Status = status;
    Record(record);
}

void DataLogUtility::UploadReloadDataLog(const std::string& info, const std::vector<std::string>& viewList) {
    auto record = std::make_shared<ReloadInCommonMaskDataLog>();
    record->Info = info;
    record->ViewList = viewList;
    Record(record);
}

void DataLogUtility::ViewDataLog(const std::string& operation, const std::string& viewName, const OptText& viewData,
                                 float showTime) {
    if (std::find(InvalidViewList.begin(), InvalidViewList.end(), viewName) != InvalidViewList.end()) return;
    auto record = std::make_shared<::ViewDataLog>();
    record->ViewName = viewName;
    record->Operation = operation;
    record->ViewData = viewData;
    record->PlayerAge = PlayerAge();
    record->ShowTime = showTime;
    Record(record);
}

void DataLogUtility::UploadAdLog(const std::string& adLogType, int32_t adViewTypeEnum, const OptText& slotId,
                                 const OptText& price, const OptText& channel, int32_t remindTimes) {
    auto record = std::make_shared<AdDataLog>();
    record->SlotId = slotId;
    record->AdPrice = price;
    record->AdChannel = channel;
    record->AdType = adViewTypeEnum;
    record->AdRemindTimes = std::to_string(remindTimes);
    record->AdLogType = adLogType;
    Record(record);
}

void DataLogUtility::UpdateJoinActivityLog(const JoinActivityDataLog& log) {
    Record(std::make_shared<JoinActivityDataLog>(log));
}

void DataLogUtility::UpdateGvgEmptyTeamLog(const GvgTeamEmptyDataLog& log) {
    Record(std::make_shared<GvgTeamEmptyRecord>(log));
}

void DataLogUtility::UpdateWatchBattleReplayLog(const WatchBattleReplayLog& log) {
    Record(std::make_shared<WatchBattleReplayLog>(log));
}
