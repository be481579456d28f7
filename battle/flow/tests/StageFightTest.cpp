// Stage fights against the loopback game server: the begin with its rule check, request and reply, the plot
// states, and the end with its local settlement and its reply.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/BattleFlowCommands.h"
#include "battle/flow/ConfirmFightBeginCommand.h"
#include "battle/flow/FightInfo.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/PveDropCommand.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/flow/TitanFightBeginCommand.h"
#include "battle/flow/tests/FightServerFixture.h"
#include "features/mail/MailCommands.h"
#include "gamedata/rules/Yield.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/records/BattleLog.h"
#include "net/records/StageEnemyInfo.h"
#include "player/UserData.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"

namespace stage_fight_test {

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using Mode = GdsEnumStageMode;
using State = PvePlotOpenEnum;
using testsupport::GameServer;

// Two waves in the wire form: each holds a formation id, its enemy ids and one number per enemy.
// The ids read as {m1, m2} and {m3}, three enemies in all, which is the count the bounty test
// expects. Formation f1 must stay in step with the EnemyFormation row that SetUp adds.
constexpr const char* Waves = R"([["f1", ["m1", "m2"], [3, 3]], ["f1", ["m3"], [4]]])";

// A stage of the three modes "me", "mn", "mh" whose every fight costs 6 world energy.
Json StageRow(const std::string& id, const std::string& view) {
    // The costs are lists with one entry per mode, in the order of modes_data, so mode index 0, 1
    // or 2 picks both the mode and its price. Adding a mode here means adding an entry to both
    // cost lists; a begin whose mode has no fight cost is refused with 303, as the "bare" row
    // shows.
    Json row = testsupport::StageRow(id, view);
    row["modes_data"] = Json::array({"me", "mn", "mh"});
    const Json cost = Json::parse(R"([["c", ["p-world_energy", 6]]])");
    row["fight_cost"] = Json::array({cost, cost, cost});
    row["loot_cost"] = Json::array({Json::array(), Json::array(), Json::array()});
    return row;
}
Json ModeRow(const std::string& id, const char* name) {
    // The id ("me") is what a stage lists in modes_data, while the name ("easy") is what a request
    // sends as stage_mode and what keys the stars and fight times of a stage record. The tests use
    // both, so the two must not be swapped.
    Json row = testsupport::StageModeRow(id, {});
    row["mode_name"] = name;
    return row;
}

// Season 1: province p1 of s1, s2 and the story stage "story", then p2 of s4; "lone" is in no province. Quest
// sets "qs" (normal) and "tol" (tavern of legend) over province qp of q1 and q2 in every difficulty; challenge
// event "ce" over province cep of c1 and c2; romance "r" over season 2's province rp of h1, whose first win
// brings the letter "L1". The season event "cut" takes 25% off the fight cost of the stages a test gives it.
// The player has 20 world energy, team "0" with hero h1 (partner h2) and the empty
// team "1", at the clock 1000.
class StageFightTest : public ::testing::Test {
protected:
    // The server is built from h, and C++ initialises members in the order of their declaration,
    // so h must stay declared above server whatever the order in this initialiser list.
    StageFightTest() : server(GameServer::WakingHarness(h)) {}

    // The order matters: statics are cleared first, then the commands are registered, then every
    // design row is added before the single Load, and the connection comes last. A row added after
    // Load would not be among the tables the commands look things up in.
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ResetFights();
        ConnectionSettings::Set({GameServer::TestKey});
        RegisterBattleFlowCommands();
        RegisterMailCommands();

        data.Add("Season", testsupport::SeasonRow("1", {"p1", "p2"}));
        data.Add("Season", testsupport::SeasonRow("2", {"rp"}));
        data.Add("Province", testsupport::ProvinceRow("p1", {"s1", "s2", "story"}));
        data.Add("Province", testsupport::ProvinceRow("p2", {"s4"}));
        data.Add("Province", testsupport::ProvinceRow("qp", {"q1", "q2"}, 3600));
        data.Add("Province", testsupport::ProvinceRow("cep", {"c1", "c2"}));
        data.Add("Province", testsupport::ProvinceRow("rp", {"h1"}));
        // Besides "lone", the stage "t1" is listed by no province either; it serves the request
        // round trip of the special quest. The ids in this loop share the layout "fights", which
        // has an enemy, unlike the story stage below.
        for (const char* id : {"s1", "s2", "s4", "lone", "q1", "q2", "c1", "c2", "h1", "t1"})
            data.Add("Stage", StageRow(id, "fights"));
        data.Add("Stage", StageRow("story", "talk"));
        // This stage keeps its three modes but has an empty cost list, so no mode index finds a
        // price. It exists for the refusal with code 303.
        data.Add("Stage", [] {
            Json row = StageRow("bare", "fights");
            row["fight_cost"] = Json::array();
            return row;
        }());
        // The set runs from 500 to 5000. The tests' usual clock of 1000 lies inside it, and a
        // fight that ends at exactly 5000 already counts as outside, which the test of daily and
        // special quest wins relies on.
        data.Add("SPQuestSets", testsupport::SpQuestSetRow("sp", 500, 5000, {}));
        data.Add("QuestSetsDaily",
                 testsupport::DailyQuestSetRow("daily", 0, 4102444800,
                                               std::vector<std::vector<testsupport::Texts>>(6, {{"qp"}})));
        data.Add("StageModesData", ModeRow("me", "easy"));
        data.Add("StageModesData", ModeRow("mn", "normal"));
        data.Add("StageModesData", ModeRow("mh", "hard"));
        data.Add("BattleView", testsupport::BattleLayoutRow("fights", {"m1"}));
        // A layout without enemies is what makes "story" a stage that cannot be fought. The plot
        // states skip it when they decide whether the next province is open, so giving this row an
        // enemy would lock province p2 in those cases.
        data.Add("BattleView", testsupport::BattleLayoutRow("talk", {}));
        data.Add("EnemyFormation",
                 Json{{"id", "f1"}, {"name", "f1"}, {"pos_list", Json::array()}, {"pos_dic", Json::object()}});
        // Both sets offer the same province in all three difficulties: the row builder is given
        // one list and the two keys set below supply the others. Province index 0 is therefore
        // valid in every difficulty, and index 3 is past the end for the refusal with 305.
        for (auto [id, type] : {std::pair{"qs", 0}, std::pair{"tol", 1}}) {
            Json set = testsupport::QuestSetRow(id, 100, 0, {"qp"}, type);
            set["quest_list_2"] = Json::array({"qp"});
            set["quest_list_3"] = Json::array({"qp"});
            data.Add("QuestSets", set);
        }
        data.Add("ChallengeEvent", Json::parse(R"({"id": "ce", "name": "e", "event_position": 0, "op_area": [],
            "challenge_modes": [{"province": "cep", "ranking_reward": [], "hero_constraint": [],
                                 "troop_constraint": [], "item_constraint": []}]})"));
        data.Add("Romance", testsupport::RomanceRow("r", "2", 1));
        data.Add("Wanted", Json{{"id", "pve10"},
                                {"name", "pve10"},
                                {"finish_cost", Json::parse(R"([["b", [["e"], 10]]])")},
                                {"skip_cost", Json::array()}});
        // The rate is in ten-thousandths: 2500 of 10000 is the quarter taken off. The row alone
        // changes no price, because a player must also hold the event with the stage in its list,
        // so the other tests still pay the full 6.
        data.Add("SeasonEvent", [] {
            Json row = testsupport::SeasonEventRow("cut", {500, 1000, 2000, 2500}, {});
            row["fight_cost_reduce"] = 2500;
            return row;
        }());
        // L0 belongs to another stage, and L1 and L2 both wait for h1. A win on h1 must therefore
        // skip L0, take L1 and leave L2 alone, so the order in which these rows are added is part
        // of the test.
        data.Add("HistoryLetter", Json{{"id", "L0"}, {"name", "L0"}, {"appear_condition", "s1"}});
        data.Add("HistoryLetter", Json{{"id", "L1"}, {"name", "L1"}, {"appear_condition", "h1"}});
        data.Add("HistoryLetter", Json{{"id", "L2"}, {"name", "L2"}, {"appear_condition", "h1"}});
        data.Load();

        // One command can be recorded twice, first for its local check and then for its reply, so
        // tests tell the two apart by kind or by position. The handler captures the fixture and
        // must not be called after the fixture is gone.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
            successes.push_back({c.Name().value_or(""), kind, info});
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand& c, Kind kind, int32_t code) {
            failures.push_back({c.Name().value_or(""), kind, code});
        });
        network.emplace(h, true);
        // A fatal assertion in SetUp keeps GoogleTest from running the test body, so no test goes
        // on without a connection.
        ASSERT_TRUE(network->Connect(server));
    }

    void TearDown() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ResetFights();
        ConnectionSettings::ResetStaticFields();
    }

    // The begin and end commands leave their results in static members, which outlive a fixture.
    // Clearing them on both sides of a test lets a test expect a null reward or a seed of 0
    // without depending on what ran before. Loops inside one test get no such reset between their
    // cases.
    static void ResetFights() {
        PveFightCommand::ResetStaticFields();
        PveDropCommand::ResetStaticFields();
        TitanFightBeginCommand::ResetStaticFields();
        CommonData::ResetStaticFields();
        UserData::ResetStaticFields();
    }

    // The player with further members of its JSON form.
    std::shared_ptr<UserData> Player(const std::string& members = "") {
        // The JSON object is left open after "teams" and closed by the last brace, so members must
        // be empty or begin with a comma and have balanced braces of its own. For example, `,
        // "fight_quest_stage_times": 4` becomes one more field of the player.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1000, "level": 5, "world_energy": 20,
            "channel_gem": {"free": 0},
            "heroes": {"h1": {"id": "h1", "base_id": "red", "switch_id": "h2"}, "h2": {"id": "h2", "base_id": "red"}},
            "teams": {"0": {"id": "0", "heroes": {"0": "h1"}}, "1": {"id": "1", "heroes": {"0": ""}}})" +
                                             members + "}");
        // The new player also replaces the global one, and the server time goes back to 1000. Each
        // call thus starts a case from a fresh record, while changes made to an earlier player are
        // left behind with that object.
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 1000;
        return user;
    }

    // Runs frames until the server has received n requests and every reply has been handled.
    void UntilAnswered(size_t n) {
        // n is the total number of requests since the test began, not the number still to come.
        // Arrival at the server does not mean the reply was handled, so the next wait is for the
        // pending count to reach zero, and two more frames let what the replies set off run. A
        // failed assertion here leaves this helper but not the calling test.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() >= n; }, 10s)) << n;
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(2);
    }
    // The caller passes the running total, which is why loops write ++requests. This differs from
    // the Run of FightServerFixture, which works out the total itself from the count before the
    // command.
    void Run(const std::shared_ptr<AbstractCommand>& command, size_t requests) {
        command->Execute();
        UntilAnswered(requests);
    }

    // The stars are a bit set, not a count: 5 is 0b101, the first and the third star. The waves
    // are kept as text, so a test can pass text that does not parse as a list of waves.
    static std::shared_ptr<BattleLog> Log(FightType type, bool won, int32_t stars, std::string waves = Waves) {
        auto log = std::make_shared<BattleLog>();
        log->FightType = static_cast<int32_t>(type);
        log->IsWin = won;
        log->Star = stars;
        log->GenerateEnemies = std::move(waves);
        return log;
    }
    template <class InfoKind, class... Ids>
    static std::shared_ptr<InfoKind> Info(std::shared_ptr<BattleLog> log, const std::string& stage, int32_t mode,
                                          Ids... ids) {
        // Every fight info made here carries a reward of 3 gems, so a granted win shows as
        // GetGem() == 3 for a player who starts with 0. The trailing ids go to the constructor
        // unchanged, and their number and order depend on InfoKind: a quest takes a set, a
        // province index and a difficulty, a plain stage takes none.
        return std::make_shared<InfoKind>(std::move(log), R"([["u", ["p-gem", 3]]])", "", FightInfo::Instances{},
                                          FightInfo::Instances{}, FightInfo::Instances{}, stage, mode, ids...);
    }

    using Success = fight_test::Success;
    using Failure = fight_test::Failure;
    std::vector<std::string> SuccessNames() const {
        std::vector<std::string> names;
        for (const auto& s : successes) names.push_back(s.name);
        return names;
    }

    // Members are destroyed in reverse order, so the network goes before the server, and the
    // server before the harness it was built from. Keep this order when adding a member that
    // refers to one of them.
    testsupport::EngineHarness h;
    GameServer server;
    testsupport::PlayerDesignData data;
    // It is optional so that it can be built at the end of SetUp, after the statics are reset and
    // the tables loaded, rather than together with the fixture.
    std::optional<testsupport::LoopbackNetwork> network;
    std::shared_ptr<UserData> user;
    std::vector<Success> successes;
    std::vector<Failure> failures;
};

using Begin = std::function<std::shared_ptr<PveFightCommand>(const std::shared_ptr<UserData>&)>;

}  // namespace

TEST_F(StageFightTest, ARefusedBeginSendsNothingAndLeavesTheMirrorAsItWas) {
    struct Case {
        const char* what;
        std::string members;
        Begin begin;
        int32_t code;
        // The default covers a full price of 6. The single case that sets it to 5 is one short and
        // gets code 100, so no other case can fail for lack of energy.
        int32_t energy = 20;
    };
    // The helpers return a builder rather than a command, because each case needs a player made
    // from its own members and that player does not exist until the loop runs.
    auto campaign = [](const char* team, const char* stage, int32_t mode) {
        return [=](const std::shared_ptr<UserData>& u) {
            return std::make_shared<PveFightCommand>(1000, u, team, stage, mode);
        };
    };
    auto quest = [](const char* set, const char* stage, int32_t index) {
        return [=](const std::shared_ptr<UserData>& u) {
            return std::make_shared<PveFightCommand>(1000, u, "0", stage, set, index, QuestProvinceEnum::Easy);
        };
    };
    auto romance = [](const char* id, int32_t province) {
        return [=](const std::shared_ptr<UserData>& u) {
            return std::make_shared<PveFightCommand>(1000, u, "0", "h1", 0, id, province);
        };
    };
    auto event = [](const char* stage) {
        return [=](const std::shared_ptr<UserData>& u) {
            return std::make_shared<PveFightCommand>(1000, u, "0", stage, "ce");
        };
    };
    auto daily = [](const char* set, const char* stage) {
        return [=](const std::shared_ptr<UserData>& u) {
            return std::make_shared<PveFightCommand>(1000, u, "0", stage, "17", set);
        };
    };
    auto sp = [](const char* stage) {
        return [=](const std::shared_ptr<UserData>& u) {
            return std::make_shared<PveFightCommand>(1000, u, "0", stage, "18", "sp", 0);
        };
    };
    // Here Easy and Normal have stars but Hard has none, and the next record has Normal without
    // Easy. Asking for Hard on the first and for Normal on the second both give 308: a mode needs
    // stars of its own or the one that opens it, and stars of a neighbour do not stand in.
    const std::string easyNormal =
        R"(, "stages": {"s1": {"id": "s1", "stars": {"easy": 3, "normal": 1}, "defaulted": 3}})";
    const std::string normalOnly = R"(, "stages": {"s1": {"id": "s1", "stars": {"normal": 1}, "defaulted": 1}})";
    // The event cases carry a special team with a hero in it, so the code each of them expects
    // concerns the event and not an empty or unknown team, which would be 214.
    const std::string eventTeams = R"(, "special_teams": {"0": {"0": {"id": "0", "heroes": {"0": "h1"}}}})";
    const std::string questSet =
        R"(, "quest_sets": {"qs": {"id": "qs", "stages": {"q1": {"id": "q1", "defaulted": 1}}}})";
    const std::vector<Case> cases = {
        {"hard needs hard stars, not normal", easyNormal, campaign("0", "s1", 2), 308},
        {"normal needs easy stars", normalOnly, campaign("0", "s1", 1), 308},
        {"a team without heroes", "", campaign("1", "s1", 0), 214},
        {"a team the table lacks", "", campaign("9", "s1", 0), 214},
        {"a locked campaign stage", "", campaign("0", "s4", 0), 300},
        {"a stage of no province", "", campaign("0", "lone", 0), 301},
        {"too little world energy", "", campaign("0", "s1", 0), 100, 5},
        {"an event before its fight phase",
         eventTeams + R"(, "challenge_events": {"ce": {"fight_start_time": 1001, "view_end_time": 5000}})", event("c1"),
         1603},
        {"an event without the player's record", eventTeams, event("c1"), 1600},
        {"an event stage after an uncleared one",
         eventTeams + R"(, "challenge_events": {"ce": {"fight_start_time": 900, "view_end_time": 5000}})", event("c2"),
         300},
        {"a romance the table lacks", "", romance("nor", 0), 1503},
        {"a romance province past its chapter", "", romance("r", 5), 1504},
        {"a romance the player cannot see", "", romance("r", 0), 1500},
        {"a quest set the player lacks", "", quest("qs", "q1", 0), 304},
        {"a cleared quest stage", questSet, quest("qs", "q1", 0), 306},
        {"a quest province index past the list", R"(, "quest_sets": {"qs": {"id": "qs"}})", quest("qs", "q1", 3), 305},
        {"a stage without a fight cost for the mode", "", sp("bare"), 303},
        {"a cleared special-quest stage", R"(, "sp_quests": {"sp": {"id": "sp", "stages": {"q1": {"id": "q1", "defaulted": 1}}}})",
         sp("q1"), 306},
        {"a daily set the player lacks", "", daily("daily", "q1"), 307},
        {"a daily set the table lacks", R"(, "daily_quest_sets": {"nod": {"id": "nod"}})", daily("nod", "q1"), 307},
        {"a cleared daily stage",
         R"(, "daily_quest_sets": {"daily": {"id": "daily", "stages": {"q1": {"id": "q1", "defaulted": 1}}}})",
         daily("daily", "q1"), 306},
        {"a hard romance stage with easy stars only",
         R"(, "history_stages": {"h1": {"id": "h1", "stars": {"easy": 1}, "defaulted": 1}})",
         [](const std::shared_ptr<UserData>& u) {
             // Without this the begin would stop earlier with 1500, as in the case of the romance
             // the player cannot see. It runs after the loop has taken the player's text, so the
             // later comparison holds only as long as this list is not part of ToString.
             u->VisibleHistoryList = {"r"};
             return std::make_shared<PveFightCommand>(1000, u, "0", "h1", 2, "r", 0);
         },
         308},
        {"a quest stage after an uncleared one",
         R"(, "quest_sets": {"qs": {"id": "qs", "stages": {"q1": {"id": "q1", "defaulted": 0}}}})",
         quest("qs", "q2", 0), 307},
    };
    // A valid reply is ready from the start. It answers the one permitted begin at the end, and a
    // refused begin that was sent by mistake would be answered too and would show up in the
    // player's state.
    server.Reply("generate_stage_resource", Json{{"seed", 1}, {"monsters", Json::parse(Waves)}});
    int sent = 0;
    AbstractCommand::RequestSendOutEvent.Add([&](AbstractCommand&) { ++sent; });
    for (const Case& c : cases) {
        // A reward is planted before each case, so finding null afterwards proves that the begin
        // cleared it even though its check failed. Without it the expectation would hold
        // trivially.
        PveFightCommand::RealYieldResult = std::make_shared<YieldResult>("");
        auto player = Player(c.members);
        player->WorldEnergy = c.energy;
        // The text is taken after the energy is overwritten and before the command is built, so
        // the comparison covers everything both the constructor and the check might write to the
        // player's serialised state.
        const std::string before = player->ToString();
        failures.clear();
        c.begin(player)->Execute();
        ASSERT_EQ(failures.size(), 1u) << c.what;
        EXPECT_EQ(failures[0].code, c.code) << c.what;
        // The kind names the stage of execution at which the event was raised, not its outcome: a
        // check that fails is reported through the fail event with the kind LocalCheckSuccess.
        EXPECT_EQ(failures[0].kind, Kind::LocalCheckSuccess) << c.what;
        EXPECT_EQ(player->ToString(), before) << c.what;
        EXPECT_FALSE(CommonData::InBattle) << c.what;
        EXPECT_EQ(PveFightCommand::RealYieldResult, nullptr)
            << c.what << ": the refused begin still ends the last fight";
    }
    EXPECT_EQ(sent, 0);
    // The handler refers to the local variable sent, so it has to go before the test ends.
    // Removing it here also keeps the permitted begin below out of the count that was just
    // checked.
    AbstractCommand::RequestSendOutEvent.Clear();
    // The same player with easy stars may begin the normal mode; it is the only request the server sees.
    Run(std::make_shared<PveFightCommand>(
            1000, Player(R"(, "stages": {"s1": {"id": "s1", "stars": {"easy": 1}, "defaulted": 1}})"), "0", "s1", 1),
        1);
    // The total covers the whole test, so exactly one request here also confirms from the server's
    // side that none of the refused begins was sent.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].name, "generate_stage_resource");
    EXPECT_EQ(server.Requests()[0].parameters["stage_mode"], "normal");
}

TEST_F(StageFightTest, AQuestBeginTravelsWithItsKeysAndTheReplyKeepsTheFightAndPaysTheCost) {
    // The two rewards come in different forms on purpose: yield_result is JSON text and
    // province_yield is a real array. Both have to be read, and both are kept as text in YieldStr
    // and ProvinceYieldStr.
    server.Reply("generate_stage_resource", Json{{"seed", 77},
                                                 {"monsters", Json::parse(Waves)},
                                                 {"yield_result", R"([["u", ["p-gem", 3]]])"},
                                                 {"province_yield", Json::parse(R"([["u", ["p-gem", 1]]])")},
                                                 {"heroes", {{"n1", "red"}}},
                                                 {"troops", Json::object()},
                                                 {"equipments", Json::object()},
                                                 {"resource", 40},
                                                 {"treasure", 2}});
    auto player = Player(R"(, "quest_sets": {"qs": {"id": "qs"}})");
    // The quest difficulty and the mode of the stage are separate values. Hard travels as
    // quest_mode "2", while the stage itself is fought in its first mode, so stage_mode is "easy"
    // and the mode id kept is "me".
    auto begin = std::make_shared<PveFightCommand>(1000, player, "0", "q1", "qs", 0, QuestProvinceEnum::Hard);
    // Execute is called directly instead of through Run, so that the next lines see the state
    // between the local check and the reply: the battle flag and the last challenge are already
    // set, but the energy is still 20.
    begin->Execute();
    EXPECT_TRUE(CommonData::InBattle);
    EXPECT_EQ(CommonData::LastChallengeStageId, "q1");
    EXPECT_EQ(CommonData::LastChallengeModesDataId, "me");
    EXPECT_EQ(player->WorldEnergy, 20) << "nothing is paid before the server accepts";
    UntilAnswered(1);

    const GameServer::Request request = server.Requests().at(0);
    EXPECT_EQ(request.name, "generate_stage_resource");
    std::vector<std::string> keys;
    for (auto it = request.parameters.begin(); it != request.parameters.end(); ++it) keys.push_back(it.key());
    // The vectors are compared in order, so this fixes the order in which the fields are sent and
    // not just which fields exist. A new parameter has to be added here at its exact place.
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "player_id", "stage_id", "team_id", "stage_mode", "quest_set_id",
                                              "province_index", "quest_mode"}));
    EXPECT_EQ(request.parameters["province_index"], 0);
    EXPECT_EQ(request.parameters["quest_mode"], "2");
    EXPECT_EQ(request.parameters["stage_mode"], "easy");

    EXPECT_EQ(PveFightCommand::BattleRandomSeed, 77);
    ASSERT_TRUE(PveFightCommand::StageEnemies);
    EXPECT_EQ(PveFightCommand::StageEnemies->WaveEnemyId,
              (std::vector<std::vector<std::string>>{{"m1", "m2"}, {"m3"}}));
    // Both sides are parsed before they are compared, so differences in spacing between the kept
    // text and the constant do not matter.
    EXPECT_EQ(Json::parse(PveFightCommand::StageEnemyInfo), Json::parse(Waves));
    ASSERT_TRUE(PveFightCommand::RealYieldResult);
    EXPECT_EQ(PveFightCommand::RealYieldResult->Items.size(), 1u);
    EXPECT_EQ(PveFightCommand::YieldStr, R"([["u", ["p-gem", 3]]])");
    EXPECT_EQ(Json::parse(PveFightCommand::ProvinceYieldStr), Json::parse(R"([["u", ["p-gem", 1]]])"));
    EXPECT_EQ(PveFightCommand::Heroes.at("n1"), "red");
    EXPECT_EQ(PveFightCommand::Resource, 40);
    EXPECT_EQ(PveFightCommand::Treasure, 2);
    // The price of 6 is taken when the reply is accepted: 20 - 6 = 14. The team choice and the
    // team in battle are checked with it.
    EXPECT_EQ(player->WorldEnergy, 14);
    EXPECT_EQ(player->TeamTypeDictionary->at(GdsEnumTeamType::QuestTeam), "0");
    ASSERT_TRUE(CommonData::InBattleTeam);
    EXPECT_EQ(CommonData::InBattleTeam->Heroes.at("0"), "h1");
    // The same name appears twice because one begin succeeds twice, once at its local check and
    // once when its reply has been applied; the last entry is therefore the response.
    EXPECT_EQ(SuccessNames(), (std::vector<std::string>{"generate_stage_resource", "generate_stage_resource"}));
    EXPECT_EQ(successes.back().kind, Kind::Response);
}

TEST_F(StageFightTest, ASeasonEventCutsTheCheckedAndPaidEnergyRoundedUp) {
    struct Case {
        int32_t energy;
        int32_t code;  // 0: the begin is sent
        int32_t left;
    };
    size_t requests = 0;
    server.Reply("generate_stage_resource", Json{{"seed", 1}, {"monsters", Json::parse(Waves)}});
    // A cost of 6 at the rate 2500 is 4.5, so 5.
    for (const Case& c : {Case{5, 0, 0}, Case{4, 100, 4}, Case{20, 0, 15}}) {
        auto player = Player();
        player->WorldEnergy = c.energy;
        // The event is given to the player after construction and names s1 as the stage it covers.
        // That list makes the discount apply to the fight below, together with the status that
        // says the event is running.
        player->SeasonEvents.insert_or_assign("cut", SeasonEvent{"cut", {}, EventStatus::InProgressing, {"s1"}});
        failures.clear();
        auto begin = std::make_shared<PveFightCommand>(1000, player, "0", "s1", 0);
        if (c.code == 0) {
            // The expected total grows in this branch alone, since a refused begin sends nothing.
            // After the three cases it is 2, and the last line compares it with what the server
            // received.
            Run(begin, ++requests);
            EXPECT_TRUE(failures.empty()) << c.energy;
        } else {
            begin->Execute();
            ASSERT_EQ(failures.size(), 1u) << c.energy;
            EXPECT_EQ(failures[0].code, c.code) << c.energy;
        }
        EXPECT_EQ(player->WorldEnergy, c.left) << c.energy;
    }
    EXPECT_EQ(server.RequestCount(), requests);
}

TEST_F(StageFightTest, ARefusedOrUnreadableBeginReplyPaysNothingAndKeepsNoFight) {
    struct Case {
        const char* what;
        Json reply;
        // Two kinds of failure are told apart. A status from the server is passed on with its own
        // code and the kind Server, and no error is logged for it; a reply that cannot be read
        // ends as Response with code 1 and logs an error naming the command.
        Kind kind;
        int32_t code;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"the server refuses", Json{{"status", 303}}, Kind::Server, 303, false},
        {"monsters is no array", Json{{"seed", 5}, {"monsters", "waves"}}, Kind::Response, 1, true},
        {"a wave is no array", Json{{"seed", 5}, {"monsters", Json::array({1})}}, Kind::Response, 1, true},
        {"seed is no integer", Json{{"seed", "5"}, {"monsters", Json::parse(Waves)}}, Kind::Response, 1, true},
        {"seed is missing", Json{{"monsters", Json::parse(Waves)}}, Kind::Response, 1, true},
        {"the rewards are an object", Json{{"seed", 5}, {"monsters", Json::parse(Waves)}, {"yield_result", {{"a", 1}}}},
         Kind::Response, 1, true},
        {"a reward is no array",
         Json{{"seed", 5}, {"monsters", Json::parse(Waves)}, {"yield_result", Json::array({5})}}, Kind::Response, 1,
         true},
        {"a province reward of an unknown tag",
         Json{{"seed", 5}, {"monsters", Json::parse(Waves)}, {"province_yield", R"([["zz", ["p-gem", 1]]])"}},
         Kind::Response, 1, true},
    };
    size_t requests = 0;
    for (const Case& c : cases) {
        server.Reply("generate_stage_resource", c.reply);
        // The capture is created anew for each case, so an error logged by an earlier case cannot
        // satisfy a later one.
        testsupport::LogCapture log;
        auto player = Player();
        failures.clear();
        Run(std::make_shared<PveFightCommand>(1000, player, "0", "s1", 0), ++requests);
        ASSERT_EQ(failures.size(), 1u) << c.what;
        EXPECT_EQ(failures[0].kind, c.kind) << c.what;
        EXPECT_EQ(failures[0].code, c.code) << c.what;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "generate_stage_resource"), c.logged) << c.what;
        EXPECT_EQ(player->WorldEnergy, 20) << c.what;
        EXPECT_EQ(PveFightCommand::RealYieldResult, nullptr) << c.what;
        EXPECT_EQ(PveFightCommand::StageEnemies, nullptr) << c.what;
        // Several of these replies hold a readable seed of 5 next to a broken field. The seed must
        // still be 0, so a reply has to be read in full before any part of it is stored. The
        // statics are not reset between cases, so a value that leaked in one case would fail the
        // following ones too.
        EXPECT_EQ(PveFightCommand::BattleRandomSeed, 0) << c.what;
        EXPECT_FALSE(player->TeamTypeDictionary && player->TeamTypeDictionary->contains(GdsEnumTeamType::WorldTeam))
            << c.what;
    }
}

TEST_F(StageFightTest, ATavernOfLegendQuestMarksTheTeamsHeroesAndPartnersUsedAndLeavesTheTeamTypes) {
    server.Reply("generate_stage_resource", Json{{"seed", 1}, {"monsters", Json::parse(Waves)}});
    // The begin names team "t", which is found among the special teams under key 5 and not among
    // the ordinary teams. Hero h2 is not in it; h2 gets marked because it is the switch partner of
    // h1 in the player's record.
    auto player = Player(R"(, "quest_sets": {"tol": {"id": "tol"}},
        "special_teams": {"5": {"t": {"id": "t", "heroes": {"0": "h1"}}}})");
    // The dictionary is removed beforehand so that the check below can tell "left alone" from
    // "created and left empty".
    player->TeamTypeDictionary.reset();
    Run(std::make_shared<PveFightCommand>(1000, player, "t", "q1", "tol", 0, QuestProvinceEnum::Normal), 1);
    // The names are offset by one step: a quest of the Normal difficulty marks heroes for
    // TavernOfLegendHard. The Easy mark has to stay off, because the two difficulties keep
    // separate lists of used heroes.
    EXPECT_TRUE(player->GetHeroDataByGuid("h1")->GetActiveUsed(GdsEnumHeroUsedType::TavernOfLegendHard));
    EXPECT_TRUE(player->GetHeroDataByGuid("h2")->GetActiveUsed(GdsEnumHeroUsedType::TavernOfLegendHard));
    EXPECT_FALSE(player->GetHeroDataByGuid("h1")->GetActiveUsed(GdsEnumHeroUsedType::TavernOfLegendEasy));
    EXPECT_FALSE(player->TeamTypeDictionary.has_value()) << "not even made empty";
    ASSERT_TRUE(CommonData::InBattleTeam);
    EXPECT_EQ(CommonData::InBattleTeam->Id, "t");
}

TEST_F(StageFightTest, PlotStatesOfCampaignQuestAndRomanceStages) {
    struct Case {
        const char* what;
        std::string members;
        std::function<State(UserData*)> state;
        State expected;
    };
    // Campaign provinces and stages are numbered from 1 here, so (1, 2) is s2 and (2, 1) is s4.
    // The quest and romance helpers below count from 0.
    auto stage = [](int32_t province, int32_t number) {
        return [=](UserData* u) { return PveFightCommand::GetPvePlotOpenEnum(u, 1, province, number, Mode::Easy); };
    };
    auto quest = [](const char* id, int32_t index) {
        return [=](UserData* u) {
            return PveFightCommand::GetQuestPvePlotOpenEnum(u, "qs", id, index, QuestProvinceEnum::Easy);
        };
    };
    auto romance = [](int32_t province, int32_t number) {
        return [=](UserData* u) {
            // Visibility is set inside the query, because the player is made from JSON just before
            // it and the romance would otherwise be locked. The case of the romance that cannot be
            // seen leaves this step out and calls the function directly.
            u->VisibleHistoryList = {"r"};
            return PveFightCommand::GetHistoryPvePlotOpenEnum(u, "r", province, number, Mode::Easy);
        };
    };
    // The stage "story" has no record here although it is the last of p1. The case that opens the
    // next province with this record depends on that gap.
    const std::string bothWon = R"(, "stages": {"s1": {"id": "s1", "stars": {"easy": 1}, "defaulted": 1},
                                               "s2": {"id": "s2", "stars": {"easy": 1}, "defaulted": 1}})";
    // For quests the position is compared with the number of cleared stages: with q1 cleared,
    // index 1 is next and in progress, while index 2 is locked. An existing record takes
    // precedence over the index, so an uncleared q2 is in progress even at index 5.
    const std::vector<Case> cases = {
        {"no progress: the first stage", "", stage(1, 1), State::InProgress},
        {"no progress: the second stage", "", stage(1, 2), State::Locked},
        {"no progress: the next province", "", stage(2, 1), State::Locked},
        {"a won first stage opens the second",
         R"(, "stages": {"s1": {"id": "s1", "stars": {"easy": 1}, "defaulted": 1}})", stage(1, 2), State::InProgress},
        {"a won stage is complete", bothWon, stage(1, 1), State::Complete},
        {"the story stage at the end does not hold the next province", bothWon, stage(2, 1), State::InProgress},
        {"the last fighting stage unwon holds it",
         R"(, "stages": {"s1": {"id": "s1", "stars": {"easy": 1}, "defaulted": 1}})", stage(2, 1), State::Locked},
        {"stars of another mode do not count",
         R"(, "stages": {"s1": {"id": "s1", "stars": {"hard": 1}, "defaulted": 1}})", stage(1, 2), State::Locked},
        {"no player", "", [](UserData*) { return PveFightCommand::GetPvePlotOpenEnum(nullptr, 1, 1, 1, Mode::Easy); },
         State::Locked},
        {"a quest record not cleared, whatever its index",
         R"(, "quest_sets": {"qs": {"id": "qs", "stages": {"q2": {"id": "q2", "defaulted": 0}}}})", quest("q2", 5),
         State::InProgress},
        {"a cleared quest record",
         R"(, "quest_sets": {"qs": {"id": "qs", "stages": {"q1": {"id": "q1", "defaulted": 1}}}})", quest("q1", 0),
         State::Complete},
        {"the quest stage after the cleared ones",
         R"(, "quest_sets": {"qs": {"id": "qs", "stages": {"q1": {"id": "q1", "defaulted": 1}}}})", quest("q2", 1),
         State::InProgress},
        {"a quest stage past the next one",
         R"(, "quest_sets": {"qs": {"id": "qs", "stages": {"q1": {"id": "q1", "defaulted": 1}}}})", quest("q2", 2),
         State::Locked},
        {"the first quest stage without a record", "", quest("q1", 0), State::InProgress},
        {"a romance the player cannot see", "",
         [](UserData* u) { return PveFightCommand::GetHistoryPvePlotOpenEnum(u, "r", 0, 0, Mode::Easy); },
         State::Locked},
        {"the first stage of a visible romance", "", romance(0, 0), State::InProgress},
        {"a romance whose only province is won",
         R"(, "history_stages": {"h1": {"id": "h1", "stars": {"easy": 1}, "defaulted": 1}})", romance(0, 0),
         State::Complete},
        {"a romance province past the chapter", "", romance(1, 0), State::Locked},
    };
    for (const Case& c : cases) EXPECT_EQ(c.state(Player(c.members).get()), c.expected) << c.what;
}

TEST_F(StageFightTest, AWonCampaignFightIsSettledAtOnceAndReconciledWithTheReply) {
    // s1 was won in Easy with 0b011; a Normal win with 0b101 and a second Easy win with 0b100.
    auto player = Player(R"(, "pve_failed_streak": 2,
        "stages": {"s1": {"id": "s1", "stars": {"easy": 3}, "defaulted": 1, "fight_times": {"easy": 1}}})");
    Run(std::make_shared<PveDropCommand>(1000, player, Info<StageFightInfo>(Log(FightType::Pve, true, 5), "s1", 1)), 1);
    // The settlement is left in a static pointer to the base type. The cast proves that a campaign
    // end made the campaign kind, and the assertion guards the reads below against null.
    auto settlement = std::dynamic_pointer_cast<StageFightSettlement>(PveDropCommand::FightSettlement);
    ASSERT_TRUE(settlement);
    EXPECT_FALSE(settlement->IsFirst) << "the stage was won before, in another mode";
    EXPECT_TRUE(settlement->IsWin);
    EXPECT_EQ(settlement->OldLevel, 5);
    EXPECT_EQ(settlement->StageModeName(), "normal");
    const Stage& record = player->Stages->at("s1");
    // Stars and fight times are kept per mode, so the Normal win adds its own entries and leaves
    // the Easy ones at 3 and 1.
    EXPECT_EQ(*record.Stars, (Dict<int32_t>{{"easy", 3}, {"normal", 5}}));
    EXPECT_EQ(record.Defaulted, StageStateEnum::AllDefeated);
    EXPECT_EQ(*record.FightTimes, (Dict<int32_t>{{"easy", 1}, {"normal", 1}}));
    EXPECT_EQ(player->GetGem(), 3);
    EXPECT_EQ(player->PveFailedStreak, 0) << "the reply keeps the streak counters";
    EXPECT_FALSE(CommonData::InBattle);

    const GameServer::Request request = server.Requests().at(0);
    EXPECT_EQ(request.name, "stage_fight");
    EXPECT_EQ(request.parameters["modes_index"], 1);
    EXPECT_EQ(request.parameters["log"]["Star"], 5);
    // Keys that belong to other kinds of fight are left out for a campaign stage rather than sent
    // empty.
    EXPECT_FALSE(request.parameters.contains("quest_set_id"));
    // The local change and the reply each raise a success, and both hand out the same settlement
    // object, so a listener that kept the first one sees the same instance later.
    ASSERT_EQ(successes.size(), 2u);
    EXPECT_EQ(successes[0].info.As<FightSettlement>(), settlement);
    EXPECT_EQ(successes[1].kind, Kind::Response);
    EXPECT_EQ(successes[1].info.As<StageFightSettlement>(), settlement);

    Run(std::make_shared<PveDropCommand>(1000, player, Info<StageFightInfo>(Log(FightType::Pve, true, 4), "s1", 0)), 2);
    // Stars of one mode are merged bit by bit: 0b011 held and 0b100 won give 0b111, which is 7. A
    // maximum would give 4 and lose the two earlier stars.
    EXPECT_EQ(player->Stages->at("s1").Stars->at("easy"), 7);
    EXPECT_EQ(player->Stages->at("s1").FightTimes->at("easy"), 2);
}

TEST_F(StageFightTest, ANewCampaignRecordIsAddedOnlyForAStageAProvinceLists) {
    struct Case {
        const char* stage;
        bool recorded;
    };
    size_t requests = 0;
    for (const Case& c : {Case{"s2", true}, Case{"lone", false}}) {
        auto player = Player();
        successes.clear();
        Run(std::make_shared<PveDropCommand>(1000, player,
                                             Info<StageFightInfo>(Log(FightType::Pve, true, 1), c.stage, 0)),
            ++requests);
        EXPECT_EQ(player->Stages->contains(c.stage), c.recorded) << c.stage;
        const std::vector<std::string> names = SuccessNames();
        // Unlocking is reported to listeners as a command of its own, once for the stage that gets
        // a record and not at all for the one outside every province. It is a local event, so the
        // server's total stays at one request per fight end.
        EXPECT_EQ(std::count(names.begin(), names.end(), "unlock_stage"), c.recorded ? 1 : 0) << c.stage;
        EXPECT_TRUE(PveDropCommand::FightSettlement->IsFirst) << c.stage;
    }
    EXPECT_EQ(server.RequestCount(), 2u) << "the automatic \"unlock_stage\" is never sent";
}

TEST_F(StageFightTest, QuestEndsCountTheQuestKeepARecordedStageAndEmptyTheTavernTeam) {
    struct Case {
        const char* set;
        QuestProvinceEnum mode;
        const char* stage;
    };
    const std::string members = R"(, "fight_quest_stage_times": 4,
        "quest_sets": {"qs": {"id": "qs", "stages": {"q1": {"id": "q1", "defaulted": 1, "stars": {"easy": 0},
                                                        "fight_times": {"easy": 3}}}},
                       "tol": {"id": "tol"}},
        "special_teams": {"5": {"easyTeam": {"id": "easyTeam", "heroes": {"0": "h1"}, "troops": {"0": "x"}},
                                "hardTeam": {"id": "hardTeam", "heroes": {"0": "h2"}, "troops": {"0": "y"}}}})";
    // One player goes through all three ends, because the quest counter adds up over them: 4 at
    // the start and one for each end makes 7, including the end on q1, which was already cleared.
    auto player = Player(members);
    player->EasyToLTeamId = "easyTeam";
    player->HardToLTeamId = "hardTeam";
    for (const Case& c : {Case{"qs", QuestProvinceEnum::Easy, "q1"}, Case{"qs", QuestProvinceEnum::Easy, "q2"},
                          Case{"tol", QuestProvinceEnum::Normal, "q1"}})
        std::make_shared<PveDropCommand>(
            1000, player, Info<QuestFightInfo>(Log(FightType::Quest, true, 0), c.stage, 0, c.set, 0, c.mode))
            ->Execute();
    // No frame has been run since the three ends were executed, so everything checked from here to
    // the wait at the bottom comes from the local settlement and not from a reply.
    EXPECT_EQ(player->QuestTimes, 7);
    const Stage& kept = player->QuestSets->at("qs").EasyStages->at("q1");
    EXPECT_EQ(kept.FightTimes->at("easy"), 3) << "a recorded quest stage stays as it was";
    const Stage& added = player->QuestSets->at("qs").EasyStages->at("q2");
    EXPECT_EQ(added.Defaulted, StageStateEnum::NormalDefeated);
    EXPECT_EQ(*added.Stars, (Dict<int32_t>{{"easy", 0}}));
    EXPECT_TRUE(player->QuestSets->at("tol").NormalStages->contains("q1"));
    const TeamData& hard = player->ToLTeams().at("hardTeam");
    EXPECT_TRUE(hard.Heroes.empty());
    EXPECT_TRUE(hard.Troops.empty());
    EXPECT_EQ(player->ToLTeams().at("easyTeam").Heroes.size(), 1u) << "a Normal quest empties the hard team only";
    // The static pointer holds the settlement of the last end, which is the tavern quest in
    // Normal; those of the two ends before it have been replaced.
    auto settlement = std::dynamic_pointer_cast<QuestFightSettlement>(PveDropCommand::FightSettlement);
    ASSERT_TRUE(settlement);
    EXPECT_TRUE(settlement->IsFirst);
    EXPECT_EQ(settlement->QuestMode, QuestProvinceEnum::Normal);
    // The wait comes last so that the three replies are handled while the player and the network
    // still exist.
    UntilAnswered(3);
}

TEST_F(StageFightTest, DailyAndSpecialQuestWinsRecordTheirStageInTheSetInForce) {
    struct Case {
        const char* what;
        FightType type;
        const char* stage;
        int64_t time;
        bool recorded;
    };
    const std::vector<Case> cases = {
        {"a daily stage without a record", FightType::DailyQuest, "q1", 1000, true},
        {"a daily stage held but not cleared", FightType::DailyQuest, "q2", 1000, true},
        {"a special stage while its set is in force", FightType::SpQuest, "q1", 1000, true},
        {"a special stage after its set has ended", FightType::SpQuest, "q1", 5000, false},
    };
    for (const Case& c : cases) {
        auto player = Player(R"(, "daily_quest_sets": {"daily": {"id": "daily",
            "stages": {"q2": {"id": "q2", "defaulted": 0, "fight_times": {"easy": 4}}}}},
            "sp_quests": {"sp": {"id": "sp"}})");
        auto log = Log(c.type, true, 0);
        std::shared_ptr<FightInfo> info;
        if (c.type == FightType::DailyQuest)
            info = Info<DailyQuestFightInfo>(log, c.stage, 0, "daily");
        else
            info = Info<SpQuestFightInfo>(log, c.stage, 0, "sp");
        std::make_shared<PveDropCommand>(c.time, player, info)->Execute();
        // Both branches name a member of the same type, so this binds to the player's own
        // dictionary and copies nothing. It is taken after Execute, when the win has already been
        // recorded.
        const OptDict<Stage>& stages = c.type == FightType::DailyQuest ? player->QuestSetsDaily->at("daily").Stages
                                                                         : player->SpQuestDataDic->at("sp").Stages;
        const Stage* record = FindStageRecord(stages, c.stage);
        // Whether a record exists is checked first. The case of the ended set goes on with a null
        // record, which is why the next block tests the pointer again.
        ASSERT_EQ(record != nullptr, c.recorded) << c.what;
        if (record) {
            EXPECT_NE(record->Defaulted, StageStateEnum::None) << c.what;
            // The uncleared q2 starts with 4 fights in Easy. Finding 4 again would mean that the
            // old record was kept, whereas a cleared quest stage is left as it is.
            EXPECT_FALSE(record->FightTimes && record->FightTimes->contains("easy") &&
                         record->FightTimes->at("easy") == 4)
                << c.what << ": an uncleared record is replaced";
        }
        if (c.type == FightType::DailyQuest) {
            auto settlement = std::dynamic_pointer_cast<DailyQuestFightSettlement>(PveDropCommand::FightSettlement);
            ASSERT_TRUE(settlement) << c.what;
            EXPECT_EQ(settlement->DailyQuestId, "daily") << c.what;
        } else {
            // The settlement is made and names its set even when the set has ended; the end of the
            // set affects the stage record, not the result shown to the player.
            auto settlement = std::dynamic_pointer_cast<SpQuestFightSettlement>(PveDropCommand::FightSettlement);
            ASSERT_TRUE(settlement) << c.what;
            EXPECT_EQ(settlement->SpQuestSetId, "sp") << c.what;
        }
    }
    // Every case sends its end, including the one that records nothing, so the expected total
    // equals the number of cases.
    UntilAnswered(cases.size());
}

TEST_F(StageFightTest, AWonChallengeEventKeepsTheLargerStageScoreAndTheLevelBeforeItsRewards) {
    struct Case {
        int32_t held;
        int32_t kept;
    };
    data.PlayerSection().PlayerMaxLevel = 10;
    // The list is indexed by level: leaving level 5 takes 50 experience and leaving level 6 takes
    // 1000. The reward of 60 used below is therefore worth exactly one level, from 5 to 6.
    data.PlayerSection().ExpPerLevel = {0, 0, 0, 0, 0, 50, 1000};
    // The event score is the sum of its parts, and the penalty arrives as a negative number: 40 -
    // 4 = 36. The held scores 30, 50 and 36 test a total that is better, worse and equal.
    server.Reply("stage_fight", Json{{"yield_result", ""},
                                     {"province_yield", ""},
                                     {"challenge_event_es", 40},
                                     {"challenge_event_cp", -4}});
    size_t requests = 0;
    for (const Case& c : {Case{30, 36}, Case{50, 50}, Case{36, 36}}) {
        auto player = Player(R"(, "challenge_events": {"ce": {"fight_start_time": 900, "view_end_time": 5000,
            "score_per_stage": {"c1": )" + std::to_string(c.held) + "}}}");
        // This info is built by hand because the shared helper pays gems, and here the win has to
        // pay experience.
        auto info = std::make_shared<ChallengeEventFightInfo>(Log(FightType::ChallengeEvent, true, 0),
                                                              R"([["u", ["p-exp", 60]]])", "", FightInfo::Instances{},
                                                              FightInfo::Instances{}, FightInfo::Instances{}, "c1", 0,
                                                              "ce");
        Run(std::make_shared<PveDropCommand>(1000, player, info), ++requests);
        EXPECT_EQ(player->ChallengeEvents->at("ce").ScorePerStage->at("c1"), c.kept) << c.held;
        EXPECT_EQ(player->Level, 6) << c.held << ": the win's experience raises the level";
        // The level is noted before the rewards are granted. Read afterwards it would be 6, and
        // the rise in level could no longer be shown.
        EXPECT_EQ(PveDropCommand::FightSettlement->OldLevel, 5) << c.held;
    }
}

TEST_F(StageFightTest, ALostChallengeEventFightStoresTheReplysStageAndBetterScoreButGrantsNothing) {
    // The parts add up to 40 + 10 + 5 + 0 - 20 + 1 = 36, more than the 30 held. The reward of 9
    // gems is there to show that a loss pays nothing even when the reply brings one.
    server.Reply("stage_fight", Json{{"yield_result", R"([["u", ["p-gem", 9]]])"},
                                     {"province_yield", ""},
                                     {"stage", {{"id", "c1"}, {"stars", {{"easy", 0}}}, {"defaulted", 0}}},
                                     {"challenge_event_es", 40},
                                     {"challenge_event_hs", 10},
                                     {"challenge_event_ts", 5},
                                     {"challenge_event_ms", 0},
                                     {"challenge_event_cp", -20},
                                     {"challenge_event_rs", 1},
                                     {"wanteds", {{"w", {{"id", "w9"}, {"num", 2}}}}}});
    auto player = Player(R"(, "challenge_events": {"ce": {"fight_start_time": 900, "view_end_time": 5000,
        "score_per_stage": {"c1": 30}}})");
    Run(std::make_shared<PveDropCommand>(
            1000, player, Info<ChallengeEventFightInfo>(Log(FightType::ChallengeEvent, false, 0), "c1", 0, "ce")),
        1);
    const PlayerChallengeEvent& event = player->ChallengeEvents->at("ce");
    EXPECT_TRUE(event.Stages->contains("c1"));
    EXPECT_EQ(event.ScorePerStage->at("c1"), 36);
    EXPECT_EQ(player->GetGem(), 0) << "a lost fight grants nothing";
    // The reply lists the bounty under "w", but the player's dictionary is keyed by the id inside
    // the record, so it is found as "w9".
    EXPECT_TRUE(player->WantedDictionary->contains("w9"));
    auto settlement = std::dynamic_pointer_cast<ChallengeEventFightSettlement>(PveDropCommand::FightSettlement);
    ASSERT_TRUE(settlement);
    EXPECT_EQ(settlement->TotalScore(), 36);
    EXPECT_FALSE(settlement->IsFirst);
    EXPECT_EQ(settlement->FightAward->Items.size(), 1u);
    EXPECT_FALSE(successes.front().info.HasValue()) << "the local change of an event end carries no settlement";
    EXPECT_EQ(successes.back().info.As<ChallengeEventFightSettlement>(), settlement);

    // An end after the event's view phase, or without the event, is refused before anything is sent.
    failures.clear();
    // This has to be a copy: event refers into the dictionary, and erasing the entry on the next
    // line leaves that reference dangling. From here on the test uses kept, not event.
    const PlayerChallengeEvent kept = event;
    player->ChallengeEvents->erase("ce");
    auto end = [&](int64_t time) {
        std::make_shared<PveDropCommand>(
            time, player, Info<ChallengeEventFightInfo>(Log(FightType::ChallengeEvent, true, 0), "c1", 0, "ce"))
            ->Execute();
    };
    end(1000);
    player->ChallengeEvents->insert_or_assign("ce", kept);
    // The view phase ends at 5000, so 5001 is one second too late and gives 1602. The call before
    // it runs inside the phase but without the event and gives 1600. Neither adds to the server's
    // total.
    end(5001);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].code, 1600);
    EXPECT_EQ(failures[1].code, 1602);
    EXPECT_EQ(server.RequestCount(), 1u);

    // The first fight of a stage stores its total though it was lost.
    auto first = Player(R"(, "challenge_events": {"ce": {"fight_start_time": 900, "view_end_time": 5000}})");
    // This player has no score for c1 at all, so there is nothing to compare with and the 36 is
    // stored. The reply scripted at the top still applies, and the total of 2 counts the first
    // fight.
    Run(std::make_shared<PveDropCommand>(
            1000, first, Info<ChallengeEventFightInfo>(Log(FightType::ChallengeEvent, false, 0), "c1", 0, "ce")),
        2);
    EXPECT_EQ(first->ChallengeEvents->at("ce").ScorePerStage->at("c1"), 36);
}

TEST_F(StageFightTest, AnEndReplyThatDoesNotReadFailsBeforeTheReplyChangesAnything) {
    struct Case {
        const char* what;
        FightType type;
        Json reply;
        int32_t code;       // 0: the reply reads and is applied
        int32_t seasonNum;  // the held season event's item limit afterwards
        int32_t streak;     // the campaign failure streak afterwards
        // The two kinds of fight pay at different times. A campaign win grants its 3 gems locally,
        // so they stay even if the reply is unreadable; an event win grants them once the reply
        // has been read, so a broken reply leaves 0.
        int32_t gem;
    };
    const Json season = Json::parse(R"({"id": "se", "item_num_next_refresh_time": {"i": {"time": 9, "num": 0}}})");
    const Json stage = {{"id", "c1"}, {"stars", {{"easy", 1}}}, {"defaulted", 1}};
    // Each broken case is the readable reply with one key added, so a failure can be traced to
    // that key alone. A null key returns the readable reply itself.
    auto eventReply = [&](const char* key, Json value) {
        Json reply = {{"stage", stage}, {"challenge_event_es", 40}, {"wanteds", {{"w", {{"id", "w9"}, {"num", 2}}}}}};
        if (key) reply[key] = std::move(value);
        return reply;
    };
    const std::vector<Case> cases = {
        {"a campaign end with a season event", FightType::Pve, {{"season_event", season}}, 0, 0, 0, 3},
        {"a season event as its JSON text", FightType::Pve, {{"season_event", season.dump()}}, 0, 0, 0, 3},
        {"an empty season event", FightType::Pve, {{"season_event", ""}}, 0, 2, 0, 3},
        {"a season event that is no JSON text", FightType::Pve, {{"season_event", "{not"}}, 1, 2, 2, 3},
        {"a season event whose id is no text", FightType::Pve, {{"season_event", {{"id", 5}}}}, 1, 2, 2, 3},
        {"a readable event end", FightType::ChallengeEvent, eventReply(nullptr, {}), 0, 2, 2, 3},
        {"an event end with a season event that does not read", FightType::ChallengeEvent,
         eventReply("season_event", {{"id", 5}}), 1, 2, 2, 0},
        {"event rewards that are an object", FightType::ChallengeEvent, eventReply("yield_result", {{"a", 1}}), 1, 2, 2,
         0},
        {"an event reward that is no array", FightType::ChallengeEvent, eventReply("yield_result", Json::array({5})), 1,
         2, 2, 0},
        {"an event province reward of an unknown tag", FightType::ChallengeEvent,
         eventReply("province_yield", R"([["zz", ["p-gem", 1]]])"), 1, 2, 2, 0},
        {"an event score that is no number", FightType::ChallengeEvent, eventReply("challenge_event_hs", "x"), 1, 2, 2,
         0},
    };
    size_t requests = 0;
    for (const Case& c : cases) {
        server.Reply("stage_fight", c.reply);
        testsupport::LogCapture log;
        // The player holds a value for everything a reply could change: a limit of 2, a streak of
        // 2 and a score of 30. A field that was written before the reply failed to read would show
        // as a different number.
        auto player = Player(R"(, "pve_failed_streak": 2,
            "season_events": {"se": {"id": "se", "item_num_next_refresh_time": {"i": {"time": 1, "num": 2}}}},
            "challenge_events": {"ce": {"fight_start_time": 900, "view_end_time": 5000, "score_per_stage": {"c1": 30}}})");
        successes.clear();
        failures.clear();
        const bool event = c.type == FightType::ChallengeEvent;
        // The first branch is converted to the base pointer explicitly, because the conditional
        // operator finds no common type for two shared pointers to different derived classes.
        std::shared_ptr<FightInfo> info =
            event ? std::shared_ptr<FightInfo>(Info<ChallengeEventFightInfo>(Log(c.type, true, 1), "c1", 0, "ce"))
                  : Info<StageFightInfo>(Log(c.type, true, 1), "s2", 0);
        Run(std::make_shared<PveDropCommand>(1000, player, info), ++requests);
        const bool reads = c.code == 0;
        if (reads) {
            EXPECT_TRUE(failures.empty()) << c.what;
            ASSERT_FALSE(successes.empty()) << c.what;
            EXPECT_EQ(successes.back().kind, Kind::Response) << c.what;
        } else {
            ASSERT_EQ(failures.size(), 1u) << c.what;
            EXPECT_EQ(failures[0].kind, Kind::Response) << c.what;
            EXPECT_EQ(failures[0].code, c.code) << c.what;
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "stage_fight")) << c.what;
            // Successes from the local part of the end may be present, and that is accepted. What
            // must not appear is a success of the kind Response beside the failure.
            for (const Success& s : successes) EXPECT_NE(s.kind, Kind::Response) << c.what;
        }
        EXPECT_EQ(player->ServerSeasonEvents->at("se").ItemNumRefreshInfo->at("i").Num, c.seasonNum) << c.what;
        EXPECT_EQ(player->PveFailedStreak, c.streak) << c.what;
        EXPECT_EQ(player->GetGem(), c.gem) << c.what;
        if (event) {
            const PlayerChallengeEvent& record = player->ChallengeEvents->at("ce");
            // The stage list is optional and may not exist when the reply was rejected, so it is
            // tested before it is searched; the bounty dictionary below is handled the same way.
            EXPECT_EQ(record.Stages && record.Stages->contains("c1"), reads) << c.what;
            // This reply has a single score part, so the total is 40 and replaces the 30. When the
            // reply does not read, the 30 stays.
            EXPECT_EQ(record.ScorePerStage->at("c1"), reads ? 40 : 30) << c.what;
            EXPECT_EQ(player->WantedDictionary && player->WantedDictionary->contains("w9"), reads) << c.what;
        } else {
            EXPECT_TRUE(player->Stages->contains("s2")) << c.what << ": the win applied at once stays";
        }
    }
}

TEST_F(StageFightTest, ARomanceWinUnlocksTheFirstLetterOfItsStageOnce) {
    auto player = Player();
    for (size_t n = 1; n <= 2; ++n)
        Run(std::make_shared<PveDropCommand>(1000, player,
                                             Info<RomanceFightInfo>(Log(FightType::Romance, true, 1), "h1", 0, "r")),
            n + (n - 1));
    // Two letters wait for h1, and the player wins there twice, yet one letter is held. The first
    // win takes L1 and the second must not move on to L2.
    EXPECT_EQ(player->HistoryLetters->size(), 1u);
    EXPECT_TRUE(player->HistoryLetters->contains("L1"));
    EXPECT_TRUE(player->HistoryStages->contains("h1"));
    std::vector<std::string> names;
    for (const auto& request : server.Requests()) names.push_back(request.name);
    // The letter is a request of its own that follows the first win. That is why the loop above
    // waits for 1 request and then for 3 in total: 2 fight ends and 1 letter.
    EXPECT_EQ(names, (std::vector<std::string>{"stage_fight", "unlock_history_letter", "stage_fight"}));
}

TEST_F(StageFightTest, BountyOrdersCountTheFightsEnemiesAndALogThatDoesNotReadSkipsOnlyThat) {
    struct Case {
        const char* waves;
        int32_t counted;
        bool logged;
    };
    size_t requests = 0;
    // The readable log has 2 + 1 enemies and counts 3. The other two fail in different ways, one
    // as text that is no JSON and one as JSON that is an object instead of a list of waves; both
    // count 0 and log an error.
    for (const Case& c : {Case{Waves, 3, false}, Case{"not waves", 0, true}, Case{R"({"waves": 1})", 0, true}}) {
        testsupport::LogCapture log;
        auto player = Player(R"(, "wanteds": {"w": {"id": "w", "base_id": "pve10", "work_time": 900, "num": 0}})");
        Run(std::make_shared<PveDropCommand>(1000, player,
                                             Info<StageFightInfo>(Log(FightType::Pve, true, 1, c.waves), "s2", 0)),
            ++requests);
        EXPECT_EQ(player->WantedDictionary->at("w").Num, c.counted) << c.waves;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "bounty"), c.logged) << c.waves;
        EXPECT_TRUE(player->Stages->contains("s2")) << c.waves << ": the rest of the win is applied";
        EXPECT_EQ(player->GetGem(), 3) << c.waves;
    }
}

TEST_F(StageFightTest, TheCatalogueRebuildsStageFightsFromTheirRequests) {
    auto player = Player();
    // The command is rebuilt from its name and parameters as they would have been sent. The time
    // comes from the parameters, so 1001 has to survive although the player's clock stands at
    // 1000.
    auto begin = AbstractUserCommand::GetCommandFromStringFunc(
        player, "generate_stage_resource",
        Json::parse(R"({"time": 1001, "stage_id": "s1", "team_id": "0", "stage_mode": "hard"})"));
    ASSERT_TRUE(begin);
    EXPECT_EQ(begin->RequestData()[1]["stage_mode"], "hard");
    // Building the command is enough to set the static mode index: "hard" is the third mode of s1,
    // so it is 2 without Execute having been called.
    EXPECT_EQ(PveFightCommand::SelectModeIndex, 2);
    EXPECT_EQ(begin->Time, 1001);

    // A stashed end of every fight type that has one, the special quest's included, rebuilds its own kind.
    for (auto type : {FightType::Pve, FightType::Quest, FightType::ChallengeEvent, FightType::Romance,
                      FightType::DailyQuest, FightType::SpQuest}) {
        // The info is made by a lambda that is called on the spot. Its return type is written out
        // because the branches return different derived types, which the compiler could not
        // reconcile by itself.
        auto original = std::make_shared<PveDropCommand>(1000, player, [&]() -> std::shared_ptr<FightInfo> {
            auto log = Log(type, true, 1);
            switch (type) {
                case FightType::Quest:
                    return Info<QuestFightInfo>(log, "q1", 0, "qs", 0, QuestProvinceEnum::Hard);
                case FightType::ChallengeEvent:
                    return Info<ChallengeEventFightInfo>(log, "c1", 0, "ce");
                case FightType::Romance:
                    return Info<RomanceFightInfo>(log, "h1", 0, "r");
                case FightType::DailyQuest:
                    return Info<DailyQuestFightInfo>(log, "q1", 0, "daily");
                case FightType::SpQuest:
                    return Info<SpQuestFightInfo>(log, "t1", 0, "sp");
                default:
                    return Info<StageFightInfo>(log, "s1", 2);
            }
        }());
        const Json request = original->RequestData();
        // Element 1 of the request data holds the parameters. Comparing the whole request
        // afterwards covers the name and every field, so a parameter that is written but not read
        // back fails for the fight type that uses it.
        auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(player, "stage_fight", request[1]);
        ASSERT_TRUE(rebuilt) << static_cast<int>(type);
        EXPECT_EQ(rebuilt->RequestData(), request) << static_cast<int>(type);
    }
    // Parameters that do not describe a complete fight end give a null command rather than an
    // exception: the first has no log, and the last names a stage that the table does not hold.
    for (const char* parameters : {R"({"time": 1})", R"({"time": 1, "log": {"FightType": 3}, "stage_id": "s1"})",
                                   R"({"time": 1, "log": {"FightType": 1}, "stage_id": "nowhere"})"})
        EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(player, "stage_fight", Json::parse(parameters)))
            << parameters;
    EXPECT_TRUE(CommandCatalogue::Check(0, player).empty());
}

TEST_F(StageFightTest, ATitanConfirmationPaysTheCheckedCostAndKeepsTheBeginReply) {
    auto player = Player();
    // The confirmation is built through the catalogue, so the response data passes through the
    // same reading as a stored request. The broken ones are still built without error and fail
    // when they are executed.
    auto confirm = [&](Json data) {
        return AbstractUserCommand::GetCommandFromStringFunc(
            player, "confirm_fight_begin", Json{{"time", 1000}, {"fight_type", 2}, {"response_data", std::move(data)}});
    };
    failures.clear();
    // Each entry breaks one thing: the hit points are text, the stage is unknown, the mode is not
    // one of the stage's modes, and the data is an array instead of an object. All four give 1100
    // and must leave the static response empty.
    for (const char* bad : {R"({"hp": "lots", "stage_id": "s1", "modes_data_id": "mh"})",
                            R"({"hp": 5, "stage_id": "nowhere", "modes_data_id": "mh"})",
                            R"({"hp": 5, "stage_id": "s1", "modes_data_id": "other"})", R"([1, 2])"})
        confirm(Json::parse(bad))->Execute();
    ASSERT_EQ(failures.size(), 4u);
    for (const Failure& f : failures) EXPECT_EQ(f.code, 1100);
    EXPECT_EQ(TitanFightBeginCommand::ResponseData, nullptr);

    Run(confirm(Json::parse(R"({"hp": 500.2, "state": 0, "stage_id": "s1", "modes_data_id": "mh", "seed": 9})")), 1);
    ASSERT_TRUE(TitanFightBeginCommand::ResponseData);
    EXPECT_EQ(TitanFightBeginCommand::ResponseData->Seed, 9);
    EXPECT_DOUBLE_EQ(TitanFightBeginCommand::ResponseData->Hp, 500.2);
    // The price is looked up by stage and mode: "mh" is the third mode of s1 and costs 6, so 20
    // becomes 14. The four failed confirmations before it took nothing from the same player.
    EXPECT_EQ(player->WorldEnergy, 14);
    EXPECT_EQ(server.Requests()[0].parameters["response_data"]["seed"], 9);
    EXPECT_EQ(server.Requests()[0].parameters["fight_type"], 2);
}

// This test uses no fixture, so it has no player and no server. It covers what the records do by
// themselves with default or directly set fields.
TEST(FightRecordsTest, SettlementModesScoresAndTheFieldsNoFightEndFills) {
    TournamentFightSettlement tournament;
    EXPECT_EQ(tournament.FightType, FightType::Tournament);
    EXPECT_EQ(tournament.ChangeScore + tournament.OldRank + tournament.NewRank + tournament.CurrentScore, 0);
    EXPECT_EQ(tournament.StageMode(), GdsEnumStageMode::Easy) << "an empty stage looks nothing up";
    EXPECT_EQ(tournament.StageModeName(), "easy");

    // A mode set before the first read is kept, whatever the index says (no stage table is loaded here).
    StageFightSettlement stage;
    stage.StageId = "absent";
    stage.SelectModeIndex = 9;
    // The mode has to be set before it is first read. Otherwise StageMode would try to work it out
    // from a stage id that is not in the table and an index of 9.
    stage.SetStageMode(GdsEnumStageMode::Hard);
    EXPECT_EQ(stage.StageMode(), GdsEnumStageMode::Hard);
    EXPECT_EQ(stage.StageModeName(), "hard");
    // Setting the mode does not make the stage itself available: asking for its row still performs
    // the lookup and throws.
    EXPECT_THROW(stage.GdsStage(), KeyNotFoundException);

    ChallengeEventFightSettlement event;
    // The sum is INT32_MAX - 30 + 31, one more than the largest value, so it comes out as
    // INT32_MIN. The parts have to be added in a way that wraps, since overflow of a signed
    // integer is undefined in C++.
    event.ChallengeEventEnemyScore = INT32_MAX;
    event.ChallengeEventContinuePenalty = -30;
    event.ChallengeEventRareEnemyBonus = 31;
    EXPECT_EQ(event.TotalScore(), INT32_MIN) << "the sum wraps";
    EXPECT_EQ(WorldBossFightSettlement(FightType::WorldBoss).FightType, FightType::WorldBoss);

    // A try block is used instead of EXPECT_THROW because the text of the exception is checked as
    // well, including the id directly after the colon. ADD_FAILURE is reached if the constructor
    // returns normally.
    try {
        StageFightInfo(std::make_shared<BattleLog>(), "", "", {}, {}, {}, "nowhere", 0);
        ADD_FAILURE() << "a missing stage built a fight info";
    } catch (const KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "not found data with Id:nowhere");
    }
}

}  // namespace stage_fight_test
