#include "features/tutorial/TutorialTypes.h"

#include "features/tutorial/TutorialEventComponent.h"
#include "features/tutorial/TutorialEventListener.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterTutorialTypes() {
    engine::ComponentRegistry::Instance().Register<TutorialEventListener>("TutorialEventListener", engine::PhaseNone);
    TutorialEventComponent::RegisterType();
}
