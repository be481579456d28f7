/*
 * Checks the shared row helpers, the fighter, monster and sound records and the stage mode
 * conversion by building them from small inputs and comparing the results. The fighter checks
 * start from testsupport::FighterRow and add or erase single keys, so a changed result can be
 * traced to those keys. A monster is also written in binary form and read back through a pointer
 * to its base. Static state outlives a single test, so the tests that touch the manager and the
 * formula evaluator also call their resets.
 */
#include "gamedata/store/GdsAbstractBase.h"

#include <gtest/gtest.h>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsBaseSound.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "testsupport/FighterRows.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(GdsAbstractBaseTest, RowHelpers) {
    // The row keeps its keys in text order, which the front and back checks below rely on; a JSON
    // type that sorts its keys would put "10" before "2".
    Json row = Json::parse(R"({"list": [3, 1], "object": {"2": 5, "10": 7}, "same": {"1": 1, "01": 2},
                               "colours": ["red", 5, "BLUE"], "text": "x", "element": "4"})");
    EXPECT_EQ(GdsAbstractBase::GetDataFromArray<int32_t>(row, "list"), (std::vector<int32_t>{3, 1}));
    auto ints = GdsAbstractBase::GetIntKeyDataFromObject<int32_t>(row, "object");
    ASSERT_EQ(ints.size(), 2u);
    EXPECT_EQ(ints.front(), (std::pair<const int32_t, int32_t>{2, 5}));
    EXPECT_EQ(ints.back(), (std::pair<const int32_t, int32_t>{10, 7}));
    EXPECT_EQ(GdsAbstractBase::GetDataFromObject<int32_t>(row, "object").front().first, "2");
    // "1" and "01" are different JSON names but the same integer, and the clash fails instead of
    // letting the later value win.
    EXPECT_THROW(GdsAbstractBase::GetIntKeyDataFromObject<int32_t>(row, "same"), ArgumentException)
        << "two names that parse to one key";
    EXPECT_EQ(GdsAbstractBase::GetElementEnum(row), ElementEnum::Blue);

    // Case does not matter, as "red" and "BLUE" both match, but the whole word must: "reds" is
    // refused.
    EXPECT_EQ(GdsAbstractBase::GetEnum<ElementEnum>("red"), ElementEnum::Red);
    EXPECT_EQ(GdsAbstractBase::GetEnumListFromData<ElementEnum>(Json::parse(R"(["red", "BLUE"])")),
              (std::vector<ElementEnum>{ElementEnum::Red, ElementEnum::Blue}));
    EXPECT_THROW(GdsAbstractBase::GetEnum<ElementEnum>("reds"), ArgumentOutOfRangeException);
    // One bad element fails the whole list; the valid "red" and "BLUE" around it are not returned
    // on their own.
    EXPECT_THROW(GdsAbstractBase::GetEnumListFromData<ElementEnum>(row["colours"]), ArgumentOutOfRangeException)
        << "5 names no member";

    // Absence and the wrong kind fail; they are never read as empty.
    EXPECT_THROW(GdsAbstractBase::GetDataFromArray<int32_t>(row, "missing"), KeyNotFoundException);
    // Both helpers check the container's kind: an object is refused as an array here, and an array
    // as an object on the next line.
    EXPECT_THROW(GdsAbstractBase::GetDataFromArray<int32_t>(row, "object"), InvalidOperationException);
    EXPECT_THROW(GdsAbstractBase::GetDataFromObject<int32_t>(row, "list"), InvalidOperationException);
    EXPECT_THROW(GdsAbstractBase::ParseTextInt32(row, "text"), FormatException);
    // A missing or null "id" or "name" is the null (empty) text, so one nameless row fails no table.
    for (const char* text : {R"({"id": "1"})", R"({"id": "1", "name": null})"}) {
        GdsAbstractBase record{Json::parse(text)};
        EXPECT_EQ(record.Id, "1") << text;
        EXPECT_EQ(record.Name, "") << text;
    }
    EXPECT_EQ(GdsAbstractBase{Json::parse(R"({"name": "n"})")}.Id, "");
    // Being lenient about a missing or null name does not extend to other kinds: an array still
    // fails.
    EXPECT_THROW(GdsAbstractBase{Json::parse(R"({"id": "1", "name": [1]})")}, FormatException);
    GdsManager::ServerTable<GdsSku> skus;
    // The row has no "name" at all, so this repeats the rule above through a full server table
    // load.
    GdsManager::Init(R"({"p": {"id": "p", "output": []}})", skus,
                     [](const Json& row) { return std::make_shared<GdsSku>(row); });
    ASSERT_EQ(skus.size(), 1u);
    EXPECT_EQ(skus.front().second->Name, "");
    GdsManager::ResetStaticFields();
    EXPECT_EQ(GdsAbstractBase{Json::parse(R"({"id": 12, "name": "n", "ab_group": "B"})")}.ABGroup, "")
        << "the base leaves the group to the records that carry one";
}

TEST(GdsAbstractBaseTest, FighterRowAndBinaryForm) {
    // The two arguments come back as the record's Id and Attributes, as the checks after the
    // binary round trip show.
    GdsAbstractFighter hero(testsupport::FighterRow("h1", "attr1"));
    EXPECT_EQ(hero.Element, ElementEnum::Red);
    EXPECT_EQ(hero.GdsEnumManaObtainSpeed, GdsEnumManaObtainSpeed::Fast);
    EXPECT_EQ(hero.ArenaManaSetting, "m1") << "the arena setting defaults to the ordinary one";
    EXPECT_EQ(static_cast<int32_t>(hero.Type), 0) << "no \"type\" keeps 0";
    EXPECT_FALSE(hero.BattleSkeleton) << "the fighter base leaves an absent skeleton null";
    Json spine = testsupport::FighterRow("h1", "attr1");
    // With no "battle_skeleton" key in the row, the fighter base takes the skeleton from
    // "battle_spine".
    spine["battle_spine"] = "hero_spine";
    EXPECT_EQ(GdsAbstractFighter(spine).BattleSkeleton, "hero_spine");
    EXPECT_EQ(hero.Realm, RealmEnum::Shu);

    Json full = testsupport::FighterRow("h1", "attr1");
    // The type is given as text, and "3" must come out as Boss.
    full["type"] = "3";
    full["battle_skeleton"] = "spine";
    full["battle_spine"] = "ignored";
    full["battle_img"] = "img";
    full["arena_mana_setting"] = "m2";
    GdsMonster monster(full);
    EXPECT_EQ(monster.Type, GdsEnumMonsterType::Boss);
    EXPECT_EQ(monster.ArenaManaSetting, "m2");
    EXPECT_EQ(monster.BattleSkeleton, "spine") << "a monster reads its own key over the base's";
    Json missing = testsupport::FighterRow("h1", "attr1");
    // Unlike "type" or "arena_mana_setting", this key has no default, so its absence fails the
    // record.
    missing.erase("max_mana");
    EXPECT_THROW(GdsAbstractFighter{missing}, KeyNotFoundException);

    // A member declared as the fighter base is a union: 0 a hero, 1 a monster; keys 3 to 15 follow the base's.
    std::shared_ptr<GdsAbstractFighter> stored = std::make_shared<GdsMonster>(monster);
    // Writing through the base pointer matters, because that is what puts the union's tag into the
    // bytes.
    auto bytes = TableWriter().Write(stored).Take();
    auto read = MessagePackSerializer::Deserialize<std::shared_ptr<GdsAbstractFighter>>(bytes);
    // The cast succeeds only if the tag brought back the derived type; the assertion after it
    // stops the test before a null pointer is used.
    auto* asMonster = dynamic_cast<GdsMonster*>(read.get());
    ASSERT_NE(asMonster, nullptr);
    EXPECT_EQ(asMonster->Id, "h1");
    EXPECT_EQ(asMonster->Attributes, "attr1");
    EXPECT_EQ(asMonster->MaxMana, 100);
    EXPECT_EQ(asMonster->Type, GdsEnumMonsterType::Boss);
    EXPECT_EQ(asMonster->Realm, RealmEnum::Shu);
}

TEST(GdsAbstractBaseTest, SharedFormulaEvaluatorLivesUntilTheReset) {
    platform::FormulaEvaluator& first = GdsAbstractFighter::MathParser();
    first.SetVariable("level", 3);
    // Both calls must return the same object, so the level of 3 set through the first is seen by
    // the second and gives 6.
    EXPECT_EQ(&GdsAbstractFighter::MathParser(), &first);
    EXPECT_DOUBLE_EQ(GdsAbstractFighter::MathParser().Evaluate("level * 2"), 6.0);
    GdsAbstractFighter::ResetStaticFields();
    // The evaluator is fetched again instead of being read through first, since the reset may have
    // replaced the object.
    EXPECT_FALSE(GdsAbstractFighter::MathParser().GetVariable("level").has_value());
}

TEST(GdsAbstractBaseTest, SoundRowsAndStageModes) {
    // The path holds "QelSounds/" twice and both are removed, not just the leading one.
    GdsBaseSound sound(
        Json::parse(R"({"id": "1", "name": "", "sound_path": "QelSounds/a/QelSounds/b.ogg", "type": 1})"));
    EXPECT_EQ(sound.ClipPath, "a/b.ogg");
    EXPECT_EQ(sound.Type, BaseSoundType::BattleSfx);

    struct Case {
        const char* text;
        GdsEnumStageMode mode;
    };
    // Stage modes, unlike the enum names above, match by exact case: "Hard" falls back to Easy,
    // just as empty and null text do.
    for (const Case& c : {Case{"easy", GdsEnumStageMode::Easy}, Case{"normal", GdsEnumStageMode::Normal},
                          Case{"hard", GdsEnumStageMode::Hard}, Case{"titan", GdsEnumStageMode::Titan},
                          Case{"Hard", GdsEnumStageMode::Easy}, Case{"", GdsEnumStageMode::Easy},
                          Case{nullptr, GdsEnumStageMode::Easy}})
        EXPECT_EQ(StageModeToEnum::StageModeToEnumFund(c.text), c.mode) << (c.text ? c.text : "null");
}

}  // namespace
