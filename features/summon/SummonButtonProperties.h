#pragma once
// What the 1, 10 and 30 pull buttons of a pool show and which alternative each one sends: free by the timer,
// paid with an item, or paid with gems (how much, and how much is missing). The pool page and the results
// screen both hold these and compute them by the same rule.

#include <cstdint>
#include <string>

class GdsSummon;
class UserData;

struct SummonButtonProperties {
    int32_t Cost1 = 0;
    int32_t Cost10 = 0;
    int32_t Cost30 = 0;
    bool CostUseItem1 = false;
    bool CostUseItem10 = false;
    bool CostUseItem30 = false;
    bool CostUseFreeTimes1 = false;
    bool CostUseFreeTimes10 = false;
    bool CostUseFreeTimes30 = false;
    bool CostGem1 = false;
    bool CostGem10 = false;
    bool CostGem30 = false;
    int32_t CostNeedGem1 = 0;
    int32_t CostNeedGem10 = 0;
    int32_t CostNeedGem30 = 0;
    // Not bounded: negative when the player holds more than the pull costs.
    int32_t CostNeedBGem1 = 0;
    int32_t CostNeedBGem10 = 0;
    int32_t CostNeedBGem30 = 0;
    std::string CostIconPath1;
    std::string CostIconPath10;
    std::string CostIconPath30;
    int32_t CostItemNum = 0;
    int32_t CostItemNumTen = 0;
    int32_t CostItemNumThirty = 0;
    int32_t OwnItemNum = 0;
    int32_t OwnItemNumOne = 0;
    int32_t OwnItemNumTen = 0;
    int32_t OwnItemNumThirty = 0;
    bool IsShowGuideFree = false;
    // The alternative index each button sends.
    int32_t _costIndex1 = 0;
    int32_t _costIndex10 = 0;
    int32_t _costIndex30 = 0;

    // The button rule over the pool at time. The gem fields of a free or item-paid button, and the amount of a
    // free button, keep their earlier values.
    void GetSummonButtonChange(const GdsSummon& pool, int64_t time, ::UserData& user);
};
