/*
 * Each enable hides the spinner and restarts one delay routine, stopping the previous one first so
 * that an old timer cannot show it early.
 */
#include "ui/dialogues/AsynchronousWaitingMaskView.h"

void AsynchronousWaitingMaskView::OnEnable() {
    _delayShowWaitingCircleMaskCor.Stop();
    if (engine::Node* circle = WaitingCircle.Get()) circle->SetActive(false);
    _delayShowWaitingCircleMaskCor = StartRoutine(DelayShowWaitingCircle());
}

engine::Routine AsynchronousWaitingMaskView::DelayShowWaitingCircle() {
    co_await engine::WaitForSecondsRealtime(DelaySeconds);
    if (engine::Node* circle = WaitingCircle.Get()) circle->SetActive(true);
}
