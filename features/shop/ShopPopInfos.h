#pragma once
// The forced pop-up kinds of the shop: the package offers' shared base (the one-time and choice packages' kinds live
// with the packages, the fund offer's with the funds, the pass hint's with the passes).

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

// Adds the one-time package's, the fund's, the choice package's and the pass hint's to ForcePopupKinds under their
// class names.
void RegisterShopPopupKinds();
