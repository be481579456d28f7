#pragma once
// "troop_level_up": a troop consumes troops of its element and food. Food is paid and the consumed troops are
// removed at once; the new level and experience come only with the reply's troop record, which replaces the
// target's. The reply's success event carries the step's record.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/AbstractUserCommand.h"
#include "ui/params/HeroGrowthParams.h"

class GdsTroop;
class TroopData;

class TroopLevelUpCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "troop_level_up";
    static constexpr int32_t TooManyConsumed = 215;
    static constexpr int32_t TroopNotAvailable = 216;
    static constexpr int32_t MaxLevel = 217;
    static constexpr int32_t TargetConsumed = 218;
    static constexpr int32_t ConsumedTroopInTeam = 219;
    static constexpr int32_t OtherElement = 220;
    static constexpr int32_t NotEnoughFood = 101;

    TroopLevelUpCommand(int64_t time, std::shared_ptr<::Data> data, std::string targetId,
                        std::vector<std::string> consumeIds);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // Reads "troop"; a reply without a troop record of a known design changes nothing and fails as unreadable.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string TargetId;
    const std::vector<std::string> ConsumeIds;
    const std::shared_ptr<TroopLevelUpParam> Param = std::make_shared<TroopLevelUpParam>();

private:
    std::shared_ptr<TroopData> _target;
    std::vector<std::shared_ptr<TroopData>> _consumed;
    int32_t _foodCost = 0;
};
