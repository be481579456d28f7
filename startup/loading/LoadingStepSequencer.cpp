/*
 * Walks the configured entries in groups, starting each routine on the step itself and moving on
 * once no routine of the group is running.
 */
#include "startup/loading/LoadingStepSequencer.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "startup/loading/LoadingItemBase.h"

void LoadingStepSequencer::OnStart() { StartRoutine(RunSteps()); }

engine::Routine LoadingStepSequencer::RunSteps() {
    co_await engine::NextFrame{};
    size_t next = 0;
    while (next < Steps.size()) {
        std::vector<engine::RoutineHandle> group;
        // The first entry of a group starts whatever its flag says, so Together on entry 0 has no
        // effect. Flags of {false, true, false} give entries 0 and 1 together, then entry 2.
        do {
            LoadingItemBase* step = Steps[next].Step.Get();
            if (step)
                group.push_back(step->StartRoutine(step->LoadingRoutine()));
            else
                engine::Log::Error("Loading sequence of " + GetNode()->Path() + ": entry " + std::to_string(next) +
                                   " has no step");
            ++next;
        } while (next < Steps.size() && Steps[next].Together);
        // A group whose entries all lack a step is passed without waiting.
        if (!group.empty())
            co_await engine::WaitUntil(
                [&group] { return std::none_of(group.begin(), group.end(), [](auto& h) { return h.IsRunning(); }); });
    }
    // With no step at all there is nothing to wait for.
    if (LoadingItemBase::AllLoadingItems().empty() && !LoadingItemBase::AllComplete()) {
        // The flag is set first, so listeners to the notice already read it as true.
        LoadingItemBase::SetAllComplete(true);
        LoadingItemBase::AllCompleteEvent.Invoke();
    }
}
