#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Utility.h"

using Foundation::CloneContext;
using Foundation::Utility;

namespace {

struct Hero {
    std::string name;
    std::vector<int> skills;
};

struct Node {
    int value = 0;
    std::shared_ptr<Node> next;
    void CloneMembers(CloneContext& context) { context.Deep(next); }
};

struct Team {
    std::vector<std::shared_ptr<Hero>> slots;
    std::map<std::string, std::shared_ptr<Hero>> byName;
    std::shared_ptr<Hero> leader;
    std::vector<bool> flags;
    void CloneMembers(CloneContext& context) {
        context.Deep(slots);
        context.Deep(byName);
        context.Deep(leader);
    }
};

struct Shape {
    virtual ~Shape() = default;
    virtual std::shared_ptr<Shape> CloneObject() const = 0;
    virtual int Sides() const = 0;
};
struct Square : Shape {
    int size = 2;
    std::shared_ptr<Shape> CloneObject() const override { return std::make_shared<Square>(*this); }
    int Sides() const override { return 4; }
};

// A team of count heroes named and skilled by their slot, led by the one in slot leader, with one hero by name.
Team NumberedTeam(int count, int leader, const std::string& name, int named) {
    Team team;
    for (int i = 0; i < count; ++i) team.slots.push_back(std::make_shared<Hero>(Hero{std::to_string(i), {i}}));
    team.leader = team.slots[leader];
    team.byName = {{name, team.slots[named]}};
    return team;
}

}  // namespace

TEST(CloneOfTest, SharedObjectsAreCopiedOnceAndSharedTheSameWay) {
    Team team;
    auto ann = std::make_shared<Hero>(Hero{"Ann", {1, 2}});
    auto bob = std::make_shared<Hero>(Hero{"Bob", {3}});
    team.slots = {ann, bob, ann};
    team.byName = {{"Ann", ann}, {"Bob", bob}};
    team.leader = ann;
    team.flags = {true, false};

    Team copy = Utility::CloneOf(team);
    ASSERT_EQ(copy.slots.size(), 3u);
    EXPECT_NE(copy.slots[0], ann);            // independent
    EXPECT_EQ(copy.slots[0], copy.slots[2]);  // shared the same way
    EXPECT_EQ(copy.byName.at("Ann"), copy.slots[0]);
    EXPECT_EQ(copy.leader, copy.slots[0]);
    EXPECT_EQ(copy.byName.at("Bob"), copy.slots[1]);
    copy.slots[0]->skills.push_back(9);
    EXPECT_EQ(ann->skills, (std::vector<int>{1, 2}));
    EXPECT_EQ(copy.flags, team.flags);
}

TEST(CloneOfTest, CyclesAndPolymorphicObjects) {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    a->value = 1;
    b->value = 2;
    a->next = b;
    b->next = a;
    Node copy = Utility::CloneOf(*a);
    ASSERT_TRUE(copy.next);
    EXPECT_NE(copy.next, b);
    EXPECT_EQ(copy.next->value, 2);
    EXPECT_EQ(copy.next->next->value, 1);
    EXPECT_NE(copy.next->next, a);
    copy.next->next->next = nullptr;  // break the copied cycle so it is freed
    b->next = nullptr;

    std::vector<std::shared_ptr<Shape>> shapes{std::make_shared<Square>()};
    auto copied = Utility::CloneOf(shapes);
    EXPECT_NE(copied[0], shapes[0]);
    EXPECT_EQ(copied[0]->Sides(), 4);  // the most derived type, not a slice
}

// One context used for clone after clone, as the battle copy uses it: the objects of a team larger than the
// table's first size keep their sharing, Clear lets go of every copy, and the next clone copies anew instead of
// handing out what the last one made.
TEST(CloneOfTest, AClearedContextClonesAnew) {
    Team team = NumberedTeam(200, 150, "first", 0);

    CloneContext context;
    std::vector<std::shared_ptr<Hero>> first;
    for (int round = 0; round < 2; ++round) {
        Team copy = team;
        context.Deep(copy);
        ASSERT_EQ(copy.slots.size(), 200u);
        for (int i = 0; i < 200; ++i) {
            ASSERT_NE(copy.slots[i], team.slots[i]) << "slot " << i;
            EXPECT_EQ(copy.slots[i]->skills, (std::vector<int>{i}));
            if (round == 1) EXPECT_NE(copy.slots[i], first[i]) << "slot " << i << " kept from the last clone";
        }
        EXPECT_EQ(copy.leader, copy.slots[150]);
        EXPECT_EQ(copy.byName.at("first"), copy.slots[0]);
        if (round == 0) first = copy.slots;
        context.Clear();
        EXPECT_EQ(copy.slots[7].use_count(), 1 + (round == 0 ? 1 : 0)) << "the context still holds a copy";
    }
}

// A copy the caller owns and lends to the context: every later reference shares it, also once the table has grown
// past its first size, the context adds no owner of its own, a second registration for its source is refused,
// and Clear forgets it.
TEST(CloneOfTest, ALentCopyIsSharedWithoutAnOwnerInTheContext) {
    Team team = NumberedTeam(100, 3, "last", 99);

    CloneContext context;
    const auto lent = std::make_shared<Hero>(Hero{"lent", {}});
    EXPECT_TRUE(context.Lend(team.slots[3], lent));
    EXPECT_EQ(lent.use_count(), 1);
    EXPECT_TRUE(context.Knows(team.slots[3].get()));
    EXPECT_FALSE(context.Lend(team.slots[3], std::make_shared<Hero>()));
    EXPECT_FALSE(context.Adopt(team.slots[3], std::make_shared<Hero>()));

    Team copy = team;
    context.Deep(copy);
    EXPECT_EQ(copy.slots[3], lent);
    EXPECT_EQ(copy.leader, lent);
    EXPECT_EQ(lent->name, "lent") << "a lent copy is the caller's to fill";
    EXPECT_EQ(copy.byName.at("last"), copy.slots[99]);
    EXPECT_NE(copy.slots[4], team.slots[4]);
    copy = Team();
    EXPECT_EQ(lent.use_count(), 1) << "the context holds no count on a lent copy";

    context.Clear();
    EXPECT_FALSE(context.Knows(team.slots[3].get()));
    const std::shared_ptr<Hero> anew = context.Share(team.slots[3]);
    EXPECT_NE(anew, lent);
    EXPECT_EQ(anew->name, "3");
}
