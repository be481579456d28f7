/*
 * Builds the login rewards from their JSON object, one Yield per element, in the initializer list.
 */
#include "gamedata/records/events/NoviceEvent.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

NoviceEvent::NoviceEvent(const nlohmann::ordered_json& object)
    : LoginReward(json_rows::Entries<Yield>(object, "login_rewards")) {}
