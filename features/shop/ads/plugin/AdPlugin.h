#pragma once
// The rewarded-advertisement plug-in as the client sees it: interfaces free of any platform, the facade the
// advertisement manager calls, and a registry of named factories through which the facade finds the platform
// classes by class name, so it never includes the platform layer.

#include <functional>
#include <memory>
#include <string>

#include "base/Event.h"
#include "base/StringHash.h"

namespace Halvorn::Ads::Common {

// Anything a named factory builds; the facade checks the kind it gets.
class IAdObject {
public:
    virtual ~IAdObject() = default;
};

// The description of a loaded advertisement.
class IAdBoxAd : public virtual IAdObject {
public:
    virtual std::string GetProvider() = 0;
    virtual std::string GetSlotId() = 0;
    virtual std::string GetFloorPrice() = 0;
};

// The plug-in as a whole.
class IHvAdPluginInterface : public virtual IAdObject {
public:
    virtual void Initialize() = 0;
    virtual void SetPlayerId(std::string playerId) = 0;
    virtual bool IsInitialized() = 0;
};

// One rewarded advertisement on the platform side. Each event's Add subscribes and Remove unsubscribes.
class IRewardedAdClient : public virtual IAdObject {
public:
    Event<> OnAdLoadSuccess;
    Event<std::string, int> OnAdLoadFailure;  // message or policy id, error code
    Event<> OnAdStarted;
    Event<> OnAdPlaybackError;
    Event<> OnAdClick;
    Event<> OnAdClosed;
    Event<> OnAdShowFailure;
    Event<std::string> OnAdComplete;  // extra
    Event<std::string> OnAdRewarded;  // extra
    Event<std::shared_ptr<IAdBoxAd>> OnAdLoadSuccessWithParam;

    virtual void CreateRewardedAd() = 0;
    virtual void LoadAd(std::string adPolicyId) = 0;
    virtual void Show(std::string adPolicyId, std::string extraParams) = 0;
};

}  // namespace Halvorn::Ads::Common

namespace Halvorn::Ads {

// Platform classes by class name. Start-up installs the platform layer's; a test or the development run may
// install a stand-in under the same names.
class AdClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Common::IAdObject>()>;
    // Replaces any factory of the same name.
    static void Add(std::string className, Factory factory);
    // The object of the named class; null when no factory has that name.
    static std::shared_ptr<Common::IAdObject> Create(std::string_view className);
    static void Clear();

private:
    static StringMap<Factory>& Factories();
};

class HVAdPlugin {
public:
    // Builds the platform plug-in by its class name once; leaves it empty when the class is absent. An object of
    // another kind is an InvalidOperationException. Does not initialise the plug-in.
    static void Init();
    static void SetPlayerId(std::string playerId);
    static bool IsInitialized();
    static void PrepareRewardAd() {}
    // Drops the plug-in (tests).
    static void Reset() { _adPlugin.reset(); }

private:
    static inline std::shared_ptr<Common::IHvAdPluginInterface> _adPlugin;
};

// One rewarded advertisement: relays each platform event to its own of the same arguments, the client's show
// failure to OnShowAdFailure.
class HVRewardedAd {
public:
    // Builds the platform client by its class name: an InvalidOperationException when the class is absent or
    // of another kind.
    HVRewardedAd();
    ~HVRewardedAd();
    HVRewardedAd(const HVRewardedAd&) = delete;
    HVRewardedAd& operator=(const HVRewardedAd&) = delete;

    Event<> OnAdLoadSuccess;
    Event<std::string, int> OnAdLoadFailure;
    Event<> OnAdStarted;
    Event<> OnAdPlaybackError;
    Event<> OnShowAdFailure;
    Event<> OnAdClick;
    Event<> OnAdClosed;
    Event<std::string> OnAdComplete;
    Event<std::string> OnAdRewarded;
    Event<std::shared_ptr<Common::IAdBoxAd>> OnAdLoadSuccessWithParam;

    void CreateAdClient();
    void LoadAd(std::string adPolicyId);
    void Show(std::string adPolicyId, std::string extraParams);

private:
    std::shared_ptr<Common::IRewardedAdClient> _rewardedAdClient;
    std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace Halvorn::Ads
