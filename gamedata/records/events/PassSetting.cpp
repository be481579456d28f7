#include "gamedata/records/events/PassSetting.h"

#include "gamedata/records/events/EntryLists.h"
#include "gamedata/store/GdsRow.h"

PassSetting::PassSetting(const nlohmann::ordered_json& object)
    : BasicCardList(entry_lists::TextEntries(object, "basic_card_list")),
      PetPositionCard(GdsRow::Text(object, "pet_position_card")),
      ExpireReminderCd(GdsRow::Int32(object, "expire_reminder_cd")) {}
