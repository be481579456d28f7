#pragma once
// "hero_equip": puts equipment pieces on a hero, or takes them off with an empty hero id. The take-off cost
// of the pieces other heroes had on, and of the hero's pieces they replace, is fixed when the command is
// built and paid with the local change.

#include <memory>
#include <string>
#include <vector>

#include "net/AbstractUserCommand.h"
#include "net/records/EquipmentWearRespond.h"

class Cost;

class EquipmentWearCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "hero_equip";
    EquipmentWearCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> equipmentIds,
                         std::string heroId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    // The equipment unlock cost's code, 200 for a hero not the player's, per id in order 1900 for a piece not
    // held and 1907 for one the hero already wears, then the take-off cost's code.
    int32_t GetResultCode() override;
    // Wears (or takes off) the pieces and pays the take-off cost. The change information is an
    // EquipmentWearRespond whose PowerChange is measured on the target hero, or for a take-off on the former
    // wearer of the first listed piece (0 when that piece is not worn).
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::vector<std::string> EquipmentIds;
    const std::string HeroId;

private:
    int32_t WornPower(::UserData& user, const std::string& heroId) const;

    std::shared_ptr<Cost> _cost;
};
