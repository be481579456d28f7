#pragma once
// The friend-invitation commands: committing an inviter's code, fetching the invited friends, and claiming a
// step of the inviter ladder or of the friend ladder. All are stashed until answered and send the common keys
// first.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

// "commit_inviter_code" {"inviter_code"}: refused locally with OwnCode when the code is the player's own (exact
// comparison). A reply whose "inviter_info" is an object stores it as the player's inviter and raises the
// success event with the new InviterInfo; any other reply stores nothing and raises no reply event.
class CommitInviterCodeCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "commit_inviter_code";
    static constexpr int32_t OwnCode = 31000;

    CommitInviterCodeCommand(int64_t time, std::shared_ptr<::Data> data, std::string inviterCode);
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string& InviterCode() const { return _inviterCode; }

private:
    std::string _inviterCode;
};

// "get_invite_friend_task": the base reply event first; then the reply's "friends" object replaces the friend map
// of the player's invitation record (kept only when the record exists) and a second event carries the map
// (an OrderedMap<int32_t, FriendInfo>; none when the key is missing or no object).
class GetInviteFriendCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "get_invite_friend_task";

    GetInviteFriendCommand(int64_t time, std::shared_ptr<::Data> data);
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

// A ladder claim {"index"}: the base reply event first; then the reply's "yield_result" is granted, an empty
// claim mark is stored under the index in the ladder's map of the invitation record (both created when
// missing), and a second event carries the YieldResult.
class InviteRewardClaimCommand : public AbstractUserCommand {
public:
    using AbstractCommand::ResponseProcess;

    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    int32_t Index() const { return _index; }

protected:
    enum class Ladder { Inviter, Friend };
    InviteRewardClaimCommand(int64_t time, std::shared_ptr<::Data> data, int32_t index, Ladder ladder);

private:
    int32_t _index;
    Ladder _ladder;
};

// "invitor_rewards": a step of the inviter ladder, its mark in InviterRewardDict.
class GetInviterRewardCommand : public InviteRewardClaimCommand {
public:
    static constexpr std::string_view WireName = "invitor_rewards";
    GetInviterRewardCommand(int64_t time, std::shared_ptr<::Data> data, int32_t index)
        : InviteRewardClaimCommand(time, std::move(data), index, Ladder::Inviter) {}
    std::optional<std::string> Name() const override { return std::string(WireName); }
};

// "friend_rewards": a step of the friend ladder, its mark in FriendRewardDict.
class GetFriendRewardCommand : public InviteRewardClaimCommand {
public:
    static constexpr std::string_view WireName = "friend_rewards";
    GetFriendRewardCommand(int64_t time, std::shared_ptr<::Data> data, int32_t index)
        : InviteRewardClaimCommand(time, std::move(data), index, Ladder::Friend) {}
    std::optional<std::string> Name() const override { return std::string(WireName); }
};

// The four rows (stashed, rebuilt from their requests) and their typed builders; nothing once they exist.
void RegisterInviteCommands();
