#pragma once
// A light running around a ring of cells (one lit at a time) that comes to rest on the first awarded cell,
// then lights every awarded cell and raises FinishEvent.

#include <vector>

#include "base/Event.h"
#include "foundation/ui/SpinSimulation.h"

class LatticeSimulation : public SpinSimulation {
public:
    static inline Event<> FinishEvent;
    static void ResetStaticFields() { FinishEvent.Clear(); }

    std::vector<engine::NodeRef> HandleTransform;  // the cells; the lit one is active

    // The draw's result: the light stops on the first awarded cell. An empty list sets no stop.
    void ReceiveAwardCanStop(const std::vector<int32_t>& awards);
    // Lights every awarded cell, then raises FinishEvent.
    void Finish();

    int32_t StartIndex() const { return startIndex_; }

protected:
    float LapLength() const override { return static_cast<float>(HandleTransform.size()); }
    void OnSpinStarted() override;
    void ShowPosition(double step) override;
    void OnFinished() override { Finish(); }
    void OnEnable() override;

private:
    int32_t startIndex_ = 0;
    std::vector<int32_t> awards_;
};
