#pragma once
// The question tower's commands: asking for the held question, answering it, and claiming the full progress
// box. None is stashed or checked locally.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"

// "get_question_info": the success data is the QuestionTowerInfo; the reply's "answer_times" is kept.
class GetQuestionTowerInfoCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "get_question_info";

    GetQuestionTowerInfoCommand(int64_t time, std::shared_ptr<::Data> data);

    std::optional<std::string> Name() const override { return std::string(Command); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;
};

// "answer_question" {"question_id", "choice_id"}: the rewards are granted at once and the answer's counters
// kept; the success data is a QuestionTowerAnswerData.
class GetQuestionTowerRewardCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "answer_question";

    GetQuestionTowerRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string questionId,
                                  std::string choiceId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string QuestionId;
    const std::string ChoiceId;
};

// "claim_question_box": the box progress is zeroed before sending, so a full box is claimed once; the reply's
// heroes, troops and equipment join the player and the shown result, then the whole result is granted and the
// progress set to "num". The success data is the reward result.
class GetQuestionTowerProcessRewardCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "claim_question_box";

    GetQuestionTowerProcessRewardCommand(int64_t time, std::shared_ptr<::Data> data);

    std::optional<std::string> Name() const override { return std::string(Command); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;
};
