// The commands around a stage fight against the loopback game server: the raid, the paid revive, the failed
// fight, the battle item and the highest combo, and the stash rows that rebuild them from their requests.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/Exceptions.h"
#include "battle/flow/FightFailedCommand.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/MaxComboNumCommand.h"
#include "battle/flow/PveConsumeItemCommand.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/flow/PveRaidCommand.h"
#include "battle/flow/PveReviveConsumeGemCommand.h"
#include "battle/flow/tests/FightServerFixture.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/settings/BattleSetting.h"
#include "net/AbstractUserCommand.h"
#include "net/records/BattleLog.h"
#include "net/records/TrainTower.h"
#include "player/UserData.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"

namespace stage_side_commands_test {

namespace {

using namespace fight_test;
using Mode = GdsEnumStageMode;
using testsupport::GameServer;

// A stage whose fights cost 6 world energy in the modes "me" (easy), "mn" and "mn2" (both normal); the third
// list entry is missing, so a hard raid finds no cost.
Json StageRow(const std::string& id) {
    // The call has to be qualified: an unqualified StageRow here names this helper itself, which
    // takes just the id.
    Json row = testsupport::StageRow(id, "fights");
    row["modes_data"] = Json::array({"me", "mn", "mn2"});
    const Json cost = Json::parse(R"([["c", ["p-world_energy", 6]]])");
    // The cost is found by mode, not by position in "modes_data". A normal raid ends on "mn2", the
    // third record, and still pays 6 from this two-entry list. If the cost went by record, "mn2"
    // would find nothing. Adding a third entry here would break the hard raid test, which relies
    // on the gap.
    row["fight_cost"] = Json::array({cost, cost});
    row["loot_cost"] = Json::array({Json::array(), Json::array()});
    return row;
}
Json ModeRow(const std::string& id, const char* name) {
    Json row = testsupport::StageModeRow(id, {});
    // The mode name ties a record to its mode. Two records may share one, as "mn" and "mn2" do,
    // and a raid then takes the last of them.
    row["mode_name"] = name;
    return row;
}

// The stage "s1" of the season event "cut" (25% off world energy), the quest sets "qs" (normal) and "tol"
// (tavern of legend), the items "1073" (raid ticket), "potion" and "bomb", revive prices [10, 20, 50]. The
// player has level 5, 40 world energy, 5 raid tickets and two teams, at the clock 1000.
class StageSideCommandsTest : public fight_test::FightServerFixture {
protected:
    // The tables and settings are filled first and Connect() comes last, so that everything a
    // command looks up is in place before a test sends anything. The battle setting is made anew
    // for each test, which is why the revive test can drop it without restoring it.
    void SetUp() override {
        FightServerFixture::SetUp();
        data.Add("Stage", StageRow("s1"));
        data.Add("StageModesData", ModeRow("me", "easy"));
        data.Add("StageModesData", ModeRow("mn", "normal"));
        data.Add("StageModesData", ModeRow("mn2", "normal"));
        data.Add("BattleView", testsupport::BattleLayoutRow("fights", {"m1"}));
        data.AddHeroBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("red", 1, "0"));
        for (const char* item : {"1073", "potion", "bomb"}) data.Add("Item", testsupport::ItemRow(item));
        data.Add("QuestSets", testsupport::QuestSetRow("qs", 100, 0, {}, 0));
        data.Add("QuestSets", testsupport::QuestSetRow("tol", 100, 0, {}, 1));
        data.Add("SeasonEvent", [] {
            Json row = testsupport::SeasonEventRow("cut", {500, 1000, 2000, 2500}, {});
            // The rate is in ten-thousandths: 2500 takes a quarter off, so a fight of 6 costs 4.5
            // before rounding.
            row["fight_cost_reduce"] = 2500;
            return row;
        }());
        data.Add("Wanted", Json{{"id", "pve10"},
                                {"name", "pve10"},
                                {"finish_cost", Json::parse(R"([["b", [["e"], 10]]])")},
                                {"skip_cost", Json::array()}});
        data.Setting.BattleSetting = std::make_shared<BattleSetting>();
        data.Setting.BattleSetting->PveReviveGemCosts = {10, 20, 50};
        Connect();
    }

    // The rewards and the revive count are static fields that outlive a fixture object. Without
    // these resets one test would start with the rewards or the revive price step that another
    // left behind.
    void ResetAll() override {
        FightServerFixture::ResetAll();
        PveFightCommand::ResetStaticFields();
        PveReviveConsumeGemCommand::ResetStaticFields();
    }

    // The extra members are pasted as raw JSON text behind the defaults, so a non-empty argument
    // must begin with a comma. A key given again replaces the default, which the revive test uses
    // to set its own "channel_gem". By default the player holds 30 + 25 = 55 gems.
    std::shared_ptr<UserData> Player(const std::string& members = "") {
        FightServerFixture::Player(R"("world_energy": 40, "channel_gem": {"free": 30, "google": 25},
            "items": {"1073": {"id": "1073", "num": 5}, "potion": {"id": "potion", "num": 2},
                      "bomb": {"id": "bomb", "num": 1}},
            "heroes": {"h1": {"id": "h1", "base_id": "red"}},
            "wanteds": {"w1": {"id": "w1", "base_id": "pve10", "num": 1}},
            "teams": {"0": {"id": "0", "heroes": {"0": "h1"}, "items": {"0": "potion", "1": "bomb", "2": "bomb"},
                            "item_num": {"0": 2, "1": 1, "2": 1}},
                      "1": {"id": "1", "heroes": {"0": "h1"}, "items": {"3": "bomb", "4": "potion"},
                            "item_num": {"3": 4, "4": 1}}})" +
                                   members);
        // The maximum is set on the loaded object and lies well above the 40 energy held here and
        // the 46 that a failed fight gives back in a later test.
        user->MaxWorldEnergy = 100;
        return user;
    }

    // The command the stash row of its name builds from the request the server received.
    std::shared_ptr<AbstractCommand> Rebuilt(const testsupport::GameServer::Request& request) {
        // The command is built for the fixture's current user, so call this after Player(). The
        // result is null when the stash row rejects the parameters, and its concrete type is up to
        // the caller to check with a cast.
        return AbstractUserCommand::GetCommandFromStringFunc(user, request.name, request.parameters);
    }
};

}  // namespace

// Both passes use the same scripted reply and differ in the season event alone, so a difference in
// the energy left comes from the reduced cost. The tickets, gems, bounty and hero must come out
// the same.
TEST_F(StageSideCommandsTest, ARaidPaysTicketsAndTheReducedCostPerSweepAndGrantsTheReply) {
    struct Case {
        const char* what;
        bool seasonEvent;
        int32_t energyLeft;
    };
    // The yield is a JSON text inside the reply, while heroes and bounties are plain objects. The
    // bounty sits under the key "x" but has the id "w1", so it must be filed by its id to replace
    // the player's own.
    server.Reply("raid", Json{{"yield_result", R"([["u", ["p-gem", 3]]])"},
                              {"heroes", {{"n1", "red"}}},
                              {"wanteds", {{"x", {{"id", "w1"}, {"base_id", "pve10"}, {"num", 7}}}}}});
    // 3 sweeps of 6: 18; at the rate 2500 each sweep costs 4.5, so 5.
    for (const Case& c : {Case{"no season event", false, 40 - 18}, Case{"a season event", true, 40 - 15}}) {
        // A fresh player for each pass restores the 40 energy and 5 tickets. Reusing the first one
        // would add up the costs of both raids.
        auto player = Player();
        // The event counts as running and lists "s1", the raided stage. Its rate is not given here
        // but stands in the season event row of the same id.
        if (c.seasonEvent)
            player->SeasonEvents.insert_or_assign("cut", SeasonEvent{"cut", {}, EventStatus::InProgressing, {"s1"}});
        // Leftover rewards of an earlier fight are planted before the raid is built. Without them
        // the two checks after the constructor would pass even if it cleared nothing.
        PveFightCommand::RealYieldResult = std::make_shared<YieldResult>(R"([["u", ["p-gem", 1]]])");
        PveFightCommand::Heroes = {{"old", "x"}};
        // The successes pile up across passes and are read by index below, so the list has to
        // start empty each time.
        successes.clear();
        auto raid = std::make_shared<PveRaidCommand>(1000, player, "s1", Mode::Normal, 3);
        EXPECT_EQ(PveFightCommand::RealYieldResult, nullptr) << c.what << ": the constructor clears the rewards";
        EXPECT_TRUE(PveFightCommand::Heroes.empty()) << c.what;
        Run(raid);
        EXPECT_EQ(CommonData::LastChallengeStageId, "s1") << c.what;
        EXPECT_EQ(CommonData::LastChallengeModesDataId, "mn2") << c.what << ": the last record of the mode";
        // The discount is rounded up per sweep, not on the total: 3 × 5 = 15 leaves 25, whereas
        // rounding 13.5 once would charge 14 and leave 26.
        EXPECT_EQ(player->WorldEnergy, c.energyLeft) << c.what;
        // One ticket goes per sweep: 5 - 3 = 2. The season event does not lower this.
        EXPECT_EQ(player->GetItemCountByItemId("1073"), 2) << c.what;
        // The 30 free and 25 paid gems plus the 3 of the reply make 58.
        EXPECT_EQ(player->GetGem(), 58) << c.what;
        EXPECT_EQ(player->WantedDictionary->at("w1").Num, 7) << c.what;
        ASSERT_TRUE(player->GetHeroDataByGuid("n1")) << c.what;
        EXPECT_EQ(player->GetHeroDataByGuid("n1")->BaseId, "red") << c.what;
        ASSERT_TRUE(PveFightCommand::RealYieldResult) << c.what;
        EXPECT_EQ(PveFightCommand::RealYieldResult->Items.size(), 1u) << c.what;
        EXPECT_EQ(PveFightCommand::Heroes, (PveFightCommand::Instances{{"n1", "red"}})) << c.what;

        // The settlement travels with the second success, the one of the kind Response. The size
        // is asserted first because indexing a shorter list would be undefined.
        ASSERT_EQ(successes.size(), 2u) << c.what;
        EXPECT_EQ(successes[1].kind, Kind::Response);
        auto settlement = successes[1].info.As<StageFightSettlement>();
        ASSERT_TRUE(settlement) << c.what;
        EXPECT_TRUE(settlement->IsWin);
        // A raid is settled as a win but not as a first clear, and OldLevel carries the player's
        // level 5.
        EXPECT_FALSE(settlement->IsFirst);
        EXPECT_EQ(settlement->OldLevel, 5);
        EXPECT_EQ(settlement->StageId, "s1");
        EXPECT_EQ(settlement->StageMode(), Mode::Normal);
    }
    // The request of the first pass is enough, since the season event changes what the player pays
    // and not what is sent. The mode goes out by its name, not its number.
    const GameServer::Request request = server.Requests().at(0);
    EXPECT_EQ(Keys(request.parameters),
              (std::vector<std::string>{"time", "player_id", "stage_id", "stage_mode", "times"}));
    EXPECT_EQ(request.parameters["stage_mode"], "normal");
    EXPECT_EQ(request.parameters["times"], 3);
}

TEST_F(StageSideCommandsTest, ARaidWithoutTheFightCostOfItsModePaysNoCostAndSaysSo) {
    server.Reply("raid", Json{{"yield_result", R"([["u", ["p-gem", 3]]])"}});
    auto player = Player();
    testsupport::LogCapture log;
    // Hard is the third mode while the stage lists two costs. The raid is still sent and settled:
    // 5 - 2 = 3 tickets remain, the energy stays at 40, and the 3 gems of the reply arrive.
    Run(std::make_shared<PveRaidCommand>(1000, player, "s1", Mode::Hard, 2));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "finds no fight cost"));
    EXPECT_EQ(player->WorldEnergy, 40);
    EXPECT_EQ(player->GetItemCountByItemId("1073"), 3) << "the tickets are still paid";
    EXPECT_EQ(player->GetGem(), 58);
    EXPECT_TRUE(failures.empty());
}

TEST_F(StageSideCommandsTest, ARaidReplyWhoseBountiesDoNotReadChangesNothing) {
    // The yield is good and only the bounties are broken. A command that applied each part as it
    // read it would already have granted the 3 gems, so the whole reply must be read before the
    // player is touched.
    server.Reply("raid", Json{{"yield_result", R"([["u", ["p-gem", 3]]])"}, {"wanteds", "{not json"}});
    auto player = Player();
    testsupport::LogCapture log;
    Run(std::make_shared<PveRaidCommand>(1000, player, "s1", Mode::Normal, 3));
    ASSERT_TRUE(FailureOf("raid"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unreadable reply to the command \"raid\""));
    EXPECT_EQ(PveFightCommand::RealYieldResult, nullptr);
    // Neither side of the exchange happens: energy and tickets are unpaid, and the gems stay at 55
    // instead of 58.
    EXPECT_EQ(player->WorldEnergy, 40);
    EXPECT_EQ(player->GetItemCountByItemId("1073"), 5);
    EXPECT_EQ(player->GetGem(), 55);
    EXPECT_EQ(player->WantedDictionary->at("w1").Num, 1);
}

TEST_F(StageSideCommandsTest, AReviveCostsThePriceOfItsCountPaidGemsFirst) {
    struct Case {
        int32_t reviveCount;
        int32_t free;
        int32_t paid;
        int32_t code;
        int32_t freeLeft;
        int32_t paidLeft;
    };
    server.Reply("revive", Json::object());
    // The revive count picks the price from [10, 20, 50] and is clamped at both ends, so 5 pays 50
    // and -1 is asked for 10. The two refusals are one gem short each: 30 + 19 = 49 against 50,
    // and 3 + 6 = 9 against 10. A refusal leaves both channels as they were.
    const std::vector<Case> cases = {
        {0, 30, 25, 0, 30, 15},                           // 10, all from the paid channel
        {1, 30, 5, 0, 15, 0},                             // 20: 5 paid, then 15 free
        {5, 30, 25, 0, 5, 0},                             // past the list: the last price, 50
        {2, 30, 19, 103, 30, 19}, {-1, 3, 6, 103, 3, 6},  // below the list: the first price
    };
    for (const Case& c : cases) {
        auto player = Player(R"(, "channel_gem": {"free": )" + std::to_string(c.free) + R"(, "google": )" +
                             std::to_string(c.paid) + "}");
        // The count is a static field and not an argument, so it has to be set before the command
        // is built and run.
        PveReviveConsumeGemCommand::ReviveCount = c.reviveCount;
        failures.clear();
        auto revive = std::make_shared<PveReviveConsumeGemCommand>(1000, player);
        if (c.code == 0) {
            Run(revive);
            EXPECT_TRUE(failures.empty()) << c.reviveCount;
        } else {
            // A refused revive is decided on the client. It fails inside Execute(), without any
            // reply to wait for, so it does not go through Run().
            revive->Execute();
            ASSERT_EQ(failures.size(), 1u) << c.reviveCount;
            EXPECT_EQ(failures[0].code, c.code) << c.reviveCount;
        }
        EXPECT_EQ(player->ChannelGem->Free, c.freeLeft) << c.reviveCount;
        // The paid gems given as "google" in the player's JSON are read back through the Android
        // member.
        EXPECT_EQ(player->ChannelGem->Android, c.paidLeft) << c.reviveCount;
    }
    // Five cases but three requests: the two refusals did not reach the server.
    ASSERT_EQ(server.RequestCount(), 3u);
    const GameServer::Request request = server.Requests().at(0);
    // The request names neither the price nor the revive count, so a rebuilt command gets back its
    // time and the player, and nothing about what was paid.
    EXPECT_EQ(Keys(request.parameters), (std::vector<std::string>{"time", "player_id"}));
    auto rebuilt = std::dynamic_pointer_cast<PveReviveConsumeGemCommand>(Rebuilt(request));
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->Time, 1000);
    EXPECT_TRUE(rebuilt->NeedStash());

    // Without the battle setting there is no price: refused and said, never free.
    data.Setting.BattleSetting.reset();
    // This player has 55 gems and the first price would be 10, so the refusal can only come from
    // the lack of a setting, even though it uses the code for too few gems.
    auto player = Player();
    PveReviveConsumeGemCommand::ReviveCount = 0;
    failures.clear();
    testsupport::LogCapture log;
    std::make_shared<PveReviveConsumeGemCommand>(1000, player)->Execute();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].code, PveReviveConsumeGemCommand::NotEnoughGemsCode);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no battle setting"));
    EXPECT_EQ(player->GetGem(), 55);
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(StageSideCommandsTest, ABattleItemIsRefusedWithoutTheItemASlotOrAUseLeft) {
    struct Case {
        const char* what;
        const char* item;
        std::string team;
        int32_t code;
    };
    // Code 120 means the player does not own the item, 402 that no slot of the battle team holds
    // it, and 403 that the slot has no use left. In the used-up case slot 1 still has 3 bombs, yet
    // the item is refused: the first matching slot decides and later ones are not tried. A slot
    // without a count is treated like one at 0.
    const std::vector<Case> cases = {
        {"the player holds none", "1073", R"({"id": "0", "items": {"0": "1073"}, "item_num": {"0": 1}})", 120},
        {"no slot of the team holds it", "potion", R"({"id": "0", "items": {"0": "bomb"}, "item_num": {"0": 1}})", 402},
        {"no team in battle", "potion", "", 402},
        {"the first matching slot is used up", "bomb",
         R"({"id": "0", "items": {"0": "bomb", "1": "bomb"}, "item_num": {"0": 0, "1": 3}})", 403},
        {"the slot has no count", "bomb", R"({"id": "0", "items": {"0": "bomb"}})", 403},
    };
    for (const Case& c : cases) {
        auto player = Player();
        // Just the first case asks for "1073", and its team does list one use, so its 120 comes
        // from the player's empty stock. The other cases ask for items the player holds and so get
        // as far as the team.
        player->ItemDictionary->at("1073")->itemNum = 0;
        CommonData::InBattleTeam =
            c.team.empty() ? nullptr : std::make_shared<TeamData>(Json::parse(c.team).get<TeamData>());
        // The snapshot is taken after the ticket count is zeroed, so that the comparison covers
        // what the refused command did and nothing else.
        const std::string before = player->ToString();
        failures.clear();
        std::make_shared<PveConsumeItemCommand>(1000, player, c.item)->Execute();
        ASSERT_EQ(failures.size(), 1u) << c.what;
        EXPECT_EQ(failures[0].code, c.code) << c.what;
        EXPECT_EQ(player->ToString(), before) << c.what;
    }
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(StageSideCommandsTest, TheLastItemOfAKindLeavesTheFirstMatchingSlotOfEveryTeam) {
    server.Reply("stage_consume_item", Json::object());
    auto player = Player();
    // The battle team is a copy of team 0, not a reference to it. Changes to the saved teams
    // checked below were therefore made on the player's own teams.
    CommonData::InBattleTeam = std::make_shared<TeamData>(player->Teams->at("0"));
    // Two potions: the first use leaves the teams as they are.
    Run(std::make_shared<PveConsumeItemCommand>(1000, player, "potion"));
    EXPECT_EQ(player->GetItemCountByItemId("potion"), 1);
    EXPECT_EQ(player->AccumulateExpendPropCount, 1);
    EXPECT_EQ(player->Teams->at("1").Items.size(), 2u);
    // The only bomb: it leaves team 0's first bomb slot and team 1's, not only the team in battle.
    Run(std::make_shared<PveConsumeItemCommand>(1000, player, "bomb"));
    EXPECT_EQ(player->GetItemCountByItemId("bomb"), 0);
    EXPECT_EQ(player->AccumulateExpendPropCount, 2);
    // Team 0 had bombs in slots 1 and 2. Slot 1 is emptied, while slot 2 keeps its bomb although
    // the player now owns none.
    EXPECT_EQ(player->Teams->at("0").Items, (TeamData::SlotMap{{"0", "potion"}, {"2", "bomb"}}));
    // A slot's count goes together with its item, and the remaining slots keep their keys rather
    // than moving up. The potion count stays at 2 even though one potion was used: the saved team
    // is not counted down by a use.
    EXPECT_EQ(player->Teams->at("0").ItemNum, (OrderedMap<std::string, int32_t>{{"0", 2}, {"2", 1}}));
    EXPECT_EQ(player->Teams->at("1").Items, (TeamData::SlotMap{{"4", "potion"}}));
    EXPECT_EQ(player->Teams->at("1").ItemNum, (OrderedMap<std::string, int32_t>{{"4", 1}}));

    // The stash row puts the team of the request back in battle before it builds the use.
    const GameServer::Request request = server.Requests().at(1);
    EXPECT_EQ(Keys(request.parameters), (std::vector<std::string>{"time", "player_id", "item_id", "in_battle_team"}));
    EXPECT_EQ(request.parameters["item_id"], "bomb");
    // The battle team is dropped so that the check after the rebuild can succeed only if the team
    // came out of the request.
    CommonData::InBattleTeam.reset();
    auto rebuilt = Rebuilt(request);
    ASSERT_TRUE(std::dynamic_pointer_cast<PveConsumeItemCommand>(rebuilt));
    ASSERT_TRUE(CommonData::InBattleTeam);
    EXPECT_EQ(*CommonData::InBattleTeam, Json::parse(request.parameters["in_battle_team"].dump()).get<TeamData>());
    // Element 1 of the request data holds the parameters. Equality shows that the rebuilt command
    // would send the same request again.
    EXPECT_EQ(rebuilt->RequestData()[1], request.parameters);
    Json noTeam = request.parameters;
    noTeam.erase("in_battle_team");
    // Without the team in the request the row returns null instead of a command that has no slot
    // to take the item from.
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, request.name, noTeam));
}

TEST_F(StageSideCommandsTest, AFailedFightGivesBackOnlyTheEnergyItNamesAndKeepsBountiesWithoutWanteds) {
    struct Case {
        const char* what;
        Json reply;
        int32_t world;
        int64_t worldTime;
        int32_t titan;
        int32_t wantedNum;
        bool unreadable = false;  // the reply fails before anything changes
    };
    // The energy in the reply is the new amount and not a gain: 46 replaces 40 and does not make
    // 86. The number and time are demanded only for world or titan energy, so the "gvg_energy"
    // case reads well without a time. In the unreadable cases nothing is applied, whichever part
    // is broken: good bounties are dropped with a bad energy, and a good energy with bad bounties.
    const std::vector<Case> cases = {
        {"world energy",
         Json{{"recover_energy_attr", "world_energy"},
              {"recover_energy", 46},
              {"recover_energy_time", 1300},
              {"wanteds", Json::object()}},
         46, 1300, 2, 1},
        {"titan energy and new bounties",
         Json{{"recover_energy_attr", "titan_energy"},
              {"recover_energy", 9},
              {"recover_energy_time", 1700},
              {"wanteds", {{"x", {{"id", "w1"}, {"base_id", "pve10"}, {"num", 4}}}}}},
         40, 500, 9, 4},
        {"no energy named", Json{{"recover_energy", 46}, {"recover_energy_time", 1300}}, 40, 500, 2, 1},
        {"an energy of another kind", Json{{"recover_energy_attr", "gvg_energy"}, {"recover_energy", 46}}, 40, 500, 2,
         1},
        {"world energy without its number",
         Json{{"recover_energy_attr", "world_energy"},
              {"recover_energy_time", 1300},
              {"wanteds", {{"x", {{"id", "w1"}, {"base_id", "pve10"}, {"num", 4}}}}}},
         40, 500, 2, 1, true},
        {"titan energy whose time is a text",
         Json{{"recover_energy_attr", "titan_energy"}, {"recover_energy", 9}, {"recover_energy_time", "1700"}}, 40, 500,
         2, 1, true},
        {"bounties that do not read after a good energy",
         Json{{"recover_energy_attr", "world_energy"},
              {"recover_energy", 46},
              {"recover_energy_time", 1300},
              {"wanteds", "{not json"}},
         40, 500, 2, 1, true},
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        server.Reply("fight_failed", c.reply);
        auto player = Player(R"(, "world_energy_time": 500, "titan_energy": 2)");
        // The flag is raised by hand so that the check below means something. It must be lowered
        // even when the reply cannot be read, or the player would stay in battle.
        CommonData::InBattle = true;
        failures.clear();
        Run(std::make_shared<FightFailedCommand>(1000, player, Log(FightType::Pve, false)));
        EXPECT_FALSE(CommonData::InBattle) << c.what;
        EXPECT_EQ(player->WorldEnergy, c.world) << c.what;
        EXPECT_EQ(player->WorldEnergyTime, c.worldTime) << c.what;
        EXPECT_EQ(player->TitanEnergy, c.titan) << c.what;
        EXPECT_EQ(player->WantedDictionary->at("w1").Num, c.wantedNum) << c.what;
        // An unreadable reply must be reported as a failure and a readable one must not, so both
        // directions are checked in one comparison.
        EXPECT_EQ(FailureOf("fight_failed") != nullptr, c.unreadable) << c.what;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unreadable reply to the command \"fight_failed\""));
}

TEST_F(StageSideCommandsTest, AFailedFightIsSettledByItsFightType) {
    struct Case {
        const char* what;
        std::shared_ptr<BattleLog> log;
        std::function<void(FightSettlement&)> check;
    };
    // The logs differ in which fields they fill, because each fight type names its fight
    // differently: by stage and mode record, by quest set and province, or by event id. Some are
    // marked as won even though the command reports a failed fight, to show which settlements copy
    // the log's result and which ignore it.
    auto pve = Log(FightType::Pve, false, "s1");
    pve->ModesDataId = "mn";
    auto pveGone = Log(FightType::Pve, false, "lost");  // neither the stage nor its mode record is in the tables
    pveGone->ModesDataId = "gone";
    auto romance = Log(FightType::Romance, true, "h1");
    romance->ModesDataId = "mn";
    auto quest = Log(FightType::Quest, false);
    quest->QuestSetId = "tol";
    // The log keeps the province as a number: 1 comes back as Normal here, and the 2 of the
    // special quest as Hard.
    quest->QuestProvinceEnum = 1;
    auto daily = Log(FightType::DailyQuest, true);
    daily->QuestSetId = "d1";
    auto sp = Log(FightType::SpQuest, false);
    sp->SpQuestSetId = "sp1";
    sp->QuestProvinceEnum = 2;
    auto event = Log(FightType::ChallengeEvent, false);
    event->ChallengeEventId = "ce";
    const std::vector<Case> cases = {
        {"campaign", pve,
         [](FightSettlement& s) {
             EXPECT_EQ(s.FightType, FightType::Pve);
             EXPECT_EQ(s.OldLevel, 5);
             EXPECT_EQ(s.StageId, "s1");
             EXPECT_EQ(s.StageMode(), Mode::Normal);
         }},
        {"campaign whose mode record the table lacks: easy", pveGone,
         [](FightSettlement& s) {
             EXPECT_EQ(s.StageId, "lost");
             EXPECT_EQ(s.StageMode(), Mode::Easy);
         }},
        {"romance: the stage and its mode but no first clear", romance,
         [](FightSettlement& s) {
             EXPECT_EQ(s.FightType, FightType::Romance);
             EXPECT_TRUE(s.IsWin);
             EXPECT_FALSE(s.IsFirst);
             EXPECT_EQ(s.StageId, "h1");
             EXPECT_EQ(s.StageMode(), Mode::Normal);
         }},
        {"tavern quest", quest,
         [](FightSettlement& s) {
             // The cast to a reference throws on a settlement of another kind, so a wrong class
             // fails the test before any field is compared.
             const auto& q = dynamic_cast<const QuestFightSettlement&>(s);
             EXPECT_EQ(q.QuestSetId, "tol");
             EXPECT_EQ(q.QuestMode, QuestProvinceEnum::Normal);
             EXPECT_EQ(q.ProvinceIndex, 0);
         }},
        {"daily quest", daily,
         [](FightSettlement& s) {
             EXPECT_EQ(dynamic_cast<const DailyQuestFightSettlement&>(s).DailyQuestId, "d1");
             EXPECT_TRUE(s.IsWin);
         }},
        {"special quest", sp,
         [](FightSettlement& s) {
             const auto& q = dynamic_cast<const SpQuestFightSettlement&>(s);
             EXPECT_EQ(q.SpQuestSetId, "sp1");
             EXPECT_EQ(q.QuestMode, QuestProvinceEnum::Hard);
         }},
        {"challenge event", event,
         [](FightSettlement& s) {
             EXPECT_EQ(dynamic_cast<const ChallengeEventFightSettlement&>(s).ChallengeEventId, "ce");
         }},
        {"challenge battle", Log(FightType::ChallengeBattle, false, "cb2"),
         [](FightSettlement& s) {
             const auto& b = dynamic_cast<const ChallengeBattleFightSettlement&>(s);
             // Both numbers come from the player and not from the log: 3 is the challenge battle
             // level, and 2 is the stage level found under "cb2", the id the log names.
             EXPECT_EQ(b.ChallengeBattleLevel, 3);
             EXPECT_EQ(b.StageLevel, 2);
             EXPECT_EQ(b.OldLevel, 5);
         }},
        {"train tower", Log(FightType::TrainTower, false),
         [](FightSettlement& s) { EXPECT_EQ(dynamic_cast<const TrainTowerFightSettlement&>(s).Level, 4); }},
        {"ranked arena: the empty settlement", Log(FightType::RankingArena, true),
         [](FightSettlement& s) {
             EXPECT_TRUE(dynamic_cast<const RankingArenaFightSettlement*>(&s));
             // The log says the fight was won and the player has level 5, yet neither reaches this
             // settlement. The class alone tells what was fought.
             EXPECT_FALSE(s.IsWin);
             EXPECT_EQ(s.OldLevel, 0);
         }},
        {"co-op stage: the empty settlement", Log(FightType::Gve, true),
         [](FightSettlement& s) {
             EXPECT_TRUE(dynamic_cast<const GveFightSettlement*>(&s));
             EXPECT_EQ(s.FightType, FightType::Gve);
             EXPECT_FALSE(s.IsWin);
             EXPECT_EQ(s.OldLevel, 0);
         }},
        {"event tower: the empty settlement", Log(FightType::EventTower, true),
         [](FightSettlement& s) {
             EXPECT_TRUE(dynamic_cast<const EventTowerFightSettlement*>(&s));
             EXPECT_EQ(s.FightType, FightType::EventTower);
             EXPECT_FALSE(s.IsWin);
         }},
        {"titan, a mode with its own end: only the kind", Log(FightType::Titan, true),
         [](FightSettlement& s) {
             // The exact type is compared because a dynamic cast to the base class would accept
             // every derived settlement as well.
             EXPECT_EQ(typeid(s), typeid(FightSettlement));
             EXPECT_EQ(s.FightType, FightType::Titan);
             EXPECT_FALSE(s.IsWin);
             EXPECT_EQ(s.OldLevel, 0);
         }},
    };
    testsupport::LogCapture logged;
    // All types get this same reply, with a tower at level 5 in it. That shows the type of the
    // fight, and not the presence of "train_tower", decides whether the tower is taken.
    server.Reply("fight_failed", Json{{"wanteds", Json::object()},
                                      {"train_tower", {{"id", "tt"}, {"stage", {{"id", "t5"}, {"stage_level", 5}}}}}});
    for (const Case& c : cases) {
        // Every case starts from streaks of 1, a tower at level 4 and two filled tavern teams, so
        // a change made for the wrong fight type shows up at once.
        auto player =
            Player(R"(, "challenge_battle_level": 3, "pve_failed_streak": 1, "challenge_battle_failed_streak": 1,
            "challenge_battle": {"id": "cb", "stages": {"cb2": {"id": "cb2", "stage_level": 2}}},
            "train_tower": {"id": "tt", "stage": {"id": "t4", "stage_level": 4}},
            "special_teams": {"5": {"t": {"id": "t", "heroes": {"0": "h1"}, "troops": {"0": "r1"}},
                                    "e": {"id": "e", "heroes": {"0": "h1"}}}})");
        player->HardToLTeamId = "t";
        player->EasyToLTeamId = "e";
        successes.clear();
        Run(std::make_shared<FightFailedCommand>(1000, player, c.log));
        ASSERT_EQ(successes.size(), 2u) << c.what;
        auto settlement = successes[1].info.As<FightSettlement>();
        ASSERT_TRUE(settlement) << c.what;
        // The trace puts the case name on failures raised inside the check functions, which do not
        // know which case they belong to.
        SCOPED_TRACE(c.what);
        c.check(*settlement);
        const auto type = static_cast<FightType>(c.log->FightType);
        EXPECT_EQ(player->PveFailedStreak, type == FightType::Pve ? 2 : 1) << "the streaks count the failed fight";
        EXPECT_EQ(player->ChallengeBattleFailedStreak, type == FightType::ChallengeBattle ? 2 : 1);
        // The tower settlement reports level 4 while the player ends at 5, so it must be filled
        // from the player before the reply's tower is stored.
        EXPECT_EQ(player->TrainTower->Stage()->StageLevel, type == FightType::TrainTower ? 5 : 4)
            << "only a trial-tower fight takes the reply's tower";
        const auto& tavern = player->SpecialTeams->at("5");
        EXPECT_EQ(tavern.at("t").Heroes.empty(), type == FightType::Quest) << "the hard tavern team of Normal";
        EXPECT_EQ(tavern.at("t").Troops.empty(), type == FightType::Quest);
        // The easy team keeps its heroes even in the tavern quest, since a defeat on Normal
        // empties the hard team alone, heroes and troops both.
        EXPECT_FALSE(tavern.at("e").Heroes.empty());
    }
    // This comes from the "lost" campaign fight, whose unknown mode record is logged and then
    // settled as easy instead of failing the command.
    EXPECT_TRUE(logged.Contains(engine::LogLevel::Error, "\"gone\" is not in the table"));
    EXPECT_TRUE(failures.empty());

    // The stash row rebuilds the report from its "time" and "log"; a log that does not read or of the type Loot
    // builds nothing.
    const GameServer::Request request = server.Requests().at(0);
    EXPECT_EQ(Keys(request.parameters), (std::vector<std::string>{"time", "player_id", "log"}));
    auto rebuilt = std::dynamic_pointer_cast<FightFailedCommand>(Rebuilt(request));
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->RequestData()[1], request.parameters);
    testsupport::LogCapture log;
    for (const Json& bad : {Json{{"time", 1000}}, Json{{"time", 1000}, {"log", "{not json"}},
                            Json{{"time", 1000}, {"log", Json(*Log(FightType::Loot, false))}}})
        EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "fight_failed", bad)) << bad.dump();
    // The constructor itself throws on a Loot log or a null one, whereas the stash row above
    // answers unusable input with null. Callers that build the command directly have to expect the
    // exception.
    EXPECT_THROW(FightFailedCommand(1000, user, Log(FightType::Loot, false)), ArgumentException);
    EXPECT_THROW(FightFailedCommand(1000, user, nullptr), ArgumentException);
}

TEST_F(StageSideCommandsTest, TheHighestComboIsReportedAndRebuiltFromItsRequest) {
    server.Reply("record_highest_combo", Json::object());
    auto player = Player();
    Run(std::make_shared<MaxComboNumCommand>(1000, player, 17));
    const GameServer::Request request = server.Requests().at(0);
    EXPECT_EQ(Keys(request.parameters), (std::vector<std::string>{"time", "player_id", "highest_num"}));
    EXPECT_EQ(request.parameters["highest_num"], 17);
    auto rebuilt = Rebuilt(request);
    ASSERT_TRUE(std::dynamic_pointer_cast<MaxComboNumCommand>(rebuilt));
    EXPECT_EQ(rebuilt->RequestData()[1], request.parameters);
    // A request without "highest_num" rebuilds to null and not to a report of a combo of 0.
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "record_highest_combo", Json{{"time", 3}}));
}

}  // namespace stage_side_commands_test
