#pragma once
// The challenge purchase as the world boss screens offer it, and the small pieces both screens show: the
// purchase dialogue with the price text and the purchases left, whose confirm opens the gem shortage dialogue
// when the price is not met, else buys; the tips; the free-grant text.

#include <cstdint>
#include <functional>
#include <string>

class Cost;

namespace world_boss {

// The required amount of the price's first item; 0 without one.
int64_t PriceAmount(const Cost* price);
// The held standings' purchases; -1 without standings or purchase data.
int32_t HeldBuyTimes();
// The price and text of the next purchase; both unchanged without purchase data.
void RefreshPrice(const Cost*& price, std::string& content);
// Sends the purchase with the held purchase count.
void BuyChallengeTimes();
void ShowPurchaseDialogue(const std::string& content, const Cost* price, int32_t buyTimes, int32_t maxBuyTimes,
                          std::function<void()> buy);
// The purchase button: a tip when no purchase is left (or there is no purchase data) or outside the fight,
// else the dialogue.
void OfferPurchase(bool canFight, const std::string& content, const Cost* price, int32_t maxBuyTimes);
void ShowTip(const char* key);
// "ui_world_boss_chances_info" with the grant's challenges in place of "{0}".
std::string ChancesInfo(int32_t count);

}  // namespace world_boss
