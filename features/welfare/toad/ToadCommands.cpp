/*
 * Supplies the checks, requests and reply handling of the four toad commands. GetResultCode gives
 * 0 to let a command go ahead or a code that refuses it, and RequestData builds the array that is
 * sent. The three automatic commands write a pending ToadStatus through MarkOut, and Reply takes
 * it back to Null before the player state is changed. The claim leaves the status alone and does
 * its work when the reply arrives.
 */
#include "features/welfare/toad/ToadCommands.h"

#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "player/CommonRewardsGain.h"
#include "player/OfferRules.h"
#include "player/UserData.h"

int32_t ToadCommand::RequirementCode() {
    const GdsToad* toad = offer_rules::OptionalSetting(&GdsManager::GdsToad);
    // The inherited UserData() hides the type of the same name inside these classes, so the type
    // has to be written ::UserData.
    std::shared_ptr<::UserData> user = UserData();
    // Zero means nothing stands in the way, so a missing design, requirement or user passes this
    // check.
    if (!toad || !toad->Requirement || !user) return 0;
    return toad->Requirement->Check(user.get(), nullptr);
}

bool ToadCommand::CoinsAreShort() {
    std::shared_ptr<::UserData> user = UserData();
    return user && user->ToadCoin < user->GetNeedToadCoin();
}

nlohmann::ordered_json ToadCommand::Request(std::string_view wireName) const {
    // The parameters sit at index 1, which is where the commands with a level add theirs, as in
    // ["claim_toad_rewards", {..., "level": 3}].
    return nlohmann::ordered_json::array({std::string(wireName), GetCommonRequestParam()});
}

void ToadCommand::MarkOut(ToadStatus status) {
    if (std::shared_ptr<::UserData> user = UserData()) user->ToadStatus = status;
}

// change is a plain function pointer, so the lambdas passed in cannot capture; what they need
// comes as the two arguments.
void ToadCommand::Reply(void (*change)(::UserData& user, int64_t time)) {
    if (std::shared_ptr<::UserData> user = UserData()) {
        // Reset first, so that a status set by change is not overwritten.
        user->ToadStatus = ToadStatus::Null;
        change(*user, Time);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

int32_t CreateToadCommand::GetResultCode() {
    if (const int32_t code = RequirementCode()) return code;
    std::shared_ptr<::UserData> user = UserData();
    return user && user->ToadPackage ? PackageExists : 0;
}

void CreateToadCommand::ServerClientCommonUpdateData(CommandChangeInfo&) { MarkOut(ToadStatus::Creating); }

void CreateToadCommand::ResponseProcess(const nlohmann::ordered_json*) {
    Reply([](::UserData& user, int64_t time) { user.CreateToadPackage(time); });
}

nlohmann::ordered_json RefreshToadPackageCommand::RequestData() const {
    nlohmann::ordered_json request = Request(WireName);
    request[1]["level"] = Level;
    return request;
}

int32_t RefreshToadPackageCommand::GetResultCode() {
    if (const int32_t code = RequirementCode()) return code;
    return CoinsAreShort() ? CoinsShort : 0;
}

void RefreshToadPackageCommand::ServerClientCommonUpdateData(CommandChangeInfo&) { MarkOut(ToadStatus::Opening); }

void RefreshToadPackageCommand::ResponseProcess(const nlohmann::ordered_json*) {
    Reply([](::UserData& user, int64_t time) { user.RefreshToadPackage(time); });
}

int32_t ClearToadPackageCommand::GetResultCode() {
    if (const int32_t code = RequirementCode()) return code;
    if (CoinsAreShort()) return CoinsShort;
    std::shared_ptr<::UserData> user = UserData();
    const ToadPackage* package = user ? user->ToadPackage.get() : nullptr;
    // The end must lie strictly in the past: with EndTime 100 the clear is refused at Time 100 and
    // passes at 101. EndTime 0 or no package is refused as well.
    return package && package->EndTime != 0 && package->EndTime < Time ? 0 : CountdownRunning;
}

void ClearToadPackageCommand::ServerClientCommonUpdateData(CommandChangeInfo&) { MarkOut(ToadStatus::Expiring); }

void ClearToadPackageCommand::ResponseProcess(const nlohmann::ordered_json*) {
    Reply([](::UserData& user, int64_t) { user.ToadPackageExpire(); });
}

nlohmann::ordered_json ClaimToadRewardsCommand::RequestData() const {
    nlohmann::ordered_json request = Request(WireName);
    request[1]["level"] = Level;
    return request;
}

int32_t ClaimToadRewardsCommand::GetResultCode() {
    if (const int32_t code = RequirementCode()) return code;
    if (CoinsAreShort()) return CoinsShort;
    std::shared_ptr<::UserData> user = UserData();
    const ToadPackage* package = user ? user->ToadPackage.get() : nullptr;
    // The mirror of the clear check: with EndTime 100 a claim still passes here at Time 100 and is
    // refused at 101.
    if (package && package->EndTime != 0 && package->EndTime < Time) return CountdownRunning;
    return package && package->GetRewardState ? RewardTaken : 0;
}

void ClaimToadRewardsCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Read whole before anything changes: an unreadable member or an unknown design refuses the reply.
    const CommonRewardsGain rewards(reply ? *reply : nlohmann::ordered_json::object());
    const CommonRewardsGain gain(rewards.YieldResult, rewards.Heroes, rewards.Troops, std::nullopt);
    CommonRewardsGain::RequireKnownDesigns(gain.Heroes, gain.Troops, std::nullopt, gain.YieldResult.get());
    // The success event carries an empty result rather than null when the reply has no yield.
    std::shared_ptr<::YieldResult> items = gain.YieldResult ? gain.YieldResult : std::make_shared<::YieldResult>();
    if (std::shared_ptr<::UserData> user = UserData()) {
        user->GetToadPackageReward();
        gain.GainRewards(*user, ChannelType::Android);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(items));
}
