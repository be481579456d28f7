#pragma once
// "claim_mail": collects the rewards of the listed mails. Refused, and nothing sent, by the first listed held
// mail that has expired (1805; a claim at exactly its end time passes), is already collected (1803) or wants a
// newer client than Version (1804); ids the inbox does not hold are skipped. No local change; the reply grants
// the rewards, adds the new heroes, troops and equipment and marks the listed mails read and collected. Not
// stashed: an unanswered claim is simply made again.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/mail/InboxMailListCommand.h"

class InboxGainCommand : public InboxMailListCommand {
public:
    static constexpr std::string_view WireName = "claim_mail";
    static constexpr int32_t MailCollected = 1803;
    static constexpr int32_t ClientTooOld = 1804;
    static constexpr int32_t MailExpired = 1805;

    // version: the client's version text, read by the rule check only and never sent.
    InboxGainCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> mailIds, std::string version);
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // Raises the success event with the reward result (a YieldResult, the new instances appended as one-count
    // items) as change information.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string Version;
};
