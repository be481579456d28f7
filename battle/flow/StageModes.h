#pragma once
// Lookups the stage fight commands share: the stage-mode record a fight stands for, the kind of a quest set, the
// fight cost under the season event, and the reading of reply members.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/records/RecordJson.h"
#include "player/records/QuestRecords.h"
#include "player/records/StageRecords.h"

class CostItem;
class GdsStage;
class GdsStageModesData;
class TeamData;
class UserData;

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
// After a fight of a tavern-of-legend quest set the tavern team of the mode (the hard team for Normal, the easy
// team otherwise) loses its heroes and troops; nothing for another quest set.
void ClearTavernTeam(UserData& user, std::string_view questSetId, QuestProvinceEnum mode);

// Copies of the stage's fight cost at a position of its FightCost list, world energy reduced by the season event
// in force on the stage (rounded up); none when the list has no entry there.
std::optional<std::vector<std::shared_ptr<CostItem>>> ReducedStageFightCost(const UserData& user, const GdsStage& stage,
                                                                            int32_t position);

// The reply's "season_event", an object or its JSON text; none for a missing, null or empty one. One that does
// not read throws.
std::optional<ServerSeasonEvent> ReadSeasonEvent(const nlohmann::ordered_json& reply);
// The held season event of the same id takes the event's item-count refresh data; nothing when none is held.
void ApplySeasonEvent(UserData& user, ServerSeasonEvent event);
