#pragma once
// A prize step of a points track (the arms race's levels, the lucky bag's points, the scheduled event's steps): the
// points it needs, its reward and its claim state. The feature's item derives from it, fills it and claims its
// step from the button.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/widgets/UiYield.h"

class PrizeStepItem : public engine::Component {
public:
    engine::Ref<::UiYield> UiYield;
    engine::Ref<engine::Text> NeedNumberText;
    engine::NodeRef CanCollectPanel;
    engine::NodeRef MaskPanel;
    engine::Ref<engine::Button> Button;
    // Set on items that only show a step: the button claims nothing.
    bool CanNotCollect = false;

protected:
    // The claim button and its panel while claimable, the mask once closed; while claimable a tap on the reward
    // claims the step instead of showing the reward's tip.
    void ShowClaimState(bool claimable, bool closed);
    // The step's template fields on the feature item's type.
    static void AddPrizeStepFields(engine::ComponentType& type);
};
