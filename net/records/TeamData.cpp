#include "net/records/TeamData.h"

#include "net/records/RecordJson.h"

namespace {

constexpr auto kTeamDataFields = [](auto& r, auto&& field) {
    field("id", r.Id);
    field("name", r.TeamName);
    field("troops", r.Troops);
    field("heroes", r.Heroes);
    field("items", r.Items);
    field("item_num", r.ItemNum);
    field("formation", r.Formation);
};

}  // namespace

void TeamData::ClearTeam() {
    Heroes.clear();
    Troops.clear();
    Items.clear();
    ItemNum.clear();
}

void to_json(nlohmann::ordered_json& json, const TeamData& team) {
    record_json::WriteFields(json, team, kTeamDataFields);
}

void from_json(const nlohmann::ordered_json& json, TeamData& team) {
    record_json::ReadFields(json, team, kTeamDataFields);
}
