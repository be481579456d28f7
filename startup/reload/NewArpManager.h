#pragma once
// Makes sure the bundles a battle needs are on the device before its scene is set up: the map and the battle
// skeletons of its monsters and heroes. Nothing is loaded into memory.

#include <string>
#include <vector>

#include "foundation/RoutineUtils.h"

class NewArpManager {
public:
    // Downloads the dependencies of the map, then of each listed monster's and hero's battle skeleton (records
    // without one are skipped), one download per address, a repeated address again; ends once every download
    // has completed (a failed one too), at the earliest one frame after it started. An id without a design
    // record fails with the tables' missing-record error.
    static IteratorRoutine LoadBattleResource(std::string mapPath, std::vector<std::string> monsterBaseId,
                                              std::vector<std::string> heroBaseId);
    // The addresses the preload downloads, in order.
    static std::vector<std::string> BattleResourceAddresses(const std::string& mapPath,
                                                            const std::vector<std::string>& monsterBaseId,
                                                            const std::vector<std::string>& heroBaseId);
};
