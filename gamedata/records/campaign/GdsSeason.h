#pragma once
// A campaign season (table "Season"): its provinces in map order and the extra difficulty modes that it
// confines to its first provinces. The id is the season number in decimal.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/StageValueLayouts.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsSeason : public GdsAbstractBase {
public:
    std::vector<std::string> Provinces;
    // Null when the row has none; a mode without an entry is not confined.
    std::optional<std::vector<std::shared_ptr<::ExtraDifficulty>>> ExtraDifficulty;

    GdsSeason() = default;
    explicit GdsSeason(const nlohmann::ordered_json& row);

    // The first entry for the mode, or null when there is none.
    const ::ExtraDifficulty* GetExtraDifficulty(GdsEnumStageMode stageMode) const;
};

template <>
struct RecordLayout<GdsSeason> {
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &GdsSeason::Provinces>, Field<4, &GdsSeason::ExtraDifficulty>>;
};
