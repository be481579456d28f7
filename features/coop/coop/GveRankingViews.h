#pragma once
// The co-op map's members ranking (the pop-up and its rows), the score milestones of the HUD's score bar (each
// claims its reward or previews it), the preview pop-up of a milestone's rewards and the score badge.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/alliance/model/MemberData.h"
#include "features/coop/coop/GveModelViews.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IView.h"
#include "ui/framework/ModelViewBase.h"

class PlayerAvatarUi;
class UiYield;

// One row of the ranking: the member, his 1-based place and his score on the map.
struct GveRankInfo {
    std::shared_ptr<::MemberData> MemberData;
    int32_t Rank = 0;
    int32_t Contribution = 0;
};

class GveRankItem : public engine::Component {
public:
    engine::Ref<engine::Text> RankText;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    engine::Ref<engine::Text> PlayerLevelText;
    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<engine::Text> PlayerContributionText;
    engine::Ref<engine::Button> TouchButton;

    static void ProcessItemCard(GveRankItem* item, const GveRankInfo& info) {
        if (item) item->SetData(info);
    }
    void SetData(const GveRankInfo& info);
    // The member's information pop-up.
    void TouchButtonClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    GveRankInfo _info;
    EventToken touchToken_ = 0;
};

class GveRankingView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "GveRankingView";

    engine::Ref<GveRankItem> GveRankItemTemplate;
    engine::NodeRef NoRank;
    engine::NodeRef Content;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Any parameter only redraws.
    void SetData(const std::any& param) override;
    // The map camera may move again.
    void CloseMethod() override;
    // The map the ranking is of: the map scene's, else the player's normal co-op map.
    static std::string RankedGveId();

    static void RegisterType();

protected:
    void Refresh() override;

private:
    std::vector<engine::Ref<GveRankItem>> _items;
};

// The score reward preview's parameter.
struct GveScoreRewardIps : UiViewParam {
    std::string GveId;
    std::string SeasonId;
    int32_t Index = 0;
    int32_t NeedScore = 0;
    ScheduledTaskStatus Status = ScheduledTaskStatus::Unaccepted;

    GveScoreRewardIps() = default;
    GveScoreRewardIps(std::string gveId, std::string seasonId, int32_t index, int32_t needScore,
                      ScheduledTaskStatus status)
        : GveId(std::move(gveId)), SeasonId(std::move(seasonId)), Index(index), NeedScore(needScore), Status(status) {}
    std::string ToViewDataLog() override { return GveId + "-" + SeasonId + "-" + std::to_string(Index); }
};

// One milestone on the HUD's score bar: as wide as its share of the bar, showing the score it needs and the
// player's state of its reward.
class GveScoreItem : public engine::Component {
public:
    static constexpr const char* PopupName = "GveScoreRewardPopupView";

    engine::Ref<engine::Text> NeedScoreText;
    engine::NodeRef Unaccepted;
    engine::NodeRef Accepted;
    engine::NodeRef Ended;
    engine::NodeRef Collected;
    engine::Ref<engine::Button> Button;

    // An item destroyed while still enabled (an engine shut down runs no disable handlers) leaves no handler on
    // the static reward event.
    ~GveScoreItem() override;

    static void ProcessItemCard(GveScoreItem* item, const GveScoreReward& milestone) {
        if (item) item->SetData(milestone);
    }
    void SetData(const GveScoreReward& milestone);
    // Claims the reward when it can be claimed by a member who has fought in the map, else previews it.
    void ButtonClick();
    ScheduledTaskStatus Status() const;
    const GveScoreReward& Milestone() const { return _milestone; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Redraw();
    void GetScoreRewardSuccess();

    GveScoreReward _milestone;
    EventToken buttonToken_ = 0;
    EventToken rewardToken_ = 0;
};

// The score badge: an icon and a number.
class GveScoreRewardItem : public engine::Component {
public:
    std::string IconPath;
    engine::Ref<engine::Image> ScoreIconImage;
    engine::Ref<engine::Text> ScoreNumber;

    void SetData(int32_t number);

    static void RegisterType();
};

// The rewards of one score milestone with what keeps the player from them.
class GveScoreRewardPopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "GveScoreRewardPopupView";

    engine::Ref<::UiYield> UiYield;
    engine::Ref<engine::Text> TipText;
    engine::Ref<engine::Text> ButtonText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A GveScoreRewardIps fills the pop-up; anything else is ignored.
    void SetData(const std::any& param) override;

    static void RegisterType();

protected:
    void Refresh() override {}

private:
    std::shared_ptr<GveScoreRewardIps> _ips;
};
