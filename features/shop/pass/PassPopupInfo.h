#pragma once
// The forced pop-up of a pass hint: the tip that the pass is about to end (isRenew) or has ended, opened in
// the city once the server has accepted the "check_pass_hint".

#include <any>
#include <string>

#include "ui/forcepopup/ScreenPopInfo.h"

class PassPopupInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "PassExpireTipPopupView";
    PassPopupInfo(std::string passId, bool isRenew);

protected:
    std::any ScreenParam() const override;

private:
    std::string _passId;
    bool _isRenew;
};
