/*
 * Carries a pass id and renew flag to the expiry tip, packed as the shared PassExpirePopupViewIps
 * that the tip's SetData expects.
 */
#include "features/shop/pass/PassPopupInfo.h"

#include <memory>
#include <utility>

#include "ui/params/ForcePopupParams.h"

PassPopupInfo::PassPopupInfo(std::string passId, bool isRenew)
    : ScreenPopInfo(GdsEnumForcedPopupType::BindAccountReminder, SceneEnum::City, 0, ViewName),
      _passId(std::move(passId)),
      _isRenew(isRenew) {}

std::any PassPopupInfo::ScreenParam() const {
    auto param = std::make_shared<PassExpirePopupViewIps>();
    param->PassId = _passId;
    param->IsRenew = _isRenew;
    return param;
}
