/*
 * Tells the server that a letter was answered and marks it so in the local player data. The result
 * code reads the same mark that the local update sets, so a second command for the letter gives
 * 1502 once the first update has run.
 */
#include "features/history/ReplyHistoryLetterCommand.h"

#include "player/UserData.h"

ReplyHistoryLetterCommand::ReplyHistoryLetterCommand(int64_t time, std::shared_ptr<::Data> data, std::string letterId)
    : AbstractUserCommand(time, std::move(data)), LetterId(std::move(letterId)) {}

nlohmann::ordered_json ReplyHistoryLetterCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["letter_id"] = LetterId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t ReplyHistoryLetterCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->HistoryLetters) return LetterNotHeld;
    const HistoryLetter* letter = user->HistoryLetters->get(LetterId);
    if (!letter) return LetterNotHeld;
    return letter->IsReply ? AlreadyReplied : 0;
}

void ReplyHistoryLetterCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->HistoryLetters) return;
    // The held letter is changed in place; a missing one is skipped, not created.
    if (HistoryLetter* letter = user->HistoryLetters->get(LetterId)) letter->IsReply = true;
}
