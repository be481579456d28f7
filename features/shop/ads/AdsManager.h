#pragma once
// The rewarded advertisements: one advertisement kept loaded through the plug-in, shown only after the game
// server's watch token arrives ("before_watch_ad"); the prize comes with the server's push. The state is static
// and lives for the process; the one manager component starts the plug-in and its timed routines, whose waits
// count scaled game time. In a Korean-region package nothing here ever runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "features/shop/ads/plugin/AdPlugin.h"
#include "gamedata/records/shop/GdsAccrueReward.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

enum class AdsPlayResultStatus : int32_t { Complete = 0, Close = 1, Error = 2 };

struct AdsPlayResult {
    AdsPlayResultStatus status = AdsPlayResultStatus::Complete;  // "status"
    int32_t sdkCode = 0;                                         // "sdkCode"
    std::string errorMessage;                                    // "errorMessage"
};

// Stands in for the description while no advertisement has loaded: every value empty.
class AdBoxModel : public Halvorn::Ads::Common::IAdBoxAd {
public:
    std::string GetProvider() override { return {}; }
    std::string GetSlotId() override { return {}; }
    std::string GetFloorPrice() override { return {}; }
};

class AdsManager : public engine::Component {
public:
    static constexpr const char* TypeName = "AdsManager";

    // A rewarded advertisement is loaded and can be shown.
    static inline bool IsAdReady = false;
    // A show was asked for and the advertisement has not yet started, failed or been refused by the server.
    static inline bool IsShowing = false;
    static inline Event<> OnAdLoadSuccess;
    static inline Event<> OnAdStarted;
    static inline Event<> OnAdLoadFailed;
    static inline Event<> OnAdClosed;
    static inline Event<> OnAdShowFailed;
    static inline Event<std::shared_ptr<Halvorn::Ads::Common::IAdBoxAd>> OnAdRewardLoadSuccess;

    static void ShowRewardAd(AdViewTypeEnum type);
    static void RefreshAdsToken(AdViewTypeEnum type);
    static std::shared_ptr<Halvorn::Ads::Common::IAdBoxAd> GetAdBoxAd();
    static void LoadAd();
    // A view of the kind may be watched now: the player's record of it has views left and the least interval
    // since the last one has passed, an advertisement is loaded and no tutorial is guiding.
    static bool CanWatch(AdViewTypeEnum kind);
    static bool CanShowWorldEnergyButton();
    static void OnRewardVideoComplete(const std::string& json);
    static void SetAdCallbacks() {}
    static void ResetStaticFields();

    // The policy id of every load and show.
    static inline const std::string _rewardedAdId = "rewardedVideo:175";
    static inline std::function<void(const AdsPlayResult&)> _onVideoComplete;
    static AdViewTypeEnum AdViewType() { return _adViewType; }

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine UploadPlayerId();
    engine::Routine LoadRewardAdAfterMinutes(int32_t delay);
    static void OnCommandSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                                 const CommandChangeInfo& info);
    static void OnCommandFail(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, int32_t code);
    // Logs one play kind with the shown kind, the description and the views left of that kind.
    static void LogPlay(const char* kind);
    static void DropRewardedAd();
    static bool InKoreanRegion();

    static inline AdsManager* _adsManager = nullptr;
    static inline std::shared_ptr<Halvorn::Ads::HVRewardedAd> _rewardedAd;
    static inline std::shared_ptr<Halvorn::Ads::Common::IAdBoxAd> _adBoxAd;
    static inline AdViewTypeEnum _adViewType = AdViewTypeEnum::None;

    EventToken _successToken = 0;
    EventToken _failToken = 0;
};

// The state's static reset and the manager's component type.
void RegisterAdsManager();
