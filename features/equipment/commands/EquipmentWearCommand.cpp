/*
 * Moves pieces onto a hero or off their wearers, entirely in the local step. The constructor fixes
 * the take-off price from who wears what at that moment; the check tests the unlock, the hero, the
 * pieces and that price. The local step measures power, moves the pieces, measures again and pays.
 */
#include "features/equipment/commands/EquipmentWearCommand.h"

#include "base/Wrapping.h"
#include "features/equipment/commands/EquipmentResultCodes.h"
#include "foundation/game/CommonUtils.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "player/UserData.h"

EquipmentWearCommand::EquipmentWearCommand(int64_t time, std::shared_ptr<::Data> data,
                                           std::vector<std::string> equipmentIds, std::string heroId)
    : AbstractUserCommand(time, std::move(data)), EquipmentIds(std::move(equipmentIds)), HeroId(std::move(heroId)) {
    // Priced here because the move overwrites the wearers the price is based on. Both members are
    // already filled when the body runs. Without a player an empty cost stands in, so _cost is set
    // either way.
    std::shared_ptr<::UserData> user = UserData();
    _cost = user ? user->GetWearEquipmentCost(EquipmentIds, HeroId) : std::make_shared<Cost>();
}

nlohmann::ordered_json EquipmentWearCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["equipment_ids"] = EquipmentIds;
    parameters["hero_id"] = HeroId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t EquipmentWearCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return EquipmentResultCodes::HeroNotAvailable;
    const GdsEquipmentSetting* setting = GdsManager::GdsEquipmentSetting();
    // The unlock comes first, so a locked system hides later codes; settings without an unlock
    // cost skip the test.
    if (setting && setting->UnlockEquipmentSystem)
        if (const int32_t code = setting->UnlockEquipmentSystem->Check(user.get(), nullptr); code != 0) return code;
    // An empty hero id means take-off, for which neither the hero test nor the already-worn test
    // below applies.
    if (!HeroId.empty() && !user->GetHeroDataByGuid(HeroId)) return EquipmentResultCodes::HeroNotAvailable;
    for (const std::string& id : EquipmentIds) {
        std::shared_ptr<EquipmentData> piece = user->GetEquipment(id);
        if (!piece) return EquipmentResultCodes::EquipmentNonExistent;
        if (!HeroId.empty() && piece->HeroId == HeroId) return EquipmentResultCodes::EquipmentWearRepeat;
    }
    return _cost->Check(user.get(), nullptr);
}

// Sums up what the hero wears now, so the result depends on being called before or after the move.
// A hero without worn pieces is measured with an empty list.
int32_t EquipmentWearCommand::WornPower(::UserData& user, const std::string& heroId) const {
    std::vector<PowerEquipment> pieces;
    if (const std::optional<WornEquipments> worn = user.GetHeroEquippedEquipments(heroId))
        for (const auto& [part, piece] : *worn) pieces.push_back(piece->ToPowerEquipment());
    return CommonUtils::GetEquipmentPower(heroId, pieces);
}

void EquipmentWearCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    std::string affected = HeroId;
    // The former wearer has to be read before the move, which clears it.
    if (affected.empty() && !EquipmentIds.empty())
        if (std::shared_ptr<EquipmentData> first = user->GetEquipment(EquipmentIds.front())) affected = first->HeroId;
    // A take-off whose first piece is not worn has no hero to measure.
    const int32_t before = affected.empty() ? 0 : WornPower(*user, affected);
    // Sits between the two measurements: 150 before and 180 after give a PowerChange of 30, and a
    // loss comes out negative.
    user->WearEquipments(EquipmentIds, HeroId);
    const int32_t after = affected.empty() ? 0 : WornPower(*user, affected);
    _cost->Consume(user.get(), nullptr, Time);
    auto respond = std::make_shared<EquipmentWearRespond>();
    respond->EquipmentIds = EquipmentIds;
    respond->HeroId = HeroId;
    respond->PowerChange = base::WrapSub(after, before);
    changeInfo = respond;
}
