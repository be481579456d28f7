#pragma once
// The change information of a building collection: what was collected, from which building, and the collected
// thing by kind: the collected amount as decimal text (food, iron, both), a pair (plan or item id, units) for a
// research or a craft, and the list of the new heroes' unique ids for trained heroes.

#include <cstdint>
#include <string>

#include "net/CommandChangeInfo.h"

enum class CollectType : int32_t {
    CollectFood = 1,
    CollectIron = 2,
    CollectResearchHero = 3,
    CollectResearchItem = 4,
    CollectTrainHero = 5,
    CollectCraftItem = 6,
    CollectFoodAndIron = 7,
};

struct BuildingCollectData {
    ::CollectType CollectType = ::CollectType::CollectFood;
    std::string BuildingId;
    CommandChangeInfo CollectData;
};
