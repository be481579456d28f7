#pragma once
// The target of a navigation button: a kind of destination and the name or id of the place.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

enum class JumpType : int32_t {
    Null = 0,
    View = 1,
    Stage = 2,
    Building = 3,
    Research = 4,
    Quest = 5,
    Link = 6,
    Province = 7,
    HistoryStage = 8,
    ChallengeEvent = 9,
    City = 10
};

class ViewJump {
public:
    ViewJump() = default;
    // [kind name, {arguments}]: "View" reads "other_view" and "view_data"; every other kind (and an unknown
    // name, which gives Null) takes the value of the first argument. An empty array gives Null.
    explicit ViewJump(const nlohmann::ordered_json& array);
    ViewJump(::JumpType jumpType, std::optional<std::string> jumpValue)
        : JumpType(jumpType), JumpValue(std::move(jumpValue)) {}

    ::JumpType JumpType = ::JumpType::Null;
    std::optional<std::string> JumpValue;
    std::optional<std::string> ViewData;  // View only; an empty text is none
};
