#include "startup/loading/ManagerInitLoadingItem.h"

#include "foundation/messenger/NewMessengerManager.h"
#include "platform/engine/ComponentFields.h"
#include "startup/boot/StartupHooks.h"

IteratorRoutine ManagerInitLoadingItem::ActualLoadingRoutine() {
    if (IsPre) {
        NewMessengerManager::InitBeforeLogin();
        co_return;
    }
    // The view helper lives for the run, so what the tutorial binds to it stays loaded; without one the step
    // holds the loads.
    engine::Component* owner = StartupHooks::ViewHelperComponent();
    co_yield StartupHooks::LoadTutorialResourcesRoutine(owner ? owner : this);
    co_yield StartupHooks::LoadNoneDestroyedRoutine();
    NewMessengerManager::InitAfterLogin();
}

void ManagerInitLoadingItem::Register() {
    auto& type = RegisterStep<ManagerInitLoadingItem>("ManagerInitLoadingItem");
    engine::AddField(type, "IsPre", &ManagerInitLoadingItem::IsPre);
}
