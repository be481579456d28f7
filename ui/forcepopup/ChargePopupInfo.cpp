#include "ui/forcepopup/ChargePopupInfo.h"

#include <any>
#include <utility>

#include "ui/framework/UiManager.h"

ChargePopupInfo::ChargePopupInfo(YieldResult yieldResult)
    : _yield(std::make_shared<YieldResult>(std::move(yieldResult))) {}

void ChargePopupInfo::DoPop(PopCallback callback) {
    UiManager* manager = UiManager::Instance();
    if (_yield->Items.empty() || !manager) {
        if (callback) callback(nullptr);
        return;
    }
    manager->ShowUi(ViewName, std::any(_yield), true, false, nullptr, [callback = std::move(callback)](IView* view) {
        if (callback) callback(view ? view->ViewObject() : nullptr);
    });
}
