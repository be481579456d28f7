#pragma once
// The model views of one mail: its inbox row, its pop-up with the claim and delete buttons, and the reminder
// to update the client that a mail wanting a newer client shows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/AbstractCommand.h"
#include "player/records/MailRecords.h"
#include "player/records/RecordMaps.h"
#include "ui/framework/ModelViewBase.h"

// What the row and the pop-up show of a mail: its three texts and the seconds until it expires.
struct InboxMailTexts {
    std::optional<ProtocolMail> MailData;
    std::string TitleStr;
    std::string ContentStr;
    std::string SenderStr;
    // Never below 0, and the largest 32-bit value for a mail that expires further away than that.
    int32_t RemainTime = 0;

    // Looks the mail up in the player's inbox: a mail not held makes MailData none and keeps the rest.
    void Update(const std::string& mailId);
};

class InboxSocialItemModel : public ModelViewBase, public InboxMailTexts {
public:
    std::string MailId;

    void SetMailId(std::string mailId) { SetValue(MailId, std::move(mailId)); }
    // Marks the mails read at the current server time.
    void ExecuteReadMailCommand(std::vector<std::string> readIds);

    bool DataReady() const override { return !MailId.empty(); }
    void Deactivate() override;
    void UpdateInternalData() override { Update(MailId); }
};

class InboxGainPopUpModelView : public ModelViewBase, public InboxMailTexts {
public:
    std::string MailDataId;

    void SetMailDataId(std::string mailId) { SetValue(MailDataId, std::move(mailId)); }
    // Deletes the shown mail at the current server time.
    void DeleteCallBack();

    bool DataReady() const override { return !MailDataId.empty(); }
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override { Update(MailDataId); }
    void CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum executeEnum,
                               const CommandChangeInfo& data);

    // One of a mail's texts (title, body or sender): the text table's entry of the key when there is one, else the
    // map's entry for the game language, for the language table's default language, its first entry, or the empty text.
    static std::string GetMailStr(const std::string& i18NKey, const OptDict<std::string>& languageStr);

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription successSubscription_;
};

class InboxRemindUpdateDialogModelView : public ModelViewBase {
public:
    std::string MailId;
    std::optional<ProtocolMail> MailData;

    void SetMailId(std::string mailId) { SetValue(MailId, std::move(mailId)); }

    bool DataReady() const override { return !MailId.empty(); }
    void UpdateInternalData() override;
};
