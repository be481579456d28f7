#pragma once
// The watch tower's state for its screen: its hourly food and iron rates, what it holds now up to its
// capacities, whether it may be collected, and the seconds until the next collection.

#include <cstdint>
#include <functional>
#include <string>

#include "base/Event.h"
#include "features/buildings/model/BuildingModelViewBase.h"
#include "gamedata/rules/PlayerResourceEnum.h"

class BuildingWatchTowerModelView : public BuildingModelViewBase {
public:
    std::string TitleStr;
    int32_t FoodTimeNum = 0;
    int32_t IronTimeNum = 0;
    int64_t FoodTimeNumCurrent = 0;
    int64_t IronTimeNumCurrent = 0;
    int32_t FoodTimeNumMax = 0;
    int32_t IronTimeNumMax = 0;
    // Kept from the last update while the tower is ready and the storage not full.
    int64_t NextCollectTime = 0;
    PlayerResourceEnum FoodEnum = PlayerResourceEnum::Food;
    PlayerResourceEnum IronEnum = PlayerResourceEnum::Iron;
    bool CanCollect = false;
    bool IsFull = false;

    void UpdateInternalDataIfUserDataReady() override;
    // While active, a local success of "push_ad_prize" announces a change.
    void Activate() override;
    void Deactivate() override;

private:
    EventToken _commandToken = 0;
};

// The collection pop-up's model: what the tower holds and what a collection brings.
class WatchTowerCollectResPopModelView : public ModelViewBase {
public:
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { SetValue(_id, std::move(id)); }
    int64_t CurFoodCount = 0;
    int64_t CurIronCount = 0;
    int64_t RewardFoodCount = 0;
    int64_t RewardIronCount = 0;
    std::function<void()> OnAdRewardStart;

    bool DataReady() const override { return true; }
    void UpdateInternalData() override {}

private:
    std::string _id;
};
