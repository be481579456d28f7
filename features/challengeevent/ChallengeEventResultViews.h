#pragma once
// The result of a challenge event stage fight with its six scores, drops and rewards; the leaderboard
// pop-up of a mode with its rows; and the rewards pop-up of a mode with the first-finish reward and the rank
// bands.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/challengeevent/ChallengeEventModelViews.h"
#include "net/records/CommonRankData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/UiLayerEnum.h"

namespace engine {
class LoopListView;
}  // namespace engine
class AsynchronousLoadSpriteComponent;
class DropItemView;
class PlayerAvatarUi;
class RankingRewardsCardView;
class UiYield;

class ChallengeEventStageResultView : public AbstractUiViewBase<ChallengeEventStageResultModelView> {
public:
    static constexpr const char* Name = "ChallengeEventStageResultView";
    static constexpr const char* EndedKey = "ui_ce_ended_info";
    // The player's level before the fight's rewards, written by the battle flow on every fight-end reply.
    static inline int32_t PlayerOldLevel = 0;

    engine::NodeRef ScorePanel;
    engine::Ref<engine::Text> EventNameText;
    engine::Ref<engine::Text> StageNameText;
    engine::Ref<engine::Text> TotalScoreText;
    engine::Ref<engine::Text> EnemyScoreText;
    engine::Ref<engine::Text> RareEnemyBonusScoreText;
    engine::Ref<engine::Text> TimeScoreText;
    engine::Ref<engine::Text> MatchScoreText;
    engine::Ref<engine::Text> HealthScoreText;
    engine::Ref<engine::Text> RevivePunishmentScoreText;
    engine::NodeRef DropsArea;
    engine::Ref<UiYield> RewardList;
    engine::Ref<AsynchronousLoadSpriteComponent> TopBannerImage;
    engine::Ref<engine::Button> ContinueButton;
    engine::Ref<engine::Button> FightAgainButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    void SetData(const std::any& param) override;
    // The back key continues.
    std::function<void()> BeClosedByEscapeBtnEvent() override;
    // The common close, the drops back to the pool, then the level-up pop-up when the fight changed the level.
    void CloseMethod() override;

    void ContinueClick();
    void FightAgainClick();

    // Opens the kept province reward once and forgets it; nothing when none is kept.
    static void ShowProvinceYield();
    static void ResetStaticFields() { PlayerOldLevel = 0; }
    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // The event is over: back to the PVE hub with the kept reward and the notice.
    void BackToPveHub();
    void FillDrops(const engine::Template& dropTemplate);

    std::vector<engine::Ref<DropItemView>> dropViews_;
    EventToken continueToken_ = 0;
    EventToken fightAgainToken_ = 0;
};

// One row of the leaderboard.
class ChallengeEventRankingItem : public engine::Component {
public:
    static constexpr const char* RankIconPath = "Common/Sprites/CommonRankingIcon";

    engine::Ref<AsynchronousLoadSpriteComponent> TopThreeImage;
    engine::NodeRef NormalRankGroup;
    engine::Ref<engine::Text> RankText;
    engine::Ref<PlayerAvatarUi> Avatar;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Button> InfoButton;

    void SetData(const ChallengeEventPlayerBriefInfo& row, int32_t modesIndex);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ChallengeEventPlayerBriefInfo _row;
    int32_t _modesIndex = 0;
    EventToken infoToken_ = 0;
};

class ChallengeEventRankingPopupView : public AbstractUiViewBase<ChallengeEventRankingPopupModelView> {
public:
    static constexpr const char* Name = "ChallengeEventRankingPopupView";
    static constexpr const char* RowName = "ChallengeEventRankingItem";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> MyNameText;
    engine::Ref<engine::Text> MyScoreText;
    engine::Ref<engine::Text> MyRankText;
    engine::Ref<PlayerAvatarUi> MyAvatar;
    engine::Ref<engine::LoopListView> RankingList;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A ChallengeEventModeParam: asks for the mode's leaderboard.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;
};

class ChallengeEventRewardsPopupView : public AbstractUiViewBase<ChallengeEventRewardsPopupModelView> {
public:
    static constexpr const char* Name = "ChallengeEventRewardsPopupView";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<UiYield> FinishRewardList;
    engine::NodeRef RewardsArea;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A ChallengeEventModeParam.
    void SetData(const std::any& param) override;

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnDisable() override;

private:
    void FillCards(const engine::Template& cardTemplate);

    std::vector<engine::Ref<RankingRewardsCardView>> cards_;
};

// The title key of a mode's pop-up: rare, epic or legendary for the modes 0 to 2; null for any other mode.
const char* ChallengeEventModeTitleKey(const char* rare, const char* epic, const char* legend, int32_t modesIndex);

// The result screen, the two pop-ups, the ranking row, the static resets and the battle flow's level hook.
void RegisterChallengeEventResultViews();
