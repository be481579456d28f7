#pragma once
// Loads a set of tables into GdsManager for a test, the way the design-data loading step does: reset, start,
// store the text fetcher, create every table with the chosen fetcher, end. Counts the load-complete events.

#include <memory>

#include "base/Event.h"
#include "testsupport/TableFetchers.h"

namespace testsupport {

enum class GameDataMode { Binary, Json };

class GameDataLoader {
public:
    explicit GameDataLoader(TableFetchers& fetchers) : fetchers_(fetchers) {}
    // Leaves the manager empty again.
    ~GameDataLoader();

    // Runs the start-up calls; with deferred fetchers the load completes when the last table is delivered.
    void Load(GameDataMode mode);

    int CompleteEvents() const { return *completeEvents_; }
    bool Completed() const { return *completeEvents_ > 0; }

private:
    TableFetchers& fetchers_;
    std::shared_ptr<int> completeEvents_ = std::make_shared<int>(0);
};

}  // namespace testsupport

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

// A building record whose CraftItems attribute holds the given per-level id lists, with one level per list;
// in the binary form of the building table and as a JSON row of it.
std::vector<uint8_t> BuildingWithCraftItems(const std::string& id, const std::vector<std::vector<std::string>>& lists);
nlohmann::ordered_json BuildingRowWithCraftItems(const std::string& id,
                                                 const std::vector<std::vector<std::string>>& lists);
// A JSON row of the item table with every required key: type 0, at most 9 owned, using the skill (may be empty).
nlohmann::ordered_json ItemRow(const std::string& id, const std::string& skill = "");

}  // namespace testsupport
