#include "foundation/ui/Delay.h"

#include "platform/engine/Node.h"

void Delay::OnStart() {
    GetNode()->SetActive(false);
    // The scheduled call fires on the inactive node.
    DelayCall(delayTime, [this] { DelayFunc(); });
}

void Delay::DelayFunc() { GetNode()->SetActive(true); }
