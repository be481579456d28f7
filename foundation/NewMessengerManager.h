#pragma once
// The reactions that design data drives through the trigger-event bus. For now the handler of the device's
// achievement message: an achievement the platform reports as unlocked is recorded with the server unless the
// player state already holds it. The player state and the record command belong to higher layers, which fill
// Hooks (unset: the message does nothing).

#include <functional>
#include <string>
#include <string_view>

class NewMessengerManager {
public:
    struct Hooks {
        // Whether the current player state holds the achievement; true without a player state.
        static inline std::function<bool(const std::string& achievementId)> AchievementHeld;
        // Executes the record command at the player's clock.
        static inline std::function<void(const std::string& achievementId)> SaveAchievement;
    };

    // The device's achievement message, a JSON object with "achievement_id". An empty text, a text that is no
    // such object, an empty id or one already held does nothing.
    static void SaveAchievementIdHandler(std::string_view message);
};
