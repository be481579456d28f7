// "set_avatar" and "change_nickname" against the loopback game server: their rule checks, what they send, the
// local change of the avatar and the last permanent parts, the rename's reply handling and the stash round trip.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "features/profile/UserChangeAvatarCommand.h"
#include "features/profile/UserChangeNameCommand.h"
#include "features/profile/tests/ProfileServerFixture.h"
#include "net/AbstractUserCommand.h"
#include "testsupport/GameServer.h"

namespace profile_commands_test {

namespace {

using profile_test::Json;
using profile_test::Names;
using Server = testsupport::GameServer;

// Runs both commands through Execute for the current player at the fixed time Now. The helpers
// return without waiting for the server, so a test must call Settle or Sent before it reads
// anything that the reply changes.
class ProfileCommandsTest : public profile_test::ProfileServerFixture {
protected:
    void Avatar(const std::string& text) { std::make_shared<UserChangeAvatarCommand>(Now, user, text)->Execute(); }
    void Rename(const std::string& name, bool taken = false) {
        std::make_shared<UserChangeNameCommand>(Now, user, name, taken)->Execute();
    }
};

// Each case starts from a fresh player, so an avatar accepted in one case can't hide a refusal in
// the next. A refusal has to show in three places: the failure text, no new request and the
// unchanged avatar.
TEST_F(ProfileCommandsTest, SetAvatarChecksRecordsAndOwnershipOnly) {
    struct Case {
        const char* avatar;
        const char* failure;  // none: sent
    };
    const Case cases[] = {
        {"h2-f2-n2", nullptr},
        {"h2-zz-n2", "set_avatar 700"},  // not a part record, though the other two are owned
        {"h2-f2", "set_avatar 700"},
        {"h2-f3-n2", "set_avatar 800"},  // a record the player does not own
        {"h2-fL-n2", nullptr},           // limited and expired: only the keys of the avatars are checked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avatar);
        // Replaces the whole map of limited parts: "fL" ended at 900, which is before Now (1000),
        // yet it stays among the owned keys.
        UsePlayer(Json{{"limited_time_avatars", {{"fL", 900}}}});
        failures.clear();
        // The server's log runs on through all cases, so a case counts from here instead of
        // expecting a fixed number.
        const size_t before = Sent("set_avatar").size();
        Avatar(c.avatar);
        const std::vector<Json> sent = Sent("set_avatar");
        if (c.failure) {
            EXPECT_EQ(failures, Names{c.failure});
            EXPECT_EQ(sent.size(), before);
            EXPECT_EQ(user->Avatar, "h1-f1-n1") << "a refusal changes nothing";
        } else {
            EXPECT_TRUE(failures.empty());
            ASSERT_EQ(sent.size(), before + 1);
            EXPECT_EQ(sent.back(), (Json{{"avatar", c.avatar}}));
            EXPECT_EQ(user->Avatar, c.avatar);
        }
    }
}

// Slots are judged one by one: a permanent part goes into the last permanent text, a limited one
// leaves that slot as it was. From "h1-f1-n1", wearing "h2-fL-n2" therefore gives "h2-f1-n2".
TEST_F(ProfileCommandsTest, TheLastPermanentPartsFollowEachSlotAndTheTickFallsBackToThem) {
    Avatar("h2-fL-n2");
    EXPECT_EQ(user->Avatar, "h2-fL-n2");
    EXPECT_EQ(user->LastUsedNormalAvatar, "h2-f1-n2") << "a limited frame keeps the permanent frame";

    // Past the frame's expiry, the once-a-second look for automatic commands puts the permanent frame back.
    EXPECT_FALSE(user->GetNextAutoCommand(1599));
    // The frame ends at 1600, so 1599 must leave it in place and 1601 must remove it. Both calls
    // return no command: the fallback happens as a side effect of the look.
    EXPECT_EQ(user->Avatar, "h2-fL-n2");
    EXPECT_FALSE(user->GetNextAutoCommand(1601));
    EXPECT_EQ(user->Avatar, "h2-f1-n2");

    Avatar("h3-f2-n1");
    EXPECT_EQ(user->LastUsedNormalAvatar, "h3-f2-n1") << "permanent parts in every slot";
    EXPECT_EQ(user->LastUsedNormalAvatar, user->Avatar);

    // A shorter last-permanent text reads its missing slots as no part.
    UsePlayer(Json{{"last_used_normal_avatar", "h1"}});
    // Portrait "h8" and frame "fL" are limited, so neither is recorded. The portrait slot keeps
    // "h1", the frame slot has nothing to keep and becomes "0", and only "n2" is taken over.
    Avatar("h8-fL-n2");
    EXPECT_EQ(user->LastUsedNormalAvatar, "h1-0-n2");
    // Three calls of Avatar, three requests: the fallback at 1601 changed the avatar without
    // sending anything.
    EXPECT_EQ(Sent("set_avatar").size(), 3u);
}

// A stashed command must come back from its text alone, with the same parameters and the time it
// was made at.
TEST_F(ProfileCommandsTest, StashedRowsRebuildFromTheirRequests) {
    auto avatar = std::make_shared<UserChangeAvatarCommand>(Now, user, "h2-f2-n2");
    EXPECT_TRUE(avatar->NeedStash());
    const Json line = Json::parse(avatar->GetStashInfo());
    // Content is JSON text inside JSON, so it needs a second parse. It holds an array with the
    // wire name first and the parameters second, which are the two things the factory takes.
    const Json request = Json::parse(line.at("Content").get<std::string>());
    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, request.at(0).get<std::string>(), request.at(1));
    ASSERT_TRUE(std::dynamic_pointer_cast<UserChangeAvatarCommand>(rebuilt));
    EXPECT_EQ(rebuilt->RequestData(), avatar->RequestData());
    EXPECT_EQ(rebuilt->Time, Now);
    // Without the avatar parameter no command can be rebuilt, and the factory answers null.
    EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "set_avatar", Json{{"time", 1}}));

    // A rename doesn't ask to be stashed, but the factory still builds one from its parameters.
    auto name = std::make_shared<UserChangeNameCommand>(Now, user, "Bobby", false);
    EXPECT_FALSE(name->NeedStash());
    auto taken = AbstractUserCommand::GetCommandFromStringFunc(
        user, "change_nickname", Json{{"time", 7}, {"nickname", "Bobby"}, {"name_existing", true}});
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Time, 7);
    EXPECT_EQ(taken->GetResultCode(), UserChangeNameCommand::NameExistingCode);
    // Leaving out "name_existing" counts as not taken, so the same name now passes with 0.
    auto free = AbstractUserCommand::GetCommandFromStringFunc(user, "change_nickname",
                                                              Json{{"time", 7}, {"nickname", "Bobby"}});
    ASSERT_TRUE(free);
    EXPECT_EQ(free->GetResultCode(), 0);
}

// Constructs the command and reads its code without executing it, so nothing is sent and no gems
// are spent. The taken flag wins over the length: "ab" gives 10047 with it and 10048 without.
TEST_F(ProfileCommandsTest, RenameRuleCodesInTheirOrder) {
    // Lengths count UTF-16 units, not bytes or code points. This name has 26 bytes and 23 code
    // points but 24 units, the longest length accepted below; one more "b" makes 25 and is
    // refused.
    const std::string units24 = std::string(22, 'a') + "\xF0\x9F\x98\x80";  // 22 + a surrogate pair
    struct Case {
        const char* what;
        std::string name;
        bool taken;
        int32_t renames;
        int32_t gems;
        int32_t code;
    };
    const Case cases[] = {
        {"taken before the length", "ab", true, 0, 500, 10047},
        {"two units", "ab", false, 0, 500, 10048},
        {"two code points of three units", "a\xF0\x9F\x98\x80", false, 0, 500, 0},
        {"24 units", units24, false, 0, 500, 0},
        {"25 units", units24 + "b", false, 0, 500, 10048},
        {"the first is free without gems", "Bobby", false, 0, 0, 0},
        {"a paid rename without gems", "Bobby", false, 1, 99, 103},
        {"a paid rename", "Bobby", false, 1, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With no rename made yet the gems don't matter. From the second rename on the cost of 100
        // applies, so 99 gems give 103 and exactly 100 are enough.
        UsePlayer(Json{{"rename_times", c.renames}, {"channel_gem", {{"free", c.gems}, {"google", 0}}}});
        UserChangeNameCommand command(Now, user, c.name, c.taken);
        EXPECT_EQ(command.GetResultCode(), c.code);
    }
    // Characters of two, three and four bytes: 1 + 1 + 2 units make 4.
    EXPECT_EQ(UserChangeNameCommand::NameUnits("\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"), 4);
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one.
    EXPECT_EQ(UserChangeNameCommand::NameUnits("a\xFF"
                                               "b"),
              3)
        << "a malformed byte counts once";
    // After 22 letters one unit is left, but the pair needs two, so it is dropped whole.
    EXPECT_EQ(UserChangeNameCommand::CutToUnits(units24, 23), std::string(22, 'a')) << "never half a pair";
    EXPECT_EQ(UserChangeNameCommand::CutToUnits("\xC3\xA9\xC3\xA9", 1), "\xC3\xA9");
}

// Unlike the avatar, which changes at once, the name, the count and the gems wait for a successful
// reply.
TEST_F(ProfileCommandsTest, RenameChangesTheNameCountAndGemsOnlyOnTheReply) {
    server.AddFault(Server::Fault(Server::FaultKind::Hold, 1, "change_nickname"));
    Rename("Bobby");
    // Waits for the held request itself. Settle or Sent would not do here, since the request stays
    // pending until it is released.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(user->Nickname, "Alice") << "nothing before the reply";
    EXPECT_EQ(user->RenameTimes, 0);
    server.ReleaseHeld();
    // Sent also waits for the released reply, so it has to come before the checks of the changed
    // player.
    EXPECT_EQ(Sent("change_nickname"), (std::vector<Json>{{{"nickname", "Bobby"}}}));
    EXPECT_EQ(user->Nickname, "Bobby");
    EXPECT_EQ(user->RenameTimes, 1);
    EXPECT_EQ(user->GetGem(), 500) << "the first rename is free";

    Rename("Carol");
    Settle();
    EXPECT_EQ(user->Nickname, "Carol");
    EXPECT_EQ(user->RenameTimes, 2);
    EXPECT_EQ(user->GetGem(), 400) << "paid once";

    // A status other than success reaches the failure event as its code, here 31, and the name,
    // count and gems stay as the second rename left them.
    server.Reply("change_nickname", Json{{"status", 31}});
    Rename("Dave");
    Settle();
    EXPECT_EQ(user->Nickname, "Carol") << "a refusal changes nothing";
    EXPECT_EQ(user->RenameTimes, 2);
    EXPECT_EQ(user->GetGem(), 400);
    EXPECT_EQ(failures, Names{"change_nickname 31"});
}

}  // namespace

}  // namespace profile_commands_test
