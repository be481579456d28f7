#pragma once
// The choice package's entry of the forced pop-up queue, ordered by the package record's PopupOrder. A forced
// entry whose package no longer passes the pop-up check shows nothing and clears the package's pop-up mark.

#include <string>

#include "features/shop/ShopPopInfos.h"

class ChoicePackagePopInfo : public PackagePopInfo<ChoicePackageViewIps> {
public:
    static constexpr const char* ViewName = "ChoicePackageView";
    static constexpr const char* MarkCommandName = "cpu_popup_mark";
    ChoicePackagePopInfo(std::string packageId, bool forced);
    void DoPop(PopCallback callback) override;
};
