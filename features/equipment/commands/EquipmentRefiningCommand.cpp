/*
 * Re-rolls chosen enchant lines of a piece in two phases. The check prices the request by star and
 * kept lines without changing the player. The reply then looks the piece up again, reads the new
 * lines, takes the price and stores the lines, in that order.
 */
#include "features/equipment/commands/EquipmentRefiningCommand.h"

#include "features/equipment/commands/EnchantsReader.h"
#include "features/equipment/commands/EquipmentResultCodes.h"
#include "foundation/Utility.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "player/UserData.h"

namespace {

// Slot numbers travel as text, so {2, -1} becomes {"2", "-1"}; their range is not checked here.
std::vector<std::string> AsTexts(const std::vector<int32_t>& slots) {
    std::vector<std::string> texts;
    for (int32_t slot : slots) texts.push_back(std::to_string(slot));
    return texts;
}

}  // namespace

EquipmentRefiningCommand::EquipmentRefiningCommand(int64_t time, std::shared_ptr<::Data> data, std::string equipmentId,
                                                   const std::vector<int32_t>& enchantsIndex)
    : AbstractUserCommand(time, std::move(data)),
      _equipmentId(std::move(equipmentId)),
      _enchantsIndex(AsTexts(enchantsIndex)) {}

// A 5-star piece with two lines is priced under "5_1" when one line is re-rolled and under "5_0"
// when both are. The counts are subtracted as signed numbers, so naming more slots than the piece
// has lines gives a negative key instead of a huge one.
std::shared_ptr<Cost> EquipmentRefiningCommand::RefiningCost(const EquipmentData& piece, size_t reRolled) {
    const std::string key = std::to_string(piece.Gds().Star) + "_" +
                            std::to_string(static_cast<int64_t>(piece.EnchantCount()) - static_cast<int64_t>(reRolled));
    const GdsEquipmentSetting* setting = GdsManager::GdsEquipmentSetting();
    if (setting)
        if (auto it = setting->RefreshEnchantTypeCost.find(key);
            it != setting->RefreshEnchantTypeCost.end() && it->second)
            return it->second;
    Foundation::Utility::LogWarning("The equipment settings hold no refining cost under \"" + key + "\".");
    return nullptr;
}

nlohmann::ordered_json EquipmentRefiningCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["equipment_id"] = _equipmentId;
    parameters["enchants_indexs"] = _enchantsIndex;
    parameters["refresh_value"] = _refreshValue;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t EquipmentRefiningCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    std::shared_ptr<EquipmentData> piece = user ? user->GetEquipment(_equipmentId) : nullptr;
    if (!piece) return EquipmentResultCodes::EquipmentNonExistent;
    // An empty choice is refused before the piece's lines are looked at, so a piece without lines
    // still gives 1906 here.
    if (_enchantsIndex.empty()) return EquipmentResultCodes::EquipmentNoRefiningCount;
    if (!piece->CanRefining()) return EquipmentResultCodes::EquipmentCanNotRefining;
    std::shared_ptr<Cost> cost = RefiningCost(*piece, _enchantsIndex.size());
    if (!cost) return EquipmentResultCodes::CostCheckFailed;
    return cost->Check(user.get(), nullptr);
}

void EquipmentRefiningCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) { changeInfo.Reset(); }

void EquipmentRefiningCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<::UserData> user = UserData();
    if (std::shared_ptr<EquipmentData> piece = user ? user->GetEquipment(_equipmentId) : nullptr) {
        // The reply is read whole before the refining is paid: an unreadable one fails with nothing spent.
        const OrderedMap<int32_t, EquipmentBuffData> lines = EnchantsReader::Read(reply);
        // The price depends on the piece's line count, so it is worked out before the new lines
        // are stored.
        if (std::shared_ptr<Cost> cost = RefiningCost(*piece, _enchantsIndex.size()))
            cost->Consume(user.get(), nullptr, Time);
        // The false keeps the evolution count as it is; refining shares this storing step with
        // evolving.
        user->EquipmentEvolve(_equipmentId, lines, false);
    }
    // Raised also when the piece is no longer held, in which case nothing was read or paid.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, std::make_shared<std::string>(_equipmentId));
}
