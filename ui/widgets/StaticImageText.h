#pragma once
// Shows a fixed text with image pieces when activated, in the current game language.

#include <string>

#include "foundation/ui/ImageText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class StaticImageText : public engine::Component {
public:
    // Template data.
    engine::Ref<::ImageText> ImageText;
    std::string Text;

protected:
    void OnEnable() override;
};
