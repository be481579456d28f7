/*
 * Pays for an enhancement up front and applies its outcome when the reply comes. GetResultCode and
 * ServerClientCommonUpdateData derive the same two charges, the gem price and the enhance cost,
 * from the piece's current state, so they agree only while the piece stays unchanged between them.
 * ResponseProcess then fills one EnhanceCommandReturn, gives back materials after a failure, and
 * hands the result to the player and the listeners.
 */
#include "features/equipment/commands/EquipmentEnhanceCommand.h"

#include "features/equipment/commands/EquipmentReplies.h"
#include "features/equipment/commands/EquipmentResultCodes.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

namespace {

// The materials a failure returns: "return_yield" as the text of a reward list (or the list itself); none when
// it is missing, null or empty.
std::shared_ptr<YieldResult> ReturnedMaterials(const nlohmann::ordered_json* reply) {
    if (!reply || !reply->is_object()) return nullptr;
    auto it = reply->find("return_yield");
    if (it == reply->end() || it->is_null() || it->empty()) return nullptr;
    // empty() on a JSON string is false even for "", so blank text needs its own test.
    if (it->is_string() && it->get_ref<const std::string&>().empty()) return nullptr;
    // A string is passed on as its content, without the JSON quotes; a list is turned back into
    // its text, since YieldResult is built from text here.
    return std::make_shared<YieldResult>(it->is_string() ? it->get<std::string>() : it->dump());
}

}  // namespace

EquipmentEnhanceCommand::EquipmentEnhanceCommand(int64_t time, std::shared_ptr<::Data> data, std::string equipmentId,
                                                 bool ensureSuccess)
    : AbstractUserCommand(time, std::move(data)), _equipmentId(std::move(equipmentId)), _ensureSuccess(ensureSuccess) {}

// Without settings the price is 0, so the gem check then passes for any balance that is not
// negative.
int32_t EquipmentEnhanceCommand::GetSuccessGemPrice(const EquipmentData& piece) {
    const GdsEquipmentSetting* setting = GdsManager::GdsEquipmentSetting();
    if (!setting) return 0;
    const int32_t star = piece.Gds().Star;
    return setting->GetSuccessGoldCost(setting->GetEnhanceSuccessNum(piece.Level),
                                       setting->GetCostNeedNumber(star, piece.Level));
}

nlohmann::ordered_json EquipmentEnhanceCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["equipment_id"] = _equipmentId;
    parameters["ensure_success"] = _ensureSuccess;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t EquipmentEnhanceCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    std::shared_ptr<EquipmentData> piece = user ? user->GetEquipment(_equipmentId) : nullptr;
    if (!piece) return EquipmentResultCodes::EquipmentNonExistent;
    if (!piece->CanEnhance()) return EquipmentResultCodes::EquipmentCanNotEnhance;
    // A piece without an enhance cost skips this step, and a failing cost is reported ahead of a
    // gem shortage.
    if (std::shared_ptr<Cost> cost = piece->GetEnhanceCost())
        if (const int32_t code = cost->Check(user.get(), nullptr); code != 0) return code;
    if (_ensureSuccess && user->GetGem() < GetSuccessGemPrice(*piece)) return EquipmentResultCodes::GemShort;
    return EquipmentResultCodes::Success;
}

void EquipmentEnhanceCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::shared_ptr<::UserData> user = UserData();
    std::shared_ptr<EquipmentData> piece = user ? user->GetEquipment(_equipmentId) : nullptr;
    // Without the piece nothing is paid and changeInfo keeps what it held.
    if (!piece) return;
    if (_ensureSuccess) user->ConsumeGem(GetSuccessGemPrice(*piece), PlatformType::Android);
    if (std::shared_ptr<Cost> cost = piece->GetEnhanceCost()) cost->Consume(user.get(), nullptr, Time);
    changeInfo = user;
}

void EquipmentEnhanceCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto result = std::make_shared<EnhanceCommandReturn>();
    result->EquipmentId = _equipmentId;
    result->IsSuccess = EquipmentReplies::Member(reply, "success", false);
    // Read before any material comes back, so that an unreadable rate grants nothing.
    const int32_t countervailRate = EquipmentReplies::Member(reply, "countervail_rate", int32_t{0});
    std::shared_ptr<::UserData> user = UserData();
    // IsSurprised has two sources: the "bonus" member on success, or materials coming back on
    // failure. "bonus" is not read after a failure.
    if (result->IsSuccess) {
        result->IsSurprised = EquipmentReplies::Member(reply, "bonus", false);
    } else if (std::shared_ptr<::YieldResult> returned = ReturnedMaterials(reply)) {
        result->YieldResult = returned;
        result->IsSurprised = true;
        if (user)
            CommonRewardsGain(returned, std::nullopt, std::nullopt, std::nullopt).GainRewards(*user, ChannelType::Free);
    }
    if (std::shared_ptr<EquipmentData> piece = user ? user->GetEquipment(_equipmentId) : nullptr) {
        // Set on success and failure alike, and before EquipmentEnhance, so that whatever that
        // call reads from the piece already sees the new rate.
        piece->CountervailRate = countervailRate;
        user->EquipmentEnhance(*result);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, result);
}
