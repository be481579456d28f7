#pragma once
// "stage_fight": ends a campaign, romance, quest, daily-quest, special-quest or challenge-event fight. It
// sends the battle log and the rewards the begin reply promised, and applies the win to the player mirror at
// once: bounty progress, rewards, the stage record with its stars and fight count, the quest progress. The
// reply reconciles what only the server knows (the challenge event's scores and stage, the next history
// letter, season-event limits). Stashed until answered, so an unanswered end is sent again after a restart.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "battle/model/fight/FightType.h"
#include "net/AbstractUserCommand.h"

class FightInfo;
class FightSettlement;
class YieldResult;

class PveDropCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "stage_fight";
    // Rule-check codes of a challenge-event fight.
    static constexpr int32_t NoChallengeEventCode = 1600;
    static constexpr int32_t ChallengeEventViewEndedCode = 1602;

    // The fight type comes from the info's battle log; a type without a stage fight end (anything but Pve,
    // Quest, ChallengeEvent, Romance, SpQuest and DailyQuest) or a kind of info that does not match it is an
    // ArgumentException.
    PveDropCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<::FightInfo> fightInfo);

    // The settlement of the latest stage fight end; the result pages and listeners read it.
    static std::shared_ptr<::FightSettlement> FightSettlement;
    static void ResetStaticFields();

    // Rebuilds a stashed request: "time", "log", the reward texts and maps, "stage_id", "modes_index" and the
    // keys of the log's fight type. None for a request without a log, of another fight type, or that does not
    // read.
    static std::shared_ptr<PveDropCommand> FromRequest(int64_t time, std::shared_ptr<::Data> data,
                                                       const nlohmann::ordered_json& parameters);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    // Challenge events only: 1600 without the player's record of the event, 1602 once its view phase ended.
    int32_t GetResultCode() override;
    // The change information is the settlement, except for a challenge event, whose reply makes it.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // A "season_event", or a challenge event's rewards, stage or scores, that does not read fails the response
    // with code 1 before the reply changes anything (the win applied when the end was sent stays).
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::shared_ptr<::FightInfo>& Info() const { return _fightInfo; }

private:
    void ApplyProgress(::UserData& user);
    // Applies the challenge event's part of the reply; false, with the failure reported, when it does not read.
    bool ChallengeEventReply(::UserData& user, const nlohmann::ordered_json& reply);
    // Logs a reply part that does not read and fails the response with code 1.
    void FailUnreadable(std::string_view what, const std::exception& error);
    void GainFightRewards(::UserData& user, const std::shared_ptr<YieldResult>& extraReward) const;

    ::FightType _fightType;
    std::shared_ptr<::FightInfo> _fightInfo;
};
