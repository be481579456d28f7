#include "features/shop/ShopCommands.h"

#include "features/shop/ads/AdsCommands.h"
#include "features/shop/ads/AdsManager.h"
#include "features/shop/billing/ChargeManager.h"
#include "features/shop/fund/PushFundRewardCommand.h"
#include "features/shop/package/CpuPopupMarkAutoCommand.h"
#include "features/shop/package/GetCyclePackageRefreshCommand.h"
#include "features/shop/package/OneTimePackageSellOutAutoCommand.h"
#include "features/shop/package/OpenChoicePackageCommand.h"
#include "features/shop/package/OpenOneTimePackageCommand.h"
#include "features/shop/package/OtpPopupMarkAutoCommand.h"
#include "features/shop/pass/PassRegistration.h"
#include "features/shop/store/StoreRegistration.h"
#include "net/CommandCatalogue.h"

void RegisterShopCommands() {
    // The purchase manager and the advertisement state.
    RegisterBilling();
    RegisterAdsManager();
    RegisterAdsCommands();
    // The store offers' purchase and details pop-up.
    RegisterStore();
    // Each with one id.
    CommandCatalogue::AddIssued<OneTimePackageSellOutAutoCommand, std::string>(
        OneTimePackageSellOutAutoCommand::WireName, true);
    CommandCatalogue::AddIssued<OpenChoicePackageCommand, std::string>(OpenChoicePackageCommand::WireName, false);
    CommandCatalogue::AddIssued<GetCyclePackageRefreshCommand, std::string>(GetCyclePackageRefreshCommand::WireName,
                                                                            false);
    CommandCatalogue::AddIssued<OpenOneTimePackageCommand, std::string>(OpenOneTimePackageCommand::WireName, false);
    // A package id and the mark.
    CommandCatalogue::AddIssued<OtpPopupMarkAutoCommand, std::string, bool>(OtpPopupMarkAutoCommand::WireName, true);
    // The choice package's mark: 1 sets it, 0 clears it.
    CommandCatalogue::AddIssued<CpuPopupMarkAutoCommand, std::string, int32_t>(CpuPopupMarkAutoCommand::WireName, true);
    // The passes.
    RegisterPassCommands();
    // A server push, built at the player's clock from the whole push object.
    CommandCatalogue::Add({std::string(PushFundRewardCommand::WireName), CommandFamily::Player, false, true, true,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               return std::make_shared<PushFundRewardCommand>(time, std::move(data), parameters);
                           },
                           true});
}
