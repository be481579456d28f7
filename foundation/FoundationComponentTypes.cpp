/*
 * Registers four component types with the engine under fixed names, each with the phase it runs
 * in, and exposes one data field on each of the last two. The queue components take the
 * late-update phase, matching the OnLateUpdate they override; EventsPoster takes the update phase
 * for its OnUpdate.
 */
#include "foundation/FoundationComponentTypes.h"

#include "foundation/EventsPoster.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/MillisecondsStopWatch.h"
#include "platform/engine/ComponentFields.h"

void RegisterFoundationComponentTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<MainThreadDelegateAction>("MainThreadDelegateAction", engine::PhaseLateUpdate);
    registry.Register<CanSuspendMainThreadDelegateAction>("CanSuspendMainThreadDelegateAction",
                                                          engine::PhaseLateUpdate);
    auto& poster = registry.Register<EventsPoster>("EventsPoster", engine::PhaseUpdate);
    engine::AddField(poster, "EventInfos", &EventsPoster::EventInfos);
    auto& stopWatch = registry.Register<MillisecondsStopWatch>("MillisecondsStopWatch", engine::PhaseUpdate);
    engine::AddField(stopWatch, "TimeCount", &MillisecondsStopWatch::TimeCount);
}
