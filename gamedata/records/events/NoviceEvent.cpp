#include "gamedata/records/events/NoviceEvent.h"

#include "gamedata/records/events/EntryLists.h"
#include "gamedata/store/GdsRow.h"

NoviceEvent::NoviceEvent(const nlohmann::ordered_json& object)
    : LoginReward(entry_lists::Entries<Yield>(object, "login_rewards")) {}
