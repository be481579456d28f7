#pragma once
// "choose_sp_season": the player picks a season of a special quest set. Not stashed, no rule check. Locally the
// season's choice count in the held set rises by 1 (a set not held yet is made with the season chosen once);
// the set's record is the change information of the local success and again of the reply, which reads no key.

#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

struct SpQuestData;

class ChooseSpSeasonCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "choose_sp_season";

    ChooseSpSeasonCommand(int64_t time, std::shared_ptr<::Data> data, std::string spQuestSetId, std::string seasonId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // [wire name, {common parameters, "sp_quest_set_id", "season_id"}].
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    // A copy of the held set's record; null without a player.
    std::shared_ptr<SpQuestData> HeldSet();

    std::string _spQuestSetId;
    std::string _seasonId;
};
