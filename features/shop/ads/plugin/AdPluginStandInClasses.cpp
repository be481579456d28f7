#include "features/shop/ads/plugin/AdPluginStandInClasses.h"

#include <memory>
#include <string>

#include "features/shop/ads/plugin/AdPluginAndroid.h"
#include "features/shop/ads/plugin/HvAdUtils.h"
#include "platform/native/AdPluginStandIn.h"

namespace Halvorn::Ads::Android {

namespace {

using Native = platform::AdPluginStandIn;

class StandInPlugin : public HVAdPluginAndroid {
public:
    void Initialize() override { Native::Initialize(); }
    void SetPlayerId(std::string playerId) override { Native::SetPlayerId(std::move(playerId)); }
    bool IsInitialized() override { return Native::IsInitialized(); }
};

class StandInClient : public RewardAdClient, public std::enable_shared_from_this<StandInClient> {
public:
    ~StandInClient() override {
        if (_ad) Native::Release(_ad);
    }
    void CreateRewardedAd() override {
        // A repeated create releases the old handle first, because the assignment at the end
        // overwrites it.
        if (_ad) Native::Release(_ad);
        // The native object calls back through a weak reference: a dropped client hears nothing.
        std::weak_ptr<StandInClient> self = shared_from_this();
        // Locks the client at call time and keeps it alive until the callback returns. The
        // shared_from_this above needs a shared_ptr owner, which the factory's make_shared
        // provides.
        auto on = [self](auto call) {
            return [self, call](auto&&... args) {
                if (auto client = self.lock()) call(*client, args...);
            };
        };
        Native::Listener listener;
        listener.LoadSuccess = on([](StandInClient& c) { c.onRewardedVideoLoadSuccess(); });
        listener.LoadSuccessWithDescription = on([](StandInClient& c, const Native::Description& d) {
            // The getter holds its own copy of the description, so it can answer after the
            // listener call has ended.
            c.onRewardedVideoLoadSuccess([d](std::string_view method) {
                if (method == "getProvider") return d.Provider;
                if (method == "getSlotId") return d.SlotId;
                if (method == "getFloorPrice") return d.FloorPrice;
                return std::string();
            });
        });
        listener.LoadFailure = on([](StandInClient& c, std::string message, int code) {
            c.onRewardedVideoLoadFailure(std::move(message), code);
        });
        listener.Started = on([](StandInClient& c) { c.onRewardedVideoStarted(); });
        listener.PlaybackError = on([](StandInClient& c) { c.onRewardedVideoPlaybackError(); });
        listener.Clicked = on([](StandInClient& c) { c.onRewardedVideoClicked(); });
        listener.Closed = on([](StandInClient& c) { c.onRewardedVideoClosed(); });
        _ad = Native::Create(std::move(listener));
    }
    void LoadAd(std::string adPolicyId) override {
        if (_ad) Native::Load(_ad, std::move(adPolicyId));
    }
    void Show(std::string adPolicyId, std::string extraParams) override {
        if (_ad) Native::Show(_ad, std::move(adPolicyId), std::move(extraParams));
    }

private:
    int _ad = 0;
};

}  // namespace

void InstallAdPluginStandIn() {
    AdClassRegistry::Add(std::string(HvAdUtils::PluginAndroidClassName), [] { return std::make_shared<StandInPlugin>(); });
    AdClassRegistry::Add(std::string(HvAdUtils::RewardAdClientClassName), [] { return std::make_shared<StandInClient>(); });
}

}  // namespace Halvorn::Ads::Android
