// Skills, sub-skills, skill effects, buffs, visual effects, templates and minions, loaded the way the design
// store loads them: from JSON rows (resolved after the load, buffs first) and from binary tables (resolved as
// each record is decoded).

#include <gtest/gtest.h>

#include <map>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/SkillRecordLayouts.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::GameDataMode;

// The effect argument is a type text followed by its argument array, and conditions is a list of
// such pairs. A one-element brace list such as {"e3"} becomes the JSON array ["e3"], not a string.
// The two target fields are decimal texts: "1" and "2" load as SkillEffectObject::Target and
// TargetCondition::HpNotFull.
Json EffectRow(const std::string& id, Json effect, Json related = Json::array(), std::string visual = "",
               Json conditions = Json::array()) {
    return Json{{"id", id},
                {"name", "effect " + id},
                {"target_counts", "1"},
                {"target_condition", "2"},
                {"skill_effect_item", std::move(effect)},
                {"skill_check_condition", std::move(conditions)},
                {"accuracy_correction", 150},
                {"visual_effect", std::move(visual)},
                {"related_skill_effects", std::move(related)}};
}

Json SubSkillRow(int32_t weight, Json effects) {
    return Json{{"weight", weight}, {"skill_effect", std::move(effects)}};
}

// Passing nullopt leaves the skill_effects key out of the row, while an empty array keeps the key
// with nothing in it. The two are distinct inputs, though both load as a skill with no sub-skill
// list.
Json SkillRow(const std::string& id, std::optional<Json> subSkills) {
    Json row{{"id", id},
             {"name", "skill " + id},
             {"display_name", "skill_" + id},
             {"icon_path", "Icons/" + id},
             {"description", "d"},
             {"variable_count", 1},
             {"variable_formula", {"CasterAtk"}},
             {"max_level", 5}};
    if (subSkills) row["skill_effects"] = std::move(*subSkills);
    return row;
}

// The ids in related may come as an array, as a text that itself holds a JSON array, or as null,
// hence the untyped parameter. The number in dispellable loads as a flag: 0 gives false, 1 and 2
// give true.
Json BuffRow(const std::string& id, Json related, int dispellable = 1) {
    return Json{{"id", id},
                {"name", "buff " + id},
                {"display_name", "buff_" + id},
                {"icon", "Icons/" + id},
                {"description", "buff_desc"},
                {"variable_count", 0},
                {"variable_formula", Json::array()},
                {"turns", 3},
                {"dispellable", dispellable},
                {"buff_type", 0},
                {"dispel_type", 1},
                {"cover_type", "dot_bleed"},
                {"hidden", false},
                {"related_skill_effects", std::move(related)},
                {"true_undispellable", 0}};
}

// The enum members are decimal texts, not numbers. 0.25 and 1.5 have exact binary forms, so tests
// can compare them for equality after a trip through a narrower float; a value such as 0.1 would
// not survive that.
Json TemplateRow(const std::string& id, const std::string& path) {
    return Json{{"id", id},
                {"name", id},
                {"template", path},
                {"alignment", "1"},
                {"rotate", true},
                {"reservation", "2"},
                {"stretch_type", "3"},
                {"clone_type", "1"},
                {"sequence_delay", 0.25},
                {"relatively_rotate", false},
                {"caster_color_change", "c1"},
                {"target_color_change", ""},
                {"multiply_target_scale", 1.5}};
}

// The inherit argument is a decimal text but normalAttack is a number, and 1 is the value that
// loads as a normal attack.
Json MinionRow(const std::string& id, const std::string& inherit, int normalAttack) {
    return Json{{"id", id},
                {"name", id},
                {"icon", "Icons/m"},
                {"display_name", "minion"},
                {"inherit_from", inherit},
                {"attack_rate", 5000},
                {"defence_rate", 100},
                {"hp_rate", 3000},
                {"skill", "s1"},
                {"skill_turns", 2},
                {"is_normal_attack", normalAttack}};
}

// Rows per table, keyed by table name; each table's rows are kept in insertion order.
using Tables = std::map<std::string, Json>;

// The design data of most tests: a skill of two sub-skills over three effect kinds, a buff, a visual effect
// with two templates and a minion.
Tables SampleTables() {
    Tables tables;
    Json& effects = tables["SkillEffectItem"] = Json::object();
    // e1 carries the most links: related effect e3, visual effect v1 and two conditions. Condition
    // type 3 is known and type 12 is not, so the loaded list holds one object and one null.
    effects["e1"] = EffectRow("e1", Json::parse(R"(["4", ["CasterAtk", 1]])"), {"e3"}, "v1",
                              Json::parse(R"([["3", [2500]], ["12", [1]]])"));
    // e2 names buff1 in its arguments, and buff1 lists e2 among its own effects, so the two tables
    // refer to each other and loading has to cope with that.
    effects["e2"] = EffectRow("e2", Json::parse(R"(["22", [["buff1"]]])"));
    effects["e3"] = EffectRow("e3", Json::parse(R"(["1", [1, "b-attack", "CasterAtk*0.1", "", "", 0]])"));
    effects["e4"] = EffectRow("e4", Json::parse(R"(["3", ["CasterMaxHP*0.05"]])"));
    // The weights 0, 30 and 70 add up to the 100 that tests expect as SubSkillMaxWeight. The first
    // sub-skill has an empty id list to cover the case where no list is kept.
    tables["Skill"]["s1"] = SkillRow(
        "s1", Json::array({SubSkillRow(0, Json::array()), SubSkillRow(30, {"e1", "e2"}), SubSkillRow(70, {"e3"})}));
    // No effect is called "missing". It sits between two known ids to show that a buff drops it
    // and keeps the order of the others, giving e4 then e2.
    tables["BattleBuff"]["buff1"] = BuffRow("buff1", {"e4", "missing", "e2"});
    tables["SkillVisualEffect"]["v1"] =
        Json{{"id", "v1"}, {"name", "v1"}, {"templates", Json::parse(R"([["t1", "t2"], ["t1"]])")}};
    tables["SkillTemplate"]["t1"] = TemplateRow("t1", "Fx/Slash");
    tables["SkillTemplate"]["t2"] = TemplateRow("t2", "Fx/Spark");
    tables["Minion"]["m1"] = MinionRow("m1", "3", 1);
    return tables;
}

template <class T>
std::vector<uint8_t> Encode(const T& record) {
    TableWriter writer;
    writer.Write(record);
    return writer.Take();
}

// Builds each record with its JSON constructor and encodes the result, so both load modes start
// from the same rows. A row that the constructor rejects throws here, before anything is loaded.
// Stored forms that no row produces have to be written by hand with TableWriter.
template <class T>
void AddBinaryTable(testsupport::TableFetchers& fetchers, const std::string& name, const Json& rows) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> records;
    for (const auto& [id, row] : rows.items()) {
        T record(row);
        records.emplace_back(id, Encode(record));
    }
    fetchers.SetRecords(name, records);
}

class SkillRecords : public ::testing::Test {
protected:
    // Registers the tables with the fetchers, then loads them all. In binary mode the table name
    // picks the record type, and a name without a branch is passed over silently, so a new table
    // needs its own branch here. Tables that a test registers by hand must be erased from the map
    // first, or the sample rows are registered under the same name.
    void Load(const Tables& tables, GameDataMode mode) {
        for (const auto& [name, rows] : tables) {
            if (mode == GameDataMode::Json) {
                fetchers_.SetJson(name, rows.dump());
            } else if (name == "SkillEffectItem") {
                AddBinaryTable<GdsSkillEffectItem>(fetchers_, name, rows);
            } else if (name == "Skill") {
                AddBinaryTable<GdsSkill>(fetchers_, name, rows);
            } else if (name == "BattleBuff") {
                AddBinaryTable<GdsBattleBuff>(fetchers_, name, rows);
            } else if (name == "SkillVisualEffect") {
                AddBinaryTable<GdsSkillVisualEffect>(fetchers_, name, rows);
            } else if (name == "SkillTemplate") {
                AddBinaryTable<GdsSkillTemplate>(fetchers_, name, rows);
            } else if (name == "Minion") {
                AddBinaryTable<GdsMinion>(fetchers_, name, rows);
            }
        }
        // The assignment constructs the new loader before it destroys an old one. Tests that load
        // twice call loader_.reset() beforehand, so that the first load is gone when the second
        // begins.
        loader_ = std::make_unique<testsupport::GameDataLoader>(fetchers_);
        loader_->Load(mode);
    }

    static std::vector<std::string> Ids(const std::optional<std::vector<GdsSkillEffectItem*>>& effects) {
        std::vector<std::string> ids;
        if (!effects) return {"<none>"};
        for (const auto* effect : *effects) ids.push_back(effect ? effect->Id : "<null>");
        return ids;
    }

    // Everything a loaded skill, buff and their effects hold, stored members by their encoding.
    std::map<std::string, std::string> Fingerprint() {
        // Encoding covers stored members such as id lists, but not the pointers resolved from
        // them, so the resolved effects are added as separate entries of joined ids. Two loads
        // then compare with a single map equality, and a mismatch shows under the key of the part
        // that differs.
        std::map<std::string, std::string> print;
        auto bytes = [](const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); };
        const GdsSkill* skill = GdsManager::IdSkillDictionary->Item("s1");
        print["skill"] = bytes(Encode(*skill));
        for (size_t i = 0; i < skill->SubSkills->size(); ++i) {
            std::string ids;
            for (const auto& id : Ids((*skill->SubSkills)[i]->GdsSkillEffectItems)) ids += id + ",";
            print["sub" + std::to_string(i)] = ids;
        }
        const GdsBattleBuff* buff = GdsManager::IdBattleBuffDictionary->Item("buff1");
        print["buff"] = bytes(Encode(*buff));
        for (const auto& id : Ids(buff->SkillEffectItems())) print["buff effects"] += id + ",";
        for (const char* id : {"e1", "e2", "e3", "e4"}) {
            const GdsSkillEffectItem* effect = GdsManager::SkillEffects->Item(id);
            print[id] = bytes(Encode(*effect));
            // HasInit is not visible in the other entries, so it is recorded by itself: both load
            // modes must leave an effect in the same state of initialisation.
            print[std::string(id) + " init"] = effect->HasInit ? "yes" : "no";
            for (const auto& related : Ids(effect->RelatedEffects))
                print[std::string(id) + " related"] += related + ",";
        }
        const GdsSkillVisualEffect* visual = GdsManager::IdSkillVisualEffectDictionary->Item("v1");
        print["visual"] = bytes(Encode(*visual));
        print["template"] = bytes(Encode(*GdsManager::IdSkillTemplateDictionary->Item("t1")));
        print["minion"] = bytes(Encode(*GdsManager::IdMinionDict->Item("m1")));
        return print;
    }

    // Members are destroyed in reverse order of declaration. Keep the fetchers above the loader,
    // so that they outlive the loader built from them.
    testsupport::TableFetchers fetchers_;
    std::unique_ptr<testsupport::GameDataLoader> loader_;
};

// Checks the JSON load against literal values first, then requires the binary load to give the
// same fingerprint. The literals therefore vouch for both forms without being repeated.
TEST_F(SkillRecords, JsonAndBinaryFormsGiveEqualRecords) {
    Load(SampleTables(), GameDataMode::Json);
    auto json = Fingerprint();

    const GdsSkill* skill = GdsManager::IdSkillDictionary->Item("s1");
    EXPECT_EQ(skill->SubSkillMaxWeight, 100);
    ASSERT_EQ(skill->SubSkills->size(), 3u);
    EXPECT_FALSE((*skill->SubSkills)[0]->_skillEffectItemIds);  // an empty id list stays none
    EXPECT_EQ(json["sub0"], "<none>,");
    EXPECT_EQ(json["sub1"], "e1,e2,");
    EXPECT_EQ(json["buff effects"], "e4,e2,");  // the unknown id is skipped
    EXPECT_EQ(json["e1 related"], "e3,");
    // e2's row has an empty related_skill_effects array, which loads as no list rather than as a
    // list of size zero.
    EXPECT_EQ(json["e2 related"], "<none>,");
    const GdsSkillEffectItem* e1 = GdsManager::SkillEffects->Item("e1");
    EXPECT_EQ(e1->TargetCount, SkillEffectObject::Target);
    EXPECT_EQ(e1->TargetCondition, TargetCondition::HpNotFull);
    EXPECT_EQ(e1->AccuracyCorrection, 150);
    ASSERT_TRUE(e1->Conditions);
    ASSERT_EQ(e1->Conditions->size(), 2u);
    EXPECT_NE((*e1->Conditions)[0], nullptr);
    EXPECT_EQ((*e1->Conditions)[1], nullptr);  // type 12 names no condition
    ASSERT_NE(e1->VisualEffect(), nullptr);
    EXPECT_EQ(e1->VisualEffect()->Templates, (std::vector<std::vector<std::string>>{{"t1", "t2"}, {"t1"}}));

    // The record pointers taken above belong to the first load and are not used past this point;
    // Fingerprint looks its records up again.
    loader_.reset();
    Load(SampleTables(), GameDataMode::Binary);
    EXPECT_EQ(Fingerprint(), json);
}

// A missing skill_effects key and an empty array must end up alike in both modes: no sub-skill
// list, a weight sum of 0 and no template paths. Callers can thus test SubSkills alone.
TEST_F(SkillRecords, SkillsWithoutSubSkills) {
    Tables tables = SampleTables();
    tables["Skill"]["absent"] = SkillRow("absent", std::nullopt);
    tables["Skill"]["empty"] = SkillRow("empty", Json::array());
    for (auto mode : {GameDataMode::Json, GameDataMode::Binary}) {
        Load(tables, mode);
        for (const char* id : {"absent", "empty"}) {
            const GdsSkill* skill = GdsManager::IdSkillDictionary->Item(id);
            EXPECT_FALSE(skill->SubSkills) << id;
            EXPECT_EQ(skill->SubSkillMaxWeight, 0) << id;
            StringSet added;
            EXPECT_TRUE(skill->GetSkillTemplatePaths(added).empty());
        }
        loader_.reset();
    }
}

TEST_F(SkillRecords, BinaryKeysAreReadWhereTheyStand) {
    // A skill whose stored weight sum disagrees with its sub-skills keeps the stored sum; a sub-skill array
    // of two elements has neither weight nor ids; a nil sub-skill list is no list.
    TableWriter skill;
    // Eleven elements, keys 0 to 10. Key 2 is the nil A/B group, key 6 the variable count 0, key 7
    // an empty formula list and key 8 the maximum level 3. The next statements fill key 9 with the
    // sub-skills and key 10 with the weight sum.
    skill.ArrayHeader(11).Str("s9").Str("n").Nil().Str("dn").Str("icon").Str("desc").Int(0).ArrayHeader(0).Int(3);
    // The first sub-skill has four elements, with its weight 30 at key 2 and its ids at key 3. The
    // second ends after key 1, so "x" and "y" must not be taken for a weight or ids, and those
    // members keep 0 and none.
    skill.ArrayHeader(2).ArrayHeader(4).Nil().Nil().Int(30).ArrayHeader(1).Str("e2").ArrayHeader(2).Str("x").Str("y");
    // The sub-skills add up to 30, but 5 is written, so the check below tells a stored sum from a
    // recomputed one.
    skill.Int(5);
    TableWriter nilSubSkills;
    // With ten elements this record stops at key 9, the nil sub-skill list, and stores no weight
    // sum at all.
    nilSubSkills.ArrayHeader(10).Str("s8").Str("n").Nil().Str("").Str("").Str("").Int(0).Nil().Int(1).Nil();
    fetchers_.SetRecords("Skill", {{"s9", skill.Take()}, {"s8", nilSubSkills.Take()}});
    Tables tables = SampleTables();
    // Without this, Load would also register the sample "Skill" rows under the name that the
    // hand-written records use.
    tables.erase("Skill");
    Load(tables, GameDataMode::Binary);

    const GdsSkill* s9 = GdsManager::IdSkillDictionary->Item("s9");
    EXPECT_EQ(s9->SubSkillMaxWeight, 5);
    EXPECT_EQ(s9->MaxLevel, 3);
    ASSERT_EQ(s9->SubSkills->size(), 2u);
    EXPECT_EQ((*s9->SubSkills)[0]->Weight, 30);
    EXPECT_EQ(Ids((*s9->SubSkills)[0]->GdsSkillEffectItems), std::vector<std::string>{"e2"});
    EXPECT_EQ((*s9->SubSkills)[1]->Weight, 0);
    EXPECT_FALSE((*s9->SubSkills)[1]->_skillEffectItemIds);
    EXPECT_FALSE(GdsManager::IdSkillDictionary->Item("s8")->SubSkills);
}

TEST_F(SkillRecords, BuffRows) {
    Tables tables = SampleTables();
    // Here the ids arrive as one text holding a JSON array, and they must load like a real array.
    // The dispellable value 2 shows that the flag is not limited to 1.
    tables["BattleBuff"]["text"] = BuffRow("text", "[\"e2\", \"e4\"]", 2);
    tables["BattleBuff"]["fixed"] = BuffRow("fixed", nullptr, 0);
    Load(tables, GameDataMode::Json);

    GdsBattleBuff* text = GdsManager::IdBattleBuffDictionary->MutableItem("text");
    EXPECT_EQ(Ids(text->SkillEffectItems()), (std::vector<std::string>{"e2", "e4"}));
    EXPECT_TRUE(text->IsPossibleToDispel);
    // Loading has already resolved the two ids. Init must be repeatable, since appending again
    // would make the list four long.
    text->Init();
    EXPECT_EQ(text->SkillEffectItems()->size(), 2u);  // a second Init adds nothing

    const GdsBattleBuff* fixed = GdsManager::IdBattleBuffDictionary->Item("fixed");
    EXPECT_FALSE(fixed->IsPossibleToDispel);
    EXPECT_FALSE(fixed->SkillEffectItems());  // no ids: no list
    EXPECT_EQ(fixed->BuffType, BuffTypeEnum::NormalBuff);
    EXPECT_EQ(fixed->DispelType, BuffDispelType::Harmful);
    EXPECT_EQ(fixed->CoverType, "dot_bleed");
    EXPECT_EQ(fixed->Turns, 3);

    // Unlike skill_effects in a skill row, "hidden" is required: leaving it out fails the row
    // instead of defaulting to false.
    Json missingKey = BuffRow("x", Json::array());
    missingKey.erase("hidden");
    EXPECT_ANY_THROW(GdsBattleBuff{missingKey});
}

TEST_F(SkillRecords, ABinaryBuffWithoutIdsHasNoEffectList) {
    GdsBattleBuff buff(BuffRow("b", Json::array()));
    // The row supplied an empty array, so the member is cleared by hand to store a record that has
    // no id list whatever the constructor made of the array.
    buff._skillEffectItemIds.reset();
    fetchers_.SetRecords("BattleBuff", {{"b", Encode(buff)}});
    Tables tables = SampleTables();
    tables.erase("BattleBuff");
    Load(tables, GameDataMode::Binary);
    EXPECT_FALSE(GdsManager::IdBattleBuffDictionary->Item("b")->SkillEffectItems());
}

// The chain is c1 to c2 to c3 and back to c1, plus an effect that lists itself. Load returns
// normally in both modes; the error comes when one of these effects is asked for.
TEST_F(SkillRecords, RelatedEffectsInACycleFailNamingTheIds) {
    Tables tables = SampleTables();
    tables["SkillEffectItem"]["c1"] = EffectRow("c1", Json::parse(R"(["3", ["1"]])"), {"c2"});
    // e3 comes before c3 in the list and leads nowhere. It must not appear in the message, which
    // names the path around the cycle and not each effect visited on the way.
    tables["SkillEffectItem"]["c2"] = EffectRow("c2", Json::parse(R"(["3", ["1"]])"), {"e3", "c3"});
    tables["SkillEffectItem"]["c3"] = EffectRow("c3", Json::parse(R"(["3", ["1"]])"), {"c1"});
    tables["SkillEffectItem"]["self"] = EffectRow("self", Json::parse(R"(["3", ["1"]])"), {"self"});
    auto message = [](const char* id) {
        try {
            // Lookup and Init are both inside the try block, because binary records are resolved
            // while they are decoded and the lookup itself may be what throws.
            GdsManager::SkillEffects->MutableItem(id)->Init();
        } catch (const InvalidOperationException& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    const std::string prefix = "skill effects refer to each other in a cycle: ";

    Load(tables, GameDataMode::Json);
    EXPECT_EQ(message("c1"), prefix + "c1 -> c2 -> c3 -> c1");
    EXPECT_EQ(message("self"), prefix + "self -> self");
    loader_.reset();

    Load(tables, GameDataMode::Binary);
    EXPECT_EQ(message("c1"), prefix + "c1 -> c2 -> c3 -> c1");
    EXPECT_EQ(message("self"), prefix + "self -> self");
    // Records off the cycle still load.
    EXPECT_EQ(Ids(GdsManager::SkillEffects->Item("e1")->RelatedEffects), std::vector<std::string>{"e3"});
}

// A sub-skill is stricter than a buff: an unknown effect id is an error here, where a buff skips
// it. Load succeeds, and the exception naming "nope" comes from looking up the skill that uses it.
TEST_F(SkillRecords, MissingEffectIdsFailWhenResolved) {
    Tables tables = SampleTables();
    tables["Skill"]["bad"] = SkillRow("bad", Json::array({SubSkillRow(1, {"e1", "nope"})}));
    Load(tables, GameDataMode::Binary);
    try {
        GdsManager::IdSkillDictionary->Item("bad");
        FAIL() << "no error";
    } catch (const KeyNotFoundException& error) {
        EXPECT_STREQ(error.what(), "not found data with Id:nope");
    }
}

TEST_F(SkillRecords, TemplatePathsVisitEachEffectOnce) {
    Tables tables = SampleTables();
    tables["SkillVisualEffect"]["v2"] = Json{{"id", "v2"}, {"name", "v2"}, {"templates", Json::parse(R"([["t2"]])")}};
    // Gives e3 a visual effect of its own, so Fx/Spark is reachable twice: through e1's template
    // t2 and through the related e3. The returned set holds it once.
    tables["SkillEffectItem"]["e3"]["visual_effect"] = "v2";
    tables["Skill"]["s2"] = SkillRow("s2", Json::array({SubSkillRow(1, {"e1"})}));
    for (auto mode : {GameDataMode::Json, GameDataMode::Binary}) {
        Load(tables, mode);
        StringSet added;
        // e1 shows Fx/Slash and Fx/Spark; its related e3 shows Fx/Spark.
        EXPECT_EQ(GdsManager::IdSkillDictionary->Item("s1")->GetSkillTemplatePaths(added),
                  (StringSet{"Fx/Slash", "Fx/Spark"}));
        // The caller's set collects effect ids, not paths. An effect already in it is not listed
        // again, which is why s2, whose one direct effect is e1, returns nothing with this set but
        // both paths with a fresh one.
        EXPECT_TRUE(added.contains("e1") && added.contains("e2") && added.contains("e3"));
        EXPECT_TRUE(GdsManager::IdSkillDictionary->Item("s2")->GetSkillTemplatePaths(added).empty());
        StringSet fresh;
        EXPECT_EQ(GdsManager::IdSkillDictionary->Item("s2")->GetSkillTemplatePaths(fresh),
                  (StringSet{"Fx/Slash", "Fx/Spark"}));

        // A fighter hands its active skill the caller's set; no active skill lists nothing.
        GdsAbstractFighter first, second, none, unknown;
        first.ActiveSkill = "s1";
        second.ActiveSkill = "s2";
        unknown.ActiveSkill = "nope";
        // One set shared by a team makes each fighter return just what earlier ones have not
        // listed. The order of calls therefore decides which fighter reports a path, while the
        // union stays the same.
        StringSet team;
        EXPECT_EQ(first.GetSkillTemplatePaths(team), (StringSet{"Fx/Slash", "Fx/Spark"}));
        EXPECT_TRUE(second.GetSkillTemplatePaths(team).empty()) << "its effects were listed by the first";
        // An empty ActiveSkill returns before the dictionary is consulted, whereas an id that is
        // set but unknown throws.
        EXPECT_TRUE(none.GetSkillTemplatePaths(team).empty());
        EXPECT_THROW(unknown.GetSkillTemplatePaths(team), KeyNotFoundException);
        loader_.reset();
    }
}

// The stored form as untyped values, to pin each member to its element.
Json Untyped(const std::vector<uint8_t>& bytes) {
    MessagePackReader reader(bytes);
    return reader.ReadUntyped();
}

// Compares whole encoded arrays, so moving a member to another key fails here even if reading and
// writing still agree with each other. The buff's ids include "missing", because the stored list
// is kept as given and not reduced to what resolves.
TEST(SkillRecordLayouts, MembersStandAtTheirKeys) {
    Tables tables = SampleTables();
    EXPECT_EQ(Untyped(Encode(GdsBattleBuff(tables["BattleBuff"]["buff1"]))),
              Json::parse(R"(["buff1", "buff buff1", "", 0, "buff_desc", "buff_buff1", 1, "dot_bleed", "Icons/buff1", 0,
                              [], true, 3, ["e4", "missing", "e2"], false, false])"));
    // Conditions by union key (Random is key 3, Type 3; the unknown type is nil), then the effect data union
    // (NormalAttack is key 12, Type 4).
    EXPECT_EQ(Untyped(Encode(GdsSkillEffectItem(tables["SkillEffectItem"]["e1"]))),
              Json::parse(R"(["e1", "effect e1", "", [[3, [3, 2500]], null], 1, 2, [12, [4, "4", "CasterAtk", true]],
                              "v1", ["e3"], 150])"));
    // Each sub-skill has its weight at key 2 and its ids at key 3. The empty id list of the first
    // is written as nil, and the last element of the skill is the sum 0 + 30 + 70 = 100.
    EXPECT_EQ(Untyped(Encode(GdsSkill(tables["Skill"]["s1"]))),
              Json::parse(R"(["s1", "skill s1", "", "skill_s1", "Icons/s1", "d", 1, ["CasterAtk"], 5,
                              [[null, null, 0, null], [null, null, 30, ["e1", "e2"]], [null, null, 70, ["e3"]]], 100])"));
    Json skillTemplate = Untyped(Encode(GdsSkillTemplate(tables["SkillTemplate"]["t1"])));
    EXPECT_EQ(skillTemplate.size(), 14u);
    EXPECT_EQ(skillTemplate[3], "Fx/Slash");
    EXPECT_EQ(skillTemplate[6], 2);
    EXPECT_EQ(skillTemplate[9], 0.25);
    EXPECT_EQ(skillTemplate[11], "c1");
    EXPECT_EQ(skillTemplate[13], 1.5);
    EXPECT_EQ(Untyped(Encode(GdsMinion(tables["Minion"]["m1"]))),
              Json::parse(R"(["m1", "m1", "", "Icons/m", "minion", 3, 5000, 100, 3000, "s1", 2, true])"));

    // Effect data is stored as a pair of union key and member array. The union key is not the type
    // number: type 38 stands under key 32, type 9 under 13 and type 34 under 28, while the type
    // itself is the first member.
    auto data = [](const char* row) { return Untyped(Encode(GdsSkillItemData::Create(Json::parse(row)))); };
    Json change = data(R"(["1", [1, "b-attack", "v", "s", "m", 1]])");
    EXPECT_EQ(change[0], 1);
    EXPECT_EQ(change[1].size(), 8u);
    EXPECT_EQ(change[1][1], "1-1-b-attack");
    EXPECT_EQ(change[1][2], 1);
    EXPECT_EQ(change[1][4], "v");
    EXPECT_EQ(change[1][5], "s");
    EXPECT_EQ(change[1][6], "m");
    EXPECT_EQ(change[1][7], true);
    EXPECT_EQ(data(R"(["38", [5000, ["shield"]]])"), Json::parse(R"([32, [38, null, 5000, ["shield"]]])"));
    EXPECT_EQ(data(R"(["9", [2, "m1"]])"), Json::parse(R"([13, [9, "9", 2, "m1"]])"));
    // The last argument is nested in the row, [1, [3]], but is stored flat as [1, 3].
    EXPECT_EQ(data(R"(["34", [[1], [2], [0], 1, [1, [3]]]])"),
              Json::parse(R"([28, [34, null, [1], [2], [0], 1, [1, 3]]])"));
}

TEST(SkillVisualEffectReader, NilAndBareValues) {
    TableWriter nil;
    nil.Nil().Int(7);
    // A nil record must consume exactly its one byte. The offset of 1 shows that the 7 behind it
    // is left for the next read.
    MessagePackReader reader(nil.Bytes());
    EXPECT_EQ(MessagePackSerializer::Deserialize<std::shared_ptr<GdsSkillVisualEffect>>(reader), nullptr);
    EXPECT_EQ(reader.Offset(), 1u);

    TableWriter bare;
    // The four members follow one another with no array header around them. The nil name reads as
    // an empty string, and the empty inner template list is kept as an entry.
    bare.Str("v").Nil().Str("B").ArrayHeader(2).ArrayHeader(1).Str("t1").ArrayHeader(0);
    auto effect = MessagePackSerializer::Deserialize<std::shared_ptr<GdsSkillVisualEffect>>(bare.Bytes());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Id, "v");
    EXPECT_EQ(effect->Name, "");
    EXPECT_EQ(effect->ABGroup, "B");
    EXPECT_EQ(effect->Templates, (std::vector<std::vector<std::string>>{{"t1"}, {}}));

    TableWriter cut;
    // The input ends after two of the four members, which must throw rather than yield a
    // half-filled record.
    cut.Str("v").Str("n");
    EXPECT_ANY_THROW(MessagePackSerializer::Deserialize<std::shared_ptr<GdsSkillVisualEffect>>(cut.Bytes()));
}

TEST(SkillTemplateAndMinionRows, ReadTheirKeys) {
    GdsSkillTemplate skillTemplate(TemplateRow("t", "Fx/A"));
    EXPECT_EQ(skillTemplate.Alignment, GdsEnumSkillTemplateAlignment::TargetCenter);
    EXPECT_TRUE(skillTemplate.Rotate);
    EXPECT_EQ(skillTemplate.Reservation, GdsEnumSkillReservation::Hero);
    EXPECT_EQ(skillTemplate.StretchType, GdsEnumSkillStretchType::ToTargetTop);
    EXPECT_EQ(skillTemplate.CloneType, GdsEnumSkillCloneType::Multiply);
    EXPECT_FLOAT_EQ(skillTemplate.SequenceDelay, 0.25f);
    EXPECT_FLOAT_EQ(skillTemplate.MultiplyTargetScale, 1.5f);

    // Target kinds are decimal texts; anything else fails the row.
    Json effect = EffectRow("e", Json::parse(R"(["0"])"));
    effect["target_counts"] = "one";
    EXPECT_THROW(GdsSkillEffectItem{effect}, FormatException);

    struct MinionCase {
        const char* Inherit;
        int NormalAttack;
        bool FromCaster;
        bool IsNormalAttack;
    };
    // The cases vary both inputs: inherit "3" alone means the caster, and is_normal_attack must be
    // exactly 1. The value 2 gives false here, unlike a buff's dispellable, where 2 gives true.
    for (const auto& c :
         {MinionCase{"3", 1, true, true}, MinionCase{"0", 2, false, false}, MinionCase{"1", 0, false, false}}) {
        GdsMinion minion(MinionRow("m", c.Inherit, c.NormalAttack));
        EXPECT_EQ(minion.InheritsFromCaster(), c.FromCaster) << c.Inherit;
        EXPECT_EQ(minion.IsNormalAttack, c.IsNormalAttack) << c.NormalAttack;
        EXPECT_EQ(minion.AttackRate, 5000);
        EXPECT_EQ(minion.HpRate, 3000);
    }
}

}  // namespace
