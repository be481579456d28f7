/*
 * Gathers what the end of a stage-type fight needs and resolves it while constructing: the base
 * constructor parses the reward texts, then looks up the stage record and the fought mode. Each
 * derived constructor passes the common arguments to the base and adds its own ids. A failed
 * lookup throws out of the constructor, so no half-resolved object exists.
 */
#include "battle/flow/FightInfo.h"

#include "battle/flow/StageModes.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "net/records/BattleLog.h"
#include "player/records/StageRecords.h"

// Parameters and members differ only in the case of the first letter, and the parameters are moved
// from. Award and EspeciallyReward are therefore parsed from the members AwardStr and
// EspeciallyRewardStr. This works because members are initialised in the order the class declares
// them, texts before rewards; moving the texts below the rewards there would parse strings not yet
// constructed.
FightInfo::FightInfo(std::shared_ptr<::BattleLog> battleLog, std::string awardStr, std::string especiallyRewardStr,
                     Instances heroes, Instances troops, Instances equipments, std::string stageId,
                     int32_t selectModeIndex)
    : BattleLog(std::move(battleLog)),
      AwardStr(std::move(awardStr)),
      EspeciallyRewardStr(std::move(especiallyRewardStr)),
      Award(std::make_shared<YieldResult>(AwardStr)),
      EspeciallyReward(std::make_shared<YieldResult>(EspeciallyRewardStr)),
      Heroes(std::move(heroes)),
      Troops(std::move(troops)),
      Equipments(std::move(equipments)),
      StageId(std::move(stageId)),
      SelectModeIndex(selectModeIndex) {
    // Points at the record the store returned and does not own it, so the pointer is valid only as
    // long as that record is. The lookup uses the member StageId, as stageId is already moved
    // from.
    GdsStage = &RequiredRecord(GdsManager::IdStageDictionary, StageId);
    // Resolved at once, unlike FightSettlement, which waits for the first read; a bad index thus
    // fails here. Changing SelectModeIndex later does not update StageMode or StageModeName.
    StageMode = StageModeAt(*GdsStage, SelectModeIndex).ModeName;
    StageModeName = std::string(Stage::ModeKey(StageMode));
}

// The three instance maps share one type, as do the string arguments, so a swapped pair still
// compiles; keep the base's order.
RomanceFightInfo::RomanceFightInfo(std::shared_ptr<::BattleLog> battleLog, std::string awardStr,
                                   std::string especiallyRewardStr, Instances heroes, Instances troops,
                                   Instances equipments, std::string stageId, int32_t selectModeIndex,
                                   std::string romanceId)
    : FightInfo(std::move(battleLog), std::move(awardStr), std::move(especiallyRewardStr), std::move(heroes),
                std::move(troops), std::move(equipments), std::move(stageId), selectModeIndex),
      RomanceId(std::move(romanceId)) {}

// QuestMode is the province's mode and is independent of StageMode, which comes from the stage
// record. Neither the quest set nor questIndex is checked here.
QuestFightInfo::QuestFightInfo(std::shared_ptr<::BattleLog> battleLog, std::string awardStr,
                               std::string especiallyRewardStr, Instances heroes, Instances troops,
                               Instances equipments, std::string stageId, int32_t selectModeIndex,
                               std::string questSetId, int32_t questIndex, QuestProvinceEnum questMode)
    : FightInfo(std::move(battleLog), std::move(awardStr), std::move(especiallyRewardStr), std::move(heroes),
                std::move(troops), std::move(equipments), std::move(stageId), selectModeIndex),
      QuestSetId(std::move(questSetId)),
      QuestIndex(questIndex),
      QuestMode(questMode) {}

// The same set id is called DailyQuestId in DailyQuestFightSettlement.
DailyQuestFightInfo::DailyQuestFightInfo(std::shared_ptr<::BattleLog> battleLog, std::string awardStr,
                                         std::string especiallyRewardStr, Instances heroes, Instances troops,
                                         Instances equipments, std::string stageId, int32_t selectModeIndex,
                                         std::string dailyQuestSetId)
    : FightInfo(std::move(battleLog), std::move(awardStr), std::move(especiallyRewardStr), std::move(heroes),
                std::move(troops), std::move(equipments), std::move(stageId), selectModeIndex),
      DailyQuestSetId(std::move(dailyQuestSetId)) {}

// Carries no quest mode; a failed fight's settlement takes that from the battle log.
SpQuestFightInfo::SpQuestFightInfo(std::shared_ptr<::BattleLog> battleLog, std::string awardStr,
                                   std::string especiallyRewardStr, Instances heroes, Instances troops,
                                   Instances equipments, std::string stageId, int32_t selectModeIndex,
                                   std::string spQuestSetId)
    : FightInfo(std::move(battleLog), std::move(awardStr), std::move(especiallyRewardStr), std::move(heroes),
                std::move(troops), std::move(equipments), std::move(stageId), selectModeIndex),
      SpQuestSetId(std::move(spQuestSetId)) {}

// The event id is stored without a lookup; only the stage and mode are checked, by the base.
ChallengeEventFightInfo::ChallengeEventFightInfo(std::shared_ptr<::BattleLog> battleLog, std::string awardStr,
                                                 std::string especiallyRewardStr, Instances heroes, Instances troops,
                                                 Instances equipments, std::string stageId, int32_t selectModeIndex,
                                                 std::string challengeEventId)
    : FightInfo(std::move(battleLog), std::move(awardStr), std::move(especiallyRewardStr), std::move(heroes),
                std::move(troops), std::move(equipments), std::move(stageId), selectModeIndex),
      ChallengeEventId(std::move(challengeEventId)) {}
