#pragma once
// The reward shape many server replies share: the reward items, and the hero, troop and equipment instances
// the reward created, each under the instance id the server gave it. GainRewards grants it to the player
// state in a fixed order.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/rules/RulePlayer.h"
#include "player/records/RecordMaps.h"

class UserData;
class YieldResult;

class CommonRewardsGain {
public:
    // Instance id -> design id.
    using Instances = std::optional<Dict<std::string>>;

    CommonRewardsGain(std::shared_ptr<::YieldResult> yieldResult, Instances heroes, Instances troops,
                      Instances equipments);
    // From a reply object: "yield_result" (the reward items as a JSON text, or as the array itself),
    // "heroes", "troops" and "equipments"; a member that is absent or null stays none. A member of the wrong
    // kind is a record_json::JsonReadError.
    explicit CommonRewardsGain(const nlohmann::ordered_json& reply);

    std::shared_ptr<::YieldResult> YieldResult;  // "yield_result"
    Instances Heroes;                            // "heroes"
    Instances Troops;                            // "troops"
    Instances Equipments;                        // "equipments"

    // The design ids of the instance maps that the design tables lack, as "hero h9", "troop t2",
    // "equipment e4" in map order, then those of the reward items that grant an item ("item i7"); empty when
    // every one is known.
    static std::vector<std::string> UnknownDesignIds(const Instances& heroes, const Instances& troops,
                                                     const Instances& equipments, const ::YieldResult* items = nullptr);
    // Throws a KeyNotFoundException naming every unknown design id, before anything has been granted: a reply
    // that names one is refused whole.
    static void RequireKnownDesigns(const Instances& heroes, const Instances& troops, const Instances& equipments,
                                    const ::YieldResult* items = nullptr);

    // Cycle-package coupons update the player's coupon instead of being granted; the other items are granted in
    // order into channelType; then the heroes, troops and equipment are added with their instance ids. An
    // instance of an unknown design refuses the whole reward first (RequireKnownDesigns).
    void GainRewards(UserData& userData, ChannelType channelType) const;
    // Store purchases and advertisement rewards: gems go to the paid channel.
    void GainRewardsByCharge(UserData& userData) const { GainRewards(userData, ChannelType::Android); }
    // For display: a copy of the items, then one item of value 1 per new hero, troop and equipment piece.
    std::shared_ptr<::YieldResult> GetFullYield() const;
    // For display in a reply's hand-over: the reply's "yield_result" entries as an array (none when it is
    // missing or unreadable), then one entry of count 1 per new hero and per new troop.
    nlohmann::ordered_json DisplayEntries(const nlohmann::ordered_json& reply) const;
};
