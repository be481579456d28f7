#pragma once
// The leaderboard commands: the overview's lists ("get_rank_list"), one board's entries ("get_ranking_info"),
// a board's milestone first achievers ("get_rank_reward_list") and a milestone's achievers
// ("show_complete_rank"), the milestone claim ("collect_ranking_reward", stashed until answered) and the push
// that marks a milestone claimable ("push_rank_hint"). None checks anything or changes the player state before
// its reply. A reply that lacks a member its command reads, or whose members do not read, fails with
// UnreadableReply and leaves the stores and the reward states as they were.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"
#include "ui/params/LeaderBoardParams.h"

namespace Ranking {
// Players of the kingdom or of the world (0 and 2); the alliance kinds are 1 and 3.
inline bool IsPlayerKind(RankType rankType) { return (static_cast<int32_t>(rankType) & ~2) == 0; }
// The fail code of a reply whose members do not read.
inline constexpr int32_t UnreadableReply = 1;
}  // namespace Ranking

// What the leaderboard commands share: rank type and board id in the request, and the checked reply step.
class RankingCommandBase : public AbstractUserCommand {
public:
    RankingCommandBase(int64_t time, std::shared_ptr<::Data> data, ::RankType rankType, std::string leaderBoardId);

    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // Reads the reply whole (Apply), then raises the success; a reply that does not read fails.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const ::RankType RankType;
    const std::string LeaderBoardId;

protected:
    // {"rank_type": the integer, "leader_board_id"} over the common keys; without the id when it is empty.
    nlohmann::ordered_json RankRequest(bool withBoard) const;
    // Reads the reply, stores what the command stores and returns the success's change information. Throws
    // record_json::JsonReadError for a member that is missing or does not read, before anything is stored.
    virtual CommandChangeInfo Apply(const nlohmann::ordered_json& reply) = 0;
};

class GetRankingListCommand : public RankingCommandBase {
public:
    static constexpr std::string_view Command = "get_rank_list";

    GetRankingListCommand(int64_t time, std::shared_ptr<::Data> data, ::RankType rankType);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;

protected:
    // The store of the command's own kind: its map rebuilt from the leaders, its list from "indexes" in order.
    CommandChangeInfo Apply(const nlohmann::ordered_json& reply) override;
};

class GetRankingInfoCommand : public RankingCommandBase {
public:
    static constexpr std::string_view Command = "get_ranking_info";

    GetRankingInfoCommand(int64_t time, std::shared_ptr<::Data> data, ::RankType rankType, std::string leaderBoardId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;

protected:
    // RankingMemberInfo refilled from both lists (a later entry of an id replaces an earlier one); the change
    // information is the RankingInfo.
    CommandChangeInfo Apply(const nlohmann::ordered_json& reply) override;
};

class GetRankRewardListCommand : public RankingCommandBase {
public:
    static constexpr std::string_view Command = "get_rank_reward_list";

    GetRankRewardListCommand(int64_t time, std::shared_ptr<::Data> data, ::RankType rankType,
                             std::string leaderBoardId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;

protected:
    // Nothing is stored: the RankingInfo carries the first achievers by reward index.
    CommandChangeInfo Apply(const nlohmann::ordered_json& reply) override;
};

class ShowCompleteCommand : public RankingCommandBase {
public:
    static constexpr std::string_view Command = "show_complete_rank";

    ShowCompleteCommand(int64_t time, std::shared_ptr<::Data> data, ::RankType rankType, std::string leaderBoardId,
                        std::string rewardIndex);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;

    const std::string RewardIndex;

protected:
    // Nothing is stored: the RankingInfo carries the achievers in achievement order.
    CommandChangeInfo Apply(const nlohmann::ordered_json& reply) override;
};

class CollectRankingRewardCommand : public RankingCommandBase {
public:
    static constexpr std::string_view Command = "collect_ranking_reward";

    CollectRankingRewardCommand(int64_t time, std::shared_ptr<::Data> data, ::RankType rankType,
                                std::string leaderBoardId, std::string rewardIndex);

    std::optional<std::string> Name() const override { return std::string(Command); }
    bool NeedStash() const override { return true; }
    nlohmann::ordered_json RequestData() const override;

    // The command of a stashed request: "time" an integer, "rank_type" an integer or its decimal text,
    // "leader_board_id" and "reward_index" texts. Null for any other shape.
    static std::shared_ptr<CollectRankingRewardCommand> FromRequest(int64_t time, std::shared_ptr<::Data> data,
                                                                    const nlohmann::ordered_json& parameters);

    const std::string RewardIndex;

protected:
    // The reward's state becomes 1 (the board's inner map created when missing), "yield_result" is granted
    // (channel -1) and the change information is {"yield", "leader_board_id", "reward_index"}.
    CommandChangeInfo Apply(const nlohmann::ordered_json& reply) override;
};

class PushRankHintCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "push_rank_hint";

    PushRankHintCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json pushObject);

    std::optional<std::string> Name() const override { return std::string(Command); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // The pushed "leader_board_id" (text) and "reward_index" (integer, kept as its decimal text) set to state 0,
    // overwriting an earlier state; the change information is the whole state map. A push whose keys do not
    // read changes nothing and is logged.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const nlohmann::ordered_json PushObject;
};
