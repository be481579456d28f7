#pragma once
// The sprite of BasePath followed by the game language's number, on the image and the sprite renderer;
// loaded for this component, so it is released with it. Refreshed on activation and on a language change.

#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"

class I18NImageOrSpriteRenderer : public engine::Component {
public:
    // Template data.
    std::string BasePath;
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;
    engine::Ref<engine::Image> Image;

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<>::Subscription _languageChanged;
};
