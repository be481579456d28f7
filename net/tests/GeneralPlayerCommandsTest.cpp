// The general player commands and the server-switch commands through the command pipeline: rule checks and
// local changes on a player state loaded from JSON, requests handed to a recording transport and replies
// answered by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/YieldItem.h"
#include "net/AbstractUserCommand.h"
#include "net/BagCommands.h"
#include "net/CommandCatalogue.h"
#include "net/ExchangeResourceWithGemCommand.h"
#include "net/GiftCodeCommand.h"
#include "net/MarkCommands.h"
#include "net/NetCommands.h"
#include "net/SwitchServerCommands.h"
#include "net/records/BattleLog.h"
#include "player/UserData.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

// One raised event, flattened so that successes and failures share one list in the order they
// came. A success leaves code at 0; a failure leaves info empty.
struct Outcome {
    std::string name;
    Kind kind;
    int32_t code = 0;  // fail events only
    CommandChangeInfo info;
};

// Hooks the pipeline's static transport and events to the vectors below. A test executes a
// command, looks at the local change while the request is still open, then calls Reply to run the
// second half.
class GeneralCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommandCatalogue::Clear();
        RegisterNetCommands();
        // The price is amount * rate / 10000 gems, so this rate means one gem a unit.
        data.Setting.FoodIronExchangeToGemRate = 10000;
        Json useful = testsupport::ItemRow("scroll");
        // Each use costs 300 food on top of the scroll itself.
        useful["use_cost"] = Json::parse(R"([["c", ["p-food", 300]]])");
        data.Add("Item", useful);
        Json lucky = testsupport::ItemRow("shard");
        // One lucky use takes 5 pieces, so two uses take 10.
        lucky["lucky_cost_num"] = 5;
        lucky["max_num"] = 999;
        data.Add("Item", lucky);
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("h_base", 3, "1"));
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        data.TroopSection();
        data.Add("Troop", testsupport::PlayerDesignData::TroopRow("t_base", 2, 1));
        data.Load();
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // Nothing is answered here: the callback is kept, which leaves the command between its
        // local change and its reply until the test decides. The lambda captures the fixture, so
        // it must be gone before the fixture is.
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback callback) {
            // A request is an array of the name and a parameter object, which is why the tests
            // read sent[i][1].
            sent.push_back(command->RequestData());
            replies.push_back(std::move(callback));
        };
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
            outcomes.push_back({c.Name().value_or(""), kind, 0, info});
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand& c, Kind kind, int32_t code) {
            outcomes.push_back({c.Name().value_or(""), kind, code, {}});
        });
    }
    void TearDown() override {
        // The transport and both event handlers point into this fixture. Resetting them here keeps
        // a later test from calling into a destroyed object.
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // The id and the time are written last and so override the same keys in members. The id p1
    // comes back as player_id in the requests.
    std::shared_ptr<UserData> Player(Json members = Json::object()) {
        members["id"] = "p1";
        members["update_time"] = 100;
        return UserData::GetUserDataFromJson(members.dump());
    }
    // Answers the oldest unanswered request with the reply object.
    void Reply(const std::string& name, Json body) {
        // A fatal assertion leaves this helper, not the calling test, which goes on with its next
        // line. The name is not compared with the request being answered, so the caller has to
        // keep the pairs in step.
        ASSERT_FALSE(replies.empty());
        // The callback is moved out and its slot erased before it runs. If it sent another
        // command, the transport would append to replies, and a reference into the vector could be
        // left dangling.
        auto callback = std::move(replies.front());
        replies.erase(replies.begin());
        callback(Json::array({name, std::move(body)}).dump());
    }
    std::vector<Kind> Kinds() const {
        std::vector<Kind> kinds;
        for (const Outcome& o : outcomes) kinds.push_back(o.kind);
        return kinds;
    }

    testsupport::PlayerDesignData data;
    std::vector<Json> sent;
    // Shrinks as Reply takes from the front, while sent keeps the answered requests too, so the
    // indexes of the two drift apart after the first reply.
    std::vector<AbstractCommand::ResponseCallback> replies;
    std::vector<Outcome> outcomes;
};

// The price is rounded up and is at least 1: 9 * 1000 / 10000 gives 1, 5 * 2500 / 10000 gives 2,
// and a rate of 0 still costs 1. A refused purchase takes no gems and adds nothing.
TEST_F(GeneralCommandsTest, BuyingResourcesChecksTheStorageAndPaysAtLeastOneGem) {
    struct Case {
        const char* name;
        PlayerResourceEnum resource;
        int32_t rate;
        int32_t amount;
        int32_t held;
        int32_t freeGems;
        // Loaded under the key "google" and read back as ChannelGem->Android. These are spent
        // before the free ones: a price of 3 with 2 paid and 4 free leaves 0 and 3.
        int32_t paidGems;
        int32_t code;
        int32_t freeAfter;
        int32_t paidAfter;
    };
    using R = PlayerResourceEnum;
    for (const Case& c : {
             // In the last column pairs, a refused case repeats its starting gems. The storage
             // limit is inclusive: 90 held plus 10 fills 100 and passes, plus 11 does not.
             Case{"1 food at rate 1", R::Food, 1, 1, 0, 5, 0, 0, 4, 0},
             Case{"a product of 0", R::Food, 0, 40, 0, 5, 0, 0, 4, 0},
             Case{"9000 / 10000 rounds up", R::Iron, 1000, 9, 0, 5, 0, 0, 4, 0},
             Case{"12500 / 10000 rounds up to 2", R::Iron, 2500, 5, 0, 1, 1, 0, 0, 0},
             Case{"paid gems go first", R::Food, 10000, 3, 0, 4, 2, 0, 3, 0},
             Case{"exactly full", R::Food, 1, 10, 90, 5, 0, 0, 4, 0},
             Case{"one past full", R::Food, 1, 11, 90, 5, 0, ExchangeResourceWithGemCommand::StorageFull, 5, 0},
             Case{"too few gems", R::Iron, 10000, 3, 0, 1, 1, ExchangeResourceWithGemCommand::NotEnoughGems, 1, 1},
             // Recruits are stored too: the interrupted action finds them added.
             Case{"recruits at one gem a unit", R::Recruits, 10000, 5, 2, 6, 0, 0, 1, 0},
             Case{"recruits past their room", R::Recruits, 1, 11, 90, 5, 0, ExchangeResourceWithGemCommand::StorageFull,
                  5, 0},
         }) {
        SCOPED_TRACE(c.name);
        // Set after the design data was loaded, and still effective: the price is worked out from
        // the current setting when the command runs.
        data.Setting.FoodIronExchangeToGemRate = c.rate;
        // The checks below index element 0, so leftovers of the previous round would be read
        // instead of this one. The unanswered callbacks may pile up, since this test never
        // replies.
        outcomes.clear();
        sent.clear();
        auto user = Player(Json{{"food", c.resource == R::Food ? c.held : 0},
                                {"iron", c.resource == R::Iron ? c.held : 0},
                                {"recruits", c.resource == R::Recruits ? c.held : 0},
                                {"channel_gem", {{"free", c.freeGems}, {"google", c.paidGems}}}});
        // Set on the loaded player, because the JSON above carries no limits. All three are equal,
        // so one table of held amounts serves each resource.
        user->MaxFood = user->MaxIron = user->MaxRecruits = 100;
        auto command = std::make_shared<ExchangeResourceWithGemCommand>(100, user, c.resource, c.amount,
                                                                        GdsEnumTaskType::UpgradeBuilding);
        command->Execute();
        ASSERT_EQ(outcomes.size(), 1u);
        // The kind names the stage, not the result: a refusal by the rule check carries this same
        // kind. Only the code separates the two.
        EXPECT_EQ(outcomes[0].kind, Kind::LocalCheckSuccess);
        EXPECT_EQ(outcomes[0].code, c.code);
        EXPECT_EQ(user->ChannelGem->Free, c.freeAfter);
        EXPECT_EQ(user->ChannelGem->Android, c.paidAfter);
        EXPECT_EQ(user->GetResourceCountByResourceType(c.resource), c.code == 0 ? c.held + c.amount : c.held);
        // The other two resources start at 0, so adding to a wrong one as well would shift this
        // sum even when the bought one is right.
        EXPECT_EQ(user->Food + user->Iron + user->Recruits, c.code == 0 ? c.held + c.amount : c.held)
            << "no other resource changed";
        if (c.code == 0) {
            ASSERT_EQ(sent.size(), 1u);
            const char* wire = c.resource == R::Food ? "food" : c.resource == R::Iron ? "iron" : "recruits";
            EXPECT_EQ(sent[0][1]["resource"], wire);
            EXPECT_EQ(sent[0][1]["num"], c.amount);
            // The task travels as the enum's number in text form, not as a JSON number.
            EXPECT_EQ(sent[0][1]["task_type"], "1");
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

TEST_F(GeneralCommandsTest, TheBagUseChecksOneUseAndPaysForTheCount) {
    // Two uses at 300 food bring 700 down to 100, and the 3 scrolls down to 1.
    auto user = Player(Json::parse(R"({"food": 700, "items": {"scroll": {"id": "scroll", "num": 3, "flag": 0}}})"));
    // Passed by pointer; a null pointer, as used further down, stands for no choices. The integer
    // keys become strings in the request, since JSON object keys are text.
    const OrderedMap<int32_t, int32_t> choices{{{1, 2}}};
    auto use = std::make_shared<BagUseItemCommand>(100, user, "scroll", &choices, 2);
    use->Execute();
    EXPECT_EQ(outcomes.back().kind, Kind::LocalCheckSuccess);
    EXPECT_EQ(outcomes.back().code, 0);
    EXPECT_EQ(user->Food, 100) << "two uses paid";
    EXPECT_EQ(user->GetItemCountByItemId("scroll"), 1);
    ASSERT_EQ(sent.size(), 1u);
    // Comparing the dumped text fixes the order of the keys as well as their values; the ordered
    // JSON type keeps them as inserted.
    EXPECT_EQ(sent[0][1].dump(),
              R"({"time":100,"player_id":"p1","item_id":"scroll","item_num":2,"yield_indexes":{"1":2}})");

    // One use needs 300 food; 100 are left.
    outcomes.clear();
    std::make_shared<BagUseItemCommand>(100, user, "scroll", nullptr, 1)->Execute();
    // A missing resource is reported as 100 plus its enum value, so the caller can tell which one
    // ran short. The plain 100 below names no resource.
    EXPECT_EQ(outcomes.back().code, 100 + static_cast<int32_t>(PlayerResourceEnum::Food));
    std::make_shared<BagUseItemCommand>(100, user, "no_such_item", nullptr, 1)->Execute();
    EXPECT_EQ(outcomes.back().code, 100) << "an item without a design record";
    EXPECT_EQ(user->GetItemCountByItemId("scroll"), 1);
}

TEST_F(GeneralCommandsTest, RewardRepliesAddTheNewUnitsInReplyOrder) {
    // 300 food pays for exactly one scroll, and 10 shards for exactly two lucky uses. Gems start
    // at 0 so that the later total is the reward alone.
    auto user = Player(Json::parse(R"({"gem_point": 0, "channel_gem": {"free": 0, "google": 0},
        "items": {"scroll": {"id": "scroll", "num": 1, "flag": 0}, "shard": {"id": "shard", "num": 10, "flag": 0}},
        "food": 300})"));
    std::make_shared<BagUseItemCommand>(100, user, "scroll", nullptr, 1)->Execute();
    // New units arrive as a map from their id to their design id. A null in place of a map is
    // accepted and adds nothing.
    Reply("use_item", Json::parse(R"({"status": 0, "troops": {"t9": "t_base", "t2": "t_base"}, "heroes": null})"));
    // The payload type belongs to the command: YieldResult here, LuckyLootReturn for the loot.
    // Asking for it yields something testable, hence the assertion before it is used.
    auto result = outcomes.back().info.As<YieldResult>();
    ASSERT_TRUE(result);
    EXPECT_EQ(outcomes.back().kind, Kind::Response);
    EXPECT_TRUE(user->GetTroopDataById("t9"));
    EXPECT_TRUE(user->GetTroopDataById("t2"));
    ASSERT_EQ(result->Items.size(), 2u) << "one display entry per new troop";
    EXPECT_TRUE(dynamic_cast<const YieldItemTroop*>(result->Items[0].get()));

    std::make_shared<OpenConditionalLootCommand>(100, user, "shard", 2)->Execute();
    EXPECT_EQ(user->GetItemCountByItemId("shard"), 0) << "5 pieces per use";
    // yield_result is JSON text inside a JSON string and has to be parsed a second time. The hero
    // ids are deliberately unsorted: hb before ha shows that reply order survives, where a sorted
    // map would swap them.
    Reply("open_conditional_loot",
          Json::parse(R"({"status": 0, "yield_result": "[[\"u\", [\"p-gem\", 7]]]", "heroes": {"hb": "h_base", "ha": "h_base"}})"));
    auto loot = outcomes.back().info.As<LuckyLootReturn>();
    ASSERT_TRUE(loot);
    EXPECT_EQ(loot->HeroList, (std::vector<std::string>{"hb", "ha"}));
    EXPECT_TRUE(loot->TroopList.empty());
    EXPECT_TRUE(user->GetHeroDataByGuid("ha"));
    EXPECT_EQ(user->GetGem(), 7) << "the reward items are granted";

    // Gift codes grant no equipment.
    std::make_shared<GiftCodeCommand>(100, user, "ab")->Execute();
    Reply("claim_gift_code", Json::parse(R"({"status": 0, "equipments": {"e1": "w5"}, "troops": {"t5": "t_base"}})"));
    EXPECT_TRUE(user->GetTroopDataById("t5"));
    // The player was loaded without equipment, so the map itself may be null; it is tested before
    // the lookup.
    EXPECT_FALSE(user->Equipments && user->Equipments->contains("e1"));
}

// The pieces are checked for the whole count: 2 uses need 10, so 9 are refused with none taken,
// although they would cover one use. One more piece makes the same command pass.
TEST_F(GeneralCommandsTest, TheLuckyLootNeedsItsPiecesForEveryUse) {
    auto user = Player(Json::parse(R"({"items": {"shard": {"id": "shard", "num": 9, "flag": 0}}})"));
    std::make_shared<OpenConditionalLootCommand>(100, user, "shard", 2)->Execute();
    EXPECT_EQ(outcomes.back().code, 100);
    EXPECT_EQ(user->GetItemCountByItemId("shard"), 9);
    user->AddItem("shard", 1);
    std::make_shared<OpenConditionalLootCommand>(100, user, "shard", 2)->Execute();
    EXPECT_EQ(outcomes.back().code, 0);
    EXPECT_EQ(user->GetItemCountByItemId("shard"), 0);
    // The request carries the number of uses, not the 10 pieces they consumed.
    EXPECT_EQ(sent.back()[1]["item_num"], 2);
}

TEST_F(GeneralCommandsTest, TheBroadcastSwitchRaisesOnlyItsLocalSuccess) {
    auto user = Player();
    auto command = std::make_shared<BroadcastIsCloseCommand>(100, user, true);
    EXPECT_FALSE(command->NeedStash());
    command->Execute();
    // Already changed before any reply: the local half of the command sets it.
    EXPECT_TRUE(user->BroadcastIsClose);
    Reply("set_broadcast_switch", Json{{"status", 0}});
    // Compared as a whole list after the reply, so an additional Response event would fail here.
    ASSERT_EQ(Kinds(), std::vector<Kind>{Kind::LocalCheckSuccess});
    auto value = outcomes[0].info.As<bool>();
    // Tests that a payload is present, which is separate from the bool inside it; the next line
    // reads the value.
    ASSERT_TRUE(value);
    EXPECT_TRUE(*value);
    EXPECT_EQ(sent[0][1]["close"], true);
}

// Three conditions must hold together: a package is held, the type is 0 and the new value is
// false. Failing any one gives code 3, even when the hint is already on and is merely set again.
TEST_F(GeneralCommandsTest, OnlySwitchingAHeldToadHintOffIsAllowed) {
    struct Case {
        const char* name;
        bool package;
        bool isHint;
        int32_t type;
        bool hint;
        int32_t code;
    };
    for (const Case& c : {Case{"off", true, true, 0, false, 0}, Case{"on", true, false, 0, true, 3},
                          Case{"on again", true, true, 0, true, 3}, Case{"no package", false, true, 0, false, 3},
                          Case{"another type", true, true, 1, false, 3}}) {
        SCOPED_TRACE(c.name);
        // A fresh player each round, since the accepted case changes the package. Outcomes are not
        // cleared, so the newest one is read.
        auto user = Player();
        if (c.package) user->ToadPackage = std::make_shared<ToadPackage>(0, false, c.isHint);
        auto command = std::make_shared<ChangeHintCommand>(100, user, static_cast<SingleHintType>(c.type), c.hint);
        command->Execute();
        EXPECT_EQ(outcomes.back().code, c.code);
        if (c.package) {
            // A refusal must leave the hint at its starting value.
            EXPECT_EQ(user->ToadPackage->IsHint, c.code == 0 ? c.hint : c.isHint);
        }
    }
}

TEST_F(GeneralCommandsTest, SeenMarksSetTheFlagsOfHeldRecordsByType) {
    // Every flag starts at -1, so a 1 found later can come only from a mark.
    auto user = Player(Json::parse(R"({
        "items": {"scroll": {"id": "scroll", "num": 1, "flag": -1}},
        "troops": {"t1": {"id": "t1", "base_id": "t_base", "flag": -1}},
        "heroes": {"h1": {"id": "h1", "base_id": "h_base", "flag": -1}},
        "equipments": {"e1": {"id": "e1", "base_id": "w5", "flag": -1}},
        "arena_records": {"r1": {"id": "r1", "arena_id": "1_ra", "flag": -1}, "r2": {"id": "r2", "arena_id": "1_ra", "flag": -1}},
        "unread_battle_log_num": 2})"));
    // Groups the records by arena id, which gives the path ArenaRecords, "1_ra", "r1". It has to
    // run before the swap below, while the group and the map still share their objects.
    user->InitArenaRecords();
    // The grouped record stops being the map's object, as after a reply that replaced it.
    user->OriginalArenaRecords->insert_or_assign("r1", std::make_shared<ArenaRecord>(*user->OriginalArenaRecords->at("r1")));

    using T = BagRedPointTypeEnum;
    // Executes with flag 1 and leaves the request unanswered, so everything checked afterwards is
    // the local change.
    auto mark = [&](T type, std::vector<std::string> ids, bool all = false) {
        std::make_shared<ChangeFlagCommand>(100, user, std::move(ids), type, 1, all)->Execute();
    };
    mark(T::Item, {"scroll", "not_held"});
    mark(T::Troop, {"t1"});
    mark(T::Hero, {"h1"});
    mark(T::Equipment, {"e1"});
    mark(T::ArenaRecord, {"r1"});
    EXPECT_EQ(user->ItemDictionary->at("scroll")->flag, 1);
    EXPECT_EQ(user->GetTroopDataById("t1")->Flag, 1);
    EXPECT_EQ(user->GetHeroDataByGuid("h1")->Flag, 1);
    EXPECT_EQ(user->Equipments->at("e1")->Flag, 1);
    // After the swap the map and the group hold two separate objects for r1. Setting the flag
    // through the map alone would leave this one at -1.
    EXPECT_EQ(user->ArenaRecords.at("1_ra").at("r1")->Flag, 1) << "the grouped record follows";
    EXPECT_EQ(user->ArenaRecords.at("1_ra").at("r2")->Flag, -1);
    EXPECT_EQ(sent.back()[1]["type"], "3");

    // One battle log: the unread count drops, never below 0; all logs: 0 with no log cached.
    mark(T::BattleReplayLog, {"missing"});
    EXPECT_EQ(user->UnreadBattleLogNum, 1);
    user->UnreadBattleLogNum = 0;
    mark(T::BattleReplayLog, {"x"});
    EXPECT_EQ(user->UnreadBattleLogNum, 0);
    user->UnreadBattleLogNum = 4;
    mark(T::BattleReplayLog, {}, true);
    EXPECT_EQ(user->UnreadBattleLogNum, 0);
    // From here on a cache of two logs exists, so marks must reach the logs' own flags besides the
    // count.
    user->CachedBattleLogs.emplace(2);
    (*user->CachedBattleLogs)[0].Id = "b1";
    (*user->CachedBattleLogs)[0].Flag = -1;
    (*user->CachedBattleLogs)[1].Id = "b2";
    (*user->CachedBattleLogs)[1].Flag = -1;
    user->UnreadBattleLogNum = 2;
    mark(T::BattleReplayLog, {"b2"});
    EXPECT_EQ((*user->CachedBattleLogs)[0].Flag, -1);
    EXPECT_EQ((*user->CachedBattleLogs)[1].Flag, 1);
    // With all set, the empty id list does not matter: b1 is marked too and the count goes
    // straight to 0.
    mark(T::BattleReplayLog, {}, true);
    EXPECT_EQ((*user->CachedBattleLogs)[0].Flag, 1);
    EXPECT_EQ(user->UnreadBattleLogNum, 0);

    // A type outside the enumeration is a programming error: reported once, loudly, and nothing is sent.
    testsupport::LogCapture log;
    outcomes.clear();
    const size_t sentBefore = sent.size();
    // The exception raised inside the command is caught by the pipeline and turned into a fail
    // event of kind Server with code -1, so Execute returns normally.
    EXPECT_NO_THROW(mark(static_cast<T>(9), {"scroll"}));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(std::make_tuple(outcomes[0].name, outcomes[0].kind, outcomes[0].code),
              std::make_tuple(std::string("change_flag"), Kind::Server, -1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("\"change_flag\" could not be applied: Specified argument was out of the range"));
    EXPECT_EQ(sent.size(), sentBefore);
}

// A stored request is turned back into a command from its name and parameters. Unusable parameters
// give a null pointer, not an exception. The player id is absent from them and is filled in from
// the user.
TEST_F(GeneralCommandsTest, StashedRequestsRebuildTheirCommands) {
    auto user = Player();
    struct Case {
        const char* name;
        const char* parameters;
        bool builds;
        const char* request;  // the rebuilt command's own request keys, when built
    };
    // The rebuilt request may differ from the stored one: a flag of "1" becomes the number 1,
    // "IRON" becomes "iron", and is_all comes back false even when true was stored. The index
    // 8589934593 is 2^33 + 1; cut to 32 bits it would pass as 1, so it has to be refused by range.
    for (const Case& c : {
             Case{"change_flag", R"({"time": 7, "ids": ["a"], "flag": "1", "type": "2"})", true,
                  R"({"time":7,"player_id":"p1","ids":["a"],"flag":1,"type":"2","is_all":false})"},
             Case{"change_flag", R"({"time": 7, "ids": ["a"], "flag": 1, "type": "5", "is_all": true})", true,
                  R"({"time":7,"player_id":"p1","ids":["a"],"flag":1,"type":"5","is_all":false})"},
             Case{"change_flag", R"({"time": 7, "ids": ["a"], "flag": 1, "type": "6"})", false, nullptr},
             Case{"change_flag", R"({"time": 7, "flag": 1, "type": "1"})", false, nullptr},
             Case{"buy_resource", R"({"time": 7, "resource": "IRON", "num": 30, "task_type": "4"})", true,
                  R"({"time":7,"player_id":"p1","resource":"iron","num":30,"task_type":"4"})"},
             Case{"buy_resource", R"({"time": 7, "resource": "coal", "num": 30, "task_type": 4})", false, nullptr},
             Case{"use_item", R"({"time": 7, "item_id": "scroll", "item_num": 2, "yield_indexes": {"0": 1}})", true,
                  R"({"time":7,"player_id":"p1","item_id":"scroll","item_num":2,"yield_indexes":{"0":1}})"},
             Case{"use_item", R"({"time": 7, "item_id": "scroll", "item_num": 2, "yield_indexes": {"x": 1}})", false,
                  nullptr},
             Case{"use_item", R"({"time": 7, "item_id": "scroll", "item_num": 2, "yield_indexes": {"0": 8589934593}})",
                  false, nullptr},
             Case{"open_conditional_loot", R"({"time": 7, "item_id": "shard", "item_num": 3})", true,
                  R"({"time":7,"player_id":"p1","item_id":"shard","item_num":3})"},
             Case{"change_game_language", R"({"time": 7, "old_game_language": 10, "new_game_language": 40})", true,
                  R"({"time":7,"player_id":"p1","old_game_language":10,"new_game_language":40})"},
         }) {
        SCOPED_TRACE(std::string(c.name) + " " + c.parameters);
        auto command = AbstractUserCommand::GetCommandFromStringFunc(user, c.name, Json::parse(c.parameters));
        // Checks both directions, a command that should be null and one that should not; the next
        // line then skips the null ones before they are dereferenced.
        ASSERT_EQ(command != nullptr, c.builds);
        if (!command) continue;
        // A rebuilt command can be stored again if it fails to get through once more.
        EXPECT_TRUE(command->NeedStash());
        EXPECT_EQ(command->RequestData()[1].dump(), c.request);
    }
}

TEST_F(GeneralCommandsTest, OwnPlayersAreKeptUntilASuccessfulReplyReplacesThem) {
    auto user = Player();
    // Seeded by hand so that a kept map can be told from a replaced one.
    user->KingdomProtectTime["k1"] = 50;
    auto ask = [&] {
        auto command = std::make_shared<GetOwnPlayersCommand>(100, user);
        EXPECT_FALSE(command->NeedStash());
        command->Execute();
        EXPECT_EQ(sent.back().dump(), R"(["get_own_players",{"time":100,"player_id":"p1"}])");
    };
    ask();
    // The tables in this reply are present but empty. Applying them despite the nonzero status
    // would erase k1.
    Reply("get_own_players", Json::parse(R"({"status": 705, "player_data": {}, "kingdom_protect_time": {}})"));
    EXPECT_EQ(outcomes.back().kind, Kind::Server);
    EXPECT_EQ(user->KingdomProtectTime.at("k1"), 50);
    ask();
    // The status is good but the entry is a string where an object is needed. The protection times
    // must survive this as well.
    Reply("get_own_players", Json::parse(R"({"status": 0, "player_data": {"k1": "not a record"}})"));
    EXPECT_EQ(outcomes.back().code, -1) << "an unreadable reply";
    EXPECT_EQ(user->KingdomProtectTime.at("k1"), 50);
    ask();
    Reply("get_own_players", Json::parse(R"({"status": 0,
        "player_data": {"k2": {"player_id": "p7", "name": "Lena", "level": 12, "kingdom_id": "k2"}},
        "kingdom_protect_time": {"k2": 9000}})"));
    EXPECT_EQ(outcomes.back().kind, Kind::Response);
    ASSERT_EQ(user->SwitchServerData.size(), 1u);
    EXPECT_EQ(user->SwitchServerData.at("k2").PlayerId, "p7");
    EXPECT_EQ(user->SwitchServerData.at("k2").Level, 12);
    // The new map replaces the old one instead of being merged into it, so a kingdom absent from
    // the reply disappears.
    EXPECT_FALSE(user->KingdomProtectTime.contains("k1"));
    EXPECT_EQ(user->KingdomProtectTime.at("k2"), 9000);

    auto switchServer = std::make_shared<SwitchServerCommand>(100, user, "k2");
    EXPECT_FALSE(switchServer->NeedStash());
    switchServer->Execute();
    EXPECT_EQ(sent.back()[1]["kingdom_id"], "k2");
    Reply("switch_register_or_login", Json::parse(R"({"status": 0, "player_id": "p7", "login_token": "tok"})"));
    auto login = outcomes.back().info.As<SwitchServerStruct>();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->PlayerId, "p7");
    EXPECT_EQ(login->Token, "tok");

    // A switched login without its id or token is unreadable: it must not replace the stored login with nothing.
    for (const char* reply : {R"({"status": 0, "player_id": "p7"})", R"({"status": 0, "player_id": "p7", "login_token": 5})",
                              R"({"status": 0, "player_id": "", "login_token": "tok"})"}) {
        std::make_shared<SwitchServerCommand>(100, user, "k2")->Execute();
        Reply("switch_register_or_login", Json::parse(reply));
        EXPECT_EQ(outcomes.back().code, -1) << reply;
        // The code alone would not show the stage; this makes sure no listener gets the reply as a
        // successful one.
        EXPECT_NE(outcomes.back().kind, Kind::Response) << reply;
    }
}

}  // namespace
