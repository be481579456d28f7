#include "startup/loading/LoadingItemBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Exceptions.h"
#include "foundation/RoutineUtils.h"
#include "foundation/TypeNames.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace {

// The type and the message of an exception, as the error notice and the error log carry it.
std::string ExceptionFullText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        return DemangledName(typeid(ex)) + ": " + ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

void LoadingItemBase::SetProgress(float value) {
    const float change = value - _progress;
    if (std::fabs(change) < std::numeric_limits<float>::denorm_min()) return;
    // With no weight registered there is no share to add (it would make the total NaN for good).
    if (_totalWeight != 0.0f) _totalProgress += change * Weight / _totalWeight;
    _progress = value;
    ProgressChangeEvent.Invoke(this);
}

const std::string& LoadingItemBase::ItemName() const { return GetNode()->Name(); }

void LoadingItemBase::OnEnable() {
    _started = false;
    _totalWeight += Weight;
    _allLoadingItems.emplace_back(this);
}

void LoadingItemBase::OnUpdate() {
    if (!_started || Complete) return;
    const double delta = GetEngine() ? GetEngine()->DeltaTime() : 0.0;
    SetProgress(std::min(_progress + SimulationProgressSpeed * static_cast<float>(delta), MaxSimulationProgress));
}

IteratorRoutine LoadingItemBase::ActualLoadingRoutine() {
    throw NotImplementedException("The loading step " + ItemName() + " has no work of its own.");
    co_return;
}

engine::Routine LoadingItemBase::LoadingRoutine() {
    _started = true;
    SetProgress(0.0f);
    Complete = false;
    BeginEvent.Invoke(this);
    if (KeyWordAvailableWithBeginCompleteEvent) KeyWordAvailableEvent.Invoke(this);

    // A kind whose override throws before its routine exists fails the same way as one whose routine throws.
    IteratorRoutine work;
    try {
        work = ActualLoadingRoutine();
    } catch (...) {
        Fail(std::current_exception());
    }
    if (!ErrorHappen)
        co_await RoutineUtils::StartThrowingRoutine(this, std::move(work), [this](std::exception_ptr error) {
            if (!error) return;
            Fail(error);
            // Thrown on, it ends the step's whole work, outer routines included.
            std::rethrow_exception(error);
        });
    co_await engine::NextFrame{};

    // A failed step never completes: its tips stay in the pool and the all-complete notice never comes.
    if (ErrorHappen)
        for (;;) co_await engine::NextFrame{};

    if (KeyWordAvailableWithBeginCompleteEvent) KeyWordUnavailableEvent.Invoke(this);
    CompleteEvent.Invoke(this);
    SetProgress(1.0f);
    Complete = true;

    if (EveryStepComplete()) {
        _allComplete = true;
        AllCompleteEvent.Invoke();
    }
}

void LoadingItemBase::Fail(const std::exception_ptr& error) {
    ErrorHappen = true;
    WhenExceptionThrow(error);
    engine::Log::Error("Loading step " + ItemName() + " failed: " + ExceptionFullText(error));
}

void LoadingItemBase::WhenExceptionThrow(const std::exception_ptr& error) {
    LoadingItemErrorAction.Invoke(ItemName(), ExceptionFullText(error));
}

bool LoadingItemBase::EveryStepComplete() {
    return std::all_of(_allLoadingItems.begin(), _allLoadingItems.end(), [](const engine::Ref<LoadingItemBase>& step) {
        // A step destroyed before the end no longer takes part.
        return !step || step->Complete;
    });
}

void LoadingItemBase::ResetStaticFields() {
    _totalProgress = 0.0f;
    BeginEvent.Clear();
    CompleteEvent.Clear();
    KeyWordAvailableEvent.Clear();
    KeyWordUnavailableEvent.Clear();
    AllCompleteEvent.Clear();
    ProgressChangeEvent.Clear();
    LoadingItemErrorAction.Clear();
    _totalWeight = 0.0f;
    _allLoadingItems.clear();
    _allComplete = false;
}
