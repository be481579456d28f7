#include "ui/dialogues/CommonInstructionsView.h"

#include "platform/engine/Engine.h"

void CommonInstructionsView::AfterBaseOnEnable() {
    if (engine::Engine* engine = GetEngine()) _openedFrame = engine->FrameCount();
}

void CommonInstructionsView::OnEndOfFrame() {
    UiViewComponent::OnEndOfFrame();
    engine::Engine* engine = GetEngine();
    // The press that opened the overlay (in the same frame) does not close it.
    if (engine && engine->FrameCount() > _openedFrame && engine->GetInput().PointerDown()) CloseMethod();
}
