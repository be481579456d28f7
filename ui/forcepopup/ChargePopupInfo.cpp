#include "ui/forcepopup/ChargePopupInfo.h"

#include <any>
#include <utility>

ChargePopupInfo::ChargePopupInfo(YieldResult yieldResult)
    : _yield(std::make_shared<YieldResult>(std::move(yieldResult))) {}

void ChargePopupInfo::DoPop(PopCallback callback) {
    if (_yield->Items.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    // The receive pop-up reads its rewards as the facade sends them, a shared Yield.
    OpenScreen(ViewName, std::any(std::static_pointer_cast<Yield>(_yield)), std::move(callback));
}
