#pragma once
// "EquipmentRefiningView": re-rolls the kinds of a piece's enchant lines. Lines the player locks keep their kind;
// the cost depends on how many are locked. The result plays with the equipment screens' shared timing.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/equipment/model/EquipmentModelView.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class EquipmentInfoItem;
class EquipmentRefiningEntryItem;
class UiCost;
namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

class EquipmentRefiningView : public AbstractUiViewBase<EquipmentModelView> {
public:
    static constexpr const char* Name = "EquipmentRefiningView";
    static constexpr const char* SuccessTrigger = "Success";
    static constexpr const char* StartTrigger = "Start";
    static constexpr const char* LoopTrigger = "Loop";

    engine::Ref<::EquipmentInfoItem> EquipmentInfoItem;
    engine::Ref<engine::Text> LevelText;
    engine::NodeRef CostPanel;
    engine::Ref<::UiCost> UiCost;
    engine::Ref<engine::Button> TypeButton;
    engine::Ref<engine::Button> ToEnhanceButton;
    engine::Ref<EquipmentRefiningEntryItem> EquipmentRefiningEntryItemTemplate;
    engine::NodeRef AttrBuffContent;
    engine::NodeRef LockTip;
    engine::NodeRef UnlockTip;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Animator> CircleAnimator;
    engine::NodeRef WaitAnimation;
    engine::Ref<engine::ParticleSystem> FinishAnimation;
    std::string RefiningSoundId;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // The piece's id, or any parameter by its text form.
    void SetData(const std::any& param) override;

    void TypeButtonClick();
    void ToEnhanceButtonClick();
    // Records a line's lock in the model and redraws.
    void RefiningEntryLock(int32_t entryIndex, bool isLock);

    const std::vector<engine::Ref<EquipmentRefiningEntryItem>>& Items() const { return _items; }

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    engine::Routine FinishResponse();
    // Buttons, close button and back key back as before the press.
    void SetBusy(bool busy);
    void FireTrigger(const char* trigger);

    std::vector<engine::Ref<EquipmentRefiningEntryItem>> _items;
    int64_t _startTime = 0;
    EventToken _typeToken = 0;
    EventToken _enhanceToken = 0;
    Event<>::Subscription _refiningSubscription;
    // A refine refused locally or by the server ends the wait at once.
    AbstractCommand::CommandExecuteFailEvent::Subscription _failSubscription;
};
