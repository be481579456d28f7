#pragma once
// The game server's answers to the rewarded advertisements, shared by the tests and the development server. A
// player holds the views of the design's ad tower and watch tower settings rows (views a cycle, a refill a day
// after the login that made them). "before_watch_ad" hands out a watch token for a kind with views left, and right
// after the reply pushes the prize ("push_ad_prize": the settings row's display reward, the kind's view used
// and counted towards its chest), as the ad network's completion would; a watch tower view also empties the
// player's watch tower, once it may be collected, and pays what it held times the row's resource ratio, the push
// naming the tower, whose production starts again; "claim_ad_box" opens a full chest,
// paying the same reward, and leaves the count at 0. The player's views live with the stored player. A watch's
// prize also carries what the coupon hook pays the player (a reward entry), when it pays one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct AdsAnswers {
    // The status of a watch without views left, or a chest claimed before it is full.
    static constexpr int32_t RefusedStatus = 2301;
    static constexpr const char* TokenPrefix = "ad-token-";

    // The views of the ad tower's and the watch tower's settings rows, refilled a day after serverTime; a kind
    // without a row has none.
    static nlohmann::ordered_json AdViews(int64_t serverTime);
    // Gives the player the views of the kinds it has none of yet.
    static void AddAdViews(nlohmann::ordered_json& player, int64_t serverTime);

    // Runs a change on a stored player and its views (kind -> view record) and returns its answer; the change also
    // lists the reward entries it grants (["u", [attribute, amount]]) for the player's own state.
    using Change = std::function<nlohmann::ordered_json(nlohmann::ordered_json& player, nlohmann::ordered_json& views,
                                                        nlohmann::ordered_json& grants)>;
    using ViewsAccess = std::function<nlohmann::ordered_json(const std::string& player, const Change& change)>;
    using CouponPay = std::function<std::optional<nlohmann::ordered_json>(const std::string& player, int64_t time)>;
    static void Serve(GameServer& server, ViewsAccess access, CouponPay coupon = nullptr);
};

}  // namespace testsupport
