/*
 * Turns the player's purchase count and the game record for an energy kind into the pop-up's two
 * texts, then carries out the purchase. SetData stores the kind and raises the data change;
 * UpdateInternalData picks the record for that kind and fills count, limit, price and texts, which
 * Refresh copies to the labels. ConfirmBuy works from the same model fields, so the gem test uses
 * the price that was put into the text rather than one looked up afresh.
 */
#include "features/arena/ranked/RankArenaBuyFightTimesPopupView.h"

#include <vector>

#include "base/CompositeFormat.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/AbstractCommand.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "player/PlayerCommands.h"
#include "player/TrainTowerSettingOf.h"
#include "player/UserData.h"
#include "player/records/AccountRecords.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"

using PlinthUtils::Utility;

namespace {

// The gems of the first item of the purchase's price; 0 past the list, so a pop-up opened with no purchase
// left shows nothing to pay and the command's own check refuses the confirmation.
int32_t PurchaseGems(const std::vector<std::shared_ptr<Cost>>& prices, int32_t bought) {
    // The number of purchases already made is the index of the next price. With three prices, 2
    // made gives the third price and 3 made gives 0.
    if (bought < 0 || static_cast<size_t>(bought) >= prices.size()) return 0;
    const std::shared_ptr<Cost>& price = prices[static_cast<size_t>(bought)];
    if (!price || price->Items.empty() || !price->Items.front()) return 0;
    return static_cast<int32_t>(price->Items.front()->RequireValue);
}

}  // namespace

void RankArenaBuyFightTimesPopupModelView::SetData(EnergyEnum energyType) {
    _dataReady = true;
    EnergyType = energyType;
    // Raised last, so a listener that reacts at once finds DataReady true and the new kind in
    // place.
    InvokeDataChangeEvent();
}

void RankArenaBuyFightTimesPopupModelView::UpdateInternalData() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    const char* descKey = nullptr;
    const char* leftKey = nullptr;
    if (EnergyType == EnergyEnum::RankArena) {
        const GdsRankingArena* arena =
            user->RankArenaId ? OptionalRecord(GdsManager::IdRankingArenaDictionary, *user->RankArenaId) : nullptr;
        // Returning here, as without a user or for another kind, leaves the earlier numbers and
        // texts as they were.
        if (!arena) return;
        BuyTimes = user->RankArenaBuyTimes;
        MaxBuyTimes = arena->MaxBuyTimes();
        SingleBuyGiveFightTimes = arena->DailyFightsPriceTimes;
        CostGemNum = PurchaseGems(arena->DailyFightPrices, BuyTimes);
        descKey = "ui_rank_arena_buy_chances_desc";
        leftKey = "ui_world_boss_buy_chances_left";
    } else if (EnergyType == EnergyEnum::TrainTowerTicket) {
        const GdsTrainTowerSetting* setting = TrainTowerSettingOf(*user);
        if (!setting) return;
        BuyTimes = user->TrainTowerTicketBuyTimes;
        // One list entry prices one purchase, so the length of the list is the day's limit: four
        // prices allow four purchases.
        MaxBuyTimes = static_cast<int32_t>(setting->DailyFightsPrice.size());
        SingleBuyGiveFightTimes = setting->DailyFightsPriceTimes;
        CostGemNum = PurchaseGems(setting->DailyFightsPrice, BuyTimes);
        descKey = "ui_train_tower_ticket_buy_chances_desc";
        leftKey = "ui_gve_buy_chances_left";
    } else {
        return;
    }
    Desc = I18N::GetString(descKey, {SingleBuyGiveFightTimes, CostGemNum});
    // Shows what is left, not what was used: 2 bought of 5 gives "3/5".
    LeftTimesDesc = I18N::GetString(leftKey) + base::Format("{0}/{1}", {MaxBuyTimes - BuyTimes, MaxBuyTimes});
}

void RankArenaBuyFightTimesPopupView::SetData(const std::any& param) {
    // The pointer form of any_cast yields null for another type instead of throwing, so a wrong
    // parameter leaves the model not ready.
    if (const auto* energy = std::any_cast<EnergyEnum>(&param)) ModelView().SetData(*energy);
}

void RankArenaBuyFightTimesPopupView::Refresh() {
    const RankArenaBuyFightTimesPopupModelView& model = ModelView();
    Utility::SetTextContent(Desc, model.Desc);
    Utility::SetTextContent(LeftTimes, model.LeftTimesDesc);
}

void RankArenaBuyFightTimesPopupView::ConfirmBuy() {
    const RankArenaBuyFightTimesPopupModelView& model = ModelView();
    // Held by value, so the record stays alive to the end of the method even if the shared
    // instance is replaced while the command runs.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // a. The pop-up stays for the gem shortage.
    const int64_t gems = user->ChannelGem ? user->ChannelGem->Gem() : 0;
    // A missing gem record counts as 0 gems, so a positive price then leads to the shortage view.
    if (gems < model.CostGemNum) {
        ViewHelper::ShowGemNotEnoughResourceView(model.CostGemNum);
        return;
    }
    // b.
    std::shared_ptr<AbstractCommand> command;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    if (model.EnergyType == EnergyEnum::RankArena)
        command = BuildPlayerCommand<int64_t, std::shared_ptr<Data>>("buy_rank_arena_fight_times", now, user);
    else if (model.EnergyType == EnergyEnum::TrainTowerTicket)
        command = BuildPlayerCommand<int64_t, std::shared_ptr<Data>>("buy_train_tower_ticket", now, user);
    // Still null for an energy kind that has no command above; the pop-up then closes without a
    // notice.
    if (!command) {
        CloseMethod();
        return;
    }
    // c. The check's code is the notice's; executing checks again and, when it passes, pays and sends.
    const int32_t code = command->GetResultCode();
    command->Execute();
    // d.
    CommonNoticeTip::ShowNoticeTipAction.Invoke(
        I18N::GetString(code != 0 ? "error_" + std::to_string(code) : std::string("ui_buy_success")), false);
    // e.
    CloseMethod();
}

// The handler captures this view, so the binding made here is dropped again in
// BeforeBaseOnDisable.
void RankArenaBuyFightTimesPopupView::BeforeBaseOnEnable() { _buttons.Bind(ConfirmButton, [this] { ConfirmBuy(); }); }

void RankArenaBuyFightTimesPopupView::BeforeBaseOnDisable() { _buttons.Clear(); }

void RankArenaBuyFightTimesPopupView::Register() {
    using engine::AddField;
    using V = RankArenaBuyFightTimesPopupView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "Desc", &V::Desc);
    AddField(type, "LeftTimes", &V::LeftTimes);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
}
