/*
 * Links the equipment worn by an opponent's team, giving each piece the whole worn list.
 */
#include "features/arena/ArenaQueries.h"

#include <memory>
#include <vector>

#include "net/records/ArenaPlayerDetailInfo.h"
#include "player/EquipmentData.h"

namespace arena_reply {

void PrepareTeamEquipment(const ArenaPlayerDetailInfo& info, const std::string& teamKey) {
    const ArenaPlayerTeam* team = info.Teams.get(teamKey);
    if (!team) return;
    // Gathered completely before the first Init, because each piece must also see those that come
    // after it; null entries are left out.
    std::vector<std::shared_ptr<EquipmentData>> worn;
    for (const auto& [id, equipment] : team->Equipments)
        if (equipment) worn.push_back(equipment);
    for (const auto& equipment : worn) equipment->Init(worn);
}

}  // namespace arena_reply
