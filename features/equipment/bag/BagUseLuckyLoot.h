#pragma once
// The lucky loot opening "BagUseLuckyLoot": shows the closed box, lets the player choose how many openings to
// make, sends the opening, plays the box animation for at least a second of server time while the reply is
// awaited, then reveals each new hero and troop one after the other and ends with the reward pop-up. The box
// kind opens a summon accumulation box with the box command instead.

#include <any>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "foundation/ui/FloatTarget.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/ForcePopupParams.h"

class RepeatButton;
class Yield;
struct LuckyLootReturn;

class BagUseLuckyLootModelView : public ModelViewBase {
public:
    void SetData(std::string itemId, LuckyLootUseType useType);
    bool DataReady() const override { return !_itemId.empty(); }
    void Deactivate() override;
    void UpdateInternalData() override;

    const std::string& ItemId() const { return _itemId; }
    LuckyLootUseType UseType() const { return _luckyLootUseType; }

    std::string IconPath;
    std::string ItemName;
    std::string AnimationOpenedPath;
    std::string AnimationStandbyPath;
    std::string AnimationOpeningPath;
    int32_t LuckyCostNum = 0;
    std::string UseDesc;
    std::string ItemUsedDesc;
    // The preview of the possible rewards; none for a box.
    std::shared_ptr<::Yield> YieldResult;

private:
    std::string _itemId;
    LuckyLootUseType _luckyLootUseType = LuckyLootUseType::LuckyLoot;
};

class BagUseLuckyLoot : public AbstractUiViewBase<BagUseLuckyLootModelView> {
public:
    static constexpr const char* Name = "BagUseLuckyLoot";
    static constexpr const char* FloatViewName = "LuckyItemFloatView";
    // The opening animation runs at least this long, in seconds of server time.
    static constexpr int64_t WaitTime = 1;

    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> DescText;
    engine::Ref<engine::Button> UseButton;
    engine::Ref<engine::Text> UseButtonText;
    // Closes the pop-up (one of its close buttons); not clickable while a box opens.
    engine::Ref<engine::Button> BgCloseNode;
    engine::NodeRef LuckyBoxNode;
    engine::NodeRef BgChestLoopContent;
    engine::NodeRef BgChestCastContent;
    engine::Ref<engine::Button> DescButton;
    engine::Ref<::FloatTarget> DescFloatTarget;
    engine::NodeRef BottomNode;
    engine::Ref<engine::Text> OwnNumText;
    engine::Ref<engine::Text> CanUseNumText;
    engine::Ref<engine::Text> UseNumText;
    engine::Ref<engine::Text> UseDescText;
    engine::Ref<RepeatButton> AddRepeatButton;
    engine::Ref<RepeatButton> RemoveRepeatButton;
    engine::Ref<engine::Button> SkipButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // A LuckyLootPara; anything else leaves the earlier values.
    void SetData(const std::any& param) override;

    void SetOwnOrUseShow();
    void AddButtonClick();
    void RemoveButtonClick();
    void UseButtonClick();
    // The reply of an opening (none for a box).
    void Finish(const std::shared_ptr<LuckyLootReturn>& reply);
    void SkipButtonClick();
    // Opens the next reveal, or closes with the reward pop-up once none is left.
    void ShowResult();
    // A refused box: the notice with the route's error text, then the pop-up closes.
    void UseFail(const std::string& text);

    int32_t OwnNum() const { return _ownNum; }
    int32_t UseNum() const { return _useNum; }

    static void RegisterType();

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ShowDefaultData() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void StartOpen();
    void SendOpening();
    // Back to the filled state after a refused opening.
    void ReturnToFilled();
    void ShowFilledElements(bool shown);
    void SetBoxAnimation(bool playing);
    engine::Node* Spawn(const std::shared_ptr<TemplateUnit>& unit, const engine::NodeRef& parent);
    void DestroySpawned();
    void DescButtonClick();
    void DescFloatTip(FloatViewAlignmentType alignment, float disX, float disY);
    engine::Routine ReadyToShowAward();
    engine::Routine StartShowAward(std::shared_ptr<LuckyLootReturn> reply);

    std::string _itemId;
    LuckyLootUseType _lootUseType = LuckyLootUseType::LuckyLoot;
    int32_t _ownAllNum = 0;
    int32_t _ownNum = 0;
    int32_t _useNum = 0;
    int64_t _startTime = 0;
    std::shared_ptr<::Yield> _yieldResult;
    std::deque<std::string> _heroList;
    std::deque<std::string> _troopList;
    std::shared_ptr<LuckyLootReturn> _luckyLootReturn;
    bool _addBtnPress = false;
    bool _addBtnCanPress = false;
    bool _removeBtnPress = false;
    bool _removeBtnCanPress = false;
    // An opening was sent and its reply not yet handled; reveals are running.
    bool _opening = false;
    bool _revealing = false;
    std::shared_ptr<AbstractCommand> _lootCommand;

    std::shared_ptr<TemplateUnit> _standbyTemplate;
    std::shared_ptr<TemplateUnit> _openedTemplate;
    std::shared_ptr<TemplateUnit> _openingTemplate;
    engine::NodeRef _luckyBoxNode;
    engine::NodeRef _bgChestLoopNode;
    engine::NodeRef _bgChestCastNode;

    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttonTokens;
    std::vector<Event<>::Subscription> _subscriptions;
    Event<const std::string&>::Subscription _boxFailed;
    Event<const std::shared_ptr<LuckyLootReturn>&>::Subscription _lootOpened;
    AbstractCommand::CommandExecuteFailEvent::Subscription _commandFailed;
};
