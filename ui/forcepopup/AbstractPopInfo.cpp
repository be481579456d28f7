/*
 * Backs the queue's preload step and gives the derived entries their way to open a screen.
 * LoadResource creates the template handle, subscribes to load failures and then starts the load,
 * so the queue can poll ResourceReady and ResourceFailed. UnLoadResource undoes both the handle
 * and the subscription, after which LoadResource may run again.
 */
#include "ui/forcepopup/AbstractPopInfo.h"

#include <utility>

#include "platform/engine/Template.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiManager.h"

AbstractPopInfo::~AbstractPopInfo() {
    if (_failToken) AssetBundleManager::LoadFailedEvent.Remove(_failToken);
}

void AbstractPopInfo::LoadResource() {
    if (PopupTemplate) return;
    std::optional<std::string> path = GetPopupTemplatePath();
    if (!path || path->empty()) return;
    PopupTemplate =
        std::make_shared<ResourceUnit<engine::Template>>(*path, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
    // The manager never calls a failed load back; it names the failed address instead.
    _loadFailed = std::make_shared<bool>(false);
    // The subscription comes before Load, so a failure reported during that call is still heard.
    // The handler holds the flag weakly and its own copy of the address, so it never touches this
    // object.
    _failToken = AssetBundleManager::LoadFailedEvent.Add(
        [failed = std::weak_ptr<bool>(_loadFailed), address = *path](const std::string& name) {
            if (name != address) return;
            if (auto flag = failed.lock()) *flag = true;
        });
    PopupTemplate->Load();
}

void AbstractPopInfo::UnLoadResource() {
    // Zeroing the token keeps the destructor from removing the same subscription twice.
    if (_failToken) AssetBundleManager::LoadFailedEvent.Remove(std::exchange(_failToken, 0));
    if (!PopupTemplate) return;
    PopupTemplate->Unload();
    PopupTemplate.reset();
}

bool AbstractPopInfo::ResourceReady() const { return !PopupTemplate || PopupTemplate->Loaded; }

std::optional<std::string> AbstractPopInfo::ScreenTemplatePath(std::string_view viewName) {
    const ScreenEntry* entry = ScreenRegistry::Find(viewName);
    if (!entry) return std::nullopt;
    return std::string(entry->path);
}

void AbstractPopInfo::OpenScreen(const std::string& viewName, const std::any& param, PopCallback callback) {
    UiManager* manager = UiManager::Instance();
    if (!manager) {
        if (callback) callback(nullptr);
        return;
    }
    manager->ShowUi(viewName, param, true, false, nullptr, [callback = std::move(callback)](IView* view) {
        if (callback) callback(view ? view->ViewObject() : nullptr);
    });
}
