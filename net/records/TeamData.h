#pragma once
// A team as the server stores it: heroes and troops under the same slot keys fight together.
// JSON keys: "id", "name", "troops", "heroes", "items", "item_num", "formation".

#include <cstdint>
#include <string>

#include "base/OrderedMap.h"
#include "net/records/RecordJson.h"

class TeamData {
public:
    using SlotMap = OrderedMap<std::string, std::string>;

    std::string Id;
    std::string TeamName;
    SlotMap Troops;                            // slot key -> troop instance id
    SlotMap Heroes;                            // slot key -> hero instance id
    SlotMap Items;                             // item slot -> item id
    OrderedMap<std::string, int32_t> ItemNum;  // item slot -> count
    std::string Formation;                     // formation record id

    // Empties the four maps; id, name and formation stay.
    void ClearTeam();

    bool operator==(const TeamData&) const = default;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("name", r.TeamName);
        field("troops", r.Troops);
        field("heroes", r.Heroes);
        field("items", r.Items);
        field("item_num", r.ItemNum);
        field("formation", r.Formation);
    }
};
