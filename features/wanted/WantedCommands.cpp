/*
 * Checks, sends and applies the two requests on a bounty order slot: collecting a finished order
 * and paying gems to end its cooldown. The shared base turns the order kind into a text key, used
 * both in the request and to look up the player's order. GetResultCode tests the local state and
 * gives 0 or a refusal code. ResponseProcess parses the reply into locals, then changes the
 * player, and raises the success event last. That order matters: a reply that fails to parse
 * throws while the player is still untouched.
 */
#include "features/wanted/WantedCommands.h"

#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "features/events/ReplyMember.h"
#include "gamedata/records/events/GdsWanted.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "net/records/RecordJson.h"
#include "player/CommonRewardsGain.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"

using Json = nlohmann::ordered_json;

namespace wanted_commands {

// A member of the reply that may be missing or null; a member of the wrong shape is a FormatException.
template <class T>
bool ReadOptionalMember(const Json* reply, const char* key, T& out) {
    // On every false return the target keeps the caller's value, so a default set beforehand
    // survives a missing member.
    if (!reply || !reply->is_object()) return false;
    const auto it = reply->find(key);
    if (it == reply->end() || it->is_null()) return false;
    try {
        record_json::AtPath(key, [&] { record_json::ReadChecked(*it, out); });
    } catch (const record_json::JsonReadError& e) {
        // Rethrown as FormatException, the type ReplyYield also throws, so callers meet one
        // exception for a malformed member.
        throw FormatException(e.what());
    }
    return true;
}

std::shared_ptr<YieldResult> ReplyYield(const Json* reply) {
    // Without an object to search, the iterator is only a placeholder; the next line repeats the
    // object test first, so the placeholder is never compared with end().
    const auto it = reply && reply->is_object() ? reply->find("yield_result") : Json::const_iterator();
    if (!reply || !reply->is_object() || it == reply->end() || it->is_null()) return std::make_shared<YieldResult>();
    if (it->is_string()) return std::make_shared<YieldResult>(it->get<std::string>());
    // YieldResult is built from text here, so a reward sent as a JSON array is serialised back to
    // text first.
    if (it->is_array()) return std::make_shared<YieldResult>(it->dump());
    throw FormatException("\"yield_result\": a reward text is expected");
}

// Adds one unit of the given design to the result's item list. It changes the list alone; the
// player gets the unit through AddHero or AddTroop.
template <class Item>
void AppendUnit(YieldResult& result, const std::string& baseId) {
    auto item = std::make_shared<Item>();
    item->Init(baseId, 1);
    result.Items.push_back(std::move(item));
}

}  // namespace wanted_commands

UserAbstractWantedCommand::UserAbstractWantedCommand(int64_t time, std::shared_ptr<::Data> data,
                                                     ::WantedType wantedType)
    : AbstractUserCommand(time, std::move(data)), WantedTypeField(wantedType), _time(time) {}

// The map lookup, the map insert and the request all use this key, so they must keep sharing it. A
// kind whose value is 3 gives "3".
std::string UserAbstractWantedCommand::SlotKey(::WantedType wantedType) {
    return std::to_string(static_cast<int32_t>(wantedType));
}

Json UserAbstractWantedCommand::GetRequestData(std::string_view name) const {
    Json parameters = GetCommonRequestParam();
    parameters["wanted_id"] = SlotKey(WantedTypeField);
    return Json::array({std::string(name), std::move(parameters)});
}

// The raw pointer does not keep the order alive, so use it at once and do not store it.
WantedData* UserAbstractWantedCommand::Record() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->WantedDictionary) return nullptr;
    return user->WantedDictionary->get(SlotKey(WantedTypeField));
}

// ---- collect ----

int32_t UserCollectWantedCommand::GetResultCode() {
    // The first failing test decides the code, so an order both cooling and short of its target
    // reports the cooldown. With a work time of 100, a command at 99 leaves 1 and is refused,
    // while one at 100 leaves 0 and goes on.
    const WantedData* wanted = Record();
    if (!wanted) return WantedNotExisted;
    // Open from the second the work time is reached.
    if (base::WrapSub(wanted->WorkTime, _time) >= 1) return WantedCooling;
    const GdsWanted& design = RequiredRecord(GdsManager::IdWantedDictionary, wanted->BaseId);
    // A design without a finish cost has target 0, which any non-negative count meets.
    const int32_t target = design.FinishCost ? design.FinishCost->MonsterCount : 0;
    if (wanted->Num < target) return WantedUnfinished;
    return 0;
}

void UserCollectWantedCommand::ResponseProcess(const Json* reply) {
    using namespace wanted_commands;
    const auto next = ReadReplyMember<WantedData>(reply, "wanted");
    int64_t blockTime = 0, skipTimes = 0;
    const bool hasBlock = ReadOptionalMember(reply, "wanted_pvp_pve_block_time", blockTime);
    const bool hasSkips = ReadOptionalMember(reply, "wanted_pvp_pve_skip_times", skipTimes);
    std::shared_ptr<YieldResult> result = ReplyYield(reply);
    Dict<std::shared_ptr<HeroData>> heroes;
    Dict<std::shared_ptr<TroopData>> troops;
    // A missing member leaves its dictionary empty, and the loops below then do nothing.
    ReadOptionalMember(reply, "heroes", heroes);
    ReadOptionalMember(reply, "troops", troops);
    for (const auto& [id, hero] : heroes)
        if (!hero || !OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId))
            throw FormatException("\"heroes." + id + "\": no hero of a known design");
    for (const auto& [id, troop] : troops)
        if (!troop || !OptionalRecord(GdsManager::IdTroopDictionary, troop->BaseId))
            throw FormatException("\"troops." + id + "\": no troop of a known design");

    // Growth stars and power first: a unit they cannot be computed for refuses the reply before any change.
    for (const auto& [id, hero] : heroes) {
        // The dictionary key stands in when the unit carries no id of its own.
        if (hero->Id.empty()) hero->Id = id;
        hero->RefreshGrowStar(hero->BaseId);
        hero->RefreshPower();
    }
    for (const auto& [id, troop] : troops) {
        if (troop->Id.empty()) troop->Id = id;
        troop->RefreshPower();
    }

    // Without a player nothing is stored or granted, yet the success event below still fires with
    // the parsed reward.
    if (std::shared_ptr<::UserData> user = UserData()) {
        user->WantedTimes = base::WrapAdd(user->WantedTimes, int32_t{1});
        if (!user->WantedDictionary) user->WantedDictionary.emplace();
        user->WantedDictionary->insert_or_assign(SlotKey(WantedTypeField), next);
        if (hasBlock) user->WantedPvpPveBlockTimes = blockTime;
        if (hasSkips) user->WantedSkipTimes = skipTimes;
        // The coupons set the player's discount and the rest is granted; the shown result keeps both.
        CommonRewardsGain(result, std::nullopt, std::nullopt, std::nullopt).GainRewards(*user, ChannelType::Free);
        for (const auto& [id, hero] : heroes) {
            user->AddHero(hero);
            // Appended after GainRewards has run, so that call does not see the unit; AddHero has
            // already given it to the player.
            AppendUnit<YieldItemHero>(*result, hero->BaseId);
        }
        for (const auto& [id, troop] : troops) {
            user->AddTroop(troop);
            AppendUnit<YieldItemTroop>(*result, troop->BaseId);
        }
        user->TaskProgressChange();
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}

// ---- skip ----

int32_t UserSkipWantedCommand::GetResultCode() {
    const WantedData* wanted = Record();
    // An empty slot has no cooldown to skip.
    if (!wanted) return WantedNotExisted;
    if (base::WrapSub(wanted->WorkTime, _time) < 0) return WantedSkipFailed;
    // Needs no null test, because Record() can find an order only through an existing player.
    std::shared_ptr<::UserData> user = UserData();
    // Titan orders have their own block time; all other kinds share one.
    const int64_t block =
        WantedTypeField == ::WantedType::Titan ? user->WantedTitanBlockTimes : user->WantedPvpPveBlockTimes;
    // The block time itself is already allowed: with a block of 500, a command at 499 is refused
    // and one at 500 passes.
    if (_time < block) return WantedCooling;
    // Holding exactly the price is enough: 20 gems cover a price of 20, 19 do not.
    if (user->GetGem() < user->ExchangeTimeToGem(WantedTypeField)) return WantedGemInsufficient;
    return 0;
}

void UserSkipWantedCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // The price is computed again with the call used in GetResultCode, not carried over from it,
    // so a pricing change has to reach both places.
    user->ConsumeGem(user->ExchangeTimeToGem(WantedTypeField), PlatformType::Android);
}

void UserSkipWantedCommand::ResponseProcess(const Json* reply) {
    using namespace wanted_commands;
    // Both members are read before the player is touched, so a malformed block time cannot leave
    // the slot already replaced.
    const auto next = ReadReplyMember<WantedData>(reply, "wanted");
    int64_t blockTime = 0;
    const bool hasBlock = ReadOptionalMember(reply, "wanted_pvp_pve_block_time", blockTime);
    if (std::shared_ptr<::UserData> user = UserData()) {
        if (!user->WantedDictionary) user->WantedDictionary.emplace();
        user->WantedDictionary->insert_or_assign(SlotKey(WantedTypeField), next);
        // When the reply has no block time, the stored one stays as it was.
        if (hasBlock) user->WantedPvpPveBlockTimes = blockTime;
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}
