#pragma once
// The war's two-button dialogue: the common dialogue under its own name, template and layer
// ("GVGCancelRegisterPopup").

#include <string>

#include "ui/dialogues/CommonDialogue.h"

class GvgCommonDialogue : public CommonDialogue {
public:
    static constexpr const char* Name = "GVGCancelRegisterPopup";
    std::string ViewName() const override { return Name; }

    static void RegisterType() { RegisterCommonDialogueType<GvgCommonDialogue>("GvgCommonDialogue"); }
};
