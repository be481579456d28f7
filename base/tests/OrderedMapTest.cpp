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
    for (const char* k : {"zeta", "alpha", "mid", "beta"}) map[k] = static_cast<int>(map.size());
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "alpha", "mid", "beta"}));
    EXPECT_EQ(map.erase("alpha"), 1u);
    EXPECT_EQ(map.erase("alpha"), 0u);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "mid", "beta"}));
    map.insert_or_assign("alpha", 9);  // re-added at the end
    map.insert_or_assign("zeta", 7);   // assignment keeps the position
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "mid", "beta", "alpha"}));
    EXPECT_EQ(map.at("zeta"), 7);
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
    EXPECT_FALSE(map.emplace(30, "z").second);
    std::vector<int> keys;
    for (auto& [k, v] : map) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{30, 10}));
    EXPECT_EQ(map.at(30), "x");
}
