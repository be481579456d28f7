#pragma once
// "WorldBossView": the world boss of the kingdom with its element and skill tip, the phase of the current window
// with its countdown, the player's damage ladder towards the next self reward, the server's total, the recent
// attacks, the challenges left with the free-grant countdown, and the fight, purchase, rules and rewards
// buttons. The standings are asked for on opening and whenever the countdown ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/coop/worldboss/WorldBossRecords.h"
#include "foundation/ui/ButtonBindings.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "player/records/EventRecords.h"
#include "ui/framework/AbstractUiViewBase.h"

class CommonLoadSkeletonComponent;
class Cost;
class FloatTarget;
class GdsMonster;
class GdsStage;
class ShowTimeText;
namespace engine {
class LoopListView;
}

class WorldBossModelView : public ModelViewBase {
public:
    bool IsDataReady = false;
    bool CanFight = false;
    WorldBossState BossState = WorldBossState::None;
    std::string LeftTimeInfo;
    int64_t LeftTime = 0;
    int32_t ProcessingLeftTime = 0;
    std::string BossName;
    std::string BossBaseId;
    std::string ElementImagePath;
    const GdsMonster* Monster = nullptr;
    std::string SkillId;
    int32_t SkillLevel = 0;
    int32_t MonsterLevel = 0;
    const GdsStage* WorldBossStage = nullptr;
    std::string TeamId;
    bool FightCheckOk = false;
    int64_t KingdomTotalDamage = 0;
    int64_t MyTotalDamage = 0;
    int32_t DamageLevel = 0;
    int64_t BossRewardDamage = 0;
    float CurSliderProcess = 0.0f;
    int32_t RewardCount = 0;
    std::vector<WorldBossHitRecord> HitRecordList;  // newest first
    bool ShowRefreshDuration = false;
    int64_t ChallengeTimesRefreshDuration = 0;
    int32_t ChallengeRefreshCount = 0;
    int32_t MaxBuyChanceTimes = 0;
    const Cost* BuyChanceCost = nullptr;
    std::string BuyChanceContent;

    // isBuyTimes: raised by a purchase's reply (true) or a free grant (false).
    Event<bool> RefreshChallengeTimesEvent;
    // The window is over while the screen is open.
    Event<> CloseSelfEvent;

    // The held purchases; -1 without standings or purchase data.
    int32_t BuyTimes() const;

    void RefreshBossState();
    void BuyChallengeTimes();
    void CollectMissionReward();

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

private:
    void RefreshGrant(int64_t now);
    void RefreshPrice();

    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};

class WorldBossView : public AbstractUiViewBase<WorldBossModelView> {
public:
    static constexpr const char* Name = "WorldBossView";
    static constexpr const char* LogItemName = "WorldBossLogItem";
    static constexpr const char* PveListViewName = "PveListView";
    static constexpr const char* EditTeamPageName = "EditTeamPage";
    static constexpr const char* RankingRewardInfoViewName = "WorldBossRankingRewardInfoView";
    static constexpr const char* SelfRewardsViewName = "WorldBossSelfRewardsView";

    engine::Ref<CommonLoadSkeletonComponent> BossSkeletonComponent;
    engine::Ref<engine::Text> BossNameText;
    engine::Ref<engine::Text> LeftInfoText;
    engine::Ref<engine::Text> BossHpText;
    engine::Ref<engine::Text> KingdomTotalDamageText;
    engine::Ref<engine::Text> ChallengeTimesText;
    engine::Ref<engine::Text> ChallengeRefreshCountText;
    engine::Ref<engine::Text> PreviewText;
    engine::Ref<engine::Text> RewardBoxRedPoint;
    engine::Ref<ShowTimeText> CountDownTime;
    engine::Ref<ShowTimeText> ChallengeRefreshTimeText;
    engine::Ref<engine::Slider> BossHpSlider;
    // The slider's fill and background; the fill takes the ladder level's colour, the background the one before.
    engine::Ref<engine::Image> SliderFillImage;
    engine::Ref<engine::Image> SliderBackgroundImage;
    std::vector<engine::Color> FillColorList;
    engine::Ref<engine::Image> ElementIcon;
    engine::NodeRef BossStatusAppear;
    engine::NodeRef BossStatusProcessing;
    engine::NodeRef BossStatusEnd;
    engine::NodeRef NoAttackTextObject;
    engine::NodeRef WaitPanel;
    engine::NodeRef ChallengePanel;
    std::vector<engine::NodeRef> RareTitanElementEffects;  // by element value
    engine::Ref<engine::LoopListView> DamageLogListView;
    engine::Ref<FloatTarget> SkillInfoFloatTarget;
    engine::Ref<engine::Button> FightButton;
    engine::Ref<engine::Button> AddChallengeTimesButton;
    engine::Ref<engine::Button> RewardInfoButton;
    engine::Ref<engine::Button> MissionRewardButton;
    engine::Ref<engine::Button> CloseButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // The base close, then the server is told the screen was left.
    void CloseMethod() override;
    // The back key closes as the close button does.
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    void FightClick();
    void AddChallengeTimesClick();
    void CloseClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void RefreshChallengeTimes();
    void RefreshGrantCountdown();
    void RefreshLadderColours();
    void RefreshLog();
    void OnRefreshChallengeTimes(bool isBuyTimes);
    void SkillTip(int32_t alignment, float disX, float disY);
    engine::Routine WaitProcessing(int32_t seconds);

    ButtonBindings _buttons;
    EventToken _refreshToken = 0;
    EventToken _closeToken = 0;
    engine::RoutineHandle _processing;
};
