#pragma once
// The Android side of the advertisement plug-in. Without a native bridge it is empty: never initialised, no
// advertisement loads. The native callbacks raise the client's events; a bridge (or the development stand-in)
// derives from these classes and calls them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "features/shop/ads/plugin/AdPlugin.h"

namespace Halvorn::Ads::Android {

class HVAdPluginAndroid : public Common::IHvAdPluginInterface {
public:
    void Initialize() override {}
    void SetPlayerId(std::string) override {}
    bool IsInitialized() override { return false; }

    // Native initialisation callbacks: one debug line each.
    void onInitializationSuccess();
    void onInitializationFailed();
    void onSplashChannelInitializationSuccess();
    void onSplashChannelInitializationFailed();
};

// A native advertisement object's string getter by method name.
using NativeAdCall = std::function<std::string(std::string_view method)>;

// The description of a loaded advertisement over its native object.
class AdBoxAd : public Common::IAdBoxAd {
public:
    explicit AdBoxAd(NativeAdCall androidAd) : _androidAd(std::move(androidAd)) {}
    std::string GetProvider() override { return Call("getProvider"); }
    std::string GetSlotId() override { return Call("getSlotId"); }
    std::string GetFloorPrice() override { return Call("getFloorPrice"); }

private:
    std::string Call(std::string_view method) { return _androidAd ? _androidAd(method) : std::string(); }
    NativeAdCall _androidAd;
};

class RewardAdClient : public Common::IRewardedAdClient {
public:
    void CreateRewardedAd() override {}
    void LoadAd(std::string) override {}
    void Show(std::string, std::string) override {}

    // Native callbacks.
    void onRewardedVideoLoadSuccess();
    void onRewardedVideoLoadFailure(std::string msg, int code) { OnAdLoadFailure.Invoke(std::move(msg), code); }
    void onRewardedVideoStarted() { OnAdStarted.Invoke(); }
    void onRewardedVideoPlaybackError() { OnAdPlaybackError.Invoke(); }
    void onRewardedVideoClicked() { OnAdClick.Invoke(); }
    void onRewardedVideoClosed() { OnAdClosed.Invoke(); }
    void onRewardedVideoCompleted(std::string extra) { OnAdComplete.Invoke(std::move(extra)); }
    void onRewardedVideoReward(std::string extra) { OnAdRewarded.Invoke(std::move(extra)); }
    void onRewardedVideoLoadSuccess(NativeAdCall ad) {
        OnAdLoadSuccessWithParam.Invoke(std::make_shared<AdBoxAd>(std::move(ad)));
    }
};

// Installs these classes under their names.
void InstallAndroidAdClasses();

}  // namespace Halvorn::Ads::Android
