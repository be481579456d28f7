#pragma once
// The two score queries of a challenge-event mode, {"challenge_event_id", "index"}, neither stashed nor changing
// anything locally. Both are refused with 1600 unless the player holds the event and the command's time lies in
// its view window, ends included.
// - "get_challenge_event_self_info": the player's "rank" and "score", raised as a ResponseData.
// - "get_challenge_event_leaderboard": "my_rank", "my_score" and the "player_list" rows in reply order.
// Without a server address each answers with fixed sample data chosen by the mode index, and a mode index outside
// the sample's three gets no reply at all.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/AbstractUserCommand.h"
#include "net/records/CommonRankData.h"

class ChallengeEventQueryCommand : public AbstractUserCommand {
public:
    static constexpr int32_t NoAvailableChallengeEvent = 1600;

    // 1600 without any challenge event, for a null or unknown id, or for a time outside [V0, V1]; else 0.
    static int32_t GetChallengeEventQueryResultCode(const ::UserData& user, int64_t time,
                                                    const std::optional<std::string>& challengeEventId);

    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // Sent as usual; without a server address, answered only when there is a local reply.
    ClientRequestMethod ClientRequest() override;

    const std::optional<std::string> ChallengeEventId;
    const int32_t ModesIndex;

protected:
    ChallengeEventQueryCommand(int64_t time, std::shared_ptr<::Data> data, std::optional<std::string> challengeEventId,
                               int32_t modesIndex);
    // The sample reply of a mode index as its JSON array text, empty for an index without one.
    std::string LocalReply(bool leaderboard) const;
};

class GetChallengeEventSelfInfoCommand : public ChallengeEventQueryCommand {
public:
    static constexpr std::string_view WireName = "get_challenge_event_self_info";

    struct ResponseData {
        int32_t Score = 0;
        int32_t Rank = 0;  // 0 for the first place; below 0 while the player has none
    };

    GetChallengeEventSelfInfoCommand(int64_t time, std::shared_ptr<::Data> data,
                                     std::optional<std::string> challengeEventId, int32_t modesIndex);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    std::string GetLocalResponseData() const override { return LocalReply(false); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

class GetChallengeEventLeaderBoardCommand : public ChallengeEventQueryCommand {
public:
    static constexpr std::string_view WireName = "get_challenge_event_leaderboard";

    struct ResponseData {
        int32_t Score = 0;
        int32_t Rank = 0;
        std::vector<ChallengeEventPlayerBriefInfo> PlayerList;  // in reply order
    };

    GetChallengeEventLeaderBoardCommand(int64_t time, std::shared_ptr<::Data> data,
                                        std::optional<std::string> challengeEventId, int32_t modesIndex);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    std::string GetLocalResponseData() const override { return LocalReply(true); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};
