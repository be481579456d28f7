/*
 * Compares vectors within a tolerance and turns pointer callbacks into short strings, so that a
 * test can check a whole gesture with one comparison.
 */
#pragma once
// Small helpers shared by the engine's tests.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"

namespace enginetest {

// Checks each axis on its own, so a failure shows which one is off; the label tells several calls
// in a test apart.
inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const char* what, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Records every pointer event its node receives.
class PointerRecorder : public engine::Component, public engine::IPointerHandler {
public:
    // In order of arrival. It is never cleared here, so a test that makes several gestures clears
    // it between them.
    std::vector<std::string> events;
    void OnPointerDown(const engine::PointerEvent&) override { events.push_back("down"); }
    void OnPointerUp(const engine::PointerEvent&) override { events.push_back("up"); }
    void OnPointerClick(const engine::PointerEvent&) override { events.push_back("click"); }
    void OnBeginDrag(const engine::PointerEvent&) override { events.push_back("begin"); }
    void OnDrag(const engine::PointerEvent& e) override {
        // Only the horizontal part is kept, and the cast cuts towards zero: a delta of 10.9 gives
        // "drag 10", a purely vertical one "drag 0".
        events.push_back("drag " + std::to_string(static_cast<int>(e.delta.x)));
    }
    void OnEndDrag(const engine::PointerEvent&) override { events.push_back("end"); }
};

}  // namespace enginetest
