/*
 * Keeps one rewarded advertisement loaded and carries it from the request to show it through to
 * its close. ShowRewardAd sends a token request, the server's response reaches OnCommandSuccess,
 * and that shows the loaded object. Closing it loads the next one, and a failed load is tried
 * again after 10 seconds. The handlers wired in LoadAd share static flags with the callers, so
 * IsAdReady and IsShowing tell where the cycle stands. The component instance carries the command
 * subscriptions and the timed routines.
 */
#include "features/shop/ads/AdsManager.h"

#include <exception>
#include <utility>

#include "features/analytics/DataLogTypes.h"
#include "features/analytics/DataLogUtility.h"
#include "features/shop/ads/AdViewSettings.h"
#include "features/shop/ads/BeforeWatchAdCommand.h"
#include "features/shop/ads/plugin/AdPluginAndroid.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/PlinthUtils.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "net/PackageName.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

using Kind = AbstractCommand::CommandExecuteEnum;

bool IsBeforeWatchAd(const AbstractCommand& command) {
    return command.Name() == std::optional<std::string>(std::string(BeforeWatchAdCommand::WireName));
}

}  // namespace

bool AdsManager::InKoreanRegion() { return PackageName::PackageBelongsToKR(PlinthUtils::Utility::GetPackageName()); }

void AdsManager::OnStart() {
    if (InKoreanRegion()) return;
    // Init comes first because both routines poll for the plug-in being initialized before they
    // act.
    Halvorn::Ads::HVAdPlugin::Init();
    _adsManager = this;
    StartRoutine(UploadPlayerId());
    StartRoutine(LoadRewardAdAfterMinutes(0));
}

void AdsManager::OnEnable() {
    if (InKoreanRegion()) return;
    // A zero token means not subscribed, so enabling again without a disable between adds no
    // second handler.
    if (!_successToken) _successToken = AbstractCommand::ExecuteSuccessEvent.Add(&AdsManager::OnCommandSuccess);
    if (!_failToken) _failToken = AbstractCommand::ExecuteFailEvent.Add(&AdsManager::OnCommandFail);
}

void AdsManager::OnDisable() {
    if (_successToken) AbstractCommand::ExecuteSuccessEvent.Remove(_successToken);
    if (_failToken) AbstractCommand::ExecuteFailEvent.Remove(_failToken);
    _successToken = _failToken = 0;
}

void AdsManager::OnDestroy() {
    // Clears the pointer only if it still names this instance, so a newer manager that took the
    // place keeps it.
    if (_adsManager == this) _adsManager = nullptr;
}

// Looks once a second until the plug-in is initialized and a player exists, then sends the numeric
// player id once and ends.
engine::Routine AdsManager::UploadPlayerId() {
    while (true) {
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        if (Halvorn::Ads::HVAdPlugin::IsInitialized() && user) {
            Halvorn::Ads::HVAdPlugin::SetPlayerId(std::to_string(Foundation::Utility::ConvertUserIdToInt(user->Id)));
            co_return;
        }
        co_await engine::WaitForSeconds(1);
    }
}

// The delay counts seconds, whatever the name says.
engine::Routine AdsManager::LoadRewardAdAfterMinutes(int32_t delay) {
    // With 0 the first wait is skipped; the failure handler passes 10. Either way the load then
    // waits for the plug-in, looking every 3 seconds.
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    while (!Halvorn::Ads::HVAdPlugin::IsInitialized()) co_await engine::WaitForSeconds(3);
    LoadAd();
}

void AdsManager::OnCommandSuccess(AbstractCommand& command, Kind kind, const CommandChangeInfo& info) {
    // The success event reports other commands and other stages too; only the server's response to
    // the token request leads to a show.
    if (kind != Kind::Response || !IsBeforeWatchAd(command)) return;
    if (!_rewardedAd) {
        engine::Log::Debug("AdsManager OnBeforeWatchAdCommandExecute _rewardedAd is Null!");
        return;
    }
    // The token travels as the text payload of the change info; without one an empty text is
    // passed on.
    const std::shared_ptr<std::string> token = info.As<std::string>();
    _rewardedAd->Show(_rewardedAdId, token ? *token : std::string());
}

void AdsManager::OnCommandFail(AbstractCommand& command, Kind, int32_t) {
    // A refused token request means no show follows, so the mark set by ShowRewardAd is taken back
    // here.
    if (IsBeforeWatchAd(command)) IsShowing = false;
}

void AdsManager::DropRewardedAd() { _rewardedAd.reset(); }

void AdsManager::LoadAd() {
    std::shared_ptr<Halvorn::Ads::HVRewardedAd> ad;
    try {
        ad = std::make_shared<Halvorn::Ads::HVRewardedAd>();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("AdsManager LoadAd: ") + error.what());
        // Leaves before _rewardedAd is touched, so a failed construction keeps the earlier object.
        return;
    }
    // Set before the handlers are wired and the load begins, since each handler compares its own
    // object with this one.
    _rewardedAd = ad;
    // The handlers act on the object they were raised by only while it is the current one, and hold it while
    // they run, since dropping it is part of their work.
    std::weak_ptr<Halvorn::Ads::HVRewardedAd> weak = ad;
    // Holds a weak pointer because the object owns its events and they own these handlers; a
    // shared one would keep the object alive for good.
    auto current = [weak]() -> std::shared_ptr<Halvorn::Ads::HVRewardedAd> {
        std::shared_ptr<Halvorn::Ads::HVRewardedAd> held = weak.lock();
        return held && held == _rewardedAd ? held : nullptr;
    };
    ad->OnAdLoadSuccess.Add([current] {
        const auto held = current();
        if (!held) return;
        // The flag is raised before the event, so listeners that ask CanWatch already see the
        // loaded advertisement.
        IsAdReady = true;
        OnAdLoadSuccess.Invoke();
    });
    ad->OnAdLoadSuccessWithParam.Add([current](std::shared_ptr<Halvorn::Ads::Common::IAdBoxAd> description) {
        const auto held = current();
        if (!held || !description) return;
        // Kept after the show as well, so the play logs and the next token request can read slot,
        // price and provider from it.
        _adBoxAd = description;
        OnAdRewardLoadSuccess.Invoke(description);
        DataLogUtility::UploadAdLog(AdDataLog::AdLoadCompleted, -1, description->GetSlotId(),
                                    description->GetFloorPrice(), description->GetProvider(), 0);
    });
    ad->OnAdLoadFailure.Add([current](std::string, int) {
        const auto held = current();
        if (!held) return;
        IsAdReady = false;
        DropRewardedAd();
        OnAdLoadFailed.Invoke();
        // The retry needs the component to run its routine; without a live manager no retry is
        // started.
        if (_adsManager) _adsManager->StartRoutine(_adsManager->LoadRewardAdAfterMinutes(10));
    });
    ad->OnAdStarted.Add([current] {
        const auto held = current();
        if (!held) return;
        IsShowing = false;
        OnAdStarted.Invoke();
        LogPlay(AdDataLog::AdPlayStart);
    });
    ad->OnAdPlaybackError.Add([current] {
        const auto held = current();
        if (!held) return;
        IsShowing = false;
        OnAdShowFailed.Invoke();
    });
    ad->OnAdClick.Add([current] {
        if (current()) LogPlay(AdDataLog::ClickAdLink);
    });
    // Order matters: the log is written first, the old object is dropped before listeners run, and
    // the new load comes last so that its object is not the one dropped.
    ad->OnAdClosed.Add([current] {
        const auto held = current();
        if (!held) return;
        IsAdReady = false;
        IsShowing = false;
        LogPlay(AdDataLog::AdPlayClose);
        DropRewardedAd();
        OnAdClosed.Invoke();
        LoadAd();
    });
    // Client and load come after all handlers are added, so a result raised during the call still
    // finds them.
    ad->CreateAdClient();
    ad->LoadAd(_rewardedAdId);
    DataLogUtility::UploadAdLog(AdDataLog::AdLoadBegin, -1, std::string(), std::string(), std::string(), 0);
}

void AdsManager::LogPlay(const char* kind) {
    // Reads the kind stored by ShowRewardAd; with no player record the views left are logged as 0.
    const std::shared_ptr<Halvorn::Ads::Common::IAdBoxAd> description = GetAdBoxAd();
    const AdView* record = PlayerAdView(_adViewType);
    DataLogUtility::UploadAdLog(kind, static_cast<int32_t>(_adViewType), description->GetSlotId(),
                                description->GetFloorPrice(), description->GetProvider(),
                                record ? record->AdRemainTimes : 0);
}

void AdsManager::ShowRewardAd(AdViewTypeEnum type) {
    if (!IsAdReady) {
        engine::Log::Error("The Ad is not ready!");
        return;
    }
    // Both values are set before the request goes out, since a failure clears IsShowing and the
    // later play logs read the kind.
    IsShowing = true;
    _adViewType = type;
    RefreshAdsToken(type);
}

void AdsManager::RefreshAdsToken(AdViewTypeEnum type) {
    const std::shared_ptr<Halvorn::Ads::Common::IAdBoxAd> description = GetAdBoxAd();
    std::make_shared<BeforeWatchAdCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance, type,
                                           description->GetFloorPrice(), description->GetProvider())
        ->Execute();
}

// Never returns null: the empty model fills in until a load delivers a real description, so
// callers use the result unchecked.
std::shared_ptr<Halvorn::Ads::Common::IAdBoxAd> AdsManager::GetAdBoxAd() {
    if (!_adBoxAd) {
        engine::Log::Debug("AdsManager GetAdBoxAd _adBoxAd is null!");
        _adBoxAd = std::make_shared<AdBoxModel>();
    }
    return _adBoxAd;
}

bool AdsManager::CanWatch(AdViewTypeEnum kind) {
    if (TutorialManager::IsGuiding || !UserDataUpdateManager::UserDataInstance) return false;
    const AdView* record = PlayerAdView(kind);
    const GdsAdViewSetting* setting = FirstAdViewSetting(kind);
    if (!record || !setting) return false;
    // The interval bound is inclusive: with a last view at 1000 and an interval of 300, the check
    // passes from 1300 on.
    return UserDataUpdateManager::Time - record->LastWatchTime >= setting->IntervalBetweenAds && IsAdReady &&
           record->AdRemainTimes > 0;
}

bool AdsManager::CanShowWorldEnergyButton() {
    // Must stay first: it proves that the player and the settings row exist, and the lines below
    // use both without a null check.
    if (!CanWatch(AdViewTypeEnum::World_Energy)) return false;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The comparison is strict: with a trigger of 50, an energy of 49 passes and 50 does not.
    return user->WorldEnergy < FirstAdViewSetting(AdViewTypeEnum::World_Energy)->WorldEnergyTrigger &&
           user->PveEnergyAdsOpen();
}

void AdsManager::OnRewardVideoComplete(const std::string& json) {
    AdsPlayResult result;
    // A missing key falls back to its default, while malformed text or a value of the wrong type
    // throws, is logged and ends here without the callback.
    try {
        const nlohmann::ordered_json value = nlohmann::ordered_json::parse(json);
        result.status = static_cast<AdsPlayResultStatus>(value.value("status", 0));
        result.sdkCode = value.value("sdkCode", 0);
        result.errorMessage = value.value("errorMessage", std::string());
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("AdsManager OnRewardVideoComplete: ") + error.what());
        return;
    }
    if (_onVideoComplete) _onVideoComplete(result);
}

// Puts the static state back to its starting values and drops the listeners; the subscription
// tokens belong to the instance and are released in OnDisable.
void AdsManager::ResetStaticFields() {
    _adsManager = nullptr;
    _onVideoComplete = nullptr;
    _rewardedAd.reset();
    _adBoxAd.reset();
    _adViewType = AdViewTypeEnum::None;
    IsAdReady = false;
    IsShowing = false;
    OnAdLoadSuccess.Clear();
    OnAdStarted.Clear();
    OnAdLoadFailed.Clear();
    OnAdClosed.Clear();
    OnAdShowFailed.Clear();
    OnAdRewardLoadSuccess.Clear();
}

void RegisterAdsManager() {
    StaticResetRegistry::Add("AdsManager", &AdsManager::ResetStaticFields);
    Halvorn::Ads::Android::InstallAndroidAdClasses();
    auto& registry = engine::ComponentRegistry::Instance();
    // The lookup keeps a repeated call from registering the type twice.
    if (!registry.Find(AdsManager::TypeName)) registry.Register<AdsManager>(AdsManager::TypeName, engine::PhaseNone);
}
