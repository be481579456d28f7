#pragma once
// The common pop-up that shows what the player has just gained: a reward list that reveals its items one by
// one, a skip button while the reveal runs and a close button afterwards. Closing runs the caller's follow-up
// and chains the pop-ups some rewards call for: the pass notice for a pass reward, else the crowded-bag
// reminder when the player's equipment bag is over its limit.
//
// Parameters: a std::shared_ptr<Yield> (or <YieldResult>) reveals the rewards; a std::pair of a
// std::shared_ptr<Yield> and a bool shows them all at once; a CommonReceiveIps record reveals them and
// brings the follow-up. Any other parameter shows the rewards of the previous opening again, as they were shown.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/Event.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class UiYield;
class Yield;
class YieldItemCyclePackageDiscount;

class CommonReceivePopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "CommonReceivePopupView";
    // The screen that reminds the player of a crowded equipment bag, and the command that clears its mark.
    static constexpr const char* EquipmentTipViewName = "EquipmentTipPopupView";
    static constexpr const char* EquipmentManyPopupCommandName = "equipment_many_popup";

    using PairParam = std::pair<std::shared_ptr<Yield>, bool>;

    engine::Ref<::UiYield> UiYield;
    // Shown once the reveal is over.
    engine::NodeRef CloseButton;
    // Shown while the reveal runs.
    engine::Ref<engine::Button> SkipButton;
    // Raised with false when the pop-up closes (the summon screen listens).
    static inline Event<bool> CannotSummonScroll;
    std::function<void(const std::any&)> AfterClosePopupAction;
    std::any AfterCloseData;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;

    void SetData(const std::any& param) override;
    // true: the skip button shows and the close button hides; false: the reverse. A missing node is skipped.
    void ChangeSkip(bool isSkip);
    // Shows every reward at once, then the close button.
    void SkipButtonClick();
    // The follow-up, the summon screen's notice, the base close, then the chained pop-up. When the follow-up
    // opens this pop-up again, the new opening stays: the notice and the base close wait for its own close.
    void CloseMethod() override;
    // The pass notice for the first pass reward; else, with a crowded bag, clears its mark and opens the bag
    // reminder.
    void OpenPassPopup();

    const std::shared_ptr<Yield>& Rewards() const { return _yield; }
    static void ResetStaticFields() { CannotSummonScroll.Clear(); }

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // One frame later, the discount pop-up of the item.
    engine::Routine ShowDiscountPopup(std::shared_ptr<YieldItemCyclePackageDiscount> item);
    // Shows the rewards through the list.
    void ShowRewards(std::shared_ptr<Yield> yield, bool hasAnim);
    // OpenPassPopup over the given rewards.
    void OpenChainedPopup(const std::shared_ptr<Yield>& yield);

    std::shared_ptr<Yield> _yield;
    // Whether _yield was last shown with a reveal.
    bool _hasAnim = true;
    // Stepped by every SetData, so a close can tell that its follow-up opened the pop-up again.
    uint32_t _openings = 0;
    EventToken _skipToken = 0;
    Event<bool>::Subscription _skipSubscription;
};
