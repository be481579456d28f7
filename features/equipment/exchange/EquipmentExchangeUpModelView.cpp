/*
 * Turns the player's live data and the design tables into the plain fields that the exchange
 * screen draws. Command successes heard between Activate and Deactivate raise the data change
 * notice, and UpdateInternalData refills the fields from the record that CurrentRecord finds. The
 * chosen piece's id is the one input that comes from the screen; price, hint and icons are derived
 * from it through the piece's design and its exchange entry. Without a record the fields keep
 * their former values, so DataReady has to be asked before they are shown.
 */
#include "features/equipment/exchange/EquipmentExchangeUpModelView.h"

#include <algorithm>
#include <limits>

#include "features/equipment/EquipmentExchangeCountRefreshCommand.h"
#include "features/equipment/commands/ExchangeEquipmentUpCommand.h"
#include "foundation/I18N.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentExchange.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"

namespace {

// Pins a 64-bit amount to the int32 range instead of letting the cast wrap: 3,000,000,000 becomes
// 2,147,483,647, not a negative number that would upset the comparison of gems with price.
int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::shared_ptr<EquipmentUp> EquipmentExchangeUpModelView::CurrentRecord() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->EquipmentUpEvents) return nullptr;
    // The map may hold the key with a null value, so both a missing entry and an empty one come
    // out as null.
    const std::shared_ptr<EquipmentUp>* entry = user->EquipmentUpEvents->get(CurrentEventId);
    return entry ? *entry : nullptr;
}

bool EquipmentExchangeUpModelView::DataReady() const { return CurrentRecord() != nullptr; }

void EquipmentExchangeUpModelView::Activate() {
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            const std::optional<std::string> name = command.Name();
            if (!name) return;
            // The choice is dropped only when the server has replied; at the trade's local check
            // it is still kept.
            if (kind == AbstractCommand::CommandExecuteEnum::Response &&
                *name == ExchangeEquipmentUpCommand::WireName) {
                // Emptied before the notice, so that listeners already find no piece chosen.
                SelectEquipmentId.clear();
                InvokeDataChangeEvent();
            } else if (kind == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess &&
                       *name == EquipmentExchangeCountRefreshCommand::WireName) {
                // A count refresh is shown from its local success on, without waiting for a reply,
                // and leaves the choice alone.
                InvokeDataChangeEvent();
            }
        });
    ModelViewBase::Activate();
}

void EquipmentExchangeUpModelView::Deactivate() {
    SelectEquipmentId.clear();
    _successSubscription.Reset();
    ModelViewBase::Deactivate();
}

// Fills the fields in two stages. Event, counter and gem fields need only the record; the piece
// fields need a chosen piece with a known design and otherwise keep the values of the former pick,
// which the view hides while the id is empty.
void EquipmentExchangeUpModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    const std::shared_ptr<EquipmentUp> record = CurrentRecord();
    if (!record) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const int64_t now = UserDataUpdateManager::Time;

    // GetExchangeTipI18n only ever sets this to true, so it must be cleared here or a rare pick
    // would mark the next, normal one too.
    SpecialDesc = false;
    GuaranteeTimes = 0;
    if (record->GuaranteeTimes)
        if (const int32_t* rare = record->GuaranteeTimes->get(EquipmentExchangeType::RareFour2Five))
            GuaranteeTimes = *rare;
    ExchangeRemainTimes = record->RemainTimes;

    EventLeftTime = 0;
    if (const GdsEquipmentExchangeEvent* event =
            OptionalRecord(GdsManager::IdEquipmentExchangeEventDictionary, CurrentEventId)) {
        int32_t index = 0;
        event->InTimeLimits(now, index);
        // The cast turns a negative index into a huge one, so this single comparison covers both
        // ends of the list.
        if (static_cast<size_t>(index) < event->ScheduleTimeList.size() && event->ScheduleTimeList[index])
            EventLeftTime = event->ScheduleTimeList[index]->FightEndTime - now;
    }

    EventRulesInfo = I18N::GetString("equip_evolve_info");
    // Reset ahead of the early return below, so that the price reads 0 with no piece chosen.
    CostGemNum = 0;
    UserMaxGem = user ? ClampToInt32(user->GetGem()) : 0;

    std::shared_ptr<EquipmentData> piece =
        user && !SelectEquipmentId.empty() ? user->GetEquipment(SelectEquipmentId) : nullptr;
    const GdsEquipment* design = piece ? OptionalRecord(GdsManager::IdEquipmentDictionary, piece->BaseId) : nullptr;
    if (!design) return;
    EquipmentPartType = design->EquipmentPartType;
    ExchangeEquipmentIconPath = GetExchangeEquipmentIcon(EquipmentPartType);
    // The trade raises the piece by one star: a 4-star piece is announced as a 5-star one.
    ExchangeEquipmentStar = design->Star + 1;
    EquipmentExchangeTipI18n = GetExchangeTipI18n(piece->BaseId);
    CostGemNum = GetExchangeCostGem(piece->BaseId);
    SelectedEquipLevel = piece->Level;
    SelectedEquipIconPath = design->IconPath;
    SelectedEquipStars = design->Star;
    // Cleared first, since a piece without a suit would otherwise keep the suit name of the
    // previous pick.
    SelectedEquipSuitName.reset();
    if (!design->GetSuitId().empty())
        if (const GdsEquipmentSuit* suit = OptionalRecord(GdsManager::IdEquipmentSuitDictionary, design->GetSuitId()))
            SelectedEquipSuitName = I18N::GetString(suit->DisplayName);
}

// Checks nothing itself; the view tests trades left, choice and gems before it calls this.
void EquipmentExchangeUpModelView::ExchangeEquipmentUp() {
    std::make_shared<ExchangeEquipmentUpCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                                 SelectEquipmentId, std::string(CurrentEventId))
        ->Execute();
}

std::string EquipmentExchangeUpModelView::GetExchangeEquipmentIcon(::EquipmentPartType part) {
    switch (part) {
        case ::EquipmentPartType::Weapon:
            return "Hero/Equipment/Sprites/EquipmentExchangeUp/UnknownSword";
        case ::EquipmentPartType::Helmet:
            return "Hero/Equipment/Sprites/EquipmentExchangeUp/UnknownHelmet";
        case ::EquipmentPartType::Armor:
            return "Hero/Equipment/Sprites/EquipmentExchangeUp/UnknownArmor";
        case ::EquipmentPartType::Shoes:
            return "Hero/Equipment/Sprites/EquipmentExchangeUp/UnknownShoe";
        default:
            return {};
    }
}

std::string EquipmentExchangeUpModelView::GetExchangeTipI18n(std::string_view equipmentBaseId) {
    const GdsEquipmentExchangeItem* entry = ExchangeEquipmentUpCommand::FindExchangeItem(equipmentBaseId);
    if (!entry) return {};
    // A missing limit becomes 0, which makes the view show the hint without a countdown.
    const int32_t* limit = entry->GuaranteeTimes.get(0);
    MaxGuaranteeTimes = limit ? *limit : 0;
    switch (entry->ExchangeType) {
        case EquipmentExchangeType::Three2Four:
            return "equip_evolve_tip_1";
        case EquipmentExchangeType::NormalFour2Five:
            return "equip_evolve_tip_2";
        case EquipmentExchangeType::RareFour2Five:
            SpecialDesc = true;
            return "equip_evolve_tip_3";
        default:
            return {};
    }
}

int32_t EquipmentExchangeUpModelView::GetExchangeCostGem(std::string_view equipmentBaseId) {
    const GdsEquipmentExchangeItem* entry = ExchangeEquipmentUpCommand::FindExchangeItem(equipmentBaseId);
    if (!entry || !entry->ExchangeCost || entry->ExchangeCost->Items.empty() || !entry->ExchangeCost->Items.front())
        return 0;
    // The amount is worked out against the current player's data and is clamped because the field
    // is an int32.
    return ClampToInt32(
        entry->ExchangeCost->Items.front()->GetRequireValue(UserDataUpdateManager::UserDataInstance.get()));
}
