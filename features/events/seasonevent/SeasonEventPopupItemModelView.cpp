/*
 * Computes what a season event's page shows: the phase, its labels, the remaining seconds and the
 * linked summon, shop, draw and heroes. UpdateInternalData reads the player's event and passes it
 * to UpdateLinks together with one time value, so the countdowns of an update share the same
 * moment. While the model view is active it also listens to executed commands and announces a
 * change after an item limit refresh.
 */
#include "features/events/seasonevent/SeasonEventPopupItemModelView.h"

#include "base/Wrapping.h"
#include "features/events/seasonevent/SeasonEventAutoCommands.h"
#include "features/events/seasonevent/SeasonEventLookup.h"
#include "foundation/I18N.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/records/shop/GdsExchangeShop.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"

namespace {

constexpr std::string_view kOwner = "SeasonEventPopupItemModelView";

}  // namespace

void SeasonEventPopupItemModelView::Activate() {
    // The handler captures this directly, so the subscription must not outlive the object;
    // Deactivate ends it through Reset.
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
            // Name() is optional, and a command without a name compares unequal, so it is passed
            // over.
            if (command.Name() == SeasonEventItemLimitRefreshAutoCommand::Command) InvokeDataChangeEvent();
        });
    SeasonEventIdModelView::Activate();
}

void SeasonEventPopupItemModelView::Deactivate() {
    SeasonEventIdModelView::Deactivate();
    _success.Reset();
}

void SeasonEventPopupItemModelView::UpdateInternalData() {
    const int64_t now = UserDataUpdateManager::Time;
    const SeasonEvent event = season_event_lookup::HeldOrNotBegun(_id, _logged, kOwner);
    Status = event.Status;
    // Cleared up front because not all phases set them: InPreview has no go-to label, and NotBegin
    // and End have neither label nor countdown.
    CountDownTimeKeyText.clear();
    GotoEventKeyText.clear();
    LeftTime = 0;
    switch (Status) {
        case EventStatus::InPreview:
            CountDownTimeKeyText = I18N::GetString("ui_seasonevent_start_cd");
            LeftTime = base::WrapSub(event.Schedule.FightTimeStart, now);
            break;
        case EventStatus::InProgressing:
            CountDownTimeKeyText = I18N::GetString("ui_seasonevent_end_cd");
            GotoEventKeyText = I18N::GetString("ui_go_expedition_map");
            LeftTime = base::WrapSub(event.Schedule.FightTimeEnd, now);
            break;
        case EventStatus::InPreEnd:
            CountDownTimeKeyText = I18N::GetString("ui_seasonevent_disappear_cd");
            GotoEventKeyText = I18N::GetString("ui_go_exchange_shop");
            LeftTime = base::WrapSub(event.Schedule.ViewTimeEnd, now);
            break;
        case EventStatus::NotBegin:
        case EventStatus::End:
            break;
    }
    // Runs to the end of the fight whatever the phase. In preview with now 1000, FightTimeStart
    // 1500 and FightTimeEnd 5000, LeftTime is 500 and this is 4000; once the fight is over it is
    // no longer positive.
    SpecialDropLeftTime = base::WrapSub(event.Schedule.FightTimeEnd, now);
    UpdateLinks(event, now);
}

void SeasonEventPopupItemModelView::UpdateLinks(const SeasonEvent& event, int64_t now) {
    // All links are reset before the design record is looked up, so the early return on a missing
    // record leaves none from the previous id or update.
    Summon.reset();
    AdInfo.reset();
    PreviewHeroId.reset();
    GdsPreviewHero = nullptr;
    ExchangeShopId.clear();
    ExchangeShopLeftTime = 0;
    EventDrawId.clear();
    EventDrawIsInTimeLimit = false;
    EventDrawLeftTime = 0;
    SpHeroList.clear();
    const GdsSeasonEvent* design = season_event_lookup::Design(event.Id, _logged, kOwner);
    if (!design) return;

    Summon = design->GetCurrentScheduleSummonId(now);
    AdInfo = design->GetCurrentScheduleAdInfo(now);
    PreviewHeroId = design->GetCurrentSchedulePreviewHeroId(now);

    ExchangeShopId = design->ExchangeShop;
    if (!ExchangeShopId.empty()) {
        const GdsExchangeShop* shop = OptionalRecord(GdsManager::IdExchangeShopItemDictionary, ExchangeShopId);
        // A shop without windows has no countdown; index 0 is only read when a window exists.
        if (shop && shop->ExchangeTimeLimits && !shop->ExchangeTimeLimits->TimeLimits.empty()) {
            int32_t index = 0;
            // The result is not used, unlike for the draw below: the shop's countdown is set
            // whether or not a window is open, from the window the index names.
            shop->ExchangeTimeLimits->InTimeLimits(now, index);
            ExchangeShopLeftTime =
                base::WrapSub(shop->ExchangeTimeLimits->TimeLimits[static_cast<size_t>(index)].second, now);
        }
    }

    EventDrawId = design->EventDraw;
    if (!EventDrawId.empty()) {
        const GdsEventDraw* draw = OptionalRecord(GdsManager::IdEventDrawDictionary, EventDrawId);
        // The list must hold a window before index 0 may be read. Without one the draw keeps its
        // id, but stays outside its time limit with a countdown of 0.
        if (draw && draw->EventTimeSchedule && !draw->EventTimeSchedule->empty()) {
            int32_t index = 0;
            // The flag and the countdown are kept apart, because the page shows the draw's button
            // by the flag and not by the seconds left.
            EventDrawIsInTimeLimit = GdsEventDraw::InTimeLimits(now, index, *draw->EventTimeSchedule);
            EventDrawLeftTime = base::WrapSub((*draw->EventTimeSchedule)[static_cast<size_t>(index)].FightTimeEnd, now);
        }
    }

    // The pointer can stay null while the id is set, when the hero table lacks the id, so readers
    // must check both.
    if (PreviewHeroId && !PreviewHeroId->empty())
        GdsPreviewHero = OptionalRecord(GdsManager::IdHeroDictionary, *PreviewHeroId);
    SpHeroList = design->SpList;
}
