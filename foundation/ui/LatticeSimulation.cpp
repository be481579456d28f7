/*
 * Maps the distance of the base class's spin to one lit cell in a ring. A spin starts from the lit
 * cell, ShowPosition counts whole steps on from there, and the stop is measured from the same
 * start, so startIndex_ has to stay fixed during a spin. Finish replaces the running light with
 * the awarded cells.
 */
#include "foundation/ui/LatticeSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

void LatticeSimulation::OnEnable() {
    SpinSimulation::OnEnable();
    startIndex_ = 0;
}

void LatticeSimulation::OnSpinStarted() {
    for (size_t i = 0; i < HandleTransform.size(); ++i) {
        const engine::Node* cell = HandleTransform[i].Get();
        // There is no break: if several cells are lit, as after a draw with several awards, the
        // last becomes the start.
        if (cell && cell->ActiveSelf()) startIndex_ = static_cast<int32_t>(i);
    }
}

void LatticeSimulation::ReceiveAwardCanStop(const std::vector<int32_t>& awards) {
    if (awards.empty() || HandleTransform.empty()) {
        engine::Log::Warning("LatticeSimulation: no awarded cell to stop on");
        return;
    }
    awards_ = awards;
    // With 8 cells, start 6 and award 2, the stop is 2 + 8 - 6 = 4 steps: 7, 0, 1, 2. Adding the
    // ring size keeps it above zero when the award lies before the start.
    SetStop(static_cast<float>(awards_.front() + static_cast<int32_t>(HandleTransform.size()) - startIndex_));
}

void LatticeSimulation::ShowPosition(double /*step*/) {
    const auto count = static_cast<int64_t>(HandleTransform.size());
    if (count == 0) return;
    // With 8 cells, start 6 and distance 3.7, the lit cell is (6 + 3) % 8 = 1.
    const auto lit = (startIndex_ + static_cast<int64_t>(std::floor(Distance()))) % count;
    for (int64_t i = 0; i < count; ++i) {
        if (engine::Node* cell = HandleTransform[static_cast<size_t>(i)].Get()) cell->SetActive(i == lit);
    }
}

void LatticeSimulation::Finish() {
    for (size_t i = 0; i < HandleTransform.size(); ++i) {
        engine::Node* cell = HandleTransform[i].Get();
        if (!cell) continue;
        const bool awarded = std::find(awards_.begin(), awards_.end(), static_cast<int32_t>(i)) != awards_.end();
        cell->SetActive(awarded);
    }
    FinishEvent.Invoke();
}
