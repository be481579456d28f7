#pragma once
// What a pull of one size costs: which of the pool's alternative costs it takes and whether the player can pay.

#include <cstdint>
#include <memory>

class Cost;

struct SummonCostChoice {
    bool HasFreeAlternative = false;  // the three-alternative layout (free, item, gems)
    bool HasAlternatives = false;     // the two- or three-alternative layout
    bool FreeReady = false;           // the free alternative is usable now
    bool UseItem = false;             // an item alternative is affordable and chosen
    int32_t ResultCode = 0;           // the cost check of the chosen alternative; 0 when affordable
    std::shared_ptr<::Cost> Cost;     // the chosen alternative; none when free or of no known layout
    int32_t CostIndex = 0;            // the chosen item alternative, or the last index when free by the guide
    bool GuideFree = false;           // the guide pool's free first single pull
};
