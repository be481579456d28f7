// The bounty order commands against the loopback game server over the real websocket transport: the requests
// and their stash round trip through the real catalogue, the collect and skip checks with the skip price, the
// skip's payment and reply, and the collect reply's coupons, resources, troops and heroes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/tests/FightServerFixture.h"
#include "features/wanted/WantedCommands.h"
#include "features/wanted/WantedRegistration.h"
#include "features/wanted/tests/WantedFixture.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "net/CommandCatalogue.h"
#include "net/records/RecordJson.h"
#include "player/UserData.h"
#include "testsupport/WantedAnswers.h"

namespace {

using wanted_test::Json;
using wanted_test::Order;
using Kind = AbstractCommand::CommandExecuteEnum;

// The server time the tests are built around; work times and block times are written as offsets
// from it.
constexpr int64_t kNow = 100000;

class WantedCommandsTest : public fight_test::FightServerFixture {
protected:
    void SetUp() override {
        FightServerFixture::SetUp();
        // The catalogue is shared by the whole process, so it is emptied before registering and
        // again after the test, leaving no rows for the next one.
        CommandCatalogue::Clear();
        RegisterWanted();
        wanted_test::AddDesign(data);
        Connect();
    }
    void TearDown() override {
        FightServerFixture::TearDown();
        CommandCatalogue::Clear();
    }
    // A player with the orders, the block and skip times and the gems (free, paid).
    void Hold(Json orders, int64_t pvpBlock = 0, int64_t titanBlock = 0, int32_t free = 50, int32_t paid = 30) {
        // The defaults give 50 free and 30 paid gems, 80 together. The fixed prize count of 3 is
        // the start from which a successful collect is seen to reach 4.
        Player("\"wanteds\": " + orders.dump() + ", \"wanted_pvp_pve_block_time\": " + std::to_string(pvpBlock) +
                   ", \"wanted_titan_block_time\": " + std::to_string(titanBlock) + ", \"channel_gem\": " +
                   Json{{"free", free}, {"google", paid}}.dump() + ", \"get_wanted_prizes_times\": 3",
               kNow);
    }
    std::shared_ptr<AbstractCommand> Build(const char* name, WantedType slot, int64_t time = kNow) {
        // The template types must match the typed entry that RegisterWanted adds, or the lookup
        // would not find its builder.
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, WantedType>(name, time, user, slot);
    }
    // Takes the route of a stashed request. The stash line is JSON whose "Content" is itself a
    // string of JSON, hence the two parses; inside is an array with the command name first and its
    // parameters second.
    std::shared_ptr<AbstractCommand> Rebuild(const AbstractCommand& command) {
        const Json line = Json::parse(command.GetStashInfo());
        const Json content = Json::parse(line.at("Content").get<std::string>());
        return AbstractUserCommand::GetCommandFromStringFunc(user, content.at(0).get<std::string>(), content.at(1));
    }
    // Flattens the shown result to lines of type, id and value, such as "h h-knight 1", so a whole
    // reply can be compared at once. It is empty if no collect was answered or the answer carried
    // no result.
    std::vector<std::string> Shown() const {
        std::vector<std::string> items;
        if (const fight_test::Success* s = ResponseOf("collect_wanted"))
            if (auto result = s->info.As<YieldResult>())
                for (const auto& item : result->Items) {
                    // A coupon is named by its cycle package id, so it needs a different field
                    // from the other items.
                    const auto* coupon = dynamic_cast<const YieldItemCyclePackageDiscount*>(item.get());
                    items.push_back(item->Type.value_or("") + " " +
                                    (coupon ? coupon->CyclePackageId.value_or("?") : item->Id.value_or("?")) + " " +
                                    std::to_string(item->Value));
                }
        return items;
    }
};

}  // namespace

TEST_F(WantedCommandsTest, BothRequestsCarryTheSlotAreStashedAndAreRebuiltFromTheirStashedRequests) {
    // Both orders are set to pass the local checks: the Element one is at its work time with 10
    // kills, and the Titan one has 900 seconds left with no block time and enough gems. Otherwise
    // nothing would reach the server.
    Hold(Json{{"7", Order("w_pve", kNow, 10)}, {"2", Order("2", kNow + 900, 0)}}, 0, 0, 100, 0);
    EXPECT_TRUE(CommandCatalogue::Check(kNow, user).empty());
    for (const CommandRow& row : CommandCatalogue::Rows()) EXPECT_TRUE(row.Stashed) << row.Name;

    server.Reply("collect_wanted", Json{{"wanted", Order("w_pve", kNow + 3600, 0)}});
    server.Reply("skip_wanted", Json{{"wanted", Order("2", kNow, 0)}});
    auto collect = Build("collect_wanted", WantedType::Element);
    auto skip = Build("skip_wanted", WantedType::Titan);
    ASSERT_NE(std::dynamic_pointer_cast<UserCollectWantedCommand>(collect), nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<UserSkipWantedCommand>(skip), nullptr);
    EXPECT_TRUE(collect->NeedStash() && skip->NeedStash());
    EXPECT_FALSE(collect->Auto() || skip->Auto());
    Run(collect);
    Run(skip);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto& request = requests[i];
        EXPECT_EQ(request.name, i == 0 ? "collect_wanted" : "skip_wanted");
        // The list is compared in sequence, so the order of the parameters is part of the
        // expectation, not just their names.
        EXPECT_EQ(Keys(request.parameters), (std::vector<std::string>{"time", "player_id", "wanted_id"}));
        EXPECT_EQ(request.parameters["time"], kNow);
        EXPECT_EQ(request.parameters["player_id"], "p1");
        // The slot travels as the text of its enum number: "7" for Element and "2" for Titan.
        EXPECT_EQ(request.parameters["wanted_id"], i == 0 ? "7" : "2");
    }

    for (const auto& [name, slot] :
         {std::pair{"collect_wanted", WantedType::Element}, {"skip_wanted", WantedType::Titan}}) {
        SCOPED_TRACE(name);
        // The time differs from kNow on purpose: a rebuild that took the current time instead of
        // the stashed one would be caught below.
        const auto original = std::dynamic_pointer_cast<UserAbstractWantedCommand>(Build(name, slot, kNow + 5));
        const auto rebuilt = std::dynamic_pointer_cast<UserAbstractWantedCommand>(Rebuild(*original));
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_EQ(rebuilt->Name(), std::optional<std::string>(name));
        EXPECT_EQ(rebuilt->WantedTypeField, slot);
        EXPECT_EQ(rebuilt->Time, kNow + 5);
        EXPECT_EQ(rebuilt->_time, kNow + 5);
    }
    // A stash line naming no slot that holds orders builds nothing.
    for (const Json& bad :
         {Json{{"time", kNow}, {"wanted_id", "5"}}, Json{{"time", kNow}, {"wanted_id", "x"}}, Json{{"time", kNow}}})
        EXPECT_EQ(AbstractUserCommand::GetCommandFromStringFunc(user, "skip_wanted", bad), nullptr) << bad.dump();
}

TEST_F(WantedCommandsTest, ChecksAndSkipPriceFollowTheOrderTheBlockTimesAndTheGems) {
    // One order, one command and the outcome expected from its local check, without any traffic to
    // the server.
    struct Case {
        const char* what;
        const char* name;
        WantedType slot;
        Json order;  // under the slot's key; null for none
        int64_t pvpBlock, titanBlock;
        int32_t gems;
        int32_t code;
        int32_t price;  // -1: not priced
    };
    const int64_t t = kNow;
    // Read from the rows, the codes are 954 for no order, 950 for too early, 951 for too few
    // kills, 952 for skipping an order that is already open, 953 for too few gems and 0 for a
    // pass. The prices fit 80 gems for a whole cooldown of 3600 seconds: 900 seconds cost 20, 10
    // seconds come to 0.22 and round up to 1, and 5000 seconds stop at 80. At the work time itself
    // both commands pass; one second either way, one of them is refused.
    const Case cases[] = {
        {"collect from an empty slot", "collect_wanted", WantedType::Pve, nullptr, 0, 0, 100, 954, -1},
        {"collect 2 s before the work time", "collect_wanted", WantedType::Pve, Order("w_pve", t + 2, 10), 0, 0, 100,
         950, -1},
        {"collect 1 s before the work time", "collect_wanted", WantedType::Pve, Order("w_pve", t + 1, 10), 0, 0, 100,
         950, -1},
        {"collect at the work time short of the target", "collect_wanted", WantedType::Pve, Order("w_pve", t, 9), 0, 0,
         100, 951, -1},
        {"collect at the work time at the target", "collect_wanted", WantedType::Pve, Order("w_pve", t, 10), 0, 0, 100,
         0, -1},
        {"collect long open beyond the target", "collect_wanted", WantedType::Pve, Order("w_pve", t - 50, 12), 0, 0,
         100, 0, -1},
        {"skip an empty slot", "skip_wanted", WantedType::Pve, nullptr, 0, 0, 100, 954, -1},
        {"skip an open order", "skip_wanted", WantedType::Pve, Order("w_pve", t - 1, 0), 0, 0, 100, 952, -1},
        {"skip before the block time", "skip_wanted", WantedType::Pve, Order("w_pve", t + 900, 0), t + 1, 0, 100, 950,
         20},
        {"skip a Titan order before its own block time", "skip_wanted", WantedType::Titan, Order("2", t + 900, 0), 0,
         t + 1, 100, 950, 20},
        {"skip a Titan order: the other block time does not hold it", "skip_wanted", WantedType::Titan,
         Order("2", t + 900, 0), t + 1, t, 100, 0, 20},
        {"skip one gem short", "skip_wanted", WantedType::Pve, Order("w_pve", t + 900, 0), t, 0, 19, 953, 20},
        {"skip with the price exactly", "skip_wanted", WantedType::Pve, Order("w_pve", t + 900, 0), t, 0, 20, 0, 20},
        {"skip 5000 s before: the share is capped at the whole", "skip_wanted", WantedType::Pve,
         Order("w_pve", t + 5000, 0), 0, 0, 100, 0, 80},
        {"skip 10 s before rounds up", "skip_wanted", WantedType::Pve, Order("w_pve", t + 10, 0), 0, 0, 100, 0, 1},
        {"skip at the work time is free", "skip_wanted", WantedType::Pve, Order("w_pve", t, 0), 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json orders = Json::object();
        // An empty slot is an absent key, not a null entry.
        if (!c.order.is_null()) orders[std::to_string(static_cast<int32_t>(c.slot))] = c.order;
        // The player is set up anew for each case, so no case sees gems or times left by the one
        // before. All the gems are free ones here, since only the total matters.
        Hold(orders, c.pvpBlock, c.titanBlock, c.gems, 0);
        // The whole player is compared as JSON, so a check that altered any serialized field would
        // show up, not just one that touched the order.
        const Json before = Json(*user);
        auto command = Build(c.name, c.slot);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->GetResultCode(), c.code);
        if (c.price >= 0) {
            // The price is asked for even where the skip is refused, which shows that the block
            // time and the held gems do not affect it.
            EXPECT_EQ(user->ExchangeTimeToGem(c.slot), c.price);
        }
        EXPECT_EQ(Json(*user), before) << "a check changes nothing";
    }
    // A refused command is reported and sends nothing.
    Hold(Json{{"0", Order("w_pve", kNow + 900, 0)}}, 0, 0, 19, 0);
    Build("skip_wanted", WantedType::Pve)->Execute();
    ASSERT_NE(FailureOf("skip_wanted"), nullptr);
    EXPECT_EQ(FailureOf("skip_wanted")->kind, Kind::LocalCheckSuccess);
    // The price is 20 and the player holds 19, so the local check stops the command before it pays
    // or sends.
    EXPECT_EQ(FailureOf("skip_wanted")->code, 953);
    EXPECT_EQ(user->GetGem(), 19);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WantedCommandsTest, ASkipPaysPaidGemsFirstAndItsReplyReplacesTheOrderAndTheBlockTime) {
    Hold(Json{{"0", Order("w_pve", kNow + 900, 0)}}, 0, 0, 50, 15);
    // A marker value: the skip reply has no count of skips, so it must still be 2 at the end.
    user->WantedSkipTimes = 2;
    server.Reply("skip_wanted", Json{{"wanted", Order("w_pve", kNow, 4)}, {"wanted_pvp_pve_block_time", kNow + 60}});
    auto skip = Build("skip_wanted", WantedType::Pve);
    skip->Execute();
    // Looked at before the answer is awaited, because the payment is taken as soon as the command
    // runs. The price of 20 uses up the 15 paid gems and then 5 of the 50 free ones, leaving 45.
    EXPECT_EQ(user->ChannelGem->Android, 0) << "the paid gems go first";
    EXPECT_EQ(user->ChannelGem->Free, 45);
    UntilAnswered(1);
    h.StepFrames(2);
    const WantedData& order = user->WantedDictionary->at("0");
    EXPECT_EQ(order.WorkTime, kNow);
    // The 4 comes from the reply's order; the held one had 0, so this shows that the order was
    // replaced as a whole and not just given a new time.
    EXPECT_EQ(order.Num, 4);
    EXPECT_EQ(user->WantedPvpPveBlockTimes, kNow + 60);
    EXPECT_EQ(user->WantedSkipTimes, 2) << "the reply does not count skips";
    ASSERT_NE(ResponseOf("skip_wanted"), nullptr);
    // A skip has nothing to show, so its success carries no result, unlike that of a collect.
    EXPECT_FALSE(ResponseOf("skip_wanted")->info.HasValue());
}

TEST_F(WantedCommandsTest, ACollectGrantsAllButTheCouponsAddsItsUnitsAndShowsEverything) {
    Hold(Json{{"0", Order("w_pve", kNow, 10)}});
    user->UpdateTime = kNow;
    // The sizes and amounts are taken before the collect, so the test does not depend on what the
    // fixture's player starts with.
    const size_t troopsBefore = user->TroopDictionary ? user->TroopDictionary->size() : 0;
    const int32_t foodBefore = user->Food;
    Json troop = {{"id", "tr9"}, {"base_id", "archer"}, {"level", 2}};
    // Same base id as the first troop but another id: the two must be kept as two troops and shown
    // as two lines.
    Json troop2 = {{"id", "tr10"}, {"base_id", "archer"}, {"level", 1}};
    Json hero = {{"id", "h5"}, {"base_id", "knight"}, {"level", 1}, {"ascension_level", 1}};
    server.Reply("collect_wanted", Json{{"wanted", Order("w_pve", kNow + 3600, 0)},
                                        {"wanted_pvp_pve_block_time", kNow + 30},
                                        {"wanted_pvp_pve_skip_times", 4},
                                        {"yield_result", R"([["u", ["p-food", 7]], ["cpd", ["cyp_1", 1]]])"},
                                        {"heroes", {{"h5", hero}}},
                                        {"troops", {{"tr9", troop}, {"tr10", troop2}}}});
    Run(Build("collect_wanted", WantedType::Pve));
    h.StepFrames(2);
    EXPECT_EQ(user->Food, foodBefore + 7);
    ASSERT_NE(user->CyclePackageDiscount, nullptr);
    EXPECT_EQ(user->CyclePackageDiscount->CypId, "cyp_1");
    EXPECT_EQ(user->CyclePackageDiscount->Count, 1);
    EXPECT_EQ(user->CyclePackageDiscount->EndTime, kNow + 3600);
    // The 3 that Hold sets plus this collect.
    EXPECT_EQ(user->WantedTimes, 4);
    EXPECT_EQ(user->WantedDictionary->at("0").WorkTime, kNow + 3600);
    EXPECT_EQ(user->WantedPvpPveBlockTimes, kNow + 30);
    // Here the count does come from the reply, through its skip times field.
    EXPECT_EQ(user->WantedSkipTimes, 4);
    ASSERT_TRUE(user->TroopDictionary);
    EXPECT_EQ(user->TroopDictionary->size(), troopsBefore + 2);
    EXPECT_EQ(user->TroopDictionary->at("tr9")->Level, 2);
    ASSERT_TRUE(user->HeroDictionary && user->HeroDictionary->contains("h5"));
    // The expected order is the yield's items first, then the hero, then the troops. The coupon's
    // line has the value 0 although the held count became 1, and equal troops are not merged into
    // one line.
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"u u-p-food 7", "cpd cyp_1 0", "h h-knight 1", "t t-archer 1", "t t-archer 1"}))
        << "the coupon is shown though not granted";

    // A second coupon adds to the held one.
    Hold(Json{{"0", Order("w_pve", kNow, 10)}});
    user->CyclePackageDiscount = std::make_shared<CycleDiscount>();
    // Two coupons are already held, and the reply brings one more of another package: the count
    // adds up to 3 and the id becomes the new one.
    user->CyclePackageDiscount->Count = 2;
    server.Reply("collect_wanted",
                 Json{{"wanted", Order("w_pve", kNow + 3600, 0)}, {"yield_result", R"([["cpd", ["cyp_2", 1]]])"}});
    Run(Build("collect_wanted", WantedType::Pve));
    EXPECT_EQ(user->CyclePackageDiscount->CypId, "cyp_2");
    EXPECT_EQ(user->CyclePackageDiscount->Count, 3);
}

TEST_F(WantedCommandsTest, ABrokenCollectReplyChangesNothing) {
    const Json order = Order("w_pve", kNow + 3600, 0);
    // This valid yield goes into all the broken replies, so food granted before the fault was
    // noticed would show in the comparison.
    const Json food = R"([["u", ["p-food", 7]]])";
    // Each reply fails for one reason: no next order, an unknown hero design, a known hero with
    // ascension level 0, and troops given as an array of numbers where a good reply has an object
    // keyed by troop id.
    const std::pair<const char*, Json> replies[] = {
        {"no next order", Json{{"yield_result", food}}},
        {"a hero of no known design",
         Json{{"wanted", order}, {"yield_result", food}, {"heroes", {{"h1", {{"id", "h1"}, {"base_id", "nobody"}}}}}}},
        {"a hero whose growth cannot be computed",
         Json{{"wanted", order},
              {"yield_result", food},
              {"heroes", {{"h1", {{"id", "h1"}, {"base_id", "knight"}, {"ascension_level", 0}}}}}}},
        {"troops of the wrong shape", Json{{"wanted", order}, {"yield_result", food}, {"troops", Json::array({1})}}},
    };
    for (const auto& [what, reply] : replies) {
        SCOPED_TRACE(what);
        Hold(Json{{"0", Order("w_pve", kNow, 10)}});
        // Taken after Hold and before the reply, so equality afterwards means that no part of it
        // was applied.
        const Json before = Json(*user);
        server.Reply("collect_wanted", reply);
        // Failures gather across the loop. Without this, the one found below could belong to an
        // earlier reply.
        failures.clear();
        Run(Build("collect_wanted", WantedType::Pve));
        h.StepFrames(2);
        EXPECT_EQ(Json(*user), before);
        ASSERT_NE(FailureOf("collect_wanted"), nullptr);
        // A reply that cannot be applied is reported with -1, apart from the 950 to 954 of the
        // local checks.
        EXPECT_EQ(FailureOf("collect_wanted")->code, -1);
    }
}

// The served answers as the client reads them: a collect gives the slot its next order cooling for the order's
// cooldown, a skip then ends that cooldown and blocks skips for a minute; a slot the server lacks fails.
TEST_F(WantedCommandsTest, TheServedAnswersGiveTheNextOrderAndEndItsCooldown) {
    // The server knows slot "0" alone, with a cooldown of 3600 seconds. Slot "2" is left out so
    // that the last collect fails there.
    testsupport::WantedAnswers::Serve(server, {{"0", {"w_pve", 3600}}});
    Hold(Json{{"0", Order("w_pve", kNow, 10)}, {"2", Order("2", kNow, 5)}});
    Build("collect_wanted", WantedType::Pve)->Execute();
    UntilAnswered(1);
    h.StepFrames(2);
    EXPECT_EQ(user->WantedDictionary->at("0").WorkTime, kNow + 3600);
    // The new order starts from zero kills, although the collected one had 10.
    EXPECT_EQ(user->WantedDictionary->at("0").Num, 0);
    EXPECT_EQ(user->WantedDictionary->at("0").BaseId, "w_pve");
    EXPECT_EQ(user->WantedTimes, 4);

    // The skip follows the collect at the same server time, so the whole 3600 seconds remain. By
    // the prices in the table above that costs 80, just what Hold gives by default; fewer gems
    // there would stop this step locally.
    Build("skip_wanted", WantedType::Pve)->Execute();
    UntilAnswered(2);
    h.StepFrames(2);
    EXPECT_EQ(user->WantedDictionary->at("0").WorkTime, kNow);
    EXPECT_EQ(user->WantedPvpPveBlockTimes, kNow + 60);

    // The Titan order has reached its work time and passes the local check, so it is the server
    // that turns this collect down. The third answer has to be awaited before looking at the
    // player.
    Build("collect_wanted", WantedType::Titan)->Execute();
    UntilAnswered(3);
    h.StepFrames(2);
    EXPECT_EQ(user->WantedDictionary->at("2").WorkTime, kNow) << "a failed collect changes nothing";
    // Still the 4 from the first collect, as a failed one is not counted.
    EXPECT_EQ(user->WantedTimes, 4);
}
