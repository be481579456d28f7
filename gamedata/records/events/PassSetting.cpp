/*
 * Reads the pass settings from their JSON object, directly in the initializer list, which follows
 * the members' declaration order.
 */
#include "gamedata/records/events/PassSetting.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

PassSetting::PassSetting(const nlohmann::ordered_json& object)
    : BasicCardList(json_rows::TextEntries(object, "basic_card_list")),
      PetPositionCard(GdsRow::Text(object, "pet_position_card")),
      ExpireReminderCd(GdsRow::Int32(object, "expire_reminder_cd")) {}
