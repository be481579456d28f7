#include "ui/widgets/UiWidgetTypes.h"

#include "foundation/ui/FloatTarget.h"
#include "platform/engine/ComponentFields.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/FixedNativeBugToggle.h"
#include "ui/widgets/ImageTextSetting.h"
#include "ui/widgets/JsonEditor.h"
#include "ui/widgets/TableView.h"

void RegisterUiWidgetTypes() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("TableView")) return;
    auto& table = registry.Register<TableView>("TableView", engine::PhaseNone);
    AddField(table, "MCell", &TableView::MCell);
    AddField(table, "FocusPoint", &TableView::FocusPoint);
    AddField(table, "MCellInterval", &TableView::MCellInterval);
    AddField(table, "CellName", &TableView::CellName);

    auto& toggle = registry.Register<FixedNativeBugToggle>("FixedNativeBugToggle", engine::PhaseNone);
    AddField(toggle, "interactable", &FixedNativeBugToggle::interactable);
    AddField(toggle, "transition", &FixedNativeBugToggle::transition);
    AddField(toggle, "targetGraphic", &FixedNativeBugToggle::targetGraphic);
    AddField(toggle, "toggleTransition", &FixedNativeBugToggle::toggleTransition);
    AddField(toggle, "graphic", &FixedNativeBugToggle::graphic);
    AddField(toggle, "onValueChanged", &FixedNativeBugToggle::onValueChanged);
    AddField(toggle, "m_Group", &FixedNativeBugToggle::m_Group);
    AddField(toggle, "m_IsOn", &FixedNativeBugToggle::m_IsOn);
    auto& group = registry.Register<FixedNativeBugToggleGroup>("FixedNativeBugToggleGroup", engine::PhaseNone);
    AddField(group, "ImproveMode", &FixedNativeBugToggleGroup::ImproveMode);
    AddField(group, "m_AllowSwitchOff", &FixedNativeBugToggleGroup::m_AllowSwitchOff);

    auto& row = registry.Register<StringValueEditor>("StringValueEditor", engine::PhaseNone);
    AddField(row, "FirstText", &StringValueEditor::FirstText);
    AddField(row, "KeyInputField", &StringValueEditor::KeyInputField);
    AddField(row, "ContentInputField", &StringValueEditor::ContentInputField);
    AddField(row, "ContentToggle", &StringValueEditor::ContentToggle);
    AddField(row, "NoCheckMark", &StringValueEditor::NoCheckMark);
    AddField(row, "EnterButton", &StringValueEditor::EnterButton);
    AddField(row, "EnterButtonText", &StringValueEditor::EnterButtonText);
    AddField(row, "CopyButton", &StringValueEditor::CopyButton);
    AddField(row, "RemoveButton", &StringValueEditor::RemoveButton);
    auto& editor = registry.Register<JsonEditor>("JsonEditor", engine::PhaseNone);
    AddField(editor, "StringValueEditorTemplate", &JsonEditor::StringValueEditorTemplate);
    AddField(editor, "StringValueEditorsRoot", &JsonEditor::StringValueEditorsRoot);
    AddField(editor, "ProgressText", &JsonEditor::ProgressText);
    AddField(editor, "GotoLastButton", &JsonEditor::GotoLastButton);

    auto& floatTarget = registry.Register<FloatTarget>("FloatTarget", engine::PhaseUpdate);
    AddField(floatTarget, "FloatViewAlignmentType", &FloatTarget::FloatViewAlignmentType);
    AddField(floatTarget, "DisX", &FloatTarget::DisX);
    AddField(floatTarget, "DisY", &FloatTarget::DisY);
    registry.Register<ImageTextSetting>("ImageTextSetting", engine::PhaseNone);
    auto& helper = registry.Register<ViewHelper>("ViewHelper", engine::PhaseNone);
    AddField(helper, "Fps", &ViewHelper::Fps);
    AddField(helper, "MonsterHeightUnitField", &ViewHelper::MonsterHeightUnitField);
    AddField(helper, "MonsterDepthUnitField", &ViewHelper::MonsterDepthUnitField);
    AddField(helper, "BombFireColors", &ViewHelper::BombFireColors);

    auto& sprite = registry.Register<AsynchronousLoadSpriteComponent>("AsynchronousLoadSpriteComponent",
                                                                      engine::PhaseNone);
    AddField(sprite, "UsedInspectorPath", &AsynchronousLoadSpriteComponent::UsedInspectorPath);
    AddField(sprite, "Path", &AsynchronousLoadSpriteComponent::Path);
    AddField(sprite, "Image", &AsynchronousLoadSpriteComponent::Image);
    AddField(sprite, "SpriteRenderer", &AsynchronousLoadSpriteComponent::SpriteRenderer);
}
