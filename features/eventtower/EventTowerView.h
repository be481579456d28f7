#pragma once
// The event tower screen "EventTowerView": the floors as a scrolling tower with the progress chests between
// them, the phase's countdown, the rank line, the hero restriction and the obtainable reward, and the rule,
// chest-list, ranking and middle-chest buttons. The open floor starts a fight through the team editor. Also
// the rule pop-up and the list's row and monster components.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/eventtower/EventTowerModelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/UiLayerEnum.h"

namespace engine {
class LoopListView;
}
class ShowTimeText;
class UiConstraintItem;
class UiYieldWithSimpleIcon;
struct EventTowerViewIps;

class EventTowerView : public AbstractUiViewBase<EventTowerModelView> {
public:
    static constexpr const char* Name = "EventTowerView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    static constexpr const char* LockItemTemplate = "EventTowerStageItemLock";
    static constexpr const char* UnLockItemTemplate = "EventTowerStageItemUnLock";
    static constexpr const char* CompleteItemTemplate = "EventTowerStageItemComplete";
    static constexpr const char* ChestItemTemplate = "EventTowerStageItemChest";

    engine::NodeRef WaitingContent;
    engine::NodeRef InfoContent;
    engine::Ref<engine::Text> LeftTimeLabel;
    engine::Ref<ShowTimeText> LeftTime;
    engine::Ref<engine::LoopListView> StageList;
    engine::Ref<UiConstraintItem> Constraint;
    engine::Ref<UiYieldWithSimpleIcon> Reward;
    engine::Ref<engine::Text> RankText;
    engine::Ref<engine::Text> StageLevelText;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Button> RuleButton;
    engine::Ref<engine::Button> ChestListButton;
    engine::Ref<engine::Button> RankButton;
    engine::Ref<engine::Button> ChestButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // An EventTowerViewIps shows the waiting content and asks for the tower's rank information; anything
    // else is ignored.
    void SetData(const std::any& param) override;

    void OnRuleButtonClick();
    void OnChestListButtonClick();
    void OnRankButtonClick();
    void OnChestButtonClick();

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void OnClaimReply(const std::shared_ptr<EventTowerRewardResponseData>& reply);

    std::shared_ptr<EventTowerViewIps> _param;
    EventToken ruleToken_ = 0;
    EventToken chestListToken_ = 0;
    EventToken rankToken_ = 0;
    EventToken chestToken_ = 0;
    Event<const std::shared_ptr<EventTowerRewardResponseData>&>::Subscription claim_;
};

// The rules; only the template's fixed content.
class EventTowerRulePopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "EventTowerRulePopup";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    static void Register();

protected:
    void Refresh() override {}
};

// A row of the tower list that binds one button while enabled.
class EventTowerStageItemBase : public engine::Component {
public:
    engine::Ref<engine::Text> StageText;
    engine::Ref<engine::Button> Button;

    virtual void SetData(const EventTowerStageItemData& data);
    const EventTowerStageItemData& Data() const { return _data; }
    virtual void OnClick() {}

protected:
    void OnEnable() override;
    void OnDisable() override;

    EventTowerStageItemData _data;

private:
    EventToken clickToken_ = 0;
};

class EventTowerStageItemComplete : public EventTowerStageItemBase {};

class EventTowerStageItemLock : public EventTowerStageItemBase {};

class EventTowerStageItemChest : public EventTowerStageItemBase {
public:
    engine::NodeRef ActiveBackground;
    engine::NodeRef CanOpenEffect;
    engine::NodeRef OpenedBox;
    engine::Ref<engine::Image> ClosedBox;

    void SetData(const EventTowerStageItemData& data) override;
    // A reached chest not yet collected opens the chest list.
    void OnClick() override;
};

// One enemy of the open floor.
class EventTowerMonsterItem : public engine::Component {
public:
    static constexpr const char* TalentIconRoot = "Talent/Sprites/Icons/";

    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Image> Avatar;
    engine::Ref<engine::Image> Border;
    engine::Ref<engine::Image> ElementImage;
    engine::NodeRef TalentBadge;
    engine::Ref<engine::Image> TalentIcon;

    // An id unknown to the monster table clears the images.
    void SetData(const std::string& monsterId, const std::string& talent);
    void Clear();
};

class EventTowerStageItemUnLock : public EventTowerStageItemBase {
public:
    static constexpr const char* BuyTicketsView = "RankArenaBuyFightTimesPopupView";
    static constexpr const char* EditTeamView = "EditTeamPage";

    std::vector<engine::Ref<EventTowerMonsterItem>> Monsters;
    engine::Ref<engine::Text> CostText;
    engine::Color EnoughColor;
    engine::Color NotEnoughColor;

    bool CostPassed() const { return _costPassed; }
    bool CanBuyMore() const { return _canBuyMore; }

    void SetData(const EventTowerStageItemData& data) override;
    // The phase's tip, else the team editor, the ticket purchase or the shortage tip.
    void OnClick() override;

private:
    void ShowMonsters();
    void ShowCost();

    bool _costPassed = false;
    bool _canBuyMore = false;
};

// Adds the tower screen, the rule pop-up and the list's row and monster components to the component registry.
void RegisterEventTowerViewTypes();
