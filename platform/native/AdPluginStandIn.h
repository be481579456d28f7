#pragma once
// A scripted stand-in of the native rewarded-advertisement plug-in, for tests and the development run. Calls and
// answers happen on the calling (main) thread. Initialisation is reported when told; each load stays pending
// until it is answered with success (with or without a description) or failure, unless AutoAnswer answers it
// at once; the advertisement shown last raises started, playback error, click and closed on request.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AdPluginStandIn {
public:
    struct Description {
        std::string Provider, SlotId, FloorPrice;
    };
    // The native callbacks of one advertisement object.
    struct Listener {
        std::function<void()> LoadSuccess;
        std::function<void(const Description&)> LoadSuccessWithDescription;
        std::function<void(std::string message, int code)> LoadFailure;
        std::function<void()> Started, PlaybackError, Clicked, Closed;
    };
    struct Shown {
        std::string PolicyId, ExtraParams;
    };

    static void Initialize() { InitializeCalls++; }
    static bool IsInitialized() { return Initialized; }
    static void SetPlayerId(std::string playerId) { PlayerIds.push_back(std::move(playerId)); }

    // One advertisement object: its id, which later calls name.
    static int Create(Listener listener);
    static void Release(int ad);
    static void Load(int ad, std::string policyId);
    static void Show(int ad, std::string policyId, std::string extraParams);

    // Script. Answers go to the oldest pending load (false when there is none).
    static void ReportInitialized() { Initialized = true; }
    static bool AnswerLoad(std::optional<Description> description);
    static bool FailLoad(std::string message, int code);
    // Raised on the advertisement shown last, while it still exists (false otherwise).
    static bool RaiseStarted();
    static bool RaisePlaybackError();
    static bool RaiseClick();
    static bool RaiseClosed();

    static inline bool Initialized = false;
    static inline int InitializeCalls = 0;
    static inline bool AutoAnswer = false;
    static inline Description AutoDescription{"standin", "slot-1", "0.5"};
    static inline std::vector<std::string> PlayerIds;
    static inline std::vector<std::string> LoadedPolicies;
    static inline std::vector<Shown> Shows;

    static int PendingLoads();
    static void Reset();
};

}  // namespace platform
