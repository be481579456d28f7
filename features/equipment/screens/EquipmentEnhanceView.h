#pragma once
// "EquipmentEnhanceView": raises one piece a level per attempt, with a chance of failure that gems can buy off;
// at a step's level condition it evolves the piece instead. Auto enhance sends the next attempt after each
// result has played, until the cost no longer checks or the piece leaves the enhance state. Results play with
// the equipment screens' shared timing; a surprised failure also shows the materials given back, and an evolve
// shows the enchant lines it opened.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/equipment/model/EquipmentModelView.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "ui/dialogues/CommonReceivePopupView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IGuideHandler.h"

class EquipmentAttrItem;
class EquipmentInfoItem;
class FixedNativeBugToggle;
class UiCost;
struct EnhanceCommandReturn;
struct EquipmentEvolveRespond;
namespace engine {
class ParticleSystem;
}  // namespace engine

class EquipmentEnhanceView : public AbstractUiViewBase<EquipmentModelView>, public IGuideEventHandler {
public:
    static constexpr const char* Name = "EquipmentEnhanceView";
    // The stored setting of the guarantee switch: 1 while on.
    static constexpr const char* MustSuccessKey = "EquipmentEnhanceMustSuccess";
    static constexpr const char* SuccessTrigger = "Success";
    static constexpr const char* StartTrigger = "Start";
    static constexpr const char* FailTrigger = "Fail";
    static constexpr const char* LoopTrigger = "Loop";
    static constexpr int32_t SuccessTriggerId = engine::Animator::StringToHash(SuccessTrigger);
    static constexpr int32_t StartTriggerId = engine::Animator::StringToHash(StartTrigger);
    static constexpr int32_t FailTriggerId = engine::Animator::StringToHash(FailTrigger);
    static constexpr int32_t LoopTriggerId = engine::Animator::StringToHash(LoopTrigger);
    // The split playlist that plays while an attempt waits for its result.
    static constexpr const char* WaitPlaylist = "SummonBgm";

    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> MaxLevelText;
    engine::Ref<engine::Text> TipText;
    engine::Ref<::EquipmentInfoItem> EquipmentInfoItem;
    engine::NodeRef TipContent;
    engine::NodeRef EnhanceSuccessTip;
    engine::NodeRef EnhanceExtraTip;
    engine::NodeRef EnhanceFailTip;
    engine::Ref<engine::Text> EnhanceSuccessRateText;
    engine::Ref<::UiCost> UiCost;
    engine::Ref<engine::Button> EnhanceButton;
    engine::Ref<engine::Button> EvolveButton;
    engine::Ref<engine::Button> ToRefiningButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Button> LevelUpQuickButton;
    engine::Ref<engine::Text> LevelupQuickText;
    engine::Ref<FixedNativeBugToggle> LevelUpSuccessToggle;
    engine::Ref<engine::Text> UseItemNum;
    engine::NodeRef ContentSuccess;
    engine::Ref<EquipmentAttrItem> PowerAttrItem;
    engine::Ref<EquipmentAttrItem> EquipmentAttrItemTemplate;
    engine::NodeRef BaseAttrContent;
    engine::Ref<engine::Animator> CircleAnimator;
    engine::Ref<engine::ParticleSystem> FinishAnimation;
    std::string EnhanceSoundId;
    std::string EvolveSoundId;
    engine::NodeRef MaxLevelTip;

    // Raised before each automatic attempt; the failed-return pop-up closes on it.
    static inline Event<> CloseReturnPop;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // An EquipmentEnhanceInfo (piece and the screen that opened the detail pop-up), or the piece id by its
    // text form.
    void SetData(const std::any& param) override;
    // From the hero detail page it reopens the wearer's page first.
    void CloseMethod() override;

    void EnhanceButtonClick();
    void EvolveButtonClick();
    void ToRefiningButtonClick();
    void QuickLevelUp();
    void LevelUpToggle(bool isOn);
    void ConfirmToggleIsOn(bool isConfirm);
    void ShowUseItemNum();
    void ChangeUseItemShow();

    void AddGuideEventListener(std::function<void()> action) override { _tutorialEventHandler = std::move(action); }
    void RemoveGuideEventListener(const std::function<void()>&) override { _tutorialEventHandler = nullptr; }

    bool IsQuickLevelup() const { return _isQuickLevelup; }
    const std::string& GrandFatherViewName() const { return _grandFatherViewName; }

    static void ResetStaticFields() { CloseReturnPop.Clear(); }

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    engine::Routine ShowResult(std::shared_ptr<EnhanceCommandReturn> result);
    engine::Routine EquipmentEvolveSuccess(std::shared_ptr<EquipmentEvolveRespond> respond);
    engine::Routine DestroyLater(engine::NodeRef node);
    // The plain success chance of the piece's level, in per cent.
    float SuccessChance();
    int32_t GuaranteePrice();
    bool SwitchOn() const;
    void SetSwitch(bool on, bool notify);
    void StoreSwitch();
    void ShowChance(float chance);
    // The action buttons, the close button and the back key; the auto button only when auto enhance is off.
    void SetButtonsEnabled(bool enabled);
    void FireTrigger(int32_t triggerId, const char* trigger);
    // Blocks the screen until the command's result; a refusal restores it.
    void Send(const std::shared_ptr<AbstractCommand>& command);
    void Refused();
    bool CostChecks(const std::shared_ptr<Cost>& cost) const;

    bool _isQuickLevelup = false;
    bool _canStartQuickLevel = true;
    bool _canEvolve = false;
    bool _isGetSuccessRate = false;
    bool _confirmLevelUpSuccess = false;
    std::string _grandFatherViewName;
    int64_t _startTime = 0;
    std::function<void()> _tutorialEventHandler;

    std::vector<engine::Ref<EquipmentAttrItem>> _baseAttrItems;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttonTokens;
    EventToken _toggleToken = 0;
    Event<const std::shared_ptr<EnhanceCommandReturn>&>::Subscription _enhanceSubscription;
    Event<const std::shared_ptr<EquipmentEvolveRespond>&>::Subscription _evolveSubscription;
    Event<>::Subscription _localSubscription;
    AbstractCommand::CommandExecuteFailEvent::Subscription _failSubscription;
};

// "EquipmentEnhanceFailedReturnPopup": the materials a failed attempt gave back, shown merged and at once. It
// closes when auto enhance sends its next attempt.
class EquipmentEnhanceFailedReturnPopup : public CommonReceivePopupView {
public:
    static constexpr const char* Name = "EquipmentEnhanceFailedReturnPopup";

    std::string ViewName() const override { return Name; }
    // A Yield (or a YieldResult); other parameters are ignored.
    void SetData(const std::any& param) override;

protected:
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    Event<>::Subscription _closeSubscription;
};
