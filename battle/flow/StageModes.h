#pragma once
// Lookups the stage fight commands share: the stage-mode record a fight stands for, the kind of a quest set and
// the reading of reply members.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/records/RecordJson.h"
#include "player/records/StageRecords.h"

class GdsStage;
class GdsStageModesData;
class TeamData;

// The entry at a position of the stage's ModesData list. A position outside the list is an
// ArgumentOutOfRangeException; a mode id the table lacks is the store's not-found error.
const GdsStageModesData& StageModeAt(const GdsStage& stage, int32_t modeIndex);
// The first position whose mode record has the lower-case mode name; 0 when none has.
int32_t StageModeIndexByName(const GdsStage& stage, std::string_view modeName);

// The value under key, or null.
template <class Map>
auto* FindEntry(Map& map, std::string_view key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
// A reply member as JSON text: a text as it is, anything else dumped; empty for a missing or null member.
std::string MemberText(const nlohmann::ordered_json& reply, const char* key);
// A reply member read into T; T's default for a missing or null member. One that does not read throws.
template <class T>
T ReadMember(const nlohmann::ordered_json& reply, const char* key) {
    T value{};
    auto it = reply.find(key);
    if (it != reply.end() && !it->is_null()) record_json::AtPath(key, [&] { record_json::ReadChecked(*it, value); });
    return value;
}

// Whether some slot of the team holds a hero.
bool TeamHasHero(const TeamData& team);

// Whether the quest set's design record is of the tavern-of-legend type.
bool IsTavernOfLegendQuestSet(std::string_view questSetId);
