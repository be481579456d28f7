#pragma once
// The arms race's page in the event hub, its point reward level items, and the progress panel of a scheduled
// event's final reward levels drawn with those items.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/armsrace/ArmsRaceModelViews.h"
#include "foundation/ui/FloatTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"
#include "ui/widgets/PrizeStepItem.h"

struct ArmsRaceDataRanking;
class LeaderBoardItemCardView;
class ShowTimeText;
class UiYield;
namespace engine {
class LoopListView;
}

// One point reward level: its threshold, its first reward and its state; a tap claims it while claimable.
class ArmsRaceProcessItem : public PrizeStepItem {
public:
    static constexpr const char* TypeName = "ArmsRaceProcessItem";

    // (arms-race id, level index).
    void SetData(const std::string& armsRaceId, int32_t index);
    void Refresh();
    void ButtonClick();

    const std::string& ArmsRaceId() const { return _armsRaceId; }
    int32_t Index() const { return _index; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unbind();

    std::string _armsRaceId;
    int32_t _index = -1;
    EventToken _click = 0, _claimed = 0;
};

class ArmsRaceMainView : public ViewBase<ArmsRaceMainModelView> {
public:
    static constexpr const char* TypeName = "ArmsRaceMainView";
    static constexpr const char* RowTemplate = "LeaderboardItemCard";

    engine::Ref<engine::Text> EndTimeText;
    engine::Ref<::ShowTimeText> LeftTime;
    engine::Ref<engine::LoopListView> RankingList;
    engine::Ref<engine::Text> CurrentScore;
    engine::Ref<engine::Slider> CurrentScoreProcess;
    engine::Ref<LeaderBoardItemCardView> SelfLeaderBoardItemCardView;
    engine::Ref<::ArmsRaceProcessItem> ArmsRaceProcessItem;
    engine::NodeRef StartRewardContent;
    engine::NodeRef ShowProcessReward;
    engine::NodeRef ShowRankingReward;
    engine::NodeRef NotInRanking;
    engine::Ref<engine::Text> PointNum;
    engine::Ref<engine::Text> CurrentRanking;
    engine::Ref<::UiYield> RewardContent;
    engine::NodeRef NoRanking;
    engine::NodeRef ExpiredMask;
    engine::Ref<engine::Button> DetailButton;
    engine::Ref<engine::Button> RankingRewardBtn;

    // Asks for the ranking, then for the player's record; the page redraws once both replies are in.
    void SetData(const std::string& armsRaceId);
    void DetailButtonClick();
    void RankingRewardBtnClick();

    const std::string& ArmsRaceId() const { return _armsRaceId; }
    const std::vector<engine::Ref<::ArmsRaceProcessItem>>& Items() const { return _items; }

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unbind();
    void RankingArrived(const std::shared_ptr<ArmsRaceDataRanking>& ranking);
    void RecordArrived();
    void BothArrived();
    void ChoosePanel();
    // At the end of a countdown: expired once the view window is over, else counting down to its end.
    void TimeStep();
    void ShowExpired();

    std::string _armsRaceId;
    std::shared_ptr<ArmsRaceDataRanking> _ranking;
    bool _rankingArrived = false;
    bool _recordArrived = false;
    std::vector<engine::Ref<::ArmsRaceProcessItem>> _items;
    EventToken _rankingToken = 0, _refreshToken = 0, _claimToken = 0, _detailToken = 0, _rewardToken = 0;
};

// A scheduled event's points over its final reward levels, each drawn by an arms-race level item.
class ArmRaceMultipleTopPanel : public engine::Component {
public:
    static constexpr const char* TypeName = "ArmRaceMultipleTopPanel";

    engine::Ref<engine::Text> CurrentNumberText;
    engine::Ref<engine::Slider> ProgressSlider;
    engine::NodeRef Content;
    engine::Ref<::FloatTarget> FloatTarget;
    engine::Ref<::ArmsRaceProcessItem> ArmsRaceProcessItem;

    // Nothing for an id the player holds no scheduled event of.
    void SetData(const std::string& scheduledTaskId);

    const std::vector<engine::Ref<::ArmsRaceProcessItem>>& Items() const { return _items; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTip(::FloatViewAlignmentType alignment, float disX, float disY);

    std::string _scheduledTaskId;
    std::vector<engine::Ref<::ArmsRaceProcessItem>> _items;
};
