#pragma once
// Health of one unit at the end of a fight. JSON keys are the field names: "Index", "MaxHp", "CurrentHp".

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class HpInfo {
public:
    std::string Index;  // left empty by the battle report
    int32_t MaxHp = 0;
    int32_t CurrentHp = 0;

    bool operator==(const HpInfo&) const = default;
};

void to_json(nlohmann::ordered_json& json, const HpInfo& info);
void from_json(const nlohmann::ordered_json& json, HpInfo& info);
