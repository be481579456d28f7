#pragma once
// The forced pop-up kind of a fund offer.

#include <any>
#include <cstdint>
#include <string>

#include "ui/forcepopup/ScreenPopInfo.h"

// Opens on the map, ordered by the fund record's Order + 100 (0 for a fund without a record).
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
