/*
 * Trades a piece for a better one, wholly on the server's reply. The reply's rewards and event
 * record are parsed first; then the old piece is removed, its price taken, the rewards granted and
 * the record replaced. A reply that cannot be parsed therefore stops before the player is touched.
 */
#include "features/equipment/commands/ExchangeEquipmentUpCommand.h"

#include <algorithm>
#include <optional>

#include "features/events/ReplyMember.h"
#include "foundation/Utility.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentExchange.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

ExchangeEquipmentUpCommand::ExchangeEquipmentUpCommand(int64_t time, std::shared_ptr<::Data> data, std::string equipId,
                                                       std::string baseId)
    : AbstractUserCommand(time, std::move(data)), _equipId(std::move(equipId)), _baseId(std::move(baseId)) {}

// Scans the table for an entry whose input list names the design. Entries that are null or have no
// input list are passed over, and an unloaded table gives null.
const GdsEquipmentExchangeItem* ExchangeEquipmentUpCommand::FindExchangeItem(std::string_view equipmentBaseId) {
    if (!GdsManager::IdEquipmentExchangeItemDictionary) return nullptr;
    for (const auto& [id, entry] : *GdsManager::IdEquipmentExchangeItemDictionary) {
        if (!entry || !entry->InputEquipments) continue;
        if (std::ranges::find(*entry->InputEquipments, equipmentBaseId) != entry->InputEquipments->end()) return entry;
    }
    return nullptr;
}

nlohmann::ordered_json ExchangeEquipmentUpCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["equip_id"] = _equipId;
    parameters["base_id"] = _baseId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void ExchangeEquipmentUpCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) { changeInfo.Reset(); }

void ExchangeEquipmentUpCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Without a reply nothing changes and no success event is raised.
    if (!reply) return;
    const CommonRewardsGain gain(*reply);
    std::optional<EquipmentUp> record;
    // A missing or null record is allowed and leaves the stored one in place; one that is present
    // is read before the player changes.
    if (reply->contains("equipment_up") && !(*reply)["equipment_up"].is_null())
        record = ReadReplyMember<EquipmentUp>(reply, "equipment_up");

    if (std::shared_ptr<::UserData> user = UserData()) {
        if (std::shared_ptr<EquipmentData> piece = user->GetEquipment(_equipId)) {
            // The piece's design picks the entry, so this lookup goes before the removal. The
            // local pointer keeps the piece alive through it.
            const GdsEquipmentExchangeItem* entry = FindExchangeItem(piece->BaseId);
            user->EquipmentDecompose({_equipId});
            // The server has taken the price; a mirror that holds less than it logs and keeps what it holds
            // rather than failing the spend.
            if (entry && entry->ExchangeCost) {
                // The check guards the spend; a shortfall ends in the log and the rewards below
                // are still granted.
                if (entry->ExchangeCost->Check(user.get(), nullptr) == 0)
                    entry->ExchangeCost->Consume(user.get(), nullptr, Time);
                else
                    Foundation::Utility::LogWarning(std::string(WireName) +
                                                    ": the player holds less than the price of \"" + entry->Id +
                                                    "\"; it is not taken from the mirror.");
            }
        }
        // Granted even if the traded piece was no longer held, since the reply has already decided
        // the trade.
        gain.GainRewards(*user, ChannelType::Free);
        if (record) {
            // The map is optional and is created with the first record. The key is the event's
            // base id from the request, so a later trade in the same event replaces the earlier
            // record.
            if (!user->EquipmentUpEvents) user->EquipmentUpEvents.emplace();
            user->EquipmentUpEvents->insert_or_assign(_baseId, std::make_shared<EquipmentUp>(std::move(*record)));
        }
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, gain.GetFullYield());
}
