/*
 * Turns a season choice into a request and into a change of the player's SpQuestDataDic. The local
 * update edits the dictionary in place, and both it and the reply handler then report through
 * HeldSet, which looks the set up afresh.
 */
#include "features/events/spseason/ChooseSpSeasonCommand.h"

#include "player/UserData.h"
#include "player/records/QuestRecords.h"

ChooseSpSeasonCommand::ChooseSpSeasonCommand(int64_t time, std::shared_ptr<::Data> data, std::string spQuestSetId,
                                             std::string seasonId)
    : AbstractUserCommand(time, std::move(data)),
      _spQuestSetId(std::move(spQuestSetId)),
      _seasonId(std::move(seasonId)) {}

nlohmann::ordered_json ChooseSpSeasonCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["sp_quest_set_id"] = _spQuestSetId;
    parameters["season_id"] = _seasonId;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

// The change information is reset before the player check, so without a player it stays empty
// instead of keeping an earlier value.
void ChooseSpSeasonCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (!user->SpQuestDataDic) user->SpQuestDataDic.emplace();
    auto& sets = *user->SpQuestDataDic;
    auto it = sets.find(_spQuestSetId);
    if (it != sets.end()) {
        SpQuestData& set = it->second;
        if (!set.SelectIds) set.SelectIds.emplace();
        // A season already counted 2 times goes to 3, while one not in the dictionary enters with
        // 1.
        auto season = set.SelectIds->find(_seasonId);
        if (season != set.SelectIds->end())
            ++season->second;
        else
            set.SelectIds->insert_or_assign(_seasonId, 1);
    } else {
        SpQuestData set;
        set.Id = _spQuestSetId;
        set.SelectIds = Dict<int32_t>{{_seasonId, 1}};
        set.Stages = Dict<Stage>{};
        sets.insert_or_assign(_spQuestSetId, std::move(set));
    }
    // Read after the edit, so the reported copy contains the new count.
    changeInfo.Set(HeldSet());
}

// The set is looked up again here, so listeners get its state at the time of the reply, or null if
// it is no longer held.
void ChooseSpSeasonCommand::ResponseProcess(const nlohmann::ordered_json* /*reply*/) {
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(HeldSet()));
}

// Also null when the player has no set dictionary or lacks this set. Being a copy, the result does
// not follow later changes to the dictionary.
std::shared_ptr<SpQuestData> ChooseSpSeasonCommand::HeldSet() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->SpQuestDataDic) return nullptr;
    auto it = user->SpQuestDataDic->find(_spQuestSetId);
    return it != user->SpQuestDataDic->end() ? std::make_shared<SpQuestData>(it->second) : nullptr;
}
