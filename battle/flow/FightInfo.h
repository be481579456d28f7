#pragma once
// What the end of a stage-type fight (campaign, romance, quest, daily quest, special quest, challenge event)
// sends and applies: the battle log, the reward texts and instance maps the begin reply handed out, the stage
// and the fought mode, and the kind's own ids. Built by the result check when a battle ends and by the command
// factory when it rebuilds a saved "stage_fight"; read by the stage fight end.

#include <cstdint>
#include <memory>
#include <string>

#include "base/OrderedMap.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "player/records/QuestRecords.h"

class BattleLog;
class GdsStage;
class YieldResult;

class FightInfo {
public:
    using Instances = OrderedMap<std::string, std::string>;

    // Parses both reward texts (an empty text gives an empty reward) and looks up the stage and its mode; a
    // missing stage record is the store's "not found data with Id:" error, a mode index outside ModesData an
    // ArgumentOutOfRangeException.
    FightInfo(std::shared_ptr<::BattleLog> battleLog, std::string awardStr, std::string especiallyRewardStr,
              Instances heroes, Instances troops, Instances equipments, std::string stageId, int32_t selectModeIndex);
    virtual ~FightInfo() = default;

    std::shared_ptr<::BattleLog> BattleLog;  // its FightType decides the kind of fight end
    std::string AwardStr;                    // "yield_result" of the begin reply, as it came
    std::string EspeciallyRewardStr;         // "province_yield" of the begin reply, as it came
    std::shared_ptr<YieldResult> Award;
    // The challenge-event reply replaces it with its own extra reward.
    std::shared_ptr<YieldResult> EspeciallyReward;
    Instances Heroes;
    Instances Troops;
    Instances Equipments;
    std::string StageId;
    int32_t SelectModeIndex = 0;
    GdsEnumStageMode StageMode = GdsEnumStageMode::Easy;
    std::string StageModeName;
    const ::GdsStage* GdsStage = nullptr;
};

class StageFightInfo : public FightInfo {
public:
    using FightInfo::FightInfo;
};

class RomanceFightInfo : public FightInfo {
public:
    RomanceFightInfo(std::shared_ptr<::BattleLog> battleLog, std::string awardStr, std::string especiallyRewardStr,
                     Instances heroes, Instances troops, Instances equipments, std::string stageId,
                     int32_t selectModeIndex, std::string romanceId);
    std::string RomanceId;
};

class QuestFightInfo : public FightInfo {
public:
    QuestFightInfo(std::shared_ptr<::BattleLog> battleLog, std::string awardStr, std::string especiallyRewardStr,
                   Instances heroes, Instances troops, Instances equipments, std::string stageId,
                   int32_t selectModeIndex, std::string questSetId, int32_t questIndex, QuestProvinceEnum questMode);
    std::string QuestSetId;
    int32_t QuestIndex = 0;  // position of the province in the quest set's list of the mode
    QuestProvinceEnum QuestMode = QuestProvinceEnum::Easy;
};

class DailyQuestFightInfo : public FightInfo {
public:
    DailyQuestFightInfo(std::shared_ptr<::BattleLog> battleLog, std::string awardStr, std::string especiallyRewardStr,
                        Instances heroes, Instances troops, Instances equipments, std::string stageId,
                        int32_t selectModeIndex, std::string dailyQuestSetId);
    std::string DailyQuestSetId;
};

class SpQuestFightInfo : public FightInfo {
public:
    SpQuestFightInfo(std::shared_ptr<::BattleLog> battleLog, std::string awardStr, std::string especiallyRewardStr,
                     Instances heroes, Instances troops, Instances equipments, std::string stageId,
                     int32_t selectModeIndex, std::string spQuestSetId);
    std::string SpQuestSetId;
};

class ChallengeEventFightInfo : public FightInfo {
public:
    ChallengeEventFightInfo(std::shared_ptr<::BattleLog> battleLog, std::string awardStr,
                            std::string especiallyRewardStr, Instances heroes, Instances troops, Instances equipments,
                            std::string stageId, int32_t selectModeIndex, std::string challengeEventId);
    std::string ChallengeEventId;
};
