#pragma once
// The native names of the advertisement plug-in, and the names under which the platform classes are found.

#include <string_view>

namespace Halvorn::Ads::Android {

struct HvAdUtils {
    static constexpr std::string_view HvAdsPluginClassName = "com.halvorn.plinth.HVADsPlugin";
    static constexpr std::string_view SetPlayerIdMethodName = "setPlayerId";
    static constexpr std::string_view InitializeMethodName = "initAdSDK";
    static constexpr std::string_view PlinthPlayerClassName = "com.halvorn.plinth.PlinthPlayerActivity";
    static constexpr std::string_view RewardedAdCallbackClassName = "com.halvorn.plinth.ads.AdBoxRewardedAdCallback";
    static constexpr std::string_view RewardedAdClassName = "com.halvorn.plinth.ads.AdBoxRewardedAd";
    // The client's platform classes, as the facade looks them up.
    static constexpr std::string_view PluginAndroidClassName = "Halvorn.Ads.Android.HVAdPluginAndroid";
    static constexpr std::string_view RewardAdClientClassName = "Halvorn.Ads.Android.RewardAdClient";
};

}  // namespace Halvorn::Ads::Android
