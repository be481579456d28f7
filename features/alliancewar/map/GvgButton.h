#pragma once
// A tappable sprite of the war map: a release over the same collider raises ClickEvent while the button is
// available; an unavailable button is drawn in its unavailable colour and raises nothing.

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"

class GvgButton : public engine::Component, public engine::IPointerClickHandler {
public:
    Event<> ClickEvent;
    // The initial availability comes from the template.
    bool AvailableField = true;
    engine::Ref<engine::SpriteRenderer> ButtonPicture;
    engine::Color UnavailableColor{0.5f, 0.5f, 0.5f, 1.0f};

    bool Available() const { return AvailableField; }
    // A different value is stored and recolours the picture.
    void SetAvailable(bool value);

    void OnPointerClick(const engine::PointerEvent& e) override;

    static void RegisterType();

protected:
    void OnCreate() override { ApplyColor(); }

private:
    void ApplyColor();
};
