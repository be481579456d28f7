/*
 * Checks that battle settings, pace settings and battle views come out the same from a JSON row
 * and from the positional table form. Most comparisons encode both records again and compare the
 * results, so one check covers every encoded member. Other tests break one key or cut a table row
 * short, to pin which parts are optional, which defaults remain and which exception reports the
 * fault. The shared rows are constants or built fresh, and each test changes only its own copies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/board/tests/RecordCodec.h"
#include "gamedata/readers/BattleSettingLayouts.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/settings/tests/BattleSettingRows.h"
#include "gamedata/store/JsonRows.h"

using record_codec::Decode;
using record_codec::Encode;
using Json = nlohmann::ordered_json;

namespace {

using battle_setting_rows::kSettingBase;
using battle_setting_rows::PaceRow;

// The shared header defines kSettingBase before this variable, so it is already initialized when
// this initializer copies it.
const Json kSettingRow = [] {
    Json row = kSettingBase;
    row["board_strategy"] = record_codec::StrategyRow();
    return row;
}();

// A row may leave these keys out, but a value of the wrong kind under them still fails the build.
const std::vector<std::string> kOptionalSettingKeys = {"board_strategy_config", "board_strategy", "power_ratio_config"};

// The empty text in the first enemy_id list is deliberate data: it must survive as an element,
// giving two entries and not one.
const Json kBattleViewRow = Json::parse(R"({
    "id": "bv_1", "name": "forest",
    "max_wave": 3,
    "enemies": [{"monster": "m1", "odds": 40}, {"monster": "m2", "odds": 100}],
    "formation": [{"formation": "f1", "enemy_id": ["m1", ""], "weight": 3},
                  {"formation": "f2", "enemy_id": [], "weight": 1}],
    "boss_wave_formation": {"formation": "fb", "enemy_id": ["boss"], "weight": 1},
    "boss_id": ["boss"],
    "bg_top": "bg/top", "bg_bottom": "bg/bottom", "bg_tint": "A0B0C0", "bg_top_img": "img/top",
    "top_effect": "fx/leaves"
})");

// Elements 5 to 17 of a settings row: empty maps, zeros and nil texts and records.
TableWriter& WriteMiddle(TableWriter& w) {
    // In order: colour counter, combo maximum, enemy widths, random limit, five texts, power
    // ratio, accuracy minimum, speed-up switches and rate. That makes 13 elements, so after the
    // five coefficient arrays the caller's next write is element 18, the revive costs.
    w.MapHeader(0).Int(0).MapHeader(0).Nil().Nil().Nil().Nil().Nil().Nil().ArrayHeader(0).Int(0).MapHeader(0);
    return w.Int(0);
}

}  // namespace

TEST(BattleSettingTest, JsonRowReadsEveryMemberAsStated) {
    BattleSetting s(kSettingRow);
    EXPECT_EQ(s.BattleNormalAttack, (std::vector<double>{1.5, 2, 0.25, 100}));
    EXPECT_EQ(s.ComboMax, 3);
    EXPECT_EQ(s.RandomLimit->Min, 9500);
    EXPECT_EQ(s.RandomLimit->Max, 10500);
    EXPECT_EQ(s.PowerRatio, (std::vector<std::pair<int32_t, int32_t>>{{-20, 90}, {0, 100}, {20, 110}}))
        << "sorted by key";
    // The row stores this width under key "3", the number of the Boss kind.
    EXPECT_EQ(*s.EnemyWidths.get(GdsEnumMonsterType::Boss), 4);
    EXPECT_EQ(*s.HeroMaxMana.get(GdsEnumManaObtainSpeed::VeryFast), 80);
    EXPECT_EQ(*s.BuffCoverTypeOrders.get("stack"), 2);
    EXPECT_EQ(s.SpeedUpConfig.get(7), nullptr) << "a fight type not listed has no speed-up";
    EXPECT_EQ((*s.PowerRatioConfig->get(1)), (std::vector<int32_t>{9000, 11000})) << "the later entry replaces";
    EXPECT_EQ(s.BoardStrategy->DefaultNum[GdsBoardStrategy::OtherColor], (std::vector<int32_t>{3, 7}));

    // Colour restraint from the counter: red (3) is strong against green (5) and weak against blue (4).
    auto restraint = [&](ElementEnum attacker, ElementEnum target) {
        const auto* pair = s.ColorCounter.get(attacker);
        if (!pair) return -1;
        if (target == (*pair)->StrongElementEnum) return 1;
        if (target == (*pair)->WeakElementEnum) return 2;
        return 0;
    };
    EXPECT_EQ(restraint(ElementEnum::Red, ElementEnum::Green), 1);
    EXPECT_EQ(restraint(ElementEnum::Red, ElementEnum::Blue), 2);
    EXPECT_EQ(restraint(ElementEnum::Red, ElementEnum::Yellow), 0);
    EXPECT_EQ(restraint(ElementEnum::Green, ElementEnum::Red), 2);

    struct Cost {
        int32_t Index;
        int32_t Gems;
    };
    // Three costs are stored, so indexes 0 to 2 pick their own and index 7 falls back to the last,
    // 50.
    for (Cost c : {Cost{0, 10}, Cost{1, 20}, Cost{2, 50}, Cost{7, 50}}) {
        EXPECT_EQ(s.GetPveReviveGemCost(c.Index), c.Gems) << "revive " << c.Index;
    }
}

TEST(BattleSettingTest, TableFormEqualsTheJsonRowAndShortRowsKeepDefaults) {
    auto json = std::make_shared<BattleSetting>(kSettingRow);
    // The table form written element by element, independent of the JSON reading.
    TableWriter w;
    // The count must match the elements written below: 5 arrays, the 13 that WriteMiddle also
    // covers, the revive costs and 10 more.
    w.ArrayHeader(29);
    // These arrays come from the JSON record itself, as does the board strategy further down, so
    // for them the comparison checks the table codec alone.
    for (const auto* k : {&json->BattleNormalAttack, &json->BattlePawn, &json->BattleSkill, &json->MonsterSkill,
                          &json->DefenderSkill}) {
        w.Write(*k);
    }
    // Red (3) holds strong 5 and weak 4, green (5) holds strong 4 and weak 3. The texts "5" and
    // "3" of the JSON row are plain integers here.
    w.MapHeader(2).Int(3).ArrayHeader(2).Int(5).Int(4).Int(5).ArrayHeader(2).Int(4).Int(3);
    w.Int(3).MapHeader(2).Int(1).Int(2).Int(3).Int(4).ArrayHeader(2).Int(9500).Int(10500);
    w.Str("hit_pawn").Str("hit_normal").Str("mana_full").Str("dying").Str("boss_dying");
    // The table form stores the pairs already sorted by key, while the JSON row lists 20, -20, 0
    // and relies on the reader to sort them.
    w.ArrayHeader(3).ArrayHeader(2).Int(-20).Int(90).ArrayHeader(2).Int(0).Int(100).ArrayHeader(2).Int(20).Int(110);
    w.Int(3000).MapHeader(2).Int(1).Bool(true).Int(3).Bool(false).Int(15000).Write(std::vector<int32_t>{10, 20, 50});
    w.Int(5000).MapHeader(2).Str("stack").Int(2).Str("replace").Int(1).MapHeader(2).Int(1).Int(200).Int(5).Int(80);
    w.Int(20000).Int(1000).Int(30000).Int(25000).MapHeader(1).Int(1).Bool(true).Write(json->BoardStrategy);
    // Each fight type stores the suppressed value first. Type 1 appears once, with the values of
    // the later JSON entry.
    w.MapHeader(2).Int(1).ArrayHeader(2).Int(9000).Int(11000).Int(3).ArrayHeader(2).Int(9000).Int(11000);
    auto binary = Decode<std::shared_ptr<BattleSetting>>(w.Bytes());
    EXPECT_EQ(Encode(binary), Encode(json));

    TableWriter nilK;  // a nil K array holds no coefficients
    nilK.ArrayHeader(19);
    for (int i = 0; i < 5; ++i) nilK.Nil();
    // The rest of the row is filled in properly, so the nil arrays are what makes the decode
    // throw.
    WriteMiddle(nilK).Write(std::vector<int32_t>{5});
    EXPECT_THROW(Decode<std::shared_ptr<BattleSetting>>(nilK.Bytes()), ArgumentException);

    TableWriter noCosts;  // a row that stops before the revive costs leaves none
    noCosts.ArrayHeader(5);
    for (int i = 0; i < 5; ++i) noCosts.Write(std::vector<double>(4, 1.0));
    EXPECT_THROW(Decode<std::shared_ptr<BattleSetting>>(noCosts.Bytes()), ArgumentException);

    TableWriter shortRow;  // stops after the revive costs: the members after them keep their defaults
    shortRow.ArrayHeader(19);
    // Five coefficients are accepted here because the table form keeps the stored length, whereas
    // a JSON row without k4 is rejected.
    for (int i = 0; i < 5; ++i) shortRow.Write(std::vector<double>{1, 2, 3, 4, 5});
    WriteMiddle(shortRow).Write(std::vector<int32_t>{5});
    auto kept = Decode<std::shared_ptr<BattleSetting>>(shortRow.Bytes());
    EXPECT_EQ(kept->DefenderSkill.size(), 5u) << "the stored length is kept";
    EXPECT_TRUE(kept->HeroMaxMana.empty());
    EXPECT_EQ(kept->RandomLimit, nullptr);
    EXPECT_EQ(kept->BoardStrategyConfig, std::nullopt);
    EXPECT_EQ(kept->BoardStrategy, nullptr);
    // Only one cost, 5, is stored, so index 3 also falls back to it.
    EXPECT_EQ(kept->GetPveReviveGemCost(3), 5);

    TableWriter pairs;  // value pairs of one element or none read 0 for what is missing
    pairs.ArrayHeader(1).Int(7);
    auto one = Decode<std::shared_ptr<MinMaxIntsPair>>(pairs.Bytes());
    EXPECT_EQ(one->Min, 7);
    EXPECT_EQ(one->Max, 0);
    auto none = Decode<std::shared_ptr<StrongWeakPair>>(TableWriter().ArrayHeader(0).Take());
    EXPECT_EQ(none->WeakElementEnum, ElementEnum::None);
}

TEST(BattleSettingTest, OptionalSectionsAndLoadChecks) {
    Json bare = kSettingRow;
    for (const auto& key : kOptionalSettingKeys) bare.erase(key);
    BattleSetting s(bare);
    EXPECT_EQ(s.BoardStrategyConfig, std::nullopt) << "the board strategy is off for every fight type";
    EXPECT_EQ(s.BoardStrategy, nullptr);
    EXPECT_EQ(s.PowerRatioConfig, std::nullopt);

    struct Bad {
        const char* Key;
        Json Value;
    };
    // Each entry spoils one key: no revive costs, a colour key or value that is no number, "1" and
    // "01" which are the same integer key, a missing k4, and a bare number where combo_max needs
    // an object.
    const std::vector<Bad> bad = {
        {"pve_revive_gem_costs", Json::array()},
        {"color_counter", Json::parse(R"({"red": {"1": 5, "2": 4}})")},
        {"color_counter", Json::parse(R"({"3": {"1": "five", "2": 4}})")},
        {"power_ratio", Json::parse(R"({"1": 2, "01": 3})")},
        {"battle_pawn", Json::parse(R"({"k1": 1, "k2": 2, "k3": 3})")},
        {"combo_max", Json(3)},
    };
    for (const auto& b : bad) {
        // A new copy for each case keeps the faults apart, so one bad key cannot hide another.
        Json row = kSettingRow;
        row[b.Key] = b.Value;
        // The braces matter: with parentheses the statement would declare a default-built variable
        // named row, and nothing would throw.
        EXPECT_THROW(BattleSetting{row}, GdsRowException) << b.Key << " " << b.Value.dump();
    }
    BattleSetting empty;
    EXPECT_EQ(empty.BattleSkill, std::vector<double>(BattleSetting::KNumber, 0.0));
    EXPECT_EQ(empty.GetPveReviveGemCost(0), 0) << "an empty record answers 0, not out of range";

    Json row = kSettingRow;
    // The vector already holds these four values, so the check below shows that filling it again
    // replaces the contents and does not append to them.
    BattleSetting::SetKNumbers(row, "battle_skill", s.BattleSkill);
    EXPECT_EQ(s.BattleSkill, (std::vector<double>{5, 6, 7, 8}));
    EXPECT_EQ(BattleSetting::GetElementColorEnum("4"), ElementEnum::Blue);
    // Called directly, the colour parser lets FormatException out; inside a settings row the same
    // kind of text surfaces as GdsRowException, as the cases above show.
    EXPECT_THROW(BattleSetting::GetElementColorEnum("blue"), FormatException);
}

TEST(BattlePaceSettingTest, JsonKeysAreMemberNamesAndTheTableFormMatches) {
    Json row = PaceRow();
    auto json = std::make_shared<BattlePaceSetting>(row);
    EXPECT_FLOAT_EQ(json->PawnSkillDuration, 1.75f) << "from PawnSkillVisualEffectTime";
    EXPECT_EQ(json->FirstBgScrollType, "OutQuad");

    TableWriter w;
    // 32 floats and two scroll types fill elements 0 to 33, and the skill duration is element 34.
    w.ArrayHeader(35);
    float value = 0.5f;
    for (int key = 0; key < 34; ++key) {
        if (key == 4) {
            w.Str("OutQuad");
        } else if (key == 7) {
            w.Str("Linear");
        } else {
            // The value advances only for float elements, which keeps it in step with PaceRow:
            // element 3 gets 1.5, element 4 is text, and element 5 gets 1.75.
            w.Float(value += 0.25f);
        }
    }
    w.Float(1.75f);
    EXPECT_EQ(Encode(Decode<std::shared_ptr<BattlePaceSetting>>(w.Bytes())), Encode(json));

    Json optional = row;
    optional.erase("EliminateInterval");
    optional.erase("SpecialPawnBornDelay");
    optional.erase("PawnFillDuration");
    BattlePaceSetting without(optional);
    EXPECT_EQ(without.EliminateInterval, 0.0f);
    EXPECT_EQ(without.PawnFillDuration, 0.0f);

    // The exception must carry the JSON key, so the first case expects PawnSkillVisualEffectTime
    // and not the member name PawnSkillDuration.
    for (const char* key : {"PawnSkillVisualEffectTime", "SpeedA", "OtherBgScrollType"}) {
        Json missing = row;
        missing.erase(key);
        try {
            BattlePaceSetting pace(missing);
            ADD_FAILURE() << key;
        } catch (const GdsRowException& error) {
            EXPECT_EQ(error.Key, key);
        }
    }
    // The skill duration is required in JSON, but a table row that ends before it is accepted.
    EXPECT_FLOAT_EQ(
        Decode<std::shared_ptr<BattlePaceSetting>>(TableWriter().ArrayHeader(1).Float(2).Take())->PawnSkillDuration,
        1.0f)
        << "a short row keeps the default of 1";
}

TEST(GdsBattleViewTest, JsonRowAndTableFormGiveTheSameView) {
    auto json = std::make_shared<GdsBattleView>(kBattleViewRow);
    EXPECT_EQ(json->Formation[0]->EnemyId, (std::vector<std::string>{"m1", ""}));
    EXPECT_EQ(json->BossWaveFormation->Formation, "fb");

    TableWriter w;
    // The third element has no key in the JSON row, so it is written as nil to match.
    w.ArrayHeader(13).Str("bv_1").Str("forest").Nil().Int(3);
    w.ArrayHeader(2).ArrayHeader(2).Str("m1").Int(40).ArrayHeader(2).Str("m2").Int(100);
    w.ArrayHeader(2).ArrayHeader(3).Int(3).Str("f1").ArrayHeader(2).Str("m1").Str("");
    w.ArrayHeader(3).Int(1).Str("f2").ArrayHeader(0);
    w.ArrayHeader(3).Int(1).Str("fb").ArrayHeader(1).Str("boss");  // the weight comes first
    w.ArrayHeader(1).Str("boss").Str("bg/top").Str("bg/bottom").Str("A0B0C0").Str("img/top").Str("fx/leaves");
    EXPECT_EQ(Encode(Decode<std::shared_ptr<GdsBattleView>>(w.Bytes())), Encode(json));

    TableWriter asBase;  // a formation declared as the weighted base is a one-kind union
    // The union is a pair of kind number and object: kind 0, then weight 4, formation "f9" and no
    // enemies.
    asBase.ArrayHeader(2).Int(0).ArrayHeader(3).Int(4).Str("f9").ArrayHeader(0);
    auto weighted = Decode<std::shared_ptr<WeightRandomObject>>(asBase.Bytes());
    ASSERT_NE(dynamic_cast<StageFormation*>(weighted.get()), nullptr);
    EXPECT_EQ(weighted->Weight, 4);
}

// Takes every key of each sample row in turn, once erased and once replaced by text, and expects a
// GdsRowException naming the record, its id and that key. A new required key in a sample row is
// therefore covered without further code.
TEST(BattleSettingRowsTest, AMissingOrMistypedKeyNamesRecordIdAndKey) {
    struct Case {
        const char* Record;
        Json Row;
        std::string Id;
        std::function<void(const Json&)> Build;
        std::vector<std::string> Optional;
    };
    // The id column is what the exception must report: "1" for battle settings, "?" for pace
    // settings, and the row's own id for a view.
    const std::vector<Case> cases = {
        {"BattleSetting", kSettingRow, "1", [](const Json& r) { BattleSetting{r}; }, kOptionalSettingKeys},
        {"BattlePaceSetting",
         PaceRow(),
         "?",
         [](const Json& r) { BattlePaceSetting{r}; },
         {"SpecialPawnBornDelay", "PawnFillDuration", "EliminateInterval"}},
        {"GdsBattleView", kBattleViewRow, "bv_1", [](const Json& r) { GdsBattleView{r}; }, {"id", "name"}},
    };
    for (const auto& c : cases) {
        // The loop walks the untouched sample row while the edits go to copies, so erasing a key
        // cannot disturb the iteration.
        for (const auto& [key, value] : c.Row.items()) {
            bool optional = std::find(c.Optional.begin(), c.Optional.end(), key) != c.Optional.end();
            Json missing = c.Row;
            missing.erase(key);
            Json mistyped = c.Row;
            mistyped[key] = "wrong kind";
            for (const Json* row : {&missing, &mistyped}) {
                if (optional && row == &missing) continue;
                // Text is no wrong kind for a member that holds text, so those keys are tested
                // only by erasing them.
                if (row == &mistyped && (key == "id" || key == "name" || value.is_string())) continue;
                try {
                    c.Build(*row);
                    // Reached only if the constructor did not throw, which would otherwise let the
                    // case pass unnoticed.
                    ADD_FAILURE() << c.Record << " built with a bad " << key;
                } catch (const GdsRowException& error) {
                    EXPECT_EQ(error.Record, c.Record);
                    EXPECT_EQ(error.Key, key) << c.Record;
                    EXPECT_EQ(error.Id, key == "id" ? "?" : c.Id) << c.Record << " " << key;
                }
            }
        }
    }
}
