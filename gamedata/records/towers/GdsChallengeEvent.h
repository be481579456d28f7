#pragma once
// A challenge event (table "ChallengeEvent"): one campaign province per difficulty mode, each with its
// ranking rewards and its constraints on heroes, troops and items.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsChallengeEvent : public GdsAbstractBase {
public:
    GdsChallengeEvent() = default;
    explicit GdsChallengeEvent(const nlohmann::ordered_json& row);

    std::string DisplayName;
    std::string EntryTemplate;
    std::string PopupTemplate;
    int32_t EventPosition = 0;  // quest scene position of the entry
    std::string BeginDrama;
    std::string EndDrama;
    std::vector<std::shared_ptr<::ChallengeModes>> ChallengeModes;  // one per difficulty mode, in mode order
    std::string PveBannerTemplate;
    std::string MainBannerTemplate;
    std::string ResultBannerImg;
    std::vector<std::string> OpAreaList;  // empty: every area
    std::shared_ptr<Cost> RequirementCost;

    // The stage ids of the province of mode modesIndex. A position outside the modes fails with
    // ArgumentOutOfRangeException, a province that table "Province" lacks with KeyNotFoundException.
    const std::vector<std::string>& GetStagesByModesIndex(int32_t modesIndex) const;
    // The first mode whose province lists the stage; -1 when none does.
    int32_t GetModesIndexByStageId(std::string_view stageId) const;
};

template <>
struct RecordLayout<GdsChallengeEvent> {
    using R = GdsChallengeEvent;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::DisplayName>, Field<4, &R::EntryTemplate>, Field<5, &R::PopupTemplate>,
                  Field<6, &R::EventPosition>, Field<7, &R::BeginDrama>, Field<8, &R::EndDrama>,
                  Field<9, &R::ChallengeModes>, Field<10, &R::PveBannerTemplate>, Field<11, &R::MainBannerTemplate>,
                  Field<12, &R::ResultBannerImg>, Field<13, &R::OpAreaList>, Field<14, &R::RequirementCost>>;
};
