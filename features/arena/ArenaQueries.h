#pragma once
// What the arena queries share beyond the plain query base: the rank-list query and the linking of an
// opponent team's equipment.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "net/QueryCommand.h"

class ArenaPlayerDetailInfo;

namespace arena_reply {

// Links every equipment record of the opponent's team under teamKey to its same-suit neighbours worn by the
// same hero; nothing without such a team. An item the equipment table lacks throws.
void PrepareTeamEquipment(const ArenaPlayerDetailInfo& info, const std::string& teamKey);

}  // namespace arena_reply

// A rank list asked for the whole world or the player's own kingdom: "is_global".
class RankListQueryCommand : public QueryCommand {
public:
    RankListQueryCommand(int64_t time, std::shared_ptr<::Data> data, bool isGlobal)
        : QueryCommand(time, std::move(data)), IsGlobal(isGlobal) {}

    const bool IsGlobal;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override { parameters["is_global"] = IsGlobal; }
};
