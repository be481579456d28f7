#include "ui/UiResets.h"

#include "foundation/StaticResetRegistry.h"
#include "platform/engine/TouchInputController.h"
#include "ui/widgets/JsonEditor.h"
#include "ui/widgets/TableView.h"

void RegisterUiResets() {
    StaticResetRegistry::Add("TableView", &TableView::ResetStaticFields);
    StaticResetRegistry::Add("JsonEditor", &JsonEditor::ResetStaticFields);
    StaticResetRegistry::Add("StringValueEditor", &StringValueEditor::ResetStaticFields);
    StaticResetRegistry::Add("TouchInputController", &engine::TouchInputController::ResetStaticFields);
}
