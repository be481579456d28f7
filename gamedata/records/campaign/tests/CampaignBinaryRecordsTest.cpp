/*
 * Writes campaign records by hand as MessagePack arrays and checks which field each element lands
 * in. A case opens the array with Base, appends the remaining elements in order, passes the bytes
 * from Take to Decode and reads the resulting record. Position alone ties a value to a field, so a
 * swapped or skipped element shows up as a wrong value or a failed read. Nested records are arrays
 * inside the outer one, with headers of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/records/campaign/GdsSPQuestSets.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/records/campaign/GdsStageModesData.h"

namespace campaign_binary_records_test {

namespace {
// T appears only in the return type, so it cannot be deduced and each call has to name the record.
template <class T>
std::shared_ptr<T> Decode(const std::vector<uint8_t>& bytes) {
    return MessagePackSerializer::Deserialize<std::shared_ptr<T>>(bytes);
}

// The three base elements.
TableWriter& Base(TableWriter& w, uint32_t elements, const char* id) {
    // The header count includes these three strings: a caller that passes 5 must append exactly
    // two more elements. The third string is read back as ABGroup.
    return w.ArrayHeader(elements).Str(id).Str("name").Str("G");
}
}  // namespace

// Each record's elements written by hand in the documented key order.
TEST(CampaignBinaryRecords, SeasonWithExtraDifficulty) {
    TableWriter w;
    Base(w, 5, "1").Write(std::vector<std::string>{"p1", "p2"}).ArrayHeader(1);
    // One entry of eight elements: difficulty 2, found below as Hard, then four different strings,
    // the loot flag and two nils.
    w.ArrayHeader(8).Int(2).Str("popup").Str("p2").Str("map").Str("preview").Bool(true).Nil().Nil();
    auto season = Decode<GdsSeason>(w.Take());
    EXPECT_EQ(season->ABGroup, "G");
    EXPECT_EQ(season->Provinces, (std::vector<std::string>{"p1", "p2"}));
    const auto* hard = season->GetExtraDifficulty(GdsEnumStageMode::Hard);
    ASSERT_NE(hard, nullptr);
    EXPECT_EQ(hard->PopupTemplate, "popup");
    EXPECT_EQ(hard->FurthestProvince, "p2");
    EXPECT_EQ(hard->PreviewTint, "preview");
    EXPECT_TRUE(hard->FullStarToLoot);

    TableWriter none;
    // A nil in the last element leaves ExtraDifficulty unset, which is not the same as an empty
    // list.
    Base(none, 5, "2").ArrayHeader(0).Nil();
    EXPECT_FALSE(Decode<GdsSeason>(none.Take())->ExtraDifficulty);
}

TEST(CampaignBinaryRecords, StageModesData) {
    TableWriter w;
    // The 23 elements are 3 from Base, 6 on this line, 1 list of stars, 9 multipliers, 3 buff
    // lists and 1 map.
    Base(w, 23, "m1").Int(1).Write(std::vector<int32_t>{3, 5}).Write(std::vector<int32_t>{6, 6}).Nil().Int(2).Int(4);
    w.ArrayHeader(1).ArrayHeader(3).Int(3).Int(1).Str("revive once");
    // Nine consecutive values, so a shift by one element is visible: 10001 to 10003 belong to the
    // monster, the elite monster starts at 10004 and the boss ends at 10009.
    for (int32_t multiplier = 10001; multiplier <= 10009; ++multiplier) w.Int(multiplier);
    w.Write(std::vector<std::string>{"b1"})
        .Write(std::vector<std::string>{})
        .Write(std::vector<std::string>{"b2", "b3"});
    // Z is written before A so that a container sorting its keys would fail the check on the first
    // entry.
    w.MapHeader(2).Str("Z").Int(5000).Str("A").Int(15000);
    auto modes = Decode<GdsStageModesData>(w.Take());
    EXPECT_EQ(modes->ModeName, GdsEnumStageMode::Normal);
    EXPECT_EQ(modes->EnemyLevelRange, (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(modes->BossSkillLevel, 4);
    ASSERT_EQ(modes->StarsConfigList.size(), 1u);
    EXPECT_EQ(modes->StarsConfigList[0]->EnumStarCondition, GdsEnumStarCondition::ReviveTimes);
    EXPECT_EQ(modes->StarsConfigList[0]->Variable, 1);
    EXPECT_EQ(modes->MonsterExtraAtk, 10001);
    EXPECT_EQ(modes->MonsterExtraHp, 10003);
    EXPECT_EQ(modes->EliteMonsterExtraAtk, 10004);
    EXPECT_EQ(modes->BossExtraHp, 10009);
    EXPECT_EQ(modes->BossBuffIdList, (std::vector<std::string>{"b2", "b3"}));
    ASSERT_EQ(modes->AbGroup.size(), 2u);
    EXPECT_EQ(modes->AbGroup.begin()->first, "Z");  // stored order
}

TEST(CampaignBinaryRecords, QuestSets) {
    TableWriter w;
    // The nil and the empty array stand side by side to separate two outcomes: NormalQuestList is
    // absent, while HardQuestList is present with no entries.
    Base(w, 10, "q").Int(1000).Write(std::vector<std::string>{"e1"}).Nil().ArrayHeader(0).Int(60).Str("entry").Int(1);
    auto quest = Decode<GdsQuestSet>(w.Take());
    EXPECT_EQ(quest->StartTime, 1000);
    EXPECT_EQ(quest->EasyQuestList, (std::vector<std::string>{"e1"}));
    EXPECT_FALSE(quest->NormalQuestList);
    ASSERT_TRUE(quest->HardQuestList);
    EXPECT_TRUE(quest->HardQuestList->empty());
    EXPECT_EQ(quest->Interval, 60);
    EXPECT_EQ(quest->PveListEntry, "entry");
    EXPECT_EQ(quest->QuestType, QuestType::TavernOfLegend);

    TableWriter sp;
    Base(sp, 12, "e").Nil().Str("popup").Str("banner").Int(100).Int(200).Write(std::vector<std::string>{"s"});
    // The last two numbers differ because PopupTime and PopupTimes are neighbours: 3600 is the
    // time and 4 the count.
    sp.Int(2).Int(3600).Int(4);
    auto event = Decode<GdsSPQuestSets>(sp.Take());
    EXPECT_EQ(event->BannerTemplate, "banner");
    EXPECT_EQ(event->EndTime, 200);
    EXPECT_EQ(event->ChooseCount, 2);
    EXPECT_EQ(event->PopupTime, 3600);
    EXPECT_EQ(event->PopupTimes, 4);
}

TEST(CampaignBinaryRecords, SpecialSeasonsAndProvinces) {
    TableWriter w;
    Base(w, 11, "sp").Str("display").Write(std::vector<std::string>{"i"}).Write(std::vector<std::string>{"boss"});
    w.Str("banner").Bool(true).ArrayHeader(1);
    // Three levels deep: a schedule is a name and a list, and that list's single entry is a pair
    // of start limit and province ids.
    w.ArrayHeader(2).Str("hard").ArrayHeader(1).ArrayHeader(2).Int(7200).Write(std::vector<std::string>{"spp"});
    w.Str("item").Str("img");
    auto season = Decode<GdsSPSeasons>(w.Take());
    EXPECT_EQ(season->ShowBoss, (std::vector<std::string>{"boss"}));
    EXPECT_TRUE(season->CanRepeat);
    ASSERT_EQ(season->Schedules.size(), 1u);
    EXPECT_EQ(season->Schedules[0]->DifficultyName, "hard");
    EXPECT_EQ(season->Schedules[0]->ProvinceSchedule[0]->StartLimit, 7200);
    EXPECT_EQ(season->Schedules[0]->ProvinceSchedule[0]->Province, (std::vector<std::string>{"spp"}));
    EXPECT_EQ(season->BannerImg, "img");

    TableWriter p;
    Base(p, 7, "spp").Str("display").Str("start").Str("end").Write(std::vector<std::string>{"s1", "s2"});
    auto province = Decode<GdsSPProvinces>(p.Take());
    EXPECT_EQ(province->EndDrama, "end");
    EXPECT_EQ(province->Stages, (std::vector<std::string>{"s1", "s2"}));
}

}  // namespace campaign_binary_records_test
