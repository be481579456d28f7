/*
 * Checks how the hero, equipment, monster and troop records turn into JSON and back, and what they
 * derive from their fields. Heroes and monsters are built with the same sample sword, so nested
 * equipment is covered along with its owner. The troop tests differ in that a troop looks up its
 * design record by base id, so their fixture loads a small Troop table first. Bad input is
 * expected to throw, while missing or null keys leave fields empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "base/Exceptions.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "net/records/EnemyInfo.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

using Json = nlohmann::ordered_json;

namespace {

// Two enchants go with two keys, since the counts have to match when the record is read. The keys
// run 2, 0 so that a conversion which sorted them would be noticed.
EquipmentInfo Sword() {
    EquipmentInfo sword;
    sword.Id = "eq_77";
    sword.BaseId = "sword";
    sword.Level = 12;
    sword.Enchants = {EquipmentBuffData("crit", 40), EquipmentBuffData("attack", 85)};
    sword.EnchantKeys = {2, 0};
    return sword;
}

}  // namespace

TEST(HeroInfoTest, JsonUsesTheDeclaredKeysAndSkipsMaxHp) {
    // The distinct numbers show where each argument lands: 40 comes out as grow_star and 1200 as
    // left_hp in the text below.
    HeroInfo hero("H1", 3, 60, 5, 40, std::vector{Sword()}, 1200, "01");
    hero.Id = "owned_9";
    hero.MaxHp = 5000;
    Json json = hero;
    // Comparing the dumped text instead of parsed objects fixes the key order too.
    EXPECT_EQ(json.dump(), R"({"base_id":"H1","ascension_level":3,"level":60,"skill_level":5,"left_hp":1200,)"
                           R"("id":"owned_9","grow_star":40,"equipments":[{"id":"eq_77","base_id":"sword",)"
                           R"("level":12,"enchants":[{"base_id":"crit","percentage":40},{"base_id":"attack",)"
                           R"("percentage":85}],"enchant_keys":[2,0]}],"talent":"01"})");

    auto back = json.get<HeroInfo>();
    EXPECT_EQ(back.MaxHp, 0) << "not serialised";
    EXPECT_EQ(back.EquipmentInfos, hero.EquipmentInfos);
    EXPECT_EQ(back.Ascend, 3);
    EXPECT_EQ(back.Id, "owned_9");

    // Null and missing keys are both accepted. The equipment list is optional, and its null
    // survives a write as null, so "no list" never turns into an empty list.
    auto sparse = Json::parse(R"({"base_id": "H2", "talent": null, "equipments": null})").get<HeroInfo>();
    EXPECT_EQ(sparse.BaseId, "H2");
    EXPECT_EQ(sparse.Level, 0) << "a missing key leaves the field empty";
    EXPECT_FALSE(sparse.EquipmentInfos) << "no list, as opposed to an empty one";
    EXPECT_TRUE(Json(sparse).at("equipments").is_null());
    EXPECT_TRUE(Json::parse(R"({"equipments": []})").get<HeroInfo>().EquipmentInfos->empty());
    EXPECT_ANY_THROW(Json::parse(R"({"level": "sixty"})").get<HeroInfo>()) << "a value of the wrong kind";
}

// Layers are counted from the left until a 2: "0102" gives 3 because 0, 1 and 0 come before it,
// "2" gives 0 at once, and "011" has no 2 and counts its full length.
TEST(HeroInfoTest, TalentLevelCountsLeadingSetLayers) {
    struct Case {
        const char* talent;
        int32_t level;
    };
    for (const auto& c : {Case{"", 0}, Case{"2", 0}, Case{"012", 2}, Case{"0102", 3}, Case{"011", 3}}) {
        HeroInfo hero;
        hero.Talent = c.talent;
        EXPECT_EQ(hero.TalentLevel(), c.level) << c.talent;
        MonsterInfo monster("M1", 1, 1, {}, c.talent);
        EXPECT_EQ(monster.TalentLevel(), c.level) << c.talent;
    }
    // Assigning a malformed talent does not fail; the error comes when the bad layer is read. In
    // "1x" index 0 gives 1, index 1 is no digit, and index 2 lies past the end, each error with
    // its own exception type.
    HeroInfo hero;
    hero.Talent = "1x";
    EXPECT_EQ(hero.GetTalent(0), 1);
    EXPECT_THROW(hero.GetTalent(1), FormatException);
    EXPECT_THROW(hero.GetTalent(2), IndexOutOfRangeException);
}

TEST(EquipmentInfoTest, EveryEnchantNeedsItsSlot) {
    Json json = Sword();
    EXPECT_EQ(json.get<EquipmentInfo>(), Sword());
    // One key is left for two enchants, so reading must refuse the record instead of pairing them
    // up partially.
    json["enchant_keys"] = Json::array({2});
    EXPECT_THROW(json.get<EquipmentInfo>(), ArgumentException);
}

TEST(MonsterInfoTest, EachInstanceHasItsOwnIdAndOnlyEquipmentIsWritten) {
    std::set<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        MonsterInfo monster("M1", 10, 2, std::vector{Sword()}, "0");
        // The id has the usual text layout of a GUID: 36 characters with the first dash at index
        // 8.
        EXPECT_EQ(monster.OnlyId().size(), 36u);
        EXPECT_EQ(monster.OnlyId()[8], '-');
        ids.insert(monster.OnlyId());
    }
    EXPECT_EQ(ids.size(), 3u) << "monsters of one id are told apart";
    MonsterInfo monster("M1", 10, 2, std::vector{Sword()}, "0");
    Json json = monster;
    // Id, level and talent were all given, yet equipments is the only key. The check is an ASSERT
    // because the lookups below rely on that key.
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json.at("equipments").at(0).at("base_id"), "sword");
    EXPECT_TRUE(Json(MonsterInfo("M2", 1, 1, std::nullopt, "")).at("equipments").is_null());
}

// Loads design data holding the single troop t1, which must be in place before a test builds a
// troop with a base id.
class TroopInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the base keys: the troop record reads what it needs and leaves the rest empty.
        fetchers_.SetRecords("Troop", {{"t1", TableWriter().ArrayHeader(3).Str("t1").Str("archers").Str("").Take()}});
        loader_ = std::make_unique<testsupport::GameDataLoader>(fetchers_);
        loader_->Load(testsupport::GameDataMode::Binary);
    }
    testsupport::TableFetchers fetchers_;
    // Declared after the fetchers it is built from, so it is destroyed before them.
    std::unique_ptr<testsupport::GameDataLoader> loader_;
};

TEST_F(TroopInfoTest, LooksUpItsDesignRecordOrStaysEmpty) {
    auto troop = Json::parse(R"({"base_id": "t1", "level": 7})").get<TroopInfo>();
    ASSERT_NE(troop.GdsTroop, nullptr);
    EXPECT_EQ(troop.GdsTroop->Name, "archers");
    EXPECT_EQ(troop.Level, 7);
    EXPECT_EQ(Json(troop).dump(), R"({"base_id":"t1","level":7})");

    auto empty = Json::parse(R"({"base_id": "", "level": 7})").get<TroopInfo>();
    EXPECT_TRUE(empty.BaseId.empty());
    EXPECT_EQ(empty.Level, 0) << "an empty base id leaves the whole snapshot empty";
    EXPECT_EQ(empty.GdsTroop, nullptr);
    EXPECT_EQ(Json::object().get<TroopInfo>().GdsTroop, nullptr);

    // The message is checked as well as the type, hence the try block; ADD_FAILURE runs only if
    // the constructor returns normally.
    try {
        TroopInfo("t404", 1);
        ADD_FAILURE() << "unknown troop accepted";
    } catch (const KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "not found data with Id:t404");
    }

    // The copy ends up pointing at the very same design record as its source, not at a duplicate.
    TroopInfo copy;
    copy.ProcessAfterClone(troop);
    EXPECT_EQ(copy.GdsTroop, troop.GdsTroop);

    EnemyInfo opponent(2, 1, "pos_2", nullptr, std::make_shared<HeroInfo>(), std::make_shared<TroopInfo>(troop));
    EXPECT_EQ(opponent.TroopInfo()->GdsTroop, troop.GdsTroop);
    EXPECT_EQ(opponent.MonsterInfo(), nullptr);
}
