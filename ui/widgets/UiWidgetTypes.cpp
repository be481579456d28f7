#include "ui/widgets/UiWidgetTypes.h"

#include "foundation/ui/FloatTarget.h"
#include "platform/engine/ComponentFields.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/FixedNativeBugToggle.h"
#include "ui/widgets/ImageTextSetting.h"
#include "ui/widgets/JsonEditor.h"
#include "ui/widgets/TableView.h"
#include "ui/widgets/EffectClip.h"
#include "ui/widgets/GiftCodeView.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/NameValueLabel.h"
#include "ui/widgets/RefreshMarkItem.h"
#include "ui/widgets/ShowErrorInfo.h"
#include "ui/widgets/UiButtonPendant.h"
#include "ui/widgets/UiFingersHoldDefine.h"
#include "ui/widgets/UiHelpShift.h"
#include "ui/widgets/UiSocialWidget.h"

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

    // Support, social, gift code and the small shared widgets.
    auto& helpShift = registry.Register<UiHelpShift>("UiHelpShift", engine::PhaseNone);
    AddField(helpShift, "RedPointButton", &UiHelpShift::RedPointButton);
    AddField(helpShift, "ContentText", &UiHelpShift::ContentText);
    AddField(helpShift, "Type", &UiHelpShift::Type);
    AddField(helpShift, "AqId", &UiHelpShift::AqId);
    auto& social = registry.Register<UiSocialWidget>("UiSocialWidget", engine::PhaseNone);
    AddField(social, "SocialType", &UiSocialWidget::SocialType);
    AddField(social, "SocialButton", &UiSocialWidget::SocialButton);
    AddField(social, "DomainUrl", &UiSocialWidget::DomainUrl);
    auto& giftCode = RegisterScreenType<GiftCodeView>("GiftCodeView");
    AddField(giftCode, "GetButton", &GiftCodeView::GetButton);
    AddField(giftCode, "InputField", &GiftCodeView::InputField);
    AddField(giftCode, "WaitPanel", &GiftCodeView::WaitPanel);
    auto& labelButton = registry.Register<LabelButton>("LabelButton", engine::PhaseNone);
    AddField(labelButton, "Btn", &LabelButton::Btn);
    AddField(labelButton, "Label", &LabelButton::Label);
    AddField(labelButton, "Bg", &LabelButton::Bg);
    auto& nameValue = registry.Register<NameValueLabel>("NameValueLabel", engine::PhaseNone);
    AddField(nameValue, "NameLabel", &NameValueLabel::NameLabel);
    AddField(nameValue, "ValueLabel", &NameValueLabel::ValueLabel);
    auto& refreshMark = registry.Register<RefreshMarkItem>("RefreshMarkItem", engine::PhaseNone);
    AddField(refreshMark, "Root", &RefreshMarkItem::Root);
    AddField(refreshMark, "TipText", &RefreshMarkItem::TipText);
    auto& pendant = registry.Register<UiButtonPendant>("UiButtonPendant", engine::PhaseNone);
    AddField(pendant, "OnClickSendDataLog", &UiButtonPendant::OnClickSendDataLog);
    AddField(pendant, "EventName", &UiButtonPendant::EventName);
    AddField(pendant, "EventValue", &UiButtonPendant::EventValue);
    auto& fingers = registry.Register<UiFingersHoldDefine>("UiFingersHoldDefine", engine::PhaseEndOfFrame);
    AddField(fingers, "TouchInputController", &UiFingersHoldDefine::TouchInputController);
    auto& clip = registry.Register<EffectClip>("EffectClip", engine::PhaseNone);
    AddField(clip, "RenderList", &EffectClip::RenderList);
    registry.Register<ShowErrorInfo>("ShowErrorInfo", engine::PhaseNone);
}
