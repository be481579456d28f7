// The equipment display model over design tables built here: a suit of four parts with bonuses at 2 and 4
// worn pieces, a weapon design with four break-through steps, and pieces in each of the three modes.

#include "features/equipment/model/EquipmentModelView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// The lines argument is the total after this step, not the number it adds, because the model
// subtracts neighbouring steps. The cost list is left empty.
Json Step(int32_t level, int32_t lines) {
    return Json{{"break_through_level", level},
                {"break_through_cost", Json::array()},
                {"equipment_effect_counts", lines},
                {"equipment_effect_cost", {{"EquipmentNum", 1}, {"EquipmentStar", 5}}}};
}

// Attack 10 a level up to level 5; the value list ends there.
Json Design(const std::string& id, int32_t part, Json steps) {
    // The six values cover levels 0 to 5, while 5 stars allow level 10 under the settings below.
    // That gap lets the tests read past the end of the list.
    return Json{
        {"id", id},
        {"name", id},
        {"display_name", "name_" + id},
        {"equip_attr",
         Json::array({Json{{"attributes", "eq-eq_attack_bonus"}, {"value", Json::array({0, 10, 20, 30, 40, 50})}}})},
        {"star", 5},
        {"icon", "icon"},
        {"part", std::to_string(part)},
        {"break_through", std::move(steps)}};
}

// The type is what links an enchant to a design's attribute: the one with "eq-eq_attack_bonus"
// names the attack attribute that Design gives each piece.
Json Buff(const std::string& id, const std::string& type) {
    return Json{{"id", id},
                {"name", ""},
                {"description", ""},
                {"related_skill_effects", ""},
                {"is_percentage", 0},
                {"variable_formula", "7"},
                {"equipment_buff_type", type},
                {"power", Json::array()}};
}

// The model reads the player and the design tables from static state, so the fixture fills both
// before each test and resets the static player state afterwards. Tests change the model only
// through its setters, the lock calls and UpdateInternalData.
class EquipmentModelViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddHeroBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("hero5", 5, "0"));
        // Maximum level 10 at 5 stars; refining costs for 0 to 2 locked lines.
        data.Add("EquipmentSetting", Json::parse(R"({"id": "0", "name": "equipment",
            "power": "Level * 10 + Evolve + Star * 100", "hero_power_calculation": "SumEquipmentPower + SumSuitStar",
            "max_level": "Star * 2", "disintegration_yield": "Star", "success_rate": "10000",
            "refresh_equipment_effect_cost": {"5_0": [["c", ["p-gem", 30]]], "5_2": [["c", ["p-gem", 10]]]},
            "equipment_take_off_consume": {}, "lv_up_cost": "Level", "lv_up_cost_item": "stone",
            "lv_up_rate_display": [], "rare_equipment": 4, "success_gold_cost": "Cost"})"));
        data.Add("EquipmentBuff", Buff("b_atk", "eq-eq_attack_bonus"));
        data.Add("EquipmentBuff", Buff("b_def", "ha-eq_defence_bonus"));
        data.Add("EquipmentBuff", Buff("b_hp", "ha-eq_health_bonus"));
        // The row lists threshold 4 before 2, and "b_hp" before "b_atk". The tests can thus tell
        // that thresholds are sorted while the enchants inside one keep the order written here.
        data.Add("EquipmentSuit", Json::parse(R"({"id": "s1", "name": "suit", "display_name": "suit_s1",
            "suit_star": 5, "suit_part": ["w5", "h5", "a5", "s5"],
            "parts_effect": {"4": ["b_hp", "b_atk"], "2": ["b_def"]}})"));
        // Four steps, all within the maximum level 10: the maximum evolve number is 4.
        data.Add("Equipment", Design("w5", 1, Json::array({Step(0, 0), Step(2, 1), Step(4, 2), Step(6, 3)})));
        // The other suit members have a single step without lines; they are needed only as names
        // and worn pieces of the suit.
        for (auto [id, part] : {std::pair{"h5", 2}, std::pair{"a5", 3}, std::pair{"s5", 4}})
            data.Add("Equipment", Design(id, part, Json::array({Step(0, 0)})));
        data.Load();
        // Three pieces cover the cases. "one" is unworn, with one line and steps still ahead.
        // "three" is worn, has evolved 3 times and holds a line in slot 5, past the last step.
        // "helm" is worn by the same hero, which makes a set of two with "three".
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100,
            "heroes": {"1": {"id": "1", "base_id": "hero5", "level": 1, "ascension_level": 1, "grow_star": 50}},
            "equipments": {
              "one": {"id": "one", "base_id": "w5", "level": 3, "evolve_num": 1, "flag": -1,
                      "enchants": {"1": {"base_id": "b_def", "percentage": 40}}},
              "three": {"id": "three", "base_id": "w5", "level": 5, "evolve_num": 3, "hero_id": "1", "lock": true,
                        "enchants": {"1": {"base_id": "b_def", "percentage": 10}, "2": {"base_id": "b_hp", "percentage": 20},
                                     "5": {"base_id": "b_atk", "percentage": 30}}},
              "helm": {"id": "helm", "base_id": "h5", "level": 1, "hero_id": "1"}}})");
        user->InitEquipments();
        UserDataUpdateManager::UserDataInstance = user;
        // Counts the announcements of the setters, which the last test compares.
        model.DataChangeEvent.Add([this] { ++notices; });
    }
    void TearDown() override { UserDataUpdateManager::ResetStaticFields(); }

    // SetId alone only names the piece; the update then looks it up and fills the piece and design
    // that the getters read.
    void Own(const std::string& id) {
        model.SetId(id);
        model.UpdateInternalData();
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    EquipmentModelView model;
    int notices = 0;
};

// Reduces the entries to their slot numbers, so that count and order can be checked in one
// comparison.
std::vector<int32_t> Indexes(const std::vector<RefiningEntryAttrData>& entries) {
    std::vector<int32_t> out;
    for (const auto& e : entries) out.push_back(e.EntryIndex);
    return out;
}

TEST_F(EquipmentModelViewTest, APreviewShowsTheDesignAtItsMaximumLevelWithEveryEvolution) {
    model.SetBaseId("w5");
    model.UpdateInternalData();
    // The settings give Star * 2 as the maximum level, so 5 stars reach level 10.
    EXPECT_EQ(model.Level(), 10);
    EXPECT_EQ(model.EvolveNumber(), 4);
    EXPECT_EQ(model.Power(), 10 * 10 + 5 * 4 + 500) << "5 per evolution";
    // The evolve number already equals the maximum of 4, so no step is left to add a placeholder,
    // and a preview has no piece to take lines from.
    EXPECT_TRUE(model.GetRefiningEntryAttrData().empty()) << "no lines and no placeholders";
    EXPECT_FALSE(model.IsBeUsed());
    EXPECT_EQ(model.GetPartInfo(), "equipment_part_1");
    EXPECT_TRUE(model.IsSuit());
    EXPECT_EQ(model.SuitName(), "suit_s1");
    // A preview belongs to no hero, so it compares the suit members with an empty set and counts 0
    // worn pieces, below both thresholds.
    for (const HeroWearSuitInfo& member : model.HeroWearSuitInfoList()) EXPECT_FALSE(member.IsWear);
    for (const SuitEntryAttrData& bonus : model.GetSuitEntryAttrData()) EXPECT_FALSE(bonus.IsApply);
    const std::vector<EquipmentBaseAttrInfo> attrs = model.EquipmentBaseAttrList();
    ASSERT_EQ(attrs.size(), 1u);
    EXPECT_EQ(attrs[0].EquipmentBuffId, "b_atk");
    EXPECT_EQ(attrs[0].CurrentValue, 0) << "the value list ends at level 5, short of the maximum 10";
    EXPECT_EQ(attrs[0].NextValue, 0);
}

TEST_F(EquipmentModelViewTest, AnOwnPieceListsItsLinesThenThePlaceholdersOfTheStepsToCome) {
    Own("one");
    EXPECT_TRUE(model.IsNew());
    EXPECT_FALSE(model.IsBeUsed());
    EXPECT_EQ(model.Level(), 3);
    EXPECT_EQ(model.EvolveNumber(), 1);
    EXPECT_EQ(model.NextPower(), 40 + 500) << "the power one level up";
    const std::vector<EquipmentBaseAttrInfo> attrs = model.EquipmentBaseAttrList();
    // Level 3 reads index 3 of the value list, and the next level index 4.
    EXPECT_EQ(attrs[0].CurrentValue, 30);
    EXPECT_EQ(attrs[0].NextValue, 40);

    // Steps 2 and 3 each add one line, opened at levels 4 and 6.
    const std::vector<RefiningEntryAttrData> entries = model.GetRefiningEntryAttrData();
    // One real line plus two placeholders. The running totals are 1, 2 and 3 for steps 1 to 3, so
    // steps 2 and 3 add one each.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].IsApply);
    EXPECT_EQ(entries[0].EquipmentBuffId, "b_def");
    EXPECT_EQ(entries[0].Percentage, 40);
    EXPECT_EQ(entries[0].UnLockLevel, 4) << "slot 1 opens with step 2";
    EXPECT_FALSE(entries[0].IsShowLock) << "a single line cannot be locked";
    // The first placeholder gets index 1 because the list already holds one entry, the same index
    // as the real line's slot. Only the stable sort guarantees that the real line stays in front.
    EXPECT_EQ(Indexes(entries), (std::vector<int32_t>{1, 1, 2})) << "placeholders numbered on, the line first";
    EXPECT_EQ(entries[1].UnLockLevel, 4);
    EXPECT_EQ(entries[2].UnLockLevel, 6);
    // Placeholders carry just an index and an unlock level; all else stays at its default.
    for (size_t i : {1u, 2u}) {
        EXPECT_FALSE(entries[i].IsApply || entries[i].IsLock || entries[i].IsShowLock);
        EXPECT_EQ(entries[i].EquipmentBuffId, "");
    }

    // An unworn suit piece: no member worn, no bonus applied, bonuses by threshold.
    const std::vector<SuitEntryAttrData> bonuses = model.GetSuitEntryAttrData();
    // One enchant at threshold 2 and two at threshold 4 give three entries, not two, since each
    // enchant has its own.
    ASSERT_EQ(bonuses.size(), 3u);
    EXPECT_EQ(bonuses[0].UnLockWearNumber, 2);
    EXPECT_EQ(bonuses[0].EquipmentBuffId, "b_def");
    EXPECT_EQ(bonuses[1].EquipmentBuffId, "b_hp");
    EXPECT_EQ(bonuses[2].EquipmentBuffId, "b_atk");
    for (const SuitEntryAttrData& bonus : bonuses) EXPECT_FALSE(bonus.IsApply);
    for (const HeroWearSuitInfo& member : model.HeroWearSuitInfoList()) EXPECT_FALSE(member.IsWear);
}

TEST_F(EquipmentModelViewTest, LockingLinesForRefiningKeepsOneFreeAndNamesTheCostByTheLockedCount) {
    Own("three");
    EXPECT_TRUE(model.IsLock());
    EXPECT_EQ(model.HeroId(), "1");
    // Goes from the piece's hero id "1" to the player's hero, then by its design "hero5" to the
    // display name.
    EXPECT_EQ(model.BeUsedByHeroName(), "name_hero5");
    EXPECT_EQ(model.EquipmentBaseAttrList()[0].CurrentValue, 50);
    EXPECT_EQ(model.EquipmentBaseAttrList()[0].NextValue, 0) << "the value list ends at level 5";
    // This first call also fills the lock choice from the piece's lines, with all three slots
    // unlocked. Slot numbers may have gaps, so 5 follows 2.
    EXPECT_EQ(model.GetNotLockAttr(), (std::vector<int32_t>{1, 2, 5}));
    // Checked before the comparison, which could otherwise pass with two null pointers.
    ASSERT_TRUE(model.GetRefiningTypeCost());
    EXPECT_EQ(model.GetRefiningTypeCost(), GdsManager::GdsEquipmentSetting()->RefreshEnchantTypeCost.at("5_0"));

    model.LockEnchantingAttr(1, true);
    // Two of three lines are now locked, which is the most that still allows refining: 2 < 3. The
    // cost key changes from "5_0" to "5_2" along with the count.
    model.LockEnchantingAttr(5, true);
    EXPECT_EQ(model.LockNumber, 2);
    EXPECT_EQ(model.GetNotLockAttr(), (std::vector<int32_t>{2}));
    EXPECT_TRUE(model.CanRefining());
    EXPECT_EQ(model.GetRefiningTypeCost(), GdsManager::GdsEquipmentSetting()->RefreshEnchantTypeCost.at("5_2"));
    const std::vector<RefiningEntryAttrData> entries = model.GetRefiningEntryAttrData();
    // The placeholder loop would start at step 4, which is not below the maximum of 4, so only the
    // real lines remain.
    ASSERT_EQ(Indexes(entries), (std::vector<int32_t>{1, 2, 5})) << "evolved 3 of 4: no placeholder";
    // A locked line keeps its toggle, as it could not be released otherwise.
    EXPECT_TRUE(entries[0].IsLock && entries[0].IsShowLock);
    EXPECT_FALSE(entries[1].IsLock || entries[1].IsShowLock) << "the last free line offers no toggle";
    EXPECT_EQ(entries[2].UnLockLevel, 10) << "slot 5 has no step 6: the star's maximum level";

    // LockEnchantingAttr takes the last free line as well; it is CanRefining that then refuses,
    // because 3 < 3 is false. The cost key becomes "5_3", which the settings above do not contain.
    model.LockEnchantingAttr(2, true);
    EXPECT_FALSE(model.CanRefining()) << "every line locked";
    EXPECT_FALSE(model.GetRefiningTypeCost()) << "no cost is set for 3 locked lines";

    // Worn with another suit piece by the same hero: the 2-piece bonus applies.
    const std::vector<SuitEntryAttrData> bonuses = model.GetSuitEntryAttrData();
    // "three" and "helm" make a set of two, which reaches threshold 2 in the first entry but not
    // threshold 4 in the other two.
    EXPECT_TRUE(bonuses[0].IsApply);
    EXPECT_FALSE(bonuses[1].IsApply || bonuses[2].IsApply);
    const std::vector<HeroWearSuitInfo> members = model.HeroWearSuitInfoList();
    // The members come in the order of the suit row: w5, h5, a5, s5. The weapon and the helmet are
    // the two that hero "1" wears.
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[1].EquipmentName, "name_h5");
    EXPECT_TRUE(members[0].IsWear && members[1].IsWear);
    EXPECT_FALSE(members[2].IsWear || members[3].IsWear);

    // Two of the three slots had been locked by the time refining was still allowed, and all three
    // by now, so a zero count and an empty choice show that the reset really ran.
    model.Deactivate();
    EXPECT_EQ(model.LockNumber, 0);
    EXPECT_TRUE(model._enchantingAttrDict.empty());
    EXPECT_EQ(model.Id(), "") << "closed without DontClearDataWhenClosed";
    EXPECT_FALSE(model.GdsEquipment || model.MyselfEquipmentData);
}

TEST_F(EquipmentModelViewTest, AnotherPlayersPieceShowsEveryLineAppliedAndNoToggles) {
    // Built by hand and never added to the signed-in player, so all that the model shows has to
    // come from this object, including the set of worn pieces given below.
    auto theirs = std::make_shared<EquipmentData>();
    theirs->BaseId = "w5";
    theirs->Level = 4;
    theirs->HeroId = "their_hero";
    // The lines are optional and have to be created before one can be inserted.
    theirs->Enchants.emplace();
    theirs->Enchants->insert_or_assign(0, EquipmentBuffData("b_def", 10));
    theirs->Enchants->insert_or_assign(1, EquipmentBuffData("b_hp", 90));
    theirs->SuitEquipmentInfos = {"w5", "a5"};
    // All three sources are set on purpose, so that the update has to choose, and the cleared id
    // and design id show which one won.
    model.SetBaseId("h5");
    model.SetId("one");
    model.SetEquipmentData(theirs);
    model.UpdateInternalData();
    EXPECT_EQ(model.Id(), "") << "another player's piece wins over an id";
    EXPECT_EQ(model.BaseId(), "");
    EXPECT_FALSE(model.MyselfEquipmentData);
    EXPECT_EQ(model.Level(), 4);
    // EvolveNum is not set on this piece, so the 2 can only come from counting its lines.
    EXPECT_EQ(model.EvolveNumber(), 2) << "its line count";
    EXPECT_EQ(model.Power(), theirs->GetEquipmentPower());
    EXPECT_TRUE(model.IsBeUsed());
    // These questions are answered from the player's own piece, which is null in this mode, so
    // each one is false whatever the other piece holds.
    EXPECT_FALSE(model.IsLock() || model.CanEnhance() || model.CanRefining());
    const std::vector<RefiningEntryAttrData> entries = model.GetRefiningEntryAttrData();
    // Counting 2 evolutions leaves only step 3 below the maximum of 4. Its total of 3 lines
    // against 2 for the step before adds one placeholder.
    ASSERT_EQ(entries.size(), 3u) << "two lines and the placeholder of step 3";
    for (size_t i : {0u, 1u}) {
        EXPECT_TRUE(entries[i].IsApply);
        // The model sets LockNumber to 2, the full line count, so the toggle test 2 < 1 fails for
        // both lines.
        EXPECT_FALSE(entries[i].IsLock || entries[i].IsShowLock);
    }
    EXPECT_FALSE(entries[2].IsApply);
    EXPECT_TRUE(model.GetSuitEntryAttrData()[0].IsApply) << "its own set of two worn pieces";
    const std::vector<HeroWearSuitInfo> members = model.HeroWearSuitInfoList();
    // The set given above holds w5 and a5, which stand first and third in the suit row; the helmet
    // between them is not worn.
    EXPECT_TRUE(members[0].IsWear && members[2].IsWear);
    EXPECT_FALSE(members[1].IsWear);
}

TEST_F(EquipmentModelViewTest, SettingTheModeAlwaysNoticesOnceReadyAndAPieceNoLongerHeldShowsNothing) {
    // An empty id leaves all three sources unset, so the model is not ready.
    model.SetId("");
    EXPECT_EQ(notices, 0) << "not ready: nothing to announce";
    model.SetId("one");
    model.SetId("one");
    EXPECT_EQ(notices, 2) << "the same id is announced again";
    // The design id is accepted while an own id is still set; the conflict is settled by the
    // update, which clears it.
    model.SetBaseId("w5");
    model.UpdateInternalData();
    EXPECT_EQ(model.BaseId(), "") << "the own piece wins over a design id";
    EXPECT_EQ(model.Level(), 3);

    // The piece leaves the player's equipment while the model still holds its id. Only the next
    // update looks it up again and finds nothing, after which the getters have to return their
    // empty values without a piece or a design.
    user->EquipmentDecompose({"one"});
    model.UpdateInternalData();
    EXPECT_FALSE(model.MyselfEquipmentData || model.GdsEquipment);
    EXPECT_EQ(model.Power(), 0);
    EXPECT_EQ(model.Level(), 0);
    EXPECT_EQ(model.EvolveNumber(), 0);
    EXPECT_TRUE(model.GetRefiningEntryAttrData().empty());
    EXPECT_TRUE(model.EquipmentBaseAttrList().empty());
    EXPECT_FALSE(model.IsBeUsed() || model.CanEnhance() || model.CanEvolve());

    // A fresh piece with one locked line, so that Deactivate has both something to keep and
    // something to forget.
    Own("three");
    model.DontClearDataWhenClosed = true;
    model.LockEnchantingAttr(2, true);
    model.Deactivate();
    EXPECT_EQ(model.Id(), "three") << "kept for the enhance and refining screens";
    EXPECT_TRUE(model.MyselfEquipmentData);
    EXPECT_EQ(model.LockNumber, 0) << "the lock choice is forgotten all the same";
    // The emptied choice is filled again from the kept piece, so slot 2 is back among the unlocked
    // ones.
    EXPECT_EQ(model.GetNotLockAttr(), (std::vector<int32_t>{1, 2, 5}));
}

}  // namespace
