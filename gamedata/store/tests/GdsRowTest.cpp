/*
 * Checks how GdsRow turns the fields of one JSON row into typed values, mostly on a shared
 * constant row. Scalars tolerate absence but not a wrong kind: an absent or null field gives a
 * default, while an unsuitable value throws and so fails the row. Arrays and objects that a record
 * walks through must be there.
 */
#include "gamedata/store/GdsRow.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"

namespace {

// "big" is 2 to the power of 32, too large for Int32 but fine for Int64. "flag_two" tells a test
// for exactly 1 from a test for non-zero.
const GdsJsonRow kRow = GdsJsonRow::parse(R"({"int": 7, "text_int": "-12", "float": 2.75, "big": 4294967296,
    "null": null, "text": "x", "flag_one": 1, "flag_two": 2, "yes": true, "list": [1], "object": {"a": 1}})");

TEST(GdsRowTest, MissingOrNullScalarsGiveTheDefault) {
    for (const char* key : {"absent", "null"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(GdsRow::Int32(kRow, key), 0);
        EXPECT_EQ(GdsRow::Int32(kRow, key, -1), -1) << "a record may name another default";
        EXPECT_EQ(GdsRow::Int64(kRow, key), 0);
        EXPECT_EQ(GdsRow::Float(kRow, key), 0.0f);
        EXPECT_EQ(GdsRow::Text(kRow, key), "");
        EXPECT_EQ(GdsRow::OptionalText(kRow, key), std::nullopt);
        EXPECT_EQ(GdsRow::OptionalInt32(kRow, key), std::nullopt);
        EXPECT_FALSE(GdsRow::Bool(kRow, key));
        EXPECT_FALSE(GdsRow::Flag(kRow, key));
        EXPECT_EQ(GdsRow::Find(kRow, key), nullptr);
        // Find answers with a null pointer and Value with a JSON null, so the result of Value can
        // be inspected without a pointer check.
        EXPECT_TRUE(GdsRow::Value(kRow, key).is_null());
    }
}

TEST(GdsRowTest, PresentScalarsConvert) {
    EXPECT_EQ(GdsRow::Int32(kRow, "int"), 7);
    EXPECT_EQ(GdsRow::Int32(kRow, "text_int"), -12) << "decimal text";
    EXPECT_EQ(GdsRow::Int32(kRow, "float"), 2) << "a float truncates";
    EXPECT_EQ(GdsRow::Int64(kRow, "big"), 4294967296);
    EXPECT_EQ(GdsRow::Text(kRow, "int"), "7");
    EXPECT_EQ(GdsRow::OptionalText(kRow, "text"), "x");
    EXPECT_EQ(GdsRow::Double(kRow, "float"), 2.75);
    EXPECT_TRUE(GdsRow::Bool(kRow, "yes"));
    EXPECT_TRUE(GdsRow::Flag(kRow, "flag_one"));
    EXPECT_FALSE(GdsRow::Flag(kRow, "flag_two")) << "an integer flag is true exactly when 1";
}

TEST(GdsRowTest, WrongKindsAndRangesFailTheRow) {
    EXPECT_THROW(GdsRow::Int32(kRow, "big"), OverflowException);
    EXPECT_THROW(GdsRow::Int32(kRow, "text"), FormatException);
    EXPECT_THROW(GdsRow::Int32(kRow, "list"), FormatException);
    EXPECT_THROW(GdsRow::Text(kRow, "object"), FormatException);
    // Bool takes no numbers at all, while Flag reads an integer and compares it with 1.
    EXPECT_THROW(GdsRow::Bool(kRow, "int"), FormatException);
    EXPECT_THROW(GdsRow::Float(kRow, "text"), FormatException);
    EXPECT_THROW(GdsRow::Int32(GdsJsonRow::parse("[1]"), "int"), FormatException) << "a row is an object";
    // The message has to name both the key and the kind that was found, as it is the clue to the
    // bad field.
    try {
        GdsRow::Int32(kRow, "list");
        FAIL();
    } catch (const FormatException& error) {
        EXPECT_STREQ(error.what(), "\"list\" holds a JSON array, not an integer.");
    }
}

TEST(GdsRowTest, WalkedArraysAndObjectsAreRequired) {
    EXPECT_EQ(GdsRow::Array(kRow, "list").size(), 1u);
    EXPECT_EQ(GdsRow::Object(kRow, "object").size(), 1u);
    try {
        GdsRow::Array(kRow, "absent");
        FAIL();
    } catch (const KeyNotFoundException& error) {
        EXPECT_STREQ(error.what(), "The given key 'absent' was not present in the dictionary.");
    }
    // A null counts as present here, so it is a wrong kind and not a missing key. For scalars the
    // same null gives the default.
    EXPECT_THROW(GdsRow::Array(kRow, "null"), FormatException);
    EXPECT_THROW(GdsRow::Array(kRow, "object"), FormatException);
    EXPECT_THROW(GdsRow::Object(kRow, "list"), FormatException);
    EXPECT_TRUE(GdsRow::Present(kRow, "null").is_null()) << "present allows a null";
}

}  // namespace
