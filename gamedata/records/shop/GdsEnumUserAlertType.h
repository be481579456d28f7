#pragma once
// The purchase alerts the store side reports for a refused or limited purchase.

#include <cstdint>

enum class GdsEnumUserAlertType : int32_t {
    Null = -1,
    Uncertificate = 0,
    UncertificateStrict = 1,
    UnderAge = 2,
    UnderAgeStrict = 3,
    Prohibited = 4,
    ProhibitedStrict = 5,
    PurchaseSingleLimit = 6,
    PurchaseSingleLimitStrict = 7,
    PurchaseTotalLimit = 8,
    PurchaseTotalLimitStrict = 9,
};
