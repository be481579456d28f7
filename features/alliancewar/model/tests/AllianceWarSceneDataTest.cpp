// The war map's records: team lookup own group first, the energy, score and state changes (an id without a
// team skipped), the fight records, revival and lapse, the rebuild of a team from a team record with its HP
// lists (null, short and malformed lists), and the online flag.

#include "features/alliancewar/model/AllianceWarSceneData.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/alliancewar/model/AllianceWarInfo.h"
#include "platform/engine/Log.h"
#include "testsupport/LogCapture.h"

namespace {

using Hp = GvgTeamData::HpMap;

std::shared_ptr<HeroInfo> Hero(const std::string& id, const std::string& baseId) {
    auto hero = std::make_shared<HeroInfo>();
    hero->Id = id;
    hero->BaseId = baseId;
    hero->Level = 10;
    return hero;
}

// A team record with heroes h1 in slot 0 and h2 in slot 2, and a troop in slot 1.
ArenaPlayerTeam TwoHeroTeam() {
    ArenaPlayerTeam team;
    team.Id = "0";
    team.Heroes.insert_or_assign("0", Hero("h1", "hero_a"));
    // Slot 1 is left without a hero, so h2 is the second hero but owns the third HP entry. Reading
    // HP by order instead of by slot would give it the wrong value.
    team.Heroes.insert_or_assign("2", Hero("h2", "hero_b"));
    auto troop = std::make_shared<TroopInfo>();
    troop->BaseId = "troop_a";
    troop->Level = 3;
    team.Troops.insert_or_assign("1", troop);
    return team;
}

std::shared_ptr<GvgTeamData> Team(const std::string& playerId) {
    auto team = std::make_shared<GvgTeamData>();
    team->PlayerId = playerId;
    return team;
}

AllianceWarSceneData Scene() {
    AllianceWarSceneData scene;
    // The lists are filled before any lookup, as the first one fixes the dictionaries. "both" is
    // in each group as two separate team objects, which lets a test tell which group answered.
    scene.GvgGroupDataSelf->GvgTeamDataList = {Team("p1"), Team("both")};
    scene.GvgGroupDataTarget->GvgTeamDataList = {Team("e1"), Team("both")};
    return scene;
}

}  // namespace

TEST(AllianceWarSceneDataTest, LookupsTakeTheOwnGroupFirstAndChangesSkipPlayersWithoutATeam) {
    AllianceWarSceneData scene = Scene();
    // The pointers are compared, as both teams named "both" have the same player id.
    EXPECT_EQ(scene.GetTargetInfo("both"), scene.GvgGroupDataSelf->GvgTeamDataList[1]);
    EXPECT_EQ(scene.GetTargetInfo("e1"), scene.GvgGroupDataTarget->GvgTeamDataList[0]);
    EXPECT_EQ(scene.GetTargetInfo("nobody"), nullptr);

    // "nobody" has no team, so its value must vanish without harm to the other entries.
    scene.SetChangeEnergy({{"p1", 4}, {"e1", 2}, {"nobody", 9}});
    scene.SetChangeScore({{"e1", 30}, {"nobody", 9}});
    EXPECT_EQ(scene.GetTargetInfo("p1")->PlayerGvgEnergy, 4);
    EXPECT_EQ(scene.GetTargetInfo("e1")->PlayerGvgEnergy, 2);
    EXPECT_EQ(scene.GetTargetInfo("e1")->Score, 30);

    // The lookup is built on first use and kept: a team added to the list later is not found.
    scene.GvgGroupDataSelf->GvgTeamDataList.push_back(Team("late"));
    // The first lookup above has already built the own group's dictionary, so "late" is in the
    // list only.
    EXPECT_EQ(scene.GetTargetInfo("late"), nullptr);

    AllianceWarInfo war;
    scene.GetTargetInfo("p1")->Score = 10;
    // Written through the list, not the lookup. The own energy is then 4 from p1 plus 1 from
    // "both", which makes 5, and the own score is the 10 of p1 alone.
    scene.GvgGroupDataSelf->GvgTeamDataList[1]->PlayerGvgEnergy = 1;
    // The sums run over the lists, so "late" takes part too, adding 0 to both.
    war.CorrectAllianceData(scene.GvgGroupDataSelf->GvgTeamDataList, scene.GvgGroupDataTarget->GvgTeamDataList);
    EXPECT_EQ(war.MyAllianceEnergy, 5);
    EXPECT_EQ(war.MyAllianceScore, 10);
    EXPECT_EQ(war.OtherAllianceEnergy, 2);
    EXPECT_EQ(war.OtherAllianceScore, 30);
}

TEST(AllianceWarSceneDataTest, OnlyFightRecordsNamingBothPlayersAreKept) {
    AllianceWarSceneData scene;
    // The fields are time, attacker, defender and score. The first record lacks a defender and the
    // second an attacker.
    scene.AddGvgBattleMessage({10, "a", "", 5});
    scene.AddGvgBattleMessage({11, "", "d", 5});
    scene.AddGvgBattleMessage({12, "a", "d", 7});
    ASSERT_EQ(scene.GvgBattleInfos.size(), 1u);
    EXPECT_EQ(scene.GvgBattleInfos[0].Time, 12);
    EXPECT_EQ(scene.GvgBattleInfos[0].Score, 7);
}

TEST(AllianceWarSceneDataTest, ReviveRestoresHpAndScoresAndALapseClearsTheAttacker) {
    GvgTeamData team;
    // One hero is dead and one is hurt, so revival has to raise both and not only the dead one.
    team.HeroHpDict = {{"h1", 0}, {"h2", 40}};
    team.MaxHeroHpDict = {{"h1", 100}, {"h2", 200}};
    team.GvgTeamStatusEnum = GvgTeamStatusEnum::Reviving;
    team.RevivingTime = 500;
    team.ActionTimeOut = 400;
    team.TargetId = "e1";
    team.RemainBloodScore = 1;
    team.RemainBloodMaxScore = 10;
    team.RemainKilledScore = 2;
    team.RemainKilledMaxScore = 20;
    // Taken before Revive, so that the checks further down can show the later changes do not reach
    // it.
    const std::shared_ptr<LastGvgTeamData> before = team.GetLastGvgTeamData();

    team.Revive();
    EXPECT_EQ(team.HeroHpDict, (Hp{{"h1", 100}, {"h2", 200}}));
    EXPECT_EQ(team.GvgTeamStatusEnum, GvgTeamStatusEnum::Normal);
    EXPECT_EQ(team.RevivingTime, 0);
    EXPECT_EQ(team.RemainBloodScore, 10);
    EXPECT_EQ(team.RemainKilledScore, 20);
    // Revive leaves the attacker and the action time-out alone; clearing those belongs to
    // ActionTimeOutRecover.
    EXPECT_EQ(team.TargetId, "e1");
    EXPECT_EQ(team.ActionTimeOut, 400);
    EXPECT_EQ(before->HeroHpDict, (Hp{{"h1", 0}, {"h2", 40}})) << "a snapshot is an independent copy";
    EXPECT_EQ(before->GvgTeamStatusEnum, GvgTeamStatusEnum::Reviving);

    team.GvgTeamStatusEnum = GvgTeamStatusEnum::Fighting;
    team.HeroHpDict["h1"] = 7;
    // A revive time and a lowered HP are set so that the lapse has something it must leave alone;
    // the 7 and the 900 have to survive it.
    team.RevivingTime = 900;
    team.ActionTimeOutRecover();
    EXPECT_EQ(team.GvgTeamStatusEnum, GvgTeamStatusEnum::Normal);
    EXPECT_EQ(team.TargetId, "");
    EXPECT_EQ(team.ActionTimeOut, 0);
    EXPECT_EQ(team.HeroHpDict["h1"], 7);
    EXPECT_EQ(team.RevivingTime, 900);

    // Online needs the login to be strictly later than the logout, so a player with neither on
    // record is offline.
    EXPECT_FALSE(GvgTeamData().Online()) << "both times 0";
    team.LastLoginTime = 20;
    team.LastLogoutTime = 10;
    EXPECT_TRUE(team.Online());
}

TEST(AllianceWarSceneDataTest, UpdateTeamRebuildsInPlaceAndANullCurrentListGivesFullHp) {
    AllianceWarSceneData scene = Scene();
    const std::shared_ptr<GvgTeamData> team = scene.GetTargetInfo("p1");
    auto worn = std::make_shared<EquipmentData>();
    worn->Id = "eq1";
    // The piece belongs to h1 but has no design record, so the rebuild must pass over it without
    // failing and without removing it from EquipmentDic.
    worn->BaseId = "unknown_piece";
    worn->HeroId = "h1";
    team->EquipmentDic.insert_or_assign("eq1", worn);
    // A hero from the former team; it has to be gone once the team is rebuilt.
    team->HeroHpDict = {{"old", 1}};

    // The empty current text means full HP, so both maps are read from the same list: entry 0 goes
    // to h1, entry 2 to h2, and the 0 in the middle belongs to the empty slot.
    scene.ChangeGvgTeam("p1", TwoHeroTeam(), "", "[[100,0,300]]");
    EXPECT_EQ(scene.GvgGroupDataSelf->GvgTeamDataDic().at("p1"), team) << "the same team object";
    EXPECT_EQ(team->HeroHpDict, (Hp{{"h1", 100}, {"h2", 300}}));
    EXPECT_EQ(team->MaxHeroHpDict, (Hp{{"h1", 100}, {"h2", 300}}));
    EXPECT_EQ(team->TeamData->Heroes.at("0"), "h1");
    EXPECT_EQ(team->TeamData->Heroes.at("2"), "h2");
    // The troop's id is its slot, which is why both key and value are "1".
    EXPECT_EQ(team->TeamData->Troops.at("1"), "1");
    ASSERT_TRUE(team->TroopDataDic.contains("1"));
    EXPECT_EQ(team->TroopDataDic.at("1")->BaseId, "troop_a");
    EXPECT_EQ(team->TroopDataDic.at("1")->Level, 3);
    EXPECT_EQ(team->HeroDataDic.at("h2")->Level, 10);
    EXPECT_EQ(team->HeroDataDic.at("h1")->Attack, 0) << "no design record: no power";
    EXPECT_TRUE(team->EquipmentDic.contains("eq1")) << "the stored equipment stays";

    // With a current list given, the two maps part: h1 has 60 of 100 and h2 has 10 of 300.
    scene.ChangeGvgTeam("p1", TwoHeroTeam(), "[[60,0,10]]", "[[100,0,300]]");
    EXPECT_EQ(team->HeroHpDict, (Hp{{"h1", 60}, {"h2", 10}}));
    scene.ChangeGvgTeam("nobody", ArenaPlayerTeam(), "", "");  // no team: nothing
}

TEST(AllianceWarSceneDataTest, ShortOrMalformedHpListsAreNeverReadPastTheirEnd) {
    GvgTeamData team;
    team.PlayerId = "p1";
    {
        // Each block captures its own log, so the counts start from zero for each update.
        testsupport::LogCapture log;
        // The short list is well formed, so parsing logs nothing; the one error comes from slot 2,
        // which lies past its end.
        team.UpdateTeam(TwoHeroTeam(), "[[60]]", "[[100,0,300]]");
        EXPECT_EQ(team.HeroHpDict, (Hp{{"h1", 60}, {"h2", 300}})) << "the missing slot at full HP";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
    {
        testsupport::LogCapture log;
        // The current HP is taken from the full list, which is short itself, so h2 finds nothing
        // in either and gets 0. That still makes one error, since the two gaps are handled
        // together.
        team.UpdateTeam(TwoHeroTeam(), "", "[[100]]");
        EXPECT_EQ(team.HeroHpDict, (Hp{{"h1", 100}, {"h2", 0}})) << "no full HP either: 0";
        EXPECT_EQ(team.MaxHeroHpDict, (Hp{{"h1", 100}, {"h2", 0}}));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
    // Each text breaks a different rule: the inner value is no list, one element is no integer,
    // the text is not JSON, and there is no inner list. One bad element voids the whole list, so
    // h1 gets 100 and not the 1 that could be read.
    for (const char* malformed : {"[1,2]", "[[1,\"x\"]]", "not json", "[]"}) {
        testsupport::LogCapture log;
        team.UpdateTeam(TwoHeroTeam(), malformed, "[[100,0,300]]");
        EXPECT_EQ(team.HeroHpDict, (Hp{{"h1", 100}, {"h2", 300}})) << malformed;
        // At least one, because the parser reports the text and the update then reports the
        // missing slots.
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1u) << malformed;
    }

    // A reported state with a short HP list keeps the missing hero's HP.
    team.UpdateTeam(TwoHeroTeam(), "[[50,0,250]]", "[[100,0,300]]");
    AllianceWarPlayerData reported;
    reported.Id = "p1";
    reported.Status = static_cast<int32_t>(GvgTeamStatusEnum::Targeted);
    reported.TargetId = "e1";
    reported.ActionTimeOut = 900;
    reported.ReviveTime = 0;
    reported.RemainBloodScore = 3;
    reported.RemainKilledScore = 4;
    // Only slot 0 is reported. Before this h2 has 250 of 300, so the result tells keeping its HP
    // (250) from refilling it (300).
    reported.HeroHp = "[[20]]";
    // Opened after the rebuild, so that it counts only what applying the reported state logs.
    testsupport::LogCapture log;
    team.SetGvgTeamData(reported);
    EXPECT_EQ(team.HeroHpDict, (Hp{{"h1", 20}, {"h2", 250}}));
    // A reported state carries no full HP, so the maxima from the rebuild must stand.
    EXPECT_EQ(team.MaxHeroHpDict, (Hp{{"h1", 100}, {"h2", 300}}));
    EXPECT_EQ(team.GvgTeamStatusEnum, GvgTeamStatusEnum::Targeted);
    EXPECT_EQ(team.TargetId, "e1");
    EXPECT_EQ(team.ActionTimeOut, 900);
    EXPECT_EQ(team.RemainBloodScore, 3);
    EXPECT_EQ(team.RemainKilledScore, 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}
