/*
 * StartRotateFun resets the motion, OnUpdate advances distance_ each frame, and SetStop, called
 * during the spin, fixes where it ends; until then the spin cruises on. No speed is stored: it is
 * worked out from the distance covered, using speed squared = 2 * acceleration * distance.
 */
#include "foundation/ui/SpinSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

void SpinSimulation::OnEnable() {
    paused_ = true;
    stopKnown_ = false;
    if (engine::Button* button = StartRotate.Get()) {
        startToken_ = button->onClick.AddListener([this] { StartRotateFun(); });
    }
}

void SpinSimulation::OnDisable() {
    if (engine::Button* button = StartRotate.Get()) button->onClick.RemoveListener(startToken_);
    startToken_ = {};
}

void SpinSimulation::StartRotateFun() {
    if (!paused_) return;
    // Written as negated comparisons so that NaN is refused along with zero and negatives; the
    // accelerations are divisors below.
    if (!(SpeedUpAcceleratedSpeed > 0) || !(SpeedDownAcceleratedSpeed > 0) || !(MaxSpeed > 0)) {
        engine::Log::Warning("a lottery spin needs positive accelerations and a positive maximum speed");
        return;
    }
    distance_ = 0;
    // Distance needed to reach full speed: 10 units per second at an acceleration of 5 takes 100 /
    // 10 = 10 units.
    speedUpLength_ = MaxSpeed * MaxSpeed / (2 * SpeedUpAcceleratedSpeed);
    slowDownLength_ = MaxSpeed * MaxSpeed / (2 * SpeedDownAcceleratedSpeed);
    stopKnown_ = false;
    paused_ = false;
    OnSpinStarted();
}

void SpinSimulation::SetStop(float stopOffset) {
    const float lap = LapLength();
    stopOffset_ = stopOffset;
    stopKnown_ = true;
    const float minimum = static_cast<float>(MinCylinderNumber) * lap;
    if (distance_ < minimum - slowDownLength_) {
        end_ = stopOffset_ + minimum;
    } else {
        const float laps = std::floor((distance_ - (minimum - slowDownLength_)) / lap);
        // Too late for the minimum, so whole laps are added to keep the braking point ahead. With
        // laps of 8, a minimum of 3, braking length 10 and offset 2, distance 20 gives 2 + (0 + 1
        // + 3) * 8 = 34, with braking from 24.
        end_ = stopOffset_ + (laps + 1 + static_cast<float>(MinCylinderNumber)) * lap;
    }
}

void SpinSimulation::OnUpdate() {
    if (paused_) return;
    const engine::Engine* e = GetEngine();
    const double dt = e ? e->DeltaTime() : 0.0;
    const double a = SpeedUpAcceleratedSpeed;
    const double b = SpeedDownAcceleratedSpeed;
    const double v = MaxSpeed;
    double step = 0;
    const float brakeAt = end_ - slowDownLength_;
    if (stopKnown_ && distance_ >= brakeAt) {
        // The speed left over the braking distance run so far; at the braking point it is the cruising speed.
        const double radicand = std::max(0.0, v * v - 2 * b * (static_cast<double>(distance_) - brakeAt));
        const double u = std::sqrt(radicand);
        const double next = u - b * dt > 0 ? u - b * dt : 0.0;
        step = (u * u - next * next) / (2 * b);
        if (next == 0) {
            // The last braking frame runs exactly the distance left to the end.
            step = static_cast<double>(end_) - distance_;
            distance_ = end_;
        } else {
            distance_ += static_cast<float>(step);
        }
        ShowPosition(step);
        if (next == 0 || distance_ == end_) {
            // The state is closed before OnFinished, so a handler that starts a new spin is not
            // refused or overwritten.
            paused_ = true;
            stopKnown_ = false;
            OnFinished();
        }
        return;
    }
    if (distance_ < speedUpLength_) {
        const double u = distance_ > 0 ? std::sqrt(2 * a * distance_) : 0.0;
        // Distance gained while the speed grows from u to u + a * dt, equal to u * dt + a * dt *
        // dt / 2; it is above zero even from rest, so the spin gets going.
        step = ((u + a * dt) * (u + a * dt) - u * u) / (2 * a);
    } else {
        step = v * dt;
    }
    distance_ += static_cast<float>(step);
    ShowPosition(step);
}
