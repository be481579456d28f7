#pragma once
// The analytics entry points every feature records through, and the scene component that uploads packs and
// listens, while enabled, to the engine's log, the loading steps, the content-address choice and the native
// "sendNotificationId" callback. Every entry builds one record and hands it to DataLogManager::RecordData.
// Also the plain line-file operations of the transport's and the battle's stash files.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Event.h"
#include "features/analytics/DataLogTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "startup/boot/StartupHooks.h"

class LoadingItemBase;

class DataLogUtility : public engine::Component {
public:
    static inline engine::Ref<DataLogUtility> Instance;
    // Raised with the text of every recorded client error; nothing in the client listens.
    static inline Event<const std::string&> ErrorOccurEvent;
    // Screens whose opening and closing are not recorded.
    static inline const std::vector<std::string> InvalidViewList = {"WaitingMask", "SummonShowEffectView", "Hud"};
    // One stack line keeps at most this many characters.
    static constexpr size_t DataLimitLength = 200;
    // Seconds a post may take.
    static constexpr double PostTimeout = 10.0;
    static constexpr const char* LoadingAllName = "All";
    static constexpr const char* NotificationCallbackName = "sendNotificationId";

    // ---- The upload.
    void PostLog(const std::string& address, const std::string& log, double delayTime);
    static std::vector<uint8_t> Compress(const std::vector<uint8_t>& bytes);

    // ---- Plain line files (no cipher): path joined with name.
    static void CreateFile(const std::string& path, const std::string& name,
                           const std::vector<std::string>& infoStrings, bool append);
    static std::optional<std::vector<std::string>> LoadFile(const std::string& path, const std::string& name);
    static void DeleteFile(const std::string& path, const std::string& name);
    // Every file directly in the data folder whose name ends with "BattleLogStashFile.txt".
    static void DeleteAllStashBattleLog();

    // ---- Hooks of the component.
    void Handler(const std::string& logString, const std::string& stackTrace, LogKind type);
    void LoadingErrorLog(const std::string& loadingItemName, const std::string& errorInfo);
    void CdnSelected(const std::string& address, float costTime);
    void LoadingBegin(LoadingItemBase* item);
    void LoadingComplete(LoadingItemBase* item);
    void LoadingComplete();
    void BackToGameByNotification(const std::string& param);
    // The text the error hook records: message and shortened stack.
    static std::string ErrorText(const std::string& logString, const std::string& stackTrace);

    // ---- Entry points.
    static void LoadingLog(const std::string& loadingStepName, bool isStart);
    static void CdnAddressSelectLog(const std::string& address, float costTime);
    static void ClientErrorCodeLog(const std::string& commandName, const std::string& executeEnum,
                                   const std::string& changeInfo, const OptText& errorMessage);
    static void ClientErrorCodeLog(const std::string& commandName, const std::string& executeEnum, int32_t changeInfo,
                                   const OptText& errorMessage);
    static void UploadTutorialLog(const std::string& guideId, const OptText& talkId, bool isSkip,
                                  const std::optional<std::vector<std::string>>& skipTalks,
                                  const std::optional<std::vector<std::string>>& skipSteps, float duration);
    static void NotificationSettingLog(int32_t openState);
    static void TosPpLog(const std::string& step, bool agree);
    // A purchase requested for a product the offer registry knows: the product, its offer kind's name, the offer.
    static void ChargeRequestLog(const OptText& skuId, const OptText& chargeType, const OptText& itemId);
    static void ChargeLog(const OptText& channel, const OptText& skuId, const OptText& status,
                          const OptText& chargeStatus, const OptText& info);
    static void RateLog(int32_t step);
    static void TrackEventLog(const std::string& eventName, const OptText& data);
    static void CustomEventDataLog(const std::string& key, const OptText& eventValue);
    static void UploadLaunchNotificationId(const std::string& notificationId);
    static void UploadOpenPassAdPopViewLog(const std::string& stageId);
    static void UploadNetworkDataLog(int32_t status);
    static void UploadReloadDataLog(const std::string& info, const std::vector<std::string>& viewList);
    static void ViewDataLog(const std::string& operation, const std::string& viewName, const OptText& viewData,
                            float showTime);
    static void UploadAdLog(const std::string& adLogType, int32_t adViewTypeEnum, const OptText& slotId,
                            const OptText& price, const OptText& channel, int32_t remindTimes);
    static void UpdateJoinActivityLog(const JoinActivityDataLog& log);
    static void UpdateGvgEmptyTeamLog(const GvgTeamEmptyDataLog& log);
    static void UpdateWatchBattleReplayLog(const WatchBattleReplayLog& log);

    static void ResetStaticFields();

    // The engine runs no handlers at shutdown: what the component joined is left here too.
    ~DataLogUtility() override { Leave(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Leave();
    engine::Routine PostRoutine(std::string address, std::string log, double delayTime);
    static void LoadingStart(const std::string& name) { LoadingLog(name, true); }

    static inline bool _isReloaded = false;
    static inline bool _isFirst = false;
    static inline std::unordered_map<std::string, float> RecordModelItemStartTime;

    std::vector<std::string> _errorLog;
    std::vector<Event<>::Subscription> _allComplete;
    std::vector<Event<LoadingItemBase*>::Subscription> _loadingSteps;
    std::vector<Event<const std::string&, const std::string&>::Subscription> _loadingErrors;
    std::vector<Event<const std::string&, float>::Subscription> _cdnSelected;
    uint64_t _logListener = 0;
    bool _nativeRegistered = false;

    friend struct DataLogUtilityTestAccess;
};
