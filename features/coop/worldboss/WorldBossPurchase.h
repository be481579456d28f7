#pragma once
// The challenge purchase as the world boss screens offer it: the purchase dialogue with the price text and the
// purchases left, whose confirm opens the gem shortage dialogue when the price is not met, else buys.

#include <cstdint>
#include <functional>
#include <string>

class Cost;

namespace world_boss {

// The required amount of the price's first item; 0 without one.
int64_t PriceAmount(const Cost* price);
void ShowPurchaseDialogue(const std::string& content, const Cost* price, int32_t buyTimes, int32_t maxBuyTimes,
                          std::function<void()> buy);

}  // namespace world_boss
