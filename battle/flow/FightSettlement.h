#pragma once
// The outcome of a finished fight of any mode, as the fight-end commands hand it to the player state, the
// result pages and the response listeners. Each mode's kind derives from it and adds the numbers only that
// mode has; none has virtual operations beyond the destructor.
//
// A command's success event carries a settlement as std::shared_ptr<FightSettlement> (the base of every kind)
// and its rewards as a shared pointer to Yield (a YieldResult passes a Yield test); a listener tests the kind
// with std::dynamic_pointer_cast, as CommandChangeInfo::As<QuestFightSettlement>() does.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/OrderedMap.h"
#include "battle/model/fight/FightType.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/CommandChangeInfo.h"
#include "player/records/QuestRecords.h"

class GdsStage;
class YieldResult;
class TrainTower;
class MemberData;
struct WorldBossHitRecord;

class FightSettlement {
public:
    using Instances = OrderedMap<std::string, std::string>;

    explicit FightSettlement(::FightType fightType) : FightType(fightType) {}
    virtual ~FightSettlement() = default;

    const ::FightType FightType;
    std::shared_ptr<YieldResult> FightAward;        // the rewards shown on the result page; none when not filled
    std::shared_ptr<YieldResult> EspeciallyReward;  // the extra (province) reward; challenge events only
    // New instance id -> base id of the heroes, troops and equipment the fight granted.
    Instances Heroes;
    Instances Troops;
    Instances Equipments;
    int32_t OldLevel = 0;  // the player's level before the fight's rewards, so a level-up can be detected
    bool IsWin = false;
    bool IsFirst = false;
    std::string StageId;
    int32_t SelectModeIndex = 0;  // position of the fought mode in the stage's ModesData

    // The fought mode: Easy for an empty StageId (nothing cached); else the cached mode, or on the first read
    // the ModeName of the mode record at SelectModeIndex, which is then cached. A missing stage or mode record
    // is the store's not-found error.
    GdsEnumStageMode StageMode();
    // Caches the mode, so that the mode index no longer matters.
    void SetStageMode(GdsEnumStageMode mode) { _stageMode = mode; }
    // "easy", "normal", "hard" or "titan".
    std::string StageModeName();
    // The stage record of StageId; a missing one is the store's not-found error.
    const ::GdsStage& GdsStage() const;

private:
    std::optional<GdsEnumStageMode> _stageMode;
};

class StageFightSettlement : public FightSettlement {
public:
    StageFightSettlement() : FightSettlement(::FightType::Pve) {}
};

class RomanceFightSettlement : public FightSettlement {
public:
    RomanceFightSettlement() : FightSettlement(::FightType::Romance) {}
    std::string RomanceId;
    int32_t ProvinceIndex = 0;  // never filled
};

class QuestFightSettlement : public FightSettlement {
public:
    QuestFightSettlement() : FightSettlement(::FightType::Quest) {}
    std::string QuestSetId;
    int32_t ProvinceIndex = 0;  // position of the province in the quest set's list of the mode
    QuestProvinceEnum QuestMode = QuestProvinceEnum::Easy;
};

class DailyQuestFightSettlement : public FightSettlement {
public:
    DailyQuestFightSettlement() : FightSettlement(::FightType::DailyQuest) {}
    std::string DailyQuestId;  // the daily quest set
};

class SpQuestFightSettlement : public FightSettlement {
public:
    SpQuestFightSettlement() : FightSettlement(::FightType::SpQuest) {}
    std::string SpQuestSetId;
    QuestProvinceEnum QuestMode = QuestProvinceEnum::Easy;  // filled by the failed-fight report only
};

class ChallengeEventFightSettlement : public FightSettlement {
public:
    ChallengeEventFightSettlement() : FightSettlement(::FightType::ChallengeEvent) {}
    // The score parts of the reply: "challenge_event_es", "_hs", "_ts", "_ms", "_cp" and "_rs".
    int32_t ChallengeEventEnemyScore = 0;
    int32_t ChallengeEventHealthScore = 0;
    int32_t ChallengeEventTimeScore = 0;
    int32_t ChallengeEventMatchScore = 0;
    int32_t ChallengeEventContinuePenalty = 0;
    int32_t ChallengeEventRareEnemyBonus = 0;
    std::string ChallengeEventId;

    // The six parts added as the reply gave them (negative parts included), wrapping like the server's sum.
    int32_t TotalScore() const;
};

class TitanFightSettlement : public FightSettlement {
public:
    TitanFightSettlement() : FightSettlement(::FightType::Titan) {}
    int32_t Damage = 0;
    int32_t OldRank = 0;
    int32_t NewRank = 0;
};

class ArenaFightSettlement : public FightSettlement {
public:
    ArenaFightSettlement() : FightSettlement(::FightType::Arena) {}
    int32_t ChangeLaurel = 0;
};

class RankingArenaFightSettlement : public FightSettlement {
public:
    RankingArenaFightSettlement() : FightSettlement(::FightType::RankingArena) {}
    int32_t ChangeScore = 0;
    int32_t CurrentScore = 0;
    std::string OldRank;  // the ranked-arena grade held before the reply
    std::string NewRank;
    std::string HighestRank;
};

class TournamentFightSettlement : public FightSettlement {
public:
    TournamentFightSettlement() : FightSettlement(::FightType::Tournament) {}
    int32_t DefeatEnemiesScore = 0;
    int32_t DifficultyScore = 0;
    // Declared for the result page; no fight end fills them, so they read 0.
    int32_t ChangeScore = 0;
    int32_t OldRank = 0;
    int32_t NewRank = 0;
    int32_t CurrentScore = 0;
};

class ChallengeBattleFightSettlement : public FightSettlement {
public:
    ChallengeBattleFightSettlement() : FightSettlement(::FightType::ChallengeBattle) {}
    int32_t ChallengeBattleLevel = 0;  // the player's level after the reply
    int32_t StageLevel = 0;            // level of the fought stage
};

class TrainTowerFightSettlement : public FightSettlement {
public:
    TrainTowerFightSettlement() : FightSettlement(::FightType::TrainTower) {}
    int32_t Level = 0;  // tower level when the fight began
    bool IsNewStage = false;
    std::string LastStageBattleTopImage;
    std::string NewStageBattleTopImage;
    std::shared_ptr<::TrainTower> TrainTower;  // the tower state the result shows
};

class WorldBossFightSettlement : public FightSettlement {
public:
    explicit WorldBossFightSettlement(::FightType fightType) : FightSettlement(fightType) {}
    int32_t Damage = 0;
    int32_t OldRank = 0;
    int32_t NewRank = 0;
    int32_t MaxRecordDamage = 0;  // the player's best damage before this fight
    std::vector<std::shared_ptr<MemberData>> PlayerSummry;
    std::vector<int32_t> DamageList;
    std::vector<std::shared_ptr<WorldBossHitRecord>> RecordList;
};

class GveFightSettlement : public FightSettlement {
public:
    GveFightSettlement() : FightSettlement(::FightType::Gve) {}
    std::string GveId;
    std::string GveStageId;
    int32_t Score = 0;
};

class GvgFightSettlement : public FightSettlement {
public:
    GvgFightSettlement() : FightSettlement(::FightType::Gvg) {}
    std::string TargetId;
    bool KillAnyOne = false;
    int32_t HpScore = 0;
    int32_t KillScore = 0;
};

class EventTowerFightSettlement : public FightSettlement {
public:
    EventTowerFightSettlement() : FightSettlement(::FightType::EventTower) {}
    std::string EventTowerId;
    int32_t StageIndex = 0;
    int32_t EnemyScore = 0;
    int32_t HealthScore = 0;
    int32_t TimeScore = 0;
    int32_t MatchScore = 0;
    int32_t TotalScore = 0;  // stored: the sum of the four parts
};

// Every kind travels in a command's change information as the base.
template <class T>
requires std::is_base_of_v<FightSettlement, T>
struct ChangeInfoFamily<T> {
    using type = FightSettlement;
};
