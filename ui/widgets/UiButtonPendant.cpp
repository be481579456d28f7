/*
 * Ties the click listener to the active state: OnEnable keeps the token that OnDisable needs to
 * remove the same listener, so repeated activation does not log one click several times.
 */
#include "ui/widgets/UiButtonPendant.h"

#include "foundation/PlinthUtils.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "startup/boot/StartupHooks.h"

void UiButtonPendant::OnEnable() {
    clickToken_ = PlinthUtils::Utility::AddButtonClickListener(engine::Ref<engine::Button>(GetNode()->GetComponent<engine::Button>()),
                                                              [this] { OnClick(); });
}

void UiButtonPendant::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(engine::Ref<engine::Button>(GetNode()->GetComponent<engine::Button>()),
                                                    clickToken_);
    clickToken_ = 0;
}

// Also callable directly; the flag is read at each click, so changing it takes effect without
// re-enabling.
void UiButtonPendant::OnClick() {
    if (OnClickSendDataLog) StartupHooks::CustomEventDataLog(EventName, EventValue);
}
