#pragma once
// The common message box: a title, a text and one or two buttons, each playing the click sound, closing the box
// and then running the caller's action. Its name, template address and layer come from the screen registry;
// the small derived screens give another name (another template or layer) and bind their own controls in
// NewEnable and NewOnDisable.

#include <any>
#include <functional>
#include <string>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class CommonDialogue : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "CommonDialogue";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> ContentsText;
    // The single button and its label.
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> ButtonText;
    // The two buttons and their labels.
    engine::Ref<engine::Button> Button0;
    engine::Ref<engine::Text> ButtonText0;
    engine::Ref<engine::Button> Button1;
    engine::Ref<engine::Text> ButtonText1;
    engine::Ref<engine::Button> CloseBtn;
    engine::NodeRef FAQButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;

    // Fills the box from a CommonDialogueViewParam (or a derived record); any other parameter leaves it as it
    // was.
    void SetData(const std::any& param) override;

    // The single button and the first of two run the first callback, the second button the second one.
    void ButtonClick();
    void Button0Click();
    void Button1Click();

protected:
    // Binds and unbinds a derived dialogue's own controls.
    virtual void NewEnable() {}
    virtual void NewOnDisable() {}

    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

    std::function<void()> _btn0CallBack;
    std::function<void()> _btn1CallBack;

private:
    // Sound, close, then the callback: a callback that opens this screen again fills the reopened box.
    void Click(const std::function<void()>& callBack);

    EventToken buttonToken_ = 0;
    EventToken button0Token_ = 0;
    EventToken button1Token_ = 0;
};

// The same box on another template.
class ConfirmDialogT2 : public CommonDialogue {
public:
    static constexpr const char* Name = "ConfirmDialogT2";
    std::string ViewName() const override { return Name; }
};

// The box shown during start-up, from the built-in resources.
class PreloadCommonDialogue : public CommonDialogue {
public:
    static constexpr const char* Name = "PreloadCommonDialogue";
    std::string ViewName() const override { return Name; }
};

// The start-up error box on the Error layer, from the built-in resources.
class PreloadErrorDialogue : public CommonDialogue {
public:
    static constexpr const char* Name = "PreloadErrorDialogue";
    std::string ViewName() const override { return Name; }
};

// Registers a dialogue type: the screen's fields and the common box's controls; a derived dialogue adds its own
// to the returned type.
template <class T>
engine::ComponentType& RegisterCommonDialogueType(const char* name) {
    using engine::AddField;
    auto& type = RegisterScreenType<T>(name);
    AddField(type, "TitleText", &CommonDialogue::TitleText);
    AddField(type, "ContentsText", &CommonDialogue::ContentsText);
    AddField(type, "Button", &CommonDialogue::Button);
    AddField(type, "ButtonText", &CommonDialogue::ButtonText);
    AddField(type, "Button0", &CommonDialogue::Button0);
    AddField(type, "ButtonText0", &CommonDialogue::ButtonText0);
    AddField(type, "Button1", &CommonDialogue::Button1);
    AddField(type, "ButtonText1", &CommonDialogue::ButtonText1);
    AddField(type, "CloseBtn", &CommonDialogue::CloseBtn);
    AddField(type, "FAQButton", &CommonDialogue::FAQButton);
    return type;
}
