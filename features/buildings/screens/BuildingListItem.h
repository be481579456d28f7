#pragma once
// One entry of the build-new list: a building kind the tile may become, with its icon, name, description,
// build time and food and iron cost. An entry that cannot be built is masked, says why, and ignores presses.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "gamedata/settings/BuildingEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"

class GdsBuilding;
class ShowTimeText;
class UserData;

// One candidate of the list, ordered buildable first, then by kind.
class BuildingListItemVo {
public:
    ::BuildingEnum BuildingType = ::BuildingEnum::None;
    const ::GdsBuilding* GdsBuilding = nullptr;
    int32_t CostFood = 0;
    int32_t CostIron = 0;
    int32_t CostSeconds = 0;
    BuildingAvailableStatus BuildingCanBuildStatus = BuildingAvailableStatus::CanBuild;

    // Reads the kind's design record (a missing one is a key error) and its level-0 cost, then refreshes.
    void SetData(::BuildingEnum buildingEnum);
    // The status for the current player.
    void Refresh();
    // Negative when this one comes first.
    int32_t CompareTo(const BuildingListItemVo& other) const;
    bool operator<(const BuildingListItemVo& other) const { return CompareTo(other) < 0; }

    std::string BuildingName() const;
    std::string BuildingDesc() const;
    bool CanBuild() const { return BuildingCanBuildStatus == BuildingAvailableStatus::CanBuild; }
};

class BuildingListItem : public engine::Component {
public:
    static constexpr const char* ComponentName = "BuildingListItem";
    // Raised with the entry's kind when a buildable entry is pressed.
    static inline Event<::BuildingEnum> ClickEvent;

    engine::Color EnoughColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color NotEnoughColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> DescText;
    engine::Ref<::ShowTimeText> TimeText;
    engine::NodeRef FoodNode;
    engine::Ref<engine::Text> FoodText;
    engine::NodeRef IronNode;
    engine::Ref<engine::Text> IronText;
    engine::NodeRef CostBlock;
    engine::NodeRef Mask;
    engine::NodeRef CostAndTimeLayout;
    engine::Ref<engine::Button> Button;

    // Draws the record; an unknown status is an argument-out-of-range error.
    void SetData(const BuildingListItemVo& data);
    void BuildingListItemClick();
    const BuildingListItemVo& Data() const { return _data; }

    static void ResetStaticFields() { ClickEvent.Clear(); }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BuildingListItemVo _data;
    EventToken _clickToken = 0;
    uint64_t _iconRequest = 0;
};
