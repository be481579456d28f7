/*
 * Converts the alliance war player record to and from JSON. Both directions pass the same field
 * list to the record_json helpers, so a key or field changed there changes reading and writing
 * together.
 */
#include "net/records/AllianceWarPlayerData.h"

namespace {

// The generic `r` binds to a const record when writing and to a mutable one when reading. The
// strings are the server's names, so members can be renamed freely but the keys cannot.
constexpr auto kAllianceWarPlayerDataFields = [](auto& r, auto&& field) {
    field("id", r.Id);
    field("teams", r.Teams);
    field("hero_hps", r.HeroHp);
    field("origin_hero_hps", r.MaxHeroHp);
    field("reburn_time", r.ReviveTime);
    field("target_id", r.TargetId);
    field("status", r.Status);
    field("action_time_out", r.ActionTimeOut);
    field("join_alliance_time", r.JoinAllianceTime);
    field("position", r.Position);
    field("score", r.Score);
    field("remain_blood_score", r.RemainBloodScore);
    field("remain_killed_score", r.RemainKilledScore);
    field("origin_blood_score", r.RemainBloodMaxScore);
    field("origin_killed_score", r.RemainKilledMaxScore);
    field("power", r.TeamPower);
    field("client_version", r.ClientVersion);
    field("sign_up_flag", r.SignUpFlag);
};

}  // namespace

void to_json(nlohmann::ordered_json& json, const AllianceWarPlayerData& data) {
    record_json::WriteFields(json, data, kAllianceWarPlayerDataFields);
}

void from_json(const nlohmann::ordered_json& json, AllianceWarPlayerData& data) {
    record_json::ReadFields(json, data, kAllianceWarPlayerDataFields);
}
