/*
 * Checks the binary readers and writers for stages, provinces and daily quest sets against byte
 * sequences built by hand. StageBytes and ProvinceBytes emit a record value by value, and Decode
 * runs a reader over the bytes and can report where its cursor stopped. Both builders end with the
 * number 77, which lies outside the record, so a test can tell a reader that stops in the right
 * place from one that consumes too little or too much. The round-trip tests start from a JSON row
 * instead and compare the bytes before and after a decode.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"

namespace campaign_readers_test {

namespace {

// M is the whole type to read, with the shared pointer included where a record is held by one.
// `end` receives the cursor offset behind the value; it stays untouched when the read throws,
// because the exception leaves before the assignment.
template <class M>
M Decode(const std::vector<uint8_t>& bytes, size_t* end = nullptr) {
    MessagePackReader reader(bytes);
    M value = MessagePackSerializer::Deserialize<M>(reader);
    if (end) *end = reader.Offset();
    return value;
}

// Gives back the text of the exception that the callable throws, so a test can compare the exact
// message. Without an exception it returns a marker text, which makes a comparison with an
// expected message fail visibly.
template <class Run>
std::string ErrorOf(Run&& run) {
    try {
        run();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

// Writes one cost-item list per entry, each with that many gem costs of 10, 20, ...
void CostLists(TableWriter& writer, std::initializer_list<uint32_t> itemsPerList) {
    // The outer list has one entry per mode. For {2, 0} this writes an outer header of 2, an inner
    // header of 2 followed by costs of 10 and 20, and then an inner header of 0 with nothing
    // behind it.
    writer.ArrayHeader(static_cast<uint32_t>(itemsPerList.size()));
    for (uint32_t items : itemsPerList) {
        writer.ArrayHeader(items);
        for (uint32_t i = 0; i < items; ++i) {
            auto entry = nlohmann::ordered_json::array({"c", nlohmann::ordered_json::array({"p-gem", 10 * (i + 1)})});
            writer.Write(CostItem::Create(entry));
        }
    }
}

// A stage record in its stored order; `elements` is the count the header announces and how many are written.
std::vector<uint8_t> StageBytes(uint32_t elements = 20, const std::function<void(TableWriter&)>& fight = nullptr) {
    TableWriter w;
    w.ArrayHeader(elements);
    // The parts are closures that write when called, so a smaller `elements` can cut the record
    // short at a chosen place. The position in this vector is the position in the record:
    // inserting or swapping a part shifts what the reader meets in the slots after it.
    std::vector<std::function<void()>> parts = {
        [&] { w.Str("s1"); },
        [&] { w.Str("stage one"); },
        [&] { w.Str("B"); },
        [&] { w.Str("title"); },
        [&] { w.Str("stage_name"); },
        [&] { w.Str("bv1"); },
        [&] {
            w.Write(std::vector<std::string>{"m0", "m1"});
        },
        [&] {
            // This slot is a list of nested skill records, written from real objects instead of
            // raw values, so the skill's own layout is not repeated here.
            auto skill = std::make_shared<GdsStageSkill>();
            skill->_skillId = "sk";
            skill->Turns = 3;
            skill->StageSkillType = GdsEnumStageSkillType::TierBreak;
            skill->DefenderInfluencesTurns = std::map<int32_t, int32_t>{{2, 5}};
            w.Write(std::vector<std::shared_ptr<GdsStageSkill>>{skill});
        },
        [&] { w.Nil(); },
        [&] { w.Str("preview"); },
        [&] {
            w.Write(std::vector<std::string>{"i1", "i2", "i3"});
        },
        [&] { w.Str("bgm"); },
        [&] { w.Int(2); },
        [&] { w.Int(1500); },
        [&] { w.Int(4); },
        [&] { w.Write(std::vector<std::string>{"rule"}); },
        [&] {
            // The display rule is a record of two values with a header of its own; the outer count
            // of 20 takes it as a single value.
            w.ArrayHeader(2).Str("rule_desc").Write(std::vector<std::string>{"p1", "p2"});
        },
        [&] { w.Str("winter_rule_desc"); },
        [&] { CostLists(w, {1}); },
        [&] {
            // A caller may replace the last slot. Its function has to write one complete value, or
            // the 77 would no longer stand directly behind the record.
            fight ? fight(w) : CostLists(w, {2, 0});
        },
    };
    // With 19 elements the loop stops before the fight costs, and with 20 it writes each part
    // once. With 22 the parts run out and the next loop adds two filler texts, so the header stays
    // truthful in all three cases.
    for (uint32_t i = 0; i < elements && i < parts.size(); ++i) parts[i]();
    for (uint32_t i = static_cast<uint32_t>(parts.size()); i < elements; ++i) w.Str("surplus");
    w.Int(77);  // the value after the record
    return w.Take();
}

// A province record in its stored order, with the colour text and star boxes given.
std::vector<uint8_t> ProvinceBytes(const std::function<void(TableWriter&)>& colour,
                                   const std::function<void(TableWriter&)>& stars, uint32_t elements = 22) {
    TableWriter w;
    w.ArrayHeader(elements);
    // Colour and star boxes are the 21st and 22nd values, so an `elements` of 21 drops just the
    // star boxes. The two callbacks must each write one complete value.
    std::vector<std::function<void()>> parts = {
        [&] { w.Str("p1"); },
        [&] { w.Str("province one"); },
        [&] { w.Str("dropped group"); },
        [&] { w.Str("title"); },
        [&] { w.Str("display"); },
        [&] {
            w.Write(std::vector<std::string>{"s1", "s2"});
        },
        [&] { w.Str("start"); },
        [&] { w.Str("end"); },
        [&] { w.Int(86400); },
        [&] { w.Str("title_prefab"); },
        [&] { w.Str("list_title"); },
        [&] { w.Nil(); },
        [&] { w.Str("art"); },
        [&] { w.Str("chapter"); },
        [&] { w.Int(4); },
        [&] { w.Str("button"); },
        [&] { w.Nil(); },
        [&] {
            w.Write(std::vector<int32_t>{10, 20});
        },
        [&] { w.Write(std::vector<std::string>{"icon"}); },
        [&] { w.Str("big"); },
        [&] { colour(w); },
        [&] { stars(w); },
    };
    // Unlike StageBytes, this adds no filler: a count above 22 would announce more values than are
    // written before the 77.
    for (uint32_t i = 0; i < elements && i < parts.size(); ++i) parts[i]();
    w.Int(77);
    return w.Take();
}

// The colour is stored as text that holds a number, not as an integer, which is why the tests can
// feed it malformed text.
void ColourText(TableWriter& w, const char* text) { w.Str(text); }
// A header of 0 stands for a dictionary that is present but has no pairs.
void NoStars(TableWriter& w) { w.ArrayHeader(0); }

}  // namespace

// Raid and fight costs sit in neighbouring slots and have the same form, so reading them in the
// wrong order would raise no error. Their different shapes, one mode against two, are what exposes
// a swap.
TEST(GdsStageFormatter, ReadsTheFixedOrderWithRaidCostsBeforeFightCosts) {
    size_t end = 0;
    auto bytes = StageBytes();
    auto stage = Decode<std::shared_ptr<GdsStage>>(bytes, &end);
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->Id, "s1");
    EXPECT_EQ(stage->ABGroup, "B");
    EXPECT_EQ(stage->BattleView, "bv1");
    EXPECT_EQ(stage->ModesData, (std::vector<std::string>{"m0", "m1"}));
    ASSERT_TRUE(stage->StageSkills);
    ASSERT_EQ(stage->StageSkills->size(), 1u);
    EXPECT_EQ((*stage->StageSkills)[0]->_skillId, "sk");
    EXPECT_EQ((*stage->StageSkills)[0]->StageSkillType, GdsEnumStageSkillType::TierBreak);
    EXPECT_EQ((*stage->StageSkills)[0]->DefenderInfluencesTurns->at(2), 5);
    // The slot was written as nil, which leaves the member unset; that is not the same as an empty
    // list.
    EXPECT_FALSE(stage->LordSkills);
    EXPECT_EQ(stage->YieldShownNum, 2);
    EXPECT_EQ(stage->TeamPower, 1500);
    // The stored integer 4 is the numeric value of Blue.
    EXPECT_EQ(stage->ReflectIcon, ElementEnum::Blue);
    ASSERT_TRUE(stage->PawnChangeRulesDisplay);
    EXPECT_EQ(stage->PawnChangeRulesDisplay->Description, "rule_desc");
    EXPECT_EQ(stage->PawnChangeRulesDisplay->PawnDisplay, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(stage->FirstOpenShowPopKey, "winter_rule_desc");
    // Element 18 is the raid cost (one mode), element 19 the fight cost (two modes).
    ASSERT_EQ(stage->LootCost.size(), 1u);
    ASSERT_EQ(stage->LootCost[0].size(), 1u);
    // The expected id comes from an item built from the same JSON entry, so the check does not
    // depend on how an id is formed.
    EXPECT_EQ(stage->LootCost[0][0]->Id,
              CostItem::Create(nlohmann::ordered_json::parse(R"(["c", ["p-gem", 10]])"))->Id);
    ASSERT_EQ(stage->FightCost.size(), 2u);
    EXPECT_EQ(stage->FightCost[0].size(), 2u);
    EXPECT_TRUE(stage->FightCost[1].empty());
    // The cursor stands after the record.
    EXPECT_EQ(bytes[end], 77);
}

TEST(GdsStageFormatter, NilIsNullAndTheCountIsNotConsulted) {
    EXPECT_EQ(Decode<std::shared_ptr<GdsStage>>(TableWriter().Nil().Take()), nullptr);
    // The header's count is not consulted: a count below twenty reads the twenty values all the same.
    auto undercounted = StageBytes(20);
    // Guards the patch below: after a one-byte header, index 2 would fall inside the record's
    // values instead of its count.
    ASSERT_EQ(undercounted[0], 0xdc);  // a 16-bit array header
    // The marker 0xdc is followed by a big-endian 16-bit count. For 20 the header is 0xdc, 0x00,
    // 0x14, so overwriting index 2 announces 3 elements while the twenty values stay as they were.
    undercounted[2] = 3;
    size_t end = 0;
    auto read = Decode<std::shared_ptr<GdsStage>>(undercounted, &end);
    EXPECT_EQ(read->FightCost.size(), 2u);
    EXPECT_EQ(undercounted[end], 77);
    // A record that lacks a value reads on into what follows it, and fails there.
    EXPECT_THROW(Decode<std::shared_ptr<GdsStage>>(StageBytes(19)), MessagePackSerializationException);
    // An item of an unknown kind is left out of its mode's list.
    auto unknownKind = StageBytes(20, [](TableWriter& w) {
        // One mode with two items: the first is a pair of kind 99 and an empty argument list, the
        // second an ordinary gem cost. The unknown item has to be consumed completely, or the
        // cursor would not stand at the start of the second one.
        w.ArrayHeader(1).ArrayHeader(2).ArrayHeader(2).Int(99).ArrayHeader(0);
        w.Write(CostItem::Create(nlohmann::ordered_json::parse(R"(["c", ["p-gem", 1]])")));
    });
    auto filtered = Decode<std::shared_ptr<GdsStage>>(unknownKind);
    ASSERT_EQ(filtered->FightCost.size(), 1u);
    ASSERT_EQ(filtered->FightCost[0].size(), 1u);
    EXPECT_NE(filtered->FightCost[0][0], nullptr);
    // Values after the twentieth are not read: the cursor stands on the first of them.
    auto bytes = StageBytes(22);
    auto stage = Decode<std::shared_ptr<GdsStage>>(bytes, &end);
    EXPECT_EQ(stage->FightCost.size(), 2u);
    // A short text begins with 0xa0 plus its length, and the filler word has 7 letters.
    EXPECT_EQ(bytes[end], 0xa7) << "the text \"surplus\"";
}

TEST(GdsProvinceFormatter, ReadsTheFixedOrderAndDropsTheGroup) {
    size_t end = 0;
    auto bytes = ProvinceBytes([](TableWriter& w) { ColourText(w, "3"); },
                               [](TableWriter& w) {
                                   // 0x91, 2, [[3, yield]]: one pair, mode Hard, one star box.
                                   w.ArrayHeader(1).Int(2).ArrayHeader(1).ArrayHeader(2).Int(3).Nil();
                               });
    auto province = Decode<std::shared_ptr<GdsProvince>>(bytes, &end);
    ASSERT_TRUE(province);
    EXPECT_EQ(province->Id, "p1");
    EXPECT_EQ(province->Name, "province one");
    EXPECT_EQ(province->ABGroup, "");
    EXPECT_EQ(province->Title, "title");
    EXPECT_EQ(province->Stages, (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(province->DurationTime, 86400);
    EXPECT_FALSE(province->IconPath);
    EXPECT_EQ(province->RomanceButtonIndex, 4);
    EXPECT_EQ(province->DailyQuestUnlockLevel, (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(province->DailyQuestBigBg, "big");
    EXPECT_EQ(province->DailyQuestElementColor, ElementEnum::Red);
    ASSERT_TRUE(province->StarReward);
    ASSERT_EQ(province->StarReward->size(), 1u);
    // `get` yields a pointer that is tested before use. The stored key 2 is the number of Hard.
    const auto* hard = province->StarReward->get(GdsEnumStageMode::Hard);
    ASSERT_TRUE(hard);
    ASSERT_EQ(hard->size(), 1u);
    EXPECT_EQ((*hard)[0]->StarCount, 3);
    EXPECT_EQ(bytes[end], 77);
}

// The text is parsed as a number and then taken as a colour. Blanks around it and a leading plus
// are accepted, so " 3 " gives 3, Red, and "+5" gives 5, Green. A colour's name is refused, and
// 99999999999 is refused too, being far above 2147483647, the largest signed 32-bit value.
TEST(GdsProvinceFormatter, ColourTextCases) {
    struct Case {
        const char* text;
        std::optional<ElementEnum> colour;  // none: the read fails
    };
    for (const Case& c : std::vector<Case>{{"3", ElementEnum::Red},
                                           {" 3 ", ElementEnum::Red},
                                           {"+5", ElementEnum::Green},
                                           {"", std::nullopt},
                                           {"red", std::nullopt},
                                           {"99999999999", std::nullopt}}) {
        // The star boxes are kept empty so that the colour text is the one thing that differs
        // between the cases.
        auto bytes = ProvinceBytes([&](TableWriter& w) { ColourText(w, c.text); }, NoStars);
        if (c.colour) {
            EXPECT_EQ(Decode<std::shared_ptr<GdsProvince>>(bytes)->DailyQuestElementColor, *c.colour) << c.text;
        } else {
            EXPECT_ANY_THROW(Decode<std::shared_ptr<GdsProvince>>(bytes)) << c.text;
        }
    }
    // A nil text fails too; an empty pair list gives an empty dictionary.
    EXPECT_THROW(Decode<std::shared_ptr<GdsProvince>>(ProvinceBytes([](TableWriter& w) { w.Nil(); }, NoStars)),
                 FormatException);
    auto none = Decode<std::shared_ptr<GdsProvince>>(ProvinceBytes([](TableWriter& w) { w.Str("1"); }, NoStars));
    // The dictionary has to exist even with no pairs; the round-trip test below covers the other
    // state, where it has no value at all.
    ASSERT_TRUE(none->StarReward);
    EXPECT_TRUE(none->StarReward->empty());
}

TEST(GdsProvinceFormatter, StageModeKeysAreBytes) {
    // Builds a province with a single star box pair: the key under test and an empty list. The
    // header counts pairs, and key and value follow it directly with no header around each pair.
    auto withKey = [](const std::function<void(TableWriter&)>& key) {
        return ProvinceBytes([](TableWriter& w) { w.Str("1"); },
                             [&](TableWriter& w) {
                                 w.ArrayHeader(1);
                                 key(w);
                                 w.ArrayHeader(0);
                             });
    };
    // Any integer encoding of a value 0 to 255 is a key, the one-byte unsigned form included.
    auto wide = Decode<std::shared_ptr<GdsProvince>>(withKey([](TableWriter& w) { w.Raw({0xcc, 0x03}); }));
    EXPECT_TRUE(wide->StarReward->contains(GdsEnumStageMode::Titan));
    // 255 is the largest value a byte can hold; together with the 256 below it pins both sides of
    // the limit.
    auto high = Decode<std::shared_ptr<GdsProvince>>(withKey([](TableWriter& w) { w.Int(255); }));
    EXPECT_TRUE(high->StarReward->contains(static_cast<GdsEnumStageMode>(255)));
    // What a 32-bit enumeration would take is refused here: above 255, negative, nil.
    EXPECT_THROW(Decode<std::shared_ptr<GdsProvince>>(withKey([](TableWriter& w) { w.Int(256); })),
                 MessagePackOverflowException);
    EXPECT_THROW(Decode<std::shared_ptr<GdsProvince>>(withKey([](TableWriter& w) { w.Int(-1); })),
                 MessagePackOverflowException);
    EXPECT_THROW(Decode<std::shared_ptr<GdsProvince>>(withKey([](TableWriter& w) { w.Nil(); })),
                 MessagePackInvalidDataException);
    // A repeated mode fails.
    auto twice = ProvinceBytes([](TableWriter& w) { w.Str("1"); },
                               [](TableWriter& w) { w.ArrayHeader(2).Int(1).ArrayHeader(0).Int(1).ArrayHeader(0); });
    EXPECT_THROW(Decode<std::shared_ptr<GdsProvince>>(twice), MessagePackInvalidDataException);
}

TEST(GdsProvinceFormatter, TheCountIsNotConsulted) {
    const auto colour = [](TableWriter& w) { w.Str("1"); };
    // A count below twenty-two reads the twenty-two values all the same.
    auto undercounted = ProvinceBytes(colour, NoStars);
    ASSERT_EQ(undercounted[0], 0xdc);  // a 16-bit array header
    // The count 22 is stored as 0x00, 0x16 behind the marker; the low byte is replaced, so the
    // header announces 5 elements.
    undercounted[2] = 5;
    size_t end = 0;
    auto province = Decode<std::shared_ptr<GdsProvince>>(undercounted, &end);
    ASSERT_TRUE(province);
    EXPECT_EQ(province->DailyQuestElementColor, ElementEnum::Yellow);
    EXPECT_EQ(undercounted[end], 77);
    // A record that lacks its star boxes reads the value after it as their header, and fails.
    EXPECT_THROW(Decode<std::shared_ptr<GdsProvince>>(ProvinceBytes(colour, NoStars, 21)),
                 MessagePackSerializationException);
    EXPECT_EQ(Decode<std::shared_ptr<GdsProvince>>(TableWriter().Nil().Take()), nullptr);
}

TEST(GdsQuestSetDaily, BinaryEntriesAreValuesAndANilEntryCannotBeRead) {
    // Writes a set of six values whose last is a list of two entries. The flag chooses whether the
    // second entry is nil or a record, and all other bytes stay the same.
    auto daily = [](bool nilEntry) {
        TableWriter w;
        w.ArrayHeader(6).Str("d").Str("daily").Nil().Int(100).Int(200).ArrayHeader(2);
        w.ArrayHeader(2).Int(5).Write(std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}});
        if (nilEntry) {
            w.Nil();
        } else {
            // This entry holds just its week type. Its province list is absent and stays empty, so
            // here the reader does respect the header's count.
            w.ArrayHeader(1).Int(0);
        }
        return w.Take();
    };
    auto set = Decode<std::shared_ptr<GdsQuestSetDaily>>(daily(false));
    EXPECT_EQ(set->StartTime, 100);
    EXPECT_EQ(set->EndTime, 200);
    ASSERT_EQ(set->DailyQuestList.size(), 2u);
    EXPECT_EQ(set->DailyQuestList[0].WeekType, WeekEnum::Weekends);
    EXPECT_EQ(set->DailyQuestList[0].ProvincesList, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
    EXPECT_EQ(set->DailyQuestList[1].WeekType, WeekEnum::Monday);
    EXPECT_TRUE(set->DailyQuestList[1].ProvincesList.empty());
    // The list holds its entries by value, not by pointer, so there is no null for a nil entry to
    // become. The exact message is compared to be sure the read fails for this reason and not for
    // another.
    EXPECT_EQ(ErrorOf([&] { Decode<std::shared_ptr<GdsQuestSetDaily>>(daily(true)); }),
              "typecode is null, struct not supported");
}

TEST(GdsStageFormatter, WritesTheFormItReads) {
    auto row = nlohmann::ordered_json::parse(R"({"id": "s1", "name": "first", "display_name": "d", "title": "t",
        "battle_view": "bv", "modes_data": ["m1", "m2"], "battle_skill": [{"stage_skill": "sk", "turns": 2}],
        "lord_skill": [], "preview_img": "p", "yield_shown": ["i-a"], "yield_shown_num": 1, "team_power": 900,
        "assigned_bgm": "", "reflect_icon": 2, "pawn_change_rules": ["r1"],
        "pawn_change_rules_display": {"description": "x", "pawn_display": []}, "first_open_show_pop_key": "k",
        "fight_cost": [[["c", ["p-food", 5]]], []], "loot_cost": [[], [["c", ["i-ticket", 1]]]]})");
    // Fight costs have their item in mode 0 and raid costs in mode 1, so if just one of reader and
    // writer swapped the two lists, the size checks below would notice.
    GdsStage stage(row);
    auto bytes = TableWriter().Write(std::make_shared<GdsStage>(stage)).Take();
    size_t end = 0;
    auto decoded = Decode<std::shared_ptr<GdsStage>>(bytes, &end);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(end, bytes.size());
    EXPECT_EQ(decoded->ModesData, stage.ModesData);
    EXPECT_EQ(decoded->TeamPower, 900);
    ASSERT_EQ(decoded->FightCost.size(), 2u);
    EXPECT_EQ(decoded->FightCost[0].size(), 1u);
    EXPECT_EQ(decoded->LootCost[1].size(), 1u);
    // Encoding the decoded stage again covers the stored fields that have no check of their own: a
    // value lost in reading shows up as different bytes.
    EXPECT_EQ(TableWriter().Write(decoded).Take(), bytes);
}

TEST(GdsProvinceFormatter, WritesTheFormItReads) {
    auto row = nlohmann::ordered_json::parse(R"({"id": "p1", "name": "hills", "title": "t", "display_name": "d",
        "stages": ["s1", "s2"], "start_dialogue": "a", "end_dialogue": "b", "duration_time": 3600,
        "illustration": "Map/p1", "romance_chapter_button": 2, "first_finish_yield_province": null,
        "daily_quest_unlock_level": [5], "daily_quest_icon_paths": ["i"], "daily_quest_element_color": "4",
        "star_reward": {"2": [{"star_count": 3}], "1": []}})");
    // The pass with star rewards has to come first, because `erase` changes the shared row for
    // good.
    for (bool stars : {true, false}) {
        if (!stars) row.erase("star_reward");
        GdsProvince province(row);
        auto bytes = TableWriter().Write(std::make_shared<GdsProvince>(province)).Take();
        size_t end = 0;
        auto decoded = Decode<std::shared_ptr<GdsProvince>>(bytes, &end);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(end, bytes.size());
        EXPECT_EQ(decoded->Stages, province.Stages);
        EXPECT_EQ(decoded->DurationTime, 3600);
        EXPECT_EQ(decoded->RomanceButtonIndex, 2);
        EXPECT_EQ(decoded->DailyQuestElementColor, ElementEnum::Blue);
        // A row without the key must give a member without a value after the round trip, not an
        // empty dictionary.
        EXPECT_EQ(decoded->StarReward.has_value(), stars);
        if (stars) {
            ASSERT_EQ(decoded->StarReward->size(), 2u);
            // JSON object keys are text, so the mode arrives as "2" and is looked up here by its
            // number.
            EXPECT_EQ(decoded->StarReward->at(static_cast<GdsEnumStageMode>(2)).size(), 1u);
        }
        EXPECT_EQ(TableWriter().Write(decoded).Take(), bytes);
    }
}

}  // namespace campaign_readers_test
