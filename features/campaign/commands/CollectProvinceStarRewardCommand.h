#pragma once
// "collect_province_star_reward": claims one star chest of a province in one difficulty. The request names the
// chest by province, mode and the star count it needs ("star"); the box index (its position in the province's
// star-reward list of the mode) stays local and picks the bit of the claimed-chest mask. Nothing changes before
// the reply; the reply grants "yield_result", sets the chest's bit and raises Response with the YieldResult.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/store/GdsSharedEnums.h"
#include "net/AbstractUserCommand.h"

class CollectProvinceStarRewardCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "collect_province_star_reward";

    CollectProvinceStarRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string provinceId,
                                     GdsEnumStageMode stageMode, int32_t stars, int32_t boxIndex);
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // A "yield_result" that cannot be read whole fails as an unreadable reply (-1): nothing is granted or
    // marked. A box index with no bit in a 32-bit mask is granted and logged, and marks nothing.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    // The chest's bit in a 32-bit mask: 2 to the power boxIndex, box 31 giving the sign bit; none outside 0 to 31.
    static std::optional<int32_t> ChestBit(int32_t boxIndex);

    const std::string provinceId;
    const GdsEnumStageMode stageMode;
    const int32_t stars;
    const int32_t boxIndex;
};
