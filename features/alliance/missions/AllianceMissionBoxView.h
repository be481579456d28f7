#pragma once
// The chest page of the mission hub: the chests of the player's chest group with their point requirements and
// rewards, the player's progress between them, the reward of the chest level reached and the activity's
// countdown. Drawn at once from the mirrors; it sends nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "features/alliance/missions/AllianceMissionPages.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class ShowTimeText;
class UiYield;

class AllianceMissionBoxModelView : public AllianceMissionPageModelView {
public:
    std::vector<std::string> ChestList;
    int32_t SelfScore = 0;
    int32_t BoxLevel = 0;
    std::string GroupId;
    int64_t ViewStartTime = 0;
    int64_t EndTime = 0;
    int64_t NextTime = 0;

    void UpdateInternalData() override;
};

// One chest of the ladder: name, requirement, reward and the player's progress toward the next chest.
class AllianceMissionBoxItemView : public engine::Component {
public:
    static constexpr const char* TypeName = "AllianceMissionBoxItemView";
    // The points marker's height within its bar.
    static constexpr float MarkerHeight = 100.0f;

    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> RequirementText;
    engine::Ref<::UiYield> RewardList;
    engine::Ref<engine::Image> ChestImage;
    engine::Ref<engine::Slider> SegmentSlider;
    engine::NodeRef PointsMarker;
    engine::Ref<engine::Text> PointsText;

    static void ProcessItem(AllianceMissionBoxItemView* row, const std::string& chestId);
    void SetData(const std::string& chestId);

    const std::string& ChestId() const { return _chestId; }
    int32_t Index() const { return _index; }

    static void RegisterType();

private:
    void PlaceMarker(float bar);

    std::string _chestId;
    int32_t _index = -1;
};

class AllianceMissionBoxView : public ViewBase<AllianceMissionBoxModelView> {
public:
    static constexpr const char* TypeName = "AllianceMissionBoxView";

    engine::NodeRef ExpiredPanel;
    engine::NodeRef ItemParent;
    engine::Ref<AllianceMissionBoxItemView> ItemTemplate;
    engine::Ref<engine::Image> CurrentChestImage;
    engine::Ref<::UiYield> CurrentRewardList;
    engine::Ref<engine::Text> ActivityLabelText;
    engine::Ref<ShowTimeText> ActivityCountDown;

    void SetData() { ModelView().SetData(); }

    const std::vector<engine::Ref<AllianceMissionBoxItemView>>& Items() const { return _items; }

    static void RegisterType();

protected:
    void Refresh() override;

private:
    void Expired();

    std::vector<engine::Ref<AllianceMissionBoxItemView>> _items;
};
