// The trial tower's commands against the loopback game server: the fight begin and end with the lose cost taken
// and given back, the result screen's record for passed and lost floors, the idle-yield collection, the rank and
// yield queries, the ticket purchase with its daily limit, and the stash rows that rebuild each stashed command.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/tests/FightServerFixture.h"
#include "features/traintower/TrainTowerCommands.h"
#include "features/traintower/TrainTowerFightCommands.h"
#include "features/traintower/TrainTowerRewardCommands.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "net/records/TeamData.h"
#include "net/records/TrainTower.h"
#include "testsupport/CampaignRows.h"

namespace {

using namespace fight_test;

// The settings: elite floors are series of 3 fights, boss floors of 5; a lost fight costs 1 ticket (unless the
// test asks for none); two quick collects a day at 1 and 2 gems, two ticket purchases at 10 and 20 gems for 3
// tickets each. The battle layouts "v5" and "v6" have the top images "top5" and "top6". The player has 30 gems,
// 4 tickets and the team "t4".
class TrainTowerCommandsTest : public FightServerFixture {
protected:
    // The design rows go in before Connect and the player is made last, so the player's record is
    // read with the settings already in place. The reset registry is emptied after the base set-up
    // and before the tower's commands register, so nothing the base put there is left at that
    // point.
    void SetUp() override {
        FightServerFixture::SetUp();
        StaticResetRegistry::Clear();
        RegisterTrainTowerCommands();
        // Both price lists are read by the number already made today: entry 0 prices the first,
        // entry 1 the second. With one quick collect made the next costs 2 gems, and with two made
        // the index is past the list, which the collection test uses.
        Json setting = Json::parse(R"({"id": "1", "name": "n", "elite_win_rule": 3, "boss_win_rule": 5,
            "quick_reward_price": [[["c", ["p-gem", 1]]], [["c", ["p-gem", 2]]]],
            "daily_fights_price": [[["c", ["p-gem", 10]]], [["c", ["p-gem", 20]]]], "daily_fights_price_times": 3})");
        // SetUp runs on the finished object, so this call reaches the override of a derived
        // fixture. On false the key stays out of the row altogether, instead of holding an empty
        // price.
        if (WithLoseCost()) setting["fight_lose_cost"] = Json::parse(R"([["c", ["p-train_tower_ticket", 1]]])");
        data.Add("TrainTowerSetting", setting);
        // The collection replies name this base id for the pieces they grant, so its row has to
        // exist before such a reply is handled.
        data.Add("Equipment", testsupport::PlayerDesignData::EquipmentRow("eq_base", 1, 1));
        for (const char* floor : {"5", "6"}) {
            Json view = testsupport::BattleLayoutRow(std::string("v") + floor, {});
            view["bg_top_img"] = std::string("top") + floor;
            data.Add("BattleView", view);
        }
        Connect();
        Player(R"("channel_gem": {"free": 30}, "train_tower_ticket": 4,
            "teams": {"t4": {"id": "t4", "heroes": {"0": "h1"}}})");
    }
    // The base tear-down comes first, while the catalogue still holds its rows. The catalogue and
    // the registry are emptied after it, so the next test starts without this one's commands.
    void TearDown() override {
        FightServerFixture::TearDown();
        CommandCatalogue::Clear();
        StaticResetRegistry::Clear();
    }
    // The end command keeps its settlement in a static field, which outlives the fixture object.
    // Without this reset a test could find the settlement of the one before it.
    void ResetAll() override {
        FightServerFixture::ResetAll();
        TrainTowerFightEndCommand::ResetStaticFields();
    }
    virtual bool WithLoseCost() const { return true; }

    // A tower record on the floor of that level (layout "v<level>") with the series length and progress.
    static Json Tower(int32_t level, int32_t maxTotalTimes, Json progress = Json::object()) {
        // The level fixes the stage's id and layout as well: level 5 gives stage "s5" on layout
        // "v5". Progress maps a fight's number, as text, to whether it was won, so {"1": true,
        // "2": false} is a series at one win and one loss.
        return Json{{"id", "tt"},
                    {"stage",
                     {{"id", "s" + std::to_string(level)},
                      {"stage_level", level},
                      {"battle_view_id", "v" + std::to_string(level)}}},
                    {"max_total_times", maxTotalTimes},
                    {"quick_collect_times", 0},
                    {"stage_progress", std::move(progress)}};
    }
    // Puts the record on the player directly, past the server, so a test can choose the state a
    // reply will meet. The JSON goes through the same conversion to TrainTower that the result
    // test applies to its expected record.
    void Hold(const Json& tower) { user->TrainTower = std::make_shared<TrainTower>(tower.get<TrainTower>()); }
    // Builds the command by its hook name, as a caller that knows nothing of the tower's command
    // class would. The argument types are spelled out so that 1000 is passed as int64_t and not as
    // int.
    std::shared_ptr<AbstractCommand> FightEnd(bool won, int32_t level) {
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog>, int32_t>(
            BattleFeatureHooks::TrainTowerFightEndName, 1000, user, Log(FightType::TrainTower, won), level);
    }
    // Writes the series in the container's own order, with a space after each fight: a win and a
    // loss give "1W 2L ". A record without progress and one with empty progress both give an empty
    // text.
    static std::string Progress(const TrainTower& tower) {
        std::string text;
        if (tower.StageProgress)
            for (const auto& [key, won] : *tower.StageProgress) text += key + (won ? "W " : "L ");
        return text;
    }
    // A record without a stage counts as floor 0, so a comparison with a real floor fails instead
    // of reading through null.
    static int32_t Floor(const TrainTower& tower) { return tower.Stage() ? tower.Stage()->StageLevel : 0; }
};

class TrainTowerFreeFightTest : public TrainTowerCommandsTest {
protected:
    // With this override SetUp leaves "fight_lose_cost" out of the settings row, which is what the
    // test of free fights needs.
    bool WithLoseCost() const override { return false; }
};

}  // namespace

TEST_F(TrainTowerCommandsTest, TheBeginKeepsTheTeamAndItsReplyTakesTheLoseCost) {
    // The empty reply carries no seed, so the first run also covers the default of -1. The ticket
    // is taken all the same: 4 become 3.
    server.Reply("train_tower_fight_begin", Json::object());
    Run(std::make_shared<TrainTowerFightBeginCommand>(1000, user, "t4"));
    const auto request = server.Requests().back();
    EXPECT_EQ(request.name, "train_tower_fight_begin");
    // Comparing the dumped text fixes the order of the parameters as well as their names and
    // values.
    EXPECT_EQ(request.parameters.dump(), R"({"time":1000,"player_id":"p1","team_id":"t4"})");
    EXPECT_EQ(user->TeamTypeDictionary->at(GdsEnumTeamType::TowerTeam), "t4");
    ASSERT_TRUE(CommonData::InBattleTeam);
    EXPECT_EQ(CommonData::InBattleTeam->Id, "t4");
    EXPECT_TRUE(CommonData::InBattle);
    const auto begin = ResponseOf("train_tower_fight_begin")->info.As<CommonFightBeginResponseData>();
    ASSERT_TRUE(begin);
    EXPECT_EQ(begin->Seed, -1) << "no seed in the reply";
    EXPECT_EQ(user->TrainTowerTicket, 3);

    // No fight end comes between the two begins, so the cost is taken a second time and the count
    // goes on from 3 to 2.
    server.Reply("train_tower_fight_begin", Json{{"seed", 77}});
    Run(std::make_shared<TrainTowerFightBeginCommand>(1000, user, "t4"));
    EXPECT_EQ(ResponseOf("train_tower_fight_begin")->info.As<CommonFightBeginResponseData>()->Seed, 77);
    EXPECT_EQ(user->TrainTowerTicket, 2);
}

TEST_F(TrainTowerCommandsTest, AnEndGivesTheLoseCostBackOnAWinOnlyAndKeepsTheSettlement) {
    struct Case {
        bool won;
        int32_t tickets;
    };
    // Held once for both passes: the replies below carry no "train_tower", so the player's record
    // stays on floor 5 throughout.
    Hold(Tower(5, 1));
    // The passes share one player, so the counts build on each other. The win gives one ticket
    // back, 4 to 5; the loss gives none, and the count stays at 5.
    for (const Case& c : {Case{true, 5}, Case{false, 5}}) {
        SCOPED_TRACE(c.won);
        server.Reply("train_tower_fight_end",
                     Json{{"is_win", c.won},
                          {"yield_result", R"([["u", ["p-gem", 3]]])"},
                          {"wanteds", {{"k", {{"id", "w9"}, {"base_id", "pve10"}, {"num", 2}}}}}});
        // A settlement left over from an earlier fight is put in place on purpose. Execute has to
        // drop it at once, or the result screen could show the old fight while the new reply is
        // still on its way.
        TrainTowerFightEndCommand::FightSettlement = std::make_shared<TrainTowerFightSettlement>();
        CommonData::InBattle = true;
        const size_t before = server.Requests().size();
        // Execute is called directly, and the wait for the answer comes later, so the two checks
        // below see the local change before the reply has been awaited.
        FightEnd(c.won, 5)->Execute();
        EXPECT_FALSE(CommonData::InBattle);
        EXPECT_EQ(TrainTowerFightEndCommand::FightSettlement, nullptr) << "dropped by the local change";
        UntilAnswered(before + 1);
        const auto request = server.Requests().back();
        // Just the names are compared here, because the log is a large value; the level is checked
        // on its own.
        EXPECT_EQ(Keys(request.parameters), (std::vector<std::string>{"time", "player_id", "level", "log"}));
        EXPECT_EQ(request.parameters["level"], 5);

        EXPECT_EQ(user->TrainTowerTicket, c.tickets);
        EXPECT_EQ(user->WantedDictionary->at("k").Id, "w9");
        const auto settlement = TrainTowerFightEndCommand::FightSettlement;
        ASSERT_TRUE(settlement);
        EXPECT_EQ(settlement->Level, 5);
        EXPECT_EQ(settlement->IsWin, c.won);
        EXPECT_EQ(settlement->OldLevel, 5);
        ASSERT_TRUE(settlement->FightAward);
        // The one item is the yield of 3 gems. The wanted entry from the same reply goes to the
        // player's dictionary and does not appear in the award.
        EXPECT_EQ(settlement->FightAward->Items.size(), 1u);
        // Without "train_tower" the result shows the held record, no new floor and no images.
        EXPECT_EQ(settlement->TrainTower, user->TrainTower);
        EXPECT_FALSE(settlement->IsNewStage);
        // Joining the two names lets one comparison cover both, since the result is empty only
        // when both are.
        EXPECT_EQ(settlement->LastStageBattleTopImage + settlement->NewStageBattleTopImage, "");
        // The same object is checked by pointer: what the response event hands to listeners is the
        // settlement in the static field, not a copy.
        EXPECT_EQ(ResponseOf("train_tower_fight_end")->info.As<TrainTowerFightSettlement>(), settlement);
    }
    // 30 gems at the start and 3 from each of the two replies: the yield is granted on the loss
    // too.
    EXPECT_EQ(user->GetGem(), 36);
}

TEST_F(TrainTowerCommandsTest, TheResultShowsTheRecordAsTheFightLeftItWhileThePlayerHoldsTheNewOne) {
    struct Case {
        const char* what;
        Json old;
        Json next;
        bool won;
        bool newStage;
        std::string shownProgress;
        int32_t shownFloor;
        std::string images;
    };
    // When a fight decides the series, the server's new record no longer holds that series. The
    // shown record is then the held one with this fight added: 1W 2L and a win give 1W 2L 3W on
    // floor 5, though the player is already on floor 6. An undecided fight shows the server's
    // progress as it came. In the last case the new fight is number 3, one above the numeric key
    // 2, and "x" keeps its place at the front.
    const std::vector<Case> cases = {
        {"the deciding win of an elite floor", Tower(5, 3, {{"1", true}, {"2", false}}), Tower(6, 1), true, true,
         "1W 2L 3W ", 5, "top5|top6"},
        {"the deciding loss of a boss floor", Tower(5, 5, {{"1", false}, {"2", true}, {"3", false}, {"4", true}}),
         Tower(5, 5), false, false, "1L 2W 3L 4W 5L ", 5, "|"},
        {"a passed single fight", Tower(5, 1), Tower(6, 1), true, true, "", 5, "top5|top6"},
        {"a series fight that decides nothing", Tower(5, 3), Tower(5, 3, {{"1", true}}), true, false, "1W ", 5, "|"},
        {"a passed series without recorded fights", Tower(5, 3), Tower(6, 1), true, true, "1W ", 5, "top5|top6"},
        {"keys that are not numbers are passed over", Tower(5, 3, {{"x", false}, {"2", false}}), Tower(6, 1), true,
         true, "xL 2L 3W ", 5, "top5|top6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(c.old);
        server.Reply("train_tower_fight_end", Json{{"is_win", c.won}, {"train_tower", c.next}});
        Run(FightEnd(c.won, 5));
        const auto settlement = TrainTowerFightEndCommand::FightSettlement;
        ASSERT_TRUE(settlement && settlement->TrainTower);
        EXPECT_EQ(settlement->IsNewStage, c.newStage);
        EXPECT_EQ(Progress(*settlement->TrainTower), c.shownProgress);
        EXPECT_EQ(Floor(*settlement->TrainTower), c.shownFloor);
        // The last floor's image stands before the bar and the new floor's after it, so "|" alone
        // means that neither was set.
        EXPECT_EQ(settlement->LastStageBattleTopImage + "|" + settlement->NewStageBattleTopImage, c.images);
        ASSERT_TRUE(user->TrainTower);
        // The expected JSON is taken through TrainTower and back, so that fields the reply leaves
        // out get the same defaults on both sides.
        EXPECT_EQ(Json(*user->TrainTower), Json(c.next.get<TrainTower>())) << "the server's record is the player's";
    }
}

TEST_F(TrainTowerFreeFightTest, WithoutALoseCostNothingIsTakenNorGivenBack) {
    server.Reply("train_tower_fight_begin", Json{{"seed", 1}});
    // The won end is the sharper half of this test: a refund that did not look at the missing cost
    // would lift the tickets from 4 to 5.
    server.Reply("train_tower_fight_end", Json{{"is_win", true}});
    Run(std::make_shared<TrainTowerFightBeginCommand>(1000, user, "t4"));
    EXPECT_EQ(user->TrainTowerTicket, 4);
    Run(FightEnd(true, 5));
    EXPECT_EQ(user->TrainTowerTicket, 4);
    EXPECT_TRUE(TrainTowerFightEndCommand::FightSettlement);
}

TEST_F(TrainTowerCommandsTest, AQuickCollectPaysTodaysPriceAndTheReplyGrantsAndShowsTheEquipment) {
    struct Case {
        bool quick;
        int32_t quickCollects;
        int64_t gems;
    };
    // The player may have no equipment dictionary yet, which counts as zero pieces. The check
    // after each reply is made against this starting number.
    const size_t equipmentBefore = user->Equipments ? user->Equipments->size() : 0;
    int32_t collects = 0;
    // 30 gems; each reply grants 5.
    for (const Case& c : {Case{true, 1, 28}, Case{true, 2, 33}, Case{false, 0, 38}}) {
        SCOPED_TRACE(c.quickCollects);
        Json held = Tower(5, 1);
        held["quick_collect_times"] = c.quickCollects;
        // The record is set again in each pass, because the reply of the pass before has replaced
        // it with the one on floor 6.
        Hold(held);
        // The piece's id changes with the pass ("e0", "e1", "e2"). With one id for all three the
        // dictionary would keep a single entry and the count below could not grow.
        server.Reply("collect_train_tower_reward", Json{{"yield_result", R"([["u", ["p-gem", 5]]])"},
                                                        {"equipments", {{"e" + std::to_string(collects), "eq_base"}}},
                                                        {"train_tower", Tower(6, 1)}});
        const size_t before = server.Requests().size();
        std::make_shared<CollectTrainTowerRewardCommand>(1000, user, c.quick)->Execute();
        EXPECT_EQ(user->GetGem(), c.gems) << "the local price: the second one, or none past the list";
        UntilAnswered(before + 1);
        ++collects;
        EXPECT_EQ(server.Requests().back().parameters.dump(),
                  std::string(R"({"time":1000,"player_id":"p1","is_quick":)") + (c.quick ? "true" : "false") + "}");
        EXPECT_EQ(user->GetGem(), c.gems + 5);
        EXPECT_EQ(Floor(*user->TrainTower), 6) << "the reply's record replaces the held one";
        const auto shown = ResponseOf("collect_train_tower_reward")->info.As<YieldResult>();
        ASSERT_TRUE(shown);
        // The yield's gems come first and the piece from "equipments" is appended behind them, so
        // the equipment is looked for at index 1.
        ASSERT_EQ(shown->Items.size(), 2u);
        const auto piece = std::dynamic_pointer_cast<YieldItemEquipment>(shown->Items[1]);
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->Value, 1);
        ASSERT_TRUE(user->Equipments);
        EXPECT_EQ(user->Equipments->size(), equipmentBefore + static_cast<size_t>(collects))
            << "each reply's piece granted once";
    }
}

TEST_F(TrainTowerCommandsTest, TheYieldAndRankQueriesRaiseWhatTheServerSaid) {
    server.Reply("get_train_tower_yield", Json{{"yield_result", R"([["u", ["p-gem", 5]]])"}});
    Run(std::make_shared<GetTrainTowerPreRewardCommand>(1000, user));
    ASSERT_TRUE(ResponseOf("get_train_tower_yield")->info.As<YieldResult>());
    server.Reply("get_train_tower_yield", Json::object());
    Run(std::make_shared<GetTrainTowerPreRewardCommand>(1000, user));
    EXPECT_FALSE(ResponseOf("get_train_tower_yield")->info.As<YieldResult>()) << "null without a yield";
    // The first reply named a yield of 5 gems, so a query that paid it out would leave 35.
    EXPECT_EQ(user->GetGem(), 30) << "a query grants nothing";

    struct Case {
        Json reply;
        int32_t rank;
        int32_t total;
    };
    // An empty reply leaves both numbers at -1, which a listener can tell apart from a real rank.
    for (const Case& c : {Case{Json{{"rank", 4}, {"total", 90}}, 4, 90}, Case{Json::object(), -1, -1}}) {
        server.Reply("get_train_tower_rank", c.reply);
        Run(std::make_shared<GetTrainTowerRankCommand>(1000, user));
        EXPECT_EQ(server.Requests().back().parameters.dump(), R"({"time":1000,"player_id":"p1"})");
        const auto rank = ResponseOf("get_train_tower_rank")->info.As<TrainTowerRankData>();
        ASSERT_TRUE(rank);
        EXPECT_EQ(rank->MyRank, c.rank);
        EXPECT_EQ(rank->Total, c.total);
    }
}

TEST_F(TrainTowerCommandsTest, ATicketPurchasePaysTodaysPriceUntilThePurchasesAreUsedUp) {
    struct Case {
        const char* what;
        int32_t bought;
        int64_t gems;
        int32_t code;
    };
    // The limit is tested before the price: with two of two purchases made and no gems, the code
    // is the one for the limit. With one made the price is entry 1, 20 gems, and 19 are one too
    // few.
    const std::vector<Case> refused = {
        {"both purchases made: refused before the price", 2, 0,
         BuyTrainTowerTicketsCommand::TrainTowerTicketBuyTimesOverMaxTime},
        {"the second price not met: the gem shortage", 1, 19, 103},
    };
    int sent = 0;
    // Both counters are captured by reference from this test's stack, so the two handlers are
    // taken off again at its end.
    AbstractCommand::RequestSendOutEvent.Add([&](AbstractCommand&) { ++sent; });
    int ticketEvents = 0;
    const auto token = UserData::TrainTowerTicketChangeEvent.Add([&] { ++ticketEvents; });
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        Player(R"("channel_gem": {"free": )" + std::to_string(c.gems) +
               R"(}, "train_tower_ticket": 4, "train_tower_ticket_buy_times": )" + std::to_string(c.bought));
        // The player's whole text is kept and compared after the refusal, so a change to a field
        // the test does not name would show too.
        const std::string before = user->ToString();
        failures.clear();
        std::make_shared<BuyTrainTowerTicketsCommand>(1000, user)->Execute();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].code, c.code);
        EXPECT_EQ(user->ToString(), before);
    }
    // A few frames pass before the counts are read, so that a request put off to a later frame
    // would still be noticed.
    h.StepFrames(3);
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(ticketEvents, 0);

    // No purchase count is given, so the first price applies: 30 - 10 = 20 gems, and 4 + 3 = 7
    // tickets. The ticket event must come once in all, which also means that loading the players
    // has not raised it.
    Player(R"("channel_gem": {"free": 30}, "train_tower_ticket": 4)");
    auto buy = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("buy_train_tower_ticket", 1000, user);
    ASSERT_TRUE(buy);
    Run(buy);
    EXPECT_EQ(server.Requests().back().parameters.dump(), R"({"time":1000,"player_id":"p1"})");
    EXPECT_EQ(user->GetGem(), 20);
    EXPECT_EQ(user->TrainTowerTicket, 7);
    EXPECT_EQ(user->TrainTowerTicketBuyTimes, 1);
    EXPECT_EQ(ticketEvents, 1);
    EXPECT_TRUE(ResponseOf("buy_train_tower_ticket"));
    UserData::TrainTowerTicketChangeEvent.Remove(token);
    AbstractCommand::RequestSendOutEvent.Clear();
}

TEST_F(TrainTowerCommandsTest, EveryStashedRequestRebuildsFromWhatItSent) {
    const std::vector<std::shared_ptr<AbstractCommand>> commands = {
        FightEnd(true, 5),
        std::make_shared<CollectTrainTowerRewardCommand>(1000, user, true),
        std::make_shared<GetTrainTowerPreRewardCommand>(1000, user),
        std::make_shared<GetTrainTowerRankCommand>(1000, user),
        std::make_shared<BuyTrainTowerTicketsCommand>(1000, user),
    };
    // RequestData is a pair of name and parameters. The name finds the catalogue row, the row's
    // Build makes a new command from the parameters alone, and that command must send the same
    // pair. A parameter which Build forgot to read would show up as a difference.
    for (const auto& command : commands) {
        ASSERT_TRUE(command);
        const Json request = command->RequestData();
        SCOPED_TRACE(request.dump());
        EXPECT_TRUE(command->NeedStash());
        const CommandRow* row = CommandCatalogue::Find(request[0].get<std::string>());
        ASSERT_TRUE(row && row->Stashed && row->Build);
        auto rebuilt = row->Build(request[1]["time"], user, request[1]);
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(rebuilt->RequestData(), request);
    }
    // The begin is the one command of the set that is not kept for a later resend, so it is left
    // out of the list above.
    EXPECT_FALSE(std::make_shared<TrainTowerFightBeginCommand>(1000, user, "t4")->NeedStash());
    // A fight end without its level, or a collect without its flag, does not rebuild.
    const CommandRow* end = CommandCatalogue::Find("train_tower_fight_end");
    // The log is present and just the level is missing, so the refusal can be put down to the
    // level.
    EXPECT_FALSE(end->Build(1000, user, Json{{"time", 1000}, {"log", Json(*Log(FightType::TrainTower, true))}}));
    EXPECT_FALSE(CommandCatalogue::Find("collect_train_tower_reward")->Build(1000, user, Json{{"time", 1000}}));
    EXPECT_TRUE(CommandCatalogue::Check(1000, user).empty());
}
