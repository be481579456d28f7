#pragma once
// Talent design rows shared by the talent command and screen tests. Every layer costs its talent stones
// (10, 20, 30, 40 down the tree), 5 food and 5 iron; the reset item is "reset_stone", a gem reset returns
// half the stones (ResetRate 5000) and the gem price divides by the given rate.
//   "sel":   Switch a0 | Select b0 b1 | Select c0 c1 | Select d0 d1
//   "sw":    Switch a0 | Switch b0    | Select c0 c1 | Select d0 d1
//   "mix":   Switch a0 | Select b0 b1 | Switch c0
//   "short": Switch a0 | Select b0 b1
// Hero designs of 3 stars (highest ascension 2): "sel3", "sw3", "mix3", "short3" on those trees, "plain3"
// without one.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"

namespace growth_tests {

inline constexpr const char* TalentStone = "stone";
inline constexpr const char* ResetStone = "reset_stone";

inline nlohmann::ordered_json TalentPointRow(const std::string& id) {
    return nlohmann::ordered_json{{"id", id},
                                  {"name", id},
                                  {"display_name", "talent_" + id},
                                  {"description", "desc_" + id},
                                  {"icon", "Icon_" + id},
                                  {"extra_attr", nlohmann::ordered_json::array()},
                                  {"extra_skill", ""},
                                  {"extra_power", 1},
                                  {"variable_tag", nlohmann::ordered_json::array({"+" + id})}};
}

// One layer: Select when it has two points, Switch otherwise (pass select to force the type).
inline nlohmann::ordered_json TalentLayer(const std::vector<std::string>& points, int32_t stones, int32_t select = -1) {
    const int32_t type = select >= 0 ? select : (points.size() >= 2 ? 1 : 0);
    return nlohmann::ordered_json{
        {"TalentPoints", points},
        {"LevelType", type},
        {"UnlockCost", nlohmann::ordered_json::array(
                           {nlohmann::ordered_json::array(
                                {"c", nlohmann::ordered_json::array({std::string("i-") + TalentStone, stones})}),
                            nlohmann::ordered_json::array({"c", nlohmann::ordered_json::array({"p-food", 5})}),
                            nlohmann::ordered_json::array({"c", nlohmann::ordered_json::array({"p-iron", 5})})})}};
}

inline void AddTalentDesign(testsupport::PlayerDesignData& data, int32_t resetCostGemRate = 7) {
    data.AddHeroBasics();
    nlohmann::ordered_json stone = testsupport::ItemRow(TalentStone);
    stone["display_name"] = "item_stone";
    data.Add("Item", stone);
    data.Add("Item", testsupport::ItemRow(ResetStone));
    for (const char* id : {"a0", "b0", "b1", "c0", "c1", "d0", "d1"}) data.Add("TalentPoint", TalentPointRow(id));
    auto tree = [&](const std::string& id, nlohmann::ordered_json layers) {
        data.Add("TalentTree", nlohmann::ordered_json{{"id", id}, {"name", id}, {"tree", std::move(layers)}});
    };
    tree("sel", {TalentLayer({"a0"}, 10), TalentLayer({"b0", "b1"}, 20), TalentLayer({"c0", "c1"}, 30),
                 TalentLayer({"d0", "d1"}, 40)});
    tree("sw", {TalentLayer({"a0"}, 10), TalentLayer({"b0"}, 20), TalentLayer({"c0", "c1"}, 30),
                TalentLayer({"d0", "d1"}, 40)});
    tree("mix", {TalentLayer({"a0"}, 10), TalentLayer({"b0", "b1"}, 20), TalentLayer({"c0"}, 30)});
    tree("short", {TalentLayer({"a0"}, 10), TalentLayer({"b0", "b1"}, 20)});
    for (const char* id : {"sel", "sw", "mix", "short"})
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow(std::string(id) + "3", 3, "0", 3, id));
    data.Add("Hero", testsupport::PlayerDesignData::HeroRow("plain3", 3, "0"));
    data.Add("TalentSetting", nlohmann::ordered_json{{"id", "0"},
                                                     {"name", "talent"},
                                                     {"reset_item", ResetStone},
                                                     {"reset_rate", 5000},
                                                     {"skill_to_talent", nlohmann::ordered_json::object()},
                                                     {"reset_cost_gem_rate", resetCostGemRate}});
}

// A hero of a design at its highest ascension (2) with a talent text.
inline nlohmann::ordered_json TalentHero(const std::string& id, const std::string& baseId, const std::string& talent,
                                         int32_t ascension = 2) {
    nlohmann::ordered_json hero{{"id", id},    {"base_id", baseId}, {"ascension_level", ascension},
                                {"level", 20}, {"skill_level", 1},  {"talent", talent}};
    return hero;
}

}  // namespace growth_tests
