// The alliance mirror's own rules: the snapshot merge (refetch age, co-op maps, member order, the avatar-table
// gate and a member without a position), leaving, the permission lookup, and the keys a snapshot reads.

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "features/alliance/model/AllianceData.h"
#include "gamedata/settings/GdsSetting.h"
#include "net/records/RecordJson.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Permission = GdsSetting::AlliancePermission;

// The position stays empty and the rank stays 0, so whatever a test finds in either after a merge
// was put there by the merge or by the test itself.
std::shared_ptr<MemberData> Member(const std::string& id, int32_t laurel) {
    auto member = std::make_shared<MemberData>();
    member->PlayerId = id;
    member->PlayerLaurel = laurel;
    return member;
}

::GveData Map(int64_t start, bool manual) {
    ::GveData map;
    map.FightStartTime = start;
    map.ManualChoice = manual;
    return map;
}

::SimpleRecord Note(const std::string& id) {
    ::SimpleRecord note;
    // The record carries the same id that the tests use as its map key, which lets a later check
    // compare key and record together.
    note.RecordId = id;
    note.PlayerId = "p1";
    return note;
}

// Each test calls Load itself, because the design data must be complete before it is loaded and
// because the avatar table's content is part of what is tested. GoogleTest builds a new fixture
// per test, so no mirror state passes from one test to the next.
class AllianceDataTest : public ::testing::Test {
protected:
    // The design data: an avatar table holding one record unless emptied.
    void Load(bool withAvatars) {
        if (withAvatars) data.Add("PlayerAvatar", testsupport::PlayerDesignData::AvatarRow("av1", 1, 0));
        data.Load();
    }
    // A snapshot as the show reply gives it, fetched at time, with members (id, laurel, position).
    static AllianceData Snapshot(int64_t time,
                                 const std::vector<std::tuple<std::string, int32_t, std::string>>& members) {
        // Every snapshot has the id the mirror was built with, so the tests show merges into the
        // same alliance and not a change of alliance.
        AllianceData snapshot;
        snapshot.Id = "a7";
        snapshot.AllianceName = "Rooks";
        snapshot.UpdateTime = time;
        // The refetch age is counted from here: a snapshot taken at 1000 may be refetched at 1060.
        snapshot.GetAllianceDataTime = time;
        for (const auto& [id, laurel, position] : members) {
            snapshot.AllianceMemberData.insert_or_assign(id, Member(id, laurel));
            // An empty position means no entry at all in the positions map, not an entry holding
            // an empty text. That is how a test makes a member without a position.
            if (!position.empty()) snapshot.AllianceMemberPos.insert_or_assign(id, position);
        }
        return snapshot;
    }

    testsupport::PlayerDesignData data;
    // The last argument is the own player's id; leaving must keep it, as the leave test checks
    // through UserDataId.
    AllianceData alliance{"a7", 100, "p1"};
};

}  // namespace

// The limit is inclusive: at 1059 the data is 59 seconds old and is refused, at 1060 it is exactly
// 60 and is accepted.
TEST_F(AllianceDataTest, ASnapshotCanBeRefetchedFrom60SecondsOn) {
    Load(true);
    AllianceData snapshot = Snapshot(1000, {});
    alliance.UpdateAlliance(snapshot);
    EXPECT_TRUE(alliance.GetData);
    EXPECT_FALSE(alliance.CanUpdateAllianceData(1059));
    EXPECT_TRUE(alliance.CanUpdateAllianceData(1060));
}

// The maps cover the three cases of a merge by id: g1 is in both snapshots, g2 only in the first
// and g3 only in the second. The result must hold all three, with g1 refreshed in place.
TEST_F(AllianceDataTest, TheFirstSnapshotTakesTheCoopMapsWholeAndLaterOnesMergeThemById) {
    Load(true);
    AllianceData first = Snapshot(1000, {});
    ::GveData noted = Map(10, false);
    noted.SimpleRecord.insert_or_assign("r1", Note("r1"));
    first.GveData = {{"g1", noted}, {"g2", Map(20, false)}};
    alliance.UpdateAlliance(first);
    ASSERT_EQ(alliance.GveData.size(), 2u);
    // Written straight into the mirror after the first merge, so the later check can tell whether
    // the second merge replaces it. It does: the season id becomes the snapshot's s1.
    alliance.GveData["g1"].ChoiceGveSeasonId = "s-kept";
    // The stage list that the stage request fetched for the map.
    const auto stages = std::make_shared<::GveData::StageMap>();
    // The second snapshot's g1 has no stage list. A merge that assigned the whole map would lose
    // this one, so the merge has to copy field by field or put the held list back.
    alliance.GveData["g1"].StageData = stages;

    AllianceData second = Snapshot(1100, {});
    ::GveData known = Map(11, true);
    known.MapStatus.insert_or_assign("s1", true);
    known.ChoiceGveSeasonId = "s1";
    // Only r2 is in the newer snapshot while the mirror holds r1, so a merge of the notes by id
    // would leave two entries and a replacement leaves one.
    known.SimpleRecord.insert_or_assign("r2", Note("r2"));
    second.GveData = {{"g1", known}, {"g3", Map(30, false)}};
    alliance.UpdateAlliance(second);

    ASSERT_EQ(alliance.GveData.size(), 3u) << "the map the second snapshot lacks stays";
    EXPECT_EQ(alliance.GveData["g1"].FightStartTime, 11);
    EXPECT_TRUE(alliance.GveData["g1"].ManualChoice);
    EXPECT_EQ(alliance.GveData["g1"].ChoiceGveSeasonId, "s1");
    EXPECT_TRUE(*alliance.GveData["g1"].MapStatus.get("s1"));
    // Joining key and record id checks both at once, and comparing the whole list also proves that
    // r1 is gone.
    std::vector<std::string> notes;
    for (const auto& [id, note] : alliance.GveData["g1"].SimpleRecord) notes.push_back(id + ":" + note.RecordId);
    EXPECT_EQ(notes, (std::vector<std::string>{"r2:r2"})) << "the fight notes come from the newer snapshot";
    // Shared pointers compare by address, so this asks for the very same list object and not for
    // one with equal content.
    EXPECT_EQ(alliance.GveData["g1"].StageData, stages) << "the held stage list stays";
    EXPECT_EQ(alliance.GveData["g2"].FightStartTime, 20);
    EXPECT_EQ(alliance.GveData["g3"].FightStartTime, 30);
}

// With laurels 50, 80 and 80, the two members at 80 share the places 1 and 2 and p1 comes third.
// Ranks run on through a tie; no place is given twice.
TEST_F(AllianceDataTest, MembersAreRankedByLaurelsOnlyWhileTheAvatarTableIsLoaded) {
    Load(true);
    AllianceData snapshot = Snapshot(1000, {{"p1", 50, "0"}, {"p2", 80, "3"}, {"p3", 80, "2"}});
    alliance.UpdateAlliance(snapshot);
    EXPECT_EQ(alliance.AllianceMemberData.at("p1")->RankInAlliance, 3);
    std::vector<int32_t> top = {alliance.AllianceMemberData.at("p2")->RankInAlliance,
                                alliance.AllianceMemberData.at("p3")->RankInAlliance};
    // Which of the two equal members comes first is left open, so the ranks are sorted before they
    // are compared.
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<int32_t>{1, 2}));
    // The snapshot's member record had no position of its own, so this value can only have come
    // from the positions map.
    EXPECT_EQ(alliance.AllianceMemberData.at("p2")->PlayerPosId, "3");
}

// An avatar table without records stops the merge only at the member ranking. The profile,
// members, positions and applications are taken over before or apart from it, and each rank keeps
// its initial 0.
TEST_F(AllianceDataTest, WithoutAvatarsTheProfileAndMapsAreReplacedButNobodyIsRanked) {
    Load(false);
    AllianceData snapshot = Snapshot(1000, {{"p1", 50, "0"}, {"p2", 80, "1"}});
    snapshot.Applications.insert_or_assign("p9", 990);
    alliance.UpdateAlliance(snapshot);
    EXPECT_EQ(alliance.AllianceName, "Rooks");
    EXPECT_EQ(alliance.AllianceMemberData.size(), 2u);
    EXPECT_EQ(alliance.AllianceMemberPos.size(), 2u);
    EXPECT_EQ(alliance.Applications.size(), 1u);
    for (const auto& [id, member] : alliance.AllianceMemberData) EXPECT_EQ(member->RankInAlliance, 0) << id;
}

TEST_F(AllianceDataTest, AMemberWithoutAPositionIsMergedWithAnEmptyOneAndOneError) {
    Load(true);
    // The capture must exist before the merge, or the error logged there would not be counted.
    testsupport::LogCapture log;
    AllianceData snapshot = Snapshot(1000, {{"p1", 50, "0"}, {"p2", 80, ""}});
    // A position left in the record must not survive when the positions map has no entry for the
    // member; the merge overwrites it with an empty text.
    snapshot.AllianceMemberData.at("p2")->PlayerPosId = "stale";
    alliance.UpdateAlliance(snapshot);
    EXPECT_EQ(alliance.AllianceMemberData.at("p2")->PlayerPosId, "");
    // p2 has 80 laurels against 50, so it still takes the first place: a missing position neither
    // drops a member nor ends the ranking.
    EXPECT_EQ(alliance.AllianceMemberData.at("p2")->RankInAlliance, 1) << "the merge goes on";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "p2"));
}

// Leaving clears what belongs to the alliance, but not the mission data, the two marks, the user
// id or the co-op maps. A field added to the mirror needs the same decision.
TEST_F(AllianceDataTest, LeavingEmptiesTheAllianceAndKeepsTheMissionAndTheMarks) {
    Load(true);
    AllianceData snapshot = Snapshot(1000, {{"p1", 50, "0"}});
    snapshot.Applications.insert_or_assign("p9", 990);
    snapshot.Titan = std::make_shared<Titan>();
    snapshot.GveData = {{"g1", Map(10, false)}};
    alliance.UpdateAlliance(snapshot);
    // Taken after the merge, so the later comparison asks whether leaving keeps this same object.
    const auto mission = alliance.AllianceMissionData;
    // The marks and the war info are set on the mirror after the merge, so their state after
    // leaving depends on LeaveAlliance alone.
    alliance.ChangeStatement = true;
    alliance.ReceiveAllianceWarPush = true;
    alliance.AllianceWarInfo = std::make_shared<AllianceWarInfo>();

    alliance.LeaveAlliance();
    EXPECT_EQ(alliance.Id, "");
    EXPECT_EQ(alliance.AllianceName, "");
    EXPECT_FALSE(alliance.GetData);
    EXPECT_TRUE(alliance.AllianceMemberData.empty());
    EXPECT_TRUE(alliance.AllianceMemberPos.empty());
    EXPECT_TRUE(alliance.Applications.empty());
    EXPECT_EQ(alliance.UpdateTime, 0);
    EXPECT_EQ(alliance.GetAllianceDataTime, 0);
    EXPECT_FALSE(alliance.Titan);
    EXPECT_FALSE(alliance.AllianceWarInfo);
    EXPECT_FALSE(alliance.AllianceWarSceneData);
    EXPECT_EQ(alliance.AllianceMissionData, mission);
    EXPECT_TRUE(alliance.ChangeStatement);
    EXPECT_TRUE(alliance.ReceiveAllianceWarPush);
    EXPECT_EQ(alliance.UserDataId, "p1");
    EXPECT_EQ(alliance.GveData.size(), 1u) << "the co-op maps stay until the next join's snapshot";

    // Leaving makes the next snapshot count as a first one. A merge by id would keep g1 beside g5
    // and give two maps; taking them whole leaves g5 alone.
    AllianceData next = Snapshot(2000, {});
    next.GveData = {{"g5", Map(50, false)}};
    alliance.UpdateAlliance(next);
    EXPECT_EQ(alliance.GveData.size(), 1u) << "the first snapshot after leaving takes the maps whole";
    EXPECT_TRUE(alliance.GveData.contains("g5"));
}

// Three kinds of position are looked up: 0 has a list, 2 has an entry that is null, and 5 has no
// entry. The last two must refuse without failing.
TEST_F(AllianceDataTest, PermissionsFollowTheSettingsListOfThePosition) {
    data.Setting.Alliance = std::make_shared<::Alliance>();
    auto leader = std::make_shared<GdsSetting::AlliancePermissionList>();
    // Recruitment is left out on purpose of the check below: position 0 gets no right by being the
    // leader, only what its list names.
    leader->AlliancePermissions = {Permission::Setting, Permission::Appointment, Permission::AllianceWarSetting};
    data.Setting.Alliance->AlliancePermission.insert_or_assign(0, leader);
    data.Setting.Alliance->AlliancePermission.insert_or_assign(2, nullptr);
    Load(false);
    struct Case {
        int32_t position;
        Permission permission;
        bool allowed;
    };
    const Case cases[] = {
        {0, Permission::Setting, true},      {0, Permission::Appointment, true},
        {0, Permission::Recruitment, false}, {0, Permission::AllianceWarSetting, true},
        {2, Permission::Setting, false},     {5, Permission::Setting, false},
        {5, Permission::Appointment, false}, {5, Permission::Recruitment, false},
        {5, Permission::GveSetting, false},  {5, Permission::AllianceWarSetting, false},
    };
    // The lookup is static and takes no mirror, so the answer rests on the loaded settings and the
    // two arguments alone.
    for (const Case& c : cases)
        EXPECT_EQ(AllianceData::GetAlliancePermission(c.position, c.permission), c.allowed)
            << c.position << " " << static_cast<int>(c.permission);
}

TEST_F(AllianceDataTest, ASnapshotReadsTheServerKeysAndWritesThemBack) {
    const Json object = Json::parse(R"({
        "id": "a7", "update_time": 5, "description": "d", "alliance_name": "Rooks", "join_type": "1",
        "language": "en", "flag": "2", "statement": "hi", "war_type": true, "required_trophies": 300, "icon": "4",
        "leader_id": "p1", "cur_members_num": 12, "trophy_score": 10, "war_score": 20, "titan_score": 30,
        "show_id": "1001", "kingdom_id": "k3", "is_protect_kingdom": true, "count_down": 60, "release_time": 900,
        "message_content": "join us", "max_titan_star": 7, "historic_member_power": 5000,
        "alliance_war_type": true, "alliance_war_sign_up": true, "alliance_war_power": 77,
        "gve_alliance_datas": {"g1": {"start_time": 40, "manual_choice": true}}})");
    const std::shared_ptr<AllianceData> a = AllianceData::FromJson(object);
    EXPECT_EQ(a->Id, "a7");
    EXPECT_EQ(a->AllianceDesc, "d");
    EXPECT_EQ(a->AllianceJoinType, "1");
    EXPECT_TRUE(a->AllianceWarType);
    EXPECT_EQ(a->AllianceRequiredTrophies, 300);
    EXPECT_EQ(a->NumberId, "1001");
    EXPECT_EQ(a->Kingdom, "k3");
    EXPECT_EQ(a->ProtectCountDown, 60);
    EXPECT_EQ(a->ReleaseTime, 900);
    EXPECT_EQ(a->MessageContent, "join us");
    EXPECT_EQ(a->HistoricMemberPower, 5000);
    EXPECT_TRUE(a->AllianceWarApply);
    EXPECT_TRUE(a->AllianceWarSignUp);
    EXPECT_EQ(a->WarPower, 77);
    // The three scores in the object add up: 10 + 20 + 30 = 60.
    EXPECT_EQ(a->GetScore(), 60);
    // An assertion that stops the test, since at() on the next line needs the entry to exist.
    ASSERT_TRUE(a->GveData.contains("g1"));
    EXPECT_EQ(a->GveData.at("g1").FightStartTime, 40);

    const Json written = Json::parse(a->ToString());
    // Walks the keys that were read, so a key that is lost or renamed on writing fails here, while
    // extra written keys go unnoticed. The co-op maps are skipped and compared by their start time
    // below.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == "gve_alliance_datas") continue;
        EXPECT_EQ(written.at(it.key()), it.value()) << it.key();
    }
    EXPECT_EQ(written.at("gve_alliance_datas").at("g1").at("start_time"), 40);
    // A text where a number belongs must throw; the read does not fall back to the field's
    // default. The nested braces build an object with one key, not an array.
    EXPECT_THROW(AllianceData::FromJson(Json{{"cur_members_num", "many"}}), record_json::JsonReadError);
}
