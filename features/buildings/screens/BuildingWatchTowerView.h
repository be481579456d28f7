#pragma once
// The watch tower's screen: its food and iron rates, what it holds up to its capacities, the collect button
// and the wait until the next collection; and the small collection pop-up that may precede a collection.

#include <any>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/buildings/screens/BuildingWatchTowerModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IView.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class ShowTimeText;

// The collection pop-up's parameter.
class WatchTowerInfo : public UiViewParam {
public:
    WatchTowerInfo(int64_t foodCount, int64_t ironCount, std::string buildingId)
        : FoodCount(foodCount), IronCount(ironCount), BuildingId(std::move(buildingId)) {}
    int64_t FoodCount = 0;
    int64_t IronCount = 0;
    std::string BuildingId;
    std::string ToViewDataLog() override { return BuildingId; }
};

class BuildingWatchTowerView : public AbstractUiViewBase<BuildingWatchTowerModelView> {
public:
    static constexpr const char* Name = "BuildingWatchTowerView";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> FoodTimeText;
    engine::Ref<engine::Text> IronTimeText;
    engine::Ref<engine::Slider> FoodSlider;
    engine::Ref<engine::Slider> IronSlider;
    engine::Ref<engine::Text> FoodNumText;
    engine::Ref<engine::Text> IronNumText;
    engine::Ref<::ShowTimeText> NextTimeText;
    engine::Ref<engine::Button> CollectButton;
    // Opens the collection pop-up, whose advertisement multiplies what the tower holds; shown while the tower
    // can be collected and a watch tower advertisement can be watched.
    engine::Ref<engine::Button> AdCollectButton;
    engine::Ref<engine::Image> FoodIcon;
    engine::Ref<engine::Image> FoodIcon2;
    engine::Ref<engine::Image> IronIcon;
    engine::Ref<engine::Image> IronIcon2;
    engine::NodeRef NextTimePanel;
    engine::Ref<engine::Button> StoreButton;
    engine::NodeRef FullTip;
    engine::NodeRef FoodFlyStart;
    engine::NodeRef FoodFlyEnd;
    engine::NodeRef IronFlyStart;
    engine::NodeRef IronFlyEnd;
    std::vector<UserDataChangeTypeEnum> UserDataCommandTypeEnums;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // The tower's building id as text; anything else is ignored.
    void SetData(const std::any& param) override;

    void CollectButtonClick();
    void OnCollectWithoutAd();
    // Opens the collection pop-up with what the tower holds, what its advertisement brings (the holdings times
    // the watch tower advertisement's resource ratio) and the advertisement's start.
    void AdCollectButtonClick();
    static void StoreButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnStart() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken _collectToken = 0;
    EventToken _adCollectToken = 0;
    EventToken _storeToken = 0;
    EventToken _withoutAdToken = 0;
    EventToken _adLoadToken = 0;
};

class WatchTowerCollectResPopView : public AbstractUiViewBase<WatchTowerCollectResPopModelView> {
public:
    static constexpr const char* Name = "WatchTowerCollectResPopView";
    // Raised after the pop-up's collect button closed it.
    static inline Event<> OnCollectResWithoutAd;

    engine::Ref<engine::Text> CurFoodText;
    engine::Ref<engine::Text> CurIronText;
    engine::Ref<engine::Text> RewardFoodText;
    engine::Ref<engine::Text> RewardIronText;
    engine::Ref<engine::Button> AdButton;
    engine::Ref<engine::Button> CollectButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // A WatchTowerInfo; anything else is ignored.
    void SetData(const std::any& param) override;

    void OnCollectButtonClick();
    // The advertisement button's actions (bound in the template): the model's advertisement start, when its
    // opener gave one, then the start and the started close the pop-up.
    void OnAdRewardStart();
    void OnAdStart();
    void OnAdStarted();

    static void ResetStaticFields() { OnCollectResWithoutAd.Clear(); }
    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken _collectToken = 0;
};
