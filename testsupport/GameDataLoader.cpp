/*
 * Drives GdsManager through one complete table load in a fixed order, and builds sample building
 * and item records for such loads. Load resets the manager, hooks a counter to its completion
 * event, then starts it and hands it the fetchers; the destructor resets it again. The manager is
 * used through static calls, so two loaders alive at once would work on the same one.
 */
#include "testsupport/GameDataLoader.h"

#include "gamedata/readers/TableWriter.h"
#include "gamedata/store/GdsManager.h"

namespace testsupport {

GameDataLoader::~GameDataLoader() { GdsManager::ResetStaticFields(); }

void GameDataLoader::Load(GameDataMode mode) {
    GdsManager::ResetStaticFields();
    // The loading step's own handler comes first, then the manager's derivations.
    GdsManager::GdsLoadCompleteEvent.Add([count = completeEvents_] { ++*count; });
    GdsManager::StartInit();
    GdsManager::InitAsync(fetchers_.Text());
    if (mode == GameDataMode::Binary)
        GdsManager::InitBinaryDataAsync(fetchers_.Binary(), nullptr);
    else
        GdsManager::InitBinaryDataAsync(nullptr, fetchers_.Text());
    GdsManager::EndInit(mode == GameDataMode::Binary);
}

}  // namespace testsupport

namespace testsupport {

std::vector<uint8_t> BuildingWithCraftItems(const std::string& id, const std::vector<std::vector<std::string>>& lists) {
    TableWriter writer;
    // The ten fields are written by position, so their order is fixed. The ninth is the last
    // level's index: two lists give 1, and no list gives -1.
    writer.ArrayHeader(10).Str(id).Str("building " + id).Str("");
    writer.ArrayHeader(static_cast<uint32_t>(lists.size()));
    for (size_t level = 0; level < lists.size(); ++level) writer.ArrayHeader(0);  // keyed levels without members
    writer.Str("desc_" + id).Str("name_" + id).Int(0).MapHeader(0).Int(static_cast<int64_t>(lists.size()) - 1);
    writer.MapHeader(1).Int(3).Int(3).UInt(3).Write(lists);  // CraftItems, shape 3: lists of ids
    return writer.Take();
}

nlohmann::ordered_json BuildingRowWithCraftItems(const std::string& id,
                                                 const std::vector<std::vector<std::string>>& lists) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    // One level entry per list, so the row has as many levels as the binary form.
    for (size_t level = 0; level < lists.size(); ++level)
        levels.push_back({{"convert_to", nlohmann::ordered_json::array()},
                          {"functions", {0}},
                          {"upgrade_cost", nlohmann::ordered_json::array()},
                          {"upgrade_skip_cost", nlohmann::ordered_json::array()}});
    return {{"id", id},
            {"name", "building " + id},
            {"basic_attr", levels},
            {"desc", "desc_" + id},
            {"display_name", "name_" + id},
            {"extra_attr", {0, {{"craft_items", lists}}}},
            {"fixed_pos", 0},
            {"upgrade_buff", nlohmann::ordered_json::array()}};
}

nlohmann::ordered_json ItemRow(const std::string& id, const std::string& skill) {
    return {{"id", id},
            {"name", id},
            {"battle_num", 0},
            {"description", ""},
            {"display_name", ""},
            {"icon_path", ""},
            {"max_num", 9},
            {"skill", skill},
            {"use", ""},
            {"loot_info", ""},
            {"star", 1},
            {"subtype", "0"},
            {"tap_to_use", 0},
            {"red_point", 0},
            {"type", "0"},
            {"lucky_cost_num", 0},
            {"show_owned_number", 0},
            {"order", 0},
            {"display_type", "0"}};
}

}  // namespace testsupport
