#pragma once
// The forced pop-up kinds of the shop: a choice package, a fund offer, a one-time package offer and a pass
// expiry or renewal hint. A forced package offer that no longer passes its pop-up check shows nothing and
// clears the package's pop-up mark.

#include <string>

#include "ui/forcepopup/ScreenPopInfo.h"

class ChoicePackagePopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "ChoicePackageView";
    static constexpr const char* MarkCommandName = "cpu_popup_mark";
    // Ordered by the package record's PopupOrder.
    ChoicePackagePopInfo(std::string packageId, bool forced);
    void DoPop(PopCallback callback) override;

protected:
    std::any ScreenParam() const override;

private:
    std::string _packageId;
    bool _forced;
};

// Opens on the map, ordered by the fund record's Order + 100.
class FundPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "FundPopupView";
    static constexpr int32_t OrderOffset = 100;
    explicit FundPopInfo(std::string fundId);

protected:
    std::any ScreenParam() const override;

private:
    std::string _fundId;
};

class OneTimePackagePopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "OneTimePackagePopupView";
    static constexpr const char* MarkCommandName = "otp_popup_mark";
    // Ordered by the package record's Order.
    OneTimePackagePopInfo(std::string packageId, bool forced);
    // Shows nothing when the player no longer meets the package's player requirements.
    void DoPop(PopCallback callback) override;

protected:
    std::any ScreenParam() const override;

private:
    std::string _packageId;
    bool _forced;
};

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

// Adds the kinds above to ForcePopupKinds under their class names.
void RegisterShopPopupKinds();
