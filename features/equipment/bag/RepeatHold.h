#pragma once
// The hold scheme of the bag's press-and-hold count buttons: each press event while the button is held marks
// the hold and steps when stepping is allowed; the release steps once when no press event came during the
// hold (a plain tap), then clears the mark and allows stepping again. A hold that ends on a button turned
// off raises no release, so each new press clears the mark first.

#include <functional>
#include <vector>

#include "base/Event.h"

class RepeatButton;

// `pressed` and `canPress` are the owner's flags; `released` runs first on each release (a sound, or nothing).
void BindRepeatHold(RepeatButton& button, bool& pressed, bool& canPress, std::function<void()> step,
                    std::function<void()> released, std::vector<Event<>::Subscription>& subscriptions);
