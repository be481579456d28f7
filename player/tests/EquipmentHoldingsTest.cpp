/*
 * Exercises a player's equipment from acquisition to decomposition, with enhancement, wearing,
 * suit bonuses, enchantments, costs, power and evolution in between. The fixture loads design rows
 * and creates a user with two heroes; pieces are then added with their wearer already written on
 * them. InitEquipments has to follow before the wear index is used, and
 * RefreshHeroPowerWithEquipment carries the bonuses over to a hero. Wearing and evolving refresh
 * the heroes concerned by themselves. Several tests build pieces directly from a design id or a
 * server snapshot and need no user.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "net/records/EnemyInfo.h"
#include "gamedata/rules/Yield.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

class EquipmentHoldingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddHeroBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("h5", 5, "0"));
        data.AddEquipmentBasics();
        data.Add("Equipment", PlayerDesignData::EquipmentRow("h5b", 2, 5));
        // A 4-star helmet beside the 5-star ones lets tests set star against level and compare
        // take-off costs on one part.
        data.Add("Equipment", PlayerDesignData::EquipmentRow("h4", 2, 4));
        // Evolution steps due at levels 0, 2 and 4; the second consumes 4 stones and 3 ores, the third 5 ores.
        Json evolving = PlayerDesignData::EquipmentRow("evo5", 1, 5);
        // The step at level 0 counts as taken from the start: a piece with EvolveNum 0 looks to
        // the step of level 2 next, and one with EvolveNum 1 to that of level 4.
        evolving["break_through"] = Json::array();
        for (auto [level, cost] : {std::pair{0, "[]"}, std::pair{2, R"([["c", ["i-stone", 4]], ["c", ["i-ore", 3]]])"},
                                   std::pair{4, R"([["c", ["i-ore", 5]]])"}})
            evolving["break_through"].push_back(
                Json{{"break_through_level", level},
                     {"break_through_cost", Json::parse(cost)},
                     {"equipment_effect_counts", 0},
                     {"equipment_effect_cost", {{"EquipmentNum", 0}, {"EquipmentStar", 0}}}});
        data.Add("Equipment", evolving);
        data.Load();
        NewUser();
    }

    // Replaces the user and with it the pieces held, so a test can start again with bare heroes
    // while the design data stays loaded.
    void NewUser() {
        user = UserData::GetUserDataFromJson(R"({"heroes": {
            "1": {"id": "1", "base_id": "h5", "level": 1, "ascension_level": 1, "grow_star": 50},
            "2": {"id": "2", "base_id": "h5", "level": 1, "ascension_level": 1, "grow_star": 50}}})");
    }

    // Writes the wearer straight onto the piece, without the replacement and hero refresh that
    // WearEquipments performs. The returned pointer is the object the user holds, so a test can
    // read later changes through it.
    std::shared_ptr<EquipmentData> Give(const std::string& id, const std::string& baseId, const std::string& hero = "",
                                        int32_t level = 1) {
        auto piece = std::make_shared<EquipmentData>(id, baseId);
        piece->HeroId = hero;
        piece->Level = level;
        user->AddEquipment(piece);
        return piece;
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

}  // namespace

TEST_F(EquipmentHoldingsTest, NewPiecesAndTheHoldingLimit) {
    // With an id and a design id a piece starts at level 1; with the design id alone it is a
    // preview at the top level. "w5" gives 10 attack per level.
    const EquipmentData piece("p", "w5");
    EXPECT_EQ(std::make_tuple(piece.Level, piece.Flag, piece.AttackBonus), std::make_tuple(1, -1, 10));
    EXPECT_EQ(EquipmentData("w5").Level, 5) << "a preview stands at the maximum level of its star";
    // Ids "0" to "198" are 199 pieces, so the next one makes 200. The flag is raised when the
    // count passes 200, not when it reaches it.
    for (int32_t i = 0; i < 199; ++i) Give(std::to_string(i), "w5");
    Give("199", "w5");
    EXPECT_FALSE(user->OwnManyEquipment) << "the 200th piece fills the holding";
    Give("200", "w5");
    EXPECT_TRUE(user->OwnManyEquipment) << "the 201st arrives over the limit";
    EXPECT_EQ(user->GetNewEquipmentNumber(), 201);
}

TEST_F(EquipmentHoldingsTest, EnhanceResults) {
    Give("e", "w5", "", 2);
    struct Case {
        bool success, surprised;
        int32_t level, fails;
    };
    user->GetEquipment("e")->LevelUpFailTimes = 3;
    // The cases build on each other from level 2 with 3 failures. A plain failure adds a failure
    // (4), a surprise success adds two levels and clears the count, a failure ignores the surprise
    // mark, and a plain success adds one level. The attack bonus has to be recomputed each time.
    for (const Case& c :
         {Case{false, false, 2, 4}, Case{true, true, 4, 0}, Case{false, true, 4, 1}, Case{true, false, 5, 0}}) {
        user->EquipmentEnhance({"e", c.success, c.surprised, nullptr});
        const auto piece = user->GetEquipment("e");
        EXPECT_EQ(std::make_tuple(piece->Level, piece->LevelUpFailTimes, piece->AttackBonus),
                  std::make_tuple(c.level, c.fails, 10 * c.level));
    }
    EXPECT_THROW(user->EquipmentEnhance({"missing", true, false, nullptr}), KeyNotFoundException);
}

TEST_F(EquipmentHoldingsTest, SuitThresholdsAccumulate) {
    struct Case {
        std::vector<const char*> worn;
        int32_t defence, health;
    };
    // Three pieces of the suit already give the defence bonus of 7, and the fourth adds 100 health
    // on top of it instead of replacing it.
    for (const Case& c :
         {Case{{"w5", "h5a", "a5", "s5"}, 7, 100}, Case{{"w5", "h5a", "a5"}, 7, 0}, Case{{"w5"}, 0, 0}}) {
        // Without a fresh user the pieces of the previous case would still be worn and count
        // towards the suit.
        NewUser();
        for (const char* baseId : c.worn) Give(baseId, baseId, "1");
        // The index of worn pieces has to exist before the hero's bonuses are computed from it.
        user->InitEquipments();
        user->RefreshHeroPowerWithEquipment("1");
        const HeroData& hero = *user->GetHeroDataByGuid("1");
        EXPECT_EQ(hero.EquipDefenceBonus, c.defence) << c.worn.size();
        EXPECT_EQ(hero.EquipHealthBonus, c.health) << c.worn.size();
        EXPECT_EQ(hero.EquipAttackBonus, 10 * static_cast<int32_t>(c.worn.size()));
        // Each worn piece carries the list of suit pieces worn with it, itself included, hence a
        // size of 1 for the lone weapon.
        EXPECT_EQ(user->GetEquipment("w5")->SuitEquipmentInfos.size(), c.worn.size());
    }
    // This is the hero of the last case, who wears the weapon alone. RefreshPower without an
    // equipment map clears the attack bonus from the computed values but leaves the list of worn
    // pieces as it was.
    HeroData& hero = *user->GetHeroDataByGuid("1");
    hero.RefreshPower();
    EXPECT_EQ(hero.EquipAttackBonus, 0) << "without a map no equipment bonus is added";
    EXPECT_EQ(hero.EquipmentInfos.size(), 1u) << "and the last list is kept";
}

TEST_F(EquipmentHoldingsTest, WearingASecondHelmetTakesTheFirstOff) {
    Give("old", "h5a", "1");
    Give("new", "h5b");
    Give("other", "w5", "2");
    user->InitEquipments();
    // One call covers both ways a piece can change hands: "new" pushes "old" off the helmet part,
    // and "other" is taken from hero 2, whose weapon part must then be empty.
    user->WearEquipments({"new", "other"}, std::string("1"));
    EXPECT_EQ(user->GetEquipment("old")->HeroId, "");
    EXPECT_EQ(user->GetEquipment("new")->HeroId, "1");
    EXPECT_EQ(user->GetEquipment("other")->HeroId, "1") << "a piece of another hero changes wearer";
    EXPECT_EQ(user->GetHeroEquipmentInfo("1", EquipmentPartType::Helmet), "new");
    EXPECT_FALSE(user->GetHeroEquipmentInfo("2", EquipmentPartType::Weapon));
    // Two level 1 pieces at 10 attack each; the replaced helmet must no longer count, or the sum
    // would be 30.
    EXPECT_EQ(user->GetHeroDataByGuid("1")->EquipAttackBonus, 20);

    // No hero means taking the piece off. The wearer has to be found from the piece before it is
    // cleared, since that hero's bonus must drop from 20 to 10.
    user->WearEquipments({"new"}, std::nullopt);
    EXPECT_EQ(user->GetEquipment("new")->HeroId, "");
    EXPECT_EQ(user->GetHeroDataByGuid("1")->EquipAttackBonus, 10) << "the former wearer is refreshed";

    // Decomposing a hero frees its pieces but keeps them in the holding; "other" can still be read
    // afterwards.
    user->WhenHeroDecompose("1");
    EXPECT_EQ(user->GetEquipment("other")->HeroId, "");
    user->EquipmentDecompose({"other", "old"});
    EXPECT_EQ(user->GetAllEquipmentIds(), (std::vector<std::string>{"new"}));
}

TEST_F(EquipmentHoldingsTest, ASecondPieceOnOnePartStaysOutOfTheWearIndex) {
    Give("first", "h5a", "1");
    Give("second", "h5b", "1");
    // Both helmets name hero 1 in their own data. The index has one place per part and keeps the
    // piece it meets first, so the order of the holding decides.
    user->InitEquipments();
    EXPECT_EQ(user->GetHeroEquipmentInfo("1", EquipmentPartType::Helmet), "first");
}

TEST_F(EquipmentHoldingsTest, WearCostsTheTakeOffOfMovedAndReplacedPieces) {
    Give("mine", "h5a", "1");
    Give("theirs", "h4", "2");
    Give("own_weapon", "w5", "1");
    Give("bag", "s5");
    user->InitEquipments();
    // Adds up the required values over the cost items, so the sums below do not depend on how the
    // cost is split into items.
    auto total = [&](const std::vector<std::string>& ids, const std::optional<std::string>& hero) {
        int64_t sum = 0;
        const std::shared_ptr<Cost> cost = user->GetWearEquipmentCost(ids, hero);
        for (const auto& item : cost->Items) sum += item->RequireValue;
        return sum;
    };
    // Taking off the 4-star helmet costs 3 and the 5-star one 10. Both leave their hero here:
    // "theirs" moves away from hero 2 and "mine" makes room for it.
    EXPECT_EQ(total({"theirs"}, std::string("1")), 3 + 10) << "hero 2's helmet and hero 1's replaced helmet";
    EXPECT_EQ(total({"own_weapon"}, std::string("1")), 0) << "already on the hero";
    // The piece is unworn and hero 1 has nothing on that part, so no take-off takes place.
    EXPECT_EQ(total({"bag"}, std::string("1")), 0);
    // Without a target hero the cost is that of taking off the listed pieces themselves, 10 + 3.
    EXPECT_EQ(total({"mine", "theirs"}, std::nullopt), 13);
    EXPECT_EQ(user->GetWearEquipmentCost({"mine", "theirs"}, std::nullopt)->Items.size(), 1u) << "merged by id";
    EXPECT_TRUE(user->GetWearEquipmentCost({}, std::string("1"))->Items.empty());
    EXPECT_EQ(total({"missing", "theirs"}, std::string("1")), 13) << "a piece not held costs nothing";
}

TEST_F(EquipmentHoldingsTest, BestPieceByStarPowerThenDesignId) {
    // Level 5 on the 4-star piece against level 1 on the 5-star one shows that star is compared
    // before power.
    Give("four", "h4", "", 5);
    Give("weak", "h5b", "", 1);
    Give("strong", "h5b", "", 2);
    // Same design and level as "strong", so star, power and design id are equal and the position
    // in the argument list decides.
    Give("tie_b", "h5b", "", 2);
    Give("tie_a", "h5a", "", 2);
    EXPECT_EQ(user->GetEquipmentMax({"four", "weak"}), "weak") << "the higher star first";
    EXPECT_EQ(user->GetEquipmentMax({"weak", "strong"}), "strong");
    EXPECT_EQ(user->GetEquipmentMax({"strong", "tie_b"}), "strong") << "a full tie keeps the first";
    EXPECT_EQ(user->GetEquipmentMax({"strong", "tie_a"}), "tie_a") << "the smaller design id";
}

TEST_F(EquipmentHoldingsTest, PowerIsCachedByLevelEnchantCountAndStar) {
    EquipmentData piece("p", "w5");
    // 10 for level 1 plus 500 for the five stars.
    EXPECT_EQ(piece.GetEquipmentPower(), 510);
    piece.Enchants.emplace();
    piece.Enchants->insert_or_assign(1, EquipmentBuffData("b_def", 10));
    const int32_t enchanted = piece.GetEquipmentPower();
    // The percentage rises from 10 to 90 while the enchantment count, which is part of the cache
    // key, stays at 1.
    piece.Enchants->insert_or_assign(1, EquipmentBuffData("b_def", 90));
    EXPECT_EQ(piece.GetEquipmentPower(), enchanted) << "the same number of enchantments";
    piece.Level = 2;
    // The new level forces a recalculation, now with 90 in the slot, and the result is still just
    // the 10 of one level higher: the percentage does not enter the power here.
    EXPECT_EQ(piece.GetEquipmentPower(), enchanted + 10);
    piece.Enchants->insert_or_assign(2, EquipmentBuffData("b_def", 1));
    piece.Enchants->insert_or_assign(3, EquipmentBuffData("b_def", 1));
    // The cost is looked up under a text key. With three enchantments the argument 1 leads to the
    // key "5_2", while 0 leads to one without an entry and throws.
    EXPECT_EQ(piece.GetRefiningTypeCost(1, "5")->Items.size(), 1u) << "\"5_2\"";
    EXPECT_THROW(piece.GetRefiningTypeCost(0, "5"), KeyNotFoundException);
    EXPECT_TRUE(piece.GetEquipmentUnWearCost());
    EXPECT_FALSE(EquipmentData("x", "h4").IsMaxLevel());
}

TEST_F(EquipmentHoldingsTest, HeroSnapshotsCarryTheWornPiecesWithTheirEnchantSlots) {
    auto helm = Give("helm", "h5a", "1", 2);
    helm->Enchants.emplace();
    // Slot 2 is filled before slot 0 on purpose: the snapshot must keep the order of insertion and
    // not sort by slot.
    helm->Enchants->insert_or_assign(2, EquipmentBuffData("b_def", 40));
    helm->Enchants->insert_or_assign(0, EquipmentBuffData("b_hp", 9));
    Give("sword", "w5", "1");
    Give("spare", "a5");
    user->InitEquipments();
    // Fills the hero's list of worn pieces and its computed health, both of which the snapshot is
    // built from.
    user->RefreshHeroPowerWithEquipment("1");
    HeroData& hero = *user->GetHeroDataByGuid("1");

    const HeroInfo info(hero);
    EXPECT_EQ(info.Id, "") << "a built snapshot names no owner";
    EXPECT_EQ(std::make_tuple(info.BaseId, info.Ascend, info.Level, info.GrowStar),
              std::make_tuple(std::string("h5"), 1, 1, 50));
    // The remaining health of a new snapshot is the hero's full health.
    EXPECT_EQ(info.LeftHp, hero.Health);
    EXPECT_GT(info.LeftHp, 0);
    EXPECT_EQ(info.Talent, hero.Talent());
    ASSERT_TRUE(info.EquipmentInfos);
    ASSERT_EQ(info.EquipmentInfos->size(), hero.EquipmentInfos.size()) << "the pieces it wears, not the spare";
    for (size_t i = 0; i < hero.EquipmentInfos.size(); ++i)
        EXPECT_EQ((*info.EquipmentInfos)[i].Id, hero.EquipmentInfos[i]->Id) << "in the hero's order";
    const auto snapshot = std::find_if(info.EquipmentInfos->begin(), info.EquipmentInfos->end(),
                                       [](const EquipmentInfo& e) { return e.Id == "helm"; });
    ASSERT_NE(snapshot, info.EquipmentInfos->end());
    // The enchant map is split into two parallel lists. Entry i of the slot list belongs to entry
    // i of the enchantments, so 40 sits in slot 2 and 9 in slot 0.
    EXPECT_EQ(*snapshot, (EquipmentInfo{"helm", "h5a", 2, {{"b_def", 40}, {"b_hp", 9}}, {2, 0}}));

    HeroData bare("h5");
    EXPECT_TRUE(HeroInfo(bare).EquipmentInfos->empty()) << "an empty list, not none";
}

TEST_F(EquipmentHoldingsTest, PiecesOfOtherPlayersAndEnemiesComeFromServerSnapshots) {
    const EquipmentInfo snapshot{"e1", "w5", 3, {{"b_def", 40}, {"b_hp", 9}}, {2, 0}};
    HeroInfo theirs;
    theirs.Id = "their_hero";
    // The way back from a snapshot: the two lists are joined into a slot map again, and the wearer
    // is taken from the hero snapshot's own id.
    const EquipmentData piece(snapshot, theirs);
    EXPECT_EQ(std::make_tuple(piece.Id, piece.BaseId, piece.Level, piece.HeroId),
              std::make_tuple(std::string("e1"), std::string("w5"), 3, std::string("their_hero")));
    ASSERT_TRUE(piece.Enchants);
    std::vector<int32_t> slots;
    for (const auto& [slot, enchant] : *piece.Enchants) slots.push_back(slot);
    EXPECT_EQ(slots, (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(piece.Enchants->get(0)->TypeId, "b_hp");
    EXPECT_EQ(piece.AttackBonus, 0) << "attributes are not computed";
    EXPECT_EQ(piece.Flag, 0);

    auto monster = std::make_shared<MonsterInfo>("m1", 1, 1, std::nullopt, "");
    auto hero = std::make_shared<HeroInfo>(theirs);
    struct Case {
        EnemyInfo enemy;
        std::string wearer;
    };
    // The wearer is the enemy's hero if there is one, even beside a monster, then the monster's
    // own id, and an empty text if there is neither.
    for (const Case& c : {Case{EnemyInfo(0, 0, "p0", nullptr, hero, nullptr), "their_hero"},
                          Case{EnemyInfo(1, 0, "p1", monster, nullptr, nullptr), monster->OnlyId()},
                          Case{EnemyInfo(2, 0, "p2", monster, hero, nullptr), "their_hero"}, Case{EnemyInfo(), ""}})
        EXPECT_EQ(EquipmentData(snapshot, c.enemy).HeroId, c.wearer) << c.enemy.FormationPosId();

    EquipmentInfo uneven = snapshot;
    // Leaves two enchantments with one slot, which cannot be paired.
    uneven.EnchantKeys.pop_back();
    EXPECT_THROW(EquipmentData(uneven, theirs), ArgumentException) << "every enchant needs its slot";
}

TEST_F(EquipmentHoldingsTest, EvolutionStepsGateEnhancementAndTheNextPower) {
    // A piece can evolve once its level reaches that of the step after EvolveNum. While that step
    // is due it blocks enhancement, so at EvolveNum 0 and level 2 the piece must evolve before it
    // can reach level 3.
    struct Case {
        const char* baseId;
        int32_t evolveNum, level;
        bool canEvolve, canEnhance;
        int32_t nextPower;
    };
    // Power is 10 x level + 500 for a 5-star piece without enchantments; the maximum level is 5.
    for (const Case& c : {
             Case{"evo5", 0, 1, false, true, 520},  // the next level
             Case{"evo5", 0, 2, true, false, 520},  // step 1 is due: the power stays at the current level
             Case{"evo5", 1, 2, false, true, 530},  // step 1 taken, step 2 waits for level 4
             Case{"evo5", 1, 4, true, false, 540},
             Case{"evo5", 2, 4, false, true, 550},   // after the last step only levels remain
             Case{"evo5", 2, 5, false, false, 550},  // at the maximum: the current power
             Case{"evo5", 7, 1, false, true, 520},   // beyond the list nothing is due
             Case{"w5", 0, 3, false, true, 540},     // a single step never has a next one
         }) {
        EquipmentData piece("p", c.baseId);
        piece.EvolveNum = c.evolveNum;
        piece.Level = c.level;
        EXPECT_EQ(piece.CanEvolve(), c.canEvolve) << c.baseId << " " << c.evolveNum << " " << c.level;
        EXPECT_EQ(piece.CanEnhance(), c.canEnhance) << c.baseId << " " << c.evolveNum << " " << c.level;
        EXPECT_EQ(piece.GetEquipmentNextPower(), c.nextPower) << c.baseId << " " << c.evolveNum << " " << c.level;
        // Asked after the next power on purpose: had the value for the higher level been stored,
        // this would return it.
        EXPECT_EQ(piece.GetEquipmentPower(), 10 * c.level + 500) << "the next power does not touch the cache";
    }
}

TEST_F(EquipmentHoldingsTest, DecompositionReturnsEnhanceStonesAndTheEvolutionMaterials) {
    struct Case {
        int32_t evolveNum, level;
        std::vector<std::pair<std::string, int32_t>> yield;
    };
    // Stones: "SumCost / 2 + Star" over the enhance costs of levels 1 .. level - 1 (cost = level), truncated.
    // The stones an evolution consumed are not returned again; its other materials are, merged.
    for (const Case& c : {
             // Level 1 has no enhance cost behind it: 0 / 2 + 5 = 5. Level 3 has 1 + 2 = 3, giving
             // 6.5 and so 6. Level 5 has 1 + 2 + 3 + 4 = 10, giving 10. The ore is 3 after one
             // step and 3 + 5 = 8 after two, in a single item.
             Case{0, 1, {{"stone", 5}}},
             Case{1, 3, {{"stone", 6}, {"ore", 3}}},
             Case{2, 5, {{"stone", 10}, {"ore", 8}}},
         }) {
        EquipmentData piece("p", "evo5");
        piece.EvolveNum = c.evolveNum;
        piece.Level = c.level;
        std::vector<std::pair<std::string, int32_t>> yield;
        const std::shared_ptr<Yield> rewards = piece.GetDecomposeYield();
        for (const auto& item : rewards->Items) yield.emplace_back(Yield::GetYieldItemId(*item), item->Value);
        EXPECT_EQ(yield, c.yield) << c.evolveNum << " " << c.level;
    }
}

TEST_F(EquipmentHoldingsTest, EvolveCountsTheStepWritesEnchantmentsBySlotAndRefreshesTheWearer) {
    // The two filled slots, 1 and 3, leave a gap, so the roll below can replace one slot, add
    // another and leave the third untouched.
    auto piece = Give("e", "w5", "1", 2);
    piece->Enchants.emplace();
    piece->Enchants->insert_or_assign(1, EquipmentBuffData("b_def", 10));
    piece->Enchants->insert_or_assign(3, EquipmentBuffData("b_def", 20));
    user->InitEquipments();
    user->RefreshHeroPowerWithEquipment("1");
    ASSERT_EQ(user->GetHeroDataByGuid("1")->EquipHealthBonus, 0);

    OrderedMap<int32_t, EquipmentBuffData> rolled;
    rolled.insert_or_assign(1, EquipmentBuffData("b_hp", 40));
    rolled.insert_or_assign(2, EquipmentBuffData("b_def", 50));
    // The last argument says whether the call counts as an evolution step; the enchantments are
    // written either way.
    user->EquipmentEvolve("e", rolled, true);
    EXPECT_EQ(piece->EvolveNum, 1);
    ASSERT_EQ(piece->Enchants->size(), 3u);
    EXPECT_EQ(piece->Enchants->at(1).TypeId, "b_hp") << "slot 1 is replaced";
    EXPECT_EQ(piece->Enchants->at(2).Percentage, 50) << "slot 2 is added";
    EXPECT_EQ(piece->Enchants->at(3).Percentage, 20) << "slot 3 is kept";
    const HeroData& hero = *user->GetHeroDataByGuid("1");
    // The hero was not refreshed by the test after the roll, so the health bonus going from 0 to
    // 100 shows that evolving did it. The attack is 10 for each of the two levels.
    EXPECT_EQ(std::make_tuple(hero.EquipAttackBonus, hero.EquipDefenceBonus, hero.EquipHealthBonus),
              std::make_tuple(20, 14, 100));

    user->EquipmentEvolve("e", {}, false);
    EXPECT_EQ(piece->EvolveNum, 1) << "enchanting and re-rolls take no step";
    auto bag = Give("bag", "w5");
    // This piece has no wearer and no enchant map yet, so the call must cope without a hero to
    // refresh and create the map before writing.
    user->EquipmentEvolve("bag", rolled, true);
    EXPECT_EQ(bag->Enchants->size(), 2u) << "a piece without enchantments gets a map";
    EXPECT_THROW(user->EquipmentEvolve("missing", rolled, true), KeyNotFoundException);
}
