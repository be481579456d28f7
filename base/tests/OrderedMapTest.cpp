/*
 * Pins down the contract of OrderedMap: iteration follows insertion, not key order, while lookup
 * by key stays correct through erase, re-insertion, copy, move and assignment. The Keys helper
 * turns a map into its key sequence, so each order check is one vector comparison. The last test
 * runs a table of target maps against one shared source and also tells by address whether the
 * values were reused.
 */
#include "base/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
template <typename M>
std::vector<std::string> Keys(const M& map) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : map) keys.push_back(k);
    return keys;
}
}  // namespace

TEST(OrderedMapTest, KeepsInsertionOrderThroughEraseAndReinsert) {
    OrderedMap<std::string, int> map;
    // The right side is evaluated before map[k] inserts, so the values are 0, 1, 2 and 3 in
    // insertion order.
    for (const char* k : {"zeta", "alpha", "mid", "beta"}) map[k] = static_cast<int>(map.size());
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "alpha", "mid", "beta"}));
    EXPECT_EQ(map.erase("alpha"), 1u);
    EXPECT_EQ(map.erase("alpha"), 0u);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "mid", "beta"}));
    map.insert_or_assign("alpha", 9);  // re-added at the end
    map.insert_or_assign("zeta", 7);   // assignment keeps the position
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "mid", "beta", "alpha"}));
    EXPECT_EQ(map.at("zeta"), 7);
    // Erasing through an iterator returns the element that followed: with zeta, mid, beta, alpha,
    // removing mid yields beta.
    auto it = map.erase(map.find("mid"));
    EXPECT_EQ(it->first, "beta");
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "beta", "alpha"}));
}

TEST(OrderedMapTest, StringViewLookupAndCopiesAreIndependent) {
    OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}};
    std::string_view key = "b";
    ASSERT_NE(map.get(key), nullptr);
    EXPECT_EQ(*map.get(key), 2);
    EXPECT_FALSE(map.contains(std::string_view("c")));
    EXPECT_THROW(map.at("c"), std::out_of_range);

    OrderedMap<std::string, int> copy = map;
    // Both changes hit the original after the copy was taken; a copy sharing nodes or index would
    // lose "a" or gain "c".
    map.erase("a");
    map["c"] = 3;
    EXPECT_EQ(Keys(copy), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(copy.at("a"), 1);  // the copy's index points at its own nodes

    OrderedMap<std::string, int> moved = std::move(map);
    EXPECT_EQ(Keys(moved), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(moved.at("c"), 3);
}

TEST(OrderedMapTest, NonStringKeys) {
    OrderedMap<int, std::string> map;
    map.emplace(30, "x");
    map.emplace(10, "y");
    // Emplacing a held key reports false and leaves the value alone, so 30 still maps to "x"
    // below.
    EXPECT_FALSE(map.emplace(30, "z").second);
    std::vector<int> keys;
    for (auto& [k, v] : map) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{30, 10}));
    EXPECT_EQ(map.at(30), "x");
}

// Assignment takes the other map's values in place when both hold the same keys in the same order, and copies
// anew otherwise; either way the result reads, finds and iterates as the other map does, and stays independent.
TEST(OrderedMapTest, AssignmentInPlaceOrAnewMatchesTheSource) {
    using Map = OrderedMap<std::string, std::vector<int>>;
    struct Case {
        const char* name;
        Map target;
        bool inPlace;
    };
    // "c" holds an empty vector, so the first case must also clear the target's {7}, not just
    // overwrite elements.
    const Map source{{"a", {1}}, {"b", {2, 3}}, {"c", {}}};
    std::vector<Case> cases;
    cases.push_back({"same keys, other values", Map{{"a", {9, 9}}, {"b", {}}, {"c", {7}}}, true});
    cases.push_back({"same keys, other order", Map{{"b", {}}, {"a", {}}, {"c", {}}}, false});
    cases.push_back({"one key more", Map{{"a", {}}, {"b", {}}, {"c", {}}, {"d", {}}}, false});
    cases.push_back({"one key other", Map{{"a", {}}, {"b", {}}, {"x", {}}}, false});
    cases.push_back({"empty", Map{}, false});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Address of the old value under "a", null for the empty target. The same address after
        // the assignment means the value was filled in place.
        const std::vector<int>* before = c.target.get("a");
        c.target = source;
        EXPECT_EQ(c.target, source);
        EXPECT_EQ(Keys(c.target), (std::vector<std::string>{"a", "b", "c"}));
        for (const auto& [key, value] : source) {
            ASSERT_NE(c.target.get(key), nullptr);
            EXPECT_EQ(*c.target.get(key), value);
        }
        EXPECT_EQ(c.target.get("a") == before, c.inPlace);
        // Changing the assigned map leaves the source as it was, and its index stays its own.
        c.target.at("b").push_back(4);
        c.target.erase("a");
        // "d" lands at the end even in the "one key more" case, whose own "d" the assignment
        // dropped.
        c.target["d"] = {5};
        EXPECT_EQ(source.at("b"), (std::vector<int>{2, 3}));
        EXPECT_EQ(Keys(source), (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(Keys(c.target), (std::vector<std::string>{"b", "c", "d"}));
        EXPECT_EQ(c.target.at("d"), (std::vector<int>{5}));
    }
}
