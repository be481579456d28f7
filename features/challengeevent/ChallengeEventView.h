#pragma once
// The challenge event screen "ChallengeEventView": one mode of an event at a time, with the player's score and
// rank, the mode's stages in their chain, the first-finish reward and the buttons for the ranking, the rewards
// and the three modes. Nothing but the waiting mask shows until the self-info reply.

#include <any>
#include <cstdint>
#include <map>
#include <string>

#include "base/Event.h"
#include "features/challengeevent/ChallengeEventModelViews.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/UiLayerEnum.h"

namespace engine {
class Animator;
class LoopListView;
}  // namespace engine
class AsynchronousLoadSpriteComponent;
class ChallengeEventTopBannerView;
class QelToggleButton;
class UiYield;

// One stage row.
class ChallengeEventStageItem : public engine::Component {
public:
    static constexpr const char* ElementIconPath = "Res/IconBuff/IconBattleBuffImmune";
    static constexpr const char* PayableColour = "#98FD79";
    static constexpr const char* NotPayableColour = "#FF7D55";
    // Raised with the row index by the fight button of a row that is not locked.
    static inline Event<int32_t> ChallengeEventStageItemClickEvent;

    engine::NodeRef LockedGroup;
    engine::NodeRef CanChallengeGroup;
    engine::NodeRef CanFightLabel;
    engine::NodeRef ChallengedGroup;
    engine::Ref<engine::Text> IndexText;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<AsynchronousLoadSpriteComponent> ElementIcon;
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::Button> FightButton;

    void SetData(const ChallengeEventStageInfo& row);
    const ChallengeEventStageInfo& Row() const { return _row; }

    static void ResetStaticFields() { ChallengeEventStageItemClickEvent.Clear(); }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ChallengeEventStageInfo _row;
    EventToken fightToken_ = 0;
};

class ChallengeEventView : public AbstractUiViewBase<ChallengeEventModelView> {
public:
    static constexpr const char* Name = "ChallengeEventView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    static constexpr const char* StageItemName = "ChallengeEventStageItem";
    static constexpr const char* EndedKey = "ui_ce_ended_info";
    static constexpr const char* PreviewKey = "ce_in_preview";

    engine::Ref<engine::Text> MyRankText;
    engine::Ref<engine::Text> MyScoreText;
    engine::Ref<QelToggleButton> RareToggle;
    engine::Ref<QelToggleButton> EpicToggle;
    engine::Ref<QelToggleButton> LegendToggle;
    engine::Ref<UiYield> FinishRewardList;
    engine::NodeRef EndPanel;
    engine::Ref<engine::Text> EndStatusText;
    engine::Ref<engine::LoopListView> StageList;
    engine::NodeRef CollectedMark;
    engine::Ref<engine::Text> RewardTitleText;
    engine::Ref<engine::Button> RankButton;
    engine::Ref<engine::Button> RewardButton;
    engine::NodeRef BannerArea;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // The event id (a string): asks for the player's score in the mode of the last fight.
    void SetData(const std::any& param) override;
    // The common close, then the PVE hub unless it or the battle screen is already on the stack.
    void CloseMethod() override;

    void OnStageClick(int32_t index);
    void OnModeClick(int32_t modesIndex);
    void OnRankClick();
    void OnRewardClick();

    static void Register();
    static void ResetStaticFields();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // Closes the screen and tells the player the event is over.
    void CloseAsEnded();
    // The banner's countdown ended: the phase changed, so the score is asked for again.
    void OnBannerTimeEnd();
    void LoadBanner();
    void PlaceBanner(const engine::Template& banner);

    // The banner instances shown, by event id; back to the pool when the screen is hidden.
    static inline std::map<std::string, engine::Ref<ChallengeEventTopBannerView>> _bannerDic;
    bool bannerLoaded_ = false;  // since the screen was enabled
    EventToken stageClickToken_ = 0;
    EventToken timeEndToken_ = 0;
    EventToken rankToken_ = 0;
    EventToken rewardToken_ = 0;
};

// The challenge event's screens and components, their static resets and the battle flow's end-story hook.
void RegisterChallengeEventScreens();
