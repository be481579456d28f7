#pragma once
// A season event (table "SeasonEvent"): a limited-time campaign event over the stages of its seasons, with
// its windows, lowered energy cost, extra loot, item limits and the summon pool, preview hero and advert of
// each period.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/TimeSchedules.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsSeasonEvent : public GdsAbstractBase {
public:
    GdsSeasonEvent() = default;
    explicit GdsSeasonEvent(const nlohmann::ordered_json& row);

    std::vector<EventTimeSchedule> Schedule;
    std::vector<std::string> Seasons;
    std::string NoticeEntry;
    std::string NoticePopup;
    std::string EventEntry;
    std::string EventPopup;
    std::string ExchangeShop;
    int32_t FightCostReduceRate = 0;                                 // in 1/10000 of the energy cost
    OrderedMap<std::string, std::shared_ptr<Yield>> EventLootShown;  // by stage id
    std::vector<std::shared_ptr<ScheduledSummon>> Summon;
    std::string EventTabIcon;
    std::string EventStyleTemplate;
    std::string DisplayName;
    std::shared_ptr<Cost> UnlockCost;
    bool UsedForHistoryStage = false;
    std::vector<std::string> OpAreaList;  // empty: every area
    std::vector<std::shared_ptr<ScheduledAdInfo>> AdInfo;
    std::vector<std::shared_ptr<ScheduledHero>> PreviewHeroId;
    std::vector<std::shared_ptr<ItemLimit>> ExtraLimit;
    std::string EventDraw;
    std::string HopscotchId;
    std::optional<std::string> EquipmentExchangeEvent;
    OrderedMap<std::string, std::shared_ptr<Yield>> EventSpecialLootShown;  // by stage id
    std::string SpecialPack;
    std::vector<std::shared_ptr<ItemLimit>> SpecialExtraLimit;
    int32_t PopupTimes = 0;
    int32_t PopupCd = 0;
    std::vector<std::string> SpList;

    // The first window neither before its view start nor past its view end: true, the window and its phase.
    // Otherwise false, NotBegin and an all-zero window (also past every window).
    bool InTime(int64_t time, EventTimeSchedule& window, int32_t& status) const;
    // The entry of each period list in force at the time (start <= time < end); null when none is.
    std::optional<std::string> GetCurrentScheduleSummonId(int64_t time) const;
    std::optional<std::string> GetCurrentSchedulePreviewHeroId(int64_t time) const;
    std::optional<std::string> GetCurrentScheduleAdInfo(int64_t time) const;
};

template <>
struct RecordLayout<GdsSeasonEvent> {
    using R = GdsSeasonEvent;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::Schedule>, Field<4, &R::Seasons>, Field<5, &R::NoticeEntry>, Field<6, &R::NoticePopup>,
                  Field<7, &R::EventEntry>, Field<8, &R::EventPopup>, Field<9, &R::ExchangeShop>,
                  Field<10, &R::FightCostReduceRate>, Field<11, &R::EventLootShown>, Field<12, &R::Summon>,
                  Field<13, &R::EventTabIcon>, Field<14, &R::EventStyleTemplate>, Field<15, &R::DisplayName>,
                  Field<16, &R::UnlockCost>, Field<17, &R::UsedForHistoryStage>, Field<18, &R::OpAreaList>,
                  Field<19, &R::AdInfo>, Field<20, &R::PreviewHeroId>, Field<21, &R::ExtraLimit>,
                  Field<22, &R::EventDraw>, Field<23, &R::HopscotchId>, Field<24, &R::EquipmentExchangeEvent>,
                  Field<25, &R::EventSpecialLootShown>, Field<26, &R::SpecialPack>, Field<27, &R::SpecialExtraLimit>,
                  Field<28, &R::PopupTimes>, Field<29, &R::PopupCd>, Field<30, &R::SpList>>;
};
