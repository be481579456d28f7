#pragma once
// The design tables of the co-op tests, built with the table writer. Map "g1" (normal, unlocked by 3 titan stars
// or 500 historic member power) has chapter c1 (s1, s2) and chapter c2 (s3), each season opened by the one before;
// season s1 holds provinces p1 (a1 a2, always open), p2 (b1 b2, opened by a1 and a2) and p3 (c1 c2, opened by
// b1). Map "g2" (activity) has an empty chapter, then a chapter (t1, t2) whose seasons both wait for a season
// never cleared. Provinces q* carry only unlock lists, for the list rules. Monster "boss" exists.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testsupport/BattleFixture.h"
#include "testsupport/PlayerDesignData.h"

namespace coop_rows {

using Json = nlohmann::ordered_json;

inline Json Chapter(const std::string& name, std::vector<std::string> seasons) {
    return Json{{"display_name", name}, {"picture", "pic"}, {"gve_season_list", std::move(seasons)}};
}

inline Json Mode(const std::string& id, const std::string& activeType, Json chapters) {
    return Json{{"id", id},
                {"name", id},
                {"active_type", activeType},
                {"unlock_cost", R"([[["b", ["a-max_titan_star", 3, -1]]],
                                   [["b", ["a-historic_member_power", 500, -1]]]])"},
                {"daily_fights_price", Json::array()},
                {"chapter", std::move(chapters)},
                {"op_area", Json::array()}};
}

inline Json Season(const std::string& id, const std::string& unlock, std::vector<std::string> provinces) {
    return Json{{"id", id},
                {"name", id},
                {"gve_type", "0"},
                {"gve_season_unlock", unlock},
                {"rewards", Json::array()},
                {"gve_provinces", std::move(provinces)}};
}

inline Json Province(const std::string& id, std::vector<std::string> stages, Json unlockLists) {
    return Json{{"id", id}, {"name", id}, {"gve_stages", std::move(stages)}, {"province_cost", std::move(unlockLists)}};
}

inline void Add(testsupport::PlayerDesignData& data) {
    data.Add("GVE", Mode("g1", "0", Json::array({Chapter("c1", {"s1", "s2"}), Chapter("c2", {"s3"})})));
    data.Add("GVE", Mode("g2", "1", Json::array({Chapter("c3", {}), Chapter("c4", {"t1", "t2"})})));
    data.Add("GVESeason", Season("s1", "", {"p1", "p2", "p3"}));
    data.Add("GVESeason", Season("s2", "s1", {}));
    data.Add("GVESeason", Season("s3", "s2", {}));
    data.Add("GVESeason", Season("t1", "never", {}));
    data.Add("GVESeason", Season("t2", "never", {}));
    data.Add("GVEProvince", Province("p1", {"a1", "a2"}, Json::array()));
    data.Add("GVEProvince", Province("p2", {"b1", "b2"}, Json::parse(R"([["a1", "a2"]])")));
    data.Add("GVEProvince", Province("p3", {"c1", "c2"}, Json::parse(R"([["b1"]])")));
    for (const auto& [id, lists] :
         std::vector<std::pair<std::string, std::string>>{{"q_first_met", R"([["a1"], ["b1"]])"},
                                                          {"q_and_fails", R"([["a1", "b2"]])"},
                                                          {"q_empty_first", R"([[], ["b1"]])"},
                                                          {"q_empty_after_failed", R"([["b1"], []])"},
                                                          {"q_second_met", R"([["b1"], ["a1", "a2"]])"},
                                                          {"q_unknown_stage", R"([["zz"]])"}})
        data.Add("GVEProvince", Province(id, {}, Json::parse(lists)));
    data.Add("Monster", testsupport::MonsterRow("boss", ElementEnum::Green, 3));
}

}  // namespace coop_rows
