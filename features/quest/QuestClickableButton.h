#pragma once
// A tap area of a quest-set node (the level buttons of the modes panel). Its taps go out through a static
// event; a release that did not start on its own collider goes out as a touch-out, which closes the panel.

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class Clickable;

class QuestClickableButton : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
public:
    engine::Ref<Clickable> ButtonClickable;

    static inline Event<QuestClickableButton*> ClickEvent;
    static inline Event<QuestClickableButton*> TouchOutColliderEvent;
    static void ResetStaticFields() {
        ClickEvent.Clear();
        TouchOutColliderEvent.Clear();
    }

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClickableClick(Clickable* clicked);
    engine::Routine TouchOutRoutine();

    bool _mouseDown = false;
    bool _mouseUp = false;
    engine::Vector2 downPosition_;
    Event<Clickable*>::Subscription clickSubscription_;
};
