/*
 * Carries a server object to the player in two steps: Read parses it into a separate value, and
 * ApplyTo writes that value to the player.
 */
#include "features/challengebattle/ChallengeBattleUpdate.h"

#include "net/records/RecordJson.h"
#include "player/UserData.h"

std::optional<ChallengeBattleUpdate> ChallengeBattleUpdate::Read(const nlohmann::ordered_json& object) {
    if (!object.is_object()) return std::nullopt;
    auto battle = object.find("challenge_battle");
    if (battle == object.end()) return std::nullopt;
    ChallengeBattleUpdate update;
    try {
        record_json::ReadChecked(*battle, update.Battle);
        // A missing or null level stays empty, and ApplyTo then keeps the player's current level.
        if (auto level = object.find("challenge_battle_level"); level != object.end() && !level->is_null()) {
            int32_t value = 0;
            record_json::ReadChecked(*level, value);
            update.Level = value;
        }
    } catch (const record_json::JsonReadError&) {
        return std::nullopt;
    }
    return update;
}

void ChallengeBattleUpdate::ApplyTo(::UserData& user) const {
    user.ChallengeBattle = Battle;
    // Must follow the assignment, so that the statuses come from the new record.
    user.RefreshChallengeBattleStatus();
    if (Level) user.ChallengeBattleLevel = *Level;
}
