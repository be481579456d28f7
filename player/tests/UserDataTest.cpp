/*
 * Builds players from JSON text with UserData::GetUserDataFromJson and checks the stored fields,
 * the text written back by ToString and the errors raised on bad input. The cases depend on three
 * states being told apart: a key left out, a key set to null and a key with a value. Many also
 * depend on entries staying in document order. Most cases own their player, but the reset case
 * works on static events and a static dictionary, so it empties the shared reset registry before
 * and after itself.
 */
#include "player/UserData.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "foundation/StaticResetRegistry.h"
#include "net/records/RecordJson.h"
#include "player/PlayerResets.h"
#include "testsupport/PlayerJson.h"

namespace {

using Json = nlohmann::ordered_json;

// Goes through text instead of handing the Json value over, so each case runs the real parser. The
// alias is ordered_json, which keeps keys in insertion order; with the sorting json type, dump()
// would reorder them and the order checks would prove nothing.
std::shared_ptr<UserData> Load(const Json& player) { return UserData::GetUserDataFromJson(player.dump()); }

// Collects the keys in iteration order and does not sort them, so comparing the result with a
// vector checks order as well as content. It works for maps that iterate as pairs whose key
// converts to std::string.
template <class Map>
std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

}  // namespace

// Without a key in the document, a field takes one of two forms: the holdings stay none, while
// containers such as SummonTimes are created empty. Code that reads a holding must therefore test
// it before use, even after a successful load.
TEST(UserDataTest, AFreshRecordCreatesItsContainersAndLeavesTheHoldingsNone) {
    // An unknown key is skipped without an error, so a document with extra keys still loads.
    auto user = Load({{"id", "p1"}, {"not_a_key", 5}});
    EXPECT_EQ(user->Id, "p1");
    EXPECT_FALSE(user->HeroDictionary);
    EXPECT_FALSE(user->TroopDictionary);
    EXPECT_FALSE(user->Teams);
    EXPECT_FALSE(user->Buildings);
    EXPECT_FALSE(user->ItemDictionary);
    EXPECT_FALSE(user->Equipments);
    EXPECT_FALSE(user->ChannelGem);
    EXPECT_FALSE(user->ChannelJade);
    EXPECT_FALSE(user->AdViewDic);
    ASSERT_TRUE(user->SummonTimes);
    EXPECT_TRUE(user->SummonTimes->empty());
    ASSERT_TRUE(user->TeamTypeDictionary);
    ASSERT_TRUE(user->AllianceMissionData);
    ASSERT_TRUE(user->AllianceMissionData->DailyTasks);
    ASSERT_TRUE(user->GuideTaskDic);
    ASSERT_TRUE(user->QuestionTowerData);
    ASSERT_TRUE(user->Missions);
    // The document gives no week value, so Weekends is what a record holds when nothing was read
    // for it.
    EXPECT_EQ(user->CurrWeekEnum, WeekEnum::Weekends);
}

// An explicit null differs from a missing key. Leaving out summon_times gives an empty container,
// but null removes the created one and leaves none. Plain fields cannot be none, so null gives
// them the empty text or zero.
TEST(UserDataTest, NullStoresNoneAlsoOverACreatedContainer) {
    auto user = Load({{"ad_views", nullptr},
                      {"summon_times", nullptr},
                      {"alliance_mission", nullptr},
                      {"nickname", nullptr},
                      {"level", nullptr}});
    EXPECT_FALSE(user->AdViewDic);
    EXPECT_FALSE(user->SummonTimes);
    EXPECT_FALSE(user->AllianceMissionData);
    EXPECT_EQ(user->Nickname, "");
    EXPECT_EQ(user->Level, 0);
}

TEST(UserDataTest, NestedRecordsKeepDocumentOrderAndTheirOwnKeys) {
    auto user = Load(Json::parse(R"({
        "heroes": {"5": {"id": "5", "base_id": "h_ember", "level": 12, "is_lock": true,
                         "active_used": {"AllianceWarAttack": 900, "1": 800}, "gve_used": {"0": true}},
                   "2": {"id": "2", "base_id": "h_tide", "update_time": 1700000000123}},
        "teams": {"0": {"id": "0", "heroes": {"1": "5", "0": "2"}}},
        "buildings": {"0": {"id": "0", "base_id": "1", "level": 7}},
        "equipments": {"e1": {"id": "e1", "enchants": {"2": {"base_id": "b1", "percentage": 40}}}},
        "special_teams": {"1": {"t1": {"id": "t1"}}},
        "force_pops": {"0": {"type": 0, "titan": {"top_three": [{"nickname": "a", "damage": 3}]}}},
        "train_tower": {"id": "tt", "stage": {"id": "s1", "stage_level": 4}, "stage_progress": {"s1": true}},
        "channel_gem": {"free": 10, "google": 5},
        "channel_jade": {"free": 7},
        "extra_normal_team": 3,
        "stronghold_lvl": 99
    })"));
    ASSERT_TRUE(user->HeroDictionary);
    // The ids are deliberately out of numeric order: a sorted map would give "2" before "5" and
    // fail here.
    EXPECT_EQ(Keys(*user->HeroDictionary), (std::vector<std::string>{"5", "2"}));
    const HeroData& ember = *user->HeroDictionary->front().second;
    EXPECT_EQ(ember.BaseId, "h_ember");
    EXPECT_EQ(ember.Level, 12);
    EXPECT_TRUE(ember.IsLock);
    ASSERT_TRUE(ember._activeUsed);
    // The two keys of active_used are written in different ways, one as a member name and one as
    // the number text "1", and both end up as enumeration keys in the same map.
    EXPECT_EQ(*ember._activeUsed->get(GdsEnumHeroUsedType::AllianceWarAttack), 900);
    EXPECT_EQ(*ember._activeUsed->get(GdsEnumHeroUsedType::TavernOfLegendEasy), 800);
    // 1700000000123 needs more than 32 bits, so this also shows that the time is not cut down on
    // the way in.
    EXPECT_EQ(user->HeroDictionary->back().second->UpdateTime, 1700000000123);
    EXPECT_EQ(Keys(user->Teams->front().second.Heroes), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(user->Equipments->front().second->Enchants->get(2)->Percentage, 40);
    // RankArenaTeams finds its single team under key "1" of special_teams. The keys behind the
    // other team views are covered in PlainViewsOfTheFields.
    EXPECT_EQ(user->RankArenaTeams().size(), 1u);
    EXPECT_EQ(user->ForcePopDic->get(0)->Titan->PlayerRecordList->at(0).Damage, 3);
    EXPECT_EQ(user->TrainTower->Stage()->StageLevel, 4);
    // The JSON key and the field name differ here: "google" fills Android. Renaming either side on
    // its own breaks the load of this value.
    EXPECT_EQ(user->ChannelGem->Android, 5);
    EXPECT_EQ(user->ChannelJade->Free, 7);

    // The private field is stored as it is: no team is added for it.
    EXPECT_EQ(user->_extraNormalTeam, 3);
    EXPECT_EQ(user->Teams->size(), 1u);

    // "stronghold_lvl" is not read; the text form writes the stronghold building's level.
    EXPECT_EQ(user->StrongHoldLevel(), 7);
    const Json text = Json::parse(user->ToString());
    EXPECT_EQ(text.at("stronghold_lvl"), 7);
    EXPECT_EQ(text.at("heroes").begin().key(), "5");
    // The hero was read with the key "AllianceWarAttack", yet it is written under "3": enumeration
    // keys go out as numbers whichever form came in.
    EXPECT_EQ(text.at("heroes").at("5").at("active_used").at("3"), 900);
    // The text form reads back to the same text.
    EXPECT_EQ(UserData::GetUserDataFromJson(text.dump())->ToString(), text.dump());
}

// The total is fixed on purpose: adding a field to the text form or dropping one changes the count
// and fails here, so the number has to be updated together with the record.
TEST(UserDataTest, TheTextFormWritesEveryKeyOnce) {
    // This player is constructed directly and never loaded, so the containers seen below come from
    // construction, not from the reader.
    UserData fresh;
    const Json text = Json::parse(fresh.ToString());
    // 191 keys of the record and the two of the data root.
    EXPECT_EQ(text.size(), 193u);
    EXPECT_TRUE(text.contains("update_time") && text.contains("id") && text.contains("stronghold_lvl"));
    EXPECT_EQ(text.at("stronghold_lvl"), 0) << "no stronghold without buildings";
    // A holding that is none is still written, as null, which keeps the number of keys the same
    // for every player. Reading that null back gives none again.
    EXPECT_TRUE(text.at("heroes").is_null());
    EXPECT_TRUE(text.at("summon_times").is_object());
    EXPECT_EQ(text.at("chat_channel_type"), -1) << "enumerations are written as numbers";
}

// The mirror has no empty form: a missing key and an explicit null both leave the pointer null,
// unlike summon_times, where the two differ.
TEST(UserDataTest, TheWorldBossMirrorIsReadFromItsKeyAndNoneWithoutIt) {
    EXPECT_EQ(UserData::GetUserDataFromJson(R"({"id": "p1"})")->WorldBossData, nullptr);
    EXPECT_EQ(UserData::GetUserDataFromJson(R"({"world_boss_data": null})")->WorldBossData, nullptr);
    auto user = UserData::GetUserDataFromJson(R"({"world_boss_data": {"boss_stage_id": "b2", "rank_index": 4,
        "max_damage": 9000000000, "buy_times": 1, "damage_list": [30, 20],
        "record_list": [{"id": "p7", "nick": "Ada", "damage": 12, "time": 50}], "claimed_task_ids": [100]}})");
    ASSERT_NE(user->WorldBossData, nullptr);
    const WorldBossData& boss = *user->WorldBossData;
    EXPECT_EQ(boss.BossStageId, "b2");
    EXPECT_EQ(boss.RankIndex, 4);
    // Nine billion is beyond the 32-bit range, while the entries of damage_list are held as
    // int32_t.
    EXPECT_EQ(boss.MaxDamage, 9000000000);
    EXPECT_EQ(boss.BuyTimes, 1);
    EXPECT_EQ(boss.DamageNumRankList, (std::vector<int32_t>{30, 20}));
    ASSERT_TRUE(boss.WorldBossHitRecords && boss.WorldBossHitRecords->size() == 1);
    EXPECT_EQ(boss.WorldBossHitRecords->front().NickName, "Ada");
    EXPECT_EQ(boss.ClaimedRewardList, std::vector<int32_t>{100});
    EXPECT_FALSE(Json::parse(user->ToString()).contains("world_boss_data")) << "the mirror is local";
    // A wrong kind deep inside the mirror must fail the load, and the message must name the nested
    // key. ADD_FAILURE is reached only if the load returns normally.
    try {
        UserData::GetUserDataFromJson(R"({"world_boss_data": {"rank_index": "first"}})");
        ADD_FAILURE() << "read";
    } catch (const record_json::JsonReadError& e) {
        EXPECT_NE(std::string(e.what()).find("world_boss_data.rank_index"), std::string::npos) << e.what();
    }
}

// Both spellings are accepted for map keys and for values: in selected_season_difficulty, "Normal"
// is read by name and the number 2 becomes Hard. Negative key texts work too, as "-1" gives
// Default.
TEST(UserDataTest, EnumerationKeysAreReadFromNumberTextsAndMemberNames) {
    auto user = Load(Json::parse(R"({
        "player_ban_type": {"1": 10, "BanChat": 30},
        "team_types": {"-1": "a", "ArenaTeam": "b"},
        "arena_formation_refresh_time": {"Top": 5, "0": 6},
        "extra_difficulty": {"s1": {"Hard": true, "0": false}},
        "selected_season_difficulty": {"s1": "Normal", "s2": 2}
    })"));
    EXPECT_EQ(*user->BanDictionary->get(BanType::BanLogin), 10);
    EXPECT_EQ(*user->BanDictionary->get(BanType::BanChat), 30);
    EXPECT_EQ(*user->TeamTypeDictionary->get(GdsEnumTeamType::Default), "a");
    EXPECT_EQ(*user->TeamTypeDictionary->get(GdsEnumTeamType::ArenaTeam), "b");
    // Top was listed before "0", and it stays in front: enumeration maps also keep document order
    // instead of sorting by value.
    EXPECT_EQ(user->ArenaFormationRefreshTime->front().first, GdsEnumArenaType::Top);
    EXPECT_EQ(*user->ArenaFormationRefreshTime->get(GdsEnumArenaType::Junior), 6);
    EXPECT_TRUE(*user->ExtraDifficulty->get("s1")->get(GdsEnumStageMode::Hard));
    EXPECT_FALSE(*user->ExtraDifficulty->get("s1")->get(GdsEnumStageMode::Easy));
    EXPECT_EQ(*user->SelectedSeasonDifficulty->get("s1"), GdsEnumStageMode::Normal);
    EXPECT_EQ(*user->SelectedSeasonDifficulty->get("s2"), GdsEnumStageMode::Hard);
}

// No value is converted or cut to fit. 4294967303 is 2^32 + 7, so keeping only its low 32 bits
// would quietly give level 7; 18446744073709551615 is 2^64 - 1, which a signed 64-bit number
// cannot hold. The 1 for a boolean, the fraction for a level and the unknown member names are
// refused as well. A root that is an array and text that is not JSON raise the same exception
// type, so callers need a single catch.
TEST(UserDataTest, AValueOfTheWrongKindOrWidthFailsTheWholeLoad) {
    const char* cases[] = {
        R"({"level": "x"})",
        R"({"level": 4294967303})",
        R"({"level": 1.5})",
        R"({"register_time": 18446744073709551615})",
        R"({"nickname": 5})",
        R"({"broadcast_is_close": 1})",
        R"({"heroes": []})",
        R"({"heroes": {"1": {"level": "2"}}})",
        R"({"player_ban_type": {"BanEverything": 1}})",
        R"({"team_types": {"9999999999": "a"}})",
        R"({"handbook_rewards": {"x": 1}})",
        R"({"chat_channel_type": "Nowhere"})",
        R"({"force_pops": {"0": {"titan": {"top_three": {}}}}})",
        R"([1, 2])",
        R"(not json)",
    };
    // SCOPED_TRACE adds the input text to any failure message, since all cases share one assertion
    // line.
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(UserData::GetUserDataFromJson(text), record_json::JsonReadError);
    }
    try {
        UserData::GetUserDataFromJson(R"({"heroes": {"7": {"level": 4294967303}}})");
        ADD_FAILURE() << "an out-of-width level was accepted";
    } catch (const record_json::JsonReadError& e) {
        // The path starts at the root name "player" and follows the JSON keys, including the map
        // key "7", so an error in a large document points at the exact entry.
        EXPECT_EQ(e.Path(), "player.heroes.7.level");
        EXPECT_STREQ(e.what(), "player.heroes.7.level: 4294967303 is outside the field's width");
    }
}

// The result is the highest key plus one, not the number of entries: keys 0, 3 and 7 give 8,
// although there are three. The type picks the map: 1 reads the heroes and 2 the troops, while 3
// gives 0 even with heroes present.
TEST(UserDataTest, MaxSomethingCountIsTheNextNumericKey) {
    struct Case {
        const char* troops;
        int32_t type;
        int32_t expected;
    };
    // Heroes "12" and "4" give 13, so the highest key counts and not the last one. One key that is
    // not a number, or that is too wide for 32 bits, turns the whole result into 0, whatever the
    // other keys are. Empty and none maps give 0 too.
    const Case cases[] = {
        {R"({"troops": {"0": {}, "3": {}, "7": {}}})", 2, 8},
        {R"({"troops": {"0": {}, "x": {}, "7": {}}})", 2, 0},
        {R"({"troops": {"0": {}, "4294967303": {}}})", 2, 0},
        {R"({"troops": {}})", 2, 0},
        {R"({})", 2, 0},
        {R"({"heroes": {"12": {}, "4": {}}})", 1, 13},
        {R"({"heroes": {"12": {}}})", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.troops);
        EXPECT_EQ(UserData::GetUserDataFromJson(c.troops)->GetMaxSomethingCount(c.type), c.expected);
    }
}

TEST(UserDataTest, PlainViewsOfTheFields) {
    auto user = Load(Json::parse(R"({
        "extra_equipment_num": 0, "extra_max_hero_num": 15,
        "special_teams": {"0": {"a": {"id": "a"}}, "7": {"b": {"id": "b"}, "c": {"id": "c"}}},
        "sku_buy_times": {"sku1": 2},
        "summon_times": {"p1": 3, "p2": 4}
    })"));
    // With an extra of 0 the result is 200, so that is the base the extra amount builds on.
    EXPECT_EQ(user->MaxEquipmentHolding(), 200);
    user->BuffMaxHeroNum = 5;
    // 15 from the record plus the buff of 5 set above gives 20. The buff is assigned on the
    // object, so the limit is worked out at the call and not stored at load.
    EXPECT_EQ(user->MaxHeroHolding(), 20);
    // The keys of special_teams separate the modes: "0" serves the challenge event and "7" the
    // event tower. Key "1" is absent here, so the arena view is an empty container, not an error.
    EXPECT_TRUE(user->RankArenaTeams().empty());
    EXPECT_EQ(user->ChallengeEventTeams().size(), 1u);
    EXPECT_EQ(user->EventTowerTeams().size(), 2u);
    EXPECT_EQ(user->GetSkuBuyTimes("sku1"), 2);
    EXPECT_EQ(user->GetSkuBuyTimes("sku2"), 0);
    // The times of the listed ids are added up: 3 for p1, 4 for p2 and nothing for the unknown p3.
    EXPECT_EQ(user->GetSummonIdTimes({"p1", "p2", "p3"}), 7);
    // Removes the container altogether, as a null in the document would, to show that the sum then
    // is 0 and no missing map is dereferenced.
    user->SummonTimes.reset();
    EXPECT_EQ(user->GetSummonIdTimes({"p1"}), 0);
}

// The registry is cleared first so that ResetAll runs just the player's resets, and cleared again
// so that they do not stay registered for later tests. Both handlers capture the local counter by
// reference while the events are static, so the handlers must be gone before this test returns.
// Invoking after the reset and still counting 0 proves that they are.
TEST(UserDataTest, TheResetClearsTheStaticEventsAndTheStagePositions) {
    StaticResetRegistry::Clear();
    RegisterPlayerResets();
    int raised = 0;
    UserData::WorldEnergyChangeEvent.Add([&] { ++raised; });
    UserData::Taskcomplete.Add([&](const std::string&) { ++raised; });
    UserData::_seasonProvinceStageInfoDictionary.insert_or_assign("s1", SeasonProvinceStageInfo{});
    StaticResetRegistry::ResetAll();
    StaticResetRegistry::Clear();
    UserData::WorldEnergyChangeEvent.Invoke();
    UserData::Taskcomplete.Invoke("t");
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(UserData::_seasonProvinceStageInfoDictionary.empty());
}

// Loads a document of at least 65536 bytes, to cover many entries at once where the other cases
// use a few.
TEST(UserDataTest, TheLargePlayerFixtureLoadsWhole) {
    const Json player = testsupport::LargePlayerJson(64 * 1024);
    const std::string text = player.dump();
    EXPECT_GE(text.size(), 64u * 1024);
    auto user = UserData::GetUserDataFromJson(text);
    ASSERT_TRUE(user->HeroDictionary && user->Equipments && user->Stages);
    EXPECT_EQ(user->HeroDictionary->size(), player.at("heroes").size());
    EXPECT_EQ(user->Equipments->size(), player.at("equipments").size());
    // Comparing ordered_json objects takes key order into account, so the heroes must come back
    // with the same keys in the same order, both across the map and inside each record.
    EXPECT_EQ(Json::parse(user->ToString()).at("heroes"), player.at("heroes"));
}
