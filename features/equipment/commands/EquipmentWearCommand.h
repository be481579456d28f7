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
    // Result codes of the wear.
    static constexpr int32_t HeroNotAvailable = 200;
    static constexpr int32_t EquipmentNonExistent = 1900;
    static constexpr int32_t EquipmentWearRepeat = 1907;

    EquipmentWearCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> equipmentIds,
                         std::string heroId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::vector<std::string> EquipmentIds;
    const std::string HeroId;

private:
    int32_t WornPower(::UserData& user, const std::string& heroId) const;

    std::shared_ptr<Cost> _cost;
};
