#pragma once
// Stand-ins of two device services behind the native helper: the install-attribution service, which receives
// the events the client tracks ("appFlyTrackEvent"), and the platform's achievement service, which unlocks
// achievements ("unlockAchievement") and tells the client once an unlock is stored. Each records what it was
// asked, in order. Any thread.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class AttributionService {
public:
    struct TrackedEvent {
        std::string EventType;
        nlohmann::ordered_json Values;
    };

    // The native call's argument {"eventType": text, "values": object}; anything else is dropped.
    static void Receive(const std::optional<std::string>& argument);
    static std::vector<TrackedEvent> Events();
    static void Reset();
};

class AchievementService {
public:
    struct Unlock {
        std::string Id;
        std::string UnlockKey;
    };
    static constexpr const char* UnlockedMessage = "achievementUnlockHandler";

    // The native call's argument {"id": text, "unlock_key": text}; anything else is dropped. A recorded unlock
    // is confirmed with the message UnlockedMessage, data {"achievement_id": id}, while confirmations are on.
    static void Receive(const std::optional<std::string>& argument);
    static std::vector<Unlock> Unlocks();
    // On at start and after Reset.
    static void SetConfirmUnlocks(bool value);
    static void Reset();
};

}  // namespace platform
