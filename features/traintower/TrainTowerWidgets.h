#pragma once
// The trial tower's small components: the series rule with one mark per fight of an elite or boss floor, a
// monster's skeleton, name and element, and the top names of the tower's leaderboard.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "net/AbstractCommand.h"
#include "net/records/LeaderBoardPlayerBriefInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/LeaderBoardParams.h"

class AsynchronousLoadSpriteComponent;
class CommonLoadSkeletonComponent;

class TrainTowerWinRulesWidget : public engine::Component {
public:
    engine::NodeRef EliteTitle;
    engine::NodeRef BossTitle;
    engine::Ref<engine::Text> RuleText;
    // Each mark has the children "Win", "Lose" and "Pending".
    std::vector<engine::NodeRef> Marks;

    // Nothing changes for a single fight (below the elite rule); else keeps both and redraws.
    void SetData(int32_t maxTotalTimes, const std::optional<OrderedMap<std::string, bool>>& progress);
    void Refresh();

    static void RegisterType();

private:
    int32_t maxTotalTimes_ = 0;
    OrderedMap<std::string, bool> progress_;
    std::string ruleText_;
};

class UiMonsterView : public engine::Component {
public:
    engine::Ref<CommonLoadSkeletonComponent> Skeleton;
    engine::Ref<engine::Text> NameText;
    engine::Ref<AsynchronousLoadSpriteComponent> ElementIcon;

    // A monster of the monster table; an unknown id changes nothing.
    void Show(const std::string& monsterId);
    // Clears the skeleton and names no one.
    void Hide();

    static void RegisterType();
};

class TrainTowerRankingModelView : public ModelViewBase {
public:
    static constexpr const char* LeaderBoardId = "5";
    ::RankType RankType = ::RankType::PlayerRanking;
    std::vector<LeaderBoardPlayerBriefInfo> RankingPlayList;

    // A change notice follows only a new type.
    void SetRankType(::RankType rankType) { SetValue(RankType, rankType); }
    void Activate() override;
    void Deactivate() override;
    // Asks for the leaderboard once per showing and rank type.
    void UpdateInternalData() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
    std::optional<::RankType> requestedType_;
};

class TrainTowerRankingWidget : public ViewBase<TrainTowerRankingModelView> {
public:
    std::string LeaderBoardId = TrainTowerRankingModelView::LeaderBoardId;
    ::RankType RankType = ::RankType::PlayerRanking;
    std::vector<engine::Ref<engine::Text>> NameTexts;
    engine::Ref<engine::Button> RankButton;

    void OnRankButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken buttonToken_ = 0;
};
