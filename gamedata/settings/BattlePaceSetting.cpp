/*
 * Fills the battle pace record from one JSON row. Two tables pair a JSON key with a pointer to a
 * float member, and the constructor walks them, so a new float setting needs a member and one
 * table row instead of more reading code. The two text members don't fit the tables and are read
 * on their own.
 */
#include "gamedata/settings/BattlePaceSetting.h"

#include <utility>

#include "gamedata/store/JsonRows.h"

namespace {
using T = BattlePaceSetting;

// The required float members, each under its own name.
constexpr std::pair<const char*, float T::*> kRequired[] = {
    {"BoardDarkenDuration", &T::BoardDarkenDuration},
    {"BoardDarkenPercent", &T::BoardDarkenPercent},
    {"FirstBgScrollDistance", &T::FirstBgScrollDistance},
    {"FirstBgScrollDuration", &T::FirstBgScrollDuration},
    {"OtherBgScrollDistance", &T::OtherBgScrollDistance},
    {"OtherBgScrollDuration", &T::OtherBgScrollDuration},
    {"BoardShowDelay", &T::BoardShowDelay},
    {"BoardShowDuration", &T::BoardShowDuration},
    {"BossBackwardsDistance", &T::BossBackwardsDistance},
    {"BossBackwardsTime", &T::BossBackwardsTime},
    {"BombReact", &T::BombReact},
    {"EnemyBackwardsDistance", &T::EnemyBackwardsDistance},
    {"EnemyAttackDelay", &T::EnemyAttackDelay},
    {"EnemyAttackInterval", &T::EnemyAttackInterval},
    {"EnemyBackwardsTime", &T::EnemyBackwardsTime},
    {"EnemyShowDelay", &T::EnemyShowDelay},
    {"PawnColDelay", &T::PawnColDelay},
    {"PawnExchange", &T::PawnExchange},
    {"SpeedA", &T::SpeedA},
    {"SpeedMax", &T::SpeedMax},
    {"TroopAppearDelay", &T::TroopAppearDelay},
    {"TroopColumnAcc", &T::TroopColumnAcc},
    {"TroopComboAcc", &T::TroopComboAcc},
    {"TroopMoveDelay", &T::TroopMoveDelay},
    {"TroopNumberAcc", &T::TroopNumberAcc},
    {"TroopSpeed0", &T::TroopSpeed0},
    {"WaveSignShowDelay", &T::WaveSignShowDelay},
    {"WaveSignShowDuration", &T::WaveSignShowDuration},
    {"WaveSignStay", &T::WaveSignStay},
    {"PawnSkillVisualEffectTime", &T::PawnSkillDuration},
};

// Keys that may be absent. Moving a row to the table above would make existing records without
// that key fail.
constexpr std::pair<const char*, float T::*> kOptional[] = {
    {"SpecialPawnBornDelay", &T::SpecialPawnBornDelay},
    {"PawnFillDuration", &T::PawnFillDuration},
    {"EliminateInterval", &T::EliminateInterval},
};

// The explicit check matters because the JSON library would convert true to 1.0 without complaint.
float ReadFloat(const nlohmann::ordered_json& value) {
    if (!value.is_number()) throw std::invalid_argument("a number is expected");
    return value.get<float>();
}
}  // namespace

BattlePaceSetting::BattlePaceSetting(const nlohmann::ordered_json& row) {
    json_rows::RecordRow reader("BattlePaceSetting", row);
    for (const auto& [key, member] : kRequired) this->*member = reader.Read(key, ReadFloat);
    for (const auto& [key, member] : kOptional) {
        // Asking first leaves the member at its in-class default when the key is absent.
        if (reader.Has(key)) this->*member = reader.Read(key, ReadFloat);
    }
    // Scroll types are stored as plain text; no check against known names happens here.
    FirstBgScrollType = reader.Get<std::string>("FirstBgScrollType");
    OtherBgScrollType = reader.Get<std::string>("OtherBgScrollType");
}
