/*
 * Renews the exchange count of one fixed event in the player's data. CurrentEvent looks up the
 * event record for both methods; GetResultCode tests its requirement, and
 * ServerClientCommonUpdateData changes the player's entry in place.
 */
#include "features/equipment/EquipmentExchangeCountRefreshCommand.h"

#include "base/Wrapping.h"
#include "gamedata/equipment/GdsEquipmentExchange.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/UserData.h"

namespace {

constexpr std::string_view CurrentEventId = "0";

const GdsEquipmentExchangeEvent* CurrentEvent() {
    // Null when there is no such record, which both callers test.
    return OptionalRecord(GdsManager::IdEquipmentExchangeEventDictionary, CurrentEventId);
}

}  // namespace

EquipmentExchangeCountRefreshCommand::EquipmentExchangeCountRefreshCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

int32_t EquipmentExchangeCountRefreshCommand::GetResultCode() {
    const GdsEquipmentExchangeEvent* event = CurrentEvent();
    std::shared_ptr<::UserData> user = UserData();
    // An event without a requirement is open to everyone; with one, missing user data counts as
    // not met.
    if (!event || !event->RequirementCost) return 0;
    return user && event->RequirementCost->Check(user.get(), nullptr) == 0 ? 0 : RequirementNotMet;
}

void EquipmentExchangeCountRefreshCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    const GdsEquipmentExchangeEvent* event = CurrentEvent();
    if (!user || !event || !user->EquipmentUpEvents) return;
    const std::shared_ptr<EquipmentUp>* entry = user->EquipmentUpEvents->get(event->Id);
    // With NextRefreshTime 1000, a period of 100 and Time 1250, successive commands set 1100, 1200
    // and 1300, then this test stops the next.
    if (!entry || !*entry || Time < (*entry)->NextRefreshTime) return;
    (*entry)->NextRefreshTime = base::WrapAdd((*entry)->NextRefreshTime, event->RefreshDuration);
    (*entry)->RemainTimes = event->OnceTimes;
}
