#pragma once
// The exchange event of the exchange tests: record "0" with two fight periods (100 to 200 and 300 to 400),
// four trades per hour, and three entries by the pieces they accept: "x3" trades three-to-four for 20 gems,
// "x4" rare four-to-five for 50 gems with a guarantee limit of 10, "y4" normal four-to-five for 40 gems. "z3"
// has no entry; "w5" is the basics' suit piece.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerDesignData.h"

namespace exchangetest {

using Json = nlohmann::ordered_json;

inline Json Entry(const std::string& id, const std::string& input, int32_t type, int32_t gems, Json guarantee) {
    return Json{{"id", id},
                {"name", id},
                {"cost", Json::array({Json::array({"c", Json::array({"p-gem", gems})})})},
                {"input_equipments", {input}},
                {"exchange_type", std::to_string(type)},
                {"guarantee_times", std::move(guarantee)}};
}

inline void AddExchangeData(testsupport::PlayerDesignData& data) {
    data.AddHeroBasics();
    data.AddEquipmentBasics();
    data.Add("Hero", testsupport::PlayerDesignData::HeroRow("red", 5, "0"));
    for (const auto& [id, part, star] : std::vector<std::tuple<std::string, int32_t, int32_t>>{
             {"x3", 2, 3}, {"x4", 1, 4}, {"y4", 4, 4}, {"z3", 3, 3}, {"v2", 1, 2}, {"x5", 1, 5}}) {
        Json row = testsupport::PlayerDesignData::EquipmentRow(id, part, star);
        row["icon"] = "icon_" + id;
        data.Add("Equipment", row);
    }
    data.Add("EquipmentExchangeEvent",
             Json{{"id", "0"},
                  {"name", "0"},
                  {"once_times", 4},
                  {"refresh_duration", 3600},
                  {"schedule", Json::array({Json{{"fight_time_start", 100}, {"fight_time_end", 200}},
                                            Json{{"fight_time_start", 300}, {"fight_time_end", 400}}})}});
    data.Add("EquipmentExchangeItem", Entry("i3", "x3", 0, 20, Json::object()));
    data.Add("EquipmentExchangeItem", Entry("i4", "x4", 2, 50, Json{{"0", "10"}}));
    data.Add("EquipmentExchangeItem", Entry("i4n", "y4", 1, 40, Json::object()));
}

}  // namespace exchangetest
