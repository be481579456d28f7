/*
 * Switches a step's claim button, panels and reward tips from two flags, and registers the fields
 * its templates fill in. Deriving items call both methods, the second with their own component
 * type.
 */
#include "ui/widgets/PrizeStepItem.h"

#include <vector>

#include "foundation/PlinthUtils.h"
#include "foundation/ui/FloatTarget.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

void PrizeStepItem::ShowClaimState(bool claimable, bool closed) {
    using PlinthUtils::Utility;
    // A missing button yields an empty node reference here instead of a null dereference.
    Utility::SetActive(engine::NodeRef(Button.Get() ? Button.Get()->GetNode() : nullptr), claimable);
    Utility::SetActive(CanCollectPanel, claimable);
    Utility::SetActive(MaskPanel, closed);
    std::vector<::FloatTarget*> tips;
    GetNode()->GetComponentsInChildren<::FloatTarget>(tips, true);
    // Tips are switched in both directions, so a step that stops being claimable gets its tips
    // back on the next call.
    for (::FloatTarget* tip : tips) tip->SetEnabled(!claimable);
}

void PrizeStepItem::AddPrizeStepFields(engine::ComponentType& type) {
    using engine::AddField;
    using T = PrizeStepItem;
    AddField(type, "UiYield", &T::UiYield);
    AddField(type, "NeedNumberText", &T::NeedNumberText);
    AddField(type, "CanCollectPanel", &T::CanCollectPanel);
    AddField(type, "MaskPanel", &T::MaskPanel);
    AddField(type, "Button", &T::Button);
    AddField(type, "CanNotCollect", &T::CanNotCollect);
}
