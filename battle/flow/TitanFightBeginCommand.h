#pragma once
// The titan fight begin's reply record and the slot that keeps the accepted one for the battle and the
// confirmation of a begin. The begin command itself is built around them with the titan's fight commands.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

// Read from the whole reply object. JSON keys: "hp", "state", "modes_data_id", "stage_id", "seed".
class TitanFightBeginResponseData {
public:
    double Hp = 0;      // the titan's remaining HP
    int32_t State = 0;  // 0: available
    std::string ModesDataId;
    std::string StageId;
    int32_t Seed = 0;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("hp", r.Hp);
        field("state", r.State);
        field("modes_data_id", r.ModesDataId);
        field("stage_id", r.StageId);
        field("seed", r.Seed);
    }
};

class TitanFightBeginCommand {
public:
    // The accepted begin reply; null until one arrives.
    static std::shared_ptr<TitanFightBeginResponseData> ResponseData;

    static void ResetStaticFields();
};
