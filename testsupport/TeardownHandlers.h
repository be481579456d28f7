#pragma once
// What a component leaves on a static event when its engine is torn down while it is enabled: the engine then
// destroys it without disabling it first, so only a subscription that goes with the component takes its
// handler off the event.

#include <cstddef>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "testsupport/EngineHarness.h"

namespace testsupport {

// The event's handler counts before, while a `T` on a root of a fresh engine is enabled, and after that engine
// went with it.
struct HandlerCounts {
    size_t before = 0;
    size_t enabled = 0;
    size_t after = 0;
};

template <class T, class E>
HandlerCounts HandlersAcrossTeardown(const E& event) {
    HandlerCounts counts;
    counts.before = event.Count();
    {
        EngineHarness harness;
        harness.Engine().CreateScene("Teardown")->CreateRoot("Component")->template AddComponent<T>();
        harness.Step();
        counts.enabled = event.Count();
    }
    counts.after = event.Count();
    return counts;
}

}  // namespace testsupport
