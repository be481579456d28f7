#pragma once
// A wheel of equal sectors that turns with the lottery motion and comes to rest on a sector it picks at random
// when it starts; TestStop stands for the arrival of the award.

#include "foundation/ui/SpinSimulation.h"

class DishpanSimulation : public SpinSimulation {
public:
    engine::Ref<engine::Button> TestStop;
    engine::NodeRef HandleTransform;  // turned about its z axis
    int32_t DishpanNum = 1;           // sectors
    float StopPosition = 0;           // the sector chosen for the stop

    void ReceiveAwardCanStop();
    // Puts the wheel at the stop sector's angle.
    void Finish();

protected:
    float LapLength() const override { return 360.0f; }
    void OnSpinStarted() override;
    void ShowPosition(double step) override;
    void OnFinished() override { Finish(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    float stopOffset_ = 0;
    EventToken stopToken_{};
};
