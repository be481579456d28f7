/*
 * Builds the requests of the choice package commands and applies their effects to the player
 * state. Checking only reports back, claiming marks the reward and grants its contents, and expiry
 * changes the state locally without a reply.
 */
#include "features/shop/package/ChoicePackageCommands.h"

#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

using Json = nlohmann::ordered_json;

void ChoicePackagePopupViewCommand::Open(::UserData& user) { user.ChoicePackagePopupView(Time, PackageId); }

CheckChoicePackageCommand::CheckChoicePackageCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId,
                                                     std::string skuId, std::string enterance)
    : QueryCommand(time, std::move(data)),
      PackageId(std::move(packageId)),
      SkuId(std::move(skuId)),
      Enterance(std::move(enterance)) {}

void CheckChoicePackageCommand::AddRequestKeys(Json& parameters) const {
    parameters["package_id"] = PackageId;
    parameters["sku_id"] = SkuId;
    parameters["enterance"] = Enterance;
}

void CheckChoicePackageCommand::ResponseProcess(const Json*) {
    // The reply's content is not read; the product id reported is the one this command was made
    // with.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, std::make_shared<std::string>(SkuId));
}

GetChoicePackageRewardCommand::GetChoicePackageRewardCommand(int64_t time, std::shared_ptr<::Data> data,
                                                             std::string packageId, std::string index)
    : AbstractUserCommand(time, std::move(data)), PackageId(std::move(packageId)), Index(std::move(index)) {}

Json GetChoicePackageRewardCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["package_id"] = PackageId;
    parameters["index"] = Index;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void GetChoicePackageRewardCommand::ResponseProcess(const Json* reply) {
    const Json empty = Json::object();
    // A null or non-object reply is read as an empty object, so the code below needs no null
    // checks.
    const Json& object = reply && reply->is_object() ? *reply : empty;
    // Read whole before anything changes: a malformed member refuses the reply.
    const CommonRewardsGain read(object);
    // Only the yield, heroes and troops are carried over; whatever else the reply's gain held is
    // left out of the grant.
    const CommonRewardsGain gain(read.YieldResult, read.Heroes, read.Troops, std::nullopt);
    // Stands before the first change to the player, so a refusal here leaves the reward unmarked
    // and nothing granted.
    CommonRewardsGain::RequireKnownDesigns(gain.Heroes, gain.Troops, std::nullopt, gain.YieldResult.get());
    if (std::shared_ptr<::UserData> user = UserData()) {
        user->GetChoicePackageReward(PackageId, Index);
        // The grant, then the new units once, under the server's instance ids.
        gain.GainRewards(*user, ChannelType::Free);
    }
    // Reported even when there is no user data, in which case nothing was marked or granted.
    auto result = std::make_shared<Json>(
        Json{{"yield", gain.DisplayEntries(object)}, {"package_id", PackageId}, {"index", Index}});
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, result);
}

void ChoicePackageExpireAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Nothing is reported as changed; the package is removed directly from the user data when
    // there is one.
    changeInfo.Reset();
    if (std::shared_ptr<::UserData> user = UserData()) user->ChoicePackageExpire(PackageId);
}
