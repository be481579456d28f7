// The equipment commands on the real command pipeline against the loopback game server: the requests as the
// server receives them, the mirror before and after each scripted reply, the refused checks (which change
// nothing and send nothing) and the stash round trip through the command factory.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/equipment/EquipmentCommands.h"
#include "features/equipment/commands/EquipmentDecomposeCommand.h"
#include "features/equipment/commands/EquipmentEnchantingCommand.h"
#include "features/equipment/commands/EquipmentEnhanceCommand.h"
#include "features/equipment/commands/EquipmentEvolveCommand.h"
#include "features/equipment/commands/EquipmentLockCommand.h"
#include "features/equipment/commands/EquipmentRefiningCommand.h"
#include "features/equipment/commands/EquipmentWearCommand.h"
#include "gamedata/rules/Yield.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/records/CommonReceiveEnchantReceiveReturn.h"
#include "net/records/EquipmentEvolveRespond.h"
#include "player/ItemData.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using Names = std::vector<std::string>;
using testsupport::PlayerDesignData;

// The single time value of these tests: it is the player's update_time and the time handed to the
// commands, so requests are expected with "time" 500.
constexpr int64_t Now = 500;

// A break-through step reached at a level, holding that many enchant lines, paid with gems.
Json Step(int32_t level, int32_t lines, int32_t gems) {
    // A step without gems gets an empty cost list, not a cost of zero gems.
    Json cost = gems ? Json::array({Json::array({"c", Json::array({"p-gem", gems})})}) : Json::array();
    return Json{{"break_through_level", level},
                {"break_through_cost", cost},
                {"equipment_effect_counts", lines},
                {"equipment_effect_cost", {{"EquipmentNum", 1}, {"EquipmentStar", 5}}}};
}

// Builds an equipment row. The attack list has eleven values, as many as the levels 0 to 10 of a
// 5-star piece under the settings below. The part is a number here but goes into the row as text.
Json Design(const std::string& id, int32_t part, int32_t star, Json steps) {
    return Json{
        {"id", id},
        {"name", id},
        {"display_name", id},
        {"equip_attr", Json::array({Json{{"attributes", "eq-eq_attack_bonus"},
                                         {"value", Json::array({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100})}}})},
        {"star", star},
        {"icon", "icon"},
        {"part", std::to_string(part)},
        {"break_through", std::move(steps)}};
}

// Runs commands against a scripted server and records what they raise. The event handlers fill
// trace, local, responded and answered; a test executes a command, waits on one of these and then
// compares the player's mirror. NewPlayer can be called again inside a test to start from known
// amounts.
class EquipmentCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        // Registered before the catalogue is asked for commands by name; the rebuild test depends
        // on it.
        RegisterEquipmentCommands();
        data.AddHeroBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("h5", 5, "0"));
        data.Add("Item", testsupport::ItemRow("stone"));
        // Maximum level twice the star; 1.5 stones per level, so level 3 takes 4 stones and a sure success
        // there costs ceiling(4.5) x 10 = 50 gems.
        data.Add("EquipmentSetting", Json::parse(R"({"id": "0", "name": "equipment",
            "power": "Level * 10 + Evolve + Star * 100", "hero_power_calculation": "SumEquipmentPower + SumSuitStar",
            "max_level": "Star * 2", "disintegration_yield": "Star", "success_rate": "5000",
            "refresh_equipment_effect_cost": {"5_0": [["c", ["p-gem", 30]]], "5_1": [["c", ["p-gem", 20]]]},
            "equipment_take_off_consume": {"5": [["c", ["p-gem", 10]]]},
            "lv_up_cost": "Level * 1.5", "lv_up_cost_item": "stone", "lv_up_rate_display": [],
            "rare_equipment": 4, "success_gold_cost": "Cost * 10"})"));
        for (const char* buff : {"b_def", "b_hp"})
            data.Add("EquipmentBuff", Json{{"id", buff},
                                           {"name", ""},
                                           {"description", ""},
                                           {"related_skill_effects", ""},
                                           {"is_percentage", 0},
                                           {"variable_formula", "7"},
                                           {"equipment_buff_type", "ha-eq_defence_bonus"},
                                           {"power", Json::array()}});
        // Steps at levels 0, 2 and 4 (5 and 7 gems) and one past the maximum level 10.
        data.Add("Equipment",
                 Design("e5", 1, 5, Json::array({Step(0, 0, 0), Step(2, 1, 5), Step(4, 2, 7), Step(20, 3, 9)})));
        // The 4-star design has a single step at level 0, so its pieces have no evolution to come
        // and stop at level 4 x 2 = 8.
        data.Add("Equipment", Design("h4", 2, 4, Json::array({Step(0, 0, 0)})));
        data.Load();
        NewPlayer();

        // The events are static while the handler captures this fixture, so it must not be raised
        // once the fixture is gone. A response and a local change are kept apart, because one
        // command raises both and the tests compare their change information separately.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
            trace.push_back(*c.Name() + (kind == Kind::Response ? " response" : " local"));
            if (kind == Kind::Response) {
                responded = info;
                ++answered;
            } else {
                local = info;
            }
        });
        // The number after "fail" is the kind: 0 for a refused local check, 2 for a failure from
        // the server. Server failures count as answers so that Run stops waiting on them; a
        // refused check never went out and is not counted.
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand& c, Kind kind, int32_t code) {
            trace.push_back(*c.Name() + " fail " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(code));
            if (kind == Kind::Server) ++answered;
        });
        AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& c) { trace.push_back(*c.Name() + " sent"); });

        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        server = std::make_unique<testsupport::GameServer>(testsupport::GameServer::WakingHarness(h));
        network = std::make_unique<testsupport::LoopbackNetwork>(h, true);
        ASSERT_TRUE(network->Connect(*server));
    }
    void TearDown() override {
        // The network is connected to the server object, so it goes first.
        network.reset();
        server.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
    }

    // "a" is worn and can enhance; "b" is due to evolve and holds line 1; "c" has evolved once, holds lines 1
    // and 2 and failed twice; "d" is locked; "f" is at the maximum level of its star; "g" is a 4-star piece
    // with a line, whose refining cost is not set.
    void NewPlayer(int32_t freeGems = 100, int32_t stones = 10, int32_t paidGems = 20) {
        // Builds the player from JSON, as a login would supply it, with 120 gems (100 free and 20
        // paid) and 10 stones unless told otherwise. Pieces "a", "b" and "c" share the 5-star
        // design and so the same part, which is why wearing "b" pushes "a" off.
        Json player = Json::parse(R"({"id": "p1",
            "heroes": {"1": {"id": "1", "base_id": "h5", "level": 1, "ascension_level": 1, "grow_star": 50}},
            "equipments": {
              "a": {"id": "a", "base_id": "e5", "hero_id": "1", "level": 1},
              "b": {"id": "b", "base_id": "e5", "level": 2, "enchants": {"1": {"base_id": "b_def", "percentage": 10}}},
              "c": {"id": "c", "base_id": "e5", "level": 3, "evolve_num": 1, "level_up_fail_times": 2,
                    "enchants": {"1": {"base_id": "b_def", "percentage": 20}, "2": {"base_id": "b_hp", "percentage": 30}}},
              "d": {"id": "d", "base_id": "h4", "level": 1, "lock": true},
              "f": {"id": "f", "base_id": "h4", "level": 8},
              "g": {"id": "g", "base_id": "h4", "level": 1, "enchants": {"3": {"base_id": "b_hp", "percentage": 5}}}}})");
        player["update_time"] = Now;
        // The paid gems go in under "google" and the tests read them back as ChannelGem->Android.
        player["channel_gem"] = Json{{"free", freeGems}, {"google", paidGems}};
        player["items"] = Json{{"stone", Json{{"id", "stone"}, {"num", stones}}}};
        user = UserData::GetUserDataFromJson(player.dump());
        user->InitEquipments();
        // The new player replaces the former one here and in user. A command made earlier was
        // handed the former player, so tests make their commands after calling NewPlayer.
        UserDataUpdateManager::UserDataInstance = user;
    }

    int32_t Stones() { return user->GetItemCountByItemId("stone"); }
    int32_t FreeGems() { return user->ChannelGem->Free; }

    // Executes a command whose check passes and waits for its reply or its server failure.
    void Run(const std::shared_ptr<AbstractCommand>& command) {
        // The count is taken before Execute, so an answer that arrives at any later moment ends
        // the wait. Both a response and a server failure raise it; the caller looks at trace to
        // tell them apart.
        const int before = answered;
        command->Execute();
        // A fatal assertion leaves just this helper, so the calling test goes on with its own
        // expectations after a timeout.
        ASSERT_TRUE(h.RunUntilExternal([&] { return answered > before; }, 10s)) << *command->Name();
    }
    // A refused check raises its code, leaves the mirror as it was and sends nothing.
    void ExpectRefused(const std::shared_ptr<AbstractCommand>& command, int32_t code, const std::string& what) {
        // The whole player is compared as JSON, so a change to a field the test does not think of
        // is noticed too.
        const Json before = Json(*user);
        trace.clear();
        command->Execute();
        // Comparing the complete trace shows that neither a "local" nor a "sent" entry was raised
        // beside the failure.
        EXPECT_EQ(trace, Names{*command->Name() + " fail 0 " + std::to_string(code)}) << what;
        EXPECT_EQ(Json(*user), before) << what << ": the mirror is as it was";
    }
    // Needs at least one request received by the server, since the back of an empty list is
    // undefined; call it after a command has been answered.
    Json LastRequest() { return server->Requests().back().parameters; }

    // Makes a command for the current player at the fixed time. Braced lists cannot be deduced
    // through a forwarding parameter, so callers spell out std::vector; a plain text literal still
    // converts in the constructor.
    template <class C, class... A>
    std::shared_ptr<C> Make(A&&... args) {
        return std::make_shared<C>(Now, user, std::forward<A>(args)...);
    }

    // The server and the network are built on this harness, so it is declared before them and
    // destroyed after them.
    testsupport::EngineHarness h;
    PlayerDesignData data;
    std::unique_ptr<testsupport::GameServer> server;
    std::unique_ptr<testsupport::LoopbackNetwork> network;
    std::shared_ptr<UserData> user;
    Names trace;
    // These keep the latest change information of a local change and of a response. They are not
    // cleared between commands, so a test reads them after the command it means.
    CommandChangeInfo local, responded;
    int answered = 0;
};

// Checks the stored form of the commands in both directions: from command to request, and from the
// request's parameters back to an equal command. Nothing is executed here, so the player and the
// server stay out of it.
TEST_F(EquipmentCommandsTest, RequestsCarryTheirKeysInOrderAndEveryStashedCommandRebuildsFromItsRequest) {
    struct Case {
        std::shared_ptr<AbstractCommand> command;
        Json keys;  // after "time" and "player_id"
    };
    const std::vector<Case> cases{
        {Make<EquipmentWearCommand>(std::vector<std::string>{"b"}, "1"),
         Json{{"equipment_ids", {"b"}}, {"hero_id", "1"}}},
        {Make<EquipmentLockCommand>("d", true), Json{{"equipment_id", "d"}, {"lock", true}}},
        {Make<EquipmentDecomposeCommand>(std::vector<std::string>{"d", "f"}), Json{{"equipment_ids", {"d", "f"}}}},
        {Make<EquipmentEnhanceCommand>("c", true), Json{{"equipment_id", "c"}, {"ensure_success", true}}},
        {Make<EquipmentEvolveCommand>("b"), Json{{"equipment_id", "b"}}},
        {Make<EquipmentEnchantingCommand>(std::vector<std::string>{"d"}, "a"),
         Json{{"consume_ids", {"d"}}, {"equipment_id", "a"}}},
        {Make<EquipmentRefiningCommand>("c", std::vector<int32_t>{2, -1}),
         Json{{"equipment_id", "c"}, {"enchants_indexs", {"2", "-1"}}, {"refresh_value", false}}},
    };
    for (const Case& c : cases) {
        const std::string name = *c.command->Name();
        const Json request = c.command->RequestData();
        // Ordered JSON objects compare as sequences, so the order of the keys counts. The common
        // parameters are set first and update appends the command's own keys behind them, in the
        // order the case lists them.
        Json expected{{"time", Now}, {"player_id", "p1"}};
        expected.update(c.keys);
        EXPECT_EQ(request, Json::array({name, expected})) << name;
        const CommandRow* row = CommandCatalogue::Find(name);
        ASSERT_TRUE(row) << name;
        // The commands must be marked as stashed and not automatic.
        EXPECT_TRUE(row->Stashed && !row->Automatic) << name;
        // Only the parameters, the second element of the request, go into the rebuild; the name
        // picks the command. Comparing the two requests shows that no argument was lost, including
        // the refining slots that went out as text.
        std::shared_ptr<AbstractCommand> rebuilt = CommandCatalogue::Build(name, Now, user, request[1]);
        ASSERT_TRUE(rebuilt) << name;
        EXPECT_EQ(rebuilt->RequestData(), request) << name << ": rebuilt as it was stashed";
    }
    EXPECT_TRUE(CommandCatalogue::Check(Now, user).empty());

    struct Malformed {
        const char* name;
        Json parameters;
    };
    // These parameters must give no command rather than a half-filled one: a text for the lock, a
    // plain text for the id list, a missing ensure_success, a number for the id, a missing target
    // piece and a slot text that is no number.
    for (const Malformed& m :
         {Malformed{"equipment_lock", Json{{"equipment_id", "d"}, {"lock", "yes"}}},
          Malformed{"equipment_destroy", Json{{"equipment_ids", "d"}}},
          Malformed{"equipment_enhance", Json{{"equipment_id", "c"}}},
          Malformed{"equipment_evolve", Json{{"equipment_id", 4}}},
          Malformed{"equipment_unlock_enchants", Json{{"consume_ids", {"d"}}}},
          Malformed{"equipment_refresh_enchants", Json{{"equipment_id", "c"}, {"enchants_indexs", {"1", "x"}}}}})
        EXPECT_FALSE(CommandCatalogue::Build(m.name, Now, user, m.parameters)) << m.name << " " << m.parameters;
}

// Covers the codes a check returns and, where several reasons apply at once, which of them is
// reported. The shortage cases at the end swap in poorer players.
TEST_F(EquipmentCommandsTest, RefusedChecksGiveTheirCodesInOrderAndChangeNothing) {
    using V = std::vector<std::string>;
    struct Case {
        std::shared_ptr<AbstractCommand> command;
        int32_t code;
        const char* what;
    };
    // The two-piece decompose lists show that ids are judged in list order: "b" passes and "d" is
    // locked, giving 1901, while the unknown "zz" in front of "d" gives 1900 first. Piece "b"
    // stands at level 2 with no evolution done, exactly the level of its next step, so it cannot
    // enhance; "a" at level 1 has not reached that step. "f" is at level 8, its maximum, and its
    // design has no further step.
    const std::vector<Case> cases{
        {Make<EquipmentLockCommand>("zz", true), 1900, "lock a piece not held"},
        {Make<EquipmentDecomposeCommand>(V{}), 100, "decompose nothing"},
        {Make<EquipmentDecomposeCommand>(V{"b", "d"}), 1901, "a locked piece after a free one"},
        {Make<EquipmentDecomposeCommand>(V{"zz", "d"}), 1900, "a missing piece before a locked one"},
        {Make<EquipmentEnhanceCommand>("zz", false), 1900, "enhance a piece not held"},
        {Make<EquipmentEnhanceCommand>("b", false), 1903, "enhance a piece due to evolve"},
        {Make<EquipmentEnhanceCommand>("f", false), 1903, "enhance a piece at its maximum level"},
        {Make<EquipmentEvolveCommand>("a"), 1904, "evolve below the next step's level"},
        {Make<EquipmentEvolveCommand>("f"), 1904, "evolve without a step left"},
        {Make<EquipmentRefiningCommand>("zz", std::vector<int32_t>{1}), 1900, "refine a piece not held"},
        {Make<EquipmentRefiningCommand>("a", std::vector<int32_t>{}), 1906, "no slot, before the line count"},
        {Make<EquipmentRefiningCommand>("a", std::vector<int32_t>{1}), 1905, "refine a piece without lines"},
    };
    for (const Case& c : cases) ExpectRefused(c.command, c.code, c.what);

    // At level 3 an enhance asks trunc(3 x 1.5) = 4 stones, one more than this player holds.
    NewPlayer(0, 3);
    ExpectRefused(Make<EquipmentEnhanceCommand>("c", false), 120, "4 stones asked, 3 held");
    // Free and paid gems are counted together: 0 + 4 falls one short of the step's 5.
    NewPlayer(0, 10, 4);
    ExpectRefused(Make<EquipmentEvolveCommand>("b"), 103, "the step's 5 gems, 4 held");
    // 29 free and 20 paid make 49 gems. The 10 stones cover the 4 asked, so the gems are what
    // refuses it.
    NewPlayer(29, 10, 20);
    ExpectRefused(Make<EquipmentEnhanceCommand>("c", true), 103, "a sure success of 50 gems, 49 held");
    // Capturing starts here so that the count below covers this one refusal and not the ones
    // before it.
    testsupport::LogCapture log;
    // "g" has 4 stars and one line; re-rolling that line leaves 1 - 1 = 0, and the settings hold
    // costs for "5_0" and "5_1" but not for "4_0".
    ExpectRefused(Make<EquipmentRefiningCommand>("g", std::vector<int32_t>{3}), 100, "no refining cost set");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"4_0\"")) << "the log names the key";
}

// Wears a piece over another and then takes it off, following the take-off price through both: 120
// gems, then 110, then 100.
TEST_F(EquipmentCommandsTest, WearGoesOutAndATakeOffOfAnUnwornFirstPieceReportsNoPowerChange) {
    Run(Make<EquipmentWearCommand>(std::vector<std::string>{"b"}, "1"));
    EXPECT_EQ(LastRequest(), (Json{{"time", Now}, {"player_id", "p1"}, {"equipment_ids", {"b"}}, {"hero_id", "1"}}));
    EXPECT_EQ(user->GetEquipment("b")->HeroId, "1");
    EXPECT_EQ(user->GetEquipment("a")->HeroId, "") << "the weapon it replaced is freed";
    EXPECT_EQ(user->GetGem(), 110) << "the replaced 5-star weapon's take-off; the piece from the bag is free";
    // The mirror changes before the request leaves, so the wear is visible without waiting for the
    // server.
    EXPECT_EQ(trace, (Names{"hero_equip local", "hero_equip sent", "hero_equip response"}));

    trace.clear();
    // "c" comes first and is unworn, so there is no former wearer to measure, although "b" behind
    // it does come off the hero and does lose it power.
    Run(Make<EquipmentWearCommand>(std::vector<std::string>{"c", "b"}, ""));
    ASSERT_TRUE(local.As<EquipmentWearRespond>());
    EXPECT_EQ(local.As<EquipmentWearRespond>()->PowerChange, 0) << "the first piece is not worn: no hero measured";
    EXPECT_EQ(user->GetEquipment("b")->HeroId, "") << "the worn piece still comes off";
    EXPECT_EQ(user->GetGem(), 100) << "its take-off is paid";
}

// Contrasts a command that changes the mirror at once with one that waits for its reply. The
// decompose is answered twice, first with a failure and then with rewards, on the same two pieces.
TEST_F(EquipmentCommandsTest, LockIsStoredAtOnceAndDecomposeRemovesPiecesOnlyWithItsReply) {
    Run(Make<EquipmentLockCommand>("d", true));
    EXPECT_EQ(LastRequest(), (Json{{"time", Now}, {"player_id", "p1"}, {"equipment_id", "d"}, {"lock", true}}));
    EXPECT_EQ(trace, (Names{"equipment_lock local", "equipment_lock sent", "equipment_lock response"}))
        << "locking a locked piece still goes out";
    // The change information is the new lock value itself, boxed.
    ASSERT_TRUE(local.As<bool>());
    EXPECT_TRUE(*local.As<bool>());
    Run(Make<EquipmentLockCommand>("f", true));
    EXPECT_TRUE(user->GetEquipment("f")->LockStatus);

    // A status other than success in the reply becomes a server failure carrying that number, here
    // kind 2 and code 7.
    server->Reply("equipment_destroy", Json{{"status", 7}});
    Run(Make<EquipmentDecomposeCommand>(std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(trace.back(), "equipment_destroy fail 2 7");
    EXPECT_TRUE(user->GetEquipment("b") && user->GetEquipment("c")) << "a failed reply leaves the pieces owned";

    // The yield is sent as JSON text inside a string, not as a nested array.
    server->Reply("equipment_destroy", Json{{"yield_result", R"([["u", ["p-gem", 8]]])"}});
    auto decompose = Make<EquipmentDecomposeCommand>(std::vector<std::string>{"b", "c"});
    // Executed directly, because Run would wait for the reply and the state between sending and
    // answering is what the next lines look at.
    decompose->Execute();
    EXPECT_TRUE(user->GetEquipment("b") && user->GetEquipment("c")) << "the pieces stay until the reply";
    EXPECT_FALSE(local.HasValue());
    ASSERT_TRUE(h.RunUntilExternal([&] { return trace.back() == "equipment_destroy response"; }, 10s));
    EXPECT_FALSE(user->GetEquipment("b") || user->GetEquipment("c"));
    // 100 + 8: the returned gems land in the free amount, and the next line shows that the paid
    // amount stays at 20.
    EXPECT_EQ(FreeGems(), 108) << "returned gems are free gems";
    EXPECT_EQ(user->ChannelGem->Android, 20);
    ASSERT_TRUE(responded.As<YieldResult>());
    EXPECT_EQ(responded.As<YieldResult>()->Items.size(), 1u);
}

// Plays four outcomes of the same sure-success enhance of "c", which starts at level 3 with two
// failures. The spending is the same in all four and happens before the reply; level, failure
// count and returned stones come from the reply.
TEST_F(EquipmentCommandsTest, EnhancePaysAtOnceAndTheReplyDecidesTheLevel) {
    struct Case {
        const char* what;
        Json reply;
        int32_t level;
        int32_t failTimes;
        bool success;
        bool surprised;
        // The value 8 also marks the one case that returns stones, and the checks on the yield and
        // the countervail rate below are derived from it.
        int32_t stones;  // after the reply: 10 - 4 paid, plus any returned
    };
    for (const Case& c : {
             // A bonus success adds two levels, 3 to 5, and a plain one adds one. Success resets
             // the two earlier failures to 0; a failure raises them to 3 and keeps the level. The
             // surprise flag is expected for the bonus and for the returned stones.
             Case{"a bonus success", Json{{"success", true}, {"bonus", true}}, 5, 0, true, true, 6},
             Case{"a plain success", Json{{"success", true}}, 4, 0, true, false, 6},
             Case{"a failure returning stones",
                  Json{{"success", false}, {"return_yield", R"([["u", ["i-stone", 2]]])"}, {"countervail_rate", 300}},
                  3, 3, false, true, 8},
             Case{"a failure returning nothing", Json{{"success", false}, {"return_yield", ""}}, 3, 3, false, false, 6},
         }) {
        // A fresh player per case, since the previous case has changed the level, the stones and
        // the gems.
        NewPlayer();
        trace.clear();
        server->Reply("equipment_enhance", c.reply);
        auto enhance = Make<EquipmentEnhanceCommand>("c", true);
        enhance->Execute();
        EXPECT_EQ(Stones(), 6) << c.what << ": trunc(3 x 1.5) stones at once";
        // The 50 gems use up the 20 paid ones first and take the other 30 from the 100 free ones,
        // leaving 70.
        EXPECT_EQ(user->ChannelGem->Android, 0) << c.what << ": paid gems first";
        EXPECT_EQ(FreeGems(), 70) << c.what << ": then 30 of the 50 from free gems";
        EXPECT_EQ(user->GetEquipment("c")->Level, 3) << c.what << ": the level waits for the reply";
        // The local change information is the player object itself, not a copy.
        EXPECT_EQ(local.As<UserData>(), user) << c.what;
        ASSERT_TRUE(h.RunUntilExternal([&] { return trace.back() == "equipment_enhance response"; }, 10s)) << c.what;
        EXPECT_EQ(LastRequest(),
                  (Json{{"time", Now}, {"player_id", "p1"}, {"equipment_id", "c"}, {"ensure_success", true}}));
        const std::shared_ptr<EnhanceCommandReturn> result = responded.As<EnhanceCommandReturn>();
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->EquipmentId, "c");
        EXPECT_EQ(result->IsSuccess, c.success) << c.what;
        EXPECT_EQ(result->IsSurprised, c.surprised) << c.what;
        EXPECT_EQ(result->YieldResult != nullptr, c.stones == 8) << c.what;
        EXPECT_EQ(user->GetEquipment("c")->Level, c.level) << c.what;
        EXPECT_EQ(user->GetEquipment("c")->LevelUpFailTimes, c.failTimes) << c.what;
        EXPECT_EQ(user->GetEquipment("c")->CountervailRate, c.stones == 8 ? 300 : 0) << c.what;
        EXPECT_EQ(Stones(), c.stones) << c.what;
    }

    NewPlayer();
    server->Reply("equipment_enhance", Json{{"status", 9}});
    // Without a sure success the 4 stones are still spent at once and no gems are taken. The
    // failed reply gives nothing back, so 6 stones remain.
    Run(Make<EquipmentEnhanceCommand>("c", false));
    EXPECT_EQ(trace.back(), "equipment_enhance fail 2 9");
    EXPECT_EQ(Stones(), 6) << "a failed reply keeps what was spent";
    EXPECT_EQ(user->GetGem(), 120) << "no gems without a sure success";
}

// The reply names slot 1, which "b" already holds, and slot 2, which is new. The first must be
// ignored and the second stored, and the response must list slot 2 alone.
TEST_F(EquipmentCommandsTest, EvolvePaysWithTheReplyAndReportsOnlyTheSlotsItAdded) {
    server->Reply("equipment_evolve", Json{{"enchants", Json::parse(R"({"1": {"base_id": "b_hp", "percentage": 99},
                                                    "2": {"base_id": "b_hp", "percentage": 50}})")}});
    auto evolve = Make<EquipmentEvolveCommand>("b");
    evolve->Execute();
    // Between Execute and the reply the step is unpaid, unlike an enhance, which pays at once.
    EXPECT_EQ(user->GetGem(), 120) << "nothing before the reply";
    ASSERT_TRUE(h.RunUntilExternal([&] { return trace.back() == "equipment_evolve response"; }, 10s));
    // "b" has evolved 0 times, so the price is that of the step at level 2: 120 - 5 = 115.
    EXPECT_EQ(user->GetGem(), 115) << "step 1 costs 5 gems";
    const std::shared_ptr<EquipmentData> piece = user->GetEquipment("b");
    EXPECT_EQ(piece->EvolveNum, 1);
    // The reply offered b_hp at 99 for this slot; the old b_def at 10 must survive.
    EXPECT_EQ(piece->Enchants->at(1), EquipmentBuffData("b_def", 10)) << "an existing slot keeps its line";
    EXPECT_EQ(piece->Enchants->at(2), EquipmentBuffData("b_hp", 50));
    const std::shared_ptr<EquipmentEvolveRespond> respond = responded.As<EquipmentEvolveRespond>();
    ASSERT_TRUE(respond);
    EXPECT_EQ(respond->EquipmentId, "b");
    EXPECT_EQ(respond->EvolveNumber, 1);
    EXPECT_EQ(respond->Enchants, (std::map<int32_t, EquipmentBuffData>{{2, EquipmentBuffData("b_hp", 50)}}));
}

// Feeds replies whose "enchants" has the wrong shape at several depths: the member itself, a line
// in it, and a field of a line. The reading comes before the payment, so the player must be
// identical afterwards.
TEST_F(EquipmentCommandsTest, AnEvolveOrRefiningReplyWhoseLinesCannotBeReadFailsWithNothingSpent) {
    struct Case {
        const char* what;
        std::string name;
        Json enchants;
    };
    const Case cases[] = {
        {"evolve, a number", "equipment_evolve", 7},
        {"evolve, a text", "equipment_evolve", "lines"},
        {"evolve, a line that is no object", "equipment_evolve", Json{{"2", 5}}},
        {"refining, an array", "equipment_refresh_enchants", Json::array()},
        {"refining, a percentage that is a text", "equipment_refresh_enchants",
         Json{{"2", {{"base_id", "b_def"}, {"percentage", "x"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewPlayer();
        server->Reply(c.name, Json{{"enchants", c.enchants}});
        // Taken after the new player is set up and before the command, and compared as a whole.
        const Json before = Json(*user);
        trace.clear();
        if (c.name == "equipment_evolve")
            Run(Make<EquipmentEvolveCommand>("b"));
        else
            Run(Make<EquipmentRefiningCommand>("c", std::vector<int32_t>{1, 2}));
        // An unreadable reply is reported like a server failure, with -1 in place of a status from
        // the server.
        EXPECT_EQ(trace.back(), c.name + " fail " + std::to_string(static_cast<int>(Kind::Server)) + " -1");
        EXPECT_EQ(Json(*user), before) << "gems, materials, the evolve count and the lines as they were";
        EXPECT_EQ(user->GetEquipment("b")->EvolveNum, 0);
    }
}

// Checks two replies on one player, one with lines and one with an empty object. The consumed
// pieces go and the rewards arrive in both, while the reported line exists just in the first.
TEST_F(EquipmentCommandsTest, EnchantingReportsTheLastLineOfItsReplyAndGrantsItsRewards) {
    testsupport::LogCapture log;
    // The members are deliberately out of numeric order with a non-number between them. Ordered
    // JSON keeps this order, so "2" is the last member although "4" is the highest slot.
    server->Reply("equipment_unlock_enchants",
                  Json{{"equipment_id", "a"},
                       {"yield_result", R"([["u", ["p-gem", 5]]])"},
                       {"enchants", Json::parse(R"({"4": {"base_id": "b_def", "percentage": 40},
                                                    "x": {"base_id": "b_def", "percentage": 1},
                                                    "2": {"base_id": "b_hp", "percentage": 25}})")}});
    Run(Make<EquipmentEnchantingCommand>(std::vector<std::string>{"d", "f"}, "a"));
    EXPECT_EQ(LastRequest(),
              (Json{{"time", Now}, {"player_id", "p1"}, {"consume_ids", {"d", "f"}}, {"equipment_id", "a"}}));
    // "d" is locked, and that does not keep it from being consumed.
    EXPECT_FALSE(user->GetEquipment("d") || user->GetEquipment("f")) << "the consumed pieces are gone";
    EXPECT_EQ(FreeGems(), 105);
    const std::shared_ptr<EquipmentData> piece = user->GetEquipment("a");
    ASSERT_TRUE(piece->Enchants);
    EXPECT_EQ(piece->Enchants->size(), 2u) << "the slot that is not a number is skipped";
    EXPECT_EQ(piece->EvolveNum, 0) << "no evolution counted";
    // The skipped "x" leaves one log line; slots 4 and 2 are stored without a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    auto received = responded.As<CommonReceiveEnchantReceiveReturn>();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->Enchant, EquipmentBuffData("b_hp", 25)) << "the last member, not the highest slot";
    ASSERT_TRUE(received->Yield);
    EXPECT_EQ(received->Yield->Items.size(), 1u);

    server->Reply(
        "equipment_unlock_enchants",
        Json{{"equipment_id", "a"}, {"yield_result", R"([["u", ["p-gem", 5]]])"}, {"enchants", Json::object()}});
    // The same player goes on from 105 gems, so the second reward of 5 makes 110, and "b" is used
    // up this time.
    Run(Make<EquipmentEnchantingCommand>(std::vector<std::string>{"b"}, "a"));
    received = responded.As<CommonReceiveEnchantReceiveReturn>();
    ASSERT_TRUE(received);
    EXPECT_FALSE(received->Enchant) << "an empty object names no line";
    EXPECT_EQ(FreeGems(), 110) << "its rewards are still granted";
    EXPECT_FALSE(user->GetEquipment("b"));
}

// The price follows the lines kept, not the lines chosen: "c" has two lines, so choosing both
// keeps 2 - 2 = 0 and costs 30, and choosing one keeps 1 and costs 20.
TEST_F(EquipmentCommandsTest, RefiningPaysTheCostOfTheLinesKeptWithTheReply) {
    struct Case {
        std::vector<int32_t> slots;
        int32_t cost;  // "5_0" 30 gems, "5_1" 20 gems
    };
    for (const Case& c : {Case{{1, 2}, 30}, Case{{2}, 20}}) {
        NewPlayer();
        // The reply brings slot 2 in both cases, even when slots 1 and 2 were asked for, which
        // shows that the stored lines follow the reply and not the request.
        server->Reply("equipment_refresh_enchants",
                      Json{{"enchants", Json::parse(R"({"2": {"base_id": "b_def", "percentage": 77}})")}});
        auto refine = Make<EquipmentRefiningCommand>("c", c.slots);
        refine->Execute();
        EXPECT_EQ(user->GetGem(), 120) << c.cost << ": nothing before the reply";
        ASSERT_TRUE(h.RunUntilExternal([&] { return trace.back() == "equipment_refresh_enchants response"; }, 10s));
        EXPECT_EQ(user->GetGem(), 120 - c.cost);
        const std::shared_ptr<EquipmentData> piece = user->GetEquipment("c");
        // Slot 2 held b_hp at 30; refining replaces a held line, where an evolution would have
        // kept it.
        EXPECT_EQ(piece->Enchants->at(2), EquipmentBuffData("b_def", 77));
        EXPECT_EQ(piece->Enchants->at(1), EquipmentBuffData("b_def", 20)) << "a slot the reply leaves out stays";
        // "c" started with one evolution, and refining must not add to it.
        EXPECT_EQ(piece->EvolveNum, 1);
        ASSERT_TRUE(responded.As<std::string>());
        EXPECT_EQ(*responded.As<std::string>(), "c");
    }
}

}  // namespace
