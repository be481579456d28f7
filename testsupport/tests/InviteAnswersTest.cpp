// The development server's invitation answers read by the client's own commands over the loopback server: one
// inviter's code taken, never the player's own, and each reached step of either ladder paid once.

#include "features/invites/tests/InvitesFixture.h"
#include "player/records/SocialRecords.h"
#include "testsupport/InviteAnswers.h"

namespace {

using namespace invites_test;

class InviteAnswersTest : public InvitesFixture {};

TEST_F(InviteAnswersTest, TheDevelopmentServerTakesOneCodeAndPaysEachReachedStepOnce) {
    CampaignRow row;
    row.inviter = Json::array({InviterStep(1, 10), InviterStep(2, 10)});
    Design({row});
    Player(R"("friend_invite": {"id": "p1"})");
    testsupport::InviteAnswers::Serve(server);
    size_t answered = 0;
    // The server's result of the command: 0 for a reply it answered, else its refusal.
    const auto run = [&](const std::shared_ptr<AbstractCommand>& command) {
        failures.clear();
        command->Execute();
        UntilAnswered(++answered);
        return failures.empty() ? 0 : failures.back().code;
    };
    const int32_t refused = testsupport::InviteAnswers::RefusedStatus;

    run(std::make_shared<GetInviteFriendCommand>(Now, user));
    ASSERT_TRUE(user->FriendInvite->FriendInfoDict);
    EXPECT_EQ(user->FriendInvite->FriendInfoDict->size(), 2u);
    // One of the two friends stands at level 10: the first step is reached, the second not.
    const int32_t food = user->Food;
    EXPECT_EQ(run(std::make_shared<GetInviterRewardCommand>(Now, user, 1)), refused);
    EXPECT_EQ(run(std::make_shared<GetInviterRewardCommand>(Now, user, 0)), 0);
    EXPECT_EQ(user->Food, food + 10);
    EXPECT_EQ(run(std::make_shared<GetInviterRewardCommand>(Now, user, 0)), refused) << "paid once";

    // A friend step waits for an inviter; the player's own code (as the server gives it) names none.
    EXPECT_EQ(run(std::make_shared<GetFriendRewardCommand>(Now, user, 0)), refused);
    EXPECT_EQ(run(std::make_shared<CommitInviterCodeCommand>(Now, user, testsupport::InviteAnswers::InviteCode("p1"))),
              refused);
    EXPECT_EQ(run(std::make_shared<CommitInviterCodeCommand>(Now, user, "ZZ99")), 0);
    ASSERT_TRUE(user->InviterInfo);
    EXPECT_EQ(user->InviterInfo->NickName, "Inviter ZZ99");
    EXPECT_EQ(run(std::make_shared<CommitInviterCodeCommand>(Now, user, "YY88")), refused) << "one code only";
    EXPECT_EQ(user->InviterInfo->NickName, "Inviter ZZ99");
    EXPECT_EQ(run(std::make_shared<GetFriendRewardCommand>(Now, user, 0)), 0);
    EXPECT_EQ(user->Food, food + 15);
    EXPECT_EQ(run(std::make_shared<GetFriendRewardCommand>(Now, user, 0)), refused);
    EXPECT_EQ(run(std::make_shared<GetFriendRewardCommand>(Now, user, 7)), refused) << "no such step";
}

}  // namespace
