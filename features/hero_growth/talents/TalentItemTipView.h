#pragma once
// The part of the talent float tip that is about learning: the cost row, the requirement text and the learn
// button. The learn button checks the talent item, the food and the iron before it sends "activate_talent":
// a talent item short opens a dialogue whose button leads to the store, food or iron short opens the purchase
// pop-up, after which the learn is tried again. The retry and the store route run on the main-thread runner,
// so they go on after the tip is hidden.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "features/hero_growth/talents/TalentItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"

class UiCost;
class Cost;
enum class PlayerResourceEnum : int32_t;

class TalentItemTipView : public engine::Component {
public:
    engine::NodeRef CostRoot;
    engine::Ref<::UiCost> UiCost;
    engine::Ref<engine::Button> LearnButton;
    engine::NodeRef RequiredTextRoot;
    engine::Ref<engine::Text> RequiredText;
    engine::Color RequiredTextGrayColor{0.5f, 0.5f, 0.5f, 1};
    // Seconds between a purchase of food or iron and the retried learn.
    float DelayLearnButtonClickInterval = 0.5f;
    std::string ItemNotEnoughTitleKey = "ui_talent_item_not_enough_title";
    std::string ItemNotEnoughContentKey = "ui_talent_item_not_enough_content";
    std::string GotoStoreKey = "ui_goto_store";
    int32_t GotoMallViewIndex = 2;

    // The learn button's checks and the store route, copied from the tip so that they outlive it.
    struct LearnSettings {
        float DelayLearnButtonClickInterval = 0;
        std::string ItemNotEnoughTitleKey;
        std::string ItemNotEnoughContentKey;
        std::string GotoStoreKey;
        int32_t GotoMallViewIndex = 0;
    };
    // Real seconds the store route looks for the mall, then for its cycle-package page, before it gives up.
    static constexpr double StoreRouteTimeout = 10.0;

    void SetData(const TalentItemData& data);
    // Runs the checks (see the file comment), then hides the tip.
    void LearnButtonClick();

    // The checks in order; the command when all pass.
    static void Learn(const TalentItemData& data, const LearnSettings& settings);
    // Closes the Normal and Popup screens, opens the store as the main screen's store button does, then selects
    // the mall page and the cycle-package page's weekly tab as each appears.
    static void GotoStore(int32_t mallIndex);
    // The amount of a resource a cost requires: its resource list's entry, else its first consuming item of
    // that player attribute, else 0.
    static int64_t RequiredAmount(const Cost& cost, PlayerResourceEnum resource);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LearnSettings Settings() const;
    static engine::Routine RetryLearnRoutine(TalentItemData data, LearnSettings settings);
    static engine::Routine StoreRouteRoutine(int32_t mallIndex);

    TalentItemData _data;
    bool _normalColorTaken = false;
    engine::Color _requiredTextNormalColor;
    EventToken learnToken_ = 0;
};
