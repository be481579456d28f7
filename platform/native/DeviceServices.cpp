/*
 * Records what the two services are asked to do, after checking the shape of each argument. Both
 * Receive functions parse the text with ObjectArgument and append to the shared Records, from
 * which Events and Unlocks return copies. A recorded unlock can also send a message back through
 * AndroidHelper. One mutex guards the records of both services.
 */
#include "platform/native/DeviceServices.h"

#include <mutex>

#include "platform/native/AndroidHelper.h"

namespace platform {

namespace {

struct Records {
    std::mutex mutex;
    std::vector<AttributionService::TrackedEvent> events;
    std::vector<AchievementService::Unlock> unlocks;
    bool confirmUnlocks = true;
};

Records& R() {
    static Records records;
    return records;
}

// The argument as a JSON object, or null.
nlohmann::ordered_json ObjectArgument(const std::optional<std::string>& argument) {
    // Absent, malformed and non-object arguments all become null, which gives the callers one case
    // to reject.
    if (!argument) return nullptr;
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(*argument, nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::ordered_json(nullptr);
}

bool IsText(const nlohmann::ordered_json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string();
}

}  // namespace

void AttributionService::Receive(const std::optional<std::string>& argument) {
    const nlohmann::ordered_json call = ObjectArgument(argument);
    // The order matters: contains comes before call["values"], because reading a missing key of a
    // const JSON object with [] is undefined.
    if (call.is_null() || !IsText(call, "eventType") || !call.contains("values") || !call["values"].is_object()) return;
    std::lock_guard lock(R().mutex);
    R().events.push_back({call["eventType"].get<std::string>(), call["values"]});
}

std::vector<AttributionService::TrackedEvent> AttributionService::Events() {
    std::lock_guard lock(R().mutex);
    return R().events;
}

void AttributionService::Reset() {
    std::lock_guard lock(R().mutex);
    R().events.clear();
}

void AchievementService::Receive(const std::optional<std::string>& argument) {
    const nlohmann::ordered_json call = ObjectArgument(argument);
    if (call.is_null() || !IsText(call, "id") || !IsText(call, "unlock_key")) return;
    Unlock unlock{call["id"].get<std::string>(), call["unlock_key"].get<std::string>()};
    bool confirm = false;
    {
        std::lock_guard lock(R().mutex);
        // Repeated unlocks of the same id are not merged; each is recorded and, if confirmations
        // are on, confirmed.
        R().unlocks.push_back(unlock);
        // Read under the same lock as the record, then used after its release, so that Send takes
        // the helper's mutex without this one being held.
        confirm = R().confirmUnlocks;
    }
    // For the id "7" the message's data is the text {"achievement_id":"7"}.
    if (confirm) AndroidHelper::Send(UnlockedMessage, nlohmann::ordered_json{{"achievement_id", unlock.Id}}.dump());
}

std::vector<AchievementService::Unlock> AchievementService::Unlocks() {
    std::lock_guard lock(R().mutex);
    return R().unlocks;
}

void AchievementService::SetConfirmUnlocks(bool value) {
    std::lock_guard lock(R().mutex);
    R().confirmUnlocks = value;
}

void AchievementService::Reset() {
    std::lock_guard lock(R().mutex);
    R().unlocks.clear();
    // Must match the default in Records, so that a reset equals the state at start.
    R().confirmUnlocks = true;
}

}  // namespace platform
