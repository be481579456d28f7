/*
 * Lets the base finish its end-of-frame work, then polls the pointer and closes.
 */
#include "ui/dialogues/CommonInstructionsView.h"

#include "platform/engine/Engine.h"

void CommonInstructionsView::OnEndOfFrame() {
    UiViewComponent::OnEndOfFrame();
    engine::Engine* engine = GetEngine();
    if (engine && engine->GetInput().PointerDown()) CloseMethod();
}
