#pragma once
// The start-up error box with the error's text and a button that copies it to the clipboard once per opening.

#include "ui/dialogues/CommonDialogue.h"

class BetterErrorLogView : public CommonDialogue {
public:
    static constexpr const char* Name = "BetterErrorLogView";

    engine::Ref<engine::Text> ShowErrorText;
    engine::Ref<engine::Button> CopyButton;

    std::string ViewName() const override { return Name; }
    void SetData(const std::any& param) override;
    // Copies the shown error text, and makes the button unclickable until the box opens again.
    void CopyButtonClick();

protected:
    void NewEnable() override;
    void NewOnDisable() override;
};
