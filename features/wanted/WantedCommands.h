#pragma once
// The bounty order commands: collecting a finished order and skipping an order's cooldown for gems. Both are
// stashed until answered and work on one slot, the order kind, sent as "wanted_id" in decimal.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gamedata/records/events/GdsWanted.h"
#include "net/AbstractUserCommand.h"

struct WantedData;

class UserAbstractWantedCommand : public AbstractUserCommand {
public:
    // Result codes of the mode.
    static constexpr int32_t WantedCooling = 950;
    static constexpr int32_t WantedUnfinished = 951;
    static constexpr int32_t WantedSkipFailed = 952;
    static constexpr int32_t WantedGemInsufficient = 953;
    static constexpr int32_t WantedNotExisted = 954;

    UserAbstractWantedCommand(int64_t time, std::shared_ptr<::Data> data, ::WantedType wantedType);

    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }

    // The slot's key in the player's order map: the kind's value in decimal.
    static std::string SlotKey(::WantedType wantedType);

    const ::WantedType WantedTypeField;
    const int64_t _time;

protected:
    // [name, {"time", "player_id", "wanted_id"}].
    nlohmann::ordered_json GetRequestData(std::string_view name) const;
    // The player's order in the slot; null without one.
    WantedData* Record();
};

// "collect_wanted": the slot's finished order pays its reward and is replaced by the next one.
class UserCollectWantedCommand : public UserAbstractWantedCommand {
public:
    static constexpr std::string_view Command = "collect_wanted";

    using UserAbstractWantedCommand::UserAbstractWantedCommand;

    std::optional<std::string> Name() const override { return std::string(Command); }
    // 954 without an order, 950 while it cools down, 951 short of its target.
    int32_t GetResultCode() override;
    nlohmann::ordered_json RequestData() const override { return GetRequestData(Command); }
    // The reply is read in full before anything changes. Coupons become the player's cycle-package discount
    // instead of being granted; new heroes and troops join the player and the shown result. The success data is
    // the reward result, coupons included.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;
};

// "skip_wanted": ends the slot's cooldown for gems, priced by the time left.
class UserSkipWantedCommand : public UserAbstractWantedCommand {
public:
    static constexpr std::string_view Command = "skip_wanted";

    using UserAbstractWantedCommand::UserAbstractWantedCommand;

    std::optional<std::string> Name() const override { return std::string(Command); }
    // 954 without an order, 952 when it is not cooling, 950 before the slot's skip block time, 953 short of gems.
    int32_t GetResultCode() override;
    // Pays the price, paid-channel gems first.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    nlohmann::ordered_json RequestData() const override { return GetRequestData(Command); }
    // The slot's order and the skip block time are replaced; no data is handed over.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;
};
