#pragma once
// The one-time package's entry of the forced pop-up queue, also opened directly (forced flag off) from its HUD
// entry and the season event. A package offer that the player's ranges no longer allow, or a forced one that no
// longer passes its pop-up check, shows nothing; the latter also clears the package's pop-up mark.

#include <string>

#include "features/shop/ShopPopInfos.h"

class OneTimePackagePopInfo : public PackagePopInfo<OtpIpsViewParam> {
public:
    static constexpr const char* ViewName = "OneTimePackagePopupView";
    static constexpr const char* MarkCommandName = "otp_popup_mark";
    // Ordered by the package record's Order.
    OneTimePackagePopInfo(std::string packageId, bool forced);
    // Shows nothing when the player no longer meets the package's player requirements.
    void DoPop(PopCallback callback) override;
};
