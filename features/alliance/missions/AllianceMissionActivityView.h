#pragma once
// The activity page of the mission hub: the alliance's progress toward the chest key, the player's chest, the
// members ranked by their mission points, the alliance's world rank and the activity's countdowns. After the
// activity the eligible player opens the chest from here; the world-ranking button opens the alliances'
// ranking.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/alliance/missions/AllianceMissionPages.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"
#include "ui/framework/ViewBase.h"

class LeaderBoardItemCardView;
class ShowTimeText;

class AllianceMissionActivityModelView : public AllianceMissionPageModelView {
public:
    // The alliance's member places shown on the page.
    static constexpr int32_t MaxMemberNumber = 30;

    std::string ChestGroupId;
    int64_t ViewStartTime = 0;
    int64_t ViewEndTime = 0;
    int64_t EndTime = 0;
    int64_t NextTime = 0;
    int32_t Score = 0;
    int32_t KeyNeedScore = 0;
    std::string BoxLevelIcon;
    std::string BoxName;
    std::string FirstLevelIcon;
    std::string FirstBoxName;
    int32_t CurrentMemberNum = 0;
    int32_t MaxMemberNum = MaxMemberNumber;
    int32_t SelfPoint = 0;
    bool CanClaim = false;
    std::vector<std::string> AllianceMemberRankingList;
    int32_t WorldRank = 0;
    ScheduledTaskStatus BoxStatus = ScheduledTaskStatus::Unaccepted;
    int64_t JoinAllianceTime = 0;
    int64_t NextStartTimeOnUser = 0;

    void UpdateInternalData() override;
    // CanClaim, before the end of the chest window, for a player who joined before the activity ended.
    bool MayOpenChest(int64_t now) const { return CanClaim && now < ViewEndTime && JoinAllianceTime < EndTime; }
};

class AllianceMissionActivityView : public ViewBase<AllianceMissionActivityModelView> {
public:
    static constexpr const char* TypeName = "AllianceMissionActivityView";
    static constexpr const char* RankingViewName = "AllianceMissionRankingView";
    // The not-in-activity countdown ends this long after the player's own start, so the server has begun it.
    static constexpr int64_t StartDelay = 2;

    static inline Event<> AllianceMissionActivityRedRefresh;
    // (tab index): the page asks the hub for another tab.
    static inline Event<int32_t> ChangeViewIndex;
    static void ResetStaticFields() {
        AllianceMissionActivityRedRefresh.Clear();
        ChangeViewIndex.Clear();
    }

    engine::NodeRef NotInActivityPanel;
    engine::Ref<ShowTimeText> NotInActivityCountDown;
    engine::Ref<engine::Slider> KeySlider;
    engine::Ref<engine::Text> TotalPointsText;
    engine::Ref<engine::Image> ChestImage;
    engine::Ref<engine::Text> ChestNameText;
    engine::Ref<engine::Text> KeyText;
    engine::NodeRef KeyObtainedMark;
    engine::NodeRef ChestReadyMark;
    engine::NodeRef PointsIcon;
    engine::Ref<engine::Text> CountDownLabelText;
    engine::Ref<ShowTimeText> CountDown;
    engine::Ref<engine::Text> MemberCountText;
    engine::Ref<engine::Text> MemberPointsText;
    engine::NodeRef MemberParent;
    engine::Ref<LeaderBoardItemCardView> MemberTemplate;
    engine::Ref<engine::Text> WorldRankText;
    engine::Ref<LeaderBoardItemCardView> OwnCard;
    engine::Ref<engine::Button> WorldRankingButton;
    engine::Ref<engine::Button> ChestButton;

    // Gives the model view data and marks the page as seen.
    void SetData();
    void ChestClick();
    void WorldRankingClick();

    const std::vector<engine::Ref<LeaderBoardItemCardView>>& Members() const { return _members; }

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CountDownTips();
    void ShowChest(bool current);
    void ChestOpened();
    void StartActivity();

    std::vector<engine::Ref<LeaderBoardItemCardView>> _members;
    std::vector<std::shared_ptr<void>> _held;
};
