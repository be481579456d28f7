#pragma once
// Base of every loading step. A step registers its weight when it is activated; its progress feeds one
// weighted total shared by all steps; its routine announces begin and completion, offers its tip keys while
// it runs and traps the exceptions of the step's own work. A step that fails is held for ever, so the
// all-complete notice never comes.

#include <exception>
#include <string>
#include <vector>

#include "base/Event.h"
#include "foundation/RoutineUtils.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Object.h"

class LoadingItemBase : public engine::Component {
public:
    // Template data.
    std::vector<std::string> KeyWordList;
    bool ErrorHappen = false;
    float Weight = 0.0f;
    float MaxSimulationProgress = 0.0f;
    float SimulationProgressSpeed = 0.0f;
    bool KeyWordAvailableWithBeginCompleteEvent = true;
    bool Complete = false;

    // Setting moves the shared total by the change times this step's share of the weight sum of that moment;
    // a change too small for a float raises nothing.
    float Progress() const { return _progress; }
    void SetProgress(float value);
    // The name of the step's node.
    const std::string& ItemName() const;

    // Runs the step from begin to completion (or holds it for ever once it has failed).
    engine::Routine LoadingRoutine();
    // Raises LoadingItemErrorAction with the step's name and the exception's full text.
    void WhenExceptionThrow(const std::exception_ptr& error);

    static inline Event<LoadingItemBase*> BeginEvent;
    static inline Event<LoadingItemBase*> CompleteEvent;
    static inline Event<LoadingItemBase*> KeyWordAvailableEvent;
    static inline Event<LoadingItemBase*> KeyWordUnavailableEvent;
    static inline Event<> AllCompleteEvent;
    static inline Event<LoadingItemBase*> ProgressChangeEvent;
    // (step name, error text)
    static inline Event<const std::string&, const std::string&> LoadingItemErrorAction;

    static float TotalProgress() { return _totalProgress; }
    static void SetTotalProgress(float value) { _totalProgress = value; }
    static bool AllComplete() { return _allComplete; }
    static void SetAllComplete(bool value) { _allComplete = value; }
    static float TotalWeight() { return _totalWeight; }
    // In order of registration; a step is listed once per activation. Destroyed steps read as null.
    static const std::vector<engine::Ref<LoadingItemBase>>& AllLoadingItems() { return _allLoadingItems; }

    static void ResetStaticFields();

    // Registers a step kind with the base's template fields; the kind adds its own to the returned type.
    template <typename T>
    static engine::ComponentType& RegisterStep(std::string name) {
        auto& type = engine::ComponentRegistry::Instance().Register<T>(std::move(name), engine::PhaseUpdate);
        engine::AddField(type, "KeyWordList", &T::KeyWordList);
        engine::AddField(type, "Weight", &T::Weight);
        engine::AddField(type, "MaxSimulationProgress", &T::MaxSimulationProgress);
        engine::AddField(type, "SimulationProgressSpeed", &T::SimulationProgressSpeed);
        engine::AddField(type, "KeyWordAvailableWithBeginCompleteEvent", &T::KeyWordAvailableWithBeginCompleteEvent);
        return type;
    }

protected:
    // The step's own work, run through the exception trap; every step kind overrides it.
    virtual IteratorRoutine ActualLoadingRoutine();
    // Registers the step; a kind that overrides it calls the base first.
    void OnEnable() override;
    // Advances the simulated progress.
    void OnUpdate() override;

private:
    // Marks the step failed, raises the error notice and logs the exception.
    void Fail(const std::exception_ptr& error);
    static bool EveryStepComplete();

    bool _started = false;
    float _progress = 0.0f;

    static inline float _totalWeight = 0.0f;
    static inline std::vector<engine::Ref<LoadingItemBase>> _allLoadingItems;
    static inline float _totalProgress = 0.0f;
    static inline bool _allComplete = false;
};
