// The opponent lookup and the defence-record push on the loopback game server with the real response routing:
// the lookup's opponent with its suit equipment linked, the refusal that names a missing opponent, and the pushed
// record that joins the player's records and raises the red-point change.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "features/arena/ArenaAutoCommands.h"
#include "features/arena/JuniorArenaCommands.h"
#include "features/arena/tests/ArenaServerFixture.h"
#include "foundation/I18N.h"
#include "net/ServerPushMessageListener.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "testsupport/LogCapture.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/RankingProfileRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using namespace arena_test;
using namespace std::chrono_literals;
using L = ViewRespondListener;

// Adds the user interface side to the server fixture: response routes, the listeners that live on
// scene nodes, and two logs. trace collects tips and test events as text, kinds the data changes
// raised.
class ArenaLookupAndPushTest : public ArenaServerFixture {
protected:
    void SetUp() override {
        ArenaServerFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the setup would go on with a fixture that is half built.
        if (HasFatalFailure()) return;
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { trace.push_back("tip " + text); });
        RegisterRankingProfileRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<L>();
        h.Engine().ActiveScene()->CreateRoot("Changes")->AddComponent<AnyDataChangeListener>();
        // The game has been entered since the listener became active.
        AnyDataChangeListener::EnterGameBefore = true;
        changes = AnyDataChangeListener::AnyDataChangeEvent.Subscribe(
            [this](UserDataChangeTypeEnum kind, const CommandChangeInfo&) { kinds.push_back(kind); });
    }
    void TearDown() override {
        // The handlers write into trace and kinds, which are declared after the subscriptions and
        // therefore destroyed before them. Ending the subscriptions here keeps a handler from
        // running on a dead vector. The base TearDown comes last, as its SetUp came first.
        changes.Reset();
        tips.Reset();
        RespondRoutes::Clear();
        L::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        I18N::Dictionary().clear();
        ArenaServerFixture::TearDown();
    }
    // The push listener on the test's connection.
    void ListenToPushes() {
        engine::Node* holder = network->Root->CreateChild("Pushes");
        // The node stays inactive while the listener is added and given its connection, so
        // ConnectWebSocketField is already set when the listener becomes active.
        holder->SetActive(false);
        holder->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
        holder->SetActive(true);
    }

    // Built from the harness h of the base class, which is constructed before the members of this
    // class.
    testsupport::UiFixture ui{h};
    Event<const std::string&, bool>::Subscription tips;
    Event<UserDataChangeTypeEnum, const CommandChangeInfo&>::Subscription changes;
    std::vector<std::string> trace;
    std::vector<UserDataChangeTypeEnum> kinds;
};

// Pieces are linked per hero: e1 and e2 are both worn by x1, so each lists "w5" and "h5a", while
// e3 on x2 lists just its own "a5", although the three belong to one suit.
TEST_F(ArenaLookupAndPushTest, TheLookupKeepsTheOpponentWithItsSuitEquipmentLinkedAndHandsTheRecordToTheRoute) {
    server.Reply("get_arena_target_info",
                 Json{{"detail_info", Json::parse(R"({"brief_info": {"player_id": "t2", "name": "two"},
                          "teams": {"0": {"id": "0", "equipments": {
                              "e1": {"id": "e1", "base_id": "w5", "hero_id": "x1"},
                              "e2": {"id": "e2", "base_id": "h5a", "hero_id": "x1"},
                              "e3": {"id": "e3", "base_id": "a5", "hero_id": "x2"}}}}})")},
                      {"win_laurel", 7},
                      {"lose_laurel", -2},
                      {"last_client_version", "1.4"}});
    std::shared_ptr<GetArenaTargetInfoResponseData> routed;
    // Declared after routed, so the subscription ends before the variable its handler writes to.
    auto heard = L::GetArenaPlayerDetailInfoEvent.Subscribe(
        [&](const std::shared_ptr<GetArenaTargetInfoResponseData>& data) { routed = data; });
    // Chosen before the command is built; the request carries it as the text "0" in arena_type.
    CommonData::CurrentArenaType = GdsEnumArenaType::Junior;
    Run(std::make_shared<GetArenaTargetInfoCommand>(Now, user, "t2"));
    // Run returns once the reply is handled; the extra frames let the route pass the data on to
    // the listener's event.
    h.StepFrames(3);
    EXPECT_EQ(server.Requests().back().parameters,
              (Json{{"time", Now}, {"player_id", "p1"}, {"target_id", "t2"}, {"arena_type", "0"}}));
    ASSERT_TRUE(CommonData::TempChallengePlayerInfo);
    EXPECT_EQ(CommonData::TempChallengePlayerInfo->PlayerBriefInfo->PlayerId, "t2");
    const auto& equipment = CommonData::TempChallengePlayerInfo->Teams.get("0")->Equipments;
    using Set = std::unordered_set<std::string>;
    EXPECT_EQ((*equipment.get("e1"))->SuitEquipmentInfos, (Set{"w5", "h5a"}));
    EXPECT_EQ((*equipment.get("e2"))->SuitEquipmentInfos, (Set{"w5", "h5a"}));
    EXPECT_EQ((*equipment.get("e3"))->SuitEquipmentInfos, (Set{"a5"})) << "worn by another hero";
    ASSERT_TRUE(routed);
    // Compares shared pointers, so the routed data must hold the very object kept in CommonData,
    // not an equal copy.
    EXPECT_EQ(routed->PlayerDetailInfo, CommonData::TempChallengePlayerInfo);
    EXPECT_EQ(routed->WinLaurel, 7);
    EXPECT_EQ(routed->LoseLaurel, -2);
    EXPECT_EQ(routed->ClientVersion, "1.4");
    EXPECT_TRUE(trace.empty());
}

TEST_F(ArenaLookupAndPushTest, ALookupRefusedWith10702RaisesItsEventAndNoErrorText) {
    // Both statuses have a text. The missing tip for 10702 therefore comes from its special
    // handling and not from an empty dictionary.
    I18N::Dictionary()["error_10702"] = "not found";
    I18N::Dictionary()["error_77"] = "refused";
    auto missing = L::GetArenaTargetInfoErrorEvent.Subscribe([this] { trace.push_back("no such opponent"); });
    // Both replies are refusals, handled one after the other, so trace shows in order which path
    // each took: the event for 10702, the ordinary tip for 77.
    for (int32_t status : {10702, 77}) {
        server.Reply("get_arena_target_info", Json{{"status", status}});
        Run(std::make_shared<GetArenaTargetInfoCommand>(Now, user, "t2"));
        h.StepFrames(3);
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"no such opponent", "tip refused"}));
    EXPECT_FALSE(CommonData::TempChallengePlayerInfo);
}

TEST_F(ArenaLookupAndPushTest, APushedRecordJoinsThePlayersRecordsUnderANewArenaAndRaisesTheRedPointChange) {
    ListenToPushes();
    // Differs from the fixture's clock of 1000 and from the time 7 used further down, so the
    // source of the built command's time can be told apart.
    user->UpdateTime = 1500;
    user->InitArenaRecords();
    const Json record = Json{{"id", "r9"}, {"arena_id", "3_t9"}, {"target", "t2"}, {"time", 1400},
                             {"win", false}, {"flag", -1}, {"laurel_change", -4}};
    server.Push("push_arena_defence_record", Json{{"record", record}});
    // A push answers no request, so UntilAnswered has nothing to count. The wait is for the
    // success event instead, which arrives with the kind LocalCheckSuccess, and gives up after ten
    // seconds.
    ASSERT_TRUE(h.RunUntilExternal([&] { return Succeeded("push_arena_defence_record", Kind::LocalCheckSuccess); },
                                   10s));
    h.StepFrames(2);
    ASSERT_TRUE(user->OriginalArenaRecords && user->OriginalArenaRecords->contains("r9"));
    const ArenaRecord& kept = **user->OriginalArenaRecords->get("r9");
    EXPECT_EQ(kept.TargetId, "t2");
    EXPECT_EQ(kept.Time, 1400);
    EXPECT_EQ(kept.LaurelChange, -4);
    ASSERT_TRUE(user->ArenaRecords.contains("3_t9"));
    // get leads to the shared pointers themselves, so this compares identity: a change made
    // through one collection shows in the other.
    EXPECT_EQ(*user->ArenaRecords.get("3_t9")->get("r9"), *user->OriginalArenaRecords->get("r9"))
        << "one record in both";
    // The arena id "3_t9" places the record with the tournaments, so the junior list stays empty.
    EXPECT_EQ(user->GetNewArenaRecordsToCommand(GdsEnumArenaType::Tournament), (Names{"r9"}));
    EXPECT_TRUE(user->GetNewArenaRecordsToCommand(GdsEnumArenaType::Junior).empty());
    EXPECT_EQ(kinds, (std::vector<UserDataChangeTypeEnum>{UserDataChangeTypeEnum::RedPointChange}));
    EXPECT_TRUE(server.Requests().empty()) << "a push sends nothing";

    // Built at the player's clock, whatever the push's own time; a second record of the arena joins its group.
    auto built = AbstractUserCommand::GetCommandFromStringFunc(
        user, "push_arena_defence_record", Json{{"time", 7}, {"record", Json{{"id", "r10"}, {"arena_id", "3_t9"}}}});
    ASSERT_TRUE(std::dynamic_pointer_cast<PushArenaRecordCommand>(built));
    // The push says 7, but the player's UpdateTime of 1500 wins.
    EXPECT_EQ(built->Time, 1500);
    built->Execute();
    // r9 from the server and r10 from the command built here share "3_t9", so the existing group
    // grows instead of being replaced.
    EXPECT_EQ(user->ArenaRecords.get("3_t9")->size(), 2u);
    EXPECT_TRUE(CommandCatalogue::Check(1500, user).empty());
}

// The three pushes fail at different depths: no record key, a record that is a number, and an
// object whose time is a text.
TEST_F(ArenaLookupAndPushTest, APushWithoutAReadableRecordChangesNothingAndIsLogged) {
    testsupport::LogCapture log;
    ListenToPushes();
    user->InitArenaRecords();
    // Taken after InitArenaRecords, so that anything this call sets up does not count as a change
    // made by a push.
    const Json mirror = Json(*user);
    for (const Json& push : {Json::object(), Json{{"record", 5}}, Json{{"record", Json{{"time", "late"}}}}}) {
        SCOPED_TRACE(push.dump());
        // Without clearing, the error line of the previous round would end the next wait at once,
        // before the new push had been handled.
        log.Clear();
        events.Clear();
        server.Push("push_arena_defence_record", push);
        ASSERT_TRUE(h.RunUntilExternal([&] { return log.Contains(engine::LogLevel::Error, "no readable record"); }, 10s));
        EXPECT_EQ(Json(*user), mirror);
        EXPECT_TRUE(user->ArenaRecords.empty());
    }
}

}  // namespace
