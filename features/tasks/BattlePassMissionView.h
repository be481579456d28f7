#pragma once
// The battle pass's mission pages inside its container: the running pass's level and points with one card per
// mission chain (its first mission not yet collected) and one per daily mission, and the page shown once the
// mission phase has ended while the pass is still on view.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class AsynchronousLoadSpriteComponent;
class BattlePassReward;
class ShowTimeText;
class ViewJump;
struct BattlePassData;

namespace battle_pass_mission {

// The level bar: min(1, points / the level's Experience), full for an Experience of 0; at or past the last level
// (or a negative one) full with the maximum-level text.
struct LevelBar {
    float Value = 1.0f;
    std::string Label;
};
LevelBar Bar(int32_t level, int32_t points, const std::vector<std::shared_ptr<BattlePassReward>>& rewards);

// The player's record of the pass; null without one.
const BattlePassData* Record(const std::string& battlePassId);
// Whether the mission phase runs now: StartTime < now < EndTime.
bool InMissionPhase(const BattlePassData& record);

}  // namespace battle_pass_mission

// One chain card's place: the position in the chain, the chain index and the pass.
struct BattlePassChainMission {
    int32_t MissionIndex = 0;
    int32_t Index = 0;
    std::string BattlePassId;
};

// One daily card's place: the pass and the mission.
struct BattlePassDailyMission {
    std::string BattlePassId;
    std::string MissionId;
};

class BattlePassMissionModelView : public ModelViewBase {
public:
    std::string BattlePassId;
    std::vector<BattlePassChainMission> MissionIdList;
    std::vector<BattlePassDailyMission> DailyMission;
    int64_t StartTime = 0;
    int64_t EndTime = 0;

    void SetBattlePassId(const std::string& id) { SetValue(BattlePassId, id); }
    bool DataReady() const override { return !BattlePassId.empty(); }
    // Per chain the first mission not Collected, or its last when all are (a chain without missions gets no
    // card); the daily missions in the record's order.
    void UpdateInternalData() override;
};

// What both mission cards show of one mission.
class BattlePassCardModelView : public ModelViewBase {
public:
    std::string BattlePassId;
    ::BattlePassTaskStatus BattlePassTaskStatus = ::BattlePassTaskStatus::Clock;
    std::string MissionDesc;
    int32_t MissionTimes = 0;
    std::shared_ptr<ViewJump> JumpType;
    std::string DisplayName;
    std::string IconPath;
    int32_t CurrentProcess = 0;
    int32_t GainPoint = 0;

    bool DataReady() const override { return !BattlePassId.empty(); }

protected:
    // The design fields of the mission and its points in this pass (0 without an entry for it).
    void ReadMission(const std::string& missionId);
};

class BattlePassTaskItemModelView : public BattlePassCardModelView {
public:
    int32_t MissionIndex = 0;
    int32_t Index = 0;
    bool HaveCollectAll = false;

    void SetData(int32_t missionIndex, int32_t index, const std::string& battlePassId);
    void UpdateInternalData() override;
};

class BattlePassDailyTaskItemModelView : public BattlePassCardModelView {
public:
    std::string MissionId;

    void SetData(const std::string& battlePassId, const std::string& missionId);
    void UpdateInternalData() override;
};

// The widgets and buttons both cards share; the buttons are heard while the card is enabled.
template <class TModelView>
class BattlePassCardView : public ViewBase<TModelView> {
public:
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Slider> ProgressSlider;
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::Text> DescText;
    engine::Ref<engine::Text> PointText;
    engine::Ref<engine::Button> GoToButton;
    engine::Ref<engine::Button> CollectButton;
    engine::NodeRef HaveCollectNode;
    engine::Ref<AsynchronousLoadSpriteComponent> Icon;
    engine::Ref<engine::Image> PointIcon;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void CollectClick() = 0;
    virtual void GoToClick() = 0;
    void HideButtons();
    // Texts, icon, bar and the collected mark; the go-to button for Unaccepted with a jump and the collect
    // button for Accepted.
    void ShowCard(bool collectedMark);
    // The points icon flies to the custom end point.
    void FlyReward();

private:
    EventToken collectToken_ = 0;
    EventToken goToken_ = 0;
};

class BattlePassTaskItem : public BattlePassCardView<BattlePassTaskItemModelView> {
public:
    static constexpr const char* TypeName = "BattlePassTaskItem";

    // Raised by the go-to button before the jump: the mission screen and the welfare hub close.
    static inline Event<> CloseMissionView;
    static inline Event<> CloseWharfView;

    void SetData(int32_t missionIndex, int32_t index, const std::string& battlePassId);

    static void ResetStaticFields();
    static void RegisterType();

protected:
    void Refresh() override;
    void CollectClick() override;
    void GoToClick() override;
};

class BattlePassDailyTaskItem : public BattlePassCardView<BattlePassDailyTaskItemModelView> {
public:
    static constexpr const char* TypeName = "BattlePassDailyTaskItem";

    static inline Event<> CloseMissionView;

    void SetData(const std::string& battlePassId, const std::string& missionId);

    static void ResetStaticFields();
    static void RegisterType();

protected:
    void Refresh() override;
    void CollectClick() override;
    void GoToClick() override;
};

class BattlePassMissionView : public ViewBase<BattlePassMissionModelView> {
public:
    static constexpr const char* TypeName = "BattlePassMissionView";
    static constexpr const char* RulePopupName = "BattlePassRulePopup";

    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Slider> PointSlider;
    engine::Ref<engine::Text> PointText;
    engine::Ref<BattlePassTaskItem> TaskItemTemplate;
    engine::NodeRef TaskItemParent;
    engine::Ref<BattlePassDailyTaskItem> DailyTaskItemTemplate;
    engine::NodeRef DailyTaskItemParent;
    engine::Ref<::ShowTimeText> DailyTimeText;
    engine::Ref<::ShowTimeText> SeasonTimeText;
    engine::Ref<engine::Button> InfoButton;
    engine::NodeRef NoCollectMask;
    std::vector<engine::Ref<BattlePassTaskItem>> TaskItems;
    std::vector<engine::Ref<BattlePassDailyTaskItem>> DailyTaskItems;

    // Asks the server for the pass's missions ("refresh_battle_pass_task") and binds the page; an empty id does
    // nothing.
    void SetData(const std::string& battlePassId);
    // A countdown's end: asks again and sets the mask.
    void RefreshBattlePassMission();
    void RefreshTask() { ModelView().InvokeDataChangeEvent(); }
    void InfoButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetMask();

    Event<>::Subscription refreshSubscription_;
    Event<>::Subscription collectSubscription_;
    EventToken infoToken_ = 0;
};

class BattlePassMissionEndedModelView : public ModelViewBase {
public:
    std::string BattlePassId;
    int32_t BattlePassLevel = 0;
    battle_pass_mission::LevelBar Bar;
    int64_t ViewEndTime = 0;

    void SetBattlePassId(const std::string& id) { SetValue(BattlePassId, id); }
    bool DataReady() const override { return !BattlePassId.empty(); }
    void UpdateInternalData() override;
};

class BattlePassMissionEndedView : public ViewBase<BattlePassMissionEndedModelView> {
public:
    static constexpr const char* TypeName = "BattlePassMissionEndedView";

    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Slider> PointSlider;
    engine::Ref<engine::Text> PointText;
    engine::Ref<::ShowTimeText> EndTimeText;
    engine::Ref<engine::Button> GoButton;

    void SetData(const std::string& battlePassId);
    // The countdown's end: the mission screen on its activity tab.
    void SkipActivity();
    // The welfare hub on this pass.
    void GoButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken goToken_ = 0;
};
