/*
 * Writes one animated float to the canvas group's alpha and another to the node's three scale
 * axes.
 */
#include "ui/widgets/UiYieldItemWithCanvasGroup.h"

#include "platform/engine/Node.h"

void UiYieldItemWithCanvasGroup::SetAlpha(float value) {
    if (engine::CanvasGroup* group = CanvasGroup.Get()) group->alpha = value;
}

void UiYieldItemWithCanvasGroup::SetScale(float value) { GetNode()->Rect().localScale = {value, value, value}; }
