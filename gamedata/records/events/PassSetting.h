#pragma once
// Settings of the subscription passes, held by the channel settings under "basic_pass".

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"

class PassSetting {
public:
    PassSetting() = default;
    // "basic_card_list" is required.
    explicit PassSetting(const nlohmann::ordered_json& object);

    std::vector<std::string> BasicCardList;  // 0: pass ids of the basic cards
    std::string PetPositionCard;             // 1: the pass that holds the city pet
    int32_t ExpireReminderCd = 0;            // 2: seconds before a pass's end at which the reminder fires
};

template <>
struct RecordLayout<PassSetting> {
    using Fields = FieldList<Field<0, &PassSetting::BasicCardList>, Field<1, &PassSetting::PetPositionCard>,
                             Field<2, &PassSetting::ExpireReminderCd>>;
};
