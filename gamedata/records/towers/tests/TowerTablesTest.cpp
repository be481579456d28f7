/*
 * Checks that tower table rows give the same records from JSON and from binary, and pins down
 * several lookups and byte layouts. The fixture turns one set of sample rows into either form,
 * hands the tables to the fetchers and runs a loader; the tests then read the records through
 * GdsManager's static dictionaries and accessors. Because that state is shared by the whole
 * process, a test has to load before it reads, and teardown drops the loader again. The last two
 * tests use no fixture: they write records element by element with TableWriter and decode them
 * directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/SkillRecordLayouts.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/records/towers/GdsChallengeBattleSetting.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/records/towers/GdsTitanSetting.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

namespace tower_tables_test {

using Json = nlohmann::ordered_json;
using testsupport::GameDataMode;

namespace {

// Copies the record into a shared pointer because Decode reads that same form, in which a record
// may also be nil. The bytes serve as a comparison value too, so records need no equality operator
// of their own.
template <class T>
std::vector<uint8_t> Encode(const T& record) {
    return TableWriter().Write(std::make_shared<T>(record)).Take();
}

template <class T>
std::shared_ptr<T> Decode(const std::vector<uint8_t>& bytes) {
    return MessagePackSerializer::Deserialize<std::shared_ptr<T>>(bytes);
}

// Rows of the tower tables by table name; every row names its id.
Json SampleRows() {
    // The outer keys are the table names that Load passes on and EncodeRow branches on. The inner
    // keys repeat each row's id, since binary entries are filed under them. cb2 leaves out keys
    // that cb1 has, such as display_name and unlock_cost, so absent values pass through both forms
    // as well. The province "gone" gets no row in Load, which leaves mode 3 of "ce" without a
    // province.
    return Json::parse(R"({
      "ChallengeBattle": {
        "cb1": {"id": "cb1", "name": "n", "display_name": "d", "theme_tint": "00FF00", "boss_premier_buff": "buff9",
          "ab_group": {"A": 9000}, "special_rules": [{"special_rule": "r", "min": 1, "max": 2}],
          "special_realm": [1], "special_element": [2, 5], "battle_skill": [{"stage_skill": "sk", "turns": 3}],
          "normal_stages": [{"monster_level_formula": "f", "boss_level_formula": "g", "battle_views": ["bv"]}],
          "elite_stages": [{"monster_level_formula": "e"}], "boss_stages": [], "unlock_cost": [["c", ["p-gem", 5]]]},
        "cb2": {"id": "cb2", "name": "n", "boss_premier_buff": "nobuff", "ab_group": {}, "special_rules": [],
          "special_realm": [], "special_element": [], "normal_stages": [], "elite_stages": [], "boss_stages": []}},
      "ChallengeBattleSetting": {
        "1": {"id": "1", "name": "s", "boss_stage_index": [9], "elite_stage_index": [4],
          "fight_cost": [[["c", ["i-cbe", 1]]]], "unlock_cost": [["b", ["p-level", 15, -1]]]}},
      "ChallengeEvent": {
        "ce": {"id": "ce", "name": "n", "op_area": ["eu"], "requirement": [["b", ["p-level", 3, -1]]],
          "challenge_modes": [
            {"province": "p1", "ranking_reward": [{"ranking_begin": 1, "ranking_end": 2, "rewards": []}],
             "hero_constraint": [["hs", {"star": 4}]], "troop_constraint": [], "item_constraint": []},
            {"province": "p2", "ranking_reward": [], "hero_constraint": [], "troop_constraint": [], "item_constraint": []},
            {"province": "p3", "ranking_reward": [], "hero_constraint": [], "troop_constraint": [], "item_constraint": []},
            {"province": "gone", "ranking_reward": [], "hero_constraint": [], "troop_constraint": [], "item_constraint": []}]}},
      "EventTower": {
        "t1": {"id": "t1", "name": "n", "init_battle": "cb1", "hero_constraint": [["hs", {"star": 4}]],
          "schedule": [{"view_time_start": 1, "view_time_end": 9, "fight_time_start": 2, "fight_time_end": 8}],
          "progress_chest": [{"stages_cleared": 3, "chest_image": "ci", "chest_open_image": "co",
                              "bubble_key": "bk", "pay_chest": "pc", "free_chest": [[0, 0, ["u", ["i-coin", 4]]]]}],
          "rank_rewards": [{"ranking_begin": 1, "ranking_end": 9, "rewards": [[0, 0, ["u", ["i-coin", 1]]]]}],
          "talent_tokens": [[0, 0, ["u", ["i-token", 2]]]], "lose_cost": [["c", ["i-ticket", 1]]]}},
      "TrainTowerSetting": {
        "1": {"id": "1", "name": "n", "daily_fights_price": [[["c", ["p-gem", 10]]]], "reset_time": 5,
          "floor_clear_reward": [{"floor_min": 1, "floor_max": 5, "fixed_reward": []}],
          "time_reward": [{"floor_min": 1, "floor_max": 5,
                           "reward_with_energy": [{"id": 2, "reward_duration": 0.5, "reward_energy": 3.25}]}],
          "time_reward_enenrgy": {"2": 40}, "team_power_display": ["1k"]}},
      "TitanSetting": {
        "1": {"id": "1", "name": "n", "titan_drama": "td", "titan_battle_time": 90,
          "titan_star_level": {"1": [1, 2], "2": [3]}}},
      "WorldBoss": {
        "0": {"id": "0", "name": "n", "get_time": {"2": 3600}, "damage_misson": {"10": "a"},
          "get_cost": [[["c", ["p-gem", 1]]]], "player_cost": [["b", ["p-level", 30, -1]]]}},
      "WorldBossStage": {
        "w1": {"id": "w1", "name": "n", "boss_stage": "s9",
          "ranking_rewards": [{"ranking_begin": 1, "ranking_end": 1, "rewards": []}],
          "damage_rewards": {"100": [[0, 0, ["u", ["i-coin", 1]]]]}}}
    })");
}

// The row comes back without an id; Load fills it in from the key under which the row is stored.
Json ProvinceRow(const std::vector<std::string>& stages) {
    Json row = Json::parse(R"({"name": "p", "daily_quest_unlock_level": [], "daily_quest_icon_paths": [],
        "daily_quest_element_color": "0"})");
    row["stages"] = stages;
    return row;
}

// Holds the table sources and the loader for one test. Load may run more than once in a test, but
// the records of the earlier form must be captured first, as Fingerprint does by copying them into
// bytes.
class TowerTables : public ::testing::Test {
protected:
    void TearDown() override { loader_.reset(); }

    // The sample rows as JSON tables, or as binary tables of the records built from them. Provinces are
    // always JSON rows; the battle buff table holds "buff9".
    void Load(GameDataMode mode) {
        Json rows = SampleRows();
        for (const auto& [table, records] : rows.items()) {
            // In JSON mode the whole table goes in as one text, an object keyed by row id.
            if (mode == GameDataMode::Json) {
                fetchers_.SetJson(table, records.dump());
                continue;
            }
            // In binary mode each row first passes through the record's JSON constructor, so the
            // bytes hold whatever defaults that constructor filled in. The two forms can therefore
            // be compared byte for byte later.
            std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
            for (const auto& [id, row] : records.items()) entries.emplace_back(id, EncodeRow(table, row));
            fetchers_.SetRecords(table, entries);
        }
        Json provinces = Json::object();
        // s2 is listed under both p1 and p2, so a search by stage has two candidates and its order
        // becomes visible. The other stages belong to one province each.
        provinces["p1"] = ProvinceRow({"s1", "s2"});
        provinces["p2"] = ProvinceRow({"s2", "s3"});
        provinces["p3"] = ProvinceRow({"s4"});
        for (auto& [id, row] : provinces.items()) row["id"] = id;
        auto buff = std::make_shared<GdsBattleBuff>();
        buff->Id = "buff9";
        buff->Turns = 2;
        if (mode == GameDataMode::Json) {
            fetchers_.SetJson("Province", provinces.dump());
        }
        // The buff table is binary in both modes. Like the other tables it is set before the
        // loader is built and run.
        fetchers_.SetRecords("BattleBuff", {{"buff9", TableWriter().Write(buff).Take()}});
        loader_ = std::make_unique<testsupport::GameDataLoader>(fetchers_);
        loader_->Load(mode);
        if (mode == GameDataMode::Binary) {
            // The province reader is tested with the campaign; here its JSON rows stand in.
            std::string text = provinces.dump();
            // Assigned after the load, so this dictionary is the one in place when the test body
            // runs. The lambda captures the text by value because the dictionary outlives this
            // function, whose locals a reference would point to.
            GdsManager::IdProvinceDictionary = std::make_unique<GdsDataDictionary<GdsProvince>>(
                "Province", nullptr, [text](const std::string&, GdsTextCallback done) { done(text); },
                [](const Json& row) { return std::make_shared<GdsProvince>(row); });
        }
    }

    // Titan settings have no branch of their own and take the final return. A table added to
    // SampleRows needs a branch here, or its rows would be built as titan settings.
    static std::vector<uint8_t> EncodeRow(const std::string& table, const Json& row) {
        if (table == "ChallengeBattle") return Encode(GdsChallengeBattle(row));
        if (table == "ChallengeBattleSetting") return Encode(GdsChallengeBattleSetting(row));
        if (table == "ChallengeEvent") return Encode(GdsChallengeEvent(row));
        if (table == "EventTower") return Encode(GdsEventTower(row));
        if (table == "TrainTowerSetting") return Encode(GdsTrainTowerSetting(row));
        if (table == "WorldBoss") return Encode(GdsWorldBoss(row));
        if (table == "WorldBossStage") return Encode(GdsWorldBossStage(row));
        return TitanBytes(GdsTitanSetting(row));
    }

    // The titan's own binary form.
    static std::vector<uint8_t> TitanBytes(const GdsTitanSetting& titan) {
        TableWriter w;
        // Six elements in fixed order, the last being the star levels. These are written flat: a
        // pair count in an array header, then key and list in turn. The sample {"1": [1, 2], "2":
        // [3]} becomes header 2, then 1, [1, 2], 2, [3], so the header counts pairs and not the
        // four values behind it. TitanStarLevel must be set, since it is dereferenced here.
        w.ArrayHeader(6).Str(titan.Id).Str(titan.Name).Str(titan.ABGroup).Str(titan.TitanDramaId);
        w.Int(titan.TitanBattleTime).ArrayHeader(static_cast<uint32_t>(titan.TitanStarLevel->size()));
        for (const auto& [stars, levels] : *titan.TitanStarLevel) w.Int(stars).Write(levels);
        return w.Take();
    }

    // Every loaded record of the tower tables, by its binary encoding.
    static std::map<std::string, std::vector<uint8_t>> Fingerprint() {
        // The keys are labels local to this test, not table ids. Each lookup is dereferenced at
        // once, so all the sample rows must be loaded. The titan goes through TitanBytes, which
        // writes its flat star pairs.
        std::map<std::string, std::vector<uint8_t>> print;
        print["cb1"] = Encode(*GdsManager::IdChallengeBattleDictionary->Item("cb1"));
        print["cb2"] = Encode(*GdsManager::IdChallengeBattleDictionary->Item("cb2"));
        print["cbs"] = Encode(*GdsManager::GdsChallengeBattleSetting());
        print["ce"] = Encode(*GdsManager::IdChallengeEventDictionary->Item("ce"));
        print["t1"] = Encode(*GdsManager::IdEventTowerDictionary->Item("t1"));
        print["train"] = Encode(*GdsManager::IdTrainTowerSettingDictionary->Item("1"));
        print["titan"] = TitanBytes(*GdsManager::GdsTitanSetting());
        print["boss"] = Encode(*GdsManager::GdsWorldBoss());
        print["w1"] = Encode(*GdsManager::IdWorldBossStageDictionary->Item("w1"));
        return print;
    }

    // Declared before loader_, which is built from it: members are destroyed in reverse order, so
    // the fetchers outlive the loader.
    testsupport::TableFetchers fetchers_;
    std::unique_ptr<testsupport::GameDataLoader> loader_;
};

}  // namespace

TEST_F(TowerTables, JsonAndBinaryFormsGiveEqualRecords) {
    Load(GameDataMode::Json);
    auto fromJson = Fingerprint();
    // Destroys the first loader before the second is made. The assignment inside Load alone would
    // construct the new one while the old one still existed.
    loader_.reset();
    Load(GameDataMode::Binary);
    auto fromBinary = Fingerprint();
    // A label absent from the binary side would yield an empty vector through operator[] and fail
    // the comparison, so a lost record shows up here.
    for (const auto& [name, bytes] : fromJson) EXPECT_EQ(fromBinary[name], bytes) << name;

    // A few members checked through the store's binary path.
    const auto* tower = GdsManager::IdEventTowerDictionary->Item("t1");
    EXPECT_EQ(tower->ProgressChest->EventFloorChests[0]->ChestImageOpen, "co");
    EXPECT_EQ(tower->TalentTokens->Items.size(), 1u);
    // Items is optional, and the next line dereferences it, so the test has to stop here if it is
    // unset.
    ASSERT_TRUE(tower->HeroConstraint->Items);
    EXPECT_EQ(tower->HeroConstraint->Items->size(), 1u);
    const auto* train = GdsManager::IdTrainTowerSettingDictionary->Item("1");
    // 3.25 has an exact float form, so the conversion from the JSON number loses nothing.
    EXPECT_FLOAT_EQ((*train->TimeReward[0]->RewardDurationList)[0]->Energy, 3.25f);
    EXPECT_EQ(GdsManager::GdsWorldBoss()->ChallengeTimeCostList.size(), 1u);
    // The JSON key "2" is text, while the record's key is the integer 2.
    EXPECT_EQ(*GdsManager::GdsTitanSetting()->TitanStarLevel->get(2), (std::vector<int32_t>{3}));
}

TEST_F(TowerTables, SettingRecordsAreCached) {
    Load(GameDataMode::Json);
    const auto* setting = GdsManager::GdsChallengeBattleSetting();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->BossStageIndex, (std::vector<int32_t>{9}));
    // Compares addresses, not contents: a second call must hand back the same record instead of
    // building another.
    EXPECT_EQ(GdsManager::GdsChallengeBattleSetting(), setting);
    EXPECT_EQ(GdsManager::GdsTitanSetting()->TitanBattleTime, 90);
    EXPECT_EQ(GdsManager::GdsWorldBoss()->Id, "0");
    EXPECT_EQ(GdsManager::GdsWorldBoss(), GdsManager::GdsWorldBoss());
}

TEST_F(TowerTables, PremierBattleBuff) {
    Load(GameDataMode::Binary);
    // cb1 names "buff9", the one row of the battle buff table, whose Turns is 2. The method
    // resolves that id through the loaded store, so the buff table must be loaded along with the
    // battles.
    const auto* buff = GdsManager::IdChallengeBattleDictionary->Item("cb1")->PremierBattleBuff();
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->Turns, 2);
    EXPECT_EQ(GdsManager::IdChallengeBattleDictionary->Item("cb2")->PremierBattleBuff(), nullptr);  // unknown id
}

TEST_F(TowerTables, ChallengeEventStagesByMode) {
    Load(GameDataMode::Json);
    const auto* event = GdsManager::IdChallengeEventDictionary->Item("ce");
    // Index 1 is the second challenge mode, whose province p2 lists s2 and s3.
    EXPECT_EQ(event->GetStagesByModesIndex(1), (std::vector<std::string>{"s2", "s3"}));
    // For s9 the search runs through all four modes, including the one whose province has no row,
    // and ends with -1 instead of throwing.
    struct Case {
        const char* stage;
        int32_t mode;
    };
    // s2 lies in the provinces of modes 0 and 1: the first wins. A mode whose province is missing is passed by.
    for (const Case& c : {Case{"s1", 0}, Case{"s2", 0}, Case{"s3", 1}, Case{"s4", 2}, Case{"s9", -1}})
        EXPECT_EQ(event->GetModesIndexByStageId(c.stage), c.mode) << c.stage;
    // The event has four modes, so 0 to 3 are valid; 4 is the first index past the end.
    EXPECT_THROW(event->GetStagesByModesIndex(4), ArgumentOutOfRangeException);
    EXPECT_THROW(event->GetStagesByModesIndex(-1), ArgumentOutOfRangeException);
    // Index 3 is in range, but its province "gone" has no row. Asking for that mode's stages
    // directly throws, whereas the search by stage skips the mode.
    EXPECT_THROW(event->GetStagesByModesIndex(3), KeyNotFoundException);
}

TEST_F(TowerTables, TrainTowerSettingByPlayerGroup) {
    auto variant = [](const char* id, const char* group) {
        auto record = std::make_shared<GdsTrainTowerSetting>();
        record->Id = id;
        record->ABGroup = group;
        return std::make_pair(std::string(id), TableWriter().Write(record).Take());
    };
    // The order of the rows matters to the cases below: "a" stands before "b", the row without a
    // group comes third, and "b2" repeats group B after it.
    fetchers_.SetRecords("TrainTowerSetting",
                         {variant("a", "A"), variant("b", "B"), variant("all", ""), variant("b2", "B")});
    loader_ = std::make_unique<testsupport::GameDataLoader>(fetchers_);
    loader_->Load(GameDataMode::Binary);
    const auto* table = GdsManager::IdTrainTowerSettingDictionary.get();
    struct Case {
        std::vector<std::string> groups;
        const char* id;
    };
    // The first row in table order whose group the player has wins. Groups {B, A} give "a"
    // although B is named first, and {B} gives "b", not the later "b2". With no matching group, or
    // no groups at all, the row with the empty group serves as the fallback.
    for (const Case& c : {Case{{"B", "A"}, "a"}, Case{{"B"}, "b"}, Case{{"C"}, "all"}, Case{{}, "all"}}) {
        const auto* chosen = GdsManager::GetDataByUserGroup(&c.groups, table);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->Id, c.id);
    }
}

// Feeds the titan reader hand-written bytes: regular, overlong, nil, duplicate, undercounted and
// truncated records.
TEST(TitanSettingReader, FixedOrderAndStarPairs) {
    TableWriter w;
    w.ArrayHeader(6).Str("1").Str("titan").Nil().Str("drama").Int(45).ArrayHeader(2);
    // Star 3 is written before star 1, so the check on begin() below shows that stream order is
    // kept and not sorted. Star 1 has an empty list, which must still produce an entry.
    w.Int(3).Write(std::vector<int32_t>{7, 8}).Int(1).Write(std::vector<int32_t>{});
    auto titan = Decode<GdsTitanSetting>(w.Take());
    ASSERT_NE(titan, nullptr);
    EXPECT_EQ(titan->TitanDramaId, "drama");
    EXPECT_EQ(titan->TitanBattleTime, 45);
    ASSERT_TRUE(titan->TitanStarLevel);
    ASSERT_EQ(titan->TitanStarLevel->size(), 2u);
    EXPECT_EQ(titan->TitanStarLevel->begin()->first, 3);
    EXPECT_TRUE(titan->TitanStarLevel->get(1)->empty());

    TableWriter none;
    // The header announces seven elements and one follows the star pairs; the record must still
    // decode.
    none.ArrayHeader(7).Str("1").Str("t").Str("").Str("d").Int(1).ArrayHeader(0).Str("surplus");
    auto empty = Decode<GdsTitanSetting>(none.Take());
    ASSERT_TRUE(empty->TitanStarLevel);  // a binary row always has the dictionary
    EXPECT_TRUE(empty->TitanStarLevel->empty());

    // A nil in place of the record gives a null pointer, not an empty record.
    EXPECT_EQ(Decode<GdsTitanSetting>(TableWriter().Nil().Take()), nullptr);

    TableWriter duplicate;
    duplicate.ArrayHeader(6).Str("1").Str("t").Nil().Nil().Int(1).ArrayHeader(2);
    // Star 1 appears twice with different lists. The read must fail instead of letting either list
    // win.
    duplicate.Int(1).Write(std::vector<int32_t>{1}).Int(1).Write(std::vector<int32_t>{2});
    EXPECT_ANY_THROW(Decode<GdsTitanSetting>(duplicate.Take()));

    // The header's count is not consulted: a count of 5 still reads the six values.
    TableWriter undercounted;
    undercounted.ArrayHeader(5).Str("1").Str("t").Nil().Nil().Int(1).ArrayHeader(1).Int(2).ArrayHeader(0);
    auto read = Decode<GdsTitanSetting>(undercounted.Take());
    ASSERT_TRUE(read && read->TitanStarLevel);
    EXPECT_TRUE(read->TitanStarLevel->get(2));
    // A record that lacks its star levels fails at the end of the bytes.
    TableWriter shortRecord;
    // Five values follow the header, so the reader finds no bytes where the star pair count should
    // be.
    shortRecord.ArrayHeader(6).Str("1").Str("t").Nil().Nil().Int(1);
    EXPECT_ANY_THROW(Decode<GdsTitanSetting>(shortRecord.Take()));
}

TEST(TowerBinaryLayouts, ChestAndStageElementOrder) {
    TableWriter chest;
    // The three headers are the list record with its single field, the array of one chest, and the
    // chest's six elements. Every text differs, so two swapped fields would be noticed.
    chest.ArrayHeader(1).ArrayHeader(1).ArrayHeader(6).Int(4).Str("closed").Str("open").Str("bubble").Str("pack").Nil();
    auto list = Decode<EventFloorChestList>(chest.Take());
    ASSERT_EQ(list->EventFloorChests.size(), 1u);
    const auto& c = *list->EventFloorChests[0];
    EXPECT_EQ(c.StagesCleared, 4);
    EXPECT_EQ(c.ChestImageOpen, "open");
    EXPECT_EQ(c.PayChest, "pack");
    EXPECT_EQ(c.FreeChest, nullptr);

    TableWriter stage;
    // The nil in third place leaves the optional list of battle views unset, which differs from an
    // empty list.
    stage.ArrayHeader(3).Str("m").Str("b").Nil();
    auto decoded = Decode<GdsChallengeStage>(stage.Take());
    EXPECT_EQ(decoded->BossLevel, "b");
    EXPECT_FALSE(decoded->BattleViewIdList);
}

}  // namespace tower_tables_test
