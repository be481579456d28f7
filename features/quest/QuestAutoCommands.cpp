/*
 * Runs the local side of two automatic endings, that of a quest set and that of the trial of
 * legends. Both work directly on the player data; the trial's ending also executes a second
 * command to empty its special teams.
 */
#include "features/quest/QuestAutoCommands.h"

#include "features/challengeevent/ClearModeTeamsCommand.h"
#include "player/UserData.h"

QuestCompleteCommand::QuestCompleteCommand(int64_t time, std::shared_ptr<::Data> data, std::string questSetId)
    : AbstractUserCommand(time, std::move(data)), QuestSetId(std::move(questSetId)) {}

void QuestCompleteCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    if (std::shared_ptr<::UserData> user = UserData()) user->RemoveQuestSet(QuestSetId);
    changeInfo = std::make_shared<std::string>(QuestSetId);
}

ToLFinishAutoCommand::ToLFinishAutoCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

namespace {

void ClearToLMarks(HeroData& hero) {
    hero.SetActiveUsed(GdsEnumHeroUsedType::TavernOfLegendEasy, 0);
    hero.SetActiveUsed(GdsEnumHeroUsedType::TavernOfLegendHard, 0);
}

}  // namespace

// The window and the hero marks are cleared first, the teams last. A second run finds the values
// already reset and changes nothing in them.
void ToLFinishAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    user->ToLQuestId.reset();
    user->ToLStartTime = 0;
    user->ToLEndTime = 0;
    if (user->HeroDictionary) {
        for (const auto& [id, hero] : *user->HeroDictionary) {
            if (!hero) continue;
            ClearToLMarks(*hero);
            if (hero->Switch.empty()) continue;
            // A partner that is itself an entry of the dictionary may be reached twice, which is
            // harmless because the marks are set to 0, not counted down.
            if (HeroData* partner = user->GetHeroDataByGuid(hero->Switch)) ClearToLMarks(*partner);
        }
    }
    // The result code is asked beforehand, so the team command is built and executed only when it
    // answers 0.
    if (ClearSpecialTeamCommand::GetResultCode(*user, GdsEnumSpecialTeamType::ToL) != 0) return;
    std::make_shared<ClearSpecialTeamCommand>(Time, Data, GdsEnumSpecialTeamType::ToL)->Execute();
}
