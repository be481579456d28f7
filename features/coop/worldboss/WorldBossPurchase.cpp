/*
 * Takes a challenge purchase from price to command. RefreshPrice fills the caller's price and
 * text, OfferPurchase decides between a tip and the dialogue, and the dialogue's confirm checks
 * the price before BuyChallengeTimes sends the command. The standings are looked up anew at each
 * step, so callers keep just the price pointer and the text.
 */
#include "features/coop/worldboss/WorldBossPurchase.h"

#include <memory>
#include <utility>

#include "features/coop/worldboss/WorldBossCommands.h"
#include "features/coop/worldboss/WorldBossRules.h"
#include "foundation/I18N.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "ui/dialogues/BuyChanceCommonDialogue.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"

namespace world_boss {

int64_t PriceAmount(const Cost* price) {
    if (!price || price->Items.empty() || !price->Items.front()) return 0;
    return price->Items.front()->GetRequireValue(nullptr);
}

void ShowPurchaseDialogue(const std::string& content, const Cost* price, int32_t buyTimes, int32_t maxBuyTimes,
                          std::function<void()> buy) {
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    // The price belongs to the design table, which outlives the dialogue.
    auto confirm = [price, buy = std::move(buy)] {
        // Fetched on confirm rather than captured, so whatever the player gained or spent while
        // the dialogue was open counts.
        const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
        // A null price skips the check and goes straight to the purchase.
        if (price && price->Check(user.get(), nullptr) != 0) {
            ViewHelper::ShowGemNotEnoughResourceView(PriceAmount(price));
            return;
        }
        if (buy) buy();
    };
    auto param = std::make_shared<BuyChanceCommonDialogueParam>(
        I18N::GetString("common_dialogue_title"), content, I18N::GetString("ui_buy"), I18N::GetString("ui_cancel"),
        std::move(confirm), nullptr, true, false, RemainingPurchasesText(buyTimes, maxBuyTimes));
    manager->ShowUi(BuyChanceCommonDialogue::Name, std::shared_ptr<UiViewParam>(std::move(param)));
}

int32_t HeldBuyTimes() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // 0 is a real count, a player who has bought nothing, so missing data needs a value of its
    // own.
    return user && user->WorldBossData ? user->WorldBossData->BuyTimes : -1;
}

void RefreshPrice(const Cost*& price, std::string& content) {
    const GdsWorldBoss* boss = GdsManager::GdsWorldBoss();
    const int32_t buyTimes = HeldBuyTimes();
    if (!boss || buyTimes == -1) return;
    price = PurchasePrice(boss->ChallengeTimeCostList, buyTimes);
    // When there is no purchase text the old one is emptied, not kept beside a new price.
    content = PurchaseText(boss->ChallengeTimeCostList, buyTimes).value_or(std::string());
}

void BuyChallengeTimes() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->WorldBossData) return;
    std::make_shared<WorldBossBuyChallengeTimesCommand>(user->UpdateTime, user, user->WorldBossData->BuyTimes)
        ->Execute();
}

void OfferPurchase(bool canFight, const std::string& content, const Cost* price, int32_t maxBuyTimes) {
    const int32_t buyTimes = HeldBuyTimes();
    // Without purchase data there is no price to offer.
    if (!PurchaseOffered(buyTimes, maxBuyTimes)) {
        ShowTip("ui_world_boss_buy_chances_none");
        return;
    }
    if (!canFight) {
        ShowTip("ui_world_boss_cannot_fight");
        return;
    }
    // The price and text are as old as the caller's last RefreshPrice, while the count was read
    // just now.
    ShowPurchaseDialogue(content, price, buyTimes, maxBuyTimes, &BuyChallengeTimes);
}

void ShowTip(const char* key) { CommonNoticeTip::ShowNotice(I18N::GetString(key)); }

std::string ChancesInfo(int32_t count) {
    std::string text = I18N::GetString("ui_world_boss_chances_info");
    // 3 is the length of "{0}". With count 2, "Get {0} more" becomes "Get 2 more"; a text without
    // the placeholder is returned unchanged.
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(count));
    return text;
}

}  // namespace world_boss
