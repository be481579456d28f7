#pragma once
// "energy_generate": the automatic command that regenerates one kind of energy once its recovery time has
// come. It counts the periods completed since the due time, adds their energy up to the kind's cap and moves
// the timer on by the periods it used; the alliance war's energy comes from its recharge table instead. Never
// sent; its change information is the kind.

#include "net/AbstractUserCommand.h"
#include "player/PlayerEnums.h"

class EnergyGenerateCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "energy_generate";
    std::optional<std::string> Name() const override { return std::string(WireName); }

    EnergyGenerateCommand(int64_t time, std::shared_ptr<::Data> data, EnergyEnum energyEnum);

    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // A kind that does not recover by itself is an argument error.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    EnergyEnum Kind() const { return _energyEnum; }

private:
    EnergyEnum _energyEnum;
};
