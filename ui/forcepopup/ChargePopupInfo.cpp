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
    // The receive pop-up reads its rewards as the facade sends them, a shared Yield.
    manager->ShowUi(ViewName, std::any(std::static_pointer_cast<Yield>(_yield)), true, false, nullptr, [callback = std::move(callback)](IView* view) {
        if (callback) callback(view ? view->ViewObject() : nullptr);
    });
}
