/*
 * Works out a pop-up frame's data from two sources: the phase from the lookup of held events, the
 * body template and link ids from the design record. A subscription kept from Activate to
 * Deactivate reruns this on season event changes. EventEnum must be set before the id, since the
 * update picks the template by it.
 */
#include "features/events/seasonevent/SeasonEventPopupModelView.h"

#include "features/events/seasonevent/SeasonEventLookup.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "net/UserDataUpdateManager.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

constexpr std::string_view kPopupModelViewOwner = "SeasonEventPopupModelView";

}  // namespace

void SeasonEventPopupModelView::Activate() {
    _dataChange = AnyDataChangeListener::AnyDataChangeEvent.Subscribe(
        [this](UserDataChangeTypeEnum kind, const CommandChangeInfo&) {
            // Setting the same id again is what forces the recompute.
            if (kind == UserDataChangeTypeEnum::SeasonEventChange) SetId(_id);
        });
    SeasonEventIdModelView::Activate();
}

void SeasonEventPopupModelView::Deactivate() {
    SeasonEventIdModelView::Deactivate();
    _dataChange.Reset();
}

void SeasonEventPopupModelView::UpdateInternalData() {
    const int64_t now = UserDataUpdateManager::Time;
    Status = season_event_lookup::HeldOrNotBegun(_id, _logged, kPopupModelViewOwner).Status;
    // Cleared before the design lookup, so an id without a design leaves an empty path, on which
    // the frame closes itself.
    PopupItemPath.clear();
    ExchangeShopId.clear();
    Summon.reset();
    EventDrawId.clear();
    HopscotchId.clear();
    SeasonEventId.clear();
    const GdsSeasonEvent* design = season_event_lookup::Design(_id, _logged, kPopupModelViewOwner);
    if (!design) return;
    PopupItemPath = EventEnum == EventEntryEnum::Event ? design->EventPopup : design->NoticePopup;
    ExchangeShopId = design->ExchangeShop;
    Summon = design->GetCurrentScheduleSummonId(now);
    EventDrawId = design->EventDraw;
    HopscotchId = design->HopscotchId;
    SeasonEventId = design->Id;
}
