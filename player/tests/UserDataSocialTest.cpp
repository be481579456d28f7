/*
 * Exercises the social side of a player state: ranking invited friends and judging invitation
 * steps, owning and renewing avatar parts, and deciding whether clients of different versions may
 * meet. It also reads another player's profile from a server reply. Most tests build a UserData
 * from a small JSON text, so a key left out of that text is itself a tested input. The avatar
 * tests load design rows first, because a part's type, duration and icon path come from there, and
 * they use the player's update_time as the current time.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "gamedata/records/social/GdsFriendInvite.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "net/records/RecordJson.h"
#include "player/UserData.h"
#include "player/records/PlayerInfoRecords.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Ids = std::vector<std::string>;
using testsupport::PlayerDesignData;

// The required level sits inside a cost entry on "p-level", the same entry
// GetInviteTaskRequiredLevel reads back. The id is set after construction because the JSON carries
// none, and the collected checks depend on it.
GdsInvitorReward InviterStep(int32_t id, int32_t friendCount, int32_t level) {
    GdsInvitorReward step(
        Json{{"friend_count", friendCount},
             {"friend_requirment", Json::parse(R"([["b", ["p-level", )" + std::to_string(level) + ", -1]]]")}});
    step.Id = id;
    return step;
}

}  // namespace

TEST(UserDataInvitations, TheFriendListRanksByLevelThenByTheLaterRegistration) {
    // Registration 3000000000 does not fit 32 bits; keys are the server's 32-bit times.
    auto user = UserData::GetUserDataFromJson(R"({"friend_invite": {"id": "i", "friends": {
        "100": {"id": "early", "level": 30}, "300": {"id": "late", "level": 30}, "200": {"id": "low", "level": 8},
        "50": {"id": "mid", "level": 25}}}})");
    // Timestamps are listed beside the ids because the records themselves have none: they must be
    // filled from the map keys. At level 30, 300 comes before 100. Level outranks time, so "low"
    // at level 8 is last although it registered after "mid".
    std::vector<std::pair<std::string, int64_t>> listed;
    for (const FriendInfo& f : user->GetInviteFriendInfoList()) listed.emplace_back(f.Id, f.RegisterTimestamp);
    EXPECT_EQ(listed,
              (std::vector<std::pair<std::string, int64_t>>{{"late", 300}, {"early", 100}, {"mid", 50}, {"low", 200}}));
    // A missing invitation record and a record without friends both give an empty list.
    EXPECT_TRUE(UserData::GetUserDataFromJson("{}")->GetInviteFriendInfoList().empty());
    EXPECT_TRUE(UserData::GetUserDataFromJson(R"({"friend_invite": {"id": "i"}})")->GetInviteFriendInfoList().empty());
}

TEST(UserDataInvitations, AnInviterStepNeedsEnoughFriendsAtItsLevel) {
    auto user = UserData::GetUserDataFromJson(R"({"friend_invite": {"id": "i", "friends": {
        "1": {"id": "a", "level": 30}, "2": {"id": "b", "level": 25}, "3": {"id": "c", "level": 8}},
        "invitor_rewards": {"0": {}}, "friend_rewards": {"4": {}}}})");
    struct Case {
        int32_t friendCount, level;
        bool holds;
        int32_t upToStandard;
    };
    // The count covers friends at or above the level. With levels 30, 25 and 8, a step at level 20
    // counts 2, at 26 it counts 1, and at 8 it counts 3, since an equal level is enough. A step
    // asking for 0 friends holds even when nobody reaches level 99.
    for (const Case& c : {Case{2, 20, true, 2}, Case{2, 26, false, 1}, Case{3, 8, true, 3}, Case{4, 1, false, 3},
                          Case{0, 99, true, 0}}) {
        const GdsInvitorReward step = InviterStep(0, c.friendCount, c.level);
        EXPECT_EQ(user->CheckInviterRewardConditions(step), c.holds) << c.friendCount << " at " << c.level;
        EXPECT_EQ(user->GetUpToStandardCount(step), c.upToStandard) << c.level;
    }
    // This step also asks for 0 friends, but a player without invitation data fails it, unlike the
    // last case above.
    EXPECT_FALSE(UserData::GetUserDataFromJson("{}")->CheckInviterRewardConditions(InviterStep(0, 0, 1)))
        << "no friend at all";

    // A null requirement and an empty cost both mean level 0, so a caller need not tell them
    // apart.
    EXPECT_EQ(UserData::GetInviteTaskRequiredLevel(nullptr), 0);
    EXPECT_EQ(UserData::GetInviteTaskRequiredLevel(InviterStep(0, 1, 17).FriendRequirement.get()), 17);
    const Cost none(Json::array());
    EXPECT_EQ(UserData::GetInviteTaskRequiredLevel(&none), 0);

    // Collected means that the step's id is a key in the reward map, whatever the value holds.
    // Inviter and friend steps have separate maps: id 0 is present in the first alone and id 4 in
    // the second alone, so reading the wrong map fails here.
    EXPECT_TRUE(user->InviteTaskCollected(InviterStep(0, 1, 1)));
    EXPECT_FALSE(user->InviteTaskCollected(InviterStep(4, 1, 1)));
    GdsFriendReward friendStep;
    friendStep.Id = 4;
    EXPECT_TRUE(user->FriendTaskCollected(friendStep));
    friendStep.Id = 0;
    EXPECT_FALSE(user->FriendTaskCollected(friendStep));
}

class UserDataAvatarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each tuple is id, type and duration. There is one permanent part of each type 0, 1 and
        // 2, and "bg_timed", a type 0 part that lasts 600.
        for (const auto& [id, type, duration] : {std::tuple{"bg1", 0, 0}, std::tuple{"bg_timed", 0, 600},
                                                 std::tuple{"head1", 1, 0}, std::tuple{"pin1", 2, 0}}) {
            Json row = PlayerDesignData::AvatarRow(id, type, duration);
            // A path derived from the id lets the icon test tell which part each returned path
            // belongs to.
            row["path"] = std::string("icons/") + id;
            data.Add("PlayerAvatar", row);
        }
        data.Load();
    }
    PlayerDesignData data;
};

TEST_F(UserDataAvatarsTest, OwnedPartsByTypeLeaveOutExpiredLimitedParts) {
    // The current time is 1000 and "bg_timed" ended at 999, so it is left out of the type 0 list.
    // "unknown" is counted by the player but has no design row, and therefore no type to be listed
    // under.
    auto user = UserData::GetUserDataFromJson(R"({"update_time": 1000,
        "avatars": {"bg1": 1, "bg_timed": 1, "head1": 2, "pin1": 0, "unknown": 1},
        "limited_time_avatars": {"bg_timed": 999}})");
    EXPECT_EQ(user->GetAvatars(0), Ids{"bg1"});
    EXPECT_EQ(user->Avatars->at("bg_timed"), 1) << "still counted";
    EXPECT_EQ(user->GetAvatars(1), Ids{"head1"});
    EXPECT_TRUE(user->GetAvatars(2).empty()) << "a count below 1 is not owned";
    user->LimitedTimeAvatars->insert_or_assign("bg_timed", 1000);
    EXPECT_EQ(user->GetAvatars(0), (Ids{"bg1", "bg_timed"})) << "not expired at its own second";
    EXPECT_TRUE(user->GetAvatars(7).empty());
}

TEST_F(UserDataAvatarsTest, GrantingAPartAgainRestartsOnlyALimitedPeriod) {
    auto user = UserData::GetUserDataFromJson(R"({"update_time": 1000, "avatars": {"bg1": 1}})");
    // Comparing the whole serialized state shows that granting an owned permanent part, or an id
    // without a design row, changes no field at all.
    const Json before = Json::parse(user->ToString());
    user->AddPlayerAvatar("bg1");
    user->AddPlayerAvatar("nothing");
    EXPECT_EQ(Json::parse(user->ToString()), before);

    // The first grant at 1000 ends at 1000 + 600 = 1600. The second, at 1300, ends at 1300 + 600 =
    // 1900: the period restarts from the current time and is not added to the old end, which would
    // give 2200. The count stays 1.
    user->AddPlayerAvatar("bg_timed");
    EXPECT_EQ(user->LimitedTimeAvatars->at("bg_timed"), 1600);
    user->UpdateTime = 1300;
    user->AddPlayerAvatar("bg_timed");
    EXPECT_EQ(user->LimitedTimeAvatars->at("bg_timed"), 1900);
    EXPECT_EQ(user->Avatars->at("bg_timed"), 1);

    user->AddAvatar("head1");
    user->AddAvatar("nothing");
    EXPECT_EQ(user->Avatars->at("head1"), 1);
    EXPECT_FALSE(user->Avatars->contains("nothing"));
}

TEST_F(UserDataAvatarsTest, AnotherPlayersAvatarGivesItsThreeIconPaths) {
    PlayerInfoUserData info;
    info.Avatar = "bg1-head1-pin1";
    // The text is split at the dashes, and each id is resolved to its design row's path, in the
    // order type 0, 1, 2.
    const auto paths = info.GetAvatar();
    EXPECT_EQ(paths, std::make_tuple(std::string("icons/bg1"), std::string("icons/head1"), std::string("icons/pin1")));
    // A short avatar text: the missing parts show the empty part's placeholder.
    info.Avatar = "bg1";
    // The avatar text changed after the paths were first read, so it is applied before they are
    // read again.
    info.ApplyAvatar();
    EXPECT_EQ(info.GetAvatar(),
              std::make_tuple(std::string("icons/bg1"), std::string(GdsManager::TransparentPlaceholderIcon),
                              std::string(GdsManager::TransparentPlaceholderIcon)));
}

TEST(UserDataClientVersion, TheArenaVersionSwitchDecidesWhetherAnOlderClientMayMeet) {
    struct Case {
        bool switchOn;
        const char* mine;
        const char* target;
        bool meets;
    };
    // Versions compare number by number: 1.10.0 is newer than 1.2.0, although plain text order
    // would say the opposite. With the switch on, an older client may not meet a newer one, while
    // an equal or newer one may. An empty own version is let through even against 9.9.9.
    for (const Case& c :
         {Case{true, "1.2.0", "1.10.0", false}, Case{false, "1.2.0", "1.10.0", true},
          Case{true, "1.10.0", "1.2.0", true}, Case{true, "1.2.0", "1.2.0", true}, Case{true, "", "9.9.9", true}}) {
        auto user = UserData::GetUserDataFromJson(std::string(R"({"id": "p"})"));
        user->FunctionStarted = Dict<bool>{{"16", c.switchOn}};
        EXPECT_EQ(user->CheckClientVersion(c.mine, c.target), c.meets) << c.mine << " vs " << c.target;
    }
}

TEST(PlayerInfoRecords, AProfileReplyReadsKeyByKey) {
    const Json reply = Json::parse(R"({"player_info": {"nickname": "Ana", "level": 31, "stronghold_lvl": 9,
        "most_hero_id": "h7", "equip_slots_lock": true, "last_logout_time": 1700000000123},
        "alliance_info": {"alliance_name": "North", "description": "d", "cur_members_num": 12},
        "team": {"id": "0", "heroes": {"0": "h7"}}, "heroes": {"h7": {"id": "h7", "level": 5}},
        "troops": {"t1": {"id": "t1"}}, "equipments": {}, "last_client_version": "1.10.0",
        "arena_rank": "4", "score": 880, "position": "2"})");
    ShowPlayerInfoReturnDataUserData profile;
    // Several wire keys differ from the fields they fill, such as "nickname" for Name or
    // "position" for PlayerPosId, so every expectation below also pins a key. The logout time
    // needs 64 bits, and arena_rank stays text while score is a number.
    record_json::ReadChecked(reply, profile);
    // An ASSERT stops the test here, because the next lines dereference the pointer.
    ASSERT_NE(profile.PlayerInfo, nullptr);
    EXPECT_EQ(std::make_tuple(profile.PlayerInfo->Name, profile.PlayerInfo->Lv, profile.PlayerInfo->StrongHoldLevel,
                              profile.PlayerInfo->HighestPowerHeroId, profile.PlayerInfo->EquipSlotsLock,
                              profile.PlayerInfo->LastLogoutTime),
              std::make_tuple(std::string("Ana"), 31, 9, std::string("h7"), true, int64_t{1700000000123}));
    ASSERT_NE(profile.AllianceInfo, nullptr);
    EXPECT_EQ(profile.AllianceInfo->AllianceDesc, "d");
    EXPECT_EQ(profile.AllianceInfo->CurMemberNum, 12);
    EXPECT_EQ(profile.Team->Heroes.at("0"), "h7");
    EXPECT_EQ(profile.Heroes->at("h7")->Level, 5);
    EXPECT_TRUE(profile.Troops->contains("t1"));
    EXPECT_EQ(std::make_tuple(profile.ClientVersion, profile.ArenaRank, profile.Score, profile.PlayerPosId),
              std::make_tuple(std::string("1.10.0"), std::string("4"), 880, std::string("2")));
    // A value of the wrong JSON type is an error for the caller, not a silently kept default.
    EXPECT_THROW(record_json::ReadChecked(Json::parse(R"({"score": "high"})"), profile), record_json::JsonReadError);
}
