#pragma once
// One avatar part (table "PlayerAvatar"): a portrait, frame or pin that the player's avatar text combines.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsPlayerAvatar : public GdsAbstractBase {
public:
    GdsPlayerAvatar() = default;
    // Absent keys give 0 or empty.
    explicit GdsPlayerAvatar(const nlohmann::ordered_json& row);

    std::string IconPath;        // 3
    int32_t Type = 0;            // 4: 0 portrait, 1 frame, 2 pin (its place in the avatar text)
    std::string DisplayName;     // 5
    std::string Description;     // 6
    int64_t Duration = 0;        // 7: seconds after gaining; 0 or less is permanent
    std::string AvatarTemplate;  // 8
};

template <>
struct RecordLayout<GdsPlayerAvatar> {
    using R = GdsPlayerAvatar;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::IconPath>, Field<4, &R::Type>, Field<5, &R::DisplayName>,
                             Field<6, &R::Description>, Field<7, &R::Duration>, Field<8, &R::AvatarTemplate>>;
};
