#pragma once
// A stored player's gems: the store-bought channel ("google") and the free one, spent store-bought first as
// the client's wallet spends them.

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace testsupport {

inline int64_t StoredGemChannel(const nlohmann::ordered_json& wallet, const char* channel) {
    const auto it = wallet.find(channel);
    return it != wallet.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

inline int64_t StoredGems(const nlohmann::ordered_json& player) {
    const auto wallet = player.find("channel_gem");
    if (wallet == player.end() || !wallet->is_object()) return 0;
    return StoredGemChannel(*wallet, "google") + StoredGemChannel(*wallet, "free");
}

// Takes the price, store-bought gems first; the caller has checked there are enough.
inline void SpendStoredGems(nlohmann::ordered_json& player, int64_t price) {
    nlohmann::ordered_json& wallet = player["channel_gem"];
    if (!wallet.is_object()) wallet = nlohmann::ordered_json::object();
    const int64_t paid = StoredGemChannel(wallet, "google"), fromPaid = std::min(paid, price);
    if (fromPaid > 0) wallet["google"] = paid - fromPaid;
    wallet["free"] = StoredGemChannel(wallet, "free") - (price - fromPaid);
}

}  // namespace testsupport
