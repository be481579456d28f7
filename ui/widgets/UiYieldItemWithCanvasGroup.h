#pragma once
// A reward cell wrapped for animations: its opacity through a canvas group and its uniform scale.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Canvas.h"

class UiYieldItem;

class UiYieldItemWithCanvasGroup : public engine::Component {
public:
    engine::Ref<UiYieldItem> YieldItem;
    engine::Ref<engine::CanvasGroup> CanvasGroup;

    // Nothing without a canvas group.
    void SetAlpha(float value);
    void SetScale(float value);
};
