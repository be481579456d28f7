#include "ui/respond/AnyDataChangeListener.h"

#include "startup/boot/GameController.h"

void AnyDataChangeListener::ResetStaticFields() {
    EnterGameBefore = false;
    AnyDataChangeEvent.Clear();
}

void AnyDataChangeListener::OnEnable() {
    EnterGameBefore = false;
    enterGameToken_ = GameController::EnterGameAction.Add([] { EnterGameBefore = true; });
}

void AnyDataChangeListener::OnDisable() {
    GameController::EnterGameAction.Remove(enterGameToken_);
    enterGameToken_ = 0;
}
