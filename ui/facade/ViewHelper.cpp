#include "ui/facade/ViewHelper.h"

#include "foundation/ui/PagedScrollRect.h"
#include "platform/engine/tween/Tweens.h"

void ViewHelper::SpecialScrollRectHorizontalMoveMethod(engine::Node* transform, float posX, float time) {
    if (transform) engine::TweenLocalMoveX(*transform, posX, time);
}

void ViewHelper::OnEnable() { InstallViewHelperHooks(); }

void InstallViewHelperHooks() { SpecialScrollRect::MoveAction = &ViewHelper::SpecialScrollRectHorizontalMoveMethod; }
