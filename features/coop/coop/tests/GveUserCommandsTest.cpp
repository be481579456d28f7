// The player's co-op commands end to end: the real command pipeline over the websocket transport against the
// loopback game server (requests with their keys in order, scripted replies), the real response routing and its
// events, the stage push heard by the push listener, and the window commands raised by the player-state tick on
// the manual clock. Every refused case leaves the player state as it was and sends nothing.

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "features/coop/coop/GveStageRecordData.h"
#include "features/coop/coop/GveUserCommands.h"
#include "features/coop/coop/tests/GvePlayerFixture.h"
#include "gamedata/rules/Yield.h"
#include "net/records/GveStageData.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/TroopData.h"

namespace gve_user_commands_test {

namespace {

using namespace gve_player_test;
using S = ScheduledTaskStatus;
// The cost check's code for missing gems.
constexpr int32_t GemsShort = 103;

// Keeps two records apart: the inherited trace holds command outcomes, while the events list below
// holds the notices that outside listeners would hear. A test can therefore pin the order of
// either one without the other's entries in between.
class GveUserCommandsTest : public GvePlayerFixture {
protected:
    // The base set-up runs first, then the listeners are attached, so the list starts with what
    // the test itself triggers. The handlers write short words, which lets a whole sequence be
    // compared in one assertion.
    void SetUp() override {
        GvePlayerFixture::SetUp();
        UserData::GveFightTimesChangeEvent.Add([this] { events.push_back("energy"); });
        MV::GveBuyEnergySuccess.Add([this] { events.push_back("bought"); });
        MV::ResurrectionGveHeroEvent.Add([this] { events.push_back("revived"); });
        // The three reward events share one handler, so an entry tells how many items the yield
        // held but not which event carried it. A reply with two yield entries gives "reward 2".
        for (auto* event : {&MV::GetProvinceRewardSuccess, &MV::GetScoreRewardSuccess, &MV::GetFinalRewardSuccess})
            event->Add([this](const std::shared_ptr<Yield>& yield) {
                events.push_back("reward " + std::to_string(yield->Items.size()));
            });
        // Other kinds of data change are dropped here; recording them would add entries to the
        // exact sequences the tests compare.
        AnyDataChangeListener::AnyDataChangeEvent.Add([this](UserDataChangeTypeEnum kind, const CommandChangeInfo&) {
            if (kind == UserDataChangeTypeEnum::ResourceChange) events.push_back("resources");
        });
    }
    int64_t Gems() const { return user->GetGem(); }
    // Sets the free part of the gem balance, while Gems() reads the total through GetGem(). The
    // tests expect the two to agree, as when 15 set gems less a price of 10 read back as 5.
    void SetGems(int32_t gems) { user->ChannelGem->Free = gems; }
    // A command refused by its rule check: the failure with that code, the player state unchanged, nothing sent.
    void ExpectRefused(const std::shared_ptr<AbstractCommand>& command, int32_t code, const std::string& what) {
        // The whole player is compared as text, so a refused command that touches a field the test
        // never names still shows up, provided ToString renders that field.
        const std::string before = user->ToString();
        const size_t sent = server.Requests().size();
        // Drops the outcomes of earlier commands, because the comparison below expects exactly one
        // entry. The events list is not cleared and keeps growing through the test.
        trace.clear();
        command->Execute();
        // A few frames pass before the checks, so that a request or a second outcome that comes
        // after Execute returns would still be caught.
        h.StepFrames(3);
        // A refusal by rule leaves a single entry with 0 and the rule's code, such as "fail
        // buy_gve_fight_times 0 2901". Failures while reading a reply look different: they follow
        // an ok entry and carry 2 and -1.
        EXPECT_EQ(trace, (Trace{"fail " + *command->Name() + " 0 " + std::to_string(code)})) << what;
        EXPECT_EQ(user->ToString(), before) << what;
        EXPECT_EQ(server.Requests().size(), sent) << what;
    }
    // The last request the server received, as "name {parameters}".
    std::string LastRequest() const { return Received().empty() ? std::string() : Received().back(); }

    Trace events;
};

}  // namespace

// The number of purchases already made picks the price. At 0 bought, 15 gems become 5, so the
// first price is 10; at 1 bought, 15 gems do not suffice; at 2 bought the price list has ended and
// 0 gems are enough; at 3 the limit refuses the purchase before gems matter.
TEST_F(GveUserCommandsTest, AnEnergyPurchaseIsCheckedAtItsCountAndPaysTheListedPrice) {
    struct Case {
        const char* what;
        int32_t bought;
        int32_t gems;
        int32_t code;  // 0: sent
        int64_t gemsAfter;
    };
    const Case cases[] = {
        {"the purchases reach MaxRecoveryTimes, whatever the gems", 3, 100, 2901, 100},
        {"the second price, short of gems", 1, 15, GemsShort, 15},
        {"the first price", 0, 15, 0, 5},
        {"past the end of the price list: free", 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Count and gems are both set anew for every row, so the rows do not depend on what an
        // earlier purchase left behind.
        Record("g1").BuyGveEnergyTimes = c.bought;
        SetGems(c.gems);
        auto command = std::make_shared<BuyGveFightTimesCommand>(user->UpdateTime, user, "g1");
        if (c.code != 0) {
            ExpectRefused(command, c.code, c.what);
            continue;
        }
        // The reply carries the new count, and the record is expected to match it afterwards. It
        // is one above the held count and so never 0, a value that would leave the record as it
        // was.
        server.Reply("buy_gve_fight_times", Json{{"gve_energy", 2}, {"gve_buy_times", c.bought + 1}});
        Send(command);
        EXPECT_EQ(Gems(), c.gemsAfter) << c.what;
        EXPECT_EQ(LastRequest(), R"(buy_gve_fight_times {"time":900,"player_id":"p1","active_type":"0"})") << c.what;
        EXPECT_EQ(Record("g1").BuyGveEnergyTimes, c.bought + 1) << c.what;
    }
}

TEST_F(GveUserCommandsTest, ThePurchaseReplySetsTheEnergyOfTheMapsTypeAndRaisesItsNotices) {
    // Two purchases already made put this one past the end of the price list, so the gem check
    // further down can expect an unchanged balance.
    Record("g2").BuyGveEnergyTimes = 2;
    // Both values are edge cases: an energy below zero and a count of zero. The first is clamped
    // and the second is ignored, so the two fields of one reply follow different rules.
    server.Reply("buy_gve_fight_times", Json{{"gve_energy", -3}, {"gve_buy_times", 0}});
    Send(std::make_shared<BuyGveFightTimesCommand>(user->UpdateTime, user, "g2"));
    // Requests name the map by its type, not its id: g1 goes out as "0" and g2 as "1".
    EXPECT_EQ(LastRequest(), R"(buy_gve_fight_times {"time":900,"player_id":"p1","active_type":"1"})");
    EXPECT_EQ(user->ActiveGveEnergy, 0) << "a negative energy is stored as 0";
    EXPECT_EQ(user->NormalGveEnergy, 1) << "the other type's energy stays";
    EXPECT_EQ(Record("g2").BuyGveEnergyTimes, 2) << "a bought count of 0 keeps the held one";
    EXPECT_EQ(Gems(), 25) << "the third purchase has no price";
    // The resource notice is raised even though this purchase cost nothing, and the purchase
    // notice comes last, when energy and balance are already up to date for its listeners.
    EXPECT_EQ(events, (Trace{"energy", "resources", "bought"}));
}

// Activations are counted per map type, two for the normal map and one for the activity map, and
// one is spent for each hero named. The used marks are kept per hero and type, so reviving a hero
// on one map leaves its mark on the other.
TEST_F(GveUserCommandsTest, ARevivalSpendsActivationsOfTheMapsTypeAndClearsThatTypesMarks) {
    ExpectRefused(std::make_shared<ResurrectionGveHeroCommand>(user->UpdateTime, user, "g1",
                                                               std::vector<std::string>{"h1", "h2", "h3"}),
                  100, "one hero more than the two activations");
    ExpectRefused(std::make_shared<ResurrectionGveHeroCommand>(user->UpdateTime, user, "g2",
                                                               std::vector<std::string>{"h1", "h2"}),
                  100, "the activity map has one activation");
    // The hero list is empty, so a comparison of counts alone could not refuse this. The refusal
    // comes from the type, which has no activations of its own.
    ExpectRefused(
        std::make_shared<ResurrectionGveHeroCommand>(user->UpdateTime, user, "g3", std::vector<std::string>{}), 100,
        "a map of active type 2");

    Send(std::make_shared<ResurrectionGveHeroCommand>(user->UpdateTime, user, "g1",
                                                      std::vector<std::string>{"h1", "h3"}));
    EXPECT_EQ(LastRequest(),
              R"(resurrect_gve_hero {"time":900,"player_id":"p1","active_type":"0","hero_ids":["h1","h3"]})");
    // Two heroes named, two activations spent: 2 - 2 = 0.
    EXPECT_EQ(user->NormalGveHeroActiveTimes, 0);
    EXPECT_EQ(user->ActiveGveHeroActiveTimes, 1);
    // h1 loses its mark for type 0 but keeps the one for type 1, and h2, which the command did not
    // name, stays marked.
    EXPECT_EQ((std::vector<bool>{Used("h1", "0"), Used("h2", "0"), Used("h3", "0"), Used("h1", "1")}),
              (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(events, (Trace{"revived"}));

    // A hero the player does not hold is skipped; the count still pays for it.
    Send(std::make_shared<ResurrectionGveHeroCommand>(user->UpdateTime, user, "g2", std::vector<std::string>{"h9"}));
    // The spending follows the length of the list, not the heroes found: naming h9 alone takes the
    // counter from 1 to 0, and the miss is only logged.
    EXPECT_EQ(user->ActiveGveHeroActiveTimes, 0);
    EXPECT_TRUE(Used("h1", "1"));
    EXPECT_TRUE(log.Contains("no hero \"h9\""));
}

// Follows one province through its two allowed claims. The first is free, the second costs 30
// gems, and that price is checked before sending but taken only once the server has agreed.
TEST_F(GveUserCommandsTest, TheFirstProvinceClaimIsFreeAndARepeatPaysOnlyWhenTheReplyArrives) {
    SetGems(20);
    // The yield is JSON text inside the JSON reply, so it is parsed a second time on arrival. This
    // one grants 5 gems.
    server.Reply("get_province_reward", Json{{"yield_result", R"([["u", ["p-gem", 5]]])"}});
    // The last argument is the province, which happens to share the text "p1" with the player id.
    // In the request the two appear under separate keys.
    Send(std::make_shared<GetProvinceRewardCommand>(user->UpdateTime, user, "g1", "p1"));
    EXPECT_EQ(LastRequest(),
              R"(get_province_reward {"time":900,"player_id":"p1","active_type":"0","province_id":"p1"})");
    EXPECT_EQ(Gems(), 25) << "free, and the reward's 5 gems granted";
    EXPECT_EQ(Record("g1").GetGveProvinceRewardsTimes("p1"), 1);
    // A claimed province is not marked collected while another claim remains; the status turns to
    // Collected when the count reaches 2.
    EXPECT_EQ(Record("g1").GetGveProvinceRewardsStatus("p1"), S::Unaccepted) << "one more claim is allowed";
    EXPECT_EQ(events, (Trace{"resources", "reward 1"}));

    // The repeat is checked against the 30 gems.
    ExpectRefused(std::make_shared<GetProvinceRewardCommand>(user->UpdateTime, user, "g1", "p1"), GemsShort,
                  "the repeat short of gems");

    // A server refusal leaves it unpaid.
    SetGems(40);
    // The status makes this reply a refusal. Since neither gems nor count move, the next attempt
    // is again the paid second claim.
    server.Reply("get_province_reward", Json{{"status", 7}});
    Send(std::make_shared<GetProvinceRewardCommand>(user->UpdateTime, user, "g1", "p1"));
    EXPECT_EQ(Gems(), 40);
    EXPECT_EQ(Record("g1").GetGveProvinceRewardsTimes("p1"), 1);

    // Paid with the reply; the last allowed claim collects the province.
    server.Reply("get_province_reward", Json{{"yield_result", R"([["u", ["p-gem", 5]]])"}});
    auto repeat = std::make_shared<GetProvinceRewardCommand>(user->UpdateTime, user, "g1", "p1");
    // Execute is called directly instead of through Send, which leaves a moment between request
    // and reply where the untouched balance can be observed.
    repeat->Execute();
    EXPECT_EQ(Gems(), 40) << "nothing is paid before the reply";
    Settle(server.Requests().size());
    // The price and the reward are both booked with the reply: 40 - 30 + 5 = 15.
    EXPECT_EQ(Gems(), 15);
    EXPECT_EQ(Record("g1").GetGveProvinceRewardsTimes("p1"), 2);
    EXPECT_EQ(Record("g1").GetGveProvinceRewardsStatus("p1"), S::Collected);
}

TEST_F(GveUserCommandsTest, TheScoreAndVictoryClaimsCollectTheirRewardAndHandTheYieldOn) {
    // The status is written under the text key "2" and read back below with the number 2; both
    // reach the same entry.
    Record("g1").SetGveScoreRewardsStatus("2", S::Accepted);
    // Makes the final reward claimable beforehand, to show that a score claim and a victory claim
    // on the other map leave it alone.
    Record("g1").GveFinalRewards = S::Accepted;
    server.Reply("get_integral_reward", Json{{"yield_result", R"([["u", ["p-gem", 5]], ["u", ["p-gem", 1]]])"}});
    Send(std::make_shared<GetIntegralRewardCommand>(user->UpdateTime, user, "g1", 2));
    EXPECT_EQ(LastRequest(), R"(get_integral_reward {"time":900,"player_id":"p1","active_type":"0","reward_index":2})");
    EXPECT_EQ(Record("g1").GetGveScoreRewardsStatus(2), S::Collected);
    EXPECT_EQ(Record("g1").GveFinalRewards, S::Accepted);
    // The balance starts at 25 and both entries of the yield are added: 25 + 5 + 1 = 31.
    EXPECT_EQ(Gems(), 31);

    server.Reply("get_gve_victory_reward", Json{{"yield_result", R"([["u", ["p-gem", 4]]])"}});
    Send(std::make_shared<GetGveVictoryRewardCommand>(user->UpdateTime, user, "g2"));
    EXPECT_EQ(LastRequest(), R"(get_gve_victory_reward {"time":900,"player_id":"p1","active_type":"1"})");
    EXPECT_EQ(Record("g2").GveFinalRewards, S::Collected);
    EXPECT_EQ(Record("g1").GveFinalRewards, S::Accepted);
    EXPECT_EQ(Gems(), 35);
    // Unlike the province claim, these claims raise no resource notice although the gems changed.
    // A listener learns of them through the reward event alone.
    EXPECT_EQ(events, (Trace{"reward 2", "reward 1"}));

    // A reward that does not read, or names a hero the design lacks, grants and marks nothing and fails.
    for (const Json& reward : {Json{{"heroes", "not a map"}},
                               Json{{"yield_result", R"([["u", ["p-gem", 4]]])"}, {"heroes", {{"h8", "no_such"}}}}}) {
        // The second reply pairs a readable gem yield with an unknown hero. The balance staying at
        // 35 shows that the reply is granted whole or not at all, not entry by entry.
        server.Reply("get_gve_victory_reward", reward);
        trace.clear();
        Send(std::make_shared<GetGveVictoryRewardCommand>(user->UpdateTime, user, "g1"));
        // One command leaves two entries here: it goes out normally, then fails with -1 when its
        // reward cannot be read.
        EXPECT_EQ(trace, (Trace{"ok get_gve_victory_reward 0", "fail get_gve_victory_reward 2 -1"})) << reward.dump();
        EXPECT_EQ(Record("g1").GveFinalRewards, S::Accepted);
        EXPECT_EQ(Gems(), 35);
    }
    // Still the two entries of the successful claims, so the failed replies raised no reward
    // event.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(GveUserCommandsTest, TheStageRecordsReplyHandsBothRecordsInOrderWithTheirTeams) {
    // The team is again JSON text carried as a string value. Its slots map to ids, slot "0" to h7,
    // and the ids lead to the full entries in the dictionaries beside it.
    const std::string team = R"({"teams": {"id": "t1", "heroes": {"0": "h7"}, "troops": {"0": "r7"}},
        "heroes": {"h7": {"id": "h7", "base_id": "hero_a", "level": 12}},
        "troops": {"r7": {"id": "r7", "base_id": "troop_a"}},
        "equipments": {"e7": {"id": "e7", "base_id": "eq_a"}}, "power": 900})";
    // The first record is complete with its id placed late among the keys, while the second has
    // just an id and a team text that cannot be parsed. Both must arrive, in this order.
    server.Reply("get_gve_stage_record",
                 Json{{"records", Json::array({Json{{"stage_id", "a1"},
                                                    {"player_id", "p2"},
                                                    {"time", 950},
                                                    {"is_win", true},
                                                    {"damage", 40},
                                                    {"show_team", team},
                                                    {"kill_num", 3},
                                                    {"id", "r1"},
                                                    {"nickname", "Ann"}},
                                               Json{{"id", "r2"}, {"show_team", "not json"}}})}});
    // Holding the shared pointer keeps the records alive after the event has returned, so their
    // teams can be read outside the handler.
    std::shared_ptr<GetGveStageRecordCommandParam> heard;
    MV::GetGveStageRecordSuccess.Add(
        [&](const std::shared_ptr<GetGveStageRecordCommandParam>& param) { heard = param; });
    Send(std::make_shared<GetGveStageRecordCommand>(user->UpdateTime, user, "g1", "a1"));
    EXPECT_EQ(LastRequest(), R"(get_gve_stage_record {"time":900,"player_id":"p1","active_type":"0","stage_id":"a1"})");
    ASSERT_TRUE(heard);
    ASSERT_EQ(heard->Records.size(), 2u);
    const GveStageRecordData& first = *heard->Records[0];
    EXPECT_EQ(first.RecordId, "r1");
    EXPECT_EQ(heard->Records[1]->RecordId, "r2");
    EXPECT_EQ(std::make_tuple(first.PlayerName, first.Damage, first.KillNumber, first.IsWin),
              std::make_tuple(std::string("Ann"), 40, 3, true));
    EXPECT_EQ(first.TeamData().Heroes.at("0"), "h7");
    ASSERT_TRUE(first.HeroDict().contains("h7"));
    EXPECT_EQ(first.HeroDict().at("h7")->Level, 12);
    EXPECT_TRUE(first.TroopDict().contains("r7"));
    EXPECT_TRUE(first.EquipmentDict().contains("e7"));
    // The value is a number in the team text but is handed out as a string, and a key that is
    // absent gives an empty string, not an error.
    EXPECT_EQ(first.GetShowTeamStr("power"), "900");
    EXPECT_EQ(first.GetShowTeamStr("missing"), "");
    // Compares addresses, not contents: two calls must return the same dictionary, so a reference
    // taken from it still refers to the object later calls return.
    EXPECT_EQ(&first.HeroDict(), &first.HeroDict()) << "kept after the first read";

    const GveStageRecordData& broken = *heard->Records[1];
    trace.clear();
    // A damage that is no number fails the whole reply and raises no event. The list heard earlier
    // therefore keeps its 2 records instead of being replaced by a list of one.
    server.Reply("get_gve_stage_record", Json{{"records", Json::array({Json{{"damage", "many"}}})}});
    Send(std::make_shared<GetGveStageRecordCommand>(user->UpdateTime, user, "g1", "a1"));
    EXPECT_EQ(trace, (Trace{"ok get_gve_stage_record 0", "fail get_gve_stage_record 2 -1"}));
    EXPECT_EQ(heard->Records.size(), 2u);
    // A bad team text is milder than a bad field: its record was still delivered, and the team
    // simply reads as empty with a line in the log.
    EXPECT_TRUE(broken.TeamData().Heroes.empty());
    EXPECT_TRUE(broken.HeroDict().empty());
    EXPECT_TRUE(log.Contains("no JSON object"));
}

// One command serves both cut scenes, and its flag picks the mark: true sets the start mark, false
// the end mark. Using g1 for one and g2 for the other shows that neither touches its counterpart.
TEST_F(GveUserCommandsTest, TheCutSceneAndPopupMarksAreSetLocallyAndSent) {
    Send(std::make_shared<GveCutSceneCommand>(user->UpdateTime, user, "g1", true));
    EXPECT_EQ(LastRequest(),
              R"(save_gve_cutscene_state {"time":900,"player_id":"p1","active_type":"0","is_start":true})");
    Send(std::make_shared<GveCutSceneCommand>(user->UpdateTime, user, "g2", false));
    EXPECT_EQ(std::make_tuple(Record("g1").GveStartCutScene, Record("g1").GveEndCutScene, Record("g2").GveStartCutScene,
                              Record("g2").GveEndCutScene),
              std::make_tuple(true, false, false, true));

    Send(std::make_shared<GveMarkPopupCommand>(user->UpdateTime, user, "g1"));
    EXPECT_EQ(LastRequest(), R"(save_gve_force_pop_state {"time":900,"player_id":"p1","active_type":"0"})");
    EXPECT_TRUE(Record("g1").PopupView);

    // The forced pop-up detection's local mark, by its typed builder; nothing is sent.
    const size_t sent = server.Requests().size();
    // The template arguments are spelled out so that the player is passed as a pointer to Data;
    // deduction would give the pointer's own type and a different argument list.
    auto local = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>("auto_save_gve_force_pop_state",
                                                                                       user->UpdateTime, user, "g2");
    ASSERT_TRUE(local);
    local->Execute();
    h.StepFrames(3);
    EXPECT_TRUE(Record("g2").PopupView);
    EXPECT_EQ(server.Requests().size(), sent);
}

// A stashed request holds the map's type but not its id, so rebuilding has to find the player's
// map of that type. A missing type, a type without a map, or a parameter of the wrong kind gives
// no command instead of one with default values.
TEST_F(GveUserCommandsTest, StashedRequestsRebuildOnThePlayersMapOfTheirType) {
    struct Case {
        const char* name;
        const char* parameters;
        std::string rebuilt;  // the request of the rebuilt command; empty: not rebuilt
    };
    // Most rows leave out player_id, yet the rebuilt request has it, so it is taken from the
    // player. The time 7 is kept as stashed and not replaced by the player's 900.
    const Case cases[] = {
        {"buy_gve_fight_times", R"({"time": 7, "player_id": "p1", "active_type": "1"})",
         R"(["buy_gve_fight_times",{"time":7,"player_id":"p1","active_type":"1"}])"},
        {"resurrect_gve_hero", R"({"time": 7, "active_type": "0", "hero_ids": ["h2"]})",
         R"(["resurrect_gve_hero",{"time":7,"player_id":"p1","active_type":"0","hero_ids":["h2"]}])"},
        {"get_integral_reward", R"({"time": 7, "active_type": "0", "reward_index": 4})",
         R"(["get_integral_reward",{"time":7,"player_id":"p1","active_type":"0","reward_index":4}])"},
        {"get_province_reward", R"({"time": 7, "active_type": "1", "province_id": "p1"})",
         R"(["get_province_reward",{"time":7,"player_id":"p1","active_type":"1","province_id":"p1"}])"},
        {"get_gve_stage_record", R"({"time": 7, "active_type": "0", "stage_id": "a2"})",
         R"(["get_gve_stage_record",{"time":7,"player_id":"p1","active_type":"0","stage_id":"a2"}])"},
        {"save_gve_cutscene_state", R"({"time": 7, "active_type": "1", "is_start": false})",
         R"(["save_gve_cutscene_state",{"time":7,"player_id":"p1","active_type":"1","is_start":false}])"},
        {"get_gve_victory_reward", R"({"time": 7, "active_type": "0"})",
         R"(["get_gve_victory_reward",{"time":7,"player_id":"p1","active_type":"0"}])"},
        {"save_gve_force_pop_state", R"({"time": 7, "active_type": "1"})",
         R"(["save_gve_force_pop_state",{"time":7,"player_id":"p1","active_type":"1"}])"},
        {"refresh_gve_end", R"({"time": 7, "player_id": "p1"})", R"(["refresh_gve_end",{"time":7,"player_id":"p1"}])"},
        {"buy_gve_fight_times", R"({"time": 7, "active_type": "2"})", ""},
        {"buy_gve_fight_times", R"({"time": 7})", ""},
        {"resurrect_gve_hero", R"({"time": 7, "active_type": "0", "hero_ids": "h2"})", ""},
        {"get_integral_reward", R"({"time": 7, "active_type": "0", "reward_index": "4"})", ""},
        {"save_gve_cutscene_state", R"({"time": 7, "active_type": "0"})", ""},
    };
    for (const Case& c : cases) {
        const CommandRow* row = CommandCatalogue::Find(c.name);
        ASSERT_TRUE(row) << c.name;
        EXPECT_TRUE(row->Stashed) << c.name;
        // Gives a null pointer when the parameters do not fit, which the empty rows expect; the
        // other rows assert the pointer before using it.
        auto command = AbstractUserCommand::GetCommandFromStringFunc(user, c.name, Json::parse(c.parameters));
        if (c.rebuilt.empty()) {
            EXPECT_FALSE(command) << c.name << " " << c.parameters;
            continue;
        }
        ASSERT_TRUE(command) << c.name << " " << c.parameters;
        // The text of the whole request is compared, so a change in key order fails here just as a
        // changed value does.
        EXPECT_EQ(command->RequestData().dump(), c.rebuilt);
    }
    // Commands the client raises by itself must not be stashed, and the catalogue row is where
    // that is stated.
    for (const char* local : {"auto_save_gve_force_pop_state", "auto_gve_end", "auto_push_gve"}) {
        const CommandRow* row = CommandCatalogue::Find(local);
        ASSERT_TRUE(row) << local;
        EXPECT_TRUE(row->Automatic && !row->Stashed) << local;
    }
    EXPECT_TRUE(CommandCatalogue::Check(0, user).empty());
}

TEST_F(GveUserCommandsTest, TheNormalMapsWindowEndResetsThePlayerThenAsksForARefreshThenAnnounces) {
    GveData& map = Window("g1");
    alliance->GetData = true;
    GvePlayerData& record = Record("g1");
    // These marks are set so that the reset at the window's end has something to undo; on a fresh
    // record the later checks would prove nothing.
    record.SetGveScoreRewardsStatus("0", S::Collected);
    record.BuyGveEnergyTimes = 2;
    record.GveStartCutScene = true;
    user->ActiveGveHeroActiveTimes = 1;
    // Runs in the middle of the sequence and looks at the record at that moment. The word "reset"
    // in the trace shows that the player was already cleared when the status was announced.
    MV::GveStatusAutoChangeEvent.Add([this](const GveTimeAutoAllianceCommandBack& back) {
        trace.push_back("status " + back.GveId + " " + std::to_string(static_cast<int>(back.GveDataStatus)) +
                        (Record("g1").GveStartCutScene ? " not reset" : " reset"));
    });
    TickAt(1100);
    EXPECT_EQ(user->NormalGveEnergy, 5) << "the fight opens with InitEnergy";
    // The next recovery is due 600 after the tick that opened the fight: 1100 + 600 = 1700.
    EXPECT_EQ(record.GveEnergyTime, 1700);
    EXPECT_EQ(user->ActiveGveEnergy, 4) << "the other map's energy stays";
    TickAt(1200);
    EXPECT_EQ(record.GveEnergyTime, 0) << "no recovery in the settlement";

    // Forgets the outcomes of the ticks at 1100 and 1200, so the list below covers just the end of
    // the window.
    trace.clear();
    const size_t sent = server.Requests().size();
    TickAt(1300);
    // Waits for one request beyond those counted before the tick, the refresh that the window's
    // end sends by itself.
    Settle(sent + 1);
    // The order matters to listeners: the player is reset, the refresh is started, the status is
    // announced, and the refresh completes last. A status listener thus sees cleared marks but
    // cannot yet rely on refreshed data.
    EXPECT_EQ(trace, (Trace{"ok gve_time_alliance_auto 0 +info", "ok auto_gve_end 0", "ok refresh_gve_end 0",
                            "status g1 1 reset", "ok refresh_gve_end 1"}));
    EXPECT_EQ(LastRequest(), R"(refresh_gve_end {"time":1300,"player_id":"p1"})");
    EXPECT_EQ(std::make_tuple(record.GetGveScoreRewardsStatus(0), record.BuyGveEnergyTimes, record.GveStartCutScene),
              std::make_tuple(S::Unaccepted, 0, false));
    EXPECT_EQ(user->NormalGveEnergy, 0);
    EXPECT_EQ(user->NormalGveHeroActiveTimes, 0);
    EXPECT_EQ(user->ActiveGveHeroActiveTimes, 1) << "the activity map's revivals stay";
    // The marks of type 0 are cleared for both heroes, while h1 keeps its mark for the activity
    // map.
    EXPECT_EQ((std::vector<bool>{Used("h1", "0"), Used("h2", "0"), Used("h1", "1")}),
              (std::vector<bool>{false, false, true}));
    EXPECT_EQ(map.ViewStartTime, 2000);
}

// The counterpart of the normal map's test. The clock goes straight to 1300 without ticks at 1100
// and 1200, so the reset does not depend on the earlier phases having been seen.
TEST_F(GveUserCommandsTest, TheActivityMapsWindowEndLeavesTheNormalMapsActivations) {
    Window("g2");
    alliance->GetData = true;
    const size_t sent = server.Requests().size();
    TickAt(1300);
    Settle(sent + 1);
    EXPECT_EQ(user->ActiveGveHeroActiveTimes, 0);
    EXPECT_EQ(user->ActiveGveEnergy, 0);
    EXPECT_EQ(user->NormalGveHeroActiveTimes, 2);
    EXPECT_EQ(user->NormalGveEnergy, 1);
    EXPECT_TRUE(Used("h1", "0"));
    EXPECT_FALSE(Used("h1", "1"));
}

TEST_F(GveUserCommandsTest, TheWindowCommandChangesNothingWhilePreparingAndRefusesOtherStatuses) {
    // Builds the command directly, without the tick, so that it can be given statuses chosen by
    // the test.
    const auto build = [&](GveDataStatus status) {
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, GveDataStatus>(
            "auto_gve_end", user->UpdateTime, user, "g1", status);
    };
    const std::string before = user->ToString();
    const size_t sent = server.Requests().size();
    build(GveDataStatus::Preparing)->Execute();
    h.StepFrames(3);
    EXPECT_EQ(user->ToString(), before);
    EXPECT_EQ(server.Requests().size(), sent);
    // An unsupported status throws out of Execute itself and does not end as a failed command in
    // the trace. The check after it shows that the throw comes before any change to the player.
    EXPECT_THROW(build(GveDataStatus::Lock)->Execute(), ArgumentOutOfRangeException);
    EXPECT_EQ(user->ToString(), before);

    // A map the player holds no record of changes nothing.
    user->GvePlayerDataDict->erase("g2");
    // Taken after the erase, since removing the record changes the player's text by itself.
    const std::string without = user->ToString();
    CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, GveDataStatus>(
        "auto_gve_end", user->UpdateTime, user, "g2", GveDataStatus::Fighting)
        ->Execute();
    EXPECT_EQ(user->ToString(), without);
}

// Covers which statuses a push may overwrite, and that the record is already updated when the push
// event is raised.
TEST_F(GveUserCommandsTest, AStagePushMakesItsRewardsClaimableBeforeItIsAnnounced) {
    alliance->GveData["g1"].StageData = std::make_shared<GveData::StageMap>();
    // Score reward 1 is not named in the push below, so it has to come through unchanged as
    // Collected.
    Record("g1").SetGveScoreRewardsStatus("1", S::Collected);
    Record("g1").GveFinalRewards = S::Collected;
    // Reads the record while the event is being raised. Checking after the push had settled could
    // not tell whether the marks were set before or after the announcement.
    MV::GvePushStageDataEvent.Add([this](const std::vector<std::string>&) {
        const GvePlayerData& record = Record("g1");
        events.push_back("pushed p1=" + std::to_string(static_cast<int>(record.GetGveProvinceRewardsStatus("p1"))) +
                         " p2=" + std::to_string(static_cast<int>(record.GetGveProvinceRewardsStatus("p2"))) +
                         " s0=" + std::to_string(static_cast<int>(record.GetGveScoreRewardsStatus(0))) +
                         " s1=" + std::to_string(static_cast<int>(record.GetGveScoreRewardsStatus(1))) +
                         " s2=" + std::to_string(static_cast<int>(record.GetGveScoreRewardsStatus(2))) +
                         " final=" + std::to_string(static_cast<int>(record.GveFinalRewards)));
    });
    // In this push active_type carries the map id "g1", unlike the requests, where the same key
    // holds "0" or "1".
    PushAndSettle("push_gve_stage", Json{{"province_reward_ids", {"p1", "p2"}},
                                         {"score_rewards", {0, 2}},
                                         {"final_yield_flag", true},
                                         {"active_type", "g1"}});
    // Everything named in the push reads 1, while s1 keeps its 3, the value of Collected. The
    // single entry also shows that one push is announced once.
    EXPECT_EQ(events, (Trace{"pushed p1=1 p2=1 s0=1 s1=3 s2=1 final=1"}))
        << "a collected final reward is claimable again";

    Record("g1").GveFinalRewards = S::Ended;
    // The province and score lists are left out, so a push may carry the final flag alone.
    PushAndSettle("push_gve_stage", Json{{"final_yield_flag", true}, {"active_type", "g1"}});
    EXPECT_EQ(Record("g1").GveFinalRewards, S::Ended) << "an ended final reward stays";
    // A false flag does not make the final reward claimable; g2 stays at Unaccepted.
    PushAndSettle("push_gve_stage", Json{{"final_yield_flag", false}, {"active_type", "g2"}});
    EXPECT_EQ(Record("g2").GveFinalRewards, S::Unaccepted);
}

}  // namespace gve_user_commands_test
