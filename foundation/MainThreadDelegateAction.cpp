/*
 * Empties each static queue in the late update of the scene's one draining instance; the
 * suspendable queue also passes a stop test reading Suspend.
 */
#include "foundation/MainThreadDelegateAction.h"

void MainThreadDelegateAction::ResetStaticFields() { Queue().Clear(); }

void MainThreadDelegateAction::OnLateUpdate() {
    if (IsDrainingInstance()) Queue().Drain();
}

void CanSuspendMainThreadDelegateAction::ResetStaticFields() {
    Suspend = false;
    Queue().Clear();
}

void CanSuspendMainThreadDelegateAction::OnLateUpdate() {
    if (IsDrainingInstance()) Queue().Drain([] { return Suspend.load(); });
}
