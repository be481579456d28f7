/*
 * Carries the board's actions to the server and applies the replies to the player's data. A
 * command packs its wire name and parameters into a JSON array; throws and dice purchases also
 * charge their cost in a separate update step that does not depend on the reply. Reply handling
 * follows a fixed order: read and check the reply, change the event's record in the user's
 * dictionary, gain the rewards, then raise the success event. A malformed reply therefore fails
 * before the record is touched, and listeners see the finished state. The helpers in the namespace
 * hold the parts that the commands share, and the record lookup and dice price also serve code
 * outside the commands.
 */
#include "features/hopscotch/HopscotchCommands.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "base/Wrapping.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/RecordJson.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"

using Json = nlohmann::ordered_json;

namespace hopscotch_commands {

// The member of the reply read into T; none when absent or null. A member of the wrong shape is a
// record_json::JsonReadError, raised before anything has changed.
template <class T>
std::optional<T> Member(const Json* reply, const char* key) {
    // A missing reply or one that is not an object reads like an absent member, so callers pick
    // their default with value_or.
    if (!reply || !reply->is_object()) return std::nullopt;
    auto it = reply->find(key);
    if (it == reply->end() || it->is_null()) return std::nullopt;
    T value{};
    record_json::AtPath(key, [&] { record_json::ReadChecked(*it, value); });
    return value;
}

// A yield result given as its JSON text or as the array itself.
std::shared_ptr<YieldResult> ReadYield(const Json& value) {
    // A null value becomes an empty result rather than a null pointer, so the result can be used
    // without a check.
    if (value.is_null()) return std::make_shared<YieldResult>();
    // The result is built from text: a JSON string is passed on as its content, and any other
    // value is turned back into JSON text first.
    return std::make_shared<YieldResult>(value.is_string() ? value.get<std::string>() : value.dump());
}

// Everything a throw reply carries, read whole before any of it is applied.
struct ThrowReply {
    // The constructor does all reading and checking, so once a ThrowReply exists the caller can
    // start changing data. Keep new members of the reply in here for the same reason.
    explicit ThrowReply(const Json* reply)
        : Rewards(reply && reply->is_object() ? *reply : Json::object()),
          Step(Member<int32_t>(reply, "step").value_or(0)),
          CardLevels(Member<Dict<int32_t>>(reply, "card_levels").value_or(Dict<int32_t>{})),
          StarPoint(Member<int32_t>(reply, "star_point")),
          MultiRewards(Member<Dict<int32_t>>(reply, "multi_rewards")) {
        // Part of construction, so that rewards are checked against the designs before ApplyThrow
        // or GainRewards run.
        CommonRewardsGain::RequireKnownDesigns(Rewards.Heroes, Rewards.Troops, Rewards.Equipments,
                                               Rewards.YieldResult.get());
    }

    CommonRewardsGain Rewards;
    int32_t Step;
    Dict<int32_t> CardLevels;
    // Optional, unlike Step, because absent and 0 differ: an absent value leaves an existing
    // record's points alone, while 0 overwrites them. MultiRewards follows the same rule.
    std::optional<int32_t> StarPoint;
    std::optional<Dict<int32_t>> MultiRewards;
};

// Applies a throw reply to the record of the event: the piece moves by `step` round a ring of as many tiles as
// the record held levels before the merge; a new record starts from `firstIndex`.
void ApplyThrow(UserData& user, const std::string& id, const ThrowReply& reply, int32_t step, int32_t firstIndex) {
    if (!user.HopscotchDictionary) user.HopscotchDictionary.emplace();
    if (HopscotchData* record = user.HopscotchDictionary->get(id)) {
        // Counted before the merge below, which can add tiles and would change the length of the
        // ring.
        const int32_t tiles =
            record->CardLevelDictionary ? static_cast<int32_t>(record->CardLevelDictionary->size()) : 0;
        // Wrapping addition keeps an overflowing sum defined, where plain signed addition would
        // not be.
        const int32_t reached = base::WrapAdd(record->CurrentIndex, step);
        // One subtraction covers one lap, so step must be below the ring size; the ten-dice
        // command reduces it first. Index 10 plus step 5 on 12 tiles gives 15 and lands on 3. With
        // no levels held, tiles is 0 and the index simply grows.
        record->CurrentIndex = reached < tiles ? reached : reached - tiles;
        if (reply.StarPoint) record->StarPoint = *reply.StarPoint;
        if (!record->CardLevelDictionary) record->CardLevelDictionary.emplace();
        // A merge: tiles missing from the reply keep their level.
        for (const auto& [tile, level] : reply.CardLevels) record->CardLevelDictionary->insert_or_assign(tile, level);
        // A replacement, not a merge: prize states absent from the reply's dictionary are gone
        // afterwards.
        if (reply.MultiRewards) record->MultiRewardDictionary = *reply.MultiRewards;
        return;
    }
    HopscotchData record;
    record.HopscotchId = id;
    record.StarPoint = reply.StarPoint.value_or(0);
    record.CardLevelDictionary = reply.CardLevels;
    record.MultiRewardDictionary = reply.MultiRewards.value_or(Dict<int32_t>{});
    // Stored as given, without wrapping, so the caller must already have fitted it to the ring.
    record.CurrentIndex = firstIndex;
    user.HopscotchDictionary->insert_or_assign(id, std::move(record));
}

// The heroes, troops and equipment added, the whole result gained on the free channel; the result with one
// display item per new unit.
std::shared_ptr<YieldResult> GainRewards(UserData* user, const CommonRewardsGain& rewards) {
    // Without a user nothing is gained, yet the result is still returned, so that the success
    // event has something to show.
    if (user) rewards.GainRewards(*user, ChannelType::Free);
    std::shared_ptr<YieldResult> full = rewards.GetFullYield();
    // Callers never get null, even when the reply held no yield.
    return full ? full : std::make_shared<YieldResult>();
}

int32_t RecordTiles(UserData* user, const std::string& id) {
    // Uses the same count as ApplyThrow, with 0 standing for a missing user, dictionary, record or
    // level list.
    if (!user || !user->HopscotchDictionary) return 0;
    const HopscotchData* record = user->HopscotchDictionary->get(id);
    return record && record->CardLevelDictionary ? static_cast<int32_t>(record->CardLevelDictionary->size()) : 0;
}

}  // namespace hopscotch_commands

int32_t Hopscotch::DicePrice(const GdsHopscotch& design, int32_t bought, int32_t number) {
    int32_t total = 0;
    for (int32_t j = 0; j < number; ++j) {
        // The price depends on how many were bought before: with 3 bought and 2 wanted, places 3
        // and 4 of the ladder are added up.
        const Cost* price = design.GetNormalDiceCost(base::WrapAdd(bought, j));
        // A place without a price or resource adds nothing. Only the first resource of a price is
        // counted, and a number of 0 or below gives 0.
        if (!price || !price->CostResourceList || price->CostResourceList->empty()) continue;
        total = base::WrapAdd(total, price->CostResourceList->front().ResourceNumber);
    }
    return total;
}

HopscotchData* Hopscotch::Record(std::string_view id) {
    // The returned pointer refers into the user's dictionary and does not keep the user alive. Use
    // it at once and look it up again after a reply instead of storing it.
    std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->HopscotchDictionary) return nullptr;
    return user->HopscotchDictionary->get(id);
}

// ---- create ----

CreateHopscotchCommand::CreateHopscotchCommand(int64_t time, std::shared_ptr<::Data> data, std::string id)
    : AbstractUserCommand(time, std::move(data)), Id(std::move(id)) {}

Json CreateHopscotchCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["id"] = Id;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void CreateHopscotchCommand::ResponseProcess(const Json* reply) {
    // Read before the dictionary is created or changed, so a record of the wrong shape leaves the
    // user's data untouched.
    std::optional<HopscotchData> read = hopscotch_commands::Member<HopscotchData>(reply, "hopscotch");
    // The type needs its leading :: because inside a command the plain name UserData means the
    // accessor called here.
    std::shared_ptr<::UserData> user = UserData();
    if (read && user) {
        if (!user->HopscotchDictionary) user->HopscotchDictionary.emplace();
        // Copied, not moved, since the same value is handed to the listeners below.
        user->HopscotchDictionary->insert_or_assign(Id, *read);
    }
    // A reply without a record keeps the one held.
    const HopscotchData* held = user && user->HopscotchDictionary ? user->HopscotchDictionary->get(Id) : nullptr;
    // The reply's record comes first, then the one held, then a default one. Listeners get their
    // own copy, so changing it does not alter the user's dictionary.
    auto record = std::make_shared<HopscotchData>(read ? std::move(*read) : held ? *held : HopscotchData{});
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, record);
}

// ---- single throw ----

ThrowDiceHopscotchCommand::ThrowDiceHopscotchCommand(int64_t time, std::shared_ptr<::Data> data, std::string id,
                                                     bool isLuckyDice, int32_t point)
    : AbstractUserCommand(time, std::move(data)),
      Id(std::move(id)),
      IsLuckyDice(isLuckyDice),
      Point(isLuckyDice ? point : 0) {}

Json ThrowDiceHopscotchCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["id"] = Id;
    parameters["is_lucky_dice"] = IsLuckyDice;
    // The constructor sets Point to 0 for a normal throw, so a chosen number is sent only with the
    // lucky dice.
    parameters["point"] = Point;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void ThrowDiceHopscotchCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    // The design row names the item to pay with; one lucky or one normal dice is taken, depending
    // on the kind of throw.
    const GdsHopscotch& design = RequiredRecord(GdsManager::IdHopscotchDictionary, Id);
    if (std::shared_ptr<::UserData> user = UserData())
        user->CostItem(IsLuckyDice ? design.LuckyDice : design.NormalDice, 1);
}

void ThrowDiceHopscotchCommand::ResponseProcess(const Json* reply) {
    // The event's design row and the whole reply are checked before anything changes.
    RequiredRecord(GdsManager::IdHopscotchDictionary, Id);
    const hopscotch_commands::ThrowReply read(reply);
    // The expired results are read in full here as well, ahead of ApplyThrow, so an error in their
    // list cannot leave a half-applied throw.
    std::vector<std::shared_ptr<YieldResult>> expired;
    if (auto list = hopscotch_commands::Member<std::vector<Json>>(reply, "expired_yield_result"))
        for (const Json& element : *list) expired.push_back(hopscotch_commands::ReadYield(element));

    std::shared_ptr<::UserData> user = UserData();
    // A new record starts before the first tile, so the first throw lands on step - 1: a step of 4
    // gives the zero-based index 3.
    if (user) hopscotch_commands::ApplyThrow(*user, Id, read, read.Step, read.Step - 1);
    auto result = std::make_shared<ThrowDiceData>();
    result->Step = read.Step;
    // Gained even when the board record was just created; the result goes to the listeners for
    // display.
    result->YieldResult = hopscotch_commands::GainRewards(user.get(), read.Rewards);
    result->ExpiredYieldResult = std::move(expired);
    // Raised last, when both the record and the rewards are in place for listeners that read them.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, result);
}

// ---- ten dice ----

ThrowMultiDiceCommand::ThrowMultiDiceCommand(int64_t time, std::shared_ptr<::Data> data, std::string id, int32_t count)
    : AbstractUserCommand(time, std::move(data)), Id(std::move(id)), Count(count) {}

Json ThrowMultiDiceCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["id"] = Id;
    parameters["count"] = Count;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void ThrowMultiDiceCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    const GdsHopscotch& design = RequiredRecord(GdsManager::IdHopscotchDictionary, Id);
    if (std::shared_ptr<::UserData> user = UserData()) user->CostItem(design.NormalDice, Hopscotch::MultiDiceCount);
}

void ThrowMultiDiceCommand::ResponseProcess(const Json* reply) {
    RequiredRecord(GdsManager::IdHopscotchDictionary, Id);
    const hopscotch_commands::ThrowReply read(reply);
    // Used only for the result shown to listeners; the record's total comes from star_point.
    const int32_t gained = hopscotch_commands::Member<int32_t>(reply, "gain_star_point").value_or(0);

    std::shared_ptr<::UserData> user = UserData();
    // Must be taken before ApplyThrow merges the reply's levels, so that the step is reduced by
    // the same ring size that ApplyThrow wraps with.
    const int32_t tiles = hopscotch_commands::RecordTiles(user.get(), Id);
    // Several dice can go round more than once, while ApplyThrow takes off a single lap. A step of
    // 45 on 12 tiles becomes 9; from index 10 that gives 19 and lands on 7. The zero check avoids
    // a division by zero.
    const int32_t step = tiles > 0 ? read.Step % tiles : read.Step;
    // A new record has no tiles of its own, so the reply's levels give the ring size: a step of 45
    // with 12 levels starts at 44 % 12 = 8.
    const int32_t replyTiles = static_cast<int32_t>(read.CardLevels.size());
    // Truncating division: the remainder keeps the sign of step - 1.
    const int32_t first = replyTiles > 0 ? (read.Step - 1) % replyTiles : read.Step - 1;
    if (user) hopscotch_commands::ApplyThrow(*user, Id, read, step, first);
    auto result = std::make_shared<ThrowDiceData>();
    // Listeners get the full step, laps included, not the reduced one.
    result->Step = read.Step;
    result->YieldResult = hopscotch_commands::GainRewards(user.get(), read.Rewards);
    result->GainStarPoint = gained;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, result);
}

// ---- star prize ----

CollectHopscotchCommand::CollectHopscotchCommand(int64_t time, std::shared_ptr<::Data> data, std::string id,
                                                 int32_t index)
    : AbstractUserCommand(time, std::move(data)), Id(std::move(id)), Index(index) {}

Json CollectHopscotchCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["id"] = Id;
    parameters["index"] = Index;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void CollectHopscotchCommand::ResponseProcess(const Json* reply) {
    const CommonRewardsGain rewards(reply && reply->is_object() ? *reply : Json::object());
    // Checked before the record is touched, as for a throw.
    CommonRewardsGain::RequireKnownDesigns(rewards.Heroes, rewards.Troops, rewards.Equipments,
                                           rewards.YieldResult.get());
    // Here an absent member means 0 or an empty dictionary and is written to the record, whereas a
    // throw leaves absent star values unchanged.
    const int32_t remain = hopscotch_commands::Member<int32_t>(reply, "remain_star_point").value_or(0);
    const int32_t level = hopscotch_commands::Member<int32_t>(reply, "current_star_yield_level").value_or(0);
    Dict<int32_t> states = hopscotch_commands::Member<Dict<int32_t>>(reply, "multi_rewards").value_or(Dict<int32_t>{});

    std::shared_ptr<::UserData> user = UserData();
    if (user) {
        if (!user->HopscotchDictionary) user->HopscotchDictionary.emplace();
        if (HopscotchData* record = user->HopscotchDictionary->get(Id)) {
            // The level selects the prize list, so level, points and states are replaced together;
            // states from another level would mark the wrong prizes as collected.
            record->CurrentStarYieldLevel = level;
            record->StarPoint = remain;
            record->MultiRewardDictionary = std::move(states);
        } else {
            HopscotchData fresh;
            fresh.HopscotchId = Id;
            fresh.StarPoint = remain;
            fresh.MultiRewardDictionary = std::move(states);
            user->HopscotchDictionary->insert_or_assign(Id, std::move(fresh));
        }
    }
    // The argument is evaluated before the call, so the rewards are already gained when listeners
    // run.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               hopscotch_commands::GainRewards(user.get(), rewards));
}

// ---- dice purchase ----

HopscotchBuyActiveItemCommand::HopscotchBuyActiveItemCommand(int64_t time, std::shared_ptr<::Data> data,
                                                             std::string itemId, BuyActiveItemEnum activeType,
                                                             int32_t number, std::string activeId)
    : AbstractUserCommand(time, std::move(data)),
      ItemId(std::move(itemId)),
      ActiveType(activeType),
      Number(number),
      ActiveId(std::move(activeId)) {}

Json HopscotchBuyActiveItemCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["item_id"] = ItemId;
    // The enum travels as its number, so changing its values would change the request.
    parameters["active_type"] = static_cast<int32_t>(ActiveType);
    parameters["num"] = Number;
    parameters["active_id"] = ActiveId;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void HopscotchBuyActiveItemCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    // For other kinds of activity this step charges and counts nothing, and ActiveId is not looked
    // up as an event here.
    if (ActiveType != BuyActiveItemEnum::Hopscotch) return;
    const GdsHopscotch& design = RequiredRecord(GdsManager::IdHopscotchDictionary, ActiveId);
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (!user->HopscotchDictionary) user->HopscotchDictionary.emplace();
    HopscotchData* record = user->HopscotchDictionary->get(ActiveId);
    // Read before the count is raised below, as it marks the first ladder place to pay. Without a
    // record the ladder starts at 0.
    const int32_t bought = record ? record->ItemBuyTimes : 0;
    // The same ladder places as the price the purchase screen shows; an empty ladder charges nothing.
    for (int32_t i = 0; i < Number; ++i)
        if (const Cost* price = design.GetNormalDiceCost(base::WrapAdd(bought, i)))
            ResAndItemCost(user.get(), *price, 1);
    // Raised once, after all places are charged: 3 bought and 2 more pay places 3 and 4, and the
    // next purchase starts at 5. The max keeps a negative number, for which the loop charges
    // nothing, from lowering the count.
    if (record) record->ItemBuyTimes = base::WrapAdd(record->ItemBuyTimes, std::max(Number, 0));
}

void HopscotchBuyActiveItemCommand::ResponseProcess(const Json* reply) {
    // A missing reply or member turns into a null value, which ReadYield makes an empty result.
    std::shared_ptr<YieldResult> yield =
        hopscotch_commands::ReadYield(reply && reply->is_object() ? reply->value("yield_result", Json()) : Json());
    // A purchase reply is read for its yield only, so the three unit lists are passed as absent.
    const CommonRewardsGain gain(yield, std::nullopt, std::nullopt, std::nullopt);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               hopscotch_commands::GainRewards(UserData().get(), gain));
}

// ---- catalogue ----

void RegisterHopscotchCommands() {
    // Sent by the dice board page and its dialogs; never stashed.
    CommandCatalogue::AddIssued<CreateHopscotchCommand, std::string>(CreateHopscotchCommand::WireName, false);
    // The types after the command match its constructor's parameters after time and data, in the
    // same order; keep the two in step when a constructor changes.
    CommandCatalogue::AddIssued<ThrowDiceHopscotchCommand, std::string, bool, int32_t>(
        ThrowDiceHopscotchCommand::WireName, false);
    CommandCatalogue::AddIssued<ThrowMultiDiceCommand, std::string, int32_t>(ThrowMultiDiceCommand::WireName, false);
    CommandCatalogue::AddIssued<CollectHopscotchCommand, std::string, int32_t>(CollectHopscotchCommand::WireName,
                                                                               false);
    CommandCatalogue::AddIssued<HopscotchBuyActiveItemCommand, std::string, BuyActiveItemEnum, int32_t, std::string>(
        HopscotchBuyActiveItemCommand::WireName, false);
}
