#pragma once
// "buy_resource": buys a missing stored resource (food, iron or recruits) with gems. The rule refuses an amount
// that would overflow the storage (609) and a price above the held gems (103); the price is GemPrice. The local
// change spends the price (paid gems first) and adds the amount. Stashed.

#include <cstdint>

#include "net/AbstractUserCommand.h"

class ExchangeResourceWithGemCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "buy_resource";
    static constexpr int32_t StorageFull = 609;
    static constexpr int32_t NotEnoughGems = 103;

    ExchangeResourceWithGemCommand(int64_t time, std::shared_ptr<::Data> data, PlayerResourceEnum resource,
                                   int32_t amount, GdsEnumTaskType taskType)
        : AbstractUserCommand(time, std::move(data)), _resource(resource), _amount(amount), _taskType(taskType) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // "resource" is the resource's name in lower case.
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    // The price the last rule check computed.
    int32_t Price() const { return _price; }
    // The gems an amount of a resource costs, the one price of the shortage pop-ups and the purchase:
    // amount x FoodIronExchangeToGemRate / 10000 rounded up, computed in 64 bits so that no product wraps; at
    // least 1 for a positive amount, 0 for none.
    static int64_t GemPrice(int64_t amount);

private:
    PlayerResourceEnum _resource;
    int32_t _amount = 0;
    GdsEnumTaskType _taskType;
    int32_t _price = 0;
};
