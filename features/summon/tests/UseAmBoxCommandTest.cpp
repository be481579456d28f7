// The accumulation-box command against the loopback game server: the boxes opened at once, the check and its
// order, the reply's units added once and listed in the shown result, and the rebuilds of a stashed opening.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/summon/SummonResultCodes.h"
#include "features/summon/UseAmBoxCommand.h"
#include "features/summon/tests/SummonFixture.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "player/records/SummonRecords.h"
#include "testsupport/LogCapture.h"

namespace {

using namespace summon_test;
namespace Codes = SummonResultCodes;

// Runs box openings from the player's stored counters to the shown reward. A test builds a player
// from JSON members, sets the server's reply where one is needed, executes the command, then
// compares the player data, the recorded events and what reached the server. The box counters move
// inside Execute, while the gems, heroes and troops come with the reply, so the two stages are
// checked apart. A refusal must leave the player as it was and send nothing, and the last test
// turns stored parameters back into a command.
class UseAmBoxCommandTest : public SummonServerFixture {
protected:
    // The members are a JSON fragment without outer braces. The gem balance starts at 0, so a
    // balance seen after a reply is exactly what that reply granted.
    std::shared_ptr<UserData> BoxPlayer(int32_t collected, int32_t opened, const char* box = "box1") {
        return Player(std::string(R"("summon_am_boxes": {")") + box + R"(": {"id": ")" + box +
                      R"(", "summon_times": )" + std::to_string(collected) + R"(, "open_box_times": )" +
                      std::to_string(opened) + R"(}}, "channel_gem": {"free": 0})");
    }
    // Reads through the current user, so it shows the counters of the last player built; at()
    // throws if that player holds no "box1".
    const SummonAmBoxData& Box() const { return user->SummonAmBoxDictionary->at("box1"); }
};

}  // namespace

TEST_F(UseAmBoxCommandTest, FilledBoxesOpenAtOnceAndTheRepliedUnitsAreAddedOnceAndShown) {
    BoxPlayer(25, 4);
    // The reward list is JSON inside a JSON string, so its quotes are escaped twice over. The
    // heroes and troops map a unit's own id to its design id: "b1" is an "h1".
    server.Reply("open_summon_loot",
                 Json::parse(R"({"yield_result": "[[\"u\", [\"p-gem\", 5]]]", "heroes": {"b1": "h1"},
                                 "troops": {"u1": "t1"}})"));
    std::make_shared<UseAmBoxCommand>(kNow, user, "box1")->Execute();
    // 25 collected fill two boxes of 10, but 4 of the 5 openings in a cycle are gone, so one box
    // opens: 25 - 10 = 15 stay and the openings go to 5. This is read before the answer is
    // awaited, so the reply plays no part in it.
    EXPECT_EQ(Box().SummonAmBoxSummonTimes, 15) << "one box of the two filled: the cycle allows one more";
    EXPECT_EQ(Box().SummonAmBoxOpenBoxTimes, 5);
    auto local = events.SuccessesOf(Kind::LocalCheckSuccess);
    ASSERT_EQ(local.size(), 1u);
    auto boxes = local[0]->info.As<Dict<SummonAmBoxData>>();
    ASSERT_TRUE(boxes);
    // Compares addresses, not contents: a listener gets the live map, and an equal copy would fail
    // here.
    EXPECT_EQ(boxes.get(), &*user->SummonAmBoxDictionary) << "the change information is the player's box map";
    UntilAnswered(1);
    ASSERT_EQ(Received(), Names{"open_summon_loot"});
    const Json parameters = server.Requests()[0].parameters;
    EXPECT_EQ(Keys(parameters), (Names{"time", "player_id", "box_id"}));
    EXPECT_EQ(parameters["box_id"], "box1");

    EXPECT_EQ(user->ChannelGem->Gem(), 5);
    EXPECT_EQ(user->HeroDictionary->size(), 1u) << "the hero is added once";
    EXPECT_TRUE(user->GetHeroDataByGuid("b1"));
    EXPECT_TRUE(user->TroopDictionary->contains("u1"));
    auto replies = events.SuccessesOf(Kind::Response);
    ASSERT_EQ(replies.size(), 1u);
    auto shown = replies[0]->info.As<YieldResult>();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->Items.size(), 3u) << "the gems, then the hero and the troop for the display";
    auto hero = std::dynamic_pointer_cast<YieldItemHero>(shown->Items[1]);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->BaseId, "h1");
    EXPECT_EQ(hero->Value, 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<YieldItemTroop>(shown->Items[2]));

    // The cycle is used up now: refused, nothing sent.
    events.Clear();
    // 15 collected would still fill a box, so only the five openings already made can refuse this
    // one.
    std::make_shared<UseAmBoxCommand>(kNow, user, "box1")->Execute();
    // The frames give a request sent by mistake time to arrive before the count is read.
    h.StepFrames(3);
    EXPECT_EQ(events.failures,
              (std::vector<testsupport::CommandFailure>{{"open_summon_loot", Kind::LocalCheckSuccess, 30023}}));
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(UseAmBoxCommandTest, TheCheckRefusesInItsOrderAndLeavesTheBoxes) {
    struct Case {
        const char* what;
        const char* box;  // held, or none
        int32_t collected, opened;
        int32_t code;
        bool logged;
    };
    // The fourth case breaks two rules at once, 9 of 10 collected and 5 openings made, and expects
    // BoxNotFilled: the filling is checked before the cycle.
    for (const Case& c : {Case{"no box held", nullptr, 0, 0, Codes::BoxUnknown, false},
                          Case{"held but not in the table", "box2", 50, 0, Codes::BoxUnknown, true},
                          Case{"not filled", "box1", 9, 0, Codes::BoxNotFilled, false},
                          Case{"not filled and the cycle used up", "box1", 9, 5, Codes::BoxNotFilled, false},
                          Case{"cycle used up", "box1", 30, 5, Codes::BoxCycleUsedUp, false}}) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so a line logged by one case can't satisfy the next.
        testsupport::LogCapture log;
        events.Clear();
        if (c.box)
            BoxPlayer(c.collected, c.opened, c.box);
        else
            Player();
        const Json before = Mirror(*user);
        std::make_shared<UseAmBoxCommand>(kNow, user, c.box ? c.box : "box1")->Execute();
        EXPECT_EQ(events.failures,
                  (std::vector<testsupport::CommandFailure>{{"open_summon_loot", Kind::LocalCheckSuccess, c.code}}));
        EXPECT_EQ(Mirror(*user), before);
        // The error line belongs only to a box the player holds but the tables lack; a box not
        // held gives the same code without a line.
        EXPECT_EQ(log.Contains("has no design record"), c.logged);
    }
    h.StepFrames(3);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(UseAmBoxCommandTest, AStashedOpeningRebuildsWithItsBoxAndTheBagsBuilderMakesOne) {
    Player();
    auto command = std::make_shared<UseAmBoxCommand>(kNow, user, "box1");
    // Element 1 of the request data holds the parameters; they alone must be enough to restore the
    // box and the time.
    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, "open_summon_loot", command->RequestData()[1]);
    ASSERT_TRUE(std::dynamic_pointer_cast<UseAmBoxCommand>(rebuilt));
    EXPECT_EQ(rebuilt->Time, kNow);
    EXPECT_EQ(rebuilt->RequestData(), command->RequestData());

    struct Case {
        const char* parameters;
        const char* box;  // none: not rebuilt
    };
    // "summon_id" stands in for the box only when "box_id" is absent. With both, "box_id" wins,
    // and a "box_id" of the wrong type gives no command instead of falling back.
    for (const Case& c :
         {Case{R"({"time": 5, "summon_id": "box3"})", "box3"},
          Case{R"({"time": 5, "box_id": "box1", "summon_id": "box3"})", "box1"},
          Case{R"({"time": 5, "box_id": 7, "summon_id": "box3"})", nullptr}, Case{R"({"time": 5})", nullptr}}) {
        auto built = std::dynamic_pointer_cast<UseAmBoxCommand>(
            CommandCatalogue::Build("open_summon_loot", 5, user, Json::parse(c.parameters)));
        EXPECT_EQ(built ? built->_boxId : "none", c.box ? c.box : "none") << c.parameters;
    }

    // The argument types are spelled out, so the user is passed as its Data base and the literal
    // as a std::string.
    auto bag = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>(
        "open_summon_loot", kNow, std::shared_ptr<Data>(user), "box1");
    ASSERT_TRUE(std::dynamic_pointer_cast<UseAmBoxCommand>(bag));
    EXPECT_EQ(bag->RequestData()[1]["box_id"], "box1");
    EXPECT_TRUE(CommandCatalogue::Find("open_summon_loot")->Stashed);
}
