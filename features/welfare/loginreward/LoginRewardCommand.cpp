/*
 * Builds the request for one day's login reward, checks it against the player's state, and applies
 * the local change and then the reply. The check must come before the local change, since that
 * change writes the very mark the check reads as already collected. The reply handler leaves that
 * mark alone and only adds heroes and the yield. Registration at the end gives the catalogue two
 * ways to build the command, from stashed JSON or from typed arguments.
 */
#include "features/welfare/loginreward/LoginRewardCommand.h"

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/rules/Yield.h"
#include "net/CommandCatalogue.h"
#include "player/CommonRewardsGain.h"
#include "player/HeroData.h"
#include "player/UserData.h"

using Json = nlohmann::ordered_json;

LoginRewardCommand::LoginRewardCommand(int64_t time, std::shared_ptr<::Data> data, int32_t index)
    : AbstractUserCommand(time, std::move(data)), Index(index) {}

Json LoginRewardCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["index"] = Index;
    return Json::array({std::string(WireName), std::move(parameters)});
}

int32_t LoginRewardCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return NotOpenYet;
    // Widening Index first makes the product 64-bit. With a registration time of 1000000, index 0
    // opens at once and index 2 opens at 1000000 + 172800 = 1172800; a Time equal to that already
    // passes.
    const int64_t opens = base::WrapAdd(user->RegisterTime, base::WrapMul(static_cast<int64_t>(Index), DaySeconds));
    if (Time < opens) return NotOpenYet;
    if (user->LoginRewardDictionary) {
        auto it = user->LoginRewardDictionary->find(std::to_string(Index));
        // A missing key, or a value other than 1, counts as not collected.
        if (it != user->LoginRewardDictionary->end() && it->second == 1) return AlreadyCollected;
    }
    return 0;
}

void LoginRewardCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (!user->LoginRewardDictionary) user->LoginRewardDictionary.emplace();
    user->LoginRewardDictionary->insert_or_assign(std::to_string(Index), 1);
    // Hands over a copy of the map, so later edits to the player's map do not alter this change
    // information.
    changeInfo.Set(std::make_shared<Dict<int32_t>>(*user->LoginRewardDictionary));
}

void LoginRewardCommand::ResponseProcess(const Json* reply) {
    if (!reply || !reply->is_object() || !reply->contains("yield_result") || (*reply)["yield_result"].is_null())
        throw FormatException("the reply has no \"yield_result\"");
    const CommonRewardsGain read(*reply);
    std::shared_ptr<::UserData> user = UserData();
    if (!user) throw InvalidOperationException("The login reward has no player state.");
    // A hero of an unknown design refuses the whole reply before anything is added.
    CommonRewardsGain::RequireKnownDesigns(read.Heroes, std::nullopt, std::nullopt, read.YieldResult.get());
    if (read.Heroes)
        for (const auto& [id, baseId] : *read.Heroes) {
            auto hero = std::make_shared<HeroData>(baseId);
            hero->Id = id;
            user->AddHero(hero);
        }
    read.YieldResult->Gain(user.get(), ChannelType::Free, nullptr, 0);
    // Raised last, so listeners find the heroes and the yield already applied to the player.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(read.YieldResult));
}

void RegisterLoginRewardCommands() {
    // Stashed: the replay rebuilds it from the stashed request's "time" and "index".
    CommandCatalogue::Add(
        {std::string(LoginRewardCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             if (!parameters.is_object()) return nullptr;
             auto index = parameters.find("index");
             // Only a JSON integer is accepted: a missing index, "2" or 2.0 yields no command.
             if (index == parameters.end() || !index->is_number_integer()) return nullptr;
             return std::make_shared<LoginRewardCommand>(time, std::move(data), index->get<int32_t>());
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, int32_t>(
        std::string(LoginRewardCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, int32_t index) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<LoginRewardCommand>(time, std::move(data), index);
        });
}
