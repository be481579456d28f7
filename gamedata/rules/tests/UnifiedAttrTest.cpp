/*
 * Exercises text addresses such as "p-gem" from parsing through reading, adding and clearing
 * values. Tests build addresses with UnifiedAttr::Create and apply them to a FakePlayer, a plain
 * Attributes object or a RuleContext, then check the stored values or the calls the fake wrote to
 * its Log. The kind before the dash decides where a value lives and which rules bound it, so
 * expectations are grouped by kind. Players and contexts are local to one test, but the
 * RuleDesignLookup hook and the reset registry are process-wide, so the label test sets its hook
 * back to null before it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Exceptions.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/rules/RuleDesignLookup.h"
#include "gamedata/rules/RuleResets.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/tests/FakePlayer.h"

using namespace rules_test;

// Item and hero addresses move their own text into Id and use the fixed name "num", so "i-123" and
// "i-456" share the key "i-num" and differ only by Id. The other kinds keep the name in the key. A
// third part is dropped: "p-a-b" gives the name "a" and the key "p-a".
TEST(UnifiedAttrTest, TextFormPicksTheKindAndBuildsTheKey) {
    struct Case {
        std::string text;
        std::string type;
        std::string attrName;
        std::string unifiedKey;
        // The context entry the address looks for; items have none, which is nullopt and not an
        // empty text.
        std::optional<std::string> targetKey;
        std::string id;  // item and hero kinds
    };
    const Case cases[] = {
        {"p-a-b", "p", "a", "p-a", "UserData", ""},
        {"p-gem", "p", "gem", "p-gem", "UserData", ""},
        {"i-123", "i", "num", "i-num", std::nullopt, "123"},
        {"i-456", "i", "num", "i-num", std::nullopt, "456"},
        {"b-attack", "b", "attack", "b-attack", "BattleUnit", ""},
        {"ha-level", "ha", "level", "ha-level", "HeroAttr", ""},
        {"h-hero_7", "h", "num", "h-num", "Hero", "hero_7"},
        {"eq-level", "eq", "level", "eq-level", "Equipment", ""},
        {"p-", "p", "", "p-", "UserData", ""},
    };
    for (const auto& c : cases) {
        auto attr = UnifiedAttr::Create(c.text);
        // ASSERT ends the test here because the lines below dereference attr.
        ASSERT_NE(attr, nullptr) << c.text;
        EXPECT_EQ(attr->Type, c.type) << c.text;
        EXPECT_EQ(attr->AttrName, c.attrName) << c.text;
        EXPECT_EQ(attr->UnifiedKey, c.unifiedKey) << c.text;
        EXPECT_EQ(attr->TargetKey, c.targetKey) << c.text;
        // Id exists only on the item and hero classes, so rows of the other kinds skip both casts
        // and leave their id column unchecked.
        if (auto* item = dynamic_cast<UnifiedAttrItem*>(attr.get())) {
            EXPECT_EQ(item->Id, c.id);
        }
        if (auto* hero = dynamic_cast<UnifiedAttrHero*>(attr.get())) {
            EXPECT_EQ(hero->Id, c.id);
        }
    }
    // Two failures are kept apart: a well-formed address of an unknown kind gives null, while text
    // without a dash throws. Callers have to handle both.
    EXPECT_EQ(UnifiedAttr::Create("x-1"), nullptr);
    EXPECT_EQ(UnifiedAttr::Create("P-gem"), nullptr) << "tags are compared exactly";
    EXPECT_THROW(UnifiedAttr::Create("gem"), ArgumentException);
    // In the array form the first element is the address; the amount behind it plays no part in
    // the key. An empty array has no address to read and throws.
    EXPECT_EQ(UnifiedAttr::Create(nlohmann::ordered_json::array({"p-food", 10}))->UnifiedKey, "p-food");
    EXPECT_THROW(UnifiedAttr::Create(nlohmann::ordered_json::array()), ArgumentException);
}

// One Add call follows different rules by attribute name: bounded by "max_" plus the name,
// replaced, or handed to a dedicated player method.
TEST(UnifiedAttrTest, PlayerAttributesFollowTheirOwnRules) {
    FakePlayer player;
    auto food = UnifiedAttr::Create("p-food");
    player.Values = {{"food", 80}, {"max_food", 100}};
    // 80 + 50 would be 130, so the maximum of 100 cuts it.
    food->Add(&player, 50, nullptr, 0);
    EXPECT_EQ(player.Item("food"), 100) << "bounded by the maximum";
    // The bound applies to the result, not to the amount: 150 + 10 is cut to 100, so a positive
    // Add can lower a value.
    player.Values["food"] = 150;
    food->Add(&player, 10, nullptr, 0);
    EXPECT_EQ(player.Item("food"), 100) << "an over-full attribute comes down to its maximum";
    // With the maximum entry gone, 100 + 10 stays 110; a missing maximum must not be taken as 0.
    player.Values.erase("max_food");
    food->Add(&player, 10, nullptr, 0);
    EXPECT_EQ(player.Item("food"), 110) << "no maximum, no bound";

    // Both the old value and the amount are 1, so adding would show 2.
    player.Values["extra_build_slot"] = 1;
    UnifiedAttr::Create("p-extra_build_slot")->Add(&player, 1, nullptr, 0);
    EXPECT_EQ(player.Item("extra_build_slot"), 1) << "replaced, not added";

    // 5 + 20 passes the maximum of 10 on purpose. The last argument, 77, reaches the setter and
    // shows up in the log.
    player.Values["world_energy"] = 5;
    player.Values["max_world_energy"] = 10;
    UnifiedAttr::Create("p-world_energy")->Add(&player, 20, nullptr, 77);
    EXPECT_EQ(player.Item("world_energy"), 25) << "energies go through their setter, unbounded";
    EXPECT_EQ(player.Log.back(), "world_energy at 77");

    UnifiedAttr::Create("p-exp")->Add(&player, 300, nullptr, 0);
    EXPECT_EQ(player.Log.back(), "exp 300");
}

// A wallet has a free and a paid part. Reading gives their sum, adding fills the free part, and
// spending empties the paid part before touching the free one.
TEST(UnifiedAttrTest, GemsAndJadeGoThroughTheWallets) {
    FakePlayer player;
    player.Gems = {.Free = 10, .Paid = 40};
    auto gem = UnifiedAttr::Create("p-gem");
    EXPECT_EQ(gem->GetValue(&player, nullptr), 50);
    gem->Add(&player, 50, nullptr, 0);
    EXPECT_EQ(player.Gems.Free, 60);
    EXPECT_EQ(player.Gems.Paid, 40);
    // 40 paid - 30 leaves 10, and the 60 free gems stay untouched.
    gem->Add(&player, -30, nullptr, 0);
    EXPECT_EQ(player.Gems.Free, 60);
    EXPECT_EQ(player.Gems.Paid, 10) << "paid gems first";
    gem->Add(&player, 0, nullptr, 0);
    EXPECT_EQ(player.Gems.Total(), 70);
    // The wallet holds 60 + 10 = 70, so 71 is the smallest amount it must refuse.
    EXPECT_THROW(gem->Add(&player, -71, nullptr, 0), ArgumentException) << "the wallet refuses an overdraft";

    player.Jade = {.Free = 5, .Paid = 5};
    auto jade = UnifiedAttr::Create("p-jade");
    // Spending across both parts: 5 come from paid, the remaining 2 from free, which leaves 3 and
    // 0.
    jade->Add(&player, -7, nullptr, 0);
    EXPECT_EQ(player.Jade.Free, 3);
    EXPECT_EQ(player.Jade.Paid, 0);
    EXPECT_EQ(jade->GetValue(&player, nullptr), 3);

    // A plain Attributes object has no wallet, so reading through it, or through null, gives 0
    // instead of failing.
    Attributes notAPlayer;
    EXPECT_EQ(gem->GetValue(&notAPlayer, nullptr), 0);
    EXPECT_EQ(gem->GetValue(nullptr, nullptr), 0);
}

// Item counts live in a held record per item id, while a hero address counts and removes whole
// heroes whose Id starts with the design id before the "#".
TEST(UnifiedAttrTest, ItemCountsAndSpareHeroes) {
    FakePlayer player;
    auto item = UnifiedAttr::Create("i-1001");
    EXPECT_EQ(item->GetValue(&player, nullptr), 0);
    item->Add(&player, 0, nullptr, 0);
    ASSERT_NE(player.GetItemByItemId("1001"), nullptr) << "adding 0 creates the held record";
    // 0 + 5 - 2 = 3 on the record created above.
    item->Add(&player, 5, nullptr, 0);
    item->Add(&player, -2, nullptr, 0);
    EXPECT_EQ(item->GetValue(&player, nullptr), 3);
    Attributes notAPlayer;
    // A target that is not a player is ignored without an exception.
    item->Add(&notAPlayer, 5, nullptr, 0);
    EXPECT_EQ(item->GetValue(&player, nullptr), 3);

    auto hero = UnifiedAttr::Create("h-H");
    player.Heroes = {{"H#1", 2, 5}, {"H#2", 1, 9}};
    EXPECT_EQ(hero->GetValue(&player, nullptr), 2);
    // Removal is all or nothing: 3 are asked for and 2 are there, so both stay.
    hero->Add(&player, -3, nullptr, 0);
    EXPECT_EQ(player.Heroes.size(), 2u) << "too few: nothing removed";
    // The expected log fixes the order of removal: lowest second field first, and the lower third
    // field on a tie. So H#3 (1, 3) goes before H#2 (1, 9), then H#1 (2, 5), while H#4 (3, 1) is
    // kept. G#1 has the lowest numbers but belongs to another design id, so it is not a candidate.
    player.Heroes = {{"H#1", 2, 5}, {"H#2", 1, 9}, {"H#3", 1, 3}, {"H#4", 3, 1}, {"G#1", 0, 0}};
    hero->Add(&player, 5, nullptr, 0);
    EXPECT_EQ(player.Heroes.size(), 5u) << "heroes are never granted through an address";
    hero->Add(&player, -3, nullptr, 0);
    EXPECT_EQ(player.Log, (std::vector<std::string>{"remove H#3", "remove H#2", "remove H#1"}));

    // The hero being upgraded is never its own material.
    player.Heroes = {{"H#1", 0, 0}, {"H#2", 0, 0}};
    auto upgraded = std::make_shared<Attributes>();
    upgraded->Id = "H#1";
    // The hero under the "Hero" key is left out of the count: two are held, one is spare.
    // GetTarget still gives null, although the entry exists.
    RuleContext context{{"Hero", upgraded}};
    EXPECT_EQ(hero->GetValue(&player, &context), 1);
    EXPECT_EQ(hero->GetTarget(&player, &context), nullptr);
}

// A context maps a target key to an attribute holder; an address finds its holder by its
// TargetKey.
TEST(UnifiedAttrTest, ContextTargetsAndClear) {
    FakePlayer player;
    player.Values["attack"] = 9;
    auto unit = std::make_shared<Attributes>();
    unit->Values["attack"] = 100;
    auto hero = std::make_shared<Attributes>();
    hero->Values["level"] = 30;
    RuleContext context{{"BattleUnit", unit}, {"HeroAttr", hero}};

    auto attack = UnifiedAttr::Create("b-attack");
    // The player may be null here, since the holder comes from the context alone.
    EXPECT_EQ(attack->GetValue(nullptr, &context), 100);
    attack->Add(nullptr, -30, &context, 0);
    EXPECT_EQ(unit->Values["attack"], 70);
    // The player has an attack of 9, so any fallback would show as 9 instead of 0.
    EXPECT_EQ(attack->GetValue(&player, nullptr), 0) << "a battle unit address never falls back to the player";
    attack->Clear(nullptr, &context);
    EXPECT_EQ(unit->Values["attack"], 0);

    auto level = UnifiedAttr::Create("ha-level");
    EXPECT_EQ(level->GetValue(&player, &context), 30);
    level->Add(&player, 5, &context, 0);
    EXPECT_EQ(hero->Values["level"], 30) << "hero attributes are read only";
    // The context has no "Equipment" entry, and a missing holder reads as 0.
    EXPECT_EQ(UnifiedAttr::Create("eq-level")->GetValue(&player, &context), 0);

    // The player address prefers a context entry under "UserData".
    auto other = std::make_shared<Attributes>();
    // The two holders carry different values, 4 and 9, so the result tells which one was read.
    other->Values["attack"] = 4;
    RuleContext userContext{{"UserData", other}};
    EXPECT_EQ(UnifiedAttr::Create("p-attack")->GetValue(&player, &userContext), 4);
    EXPECT_EQ(UnifiedAttr::Create("p-attack")->GetValue(&player, nullptr), 9);
}

// For player, item and hero addresses the kind itself gives the flags; battle unit and equipment
// addresses take them from their attribute list.
TEST(UnifiedAttrTest, FlagsComeFromTheKindOrTheList) {
    EXPECT_TRUE(UnifiedAttr::Create("p-anything")->IsConsumable());
    EXPECT_TRUE(UnifiedAttr::Create("p-anything")->IsMutable());
    EXPECT_TRUE(UnifiedAttr::Create("i-1")->IsMutable());
    EXPECT_TRUE(UnifiedAttr::Create("h-1")->IsConsumable());
    EXPECT_FALSE(UnifiedAttr::Create("h-1")->IsMutable());
    EXPECT_FALSE(UnifiedAttr::Create("b-attack")->IsConsumable());
    EXPECT_FALSE(UnifiedAttr::Create("b-unknown")->IsMutable());
    EXPECT_FALSE(UnifiedAttr::Create("eq-level")->IsConsumable());

    // These sizes pin the attribute lists, so adding or removing an entry means changing the
    // number here too.
    EXPECT_EQ(UserDataAttrTypes::Instance().Dict.size(), 232u);
    EXPECT_EQ(BattleUnitAttrTypes::Instance().Dict.size(), 34u);
    EXPECT_EQ(HeroAttrTypes::Instance().Dict.size(), 18u);
    EXPECT_EQ(EquipmentAttrTypes::Instance().Dict.size(), 15u);
    int consumable = 0, yieldable = 0;
    for (const auto& [name, type] : UserDataAttrTypes::Instance().Dict) {
        // Each flag is a bool that adds 0 or 1, so the sums count the flagged entries.
        consumable += type.Consumable;
        yieldable += type.Yieldable;
    }
    EXPECT_EQ(consumable, 13);
    EXPECT_EQ(yieldable, 6);
    const auto& user = UserDataAttrTypes::Instance();
    EXPECT_TRUE(user["gem"]->Consumable);
    EXPECT_FALSE(user["gem"]->Yieldable);
    EXPECT_TRUE(user["world_energy"]->Yieldable);
    EXPECT_FALSE(user["jade"]->Consumable);
    // An unknown name gives null, so callers with a name from data must test the pointer before
    // using it.
    EXPECT_EQ(user["no_such_name"], nullptr);
    // Kinds with a list return the shared instance itself; item addresses have no list and return
    // null.
    EXPECT_EQ(UnifiedAttr::Create("ha-level")->GetAttrTypes(), &HeroAttrTypes::Instance());
    EXPECT_EQ(UnifiedAttr::Create("i-1")->GetAttrTypes(), nullptr);
}

TEST(UnifiedAttrTest, ResourceNamesAndStorageFullCodes) {
    struct Case {
        std::string name;
        PlayerResourceEnum resource;
    };
    const Case names[] = {{"world_energy", PlayerResourceEnum::WorldEnergy},
                          {"max_world_energy", PlayerResourceEnum::MaxWorldEnergy},
                          {"gve_energy", PlayerResourceEnum::GveEnergy},
                          {"kingdom_open_age", PlayerResourceEnum::KingdomOpenAge},
                          {"num", PlayerResourceEnum::None},
                          {"World_Energy", PlayerResourceEnum::None}};
    // Names are matched exactly, so "World_Energy" finds nothing and falls to None.
    for (const auto& c : names) EXPECT_EQ(ObjectAttrType::AttrNameToEnum(c.name), c.resource) << c.name;
    // The resets must be registered before ResetAll, which runs what the registry holds. The
    // lookup afterwards shows the name table fills itself again.
    RegisterRuleResets();
    StaticResetRegistry::ResetAll();
    EXPECT_EQ(ObjectAttrType::AttrNameToEnum("gem"), PlayerResourceEnum::Gem) << "rebuilt after a reset";

    FakePlayer player;
    // Full storages at or above their maximum, such as recruits at 9 of 3. The ticket is full as
    // well but has no storage code, so it reports 0.
    player.Values = {{"food", 100},
                     {"max_food", 100},
                     {"iron", 5},
                     {"max_iron", 5},
                     {"recruits", 9},
                     {"max_recruits", 3},
                     {"train_tower_ticket", 8},
                     {"max_train_tower_ticket", 8},
                     {"Iron", 4},
                     {"max_Iron", 4}};
    EXPECT_EQ(UnifiedAttr::IsReachMaxValue(&player, "food"), 701);
    EXPECT_EQ(UnifiedAttr::IsReachMaxValue(&player, "iron"), 702);
    EXPECT_EQ(UnifiedAttr::IsReachMaxValue(&player, "recruits"), 703);
    EXPECT_EQ(UnifiedAttr::IsReachMaxValue(&player, "train_tower_ticket"), 0);
    // Values are still read under the exact names "Iron" and "max_Iron"; only the choice of the
    // code ignores case.
    EXPECT_EQ(UnifiedAttr::IsReachMaxValue(&player, "Iron"), 702) << "the resource name ignores case";
    player.Values["food"] = 99;
    EXPECT_EQ(UnifiedAttr::IsReachMaxValue(&player, "food"), 0);
    EXPECT_EQ(UnifiedAttr::IsReachMaxValue(&player, "titan_energy"), 0) << "no maximum";
    EXPECT_EQ(UnifiedAttr::IsReachMaxValue(nullptr, "food"), 0);
    EXPECT_EQ(UnifiedAttr::GetMaxValue(&player, "food"), 100);
    // -1 marks a missing maximum, which keeps it apart from a real maximum of 0.
    EXPECT_EQ(UnifiedAttr::GetMaxValue(&player, "gem"), -1);
}

TEST(UnifiedAttrTest, IconsAndLabels) {
    EXPECT_EQ(UnifiedAttr::Create("p-gem")->GetIconPath(), "Common/Sprites/CommonIconAttr/AttrGem");
    // Player icons drop the underscore and capitalise only the first letter, so toad_coin becomes
    // Toadcoin; battle unit icons use the raw name without a prefix.
    EXPECT_EQ(UnifiedAttr::Create("p-toad_coin")->GetIconPath(), "Common/Sprites/CommonIconAttr/AttrToadcoin");
    EXPECT_EQ(UnifiedAttr::Create("b-attack")->GetIconPath(), "Common/Sprites/CommonIconAttr/attack");
    EXPECT_EQ(UnifiedAttr::Create("p-food")->GetLabel(), "~attr_food");

    // The hook knows a single item, so both the found and the unknown path can be tested.
    RuleDesignLookup::ItemDisplayName = [](std::string_view id) -> std::optional<std::string> {
        if (id == "1001") return "item_potion";
        return std::nullopt;
    };
    EXPECT_EQ(UnifiedAttr::Create("i-1001")->GetLabel(), "~item_potion");
    EXPECT_EQ(UnifiedAttr::Create("i-9")->GetLabel(), "");
    // Clearing the hook keeps it from leaking into later tests and also covers the case without a
    // hook, where the label is empty.
    RuleDesignLookup::ItemDisplayName = nullptr;
    EXPECT_EQ(UnifiedAttr::Create("i-1001")->GetLabel(), "");
}
