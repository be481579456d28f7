#pragma once
// The star-growth rules (table "GrowStar"; every user reads record "0"): what growing costs and gives, how
// far a hero of each star can grow, and the stat bonus of each grow-star step. Its table form is hand-read.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "base/OrderedMap.h"
#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/readers/UnitRecordFormatters.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

// Grow-star steps: the tens are the star, the units the steps grown.
enum class StarEnum : int32_t {
    Star10 = 10,
    Star20 = 20,
    Star30 = 30,
    Star31 = 31,
    Star40 = 40,
    Star41 = 41,
    Star42 = 42,
    Star50 = 50,
    Star51 = 51,
    Star52 = 52,
    Star53 = 53,
    Star60 = 60,
};

enum class RealStarEnum : int32_t { RealStar1 = 1, RealStar2 = 2, RealStar3 = 3, RealStar4 = 4, RealStar5 = 5 };

// The column of the grow-star bonus tables a hero reads.
enum class AscentAttrPreferEnum : int32_t { None = 0, Average = 1, Attack = 2, Defense = 3, Health = 4 };

class GdsGrowStar : public GdsAbstractBase {
public:
    static constexpr std::string_view RecordId = "0";

    using StepYields = OrderedMap<StarEnum, std::shared_ptr<YieldResult>>;
    using StepCosts = OrderedMap<StarEnum, std::shared_ptr<Cost>>;
    // Per step: [attack, defence, health].
    using StepBonuses = OrderedMap<StarEnum, std::vector<int32_t>>;
    using BonusTable = OrderedMap<AscentAttrPreferEnum, StepBonuses>;

    GdsGrowStar() = default;
    explicit GdsGrowStar(const GdsJsonRow& row);

    std::string GrowStarId;
    OrderedMap<ElementEnum, StepYields> DecompositionRulesDictionary;
    OrderedMap<RealStarEnum, StarEnum> AscentCeilingDictionary;
    OrderedMap<ElementEnum, StepCosts> AscentRulesDictionary;
    BonusTable AscentAttr3Dictionary;
    BonusTable AscentAttr4Dictionary;
    BonusTable AscentAttr5Dictionary;
    std::vector<std::shared_ptr<Cost>> UnlockCost;  // element 0 opens star growth
    std::vector<int32_t> BlockStarRules;            // hero stars that break-down lists leave out
    std::vector<int32_t> GrowStarMark;              // steps shown as a change of star
    // Not stored: the order of the steps; the step after a hero's current one is the next entry.
    std::array<int32_t, 10> GrowStarProcess{30, 31, 40, 41, 42, 50, 51, 52, 53, 60};

    // The bonus table of heroes of that star: 3, 4 or 5; null for any other star.
    const BonusTable* BonusTableOfStar(int32_t star) const;
};

template <>
struct HandWrittenReader<GdsGrowStar> {
    using Formatter = GdsGrowStarFormatter;
};
