#include "features/coop/worldboss/WorldBossPurchase.h"

#include <memory>
#include <utility>

#include "features/coop/worldboss/WorldBossRules.h"
#include "foundation/I18N.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "ui/dialogues/BuyChanceCommonDialogue.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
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
        const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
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

}  // namespace world_boss
