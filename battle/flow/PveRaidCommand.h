#pragma once
// "raid": sweeps a cleared stage a number of times without fighting. The raid pop-up has already found the
// tickets and the energy, so there is no rule check. The reply grants the server's rewards into the stage
// begin's reward statics (which the result pages show), pays one raid ticket and the season-reduced fight cost
// per sweep, and raises a won stage settlement. Not stashed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/store/GdsSharedEnums.h"
#include "net/AbstractUserCommand.h"

class PveRaidCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "raid";
    // The item a sweep spends.
    static constexpr std::string_view RaidTicketItemId = "1073";

    // Clears the stage begin's reward statics, which the raid's reply fills again.
    PveRaidCommand(int64_t time, std::shared_ptr<::Data> data, std::string stageId, GdsEnumStageMode stageMode,
                   int32_t times);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    // The stage and its mode record become the last challenged ones; no change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // A stage or a fight-cost list without the entry of the raid's mode pays no fight cost (logged).
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    int32_t Times = 0;  // the number of sweeps

private:
    void PayFightCost(::UserData& user) const;

    std::string _stageId;
    GdsEnumStageMode _stageMode;
};
