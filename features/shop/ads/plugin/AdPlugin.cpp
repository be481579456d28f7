/*
 * Connects the game to an advertisement plug-in that is looked up by class name. Factories are
 * registered under a name, and HVAdPlugin and HVRewardedAd create their implementations through
 * that registry, then check by a cast that the object has the needed interface. A missing plug-in
 * is tolerated, while a missing rewarded client throws. HVRewardedAd forwards calls to its client
 * and passes the client's events on through its own.
 */
#include "features/shop/ads/plugin/AdPlugin.h"

#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "features/shop/ads/plugin/HvAdUtils.h"

namespace Halvorn::Ads {

StringMap<AdClassRegistry::Factory>& AdClassRegistry::Factories() {
    // Created on first use, so a registration that runs during static initialisation finds the map
    // ready whatever the order of the source files.
    static StringMap<Factory> factories;
    return factories;
}

void AdClassRegistry::Add(std::string className, Factory factory) {
    // A second registration under the same name replaces the first.
    Factories().insert_or_assign(std::move(className), std::move(factory));
}

std::shared_ptr<Common::IAdObject> AdClassRegistry::Create(std::string_view className) {
    auto it = Factories().find(className);
    // An unknown name and an empty factory both give null, so callers have one case to test.
    return it == Factories().end() || !it->second ? nullptr : it->second();
}

void AdClassRegistry::Clear() { Factories().clear(); }

void HVAdPlugin::Init() {
    if (_adPlugin) return;
    std::shared_ptr<Common::IAdObject> created = AdClassRegistry::Create(Android::HvAdUtils::PluginAndroidClassName);
    // Nothing is stored, so IsInitialized stays false, SetPlayerId does nothing and a later Init
    // can try again after a registration.
    if (!created) return;
    auto plugin = std::dynamic_pointer_cast<Common::IHvAdPluginInterface>(created);
    if (!plugin)
        throw InvalidOperationException(std::string(Android::HvAdUtils::PluginAndroidClassName) +
                                        " is not an advertisement plug-in");
    _adPlugin = std::move(plugin);
}

void HVAdPlugin::SetPlayerId(std::string playerId) {
    if (_adPlugin) _adPlugin->SetPlayerId(std::move(playerId));
}

bool HVAdPlugin::IsInitialized() { return _adPlugin && _adPlugin->IsInitialized(); }

namespace {

// Subscribes to from a relay that raises to when it has subscribers; returns the unsubscription.
template <class... Args>
std::function<void()> Relay(Event<Args...>& from, Event<Args...>& to) {
    // The target is captured by reference, so the subscription must end before the target event is
    // destroyed.
    const EventToken token = from.Add([&to](Args... args) {
        if (!to.Empty()) to.Invoke(args...);
    });
    return [&from, token] { from.Remove(token); };
}

}  // namespace

HVRewardedAd::HVRewardedAd() {
    std::shared_ptr<Common::IAdObject> created =
        AdClassRegistry::Create(Android::HvAdUtils::RewardAdClientClassName);
    _rewardedAdClient = std::dynamic_pointer_cast<Common::IRewardedAdClient>(created);
    // The cast gives null for a null object as well as for a wrong type; the message tells them
    // apart by whether anything was created. Past this check the client is never null, which the
    // forwarding methods rely on.
    if (!_rewardedAdClient)
        throw InvalidOperationException(std::string(Android::HvAdUtils::RewardAdClientClassName) +
                                        (created ? " is not a rewarded advertisement client" : " is not installed"));
    Common::IRewardedAdClient& c = *_rewardedAdClient;
    // The order within each pair is client event first, own event second; the show failure has a
    // different name on each side.
    _unsubscribe = {Relay(c.OnAdLoadSuccess, OnAdLoadSuccess),     Relay(c.OnAdLoadFailure, OnAdLoadFailure),
                    Relay(c.OnAdStarted, OnAdStarted),             Relay(c.OnAdPlaybackError, OnAdPlaybackError),
                    Relay(c.OnAdClick, OnAdClick),                 Relay(c.OnAdClosed, OnAdClosed),
                    Relay(c.OnAdShowFailure, OnShowAdFailure),     Relay(c.OnAdComplete, OnAdComplete),
                    Relay(c.OnAdRewarded, OnAdRewarded),           Relay(c.OnAdLoadSuccessWithParam, OnAdLoadSuccessWithParam)};
}

HVRewardedAd::~HVRewardedAd() {
    // Runs before the members are destroyed, so a client still held elsewhere cannot raise into
    // events that are gone.
    for (auto& unsubscribe : _unsubscribe) unsubscribe();
}

void HVRewardedAd::CreateAdClient() { _rewardedAdClient->CreateRewardedAd(); }
void HVRewardedAd::LoadAd(std::string adPolicyId) { _rewardedAdClient->LoadAd(std::move(adPolicyId)); }
void HVRewardedAd::Show(std::string adPolicyId, std::string extraParams) {
    _rewardedAdClient->Show(std::move(adPolicyId), std::move(extraParams));
}

}  // namespace Halvorn::Ads
