#pragma once
// Gem deals (table "GemDeal"): items sold for gems for a limited time with a stock; and gem deal sets (table
// "GemDealSet"), which run their deals one after another and may start again in cycles.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsGemDeal : public GdsAbstractBase {
public:
    GdsGemDeal() = default;
    // "draw_times" is required (null leaves the draw table unset).
    explicit GdsGemDeal(const nlohmann::ordered_json& row);

    std::string BackgroundTemplates;                                // 3
    int32_t Duration = 0;                                           // 4: seconds the deal runs within its set
    std::string GuaranteeInfo;                                      // 5: text key, {0} = GetAtLeastNumber()
    std::string HudEntryTemplates;                                  // 6: no HUD entry when empty
    std::string ImageTemplates;                                     // 7
    int32_t Order = 0;                                              // 8
    std::shared_ptr<Cost> Price;                                    // 9
    std::string RateDesc;                                           // 10
    int32_t Stock = 0;                                              // 11: purchases while the deal runs
    std::string Title;                                              // 12
    std::shared_ptr<Yield> YieldItemTemplate;                       // 13: the contents shown
    bool ShowRateDesc = false;                                      // 14
    std::optional<OrderedMap<std::string, int32_t>> _drawTimesDic;  // 15: only the keys (draw counts) are used

    // The smallest draw count of the table: 0 without a table, INT32_MAX for an empty one. A key that is not a
    // decimal integer is a format error.
    int32_t GetAtLeastNumber() const;
};

// The deal of a set in force at a time: its id (empty between deals), its index in the set (-1 in the gap
// after the last deal, -2 when no deal applies) and the seconds it has left.
struct GemDealCurrentInfo {
    std::string DealId;
    int32_t Index = -2;
    int32_t SecondsLeft = 0;
};

class GdsGemDealSet : public GdsAbstractBase {
public:
    GdsGemDealSet() = default;
    // "sets" is required; the one "interval" sets both the gap between deals and the gap between runs.
    explicit GdsGemDealSet(const nlohmann::ordered_json& row);

    bool IsCycle = false;            // 3: the set starts again after each run
    std::string AbGroupKey;          // 4: when set, only players of this group get the set
    int32_t _gemDealInterval = 0;    // 5: seconds between two deals
    int32_t _setInterval = 0;        // 6: seconds between the last deal of a run and the next run
    bool _startAltogether = false;   // 7: the first run starts at _startTime rather than at registration
    std::vector<std::string> _sets;  // 8: GemDeal ids in running order
    int64_t _startTime = 0;          // 9

    // Sum of the deals' durations plus the gaps between them; a deal missing from "GemDeal" is the table's
    // not-found error.
    int32_t GetGemDealSetDuration() const;
    // The start of the run that holds currentTime (the first run when currentTime lies before it).
    int64_t GetStartTime(int64_t currentTime, int64_t registerTime) const;
    // The deal in force at currentTime for a run that started at startTime.
    GemDealCurrentInfo GetCurrentInfo(int64_t currentTime, int64_t startTime) const;
};

template <>
struct RecordLayout<GdsGemDeal> {
    using R = GdsGemDeal;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::BackgroundTemplates>, Field<4, &R::Duration>, Field<5, &R::GuaranteeInfo>,
                  Field<6, &R::HudEntryTemplates>, Field<7, &R::ImageTemplates>, Field<8, &R::Order>,
                  Field<9, &R::Price>, Field<10, &R::RateDesc>, Field<11, &R::Stock>, Field<12, &R::Title>,
                  Field<13, &R::YieldItemTemplate>, Field<14, &R::ShowRateDesc>, Field<15, &R::_drawTimesDic>>;
};

template <>
struct RecordLayout<GdsGemDealSet> {
    using R = GdsGemDealSet;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::IsCycle>, Field<4, &R::AbGroupKey>, Field<5, &R::_gemDealInterval>,
                             Field<6, &R::_setInterval>, Field<7, &R::_startAltogether>, Field<8, &R::_sets>,
                             Field<9, &R::_startTime>>;
};
