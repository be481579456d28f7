/*
 * Builds the unlock request and adds the letter to the local player data. Without an id the
 * request still carries the key, as null, and the local step adds nothing.
 */
#include "features/history/UnlockHistoryLetterCommand.h"

#include "player/UserData.h"

UnlockHistoryLetterCommand::UnlockHistoryLetterCommand(int64_t time, std::shared_ptr<::Data> data,
                                                       std::optional<std::string> letterId)
    : AbstractUserCommand(time, std::move(data)), LetterId(std::move(letterId)) {}

nlohmann::ordered_json UnlockHistoryLetterCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["letter_id"] = LetterId ? nlohmann::ordered_json(*LetterId) : nlohmann::ordered_json();
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void UnlockHistoryLetterCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !LetterId) return;
    // The map is optional and has to exist before the lookup below.
    if (!user->HistoryLetters) user->HistoryLetters.emplace();
    // The check keeps a held letter's time and answered mark, which insert_or_assign would
    // overwrite.
    if (!user->HistoryLetters->contains(*LetterId))
        user->HistoryLetters->insert_or_assign(*LetterId, HistoryLetter{*LetterId, user->UpdateTime, false});
    changeInfo.Set(std::make_shared<std::string>(*LetterId));
}
