/*
 * Hands the name and the parameter unchanged to the UI manager, or logs the screen name.
 */
#include "features/equipment/bag/BagScreens.h"

#include "platform/engine/Log.h"
#include "ui/framework/UiManager.h"

void OpenBagScreen(const std::string& name, const std::any& param) {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(name, param);
    else
        engine::Log::Error("Bag: no UI manager to open " + name);
}
