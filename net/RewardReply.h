#pragma once
// The reward reply of the item-use, lucky-loot and gift-code commands: "yield_result" (the reward items),
// "heroes", "troops" and (unless left out) "equipments", maps of new instance id to design id. Each new
// instance is added to the player and appended to the reward result as an entry of count 1 for the display;
// those entries grant nothing, so granting the result before or after the instances leaves the same state.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class UserData;
class YieldResult;

struct RewardReply {
    // When the reward items are granted: after the instances are added (A) or right after reading (B).
    enum class Order { A, B };

    std::shared_ptr<YieldResult> Result;
    // The ids of the new heroes and troops in reply order.
    std::vector<std::string> HeroIds;
    std::vector<std::string> TroopIds;

    // Reads the reply and applies it to the player (free channel, no context, time 0). A missing or null
    // member is skipped; a member of the wrong kind is a record_json::JsonReadError; an instance of a design the
    // tables lack is a KeyNotFoundException naming the ids, thrown before anything is granted.
    static RewardReply Gain(UserData& user, const nlohmann::ordered_json* reply, Order order, bool withEquipments);
};
