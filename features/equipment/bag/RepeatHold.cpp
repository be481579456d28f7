/*
 * Wires a button's press, hold and release events to one step callback through two flags that the
 * caller owns.
 */
#include "features/equipment/bag/RepeatHold.h"

#include "foundation/ui/RepeatButton.h"

void BindRepeatHold(RepeatButton& button, bool& pressed, bool& canPress, std::function<void()> step,
                    std::function<void()> released, std::vector<Event<>::Subscription>& subscriptions) {
    // The flags are captured by reference, so they must live as long as the subscriptions.
    subscriptions.push_back(button.ClickDown.Subscribe([&pressed] { pressed = false; }));
    subscriptions.push_back(button.Press.Subscribe([&pressed, &canPress, step] {
        pressed = true;
        if (canPress) step();
    }));
    subscriptions.push_back(button.Release.Subscribe([&pressed, &canPress, step, released] {
        if (released) released();
        if (!pressed) step();
        pressed = false;
        canPress = true;
    }));
}
