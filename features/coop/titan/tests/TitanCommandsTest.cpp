// The titan's commands end to end: the damage list over the websocket transport against the loopback game
// server, the best-damage record that is never sent, and the titan push heard by the push listener, built by the
// alliance push factory and routed to the titan refresh event.

#include <memory>
#include <string>
#include <vector>

#include "features/alliance/chat/tests/AllianceChatServerFixture.h"
#include "features/alliance/commands/AllianceCommands.h"
#include "features/alliance/commands/AlliancePushFactory.h"
#include "features/alliance/model/MemberData.h"
#include "features/coop/CoopCommands.h"
#include "features/coop/titan/TitanCommands.h"
#include "features/coop/titan/tests/TitanRows.h"
#include "gamedata/units/GdsMonster.h"
#include "ui/respond/AllianceChatRoutes.h"

namespace {

using namespace alliance_chat_test;

// Commands go to the loopback server and their effects come back in two ways: in the alliance and
// player records, and in the trace, which holds the success events and the titan refreshes in the
// order they happened. A wrong order therefore fails a test just as a missing event does.
class TitanCommandsTest : public ServerFixture {
protected:
    void SetUp() override {
        // The titan's stage and monster rows go in ahead of Start, so they are there before any
        // player data or push refers to them.
        titan_rows::Add(data);
        Start(R"({"id": "p1", "level": 5, "update_time": 900, "alliance_id": "a7", "max_titan_damage": 5000})");
        RegisterAllianceCommands();
        RegisterCoopCommands();
        // The routes are registered before Listen adds the test's own listener. Listeners run in
        // the order they were added, which is why "titan refresh" stands before "ok push_titan" in
        // the expected trace.
        RegisterAllianceChatRoutes();
        Listen({}, {});
        refresh_ = ViewRespondListener::TitanRefreshEvent.Add([this] { trace.push_back("titan refresh"); });
    }
    void TearDown() override {
        // The event is static and its handler holds this fixture's pointer, so it has to be
        // removed before the fixture goes away.
        ViewRespondListener::TitanRefreshEvent.Remove(refresh_);
        ServerFixture::TearDown();
    }
    // The state picks the titan in use: with 0 the pushed one is available, with 2 the alliance
    // falls back to the old stage's titan. One hit record is included so that a test can tell the
    // pushed records from those held before.
    Json TitanPush(const std::string& stage, int32_t state, float hp) {
        Json titan = titan_rows::TitanJson(stage, "old_stage", hp, 0, 7, 9, state);
        titan["hit_records"] = {{"h1", {{"player_id", "p1"}, {"damage", 10}, {"time", 990}}}};
        return {{"titan", titan}};
    }

    EventToken refresh_ = 0;
};

}  // namespace

TEST_F(TitanCommandsTest, TheDamageListSendsABooleanAndKeepsTheReplysListsForTheSuccessListeners) {
    // Summaries and damages are parallel lists matched by index: Ann goes with 900 and Bo with
    // 400.
    server.Reply("get_titan_damage_list", Json::parse(R"({
        "player_summaries": [{"id": "p2", "nickname": "Ann"}, {"id": "p1", "nickname": "Bo"}],
        "damages": [900, 400], "extra_prize_players": ["p2"]})"));
    // Declared before the listener, which writes to it by reference, so it outlives the
    // subscription.
    std::vector<std::string> heard;
    const auto listener = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [&](AbstractCommand& command, Kind kind, const CommandChangeInfo& info) {
            auto* list = dynamic_cast<GetTitanDamageListCommand*>(&command);
            // A sent command raises the success event twice, as the trace further down shows, so
            // the lists are collected just for the response; otherwise one command could be
            // counted twice.
            if (!list || kind != Kind::Response) return;
            EXPECT_FALSE(info.HasValue());
            // Stops at the shorter list, so a reply with unequal lengths cannot be read past its
            // end.
            for (size_t i = 0; i < list->PlayerSummaries.size() && i < list->PlayerDamages.size(); ++i)
                heard.push_back(list->PlayerSummaries[i]->PlayerName + " " + std::to_string(list->PlayerDamages[i]));
            for (const std::string& id : list->ExtraPrizePlayers) heard.push_back("extra " + id);
        });
    // Built by name from an empty parameter object, which must give the current titan's list: the
    // request below carries is_old false.
    auto current =
        AlliancePushFactory::GetCommandFromStringFunc(alliance, "get_titan_damage_list", Json::object(), "p1");
    ASSERT_NE(dynamic_cast<GetTitanDamageListCommand*>(current.get()), nullptr) << "built by name";
    EXPECT_FALSE(current->NeedStash());
    Send(current);
    Send(std::make_shared<GetTitanDamageListCommand>(Now, alliance, "p1", true));
    // is_old has to go out as a JSON boolean, not as 0 or 1, so the whole request text is
    // compared.
    EXPECT_EQ(Received(), (Trace{R"(get_titan_damage_list {"time":1000,"player_id":"p1","is_old":false})",
                                 R"(get_titan_damage_list {"time":1000,"player_id":"p1","is_old":true})"}));
    EXPECT_EQ(heard, (Trace{"Ann 900", "Bo 400", "extra p2", "Ann 900", "Bo 400", "extra p2"}));

    // A list that does not read is logged and left empty; the event still comes.
    server.Reply("get_titan_damage_list", Json::parse(R"({"damages": ["x"], "extra_prize_players": []})"));
    heard.clear();
    trace.clear();
    Send(std::make_shared<GetTitanDamageListCommand>(Now, alliance, "p1", false));
    EXPECT_TRUE(heard.empty());
    // The two events still come although the damages could not be read, so a listener cannot take
    // success to mean that the lists are filled.
    EXPECT_EQ(trace, (Trace{"ok get_titan_damage_list 0", "ok get_titan_damage_list 1"}));
    EXPECT_TRUE(log.Contains("damages"));
}

TEST_F(TitanCommandsTest, OnlyAFightBeyondTheBestMakesTheBestDamageCommandWhichIsNeverSent) {
    // The player starts with a best of 5000. At or below it no command is made at all, so callers
    // have to expect a null pointer.
    EXPECT_EQ(UpdateMaxTitanDamageCommand::ForFight(Now, user, 4000), nullptr);
    EXPECT_EQ(UpdateMaxTitanDamageCommand::ForFight(Now, user, 5000), nullptr) << "equal is not larger";
    EXPECT_EQ(user->MaxTitanDamage, 5000);
    auto command = UpdateMaxTitanDamageCommand::ForFight(Now, user, 6000);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(user->MaxTitanDamage, 6000) << "raised when made, before it runs";
    command->Execute();
    // Gives a request the frames it would need to reach the server, so the empty request list
    // below means something.
    h.StepFrames(3);
    EXPECT_EQ(user->MaxTitanDamage, 6000);
    // One event rather than the two of a sent command, as there is no response to wait for.
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_TRUE(server.Requests().empty()) << "nothing is sent";

    // The catalogue's builder for the player state: a smaller damage leaves the best alone.
    auto built =
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, int64_t>("update_max_titan_damage", Now, user, 10);
    // Unlike ForFight, the catalogue's builder returns a command even when 10 is far below the
    // best of 6000.
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(user->MaxTitanDamage, 6000);
    EXPECT_TRUE(built->Auto());
}

TEST_F(TitanCommandsTest, APushReplacesTheWholeRecordAndANullOneLeavesNoTitan) {
    // The titan held before gets a damage entry and a hit record that the push does not contain.
    // Had the push been merged in, both would still be there afterwards.
    alliance->Titan = std::make_shared<Titan>();
    alliance->Titan->Damages.insert_or_assign("p9", 70);
    alliance->Titan->HitRecords.insert_or_assign("old", TitanHitRecord{"p9", 70, 1});
    PushAndSettle("push_titan", TitanPush("now_stage", 0, 800));
    ASSERT_NE(alliance->Titan, nullptr);
    EXPECT_EQ(alliance->Titan->StageId, "now_stage");
    EXPECT_TRUE(alliance->Titan->Damages.empty()) << "replaced whole, not merged";
    ASSERT_EQ(alliance->Titan->HitRecords.size(), 1u);
    EXPECT_EQ(alliance->Titan->HitRecords.begin()->first, "h1");
    EXPECT_TRUE(alliance->CheckTitanAvailable());

    // The same stage and health with state 2: the monster now comes from "old_stage", without
    // another request.
    PushAndSettle("push_titan", TitanPush("now_stage", 2, 800));
    EXPECT_TRUE(alliance->NeedUseOldTitanData());
    EXPECT_EQ(alliance->GetTitanMonster()->Id, "old_boss") << "the old titan at once";

    // A titan that does not read changes nothing; a null one leaves the alliance without a titan.
    PushAndSettle("push_titan", Json{{"titan", {{"hp", "much"}}}});
    // The health was a word instead of a number. The titan held so far has to survive that, and an
    // absent one would fail here rather than at the null push below.
    ASSERT_NE(alliance->Titan, nullptr);
    EXPECT_TRUE(log.Contains("PushTitanCommand: the titan does not read"));
    PushAndSettle("push_titan", Json{{"titan", nullptr}});
    EXPECT_EQ(alliance->Titan, nullptr);
    EXPECT_FALSE(alliance->CheckTitanAvailable());
    // The routing reacts inside the success event's dispatch, and its listener subscribed before the test's.
    EXPECT_EQ(trace, (Trace{"titan refresh", "ok push_titan 0", "titan refresh", "ok push_titan 0", "titan refresh",
                            "ok push_titan 0", "titan refresh", "ok push_titan 0"}));
    EXPECT_TRUE(server.Requests().empty());
    const CommandRow* row = CommandCatalogue::Find("push_titan");
    ASSERT_NE(row, nullptr);
    // The flags of the catalogue row: the server may push the command, it runs on its own, and it
    // is never stashed.
    EXPECT_TRUE(row->Pushable && row->Automatic && !row->Stashed);
    EXPECT_EQ(row->Family, CommandFamily::Alliance);
    EXPECT_TRUE(CommandCatalogue::Check(Now, user).empty());
}
