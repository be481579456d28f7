/*
 * Picks a random sector when the spin starts, works out the turn that brings the wheel there, and
 * hands it to the base class once the stop is requested. Finish then sets the exact final angle.
 */
#include "foundation/ui/DishpanSimulation.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"

namespace {

// An angle from 0 up to 360 degrees.
float WheelAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

}  // namespace

void DishpanSimulation::OnEnable() {
    SpinSimulation::OnEnable();
    if (engine::Button* button = TestStop.Get()) {
        stopToken_ = button->onClick.AddListener([this] { ReceiveAwardCanStop(); });
    }
}

void DishpanSimulation::OnDisable() {
    SpinSimulation::OnDisable();
    if (engine::Button* button = TestStop.Get()) button->onClick.RemoveListener(stopToken_);
    stopToken_ = {};
}

void DishpanSimulation::OnSpinStarted() {
    // A count of zero or less is treated as one sector, which keeps the division below valid.
    const int32_t sectors = DishpanNum > 0 ? DishpanNum : 1;
    const engine::Engine* e = GetEngine();
    engine::Random random(static_cast<uint32_t>(e ? e->RealtimeSinceStartup() * 1000.0 : 0.0));
    StopPosition = static_cast<float>(random.Range(0, sectors));
    engine::Log::Debug("numIs:" + std::to_string(static_cast<int32_t>(StopPosition)));
    const engine::Node* wheel = HandleTransform.Get();
    const float current = wheel ? WheelAngle(wheel->Rect().localEulerAngles.z) : 0.0f;
    // Includes the current angle because ShowPosition subtracts from it. With 8 sectors, sector 3
    // and the wheel at 90, the offset is 90 + 135 = 225, and 90 - 225 = -135 is the 225 degrees
    // that Finish sets.
    stopOffset_ = current + StopPosition * 360.0f / static_cast<float>(sectors);
}

void DishpanSimulation::ReceiveAwardCanStop() {
    // A request made while paused is dropped, not kept for later.
    if (IsPaused()) return;
    SetStop(stopOffset_);
}

void DishpanSimulation::ShowPosition(double step) {
    if (engine::Node* wheel = HandleTransform.Get()) wheel->Rect().localEulerAngles.z -= static_cast<float>(step);
}

void DishpanSimulation::Finish() {
    const int32_t sectors = DishpanNum > 0 ? DishpanNum : 1;
    if (engine::Node* wheel = HandleTransform.Get()) {
        wheel->Rect().localEulerAngles = {0, 0, 360.0f - StopPosition / static_cast<float>(sectors) * 360.0f};
    }
}
