/*
 * Carries out the one-time package commands: the requests write their keys, and the replies or
 * local steps change the player data and report what happened. A purchase runs in a fixed path:
 * the constructor looks up the price, GetResultCode tests it, and ResponseProcess counts the
 * purchase, pays that same price and grants the rewards. The push turns its JSON into a package
 * record first and stores it in a later step, so an unreadable record never reaches the player
 * data.
 */
#include "features/shop/package/OneTimePackageCommands.h"

#include <utility>

#include "features/shop/gemdeal/GemDealCommands.h"
#include "gamedata/records/shop/GdsGemDeal.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

using Json = nlohmann::ordered_json;

void OneTimePackagePopupViewCommand::Open(::UserData& user) { user.OneTimePackagePopupView(Time, PackageId); }

OtpChargeCheckCommand::OtpChargeCheckCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId,
                                             std::string skuId, std::string enterance)
    : QueryCommand(time, std::move(data)),
      PackageId(std::move(packageId)),
      SkuId(std::move(skuId)),
      Enterance(std::move(enterance)) {
    // Reads the member, because the parameter of nearly the same name has already been moved from.
    InFlightPackageId = PackageId;
}

void OtpChargeCheckCommand::AddRequestKeys(Json& parameters) const {
    parameters["package_id"] = PackageId;
    parameters["sku_id"] = SkuId;
    parameters["enterance"] = Enterance;
}

// The reply's content is not looked at: its arrival is the consent, and listeners get the product
// id the command was built with.
void OtpChargeCheckCommand::ResponseProcess(const Json*) {
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, std::make_shared<std::string>(SkuId));
}

BuyOtpItemCommand::BuyOtpItemCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId,
                                     std::string gemDealId, std::string enterance)
    : AbstractUserCommand(time, std::move(data)),
      PackageId(std::move(packageId)),
      GemDealId(std::move(gemDealId)),
      Enterance(std::move(enterance)) {
    if (GemDealId.empty()) return;
    // The price stays null for an empty id or a deal the table lacks, which is why later steps
    // test it before use.
    if (const GdsGemDeal* deal = OptionalRecord(GdsManager::IdGemDealDictionary, GemDealId)) _price = deal->Price;
}

Json BuyOtpItemCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["package_id"] = PackageId;
    parameters["gem_deal_id"] = GemDealId;
    parameters["enterance"] = Enterance;
    return Json::array({std::string(WireName), std::move(parameters)});
}

// The missing deal is tested first, so it gives 100 even without a player. A known deal without a
// price, or no player at all, gives 0; otherwise the cost check decides.
int32_t BuyOtpItemCommand::GetResultCode() {
    if (GemDealId.empty() || !OptionalRecord(GdsManager::IdGemDealDictionary, GemDealId)) return NoGemDeal;
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !_price) return 0;
    return GetCostResponseEnum(user.get(), *_price, GdsEnumTaskType::None, true, 0);
}

void BuyOtpItemCommand::ResponseProcess(const Json* reply) {
    // A null reply or one that is not an object is read as an empty object, so the code below has
    // just one kind of input.
    const Json empty = Json::object();
    const Json& object = reply && reply->is_object() ? *reply : empty;
    // Read whole before anything changes.
    const CommonRewardsGain gain(object);
    // Must stay ahead of the block below: an exception here leaves the purchase uncounted, the
    // price unpaid and the rewards ungranted.
    CommonRewardsGain::RequireKnownDesigns(gain.Heroes, gain.Troops, gain.Equipments, gain.YieldResult.get());
    if (std::shared_ptr<::UserData> user = UserData()) {
        user->BuyOtpSuccessByGemDeal(PackageId, GemDealId);
        // The gems leave only now; the server has taken them already.
        if (_price) BuyGemDealCommand::PayTakenPrice(*user, *_price, "buy_otp_item " + PackageId + "-" + GemDealId);
        gain.GainRewards(*user, ChannelType::Free);
    }
    // Each inner pair starts with a text, so the JSON library builds an object from this list and
    // not an array of arrays.
    auto result = std::make_shared<Json>(
        Json{{"yield", gain.DisplayEntries(object)}, {"package_id", PackageId}, {"gem_deal_id", GemDealId}});
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, result);
}

void OneTimePackageExpireAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // The package id is reported even when there is no player to change.
    changeInfo = std::make_shared<std::string>(PackageId);
    if (std::shared_ptr<::UserData> user = UserData()) user->OneTimePackageExpire(Time, PackageId);
}

std::shared_ptr<PushOneTimePackageCommand> PushOneTimePackageCommand::FromPush(int64_t time,
                                                                               std::shared_ptr<::Data> data,
                                                                               const Json& push) {
    std::optional<::OneTimePackage> package;
    if (push.is_object())
        if (const auto it = push.find("package"); it != push.end()) {
            // The record is read into a local and moved out only when complete, so an exception
            // halfway leaves package empty. It is caught here, and the command is still built.
            try {
                ::OneTimePackage read;
                record_json::ReadChecked(*it, read);
                package = std::move(read);
            } catch (const std::exception& error) {
                engine::Log::Error(std::string("push_one_time_package: the package is unreadable: ") + error.what());
            }
        }
    return std::make_shared<PushOneTimePackageCommand>(time, std::move(data), std::move(package));
}

void PushOneTimePackageCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Cleared first, so a push that is ignored below reports no change. An empty id is refused
    // because the id serves as the map key.
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!Package || Package->Id.empty() || !user) return;
    if (!user->OneTimePackages) user->OneTimePackages.emplace();
    // A package already held takes the server's record.
    user->OneTimePackages->insert_or_assign(Package->Id, *Package);
    changeInfo = std::make_shared<std::string>(Package->Id);
}
