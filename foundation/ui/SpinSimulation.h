#pragma once
// The motion shared by the lottery animations: a spin speeds up, cruises, and once its stop is known brakes
// so that it rests on the stop after at least MinCylinderNumber laps. Distances are in the subclass's unit
// (cells of a ring, degrees of a wheel); the spin advances once per frame on game time.

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class SpinSimulation : public engine::Component {
public:
    engine::Ref<engine::Button> StartRotate;
    int32_t MinCylinderNumber = 0;
    float SpeedUpAcceleratedSpeed = 0;    // a, units per second squared
    float SpeedDownAcceleratedSpeed = 0;  // b, units per second squared
    float MaxSpeed = 0;                   // v, units per second

    // Starts a spin when paused; otherwise nothing happens.
    void StartRotateFun();
    // Stops a running spin where it is, without its finish.
    void StopRotate() {
        paused_ = true;
        stopKnown_ = false;
    }

    bool IsPaused() const { return paused_; }
    float Distance() const { return distance_; }
    float EndDistance() const { return end_; }

protected:
    // The length of one lap.
    virtual float LapLength() const = 0;
    // The start of a spin, after the motion state is reset.
    virtual void OnSpinStarted() {}
    // The position after a step of `step` units.
    virtual void ShowPosition(double step) = 0;
    virtual void OnFinished() = 0;

    // Sets the stop at offset `stopOffset` within a lap from the spin's start.
    void SetStop(float stopOffset);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool paused_ = true;
    bool stopKnown_ = false;
    float speedUpLength_ = 0;
    float slowDownLength_ = 0;
    float stopOffset_ = 0;
    float distance_ = 0;
    float end_ = 0;
    EventToken startToken_{};
};
