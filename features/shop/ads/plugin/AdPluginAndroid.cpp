/*
 * Connects the native side to the client's events and registers both Android classes as factories,
 * so AdClassRegistry::Create can build them by name. The four initialisation callbacks only write
 * a debug line and change no state.
 */
#include "features/shop/ads/plugin/AdPluginAndroid.h"

#include "features/shop/ads/plugin/HvAdUtils.h"
#include "platform/engine/Log.h"

namespace Halvorn::Ads::Android {

void HVAdPluginAndroid::onInitializationSuccess() { engine::Log::Debug("HVAdPluginAndroid onInitializationSuccess"); }
void HVAdPluginAndroid::onInitializationFailed() { engine::Log::Debug("HVAdPluginAndroid onInitializationFailed"); }
void HVAdPluginAndroid::onSplashChannelInitializationSuccess() {
    engine::Log::Debug("HVAdPluginAndroid onSplashChannelInitializationSuccess");
}
void HVAdPluginAndroid::onSplashChannelInitializationFailed() {
    engine::Log::Debug("HVAdPluginAndroid onSplashChannelInitializationFailed");
}

void RewardAdClient::onRewardedVideoLoadSuccess() {
    engine::Log::Debug("RewardAdClient onRewardedVideoLoadSuccess");
    OnAdLoadSuccess.Invoke();
}

void InstallAndroidAdClasses() {
    // Add replaces a factory of the same name, so whichever installer runs last decides which
    // class the facade gets.
    AdClassRegistry::Add(std::string(HvAdUtils::PluginAndroidClassName),
                         [] { return std::make_shared<HVAdPluginAndroid>(); });
    AdClassRegistry::Add(std::string(HvAdUtils::RewardAdClientClassName),
                         [] { return std::make_shared<RewardAdClient>(); });
}

}  // namespace Halvorn::Ads::Android
