#pragma once
// The quest sets' automatic commands, never sent: "quest_complete" ends a quest set whose current province has
// run out, and "tol_finish" ends the trial of legends once its window has passed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class QuestCompleteCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "quest_complete";

    QuestCompleteCommand(int64_t time, std::shared_ptr<::Data> data, std::string questSetId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // Removes the set (an empty id removes nothing); the change information is the id.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string QuestSetId;
};

class ToLFinishAutoCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "tol_finish";

    ToLFinishAutoCommand(int64_t time, std::shared_ptr<::Data> data);

    std::optional<std::string> Name() const override { return std::string(Command); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // Clears the trial and its window and every hero's trial marks (a switch hero's partner too), then empties
    // the trial's special teams through "clear_special_teams" when one of them holds a hero. No change
    // information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
