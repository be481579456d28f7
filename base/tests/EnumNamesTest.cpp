/*
 * Checks that enum values are parsed from names or numbers and written back as names, using a
 * small enum with its own name table.
 */
#include "base/EnumNames.h"

#include <gtest/gtest.h>

namespace {
// The gap between 2 and 5 tells a member's value apart from its position in the table.
enum class Shade { Light = 1, Dark = 2, Very_Dark = 5 };
}

// Stands outside the unnamed namespace, because a template can be specialized only in a namespace
// that encloses it.
template <>
struct EnumNames<Shade> {
    static constexpr std::array<std::pair<Shade, std::string_view>, 3> Items{
        {{Shade::Light, "Light"}, {Shade::Dark, "Dark"}, {Shade::Very_Dark, "Very_Dark"}}};
};

TEST(EnumNamesTest, ParsesNamesAndNumbersAndWritesNames) {
    using base::TryParseEnum;
    EXPECT_EQ(TryParseEnum<Shade>("Dark"), Shade::Dark);
    EXPECT_EQ(TryParseEnum<Shade>("  Light "), Shade::Light);
    EXPECT_EQ(TryParseEnum<Shade>("dark"), std::nullopt);
    EXPECT_EQ(TryParseEnum<Shade>("dark", true), Shade::Dark);
    EXPECT_EQ(TryParseEnum<Shade>("5"), Shade::Very_Dark);
    EXPECT_EQ(TryParseEnum<Shade>("-3"), static_cast<Shade>(-3));  // numbers need not name a member
    EXPECT_EQ(TryParseEnum<Shade>(""), std::nullopt);
    EXPECT_EQ(TryParseEnum<Shade>("Darker"), std::nullopt);
    EXPECT_EQ(base::EnumName(Shade::Very_Dark), "Very_Dark");
    // A value without a name is written as its number.
    EXPECT_EQ(base::EnumToString(static_cast<Shade>(9)), "9");
}
