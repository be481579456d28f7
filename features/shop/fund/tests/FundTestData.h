#pragma once
// Design rows of the fund tests: funds whose quests ask for a player level and pay gems, the player's kingdom
// with a fund's prize schedule, and the schedule's tiers.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace fund_test {

using Json = nlohmann::ordered_json;

struct Quest {
    std::string id;
    int32_t order;
    int32_t level;  // the player level that completes it
    int32_t gems;
};

// A reply's "yield_result": the gems as the server's reward text.
inline std::string ReplyGems(int32_t gems) {
    return Json::array({Json::array({"u", Json::array({"p-gem", gems})})}).dump();
}

// A design reward of gems.
inline Json Gems(int32_t gems) {
    return Json::array({Json::array({0, 0, Json::array({"u", Json::array({"p-gem", gems})})})});
}

// A fund shown and buyable from the given levels (0: always), its page and pop-up templates named by its id.
inline Json FundRow(const std::string& id, const std::vector<Quest>& quests, int32_t order = 1, int32_t viewLevel = 0,
                    int32_t buyLevel = 0, int64_t start = 0) {
    Json rows = Json::array();
    for (const Quest& q : quests)
        rows.push_back({{"id", q.id},
                        {"order", q.order},
                        {"description", "desc_" + q.id},
                        {"requirement", Json::array({Json::array({"b", Json::array({"p-level", q.level})})})},
                        {"rewards", Gems(q.gems)},
                        {"can_trigger", true}});
    auto level = [](int32_t at) {
        return at ? Json::array({Json::array({"b", Json::array({"p-level", at, 999})})}) : Json::array();
    };
    return Json{{"id", id},
                {"name", id},
                {"sku", "fund_sku_" + id},
                {"order", order},
                {"display_name", "fund_name_" + id},
                {"style_path", "Fund/Page" + id},
                {"popup_path", "Fund/Popup" + id},
                {"start_time", start},
                {"view_cost", level(viewLevel)},
                {"purchase_cost", level(buyLevel)},
                {"show_in_tab", true},
                {"gem_reward_percent", "300%"},
                {"quests", rows}};
}

// The kingdom "k1", whose funds map to prize schedules.
inline Json KingdomRow(Json fundPrizes) {
    return Json{{"id", "k1"},
                {"name", "k1"},
                {"display_name", "k1"},
                {"op_area", ""},
                {"arena_union_id", ""},
                {"province_open", Json::array()},
                {"kingdom_fund_prize", std::move(fundPrizes)},
                {"new_period", 0},
                {"total_protection", 0}};
}

// A prize schedule whose tiers need the given kingdom-wide purchase counts and pay that many gems.
inline Json ScheduleRow(const std::string& id, const std::vector<int32_t>& progress) {
    Json prize = Json::array();
    for (int32_t p : progress) prize.push_back({{"progress", p}, {"reward", Gems(p)}});
    return Json{{"id", id}, {"name", id}, {"prize", prize}};
}

}  // namespace fund_test
