/*
 * Checks the device's achievement message step by step and passes a usable, unheld id to the save
 * hook.
 */
#include "foundation/NewMessengerManager.h"

#include <nlohmann/json.hpp>

void NewMessengerManager::SaveAchievementIdHandler(std::string_view message) {
    if (message.empty()) return;
    // With exceptions off, malformed text yields a discarded value, which is_object then rejects.
    const nlohmann::json parsed = nlohmann::json::parse(message, nullptr, false);
    if (!parsed.is_object()) return;
    auto id = parsed.find("achievement_id");
    if (id == parsed.end() || !id->is_string()) return;
    const std::string achievementId = id->get<std::string>();
    if (achievementId.empty()) return;
    // An unset query counts as held.
    if (!Hooks::AchievementHeld || Hooks::AchievementHeld(achievementId)) return;
    if (Hooks::SaveAchievement) Hooks::SaveAchievement(achievementId);
}
