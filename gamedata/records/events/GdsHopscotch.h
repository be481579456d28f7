#pragma once
// A dice-board event (table "Hopscotch"): normal or lucky dice walk the board, tiles give rewards or star
// points, and star rewards come in levels. Its binary record is the keyed array followed by the tiles and the
// star levels (gamedata/readers/GdsHopscotchFormatter.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/GdsHopscotchFormatter.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/records/events/BoardRewards.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/TimeSchedules.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsHopscotch : public GdsAbstractBase {
public:
    GdsHopscotch() = default;
    // "time_schedule", "normal_dice_cost", "plot_yield" and "star_yield" are required.
    explicit GdsHopscotch(const nlohmann::ordered_json& row);

    std::string HopscotchId;                            // 3
    std::shared_ptr<Cost> UnlockCost;                   // 4
    EventTimeSchedule TimeSchedule;                     // 5: shown in its fight window
    std::string NormalDice;                             // 6: item id; a throw spends one
    std::string LuckyDice;                              // 7: item id; the player picks the number
    bool StarYieldRefresh = false;                      // 8
    std::string TabIconPath;                            // 9
    std::string PopupTemplatePath;                      // 10: also the popup's seen-mark settings key
    std::string EntryTemplatePath;                      // 11
    std::string StyleTemplatePath;                      // 12
    std::vector<std::shared_ptr<Cost>> NormalDiceCost;  // 13: price of the n-th purchase in a refresh period
    std::string DisplayName;                            // 14
    int32_t DicePurchaseLimit = 0;                      // 15: purchases per refresh period
    // Not elements of the array: the two arrays that follow it.
    std::vector<std::shared_ptr<PlotYieldList>> PlotYield;                 // the board's tiles
    std::vector<std::vector<std::shared_ptr<StarRewardClass>>> StarYield;  // entry i: the steps of level i

    // The price of the purchase with 0-based number n in a refresh period: entry min(n, count - 1); null when
    // the list is empty.
    const Cost* GetNormalDiceCost(int32_t purchase) const;
};

template <>
struct HandWrittenReader<GdsHopscotch> {
    using Formatter = GdsHopscotchFormatter;
};

// The keyed array of the record; the tiles and star levels follow it (see GdsHopscotchFormatter).
template <>
struct RecordLayout<GdsHopscotch> {
    using R = GdsHopscotch;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::HopscotchId>, Field<4, &R::UnlockCost>, Field<5, &R::TimeSchedule>,
                  Field<6, &R::NormalDice>, Field<7, &R::LuckyDice>, Field<8, &R::StarYieldRefresh>,
                  Field<9, &R::TabIconPath>, Field<10, &R::PopupTemplatePath>, Field<11, &R::EntryTemplatePath>,
                  Field<12, &R::StyleTemplatePath>, Field<13, &R::NormalDiceCost>, Field<14, &R::DisplayName>,
                  Field<15, &R::DicePurchaseLimit>>;
};
