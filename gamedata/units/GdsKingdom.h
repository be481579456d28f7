#pragma once
// A kingdom (one game server): its open provinces, fund prizes, new-kingdom protection and operating area.

#include <cstdint>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsKingdom : public GdsAbstractBase {
public:
    GdsKingdom() = default;
    explicit GdsKingdom(const GdsJsonRow& row);

    std::vector<std::string> ProvinceOpen;                            // 3
    std::string DisplayName;                                          // 4
    OrderedMap<std::string, std::string> KingdomFundPrizeDictionary;  // 5: fund id -> prize shown
    int32_t TotalProtection = 0;                                      // 6: 0 the first plan, 1 the second
    int32_t NewPeriod = 0;                                            // 7: seconds after creation it counts as new
    std::string OpArea;                                               // 8
    std::string ArenaUnionId;                                         // 9

    // True while time < createTime + NewPeriod.
    bool IsInPeriod(int64_t time, int64_t createTime) const;
};

template <>
struct RecordLayout<GdsKingdom> {
    using K = GdsKingdom;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &K::ProvinceOpen>, Field<4, &K::DisplayName>,
                             Field<5, &K::KingdomFundPrizeDictionary>, Field<6, &K::TotalProtection>,
                             Field<7, &K::NewPeriod>, Field<8, &K::OpArea>, Field<9, &K::ArenaUnionId>>;
};
