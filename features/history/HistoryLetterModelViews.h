#pragma once
// The model views of the history hub and of the letters: the hub's red points and its grant of the default
// letter, the letter list, one letter entry, the opened letter and the reply pop-up.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "player/records/StageRecords.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/respond/BattleRespondReactions.h"

class HistoryModelView : public ModelViewBase {
public:
    static constexpr std::string_view NewLetterCacheKey = BattleRespondReactions::NewLetterCacheKey;
    static constexpr std::string_view NewRomanceCacheKey = BattleRespondReactions::NewRomanceCacheKey;

    bool HasUnReplyLetter = false;
    bool HasNewRomance = false;

    void UpdateInternalData() override;
    // Unlocks the design's default letter (when there is one) unless the player holds it already.
    static void CheckFirstLetterState();
};

class LetterModelView : public ModelViewBase {
public:
    std::vector<HistoryLetter*> HistoryLetterList;
    bool HasNewRomance = false;

    void UpdateInternalData() override;
};

class HistoryLetterItemModelView : public ModelViewBase {
public:
    // A copy of the letter at the entry's index; none until SetData finds one.
    std::optional<::HistoryLetter> HistoryLetter;
    std::string Icon, Title, Content, Sender;
    bool IsReply = false;
    bool IsNew = false;

    void SetData(int32_t index);
    void UpdateInternalData() override;
    // The letter was opened: it leaves "has_new_letter".
    void Shown();
};

class HistoryLetterPopUpModelView : public ModelViewBase {
public:
    std::string LetterId;
    std::optional<::HistoryLetter> HistoryLetter;
    std::string Title, Sender, ContentText, IconPath;
    int64_t ReceiveTime = 0;
    bool IsReplied = false;

    void SetLetterId(std::string id) { SetValue(LetterId, std::move(id)); }
    bool DataReady() const override { return !LetterId.empty(); }
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

private:
    EventToken confirmToken_ = 0;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription successSubscription_;
};

class ReplyLetterPopupModelView : public ModelViewBase {
public:
    // Raised with the letter id when the player confirms the sent reply.
    static inline Event<std::string> ReplyLetterConfirmEvent;
    static void ResetStaticFields() { ReplyLetterConfirmEvent.Clear(); }

    std::string LetterId;
    std::optional<std::vector<std::string>> ChoiceList;
    std::optional<std::vector<std::string>> AnswerList;
    int32_t SelectAnswerIndex = 0;
    bool IsReply = false;
    std::string SenderName;
    std::string PlayerName;

    // A newly set letter starts at its first choice.
    void SetLetterId(std::string id);
    bool DataReady() const override { return !LetterId.empty(); }
    void UpdateInternalData() override;
    // Sends the reply for the letter.
    void SelectAnswer();
    void OnConfirm();
    // The answer text key of the chosen reply; none when the index is outside the letter's answers.
    std::optional<std::string> SelectedAnswer() const;
};
