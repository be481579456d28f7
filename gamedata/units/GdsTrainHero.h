#pragma once
// A hero training plan of the city's training building: which hero a training yields by drawn number, and
// its costs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsAbstractBase.h"

// A range of drawn numbers and the hero it yields.
class GainHero {
public:
    GainHero() = default;
    // [start, end, reward], the hero id at reward[1][0].
    explicit GainHero(const GdsJsonRow& element);

    std::string HeroId;  // 0
    int32_t _start = 0;  // 1
    int32_t _end = 0;    // 2: inclusive

    bool IsMatch(int32_t n) const { return _start <= n && n <= _end; }
};

class GdsTrainHero : public GdsAbstractBase {
public:
    GdsTrainHero() = default;
    explicit GdsTrainHero(const GdsJsonRow& row);

    std::vector<std::shared_ptr<GainHero>> Heroes;  // 3: expected to cover 1 to 10000
    std::string IconPath;                           // 4
    std::string DisplayName;                        // 5
    std::string Description;                        // 6
    std::shared_ptr<Cost> TrainCost;                // 7: its duration is the training time of one hero
    std::shared_ptr<Cost> SkipTrainCost;            // 8
    std::shared_ptr<Cost> ResearchCost;             // 9
    std::shared_ptr<Cost> SkipResearchCost;         // 10

    // The first entry whose range holds n, or null.
    const GainHero* GetGainHero(int32_t n) const;
};

template <>
struct RecordLayout<GainHero> {
    using Fields = FieldList<Field<0, &GainHero::HeroId>, Field<1, &GainHero::_start>, Field<2, &GainHero::_end>>;
};

template <>
struct RecordLayout<GdsTrainHero> {
    using T = GdsTrainHero;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &T::Heroes>, Field<4, &T::IconPath>, Field<5, &T::DisplayName>,
                             Field<6, &T::Description>, Field<7, &T::TrainCost>, Field<8, &T::SkipTrainCost>,
                             Field<9, &T::ResearchCost>, Field<10, &T::SkipResearchCost>>;
};
