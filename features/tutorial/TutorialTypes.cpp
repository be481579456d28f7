/*
 * Makes the tutorial's components and views known by name in one call, and adds the gesture
 * reader's static state to the common reset.
 */
#include "features/tutorial/TutorialTypes.h"

#include "features/tutorial/GestureUtil.h"
#include "features/tutorial/OpenNotificationView.h"
#include "features/tutorial/PlayerNameChooseView.h"
#include "features/tutorial/TutorialEventComponent.h"
#include "features/tutorial/TutorialEventListener.h"
#include "features/tutorial/TutorialLayoutFitters.h"
#include "features/tutorial/TutorialView.h"
#include "features/tutorial/UiMaskHole.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterTutorialTypes() {
    // The listener asks for no engine phase, unlike TutorialView, which adds PhaseUpdate for its
    // OnUpdate.
    engine::ComponentRegistry::Instance().Register<TutorialEventListener>("TutorialEventListener", engine::PhaseNone);
    TutorialEventComponent::RegisterType();
    TutorialView::RegisterType();
    UiMaskHole::RegisterTypes();
    GestureUtil::RegisterType();
    RegisterTutorialLayoutTypes();
    // Static state outlives every component, so it is reset separately.
    StaticResetRegistry::Add("GestureUtil", &GestureUtil::ResetStaticFields);
    PlayerNameChooseView::Register();
    OpenNotificationView::Register();
}
