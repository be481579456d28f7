#pragma once
// The forced pop-up kinds of the shop: a one-time package offer (the fund offer's kind lives with the funds, the
// choice package's with the packages, the pass hint's with the passes). A forced package offer that no longer
// passes its pop-up check shows nothing and clears the package's pop-up mark.

#include <memory>
#include <string>
#include <utility>

#include "ui/forcepopup/ScreenPopInfo.h"
#include "ui/params/ForcePopupParams.h"

// A package offer: the package id and whether the queue forced it; the screen gets both in its Ips record.
template <class Ips>
class PackagePopInfo : public ScreenPopInfo {
protected:
    PackagePopInfo(GdsEnumForcedPopupType type, int32_t order, const char* viewName, std::string packageId, bool forced)
        : ScreenPopInfo(type, SceneEnum::City, order, viewName), _packageId(std::move(packageId)), _forced(forced) {}

    std::any ScreenParam() const override {
        auto param = std::make_shared<Ips>();
        param->PackageId = _packageId;
        param->ForcePopup = _forced;
        return param;
    }

    std::string _packageId;
    bool _forced;
};

class OneTimePackagePopInfo : public PackagePopInfo<OtpIpsViewParam> {
public:
    static constexpr const char* ViewName = "OneTimePackagePopupView";
    static constexpr const char* MarkCommandName = "otp_popup_mark";
    // Ordered by the package record's Order.
    OneTimePackagePopInfo(std::string packageId, bool forced);
    // Shows nothing when the player no longer meets the package's player requirements.
    void DoPop(PopCallback callback) override;
};

// Adds the kinds above, the fund's, the choice package's and the pass hint's to ForcePopupKinds under their class
// names.
void RegisterShopPopupKinds();
