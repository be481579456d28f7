/*
 * Builds a season event from its JSON row and answers which window and which periodic entry apply
 * at a given time. The constructor reads the row's keys through the json_rows helpers, and the
 * const queries then work on the stored members alone. InTime walks the event's own windows, while
 * the three schedule lookups share one template that finds the entry in force in a period list and
 * returns a copy of one of its strings.
 */
#include "gamedata/records/events/GdsSeasonEvent.h"

#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using json_rows::ObjectEntries;
using json_rows::Text;

namespace {

// Stage id -> reward array, each a Yield under its key.
OrderedMap<std::string, std::shared_ptr<Yield>> LootByStage(const Json& row, std::string_view key) {
    const Json& object = json_rows::ObjectAt(row, key);
    OrderedMap<std::string, std::shared_ptr<Yield>> loot;
    // An object such as {"s1": [...], "s2": [...]} gives two entries, each with its own Yield;
    // ordered_json hands them over in the order they were written.
    for (const auto& [stage, rewards] : object.items()) loot.emplace(stage, std::make_shared<Yield>(rewards));
    return loot;
}

template <class T>
std::optional<std::string> Current(const std::vector<std::shared_ptr<T>>& list, int64_t time, std::string T::*member) {
    // The member pointer selects which string of the entry to return, so one body serves lists of
    // different types.
    if (auto entry = ScheduledObject::Current(list, time)) return (*entry).*member;
    return std::nullopt;
}

}  // namespace

GdsSeasonEvent::GdsSeasonEvent(const Json& row) : GdsAbstractBase(row) {
    // Windows keep the row's order, and InTime depends on it: where two overlap, the earlier one
    // in the row wins.
    for (const auto& window : Require(row, "schedule")) Schedule.emplace_back(window);
    Seasons = GetDataFromArray<std::string>(row, "seasons");
    NoticeEntry = Text(row, "notice_bt");
    NoticePopup = Text(row, "notice_popup");
    EventEntry = Text(row, "event_entry");
    EventPopup = Text(row, "event_popup");
    ExchangeShop = Text(row, "exchange_shop");
    FightCostReduceRate = json_rows::Int32(row, "fight_cost_reduce");
    EventLootShown = LootByStage(row, "event_loot_shown");
    Summon = ObjectEntries<ScheduledSummon>(row, "scheduled_summon");
    EventTabIcon = Text(row, "event_tab_icon");
    EventStyleTemplate = Text(row, "event_style_prefab");
    DisplayName = Text(row, "display_name");
    // A Cost is created whatever the row holds, so UnlockCost is non-null after this constructor,
    // unlike in a default-constructed event.
    UnlockCost = std::make_shared<Cost>(json_rows::ValueOrNull(row, "view_cost"));
    UsedForHistoryStage = json_rows::Bool(row, "used_for_history_stage");
    OpAreaList = json_rows::TextEntriesOrEmpty(row, "op_area");
    AdInfo = ObjectEntries<ScheduledAdInfo>(row, "scheduled_ad_info");
    PreviewHeroId = ObjectEntries<ScheduledHero>(row, "scheduled_preview_hero");
    ExtraLimit = ObjectEntries<ItemLimit>(row, "extra_limit");
    EventDraw = Text(row, "event_draw");
    HopscotchId = Text(row, "hopscotch");
    EquipmentExchangeEvent = json_rows::OptionalText(row, "equipment_exchange_event");
    EventSpecialLootShown = LootByStage(row, "event_special_loot_shown");
    SpecialPack = Text(row, "special_pack");
    SpecialExtraLimit = ObjectEntries<ItemLimit>(row, "extra_special_limit");
    PopupTimes = json_rows::Int32(row, "popup_times");
    PopupCd = json_rows::Int32(row, "popup_cd");
    SpList = json_rows::TextEntriesOrEmpty(row, "sp_list");
}

bool GdsSeasonEvent::InTime(int64_t time, EventTimeSchedule& window, int32_t& status) const {
    for (const auto& schedule : Schedule) {
        EventStatus phase = schedule.CheckStatus(time);
        status = static_cast<int32_t>(phase);
        if (phase != EventStatus::NotBegin && phase != EventStatus::End) {
            window = schedule;
            return true;
        }
    }
    // Replaces the phase left by the last window tested: with a single window at End, status
    // leaves the loop as End and is set back to NotBegin here. An empty Schedule takes the same
    // path.
    window = EventTimeSchedule();
    status = static_cast<int32_t>(EventStatus::NotBegin);
    return false;
}

std::optional<std::string> GdsSeasonEvent::GetCurrentScheduleSummonId(int64_t time) const {
    return Current(Summon, time, &ScheduledSummon::Summon);
}

std::optional<std::string> GdsSeasonEvent::GetCurrentSchedulePreviewHeroId(int64_t time) const {
    return Current(PreviewHeroId, time, &ScheduledHero::Hero);
}

std::optional<std::string> GdsSeasonEvent::GetCurrentScheduleAdInfo(int64_t time) const {
    return Current(AdInfo, time, &ScheduledAdInfo::AdInfo);
}
