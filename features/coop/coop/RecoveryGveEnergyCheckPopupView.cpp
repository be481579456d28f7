/*
 * Shows what the next purchase of co-op energy costs and how many are left, and sends the purchase
 * when the cost button is pressed. SetData stores the co-op id and RefreshView works out
 * everything shown from that id, the settings and the player's record. RefreshView also leaves the
 * price in _cost, which CostButtonClick checks later, so the price tested is the one last
 * displayed. The button and the success event are connected only while the pop-up is enabled.
 */
#include "features/coop/coop/RecoveryGveEnergyCheckPopupView.h"

#include "features/coop/coop/GveUserCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/widgets/CostButton.h"

namespace {
using PlinthUtils::Utility;
}  // namespace

void RecoveryGveEnergyCheckPopupView::SetData(const std::any& param) {
    // The cast matches a std::string exactly: an empty any, or one holding a plain character
    // pointer, gives null and the pop-up keeps its former id and texts.
    const std::string* gveId = std::any_cast<std::string>(&param);
    if (!gveId) return;
    _gveId = *gveId;
    RefreshView();
}

void RecoveryGveEnergyCheckPopupView::RefreshView() {
    UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, _gveId);
    // A player without a record for this co-op counts as having bought nothing yet.
    const GvePlayerData* record = user ? user->GetGvePlayerData(_gveId) : nullptr;
    const int32_t bought = record ? record->BuyGveEnergyTimes : 0;
    // The price depends on the purchases already made: the first one asks for the price at 0, the
    // third for the price at 2.
    _cost = setting ? setting->GetEnergyPrice(bought) : nullptr;
    Utility::SetTextContent(DescText, I18N::GetString("ui_buy_gve_energy_info",
                                                      {setting ? setting->DailyFightsRecoveryTimes : 0}));
    // With a maximum of 5 and 2 bought, 3 are left; at 5 bought the result is 0 and the buy button
    // below goes dead. An unknown co-op id also gives 0.
    const int32_t left = setting ? setting->MaxRecoveryTimes - bought : 0;
    Utility::SetTextContent(CanBuyTimesText, left);
    const std::shared_ptr<CostItem> price = _cost && !_cost->Items.empty() ? _cost->Items.front() : nullptr;
    Utility::SetTextContent(CostText, price ? std::to_string(price->RequireValue) : std::string("0"));
    if (::CostButton* button = CostButton.Get()) {
        // A purchase past the price list is free.
        if (price)
            button->SetData(price);
        else
            button->SetData(PlayerResourceEnum::Gem, 0);
        Utility::SetInteractable(button->BuyBtn, left > 0);
    }
}

void RecoveryGveEnergyCheckPopupView::CostButtonClick(CostResult, int32_t number, PlayerResourceEnum) {
    UserData* user = UserDataUpdateManager::UserDataInstance.get();
    if (!user) return;
    // The check runs on the whole cost, while the text and the button show its first item only. A
    // null _cost counts as payable.
    const int32_t code = _cost ? _cost->Check(user, nullptr) : 0;
    if (code != 0) {
        ViewHelper::ShowGemNotEnoughResourceView(number);
        return;
    }
    std::make_shared<BuyGveFightTimesCommand>(Foundation::Utility::GetServerTimeStamp(),
                                              UserDataUpdateManager::UserDataInstance, _gveId)
        ->Execute();
    CloseMethod();
}

void RecoveryGveEnergyCheckPopupView::BuySuccess() {
    // The bought count has changed, so the purchases left and the next price are worked out again.
    RefreshView();
    CommonNoticeTip::ShowNotice(I18N::GetString("buy_gve_energy_success"));
}

void RecoveryGveEnergyCheckPopupView::AfterBaseOnEnable() {
    // A token of 0 means not connected. The test keeps a repeated enable from adding a second
    // handler, which would send two purchases for one press.
    if (::CostButton* button = CostButton.Get(); button && !costToken_)
        costToken_ = button->CostAction.Add([this](CostResult result, int32_t number, PlayerResourceEnum resource) {
            CostButtonClick(result, number, resource);
        });
    if (!buyToken_) buyToken_ = ModelViewRespondListener::GveBuyEnergySuccess.Add([this] { BuySuccess(); });
}

void RecoveryGveEnergyCheckPopupView::BeforeBaseOnDisable() {
    // The handlers hold a bare pointer to this pop-up, so they must go before it does; zeroed
    // tokens let the next enable connect again.
    if (::CostButton* button = CostButton.Get(); button && costToken_) button->CostAction.Remove(costToken_);
    if (buyToken_) ModelViewRespondListener::GveBuyEnergySuccess.Remove(buyToken_);
    costToken_ = buyToken_ = 0;
}

void RecoveryGveEnergyCheckPopupView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(Name)) return;
    using V = RecoveryGveEnergyCheckPopupView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "DescText", &V::DescText);
    engine::AddField(type, "CanBuyTimesText", &V::CanBuyTimesText);
    engine::AddField(type, "CostText", &V::CostText);
    engine::AddField(type, "CostButton", &V::CostButton);
}
