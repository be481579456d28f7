/*
 * Asks the server to evolve one piece and charges for it only when the reply arrives.
 * GetResultCode and ResponseProcess both take the price from NextStepCost, which depends on the
 * piece's evolve count, so the payment has to come before the count moves. Without the piece the
 * listeners still get a response, holding just the equipment id.
 */
#include "features/equipment/commands/EquipmentEvolveCommand.h"

#include "features/equipment/commands/EnchantsReader.h"
#include "features/equipment/commands/EquipmentResultCodes.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/rules/Cost.h"
#include "net/records/EquipmentEvolveRespond.h"
#include "player/UserData.h"

namespace {

// The cost of the step after the piece's evolve count; none when the design has no such step.
std::shared_ptr<Cost> NextStepCost(const EquipmentData& piece) {
    const auto& steps = piece.Gds().BreakThroughs;
    // The evolve count plus one is the index into BreakThroughs: with four entries, count 2 gives
    // index 3, while count 3 gives 4, which is past the end and has no cost. The sum is 64-bit so
    // that the largest 32-bit count cannot wrap.
    const int64_t next = static_cast<int64_t>(piece.EvolveNum) + 1;
    if (next < 0 || next >= static_cast<int64_t>(steps.size()) || !steps[static_cast<size_t>(next)]) return nullptr;
    return steps[static_cast<size_t>(next)]->BreakThroughCost;
}

}  // namespace

EquipmentEvolveCommand::EquipmentEvolveCommand(int64_t time, std::shared_ptr<::Data> data, std::string equipmentId)
    : AbstractUserCommand(time, std::move(data)), _equipmentId(std::move(equipmentId)) {}

nlohmann::ordered_json EquipmentEvolveCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["equipment_id"] = _equipmentId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t EquipmentEvolveCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    std::shared_ptr<EquipmentData> piece = user ? user->GetEquipment(_equipmentId) : nullptr;
    if (!piece) return EquipmentResultCodes::EquipmentNonExistent;
    if (!piece->CanEvolve()) return EquipmentResultCodes::EquipmentCanNotEvolve;
    if (std::shared_ptr<Cost> cost = NextStepCost(*piece)) return cost->Check(user.get(), nullptr);
    return EquipmentResultCodes::Success;
}

void EquipmentEvolveCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) { changeInfo.Reset(); }

void EquipmentEvolveCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto respond = std::make_shared<EquipmentEvolveRespond>();
    respond->EquipmentId = _equipmentId;
    std::shared_ptr<::UserData> user = UserData();
    if (std::shared_ptr<EquipmentData> piece = user ? user->GetEquipment(_equipmentId) : nullptr) {
        // The reply is read whole before the step is paid: an unreadable one fails with nothing spent.
        OrderedMap<int32_t, EquipmentBuffData> lines = EnchantsReader::Read(reply);
        if (std::shared_ptr<Cost> cost = NextStepCost(*piece)) cost->Consume(user.get(), nullptr, Time);
        // Only slots the piece lacks are stored: with slots 1 and 2 held and 1, 2 and 3 in the
        // reply, added keeps just 3, and the values sent for 1 and 2 are dropped.
        OrderedMap<int32_t, EquipmentBuffData> added;
        for (auto& [slot, line] : lines)
            if (!piece->Enchants || !piece->Enchants->contains(slot)) added.insert_or_assign(slot, std::move(line));
        user->EquipmentEvolve(_equipmentId, added, true);
        // Read after EquipmentEvolve, so the response carries the count as that call left it.
        respond->EvolveNumber = piece->EvolveNum;
        for (const auto& [slot, line] : added) respond->Enchants.insert_or_assign(slot, line);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, respond);
}
