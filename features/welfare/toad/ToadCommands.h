#pragma once
// The toad package's commands. The player state sends three by itself when their moment comes: start the
// package ("create_toad_package"), open the countdown once the coins fill the level ("refresh_toad_package",
// {"level"}) and clear a package whose countdown ran out ("clear_toad_package"); each marks the command out in
// the local status, and on its reply sets the status to Null and applies the player state's change. The toad
// tab claims the level's coin reward ("claim_toad_rewards", {"level"}), granted on the paid channel. Each
// checks the toad's requirement first; none is kept in the stash.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"
#include "player/PlayerEnums.h"

// What the three share: the requirement's code, and the request with the common parameters.
class ToadCommand : public AbstractUserCommand {
public:
    // The coins do not fill the current level.
    static constexpr int32_t CoinsShort = 122;
    // The countdown is not over (or not running).
    static constexpr int32_t CountdownRunning = 123;
    // The level's coin reward was claimed already.
    static constexpr int32_t RewardTaken = 124;
    // The player has a package already.
    static constexpr int32_t PackageExists = 125;

    using AbstractUserCommand::AbstractUserCommand;

    bool NeedStash() const override { return false; }

protected:
    // The code of the toad's requirement for the player; 0 without one.
    int32_t RequirementCode();
    // The current level's coins are short of its need.
    bool CoinsAreShort();
    nlohmann::ordered_json Request(std::string_view wireName) const;
    // The local change: the command is out.
    void MarkOut(ToadStatus status);
    // The reply: the status back to Null, the player state's change, then the success event without data.
    void Reply(void (*change)(::UserData& user, int64_t time));
};

class CreateToadCommand : public ToadCommand {
public:
    static constexpr std::string_view WireName = "create_toad_package";

    CreateToadCommand(int64_t time, std::shared_ptr<::Data> data) : ToadCommand(time, std::move(data)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override { return Request(WireName); }
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;
};

class RefreshToadPackageCommand : public ToadCommand {
public:
    static constexpr std::string_view WireName = "refresh_toad_package";

    // The level is sent; the checks use the current level.
    RefreshToadPackageCommand(int64_t time, std::shared_ptr<::Data> data, int32_t level)
        : ToadCommand(time, std::move(data)), Level(level) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const int32_t Level;
};

class ClearToadPackageCommand : public ToadCommand {
public:
    static constexpr std::string_view WireName = "clear_toad_package";

    ClearToadPackageCommand(int64_t time, std::shared_ptr<::Data> data) : ToadCommand(time, std::move(data)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override { return Request(WireName); }
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;
};

class ClaimToadRewardsCommand : public ToadCommand {
public:
    static constexpr std::string_view WireName = "claim_toad_rewards";

    // The level is sent; the checks use the current level.
    ClaimToadRewardsCommand(int64_t time, std::shared_ptr<::Data> data, int32_t level)
        : ToadCommand(time, std::move(data)), Level(level) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    // Nothing changes before the reply.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    // The reward marked taken, the reply's items, heroes and troops granted on the paid channel, then the
    // success event with the items.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const int32_t Level;
};
