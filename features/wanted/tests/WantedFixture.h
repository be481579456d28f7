#pragma once
// The bounty order tests' design data and player: "w_pve" kills 10 stage enemies, cools down 3600 s and skips
// for 80 gems; "2" is the Titan order with a target of 5. The discount settings last 3600 s; the hero "knight"
// and the troop "archer" exist for rewards.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerDesignData.h"

namespace wanted_test {

using Json = nlohmann::ordered_json;

inline Json WantedRow(const std::string& id, const std::string& kind, int32_t target) {
    return Json{{"id", id},
                {"name", id},
                {"bg", "Wanted/Bg_" + id},
                {"desc", "wanted_desc_" + id},
                {"display_name", "wanted_name_" + id},
                {"icon", "Wanted/Box_" + id},
                {"cooldown_duration", 3600},
                {"finish_cost", Json::array({Json::array({"b", Json::array({Json::array({kind}), target})})})},
                {"skip_cost", Json::parse(R"([["c", ["p-gem", 80]]])")}};
}

inline void AddDesign(testsupport::PlayerDesignData& data) {
    data.Add("Wanted", WantedRow("w_pve", "e", 10));
    data.Add("Wanted", WantedRow("2", "t", 5));
    data.Add("CyclePackageDiscountSetting", Json{{"id", "1"}, {"name", "1"}, {"duration", 3600}});
    data.AddHeroBasics();
    data.Add("Hero", testsupport::PlayerDesignData::HeroRow("knight", 4, "0"));
    data.Add("Troop", testsupport::PlayerDesignData::TroopRow("archer", 3, 3));
}

inline Json Order(const std::string& baseId, int64_t workTime, int32_t num) {
    return Json{{"id", "o_" + baseId}, {"work_time", workTime}, {"num", num}, {"times", 0}, {"base_id", baseId}};
}

}  // namespace wanted_test
