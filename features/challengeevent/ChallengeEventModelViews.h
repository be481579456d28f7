#pragma once
// The model views of the challenge event screen and its pop-ups: the player's score and rank in one mode with
// the mode's stages as a chain of rows, the result of a stage fight with the rule that plays the end story once
// per event and player, the leaderboard of a mode and its rewards.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "features/challengeevent/ChallengeEventQueryCommands.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/AbstractCommand.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/ParamRecord.h"

class ChallengeRankingReward;
class CostItem;
class GdsChallengeEvent;
class GdsProvince;
class Yield;
class YieldResult;
struct PlayerChallengeEvent;

// The parameter of the ranking and rewards pop-ups: an event and one of its modes.
struct ChallengeEventModeParam : ParamRecord {
    std::string Id;
    int32_t Index = 0;
};

// A score or a place from 0 as the screens show it: "-" while the player has none (below 0).
std::string ChallengeEventScoreText(int32_t score);
std::string ChallengeEventRankText(int32_t rank);

// One stage row of a mode.
struct ChallengeEventStageInfo {
    enum class StageStatus : int32_t { Locked = 0, CanFight = 1, FightOver = 2 };

    int32_t Index = 0;  // position in the mode's stage list, from 0
    std::string StageId;
    ElementEnum ReflectElement = ElementEnum::None;
    int32_t StageScore = -1;               // the best score; -1 when there is none or it is 0
    std::shared_ptr<::CostItem> CostItem;  // first item of the first fight cost list; null without one
    StageStatus Status = StageStatus::Locked;
};

class ChallengeEventModelView : public ModelViewBase {
public:
    using SelfInfo = GetChallengeEventSelfInfoCommand::ResponseData;

    std::string ChallengeEventId;
    int32_t ModesIndex = 0;
    std::optional<SelfInfo> ResponseData;  // empty while a request runs
    std::vector<ChallengeEventStageInfo> StageInfos;
    int32_t MyScore = 0;
    int32_t MyRank = 0;
    std::string DisplayName;
    int64_t BeginTime = 0;  // start of the fight window
    int64_t EndTime = 0;    // end of the fight window
    std::shared_ptr<Yield> CurrentFinishYield;
    std::string BannerTemplatePath;
    // A reply came after the player's record or the design record of the event was dropped: the screen closes.
    bool RecordMissing = false;

    bool EventEnd() const;
    bool EventFightNotBegin() const;

    // Stores the event and mode, forgets the last reply and asks for the player's score in that mode.
    void SetData(const std::string& challengeEventId, int32_t modesIndex);
    void UpdateInternalData() override;
    void Activate() override;
    void Deactivate() override;

    // The province of a mode of the event; null for a mode outside the event's modes or an unknown province.
    static const GdsProvince* ModeProvince(const GdsChallengeEvent& design, int32_t modesIndex);

private:
    void RefreshStageInfoList(const PlayerChallengeEvent& record, const GdsChallengeEvent& design);

    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

class ChallengeEventStageResultModelView : public ModelViewBase {
public:
    using ResourceData = std::tuple<DropItemEnum, int32_t, bool>;  // (kind, amount, hide the progress bar)

    // Per player, followed by the event id: the end story was played.
    static constexpr const char* END_DRAMA_KEY = "challenge_event_end_";
    // The province reward of the last fight, shown once after the result screen; null when none is kept.
    static inline std::shared_ptr<::YieldResult> ProvinceYield;

    bool ReceiveData = false;  // the result of the current fight is known
    std::string EventName;
    std::string StageId;
    std::string StageName;
    const ::GdsStage* GdsStage = nullptr;
    int32_t TotalScore = 0;
    int32_t EnemyScore = 0;
    int32_t RareEnemyBonusScore = 0;
    int32_t TimeScore = 0;
    int32_t MatchScore = 0;
    int32_t HealthScore = 0;
    int32_t RevivePunishmentScore = 0;
    // The fight award without its experience and recruits, which show as drops instead.
    std::shared_ptr<::YieldResult> YieldResult;
    std::vector<ResourceData> ExpFoodIronRecruitsList;
    std::string TopBannerImagePath;

    void UpdateInternalData() override;
    void ClearData() override { ReceiveData = false; }
    void Activate() override;
    void Deactivate() override;

    // True when the stage is the last of the province of mode modesIndex and the end story was not played.
    static bool CanShowDrama(const std::string& challengeEventId, int32_t modesIndex, const std::string& stageId);
    static void ResetStaticFields();

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

class ChallengeEventRankingPopupModelView : public ModelViewBase {
public:
    using LeaderBoard = GetChallengeEventLeaderBoardCommand::ResponseData;

    std::string ChallengeEventId;
    int32_t ModesIndex = 0;
    std::optional<LeaderBoard> ResponseData;  // empty while a request runs
    int32_t MyScore = 0;
    int32_t MyRank = 0;
    std::vector<ChallengeEventPlayerBriefInfo> PlayerList;

    // Stores the event and mode, forgets the last reply and asks for the leaderboard.
    void SetData(const std::string& challengeEventId, int32_t modesIndex);
    void UpdateInternalData() override;
    void Activate() override;
    void Deactivate() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

class ChallengeEventRewardsPopupModelView : public ModelViewBase {
public:
    std::string ChallengeEventId;
    int32_t ModesIndex = 0;
    std::shared_ptr<Yield> FinishYield;
    std::vector<std::shared_ptr<ChallengeRankingReward>> RankingRewards;

    void SetData(const std::string& challengeEventId, int32_t modesIndex);
    bool DataReady() const override { return !ChallengeEventId.empty(); }
    void UpdateInternalData() override;
    void Deactivate() override;
};
