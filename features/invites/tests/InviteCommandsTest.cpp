// The invitation commands against the loopback game server, their stashed rows' rebuilds, the red-point
// evaluation and the pop-up's model view over campaign rows built in the test.

#include "features/invites/tests/InvitesFixture.h"
#include "gamedata/records/social/GdsFriendInvite.h"
#include "player/records/SocialRecords.h"

namespace {

using namespace invites_test;
using Fault = testsupport::GameServer::Fault;
using FaultKind = testsupport::GameServer::FaultKind;

class InviteCommandsTest : public InvitesFixture {};

// The test player's own code is AB12CD. The local check compares case-sensitively: "AB12CD" fails
// with OwnCode before anything is sent, while "ab12cd" passes and goes to the server as typed.
TEST_F(InviteCommandsTest, TheOwnCodeIsRefusedLocallyAndAnotherCaseIsSentAndStoresTheInviter) {
    Design();
    Player();
    std::make_shared<CommitInviterCodeCommand>(Now, user, "AB12CD")->Execute();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].name, "commit_inviter_code");
    EXPECT_EQ(failures[0].code, CommitInviterCodeCommand::OwnCode);

    server.Reply("commit_inviter_code",
                 Json{{"inviter_info", {{"id", "u9"}, {"nickname", "Ann"}, {"kingdom_id", "k3"}}}});
    std::make_shared<CommitInviterCodeCommand>(Now, user, "ab12cd")->Execute();
    UntilAnswered(1);
    EXPECT_EQ(Sent("commit_inviter_code"),
              std::vector<std::string>{R"({"time":1000,"player_id":"p1","inviter_code":"ab12cd"})"})
        << "the refused code is not sent";
    ASSERT_TRUE(user->InviterInfo);
    EXPECT_EQ(user->InviterInfo->Id, "u9");
    EXPECT_EQ(user->InviterInfo->NickName, "Ann");
    EXPECT_EQ(user->InviterInfo->KingdomId, "k3");
    // The refused attempt adds no success, so both entries belong to the second command: one
    // raised by its local check before the reply, one by the reply itself.
    ASSERT_EQ(SuccessNames(),
              (std::vector<std::pair<std::string, Kind>>{{"commit_inviter_code", Kind::LocalCheckSuccess},
                                                         {"commit_inviter_code", Kind::Response}}));
    EXPECT_EQ(successes[1].info.As<InviterInfo>(), user->InviterInfo);
}

// The three replies lack the inviter in different ways: the member is absent, is a string, or is
// an array. The command still ends normally; only its local check's success is raised, so a
// listener waiting for the reply event hears nothing.
TEST_F(InviteCommandsTest, AReplyWithoutAnInviterObjectStoresNothingAndRaisesNoReplyEvent) {
    Design();
    for (Json reply : {Json::object(), Json{{"inviter_info", "u9"}}, Json{{"inviter_info", Json::array()}}}) {
        SCOPED_TRACE(reply.dump());
        Player();
        successes.clear();
        server.Reply("commit_inviter_code", reply);
        // The server's request count runs on through the loop, so the wait is for one answer more
        // than before: 1, then 2, then 3. A fixed 1 would be met at once from the second round on.
        const size_t before = server.RequestCount();
        std::make_shared<CommitInviterCodeCommand>(Now, user, "ZZ99ZZ")->Execute();
        UntilAnswered(before + 1);
        EXPECT_FALSE(user->InviterInfo);
        EXPECT_EQ(SuccessNames(),
                  (std::vector<std::pair<std::string, Kind>>{{"commit_inviter_code", Kind::LocalCheckSuccess}}));
    }
}

// Friends takes pairs of id and level, so friend 200 has level 9. A player without a friend_invite
// record still gets the map through the event, but no record is created for it, unlike the reward
// claims, whose reply creates one.
TEST_F(InviteCommandsTest, TheFriendListIsStoredOnlyInAnExistingRecordAndRaisedAfterTheBaseEvent) {
    Design();
    server.Reply("get_invite_friend_task", Json{{"friends", Json::parse(Friends({{100, 15}, {200, 9}}))}});
    struct Case {
        const char* title;
        std::string members;
        bool stored;
    };
    size_t answered = 0;
    for (const Case& c :
         {Case{"with a record", R"("friend_invite": {"id": "i1"})", true}, Case{"without a record", "", false}}) {
        SCOPED_TRACE(c.title);
        Player(c.members);
        successes.clear();
        std::make_shared<GetInviteFriendCommand>(Now, user)->Execute();
        UntilAnswered(++answered);
        // The order matters to listeners: the local check comes first, then the base reply event
        // with no info, then a second reply event that carries the friend map. Code that needs the
        // map must skip the entry without info.
        ASSERT_EQ(SuccessNames(),
                  (std::vector<std::pair<std::string, Kind>>{{"get_invite_friend_task", Kind::LocalCheckSuccess},
                                                             {"get_invite_friend_task", Kind::Response},
                                                             {"get_invite_friend_task", Kind::Response}}));
        EXPECT_FALSE(successes[1].info.HasValue()) << "the base event carries nothing";
        auto map = successes[2].info.As<OrderedMap<int32_t, FriendInfo>>();
        ASSERT_TRUE(map);
        EXPECT_EQ(map->size(), 2u);
        EXPECT_EQ(map->at(200).Level, 9);
        EXPECT_EQ(static_cast<bool>(user->FriendInvite), c.stored);
        if (c.stored) {
            EXPECT_EQ(user->GetInviteFriendInfoList().size(), 2u);
        }
    }
    EXPECT_EQ(Sent("get_invite_friend_task"), (std::vector<std::string>(2, R"({"time":1000,"player_id":"p1"})")));
}

// Both claims follow the same path: send the position, grant the reply's yield, then mark the
// position in their own ladder's dictionary. The cases cover a missing record, a record that
// already holds mark 0, and the friend ladder.
TEST_F(InviteCommandsTest, AClaimSendsItsIndexGrantsTheRewardAndMarksThePositionCreatingTheRecord) {
    Design();
    struct Case {
        const char* name;
        std::string members;
        bool inviter;
    };
    size_t answered = 0;
    for (const Case& c :
         {Case{"invitor_rewards", "", true},
          Case{"invitor_rewards", R"("friend_invite": {"id": "i1", "invitor_rewards": {"0": {}}})", true},
          Case{"friend_rewards", "", false}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.members);
        Player(c.members);
        // Read after Player has set the player up for this case, since the reply's 7 food is
        // checked as a difference and not as a total.
        const int32_t food = user->Food;
        successes.clear();
        server.Reply(c.name, Json{{"yield_result", Json::parse(R"([["u", ["p-food", 7]]])")}});
        if (c.inviter)
            std::make_shared<GetInviterRewardCommand>(Now, user, 2)->Execute();
        else
            std::make_shared<GetFriendRewardCommand>(Now, user, 2)->Execute();
        UntilAnswered(++answered);
        EXPECT_EQ(server.Requests().back().parameters.dump(), R"({"time":1000,"player_id":"p1","index":2})");
        ASSERT_EQ(SuccessNames(),
                  (std::vector<std::pair<std::string, Kind>>{
                      {c.name, Kind::LocalCheckSuccess}, {c.name, Kind::Response}, {c.name, Kind::Response}}));
        EXPECT_FALSE(successes[1].info.HasValue());
        auto reward = successes[2].info.As<YieldResult>();
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->Items.size(), 1u);
        EXPECT_EQ(user->Food, food + 7);
        ASSERT_TRUE(user->FriendInvite) << "created by the reply";
        const auto& marks = c.inviter ? user->FriendInvite->InviterRewardDict : user->FriendInvite->FriendRewardDict;
        const auto& other = c.inviter ? user->FriendInvite->FriendRewardDict : user->FriendInvite->InviterRewardDict;
        ASSERT_TRUE(marks);
        EXPECT_TRUE(marks->contains(2));
        // With no record the reply leaves just mark 2, a size of 1. With mark 0 present beforehand
        // the result is marks 0 and 2, a size of 2, so a claim must add to the dictionary and not
        // replace it.
        EXPECT_EQ(marks->size(), c.members.empty() ? 1u : 2u) << "earlier marks are kept";
        // The two ladders number their steps independently, so a claim of position 2 in one must
        // not appear as position 2 in the other.
        EXPECT_FALSE(other && other->contains(2));
    }
}

// A stashed command has to survive as its name and request alone. Building it from the request and
// reading RequestData back must give the same pair, including the old time of 70, or a resent
// command would differ from the one first made.
TEST_F(InviteCommandsTest, EachCommandIsStashedAndRebuiltFromItsRequest) {
    Design();
    Player();
    struct Case {
        const char* name;
        Json request;
        Json refused;
    };
    // The refused requests hold a number as the code, an array in place of the object, the index
    // as a string, and no index at all. Build answers each with null instead of a command with a
    // default value, so callers must check its result. Index 0 is a valid position and is
    // accepted.
    const std::vector<Case> cases = {
        {"commit_inviter_code", Json{{"time", 70}, {"player_id", "p1"}, {"inviter_code", "QQ11QQ"}},
         Json{{"time", 70}, {"inviter_code", 5}}},
        {"get_invite_friend_task", Json{{"time", 70}, {"player_id", "p1"}}, Json::array()},
        {"invitor_rewards", Json{{"time", 70}, {"player_id", "p1"}, {"index", 3}}, Json{{"time", 70}, {"index", "3"}}},
        {"friend_rewards", Json{{"time", 70}, {"player_id", "p1"}, {"index", 0}}, Json{{"time", 70}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandRow* row = CommandCatalogue::Find(c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->Stashed);
        EXPECT_FALSE(row->Automatic || row->Pushable);
        auto rebuilt = row->Build(70, user, c.request);
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_TRUE(rebuilt->NeedStash());
        EXPECT_EQ(rebuilt->RequestData(), Json::array({c.name, c.request}));
        EXPECT_EQ(row->Build(70, user, c.refused), nullptr);
    }
    EXPECT_TRUE(CommandCatalogue::Check(70, user).empty());
}

// Friends at 15, 12, 10 and 9; the first inviter step needs level 10.
class InviteRedPointTest : public InvitesFixture {
protected:
    static std::string FourFriends(const std::string& more = "") {
        return R"("friend_invite": {"id": "i1", "friends": )" + Friends({{100, 15}, {200, 12}, {300, 10}, {400, 9}}) +
               more + "}";
    }
};

// Reach10LevelFriendCount compares with the required level of the last evaluation, not with a
// fixed 10. That level comes from the first inviter step: of the levels 15, 12, 10 and 9, three
// are at least 10, as the level itself counts. UpdateRedPointState therefore has to run before the
// count means anything.
TEST_F(InviteRedPointTest, FriendsAtTheRequiredLevelAreCountedDownTheSortedList) {
    Design();
    Player(FourFriends());
    EXPECT_EQ(InviteRedPointManager::Reach10LevelFriendCount(), 4) << "before an evaluation every friend counts";
    InviteRedPointManager::UpdateRedPointState();
    EXPECT_EQ(InviteRedPointManager::InviteFriendsRequiredLevel, 10);
    EXPECT_EQ(InviteRedPointManager::Reach10LevelFriendCount(), 3);
    EXPECT_EQ(InviteRedPointManager::TotalInviteFriendCount(), 4);
    EXPECT_TRUE(InviteRedPointManager::CanShowInviteRewardRedPoint) << "3 friends reach the first step";
    const GdsFriendInvite* row = InviteRedPointManager::FriendInviteData();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(user->GetUpToStandardCount(*row->InvitorRewardList[0]), 3);
}

TEST_F(InviteRedPointTest, TheFlagsFollowTheLaddersTheClaimMarksAndTheInviter) {
    CampaignRow zero;
    // InviterStep takes the friends needed and then their level. A step that needs 0 friends is
    // met even without a friend record, so in these cases the inviter flag depends only on whether
    // position 0 is claimed.
    zero.inviter = Json::array({InviterStep(0, 10)});
    struct Case {
        const char* title;
        std::string members;
        int32_t level;
        bool inviter, friendFlag;
    };
    // The friend flag needs an inviter with a non-empty id and at least one unclaimed step whose
    // level the player has reached. Level 5 reaches the first step and level 4 does not. At level
    // 30 a claimed first step still leaves the second to collect, so the flag falls only when both
    // are marked.
    const std::vector<Case> cases = {
        {"no record, a step of 0 friends", "", 30, true, false},
        {"the step claimed", R"("friend_invite": {"id": "i1", "invitor_rewards": {"0": {}}})", 30, false, false},
        {"an inviter without id", R"("inviter_info": {"id": "", "nickname": "A"})", 30, true, false},
        {"an inviter, level reached", R"("inviter_info": {"id": "u9"})", 5, true, true},
        {"an inviter, level short", R"("inviter_info": {"id": "u9"})", 4, true, false},
        {"an inviter, first friend step claimed",
         R"("inviter_info": {"id": "u9"}, "friend_invite": {"id": "i1", "friend_rewards": {"0": {}}})", 30, true, true},
        {"an inviter, both friend steps claimed",
         R"("inviter_info": {"id": "u9"}, "friend_invite": {"id": "i1", "friend_rewards": {"0": {}, "1": {}}})", 30,
         true, false},
    };
    Design({zero});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Player(c.members, c.level);
        InviteRedPointManager::UpdateRedPointState();
        EXPECT_EQ(InviteRedPointManager::CanShowInviteRewardRedPoint, c.inviter);
        EXPECT_EQ(InviteRedPointManager::CanShowFriendRewardRedPoint, c.friendFlag);
        EXPECT_EQ(InviteRedPointManager::CanShowRedPoint(), c.inviter || c.friendFlag);
    }
}

TEST_F(InviteRedPointTest, WithoutAPassingRowTheStateIsKeptAndNoEventIsRaised) {
    CampaignRow grouped;
    grouped.abGroup = "B";
    Design({grouped});
    Player(R"("player_group": {"A": "1"})");
    // Set by hand to a value the evaluation would not give this player, who has no inviter. It
    // stays true while no row passes, which shows that the method returns before it touches the
    // flags, and turns false once group B lets the row through.
    InviteRedPointManager::CanShowFriendRewardRedPoint = true;
    int raised = 0;
    auto token = InviteRedPointManager::RedPointStateEvent.Subscribe([&] { ++raised; });
    InviteRedPointManager::UpdateRedPointState();
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(InviteRedPointManager::CanShowFriendRewardRedPoint);
    EXPECT_EQ(InviteRedPointManager::FriendInviteData(), nullptr);

    Player(R"("player_group": {"B": "1"})");
    InviteRedPointManager::UpdateRedPointState();
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(InviteRedPointManager::CanShowFriendRewardRedPoint);
}

TEST_F(InviteRedPointTest, AnEmptyInviterLadderSetsNoFlagAndARequiredLevelOfZero) {
    CampaignRow empty;
    empty.inviter = Json::array();
    Design({empty});
    Player(FourFriends());
    // A leftover 12 makes the write visible: the row passes, so the level is overwritten with 0
    // although the ladder has no first step to read. The four friends cannot raise the flag
    // either, as there is no step for them to meet.
    InviteRedPointManager::InviteFriendsRequiredLevel = 12;
    InviteRedPointManager::UpdateRedPointState();
    EXPECT_EQ(InviteRedPointManager::InviteFriendsRequiredLevel, 0);
    EXPECT_FALSE(InviteRedPointManager::CanShowInviteRewardRedPoint);
}

// The component listens to command successes and evaluates again on each one, whatever its stage.
// The expected total of 4 is one evaluation on start, one for the local check and two for the
// events of a single reply.
TEST_F(InviteRedPointTest, TheComponentEvaluatesOnStartAndOnEachInvitationSuccessWhileEnabled) {
    Design();
    Player(R"("friend_invite": {"id": "i1", "friends": )" + Friends({{100, 15}, {200, 12}, {300, 10}}) + "}");
    engine::Node* node = network->Root->CreateChild("Invites");
    node->AddComponent<InviteRedPointManager>();
    int raised = 0;
    auto token = InviteRedPointManager::RedPointStateEvent.Subscribe([&] { ++raised; });
    h.Step();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(InviteRedPointManager::CanShowInviteRewardRedPoint);

    server.Reply("invitor_rewards", Json{{"yield_result", Json::array()}});
    // Holding the reply opens a gap between the local check and the answer. Without it the claim
    // could be marked before the flag is read, and the test could not show that the flag stays up
    // until the server confirms.
    server.AddFault(Fault{FaultKind::Hold, 1, "invitor_rewards"});
    std::make_shared<GetInviterRewardCommand>(Now, user, 0)->Execute();
    EXPECT_EQ(raised, 2) << "the local check's success counts too";
    UntilHeld(1);
    EXPECT_TRUE(InviteRedPointManager::CanShowInviteRewardRedPoint) << "not claimed before the reply";
    server.ReleaseHeld();
    UntilAnswered(1);
    EXPECT_EQ(raised, 4) << "the base reply event and the reward event";
    EXPECT_FALSE(InviteRedPointManager::CanShowInviteRewardRedPoint) << "the only reached step is claimed";

    // The command still runs and raises its successes, so an unchanged count shows that the
    // component drops its subscription when its node is deactivated.
    node->SetActive(false);
    std::make_shared<GetInviteFriendCommand>(Now, user)->Execute();
    UntilAnswered(2);
    EXPECT_EQ(raised, 4) << "not while disabled";
}

TEST_F(InviteRedPointTest, RowsListingOtherPackagesOnly) {
    CampaignRow first, grouped, last;
    first.id = "c1";
    first.packages = {"other"};
    first.inviter = Json::array({InviterStep(1, 14)});
    grouped.id = "c2";
    grouped.abGroup = "Z";
    grouped.packages = {"other"};
    last.id = "c3";
    last.packages = {"else"};
    last.inviter = Json::array({InviterStep(1, 11)});
    // No row here lists the player's package, so both choosers fall back, but to different rows.
    // The red-point manager takes the first row whose group passes, c1; the model view takes the
    // last row, c3, if its group passes. The pop-up and its red point can thus read different
    // campaigns.
    Design({first, grouped, last});
    Player();
    InviteRedPointManager::UpdateRedPointState();
    ASSERT_NE(InviteRedPointManager::FriendInviteData(), nullptr);
    EXPECT_EQ(InviteRedPointManager::FriendInviteData()->Id, "c1") << "the first row whose group passes";
    const GdsFriendInvite* chosen = InvitesPopupModelView::ChooseRow();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Id, "c3") << "the last row, its group passing";

    // The last row's group failing: none; a row that lists the package wins wherever it stands.
    GdsManager::ResetStaticFields();
    testsupport::PlayerDesignData other;
    // With the last row's group failing, the model view does not step back to c1, though that
    // row's group passes. The result is null, and callers of ChooseRow have to be ready for it.
    last.abGroup = "Z";
    CampaignRow listed = first;
    listed.id = "c0";
    listed.packages = {"x", "pawn"};
    for (const CampaignRow& row : {first, last}) other.Add("FriendInvite", row.ToJson());
    other.Load();
    EXPECT_EQ(InvitesPopupModelView::ChooseRow(), nullptr);
    GdsManager::ResetStaticFields();
    testsupport::PlayerDesignData third;
    // The listing row stands between the other two, so neither a first-row nor a last-row rule
    // could pick it; only its package "pawn" can.
    for (const CampaignRow& row : {first, listed, last}) third.Add("FriendInvite", row.ToJson());
    third.Load();
    ASSERT_NE(InvitesPopupModelView::ChooseRow(), nullptr);
    EXPECT_EQ(InvitesPopupModelView::ChooseRow()->Id, "c0");
}

class InvitesModelViewTest : public InvitesFixture {};

TEST_F(InvitesModelViewTest, TheFriendListIsAskedOnEveryRecomputationUntilItArrivesThenTheRowIsRead) {
    Design();
    Player(R"("inviter_info": {"id": "u9"})");
    // Both replies are held, so neither can arrive before the model is seen still loading.
    server.AddFault(Fault{FaultKind::Hold, 1, "get_invite_friend_task"});
    server.AddFault(Fault{FaultKind::Hold, 2, "get_invite_friend_task"});
    InvitesPopupModelView model;
    model.Activate();
    int changes = 0;
    auto token = model.DataChangeEvent.Subscribe([&] { ++changes; });
    // Each call made before the list has arrived sends its own request, so two calls give two
    // requests. Nothing merges them, and the reward lists stay unset because the row is read only
    // once loading has finished.
    model.UpdateInternalData();
    model.UpdateInternalData();
    UntilHeld(2);
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_FALSE(model.IsLoadingFinish);
    EXPECT_FALSE(model.InvitorRewardList);
    server.ReleaseHeld();
    UntilAnswered(2);
    EXPECT_TRUE(model.IsLoadingFinish);
    // Two replies with two events each give 4. The local checks ran after the subscription and add
    // nothing, so the model view ignores that stage, whereas the red-point component counts it.
    EXPECT_EQ(changes, 4) << "each reply's base event and its friend-map event";

    model.UpdateInternalData();
    EXPECT_EQ(server.RequestCount(), 2u) << "loaded: no further request";
    EXPECT_EQ(model.PlayerInviteCode, "AB12CD");
    EXPECT_EQ(model.GameDomain, "https://go.example/");
    EXPECT_TRUE(model.IsShowInvitedReward);
    EXPECT_TRUE(model.IsInvitedConditionCheckOk);
    ASSERT_TRUE(model.InvitorRewardList && model.FriendRewardList);
    EXPECT_EQ(model.InvitorRewardList->size(), 2u);
    ASSERT_TRUE(InvitesPopupModelView::CurFriendRewardList);
    EXPECT_EQ(InvitesPopupModelView::CurFriendRewardList->size(), 2u);
    EXPECT_EQ(InvitesPopupModelView::InviteCodePattern, "^[A-Z0-9]{6}$");
    // This is not the level of the same name in InviteRedPointManager, which is 10 for the same
    // design rows. Here the value comes from the campaign's invited cost, 1 + 1 = 2, and serves
    // the condition on the invited player.
    EXPECT_EQ(InvitesPopupModelView::InviteFriendsRequiredLevel, 2) << "the first item's value plus 1";

    model.Deactivate();
    EXPECT_FALSE(model.IsLoadingFinish) << "the next opening fetches again";
}

TEST_F(InvitesModelViewTest, TheCodeConditionAndTheEventsOfTheClaimsAndTheCommit) {
    CampaignRow high, none;
    high.invitedCost = Level(40);
    none.invitedCost.reset();
    struct Case {
        const char* title;
        CampaignRow row;
        bool ok;
        int64_t required;
    };
    for (const Case& c : {Case{"a condition not met", high, false, 41}, Case{"no condition", none, true, 0}}) {
        SCOPED_TRACE(c.title);
        // The level, pattern and friend ladder are static and the design rows are shared, so both
        // are reset for each case. Otherwise the 41 of the first case could still be standing when
        // the second expects 0.
        GdsManager::ResetStaticFields();
        InvitesPopupModelView::ResetStaticFields();
        testsupport::PlayerDesignData rows;
        rows.Add("FriendInvite", c.row.ToJson());
        rows.Load();
        Player();
        InvitesPopupModelView model;
        // Setting the flag by hand makes UpdateInternalData read the row at once. With it false
        // the call would ask the server for the friend list instead, and the fields checked below
        // would stay unset.
        model.IsLoadingFinish = true;
        model.UpdateInternalData();
        EXPECT_EQ(model.IsInvitedConditionCheckOk, c.ok);
        EXPECT_FALSE(model.IsShowInvitedReward);
        EXPECT_EQ(InvitesPopupModelView::InviteFriendsRequiredLevel, c.required);
    }

    InvitesPopupModelView model;
    model.Activate();
    std::vector<size_t> rewards;
    int changes = 0;
    auto rewardToken = model.RewardDistributeEvent.Subscribe(
        [&](const std::shared_ptr<Yield>& reward) { rewards.push_back(reward->Items.size()); });
    auto changeToken = model.DataChangeEvent.Subscribe([&] { ++changes; });
    server.Reply("friend_rewards",
                 Json{{"yield_result", Json::parse(R"([["u", ["p-food", 7]], ["u", ["p-food", 1]]])")}});
    server.Reply("commit_inviter_code", Json{{"inviter_info", {{"id", "u9"}}}});
    std::make_shared<GetFriendRewardCommand>(Now, user, 1)->Execute();
    std::make_shared<CommitInviterCodeCommand>(Now, user, "QQ11QQ")->Execute();
    UntilAnswered(2);
    // The claim's reply raises a base event and a reward event, but only the one carrying the
    // reward is passed on, so the pop-up is told of its two items once.
    EXPECT_EQ(rewards, std::vector<size_t>{2}) << "once per reply";
    // The claim raises no data change and neither does the commit's local check; the single change
    // comes from the reply that brings the inviter.
    EXPECT_EQ(changes, 1) << "the commit's inviter";
}

}  // namespace
