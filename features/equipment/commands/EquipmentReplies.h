#pragma once
// Reply steps that several equipment commands share: removing consumed pieces and granting a reward reply.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "player/CommonRewardsGain.h"

class UserData;
class YieldResult;

namespace EquipmentReplies {

// The reply's member key as T; the fallback when the reply, or the member, is missing or null. A member of
// another type is a FormatException naming it.
template <class T>
T Member(const nlohmann::ordered_json* reply, const char* key, T fallback) {
    if (!reply || !reply->is_object()) return fallback;
    auto it = reply->find(key);
    if (it == reply->end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw FormatException(std::string("\"") + key + "\" is not of the expected type");
    }
}

// Removes the listed pieces that are still held. A piece already gone is left out with one log line naming
// the command, so one stale id does not stop the rest of the reply.
void RemovePieces(UserData& user, const std::vector<std::string>& ids, std::string_view command);
// The reply's "yield_result", "heroes", "troops" and "equipments", read before anything is consumed; a member of
// the wrong kind is a record_json::JsonReadError.
CommonRewardsGain ReadRewards(const nlohmann::ordered_json* reply);
// Grants rewards read by ReadRewards with gems as free gems, and returns their YieldResult (empty when the reply
// has none).
std::shared_ptr<YieldResult> GainRewards(UserData& user, const CommonRewardsGain& rewards);

}  // namespace EquipmentReplies
